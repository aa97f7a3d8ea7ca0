// The end of the creation chain, after creationProjet: the waveform file, its pictures, the movie of a video
// project, the last info rows, then the hand-over to the main window. Each thread starts the next by name.
//
// Every step is checked. A step that fails, or is stopped on the way (the window going away), undoes the
// whole creation: a half-made package is never left behind nor listed among the recent projects.

#include "startwindow/WinOpen.h"

#include "stores/AppState.h"
#include "stores/CreationInterrompue.h"
#include "stores/DataFolders.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/playback/WinVideo.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/Historique.h"
#include "model/ProjetInacheve.h"
#include "model/VerrouProjet.h"
#include "startwindow/MovieCopyStep.h"
#include "model/Waveform.h"
#include "model/WaveformPicture.h"
#include "model/dict.h"
#include "startwindow/ouverture/ReglagesFenetre.h"
#include "startwindow/ouverture/ReglagesProjet.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/PreparedStatement.h"
#include "framework/db/RecordSet.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/media/Movie.h"
#include "framework/threads/Thread.h"
#include "framework/threads/ThreadWork.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/WindowOwner.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QScreen>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Numbered failures of these steps, after creationProjet's 1 to 6.
enum EchecFin {
    kWaveform = 7,   // the waveform file can not be written
    kDessin = 8,     // the waveform picture can not be saved, or row 98 written
    kVideo = 9,      // the movie's row can not be written
    kInfo = 10,      // a last info row can not be written
};

// Held by a step while it runs: unless it hands over to the next step, the creation is undone on the way out
// (an early return, or the thread killed when the window closes during creation).
struct Etape {
    WinOpen& w;
    bool transmise = false;
    ~Etape()
    {
        if (!transmise && etatExiste()) w.abandonCreation();
    }
    // The step failed: the creation is undone once, with the message naming the file and the reason.
    void echec(int numero, const QString& nom, const QString& fichier, const QString& raison, const QString& detail)
    {
        transmise = true;
        w.echecCreation(numero, nom, fichier, raison, detail);
    }
};

// A step's percentages on the bar, the thread giving way between them: at the screen's pace, not at each of a
// hundred percentages that come within a few milliseconds, which would cost more than the step.
std::function<void(int)> suiviBarre(fw::ProgressBar& barre)
{
    return [&barre](int pourcent) {
        barre.setValuePaced(pourcent);
        fw::loopYield();
    };
}

// The sonogram question over the main window, asked once that window's first frame, its time line's waveform
// with it, is on the screen: the user waits for the project's waveform, and the question's window, shown first,
// would be built and drawn before it. The start window's fade-out ends once it is asked, so that the hand-over
// still ends with it up.
class QuestionSonagramme : public QObject {
public:
    static void apresPremiereImage(WinGen& g)
    {
        QWidget* principale = g.widget();
        if (!principale) {
            fw::showWithin(WinSona::instance(), g);
            return;
        }
        if (attendue_) attendue_->poserMaintenant();
        attendue_ = new QuestionSonagramme(principale);
        // Already up: its next frame is the one.
        if (principale->isVisible()) attendue_->attendreImage();
    }
    // Whether it is still to be asked over a main window whose frame is coming (shown and exposed); asked at
    // once when none is (the window hidden, minimised, or not yet mapped).
    static bool enAttente()
    {
        if (!attendue_) return false;
        const QWidget* p = attendue_->principale_;
        if (p->isVisible() && p->windowHandle() && p->windowHandle()->isExposed()) return true;
        attendue_->poserMaintenant();
        return false;
    }
    ~QuestionSonagramme() override
    {
        if (attendue_ == this) attendue_ = nullptr;
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Shown: its whole first frame is coming (the children are shown before the window's own event).
        if (e->type() == QEvent::Show && o == principale_) attendreImage();
        return false;
    }

private:
    explicit QuestionSonagramme(QWidget* principale) : QObject(principale), principale_(principale)
    {
        qApp->installEventFilter(this);
    }
    // Asked once the frame that paints the time line is on the screen (the framework's wait for it; at once when
    // the time line does not show).
    void attendreImage()
    {
        if (std::exchange(postee_, true) || posee_) return;
        qApp->removeEventFilter(this);
        if (!WinGen::isOpen() || WinGen::instance().widget() != principale_) {
            poserMaintenant();
            return;
        }
        fw::Canvas& ligne = WinGen::instance().cScenario;
        ligne.Refresh();
        ligne.afterShown([moi = QPointer<QuestionSonagramme>(this)] {
            if (moi) moi->poserMaintenant();
        });
    }
    void poserMaintenant()
    {
        if (std::exchange(posee_, true)) return;
        qApp->removeEventFilter(this);
        if (attendue_ == this) attendue_ = nullptr;
        if (WinGen::isOpen() && WinGen::instance().widget() == principale_)
            fw::showWithin(WinSona::instance(), WinGen::instance());
        deleteLater();
    }

    QWidget* principale_;
    bool postee_ = false;
    bool posee_ = false;
    static inline QuestionSonagramme* attendue_ = nullptr;
};

// The project's working sound: the package's copy when imported, else the conversion where it lies.
fw::FolderItem sonDeTravail(const WinOpen& w)
{
    return w.importSon ? fw::itemInside(w.f, QStringLiteral("SONS/projetSon.aif")) : w.ftemp;
}

}  // namespace

void WinOpen::creationWF_Run()
{
    Etape etape{*this};
    bulleCreation();
    // A file written here moves the bar; one written ahead leaves it as it is.
    if (!fichierWFAvance.valid()) {
        ProgressBar1.setMaximum(100);
        ProgressBar1.setValue(0);
    }

    // Written from the records the conversion reduced the sound to, on a worker since the conversion's end;
    // only a sound it did not give is read back.
    const projet::ProgressionWF progres = suiviBarre(ProgressBar1);
    const std::optional<std::vector<projet::NiveauxWF>> niveaux = std::exchange(niveauxConversion, std::nullopt);
    const projet::WaveformResult r = fichierWFAvance.valid() ? projet::creationWF(fichierWFAvance)
                                     : niveaux               ? projet::creationWF(f, *niveaux, progres)
                                                             : projet::creationWF(f, sonDeTravail(*this), progres);
    if (!r.ok) {
        etape.echec(kWaveform, QStringLiteral("creationWF"), r.fichier, r.raison, r.errorText);
        return;
    }
    etape.transmise = true;
    demarrerThread(QStringLiteral("dessinWF"));
}

void WinOpen::dessinWF_Run()
{
    Etape etape{*this};
    bulleCreation();
    // The pictures drawn ahead from the records the waveform file was written from, when it holds as many.
    std::optional<projet::PicturesAvance> faites;
    if (imagesAvance.valid()) {
        fw::Task<projet::PicturesAvance> t = std::move(imagesAvance);
        projet::PicturesAvance p = fw::await(t);
        if (longueurAvance == etat().longueurMax) faites = std::move(p);
    }
    const projet::DessinWFResult r = projet::dessinWF(f, suiviBarre(ProgressBar1), faites ? &*faites : nullptr);
    if (!r.ok) {
        etape.echec(kDessin, QStringLiteral("dessinWF"), projet::fichierWaveformSimple(f).AbsolutePath(),
                    r.raison.isEmpty() ? tradErreurs::TecritureImpossible() : r.raison, r.errorText);
        return;
    }
    etape.transmise = true;
    demarrerThread(etat().video ? QStringLiteral("video") : QStringLiteral("creationFin"));
}

void WinOpen::video_Run()
{
    Etape etape{*this};
    ProgressBar1.setMaximum(0);
    PagePanel1.Refresh();

    const projet::VideoResult r = projet::video(fvideo, importSon, [](double) {
        fw::loopYield();
        return true;
    });
    // Without its row the project would not know its movie; a copy that could not be made leaves the movie
    // read where it lies, which the user is told.
    AppState& a = etat();
    auto rs = a.dbProjet ? a.dbProjet->SQLSelect(QStringLiteral("select valeur from info where id=98")) : nullptr;
    if (!rs || rs->EOF_()) {
        etape.echec(kVideo, QStringLiteral("video"), erreurs::cheminDans(f, QStringLiteral("base")),
                    tradErreurs::TecritureImpossible(), r.errorText);
        return;
    }
    if (importSon && !r.importe) {
        erreurs::journal(QStringLiteral("WinOpen.video"), kVideo, r.errorText);
        a.messageAlert(erreurs::message(tradErreurs::TvideoNonCopiee(), fvideo, erreurs::raisonMedia(r.copie)),
                       QString(), 1);
    }
    etape.transmise = true;
    demarrerThread(QStringLiteral("creationFin"));
}

void WinOpen::creationFin_Run()
{
    Etape etape{*this};
    AppState& a = etat();
    bulleCreation();
    if (ProgressBar1.Maximum() != 0) ProgressBar1.setMaximum(0);

    if (!a.dbProjet || !a.m) {
        etape.echec(kInfo, QStringLiteral("creationFin"), f.AbsolutePath(), tradErreurs::TecritureImpossible(),
                    QStringLiteral("no project database or sound"));
        return;
    }
    fw::Database& db = *a.dbProjet;
    const double duree = a.m->Duration();
    // The rows that depend on the finished sound analysis, and last the mark of a complete project, in one
    // commit: a creation stopped before it leaves a project the opening knows to finish. An import marks it
    // complete itself, with its own commit.
    if (int code = 0; !projet::marquerProjetComplet(db, duree, a.longueurMax, MLA, &code)) {
        etape.echec(kInfo, QStringLiteral("creationFin"), QString::fromStdString(db.DatabaseFile.string()),
                    erreurs::raisonEcritureBase(code), db.ErrorMessage());
        return;
    }
    a.dureeMax = duree;
    // Every step done (a movie's included): the project is the user's, and its record goes.
    if (!MLA && creationMarquee) {
        CreationInterrompue::effacer();
        creationMarquee = false;
    }
    // The file page shows the project's own facts at once: its dates and author as creationProjet wrote them.
    WinGen& g = WinGen::instance();  // made hidden on first use
    g.setOpacity(0.0);
    g.afficherInfoFichier(projet::texteDate(projet::lireInfo(db, 51).value_or(QString())),
                          projet::texteDate(projet::lireInfo(db, 52).value_or(QString())),
                          projet::lireInfo(db, 53).value_or(QString()));
    // Its frame made while the hand-over goes on: the fade-out shows it without waiting for the window system.
    g.prepareFrame();
    // The recent-projects row was written by creationProjet with its commit.

    etape.transmise = true;
    if (MLA) {
        demarrerThread(QStringLiteral("importMLA"));
        return;
    }
    transmettreFenetrePrincipale();
    // Nothing follows on this thread, which ends here: the main window comes in as soon as it has, as its
    // fade-in's timer would run it, not at the start window's fade's next steps.
    principaleLancee_ = true;
    QTimer::singleShot(0, g.widget(), [] {
        if (!WinGen::isOpen()) return;
        fw::EventScope scope;
        WinGen::instance().apparition_Action();
    });
}

void WinOpen::transmettreFenetrePrincipale()
{
    // The package is the user's project from here: nothing of this window undoes it any more.
    paquetCree = false;
    AppState& a = etat();
    a.chargement = true;
    WinGen& g = WinGen::instance();
    g.setOpacity(0.0);
    g.placerDerriereOuverture();

    // The main window on the new project's first slide, with its time line bounded and its file page shown.
    g.affBlock = true;
    if (fw::ToolItem* marqueur = g.palette.tbWinGen1.Item(tbWinGen::kPositionMarqueur)) marqueur->setEnabled(false);
    g.diapo = 1;
    g.aDiapoMAJ();
    const QScreen* ecran = QGuiApplication::primaryScreen();
    g.zoomScenario.Maximum = projet::maximumZoomScenario(ecran ? ecran->size().width() : 1024, a.dureeMax);
    g.inspecteur.PopupMenu13.setListIndex(a.sonnaAffAnnoFct[0]);
    g.affBlock = false;
    gen::setPagePanel1(13);

    g.apparitionPrevue = true;
    disparition.Mode = 2;

    if (a.video) {
        WinVideo::instance().chargementVideo(a.cheminVideo);
        g.palette.BevelButton115.setEnabled(true);
    }

    const fw::FolderItem son = sonDeTravail(*this);
    // The package holds the sound (creationProjet moved the conversion in); a conversion still lying in the
    // temporary folder (a move across file systems that could not delete it) goes now.
    const fw::FolderItem conversion = DataFolders::dossierTemporaire().Child(DataFolders::kSonProjet);
    if (importSon && conversion.Exists() && !(conversion == ftemp)) conversion.Delete();

    // The new project's history starts at snapshot 0, whatever an earlier project of the run left in the
    // position; a snapshot that fails stops nothing.
    historique::supprHistorique();
    a.historiquePosition = -1;
    a.historiqueMax = 0;
    historique::addHistorique();

    for (fw::Control* c : {static_cast<fw::Control*>(&g.zoomDiapo), static_cast<fw::Control*>(&g.zoomScenario),
                           static_cast<fw::Control*>(&g.palette.SuperSlider2),
                           static_cast<fw::Control*>(&g.palette.SuperSlider3)})
        c->Refresh();
    // The sonogram computation reads the working sound through it.
    g.readFile = std::shared_ptr<fw::BinaryStream>(fw::BinaryStream::Open(son.path()));
    // The question belongs to the main window: over it, in its middle, with the keys, once its first frame has
    // shown the project.
    QuestionSonagramme::apresPremiereImage(g);
}

void WinOpen::disparition_Action()
{
    // The chain's last thread may still be on its final steps: the window owns it, so it goes only once the
    // thread has ended.
    bool finie = true;
    for (const auto& [nom, t] : threads_)
        if (t->State() != fw::Thread::NotRunning) finie = false;
    // The main window does not wait for the fade: once the chain has ended it comes in behind this window,
    // which fades out in front of it and closes at the end.
    if (finie && !principaleLancee_ && WinGen::isOpen()) {
        principaleLancee_ = true;
        // Its first step draws the time line.
        WinGen::instance().apparition.Mode = 2;
    }
    if (principaleLancee_ && !devant_ && WinGen::isOpen() && WinGen::instance().Visible()) {
        devant_ = true;
        if (QWidget* w = widget()) w->raise();
    }
    // Ten steps at most, whatever the platform makes of the opacity.
    if (Opacity() > 0.0 && ++pasDisparition_ < 10) {
        setOpacity(std::max(0.0, Opacity() - 0.1));
        return;
    }
    if (!finie || QuestionSonagramme::enAttente()) return;
    disparition.Mode = 0;
    // The load built the groups of the slide shown alone: the others' follow once the hand-over is over, so
    // that they never hold up the frames of the two fades.
    dict::construireFormesDifferees();
    // And the main window's plan starts drawing ahead, once this window is closed. Until then its work held
    // behind this window goes on waiting: let go at the close, it would take its slice before the hand-over and
    // before the close reaches the screen.
    passation_ = true;
    QTimer::singleShot(0, qApp, [] {
        passation_ = false;
        if (WinGen::isOpen()) WinGen::instance().ouvertureFermee();
    });
    // Closed, not hidden: the next showing is a new window, with none of this one's files, flags or choices.
    Close();
}

void WinOpen::abandonCreation()
{
    AppState& a = etat();
    // The waveform file and pictures written ahead for it go with it (their writing ended first), and the
    // conversion's buffers.
    fichierWFAvance = {};
    imagesAvance = {};
    conversionFinie.reset();
    // The main window built ahead for this project goes with it.
    fw::ImplicitInstance<WinGen>::dropAhead();
    readFile.reset();
    niveauxConversion.reset();
    a.m.reset();
    a.ReadFromFile.reset();
    a.mPicture.reset();
    a.mPictureSimple.reset();
    dict::suppressionDict();
    a.chargement = false;
    if (a.dbProjet) {
        a.dbProjet->Rollback();
        a.dbProjet->Close();
        a.dbProjet = std::make_shared<fw::Database>();
    }
    // creationProjet listed the package among the recent projects: its row goes with it.
    if (paquetCree && f.IsValid() && a.dbPref && a.dbPref->IsConnected()) {
        auto st = a.dbPref->Prepare(QStringLiteral(
            "delete from fichiers where rowid=(select max(rowid) from fichiers where chemin=?)"));
        if (st && st->SQLExecute(f.AbsolutePath())) a.dbPref->Commit();
    }
    a.CheminProjet = fw::FolderItem();
    projet::libererVerrou();
    a.video = false;
    a.cheminVideo = fw::FolderItem();
    // Only the package this creation made: under the name may be the item an import put back already.
    const bool paquetFait = paquetCree && f.IsValid() && !paquetRemplace.IsValid();
    if (paquetCree && f.IsValid() && f.Exists()) f.DeleteTree();
    paquetCree = false;
    if (ftemp.IsValid() && ftemp.Exists()) ftemp.Delete();
    // An import that replaced a project of the user's, stopped by the run's end, has that project back.
    const bool remplacait = paquetRemplace.IsValid() && creationMarquee;
    remettreRemplace();
    noterSiArretee(paquetFait, remplacait && !creationMarquee);
}

void WinOpen::noterSiArretee(bool paquetFait, bool remis)
{
    // Stopped by the run's end (the window's close, or the quit's stop of the work, the conversion's first), the
    // creation left nothing for the next start to find: it is said all the same, as when the run is killed; so
    // is an import whose project it was to replace is back under its name.
    if ((paquetFait || remis) && (chainesArretees || fw::ThreadWork::stopAsked())) CreationInterrompue::noterArret(f, remis);
}

void WinOpen::remettreRemplace()
{
    bool remis = true;
    if (paquetRemplace.IsValid()) {
        if (!f.IsValid() || f.Exists() || !paquetRemplace.MoveFileTo(f)) {
            remis = false;
            erreurs::journal(QStringLiteral("WinOpen.remettreRemplace"), paquetRemplace.LastSystemError(),
                             paquetRemplace.AbsolutePath());
        }
        paquetRemplace = fw::FolderItem();
    }
    // Left in place when the item could not come back: the next start tries again, and says where it is.
    if (remis && creationMarquee) {
        CreationInterrompue::effacer();
        creationMarquee = false;
    }
}

void WinOpen::echecCreation(int numero, const QString& etape, const QString& fichier, const QString& raison,
                            const QString& detail)
{
    erreurs::oublierEchecNote();  // this message says why
    abandonCreation();
    // A later creation in this window is no import of this document.
    MLA = false;
    erreurs::journal(QStringLiteral("WinOpen.") + etape, numero, detail);
    etat().messageAlert(erreurs::message(tradErreurs::TcreationImpossible(), fichier, raison), QString(), 0);
    reinitialiserCreation();
    PagePanel1.setValue(0);
    PlasticButtonClass1.setEnabled(true);
}
