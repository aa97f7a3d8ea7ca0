#include "startwindow/WinOpen.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "stores/PrefsStore.h"
#include "model/VerrouProjet.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/ShowsHeld.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kBullesCrea = 7;
constexpr int kBullesOuv = 6;

// The three step pictures, 9 by 9, drawn once and kept for the run; white is transparent.
std::shared_ptr<fw::Picture> bulle(const fw::Color& couleur, bool coche)
{
    auto p = std::make_shared<fw::Picture>(9, 9);
    fw::Graphics& g = p->Graphics();
    g.ForeColor = couleur;
    g.FillOval(0, 0, 9, 9);
    if (coche) {
        g.ForeColor = fw::Color(255, 255, 254);  // near white: stays opaque
        g.DrawLine(2, 4, 4, 6);
        g.DrawLine(4, 6, 7, 2);
    }
    p->Transparent(1);
    return p;
}
const std::shared_ptr<fw::Picture>& bulleGrise()
{
    static const auto p = bulle(fw::Color(178, 178, 178), false);
    return p;
}
const std::shared_ptr<fw::Picture>& bulleBleue()
{
    static const auto p = bulle(fw::Color(40, 110, 230), false);
    return p;
}
const std::shared_ptr<fw::Picture>& bulleFaite()
{
    static const auto p = bulle(fw::Color(60, 160, 70), true);
    return p;
}

const fw::Color kGrisEtape(127, 127, 127);
const fw::Color kNoir(0, 0, 0);

void repeindre(fw::Canvas& c)
{
    c.repaintNow();
}

}  // namespace

WinOpen::WinOpen()
    : fw::Window(fw::FrameModalDialog),
      PagePanel1(*this, "PagePanel1"),
      PlasticButtonClass1(*this, "PlasticButtonClass1"),
      StaticText41(*this, "StaticText41"),
      GroupBox2(*this, "GroupBox2"),
      StaticText3(*this, "StaticText3"),
      ProgressBar1(*this, "ProgressBar1"),
      StaticText40(*this, "StaticText40"),
      GroupBox1(*this, "GroupBox1"),
      StaticText32(*this, "StaticText32"),
      ProgressBar2(*this, "ProgressBar2"),
      apparition(*this, "apparition"),
      disparition(*this, "disparition")
{
    threads_ = {{QStringLiteral("convertSon"), &convertSon},
                {QStringLiteral("creationProjet"), &creationProjet},
                {QStringLiteral("creationWF"), &creationWF},
                {QStringLiteral("dessinWF"), &dessinWF},
                {QStringLiteral("video"), &video},
                {QStringLiteral("creationFin"), &creationFin},
                {QStringLiteral("importMLA"), &importMLA},
                {QStringLiteral("verifMLA"), &verifMLA},
                {QStringLiteral("ouvConvertSon"), &ouvConvertSon},
                {QStringLiteral("ouvSon"), &ouvSon},
                {QStringLiteral("OuvDessinWF"), &OuvDessinWF}};
    convertSon.Event_Run = [this] { etapeCreation([this] { convertSon_Run(); }); };
    creationProjet.Event_Run = [this] { etapeCreation([this] { creationProjet_Run(); }); };
    creationWF.Event_Run = [this] { etapeCreation([this] { creationWF_Run(); }); };
    dessinWF.Event_Run = [this] { etapeCreation([this] { dessinWF_Run(); }); };
    video.Event_Run = [this] { etapeCreation([this] { video_Run(); }); };
    creationFin.Event_Run = [this] { etapeCreation([this] { creationFin_Run(); }); };
    importMLA.Event_Run = [this] { etapeCreation([this] { importMLA_Run(); }); };
    verifMLA.Event_Run = [this] { verifMLA_Run(); };
    ouvConvertSon.Event_Run = [this] { etapeOuverture([this] { ouvConvertSon_Run(); }); };
    ouvSon.Event_Run = [this] { etapeOuverture([this] { ouvSon_Run(); }); };
    OuvDessinWF.Event_Run = [this] { etapeOuverture([this] { OuvDessinWF_Run(); }); };

    Layout();
    CreateControls();
    // The pages that wait are laid out on the turn after the window's first paint, before the user can act.
    if (!pagesPretes_)
        Paint = [this](fw::Graphics&) {
            if (std::exchange(preparationPostee_, true)) return;
            QTimer::singleShot(0, content(), [this] {
                executerApresPremiereImage();
                // A user already on the way to a new project (the sound choice or its creation, which lay out
                // their own pages) is not held up for pages the creation will not show; any other road lays
                // them out as it goes. On the sound choice the creation's page is next: laid out while the user
                // chooses, the choice shows it at once.
                const int page = PagePanel1.Value();
                if (page == 3) preparerPage(1);
                else if (page != 1) preparerPages();
            });
        };
    Open = [this] { Event_Open(); };
    // Closed (its close box, a quit, a signal's quit), the window stops its chains at once: a thread left to
    // run until the window's deletion would go on with the project that the other windows' close let go.
    Event_Close = [this] { arreterChaines(); };
    // Closed by the user with no project open, the run ends, whatever window is left up (the statistics).
    ClosedByWindowSystem = [] {
        QTimer::singleShot(0, qApp, [] {
            if (etatExiste() && !etat().WinGenOpen) etat().Quit();
        });
    };
}

WinOpen::~WinOpen()
{
    arreterChaines();
    executerApresPremiereImage();
}

void WinOpen::apresPremiereImage(std::function<void()> f)
{
    // No paint of the window will post the turn (laid out whole when built, or that turn is past).
    if (premiereImagePassee_ || !Paint) {
        f();
        return;
    }
    apresPremiereImage_.push_back(std::move(f));
}

void WinOpen::executerApresPremiereImage()
{
    premiereImagePassee_ = true;
    for (auto& f : std::exchange(apresPremiereImage_, {})) f();
}

void WinOpen::arreterChaines()
{
    // A creation step started but not yet begun has no stack to unwind, and one under a nested loop stops only
    // at its next yield, so their own clean-up may not run now: a creation still under way when the window goes
    // (its import included) is undone here.
    bool creationEnCours = false;
    chainesArretees = true;
    for (fw::Thread* t : {&convertSon, &creationProjet, &creationWF, &dessinWF, &video, &creationFin, &importMLA})
        creationEnCours = creationEnCours || t->State() != fw::Thread::NotRunning;
    // The threads go first (they touch the controls); killing them unwinds their stacks here.
    OuvDessinWF.Kill();
    ouvSon.Kill();
    ouvConvertSon.Kill();
    verifMLA.Kill();
    importMLA.Kill();
    creationFin.Kill();
    video.Kill();
    dessinWF.Kill();
    creationWF.Kill();
    creationProjet.Kill();
    convertSon.Kill();
    if (creationEnCours && etatExiste() && paquetCree) abandonCreation();
    // A replacing import that had not made its package yet: the item it moved aside comes back.
    if (paquetRemplace.IsValid()) remettreRemplace();
}

void WinOpen::Layout()
{
    setFrame(fw::FrameModalDialog);
    setTitle(QString());
    setAccessibleTitle(tradGeneral::Tnom());
    setHasBackColor(true);
    setBackColor(fw::Color(255, 255, 255));
    setMinWidth(64);
    setMinHeight(64);
    setMaxWidth(32000);
    setMaxHeight(32000);
    setResizeable(false);
    setCloseButton(true);
    // Its close with no project quits: Escape is no way to it.
    setEscapeCloses(false);
    // Before a project the program's windows are its own (they come over it, its modality lets them through).
    setStandsAlone(true);
    setMinimizeButton(true);
    setMaximizeButton(false);
    setSize(600, 436);
    setBackdrop(image(QStringLiteral("WinOpenImage")));
    // The program's bar, its project menus grey until a project is open: the help is there from the start.
    if (etatExiste()) setMenuBar(etat().barreMenus());
}

void WinOpen::CreateControls()
{
    PagePanel1.setBounds(0, 25, 602, 412);
    PagePanel1.setPageCount(11);
    PagePanel1.setValue(0);

    creerControlesPages();
    if (!differer_) preparerPages();

    apparition.Period = 1;
    apparition.Mode = 0;
    apparition.Action = [this] { apparition_Action(); };
    disparition.Period = 1;
    disparition.Mode = 0;  // started by the end of creation
    disparition.Action = [this] { disparition_Action(); };

    // Handlers after the settings, so that setting them raises no event.
    PagePanel1.Change = [this] { PagePanel1_Change(); };
}

void WinOpen::preparerPages()
{
    if (std::exchange(pagesPretes_, true)) return;
    // Made while the window is on screen, mostly into hidden pages.
    const fw::ShowsHeld montresTenues;
    creerListes();
    preparerPagesCachees();
    creerPageProgression(1);
    creerPageProgression(2);
    ordonnerClavier();
    // The iTunes page is laid out at the window's opening (StaticText21's Open) when it is laid out after.
    if (opened()) {
        itunes.Layout();
        // Controls made now take their places in the keyboard's order as those made with the window did.
        applyTabOrder();
    }
}

void WinOpen::preparerPage(int page)
{
    // The road of a new project (the sound choice, then the creation's progress) lays out its own pages alone:
    // they take no list and no control the keyboard reaches, so the order of those made with the window holds.
    if (page == 3) {
        if (choixSonPret_) return;
        const fw::ShowsHeld montresTenues;
        preparerChoixSon();
    } else if (page == 1 || page == 2) {
        if (page == 1 ? progressionCreationPrete_ : progressionOuverturePrete_) return;
        const fw::ShowsHeld montresTenues;
        creerPageProgression(page);
    } else {
        preparerPages();
    }
}

void WinOpen::creerPageProgression(int page)
{
    const bool creation = page == 1;
    bool& faite = creation ? progressionCreationPrete_ : progressionOuverturePrete_;
    if (std::exchange(faite, true)) return;
    auto titre = [this](fw::StaticText& t, int page) {
        t.setText(tradGeneral::Tnom());
        t.setBounds(101, 57, 161, 29);
        t.setTextFont(QStringLiteral("arial"));
        t.setTextSize(20);
        t.setBold(true);
        // In its page first, then shown (see appliquerDisposition).
        t.setParent(&PagePanel1, page);
        t.setVisible(true);
    };
    auto etape = [](fw::StaticText& t, const QString& texte, int top, int largeur) {
        t.setText(texte);
        t.setBounds(41, top, largeur, 20);
        t.setTextSize(11);
        t.setBold(true);
        t.setTextColor(kGrisEtape);
        // The fonts here are wider than the design's: a step may take the room up to the progress box.
        t.setFitWithin(254 - 41);
    };

    // The box of a progress page: its text over a busy bar.
    const auto cadre = [this](fw::GroupBox& boite, fw::StaticText& texte, fw::ProgressBar& barre, int page,
                              const QString& libelle, int largeur) {
        boite.setBounds(260, 151, 320, 105);
        boite.setParent(&PagePanel1, page);
        boite.setVisible(true);
        texte.setText(libelle);
        texte.setBounds(280, 171, largeur, 20);
        texte.setTextSize(11);
        texte.setParent(&boite);
        texte.setVisible(true);
        barre.setBounds(280, 210, 280, 20);
        barre.setMaximum(0);
        barre.setValue(0);
        barre.setParent(&boite);
        barre.setVisible(true);
    };

    if (creation) {
        titre(StaticText41, 1);
        cadre(GroupBox2, StaticText3, ProgressBar1, 1, tradWinOpen::Tcreation(), 288);

        const QString textesCrea[kBullesCrea] = {tradWinOpen::Tcrea1(), tradWinOpen::Tcrea2(), tradWinOpen::Tcrea3(),
                                                 tradWinOpen::Tcrea4(), tradWinOpen::Tcrea5(), tradWinOpen::Tcrea6(),
                                                 tradWinOpen::Tcrea6()};
        const int topsCrea[kBullesCrea] = {124, 156, 188, 220, 253, 284, 316};
        const int largeursCrea[kBullesCrea] = {174, 174, 174, 174, 182, 208, 208};
        for (int i = 0; i < kBullesCrea; ++i) {
            auto b = std::make_unique<fw::Canvas>(*this, QStringLiteral("bulleCrea"), i);
            b->setBounds(20, 130 + 32 * i, 9, 9);
            b->setParent(&PagePanel1, 1);
            auto t = std::make_unique<fw::StaticText>(*this, QStringLiteral("infoCrea"), i);
            etape(*t, textesCrea[i], topsCrea[i], largeursCrea[i]);
            t->setParent(&PagePanel1, 1);
            if (i == kBullesCrea - 1) {
                b->setVisible(false);
                t->setVisible(false);
            }
            b->Open = [this] { bulleCrea_Open(); };
            bulleCrea.push_back(std::move(b));
            infoCrea.push_back(std::move(t));
        }
    } else {
        titre(StaticText40, 2);
        cadre(GroupBox1, StaticText32, ProgressBar2, 2, tradWinOpen::Touverture(), 281);

        const QString textesOuv[kBullesOuv] = {tradWinOpen::Touv1(), tradWinOpen::Touv2(), tradWinOpen::Touv6(),
                                               tradWinOpen::Touv7(), tradWinOpen::Tcrea5(), tradWinOpen::Touv9()};
        const int largeursOuv[kBullesOuv] = {174, 174, 174, 174, 202, 214};
        for (int i = 0; i < kBullesOuv; ++i) {
            auto b = std::make_unique<fw::Canvas>(*this, QStringLiteral("bulleOuv"), i);
            b->setBounds(20, 130 + 32 * i, 9, 9);
            b->setParent(&PagePanel1, 2);
            auto t = std::make_unique<fw::StaticText>(*this, QStringLiteral("infoOuv"), i);
            etape(*t, textesOuv[i], 124 + 32 * i, largeursOuv[i]);
            t->setParent(&PagePanel1, 2);
            b->Open = [this] { bulleOuv_Open(); };
            bulleOuv.push_back(std::move(b));
            infoOuv.push_back(std::move(t));
        }
    }
    // Steps made after the window opened open at once, as those made with it did.
    if (opened())
        for (auto& b : creation ? bulleCrea : bulleOuv) b->runOpen();
}

void WinOpen::Event_Open()
{
    // Centred, 11 pixels above the exact middle.
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QSize taille = ecran->size();
    setLeft(int((double(taille.width()) - Width()) / 2.0));
    setTop(int((double(taille.height()) - Height() - 22.0) / 2.0));
}

void WinOpen::PlasticButtonClass1_Action()
{
    AppState& a = etat();
    a.m.reset();
    if (a.dbPref) a.dbPref->Close();
    a.Quit();
}

void WinOpen::bulleCrea_Open()
{
    for (auto& b : bulleCrea) b->setBackdrop(bulleGrise());
}

void WinOpen::bulleOuv_Open()
{
    for (auto& b : bulleOuv) b->setBackdrop(bulleGrise());
}

void WinOpen::bulleCreation()
{
    preparerPage(1);
    const int p = positionBulle;
    // A creation started again in the same window can run past the last bubble: it only counts then.
    if (p >= 0 && p < int(bulleCrea.size())) {
        bulleCrea[std::size_t(p)]->setBackdrop(bulleBleue());
        repeindre(*bulleCrea[std::size_t(p)]);
    }
    if (p > 0 && p - 1 < int(bulleCrea.size())) {
        bulleCrea[std::size_t(p - 1)]->setBackdrop(bulleFaite());
        repeindre(*bulleCrea[std::size_t(p - 1)]);
    }
    if (p >= 0 && p < int(infoCrea.size())) {
        infoCrea[std::size_t(p)]->setTextColor(kNoir);
        infoCrea[std::size_t(p)]->Refresh();
    }
    positionBulle = p + 1;
}

void WinOpen::reinitialiserCreation()
{
    preparerPage(1);
    positionBulle = 0;
    // Painted with the page at the event loop's next turn (this runs from a button or a failed step, before
    // the page shows): not one by one at once, which would paint the window's backdrop seven times.
    for (auto& b : bulleCrea) b->setBackdrop(bulleGrise());
    for (auto& t : infoCrea) t->setTextColor(kGrisEtape);
    // A bar still as new is left alone: set, it repaints at once, and with it the whole page just turned to,
    // which the loop's next turn paints anyway.
    if (ProgressBar1.Maximum() != 0 || ProgressBar1.Value() != 0) {
        ProgressBar1.setMaximum(0);
        ProgressBar1.setValue(0);
    }
}

void WinOpen::bulleOuverture(int n)
{
    preparerPage(2);
    if (n < 0 || n >= int(bulleOuv.size())) return;
    for (int i = 0; i <= n; ++i) {
        bulleOuv[std::size_t(i)]->setBackdrop(bulleFaite());
        repeindre(*bulleOuv[std::size_t(i)]);
        infoOuv[std::size_t(i)]->setTextColor(kNoir);
        infoOuv[std::size_t(i)]->Refresh();
        fw::loopYield();
    }
    bulleOuv[std::size_t(n)]->setBackdrop(bulleBleue());
    repeindre(*bulleOuv[std::size_t(n)]);
}

fw::Thread* WinOpen::thread(const QString& name) const
{
    for (const auto& [nom, t] : threads_)
        if (fw::textEquals(nom, name)) return t;
    return nullptr;
}

void WinOpen::etapeCreation(const std::function<void()>& etape)
{
    try {
        etape();
    } catch (const std::exception& e) {
        echecCreation(kEtapeInterrompue, QStringLiteral("creation"), f.NativePath(), tradErreurs::TerreurInattendue(),
                      QString::fromLocal8Bit(e.what()));
    }
}

bool WinOpen::demarrerThread(const QString& name)
{
    fw::Thread* t = thread(name);
    if (!t) return false;
    // Each step draws on its chain's progress page; the others reach what they use through its accessors.
    const bool ouverture = t == &ouvConvertSon || t == &ouvSon || t == &OuvDessinWF;
    preparerPage(ouverture ? 2 : 1);
    t->Kill();
    return t->Run();
}

QString WinOpen::connecterBase()
{
    AppState& a = etat();
    a.CheminProjet = f;
    const fw::FolderItem base = fw::itemInside(f, QStringLiteral("base"));
    a.dbProjet = std::make_shared<fw::Database>(base.path());
    const bool connectee = base.RegularFile() && a.dbProjet->Connect();
    // A file that opens but is no project (no settings or slides table) is refused the same way, with its reason.
    return erreurs::raisonBase(base, *a.dbProjet, connectee);
}

void WinOpen::testFichier()
{
    preparerPages();
    AppState& a = etat();
    // Another program has the project open: nothing of it is touched here.
    if (const QString refus = projet::prendreVerrou(f); !refus.isEmpty()) {
        a.CheminProjet = fw::FolderItem();
        fw::MsgBox(refus, 48, QString());
        PagePanel1.setValue(0);
        return;
    }
    // The opening page's first paint reads the toolkit's own pictures, which loads its image modules. The media
    // libraries are not loaded for the opening: the project's sound is read from its own header (fw::Movie), and
    // they load once the start window has gone (WinGen::ouvertureFermee).
    fw::Picture::LoadFormats();
    const QString raison = connecterBase();
    if (!raison.isEmpty()) {
        projet::libererVerrou();
        erreurs::journal(QStringLiteral("WinOpen.ouverture"), 2, a.dbProjet->ErrorMessage());
        fw::MsgBox(erreurs::message(tradErreurs::TouvertureImpossible(), erreurs::cheminBase(f), raison),
                   48, QString());
        PagePanel1.setValue(0);
        return;
    }
    // Listed with the projects this account made, for the start to look beside it too.
    PrefsStore::noterOuvert(a, f.AbsolutePath());
    ouvrirProjetConnecte();
}

