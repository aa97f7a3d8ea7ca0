// The waveform thread of an opened project (WinGen.dessinWF): the detailed waveform picture drawn again from the
// package's waveform data by the creation's own drawing, in the background, with the time line's zoom held and
// the progress shown. A press on a canvas or playback holds it between two steps; a file that is missing or
// shorter than the project says gives what it holds, and the user is told once, after the window is given back.

#include "mainwindow/WinGen.h"

#include "mainwindow/playback/WinVideo.h"
#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "model/Waveform.h"
#include "model/WaveformPicture.h"
#include "texts/tradErreurs.h"

#include "framework/io/BinaryStream.h"
#include "framework/threads/Thread.h"

#include <cerrno>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdint>

namespace {

void redessinerCurseurs(WinGen& w)
{
    w.zoomDiapo.Refresh();
    w.zoomScenario.Refresh();
    w.palette.SuperSlider2.Refresh();
    w.palette.SuperSlider3.Refresh();
}

}  // namespace

void WinGen::dessinWF_Run()
{
    AppState& a = etat();
    WinGenPalette& p = palette;

    ScrollBar1.setEnabled(false);
    zoomScenario.setEnabled(false);
    redessinerCurseurs(*this);
    dessinFormeEnCours = true;
    montrerStatutFond();

    // What the pass could not read, told once the window is usable again.
    QString probleme;
    const fw::FolderItem fichier = fw::itemInside(a.CheminProjet, QStringLiteral("SONS/projetSon.wf"));
    int err = ENOENT;
    std::shared_ptr<fw::BinaryStream> flux;
    if (fichier.IsValid()) flux = fw::BinaryStream::Open(fichier.path(), false, &err);
    QByteArray rien;
    fw::BinaryStream vide(&rien);
    if (!flux) {
        probleme = erreurs::raisonFichier(fichier);
        if (probleme.isEmpty()) probleme = tradErreurs::TaccesRefuse();
    } else if (flux->Length() / projet::kOctetsEnregistrementWF < std::int64_t(std::max(a.longueurMax, 0)) + 1) {
        probleme = tradErreurs::TwfCourt();
    }
    a.ReadFromFile = flux;
    // The picture of an earlier pass or project goes; nothing draws the new one before the pass ends.
    a.mPicture.reset();
    attendreOuverture(p.dessinWF);

    // The renderer stretches the small waveform while the flag is up.
    a.mPicture = projet::dessinWaveform(
        flux ? *flux : vide, a.longueurMax, [&p](int pourcent) { p.ProgressBar1.setValuePaced(pourcent); },
        [] { fw::loopYield(); });

    dessinFormeEnCours = false;
    montrerStatutFond();
    finDessinWF();
    if (!apparitionPrevue) relancerMPictureCalcul();
    zoomScenario.setEnabled(true);
    redessinerCurseurs(*this);
    if (a.video) WinVideo::instance().chargementVideo(a.cheminVideo);

    if (!probleme.isEmpty()) {
        erreurs::journal(QStringLiteral("WinGen.dessinWF"), 0, fichier.AbsolutePath() + QStringLiteral(": ") + probleme);
        // From the main loop, so that the backdrop thread draws while the message is up.
        const QString texte = erreurs::message(tradErreurs::TformeOndeIncomplete(), fichier, probleme);
        QTimer::singleShot(0, qApp, [texte] {
            if (etatExiste()) etat().messageAlert(texte, QStringLiteral("(WinGen.dessinWF)"), 1);
        });
    }
}
