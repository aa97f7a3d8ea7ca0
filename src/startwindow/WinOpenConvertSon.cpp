// First thread of a new project: the chosen sound or movie becomes the working AIFF (16-bit, 44.1 kHz,
// stereo) in the run's temporary folder, then creationProjet starts.

#include "startwindow/WinOpen.h"

#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/WinSona.h"
#include "stores/AppState.h"
#include "stores/DataFolders.h"
#include "stores/Erreurs.h"
#include "model/Waveform.h"
#include "model/WaveformPicture.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Numbers.h"
#include "framework/media/FFmpegLibraries.h"
#include "framework/media/SoundConversion.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include <QTimer>

#include <memory>
#include <optional>
#include <utility>

void WinOpen::convertSon_Run()
{
    PagePanel1.setValue(1);
    bulleCreation();
    StaticText3.setText(MLA ? QStringLiteral("Importation du fichier ML Annotation en cours...")
                            : tradWinOpen::Tcreation());

    // While the media libraries load and the sound decodes on the workers, this thread builds the main window
    // the creation ends in (hidden, not open; creationFin opens it). A creation that stops before leaves none.
    struct Garde {
        WinOpen& w;
        bool transmise = false;
        ~Garde()
        {
            if (transmise) return;
            // The package made, or being made, while the sound converted goes with it.
            if (w.paquetPrepare || w.paquetCree) w.defairePaquet();
            fw::ImplicitInstance<WinGen>::dropAhead();
            // Stopped on the way (the window going away): the item an import was to replace comes back.
            w.remettreRemplace();
        }
    } garde{*this};
    // The sound's reading begins first, on the workers (the decoders load there): the window is built while
    // it decodes.
    ftemp = DataFolders::dossierTemporaire().Child(DataFolders::kSonProjet);
    // A sound's creation needs the decoders alone; the other libraries load once the main window is there
    // (WinGen::apresPassation). A movie's needs them all for its pictures.
    if (etat().video) fw::ffmpeg::loadAhead();
    else fw::ffmpeg::loadDecodersAhead();
    // The waveform's records come from the samples as the pieces are written, which begins as soon as they
    // are decoded, whatever this thread is doing then.
    projet::CalculWF calcul(formatSonProjet().sampleRate, formatSonProjet().channels);
    auto conversion =
        std::make_unique<fw::SoundConversion>(fson.NativePath(), ftemp.NativePath(), formatSonProjet());
    conversion->beginWriting([&calcul](const std::int16_t* frames, std::int64_t count) { calcul.ajouter(frames, count); });

    fw::ImplicitInstance<WinGen>::buildAhead();
    // On the next turn, while this thread waits for the sound, the sonogram question asked over the main window's
    // first frame is made and the window's controls are drawn once, so that the frame's stretch only shows the
    // one and finds the other's fonts and pictures.
    if (WinGen* g = fw::ImplicitInstance<WinGen>::peekAhead())
        QTimer::singleShot(0, g->widget(), [g] {
            WinSona::preparerAvance();
            g->drawControlsAhead();
        });

    // While the decoding goes on, the package and its base are made (creationProjet finishes them with the
    // sound); nothing of it is left when the sound turns out unreadable.
    AppState& a = etat();
    const std::shared_ptr<fw::Database> baseAvant = a.dbProjet;
    const fw::FolderItem cheminAvant = a.CheminProjet;
    if (!preparerPaquet(false)) return;
    paquetPrepare = true;

    // The bar goes back to 0 for creationProjet, which counts from there.
    const fw::MediaResult r = convertirSonProjet(ProgressBar1, conversion.get(), &calcul);
    if (!r) {
        defairePaquet();
        a.dbProjet = baseAvant;
        a.CheminProjet = cheminAvant;
        echecConversion(r);
        return;
    }
    // The waveform file is written and its pictures drawn and the small one saved from the records, on the
    // workers, while creationProjet finishes the package (it made SONS already); creationWF and dessinWF take
    // their outcomes.
    if (niveauxConversion) {
        auto niveaux = std::make_shared<const std::vector<projet::NiveauxWF>>(std::move(*niveauxConversion));
        niveauxConversion.reset();
        longueurAvance = projet::longueurMaxPour(std::int64_t(niveaux->size()));
        fichierWFAvance = projet::ecrireWFAvance(f, niveaux);
        imagesAvance =
            projet::dessinerEtSauverAvance(std::move(niveaux), longueurAvance, projet::fichierWaveformSimple(f));
    }
    // Finished, it no longer calls the reduction above.
    conversionFinie = std::move(conversion);
    garde.transmise = true;
    demarrerThread(QStringLiteral("creationProjet"));
}

fw::SoundFormat WinOpen::formatSonProjet()
{
    fw::SoundFormat format;
    format.sampleRate = 44100;
    format.channels = 2;
    format.sampleSize = 16;
    return format;
}

fw::MediaResult WinOpen::convertirSonProjet(fw::ProgressBar& barre, fw::SoundConversion* commencee,
                                            projet::CalculWF* calculCommence)
{
    ftemp = DataFolders::dossierTemporaire().Child(DataFolders::kSonProjet);
    barre.setMaximum(100);
    barre.setValue(0);
    // The bar at the screen's pace, not at each percent: the sound's writing, on this thread, waits while the
    // bar is drawn.
    // Once the reading begun ahead knows the sound's length, the main window built ahead for the project makes its
    // time line's ruler meanwhile: this thread only follows the writing.
    bool regle = commencee == nullptr;
    const fw::MediaProgress progres = [&barre, &regle, commencee](double fraction) {
        barre.setValuePaced(fw::toInt(fraction * 100.0));
        if (!regle) {
            if (const double duree = commencee->secondsAhead(); duree > 0) {
                regle = true;
                if (WinGen* g = fw::ImplicitInstance<WinGen>::peekAhead()) g->preparerRegle(duree);
            }
        }
        fw::loopYield();
        return true;
    };
    std::optional<fw::SoundConversion> ici;
    if (!commencee) {
        // The decoders load on a worker as the reading begins, this thread giving way meanwhile.
        fw::ffmpeg::loadAhead();
        commencee = &ici.emplace(fson.NativePath(), ftemp.NativePath(), formatSonProjet());
    }
    // The waveform's records come from the samples as they are written: the sound is not read back for them.
    niveauxConversion.reset();
    const fw::SoundFormat format = formatSonProjet();
    std::optional<projet::CalculWF> calculIci;
    projet::CalculWF& calcul =
        calculCommence ? *calculCommence : calculIci.emplace(format.sampleRate, format.channels);
    const fw::MediaResult r = commencee->finish(
        progres, [&calcul](const std::int16_t* frames, std::int64_t count) { calcul.ajouter(frames, count); });
    if (r) niveauxConversion = calcul.terminer();
    barre.setValue(0);
    return r;
}

QString WinOpen::texteEchecConversion(const fw::MediaResult& r) const
{
    // The chosen file and what is wrong with it (no sound, no sound or movie at all, a full disk); FFmpeg's
    // own text and code go to the log.
    return erreurs::message(tradErreurs::TconversionImpossible(), fson.AbsolutePath(), erreurs::raisonMedia(r));
}

void WinOpen::echecConversion(const fw::MediaResult& r)
{
    const QString texte = texteEchecConversion(r);
    erreurs::journal(QStringLiteral("WinOpen.convertSon"), r.code, r.text);
    // The converter leaves no partial file; an older working file of this name is no longer the project's.
    if (ftemp.Exists()) ftemp.Delete();
    // Nothing of the project was made: the item an import was to replace comes back before the user is told.
    remettreRemplace();
    MLA = false;
    // Back where the file was chosen, with the quit button, so that the user can choose again or leave.
    PlasticButtonClass1.setEnabled(true);
    fw::MsgBox(texte, 16, QString());
    PagePanel1.setValue(pageRetour);
}
