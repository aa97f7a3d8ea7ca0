// The sonogram view asked for on the user's road, on a project of the 10-minute piece made by the program itself
// (the creation benchmark's process), twice: as new, and worked (500 slides of 40 annotations, 1,000 functions, 400
// sonogram annotations, all of mixed kinds); each with its sonogram computed
// at the default settings by the settings dialog's start button in a process of its own; all this untimed. Each
// run is then a fresh process of the program, started as its entry runs (Lancement::executer) with a fresh copy
// of the package on its command line. Once the main window shows the project and the opening's work is over, the
// pointer presses "Affichage" on the main window's menu bar, goes down the menu with the button held and is
// released on its row "Sonagramme" (the menu item's action: App._mSonagram_Action, WinGen.AffSonagramme), each
// event handed to the top-level window under the pointer as the window system hands it. The wait runs from that
// release to the end of the sonogram canvas's first paint with the page's picture behind it; the canvas is then
// read back from the window and must show the page, not white.
//
// Next to it, what showing the page must at least cost: that page's tile read from its file and stretched to the
// canvas's size alone. Interleaved, medians. The process of the view runs on one core (its worker pool too); the
// sonogram's computation, untimed, takes every core.
//
// On an X server of its own (sonogram_view_x), the computation's own row instead, on the user's road: the new
// project's copy opened in a program started afresh, its settings dialog on screen, "Lancer le calcul" pressed
// and released through the server at the default settings, to the screen read back showing the run ended (the
// status row gone), beside ffmpeg's showspectrumpic over the project's sound as a whole process.

#include "app/App.h"
#include "app/Lancement.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/VerrouProjet.h"
#include "model/ProjectSchema.h"
#include "framework/db/Database.h"
#include "sonogram/CalculSonagramme.h"
#include "sonogram/PagesSonagramme.h"
#include "framework/media/AiffReader.h"
#include "sonogram/Spectre.h"
#include "startwindow/WinOpen.h"
#include "stores/CrashMarker.h"
#include "texts/tradMenu.h"

#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"

#include "support/Bench.h"
#include "support/Ecran.h"
#include "support/PointeurX.h"
#include "support/PlanAnnotations.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::secondsSince;

constexpr int kDiapos = 500;
constexpr int kParDiapo = 40;        // annotations a slide, each over its slide's 1.2 s
constexpr int kFonctions = 1000;     // on the slides
constexpr int kAnnotationsSona = 400;  // 40 a page of 60 s, each 2 s long

// The insert of an annotation row of the mixed kinds into `table` (a slide's or the sonogram's); `zoom` -1 marks
// the sonogram's.
std::unique_ptr<fw::PreparedStatement> insertion(fw::Database& db, const QString& table, int zoom)
{
    return db.Prepare(QStringLiteral("insert into %1 (id,nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,"
                                     "tailleBord,arrondi,rotation,transparence,police,tailletexte,texteGras,texteItalic,"
                                     "texteSouligne,fondTransp,visible,calque,niveau,zoom,texte,x2,y2) values "
                                     "(?,?,0,?,?,80,40,?,?,?,'&h3366AA','&h202060',2,6,0,80,'Arial',3,0,0,0,0,1,1,?,%2,"
                                     "?,?,?)")
                          .arg(table)
                          .arg(zoom));
}

bool annotation(fw::PreparedStatement& st, int id, double debut, double fin)
{
    const int x = bench::gauchePlan(id), y = bench::hautPlan(id);
    return st.SQLExecute(id, QStringLiteral("A%1").arg(id), x, y, debut, fin, QString::fromLatin1(bench::genrePlan(id)),
                         1 + id % 5, bench::pointsPlan(id), x + 80, y + 40);
}

// A worked project: slides along the sound with their annotations, functions on them, and the sonogram's
// annotations over the whole sound.
bool remplir(fw::Database& db)
{
    auto diapo = db.Prepare(QStringLiteral(
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) values (?,?,'&hFFFFFF',0,0,?,50)"));
    int id = 0;
    for (int d = 1; d <= kDiapos; ++d) {
        const double debut = (d - 1) * 1.2;
        if (d > 1 && (!diapo->SQLExecute(d, QStringLiteral("Diapositive %1").arg(d), debut) ||
                      !projet::addDbAnnotation(db, d)))
            return false;
        auto st = insertion(db, QStringLiteral("d%1").arg(d), 0);
        for (int i = 0; i < kParDiapo; ++i)
            if (!annotation(*st, ++id, debut, debut + 1.2)) return false;
    }
    auto sona = insertion(db, QStringLiteral("sonagramme"), -1);
    for (int i = 0; i < kAnnotationsSona; ++i)
        if (!annotation(*sona, ++id, i * 1.5, i * 1.5 + 2.0)) return false;
    auto fct = db.Prepare(QStringLiteral("insert into fonctions (id,nom,fonction,debut,fin,diapositive,annotation,"
                                         "couleurT,couleurF,sona) values (?,'V',4,?,?,?,-1,'&hFF0000','&hEEEEEE',0)"));
    for (int f = 1; f <= kFonctions; ++f)
        if (!fct->SQLExecute(f, f * 0.5, f * 0.5 + 1.0, 1 + f % kDiapos)) return false;
    return db.Commit();
}

// The program's end once its result is written: the crash marker put down as a normal end does, the program's
// own ending no part of the wait.
[[noreturn]] void finir(int code)
{
    std::fflush(stdout);
    if (App::exists()) app().VerifyMyFrezz.reset();
    _exit(code);
}

void ecrire(const QString& texte)
{
    QFile f(qEnvironmentVariable("ORV_BENCH_STEPS"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) QTextStream(&f) << texte << '\n';
}

// The main window holds the project, shown, the start window gone.
bool projetMontre()
{
    if (!WinGen::isOpen() || !App::exists() || !app().chargement) return false;
    if (WinOpen::isOpen() && WinOpen::instance().Visible()) return false;
    const WinGen& g = WinGen::instance();
    return g.Visible() && g.Opacity() >= 1.0;
}

// The pointer's events as the window system hands them: to the open pop-up while one is up, else to the
// top-level window, at that window's coordinates.
struct Cible {
    QWindow* fenetre = nullptr;
    QPoint local;
};
Cible cible(QWidget* top, QPoint global)
{
    if (QWidget* menu = QApplication::activePopupWidget(); menu && menu != top) top = menu;
    top->winId();
    return {top->windowHandle(), top->mapFromGlobal(global)};
}
void bouger(QWidget* top, QPoint global)
{
    const Cible c = cible(top, global);
    QTest::mouseMove(c.fenetre, c.local);
}
void presser(QWidget* top, QPoint global)
{
    const Cible c = cible(top, global);
    QTest::mousePress(c.fenetre, Qt::LeftButton, Qt::NoModifier, c.local);
}
void relacher(QWidget* top, QPoint global)
{
    const Cible c = cible(top, global);
    QTest::mouseRelease(c.fenetre, Qt::LeftButton, Qt::NoModifier, c.local);
}

// The row captioned `texte` of the open pop-up menu, in global coordinates; none when it is not shown.
std::optional<QPoint> ligne(const QString& texte)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return std::nullopt;
    for (QAction* a : menu->actions())
        if (a->text() == texte && !menu->actionGeometry(a).isEmpty())
            return menu->mapToGlobal(menu->actionGeometry(a).center());
    return std::nullopt;
}

// Ends the wait at the end of the sonogram canvas's first paint with the page's picture behind it.
class FinPeinture : public QObject {
public:
    bool arme = false;
    bool peinte = false;
    Clock::time_point quand;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!arme || peinte || e->type() != QEvent::Paint || !WinGen::isOpen()) return false;
        WinGen& g = WinGen::instance();
        if (o != g.cSonagramme.widget() || !app().sonnaAffichage || !g.cSonagramme.Backdrop()) return false;
        o->event(e);
        quand = Clock::now();
        peinte = true;
        return true;
    }
};

// What the window shows of the sonogram canvas: the share of its pixels that are not near white, and the
// page's own picture is far from white.
double partNonBlanche()
{
    WinGen& g = WinGen::instance();
    QWidget* fenetre = g.widget()->window();
    QWidget* c = g.cSonagramme.widget();
    const QImage tout = fenetre->grab().toImage();
    const QImage vue = tout.copy(QRect(c->mapTo(fenetre, QPoint(0, 0)), c->size())).convertToFormat(QImage::Format_RGB32);
    std::int64_t n = 0, total = 0;
    for (int y = 0; y < vue.height(); y += 4)
        for (int x = 0; x < vue.width(); x += 4, ++total) n += qGray(vue.pixel(x, y)) < 200;
    return total ? double(n) / double(total) : 0.0;
}

// The run timed, in the program's process: at rest, then the menu bar's "Affichage" pressed, the pointer moved
// down its menu with the button held and released on the row "Sonagramme", to the canvas painted.
int programme(int argc, char** argv)
{
    bench::pinToOneCore();
    Lancement::executer(argc, argv, [](QApplication& qa) {
        fw::ContextualMenu::setTestMode(0);
        auto* fin = new FinPeinture;
        qa.installEventFilter(fin);
        static Clock::time_point debut, repos;
        static int etape = 0;
        static QPoint titre;
        auto* tick = new QTimer(&qa);
        QObject::connect(tick, &QTimer::timeout, [fin] {
            if (etape == 0) {
                // At rest: the opening's work done (the sonogram offered again), then a moment more.
                if (!projetMontre() || !app().SonnaDisponible || WinGen::instance().dessinSonaEnCours) return;
                repos = Clock::now();
                etape = 1;
                return;
            }
            if (etape == 1) {
                if (secondsSince(repos) < 1.0) return;
                WinGen& g = WinGen::instance();
                QWidget* top = g.widget()->window();
                auto* barre = top->findChild<QMenuBar*>();
                QAction* affichage = nullptr;
                if (barre)
                    for (QAction* a : barre->actions())
                        if (a->text() == tradMenu::Taffichage()) affichage = a;
                if (!affichage) {
                    std::fprintf(stderr, "no \"%s\" on the menu bar\n", qPrintable(tradMenu::Taffichage()));
                    finir(1);
                }
                titre = barre->mapToGlobal(barre->actionGeometry(affichage).center());
                // Held: the pointer goes down the menu with the button and is released on the row.
                bouger(top, titre);
                presser(top, titre);
                etape = 2;
                repos = Clock::now();
                return;
            }
            if (etape == 2) {
                const auto p = ligne(tradMenu::Tplan3());
                if (!p) {
                    if (secondsSince(repos) > 5) {
                        std::fprintf(stderr, "the menu did not show \"%s\"\n", qPrintable(tradMenu::Tplan3()));
                        finir(1);
                    }
                    return;
                }
                QWidget* top = WinGen::instance().widget()->window();
                bouger(top, *p);
                fin->arme = true;
                debut = Clock::now();
                relacher(top, *p);
                etape = 3;
                return;
            }
            if (etape == 3) {
                if (!fin->peinte) {
                    if (secondsSince(debut) > 30) {
                        std::fprintf(stderr, "the sonogram was not painted (sonogram mode %d, menu still open %d)\n",
                                     int(app().sonnaAffichage), int(QApplication::activePopupWidget() != nullptr));
                        finir(1);
                    }
                    return;
                }
                WinGen& g = WinGen::instance();
                const double t = std::chrono::duration<double>(fin->quand - debut).count();
                ecrire(QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(t, 0, 'f', 6)
                           .arg(partNonBlanche(), 0, 'f', 4)
                           .arg(g.cSonagramme.Width())
                           .arg(g.cSonagramme.Height())
                           .arg(g.SonagrammeEnCours));
                finir(0);
            }
        });
        tick->start(2);
        QTimer::singleShot(600000, [] { _exit(1); });
    });
    std::fprintf(stderr, "the program ended before it showed the sonogram\n");
    return 1;
}

// The zone of the main window's status row at the bottom left (the computation's label, progress bar, cancel
// button and their caption; the slide zoom that shows in their place at rest), in the screen's coordinates.
QRect zoneStatut(WinGen& g)
{
    QRect z;
    for (QWidget* w : {g.palette.StaticText69.widget(), g.palette.ProgressBar1.widget(), g.palette.buttonMacOSX1.widget(),
                       g.palette.StaticText161.widget(), g.zoomDiapo.widget()})
        if (w) z |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return z;
}

// The slide zoom shown again in place of the status row: the program's end of the run, after which the screen
// is read back for it.
class RetourZoom : public QObject {
public:
    std::atomic<bool> cache{false};
    std::atomic<bool> revenu{false};
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) cache = true;
        if (e->type() == QEvent::Show && cache && !revenu) {
            revenu = true;
            revenu.notify_all();
        }
        return false;
    }
};

// The press's button: seen pressed by the program, so that the release alone starts the wait.
class Appui : public QObject {
public:
    std::atomic<bool> recu{false};
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) recu = true;
        return false;
    }
};

// The sonogram computed in the program's process: the settings dialog's start button ("Lancer le calcul") at the
// default settings, to the run's end; the project then closed. Writes the pages made and the seconds of the wait.
// On an X server the wait is the user's: the dialog on screen, the button pressed and released through the
// server, from the release sent to the screen read back showing the status row gone again (the run's label,
// progress bar and cancel button, shown while it works, in place of the slide zoom), as the user sees the run end.
// Without one, from the button's action to the run done as the program's loop sees it.
int calcul(int argc, char** argv)
{
    Lancement::executer(argc, argv, [](QApplication& qa) {
        static int etape = 0;
        static Clock::time_point lance, repos;
        static QRect zone;
        static QImage auRepos;
        static std::shared_ptr<bench::Ecran> ecran;
        static std::future<std::optional<Clock::time_point>> finEcran;
        static auto* appui = new Appui;
        static auto* retour = new RetourZoom;
        const bool serveur = bench::surServeurX();
        auto* tick = new QTimer(&qa);
        QObject::connect(tick, &QTimer::timeout, [serveur] {
            if (etape == 0) {
                if (!projetMontre()) return;
                repos = Clock::now();
                etape = 1;
                if (!serveur) {
                    app()._mEditSona_Action();
                    if (!WinSona::isOpen()) {
                        std::fprintf(stderr, "no sonogram settings\n");
                        finir(1);
                    }
                    lance = Clock::now();
                    WinSona::instance().PushButton2.Action();
                    etape = 4;
                }
                return;
            }
            if (etape == 1) {
                // At rest a moment, the status row as it shows then read back, then the dialog opened.
                if (secondsSince(repos) < 1.0) return;
                ecran = std::make_shared<bench::Ecran>();
                WinGen& g = WinGen::instance();
                zone = zoneStatut(g);
                if (!ecran->ok() || !bench::fenetreSurEcran(*ecran, g.widget()->window(), 10)) {
                    std::fprintf(stderr, "the main window is not on the screen read back\n");
                    finir(1);
                }
                auRepos = ecran->lire(zone);
                app()._mEditSona_Action();
                if (!WinSona::isOpen() || auRepos.isNull()) {
                    std::fprintf(stderr, "no sonogram settings, or no status row read back\n");
                    finir(1);
                }
                repos = Clock::now();
                etape = 6;
                return;
            }
            if (etape == 6) {
                // The dialog shown and painted, then on the screen read back.
                QWidget* dialogue = WinSona::instance().widget()->window();
                if (!dialogue->windowHandle() || !dialogue->windowHandle()->isExposed() || secondsSince(repos) < 0.3) {
                    if (secondsSince(repos) > 10) {
                        std::fprintf(stderr, "the settings dialog did not show\n");
                        finir(1);
                    }
                    return;
                }
                if (QRect(dialogue->mapToGlobal(QPoint(0, 0)), dialogue->size()).intersects(zone)) {
                    std::fprintf(stderr, "the settings dialog covers the status row\n");
                    finir(1);
                }
                // The button as the dialog drew it, on the screen (the main window lies behind the dialog).
                QWidget* b = WinSona::instance().PushButton2.widget();
                const QRect ici(b->mapTo(dialogue, QPoint(0, 0)), b->size());
                const QImage dessin = bench::dessinDansFenetre(dialogue, ici);
                if (dessin.isNull() ||
                    !ecran->attendreImage(ici.translated(dialogue->mapToGlobal(QPoint(0, 0))), dessin, 10)) {
                    std::fprintf(stderr, "the settings dialog is not on the screen read back\n");
                    finir(1);
                }
                QWidget* bouton = WinSona::instance().PushButton2.widget();
                bouton->installEventFilter(appui);
                bench::boutonX(bouton->mapToGlobal(QRect(QPoint(0, 0), bouton->size()).center()), 1, true);
                repos = Clock::now();
                etape = 2;
                return;
            }
            if (etape == 2) {
                if (!appui->recu) {
                    if (secondsSince(repos) > 10) {
                        std::fprintf(stderr, "the press did not reach \"Lancer le calcul\"\n");
                        finir(1);
                    }
                    return;
                }
                // The screen watched on a thread of its own from before the release: the status row shown, then
                // gone again.
                // The screen watched on a thread of its own once the program has ended the run: the first reading
                // then that shows the status row gone (it may never have reached the screen, when the run ends
                // within a frame).
                WinGen::instance().zoomDiapo.widget()->installEventFilter(retour);
                finEcran = std::async(std::launch::async, [] {
                    retour->revenu.wait(false);
                    const auto meme = [](const QImage& im) { return bench::Ecran::memeImage(im, auRepos); };
                    return ecran->attendre(zone, meme, 120);
                });
                QWidget* bouton = WinSona::instance().PushButton2.widget();
                lance = Clock::now();
                bench::boutonX(bouton->mapToGlobal(QRect(QPoint(0, 0), bouton->size()).center()), 1, false);
                etape = 3;
                return;
            }
            if (etape == 3) {
                if (finEcran.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                    if (secondsSince(lance) > 120) {
                        std::fprintf(stderr, "the run did not end on the screen within 120 s\n");
                        finir(1);
                    }
                    return;
                }
                const std::optional<Clock::time_point> fin = finEcran.get();
                if (!fin || !app().SonnaDisponible) {
                    std::fprintf(stderr, "the screen did not show the run end (done %d)\n", int(app().SonnaDisponible));
                    finir(1);
                }
                ecrire(QStringLiteral("%1 %2")
                           .arg(app().imageSonagramme.nombre())
                           .arg(std::chrono::duration<double>(*fin - lance).count(), 0, 'f', 6));
                etape = 5;
                WinGen::instance().Close();
                return;
            }
            if (etape == 4 && app().SonnaDisponible && !WinGen::instance().dessinSonaEnCours) {
                ecrire(QStringLiteral("%1 %2").arg(app().imageSonagramme.nombre()).arg(secondsSince(lance), 0, 'f', 6));
                etape = 5;
                WinGen::instance().Close();
                return;
            }
            if (etape == 5 && !WinGen::isOpen()) finir(0);
        });
        tick->start(1);
        QTimer::singleShot(600000, [] { _exit(1); });
    });
    return 1;
}

// The package of the 10-minute piece as the program made it, copied to `paquet`, filled for a worked project,
// then its sonogram computed by the program. The number of pages, 0 when something failed (said on stderr).
int preparer(const fs::path& modele, const fs::path& paquet, bool travaille, const QString& steps)
{
    std::error_code ec;
    fs::remove_all(paquet, ec);
    fs::copy(modele, paquet, fs::copy_options::recursive, ec);
    if (ec) return 0;
    if (travaille) {
        fw::Database db(paquet / "base");
        if (!db.Connect() || !remplir(db)) {
            std::fprintf(stderr, "could not fill the base: %s\n", qPrintable(db.ErrorMessage()));
            return 0;
        }
        db.Close();
    }
    QFile::remove(steps);
    if (bench::timeProcess(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--compute"), QString::fromStdString(paquet.string())}) < 0)
        return 0;
    fs::remove(paquet / projet::kFichierVerrou, ec);
    QFile f(steps);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed().section(QLatin1Char(' '), 0, 0).toInt()
                                       : 0;
}

// A fresh copy of `paquet` at `copie` opened by this program started afresh as `role` (--program, --compute), its
// steps file emptied first; false when the copy or the process failed.
bool lancerSurCopie(const fs::path& paquet, const fs::path& copie, const QString& role, const QString& steps)
{
    std::error_code e;
    fs::remove_all(copie, e);
    fs::copy(paquet, copie, fs::copy_options::recursive, e);
    if (e) return false;
    QFile::remove(steps);
    return bench::timeProcess(QCoreApplication::applicationFilePath(), {role, QString::fromStdString(copie.string())}) >= 0;
}

// The computation as the user waits for it: a new project's copy opened in a program started afresh, "Lancer le
// calcul" at the default settings to the run done; beside ffmpeg's showspectrumpic over the project's sound as a
// whole process, one channel through the same (rectangle) window, a picture of as many columns (every page side by
// side) and the same height, thrown away. Interleaved, medians.
bool lancement(const fs::path& modele, const fs::path& copie, const QString& steps, int pages)
{
    const QString attente =
        QStringLiteral("the sonogram of a new project's 10 min sound: \"Lancer le calcul\" at the default settings, "
                       "released through the X server, to the run's end on the screen read back, in a program "
                       "started afresh");
    const QString reference = QStringLiteral("ffmpeg -lavfi pan=mono,showspectrumpic=win_func=rect -f null, same "
                                             "columns and height, of the project's sound");
    const QString son = QString::fromStdString((modele / "SONS" / "projetSon.aif").string());
    const QStringList arguments{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                QStringLiteral("-i"), son, QStringLiteral("-lavfi"),
                                QStringLiteral("pan=mono|c0=c0,showspectrumpic=s=%1x%2:legend=0:win_func=rect")
                                    .arg(pages * sonagramme::kLargeurTuile)
                                    .arg(sonagramme::kHauteurTuile),
                                QStringLiteral("-an"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};
    const auto nous = [&] {
        if (!lancerSurCopie(modele, copie, QStringLiteral("--compute"), steps)) return -1.0;
        QFile f(steps);
        if (!f.open(QIODevice::ReadOnly)) return -1.0;
        const QStringList champs = QString::fromUtf8(f.readAll()).trimmed().split(QLatin1Char(' '));
        return champs.size() == 2 && champs[0].toInt() == pages ? champs[1].toDouble() : -1.0;
    };
    const bench::Sides sides =
        bench::interleave(bench::kPairs, nous, [&] { return bench::timeProcess(QStringLiteral("ffmpeg"), arguments); });
    std::error_code e;
    fs::remove_all(copie, e);
    if (!sides.ok) {
        bench::reportFailure(attente, reference, QStringLiteral("a run failed"));
        return false;
    }
    bench::report(attente, reference, sides, 0.1);
    return true;
}

// One row: each run opens a fresh copy of `paquet` in a new process and times the command there.
bool rangee(const fs::path& paquet, const fs::path& ouvert, const QString& steps, const QString& attente, int pages)
{
    const QString reference = QStringLiteral("that page's tile read from its file and stretched to the canvas alone");
    double part = 0;
    int largeur = 0, hauteur = 0, page = 0;
    const auto nous = [&] {
        if (!lancerSurCopie(paquet, ouvert, QStringLiteral("--program"), steps)) return -1.0;
        QFile f(steps);
        if (!f.open(QIODevice::ReadOnly)) return -1.0;
        QTextStream in(&f);
        double t = -1;
        in >> t >> part >> largeur >> hauteur >> page;
        // The page's picture on screen, not a white canvas.
        if (part < 0.1) {
            std::fprintf(stderr, "the canvas shows no sonogram (%.0f %% of it is not white)\n", part * 100);
            return -1.0;
        }
        return t;
    };
    const auto tuileSeule = [&] {
        const QString tuile =
            QString::fromStdString((ouvert / "SONS" / "1" / (std::to_string(std::max(1, page)) + ".jpg")).string());
        const auto debut = Clock::now();
        const QImage image = FondsSonagramme::etirer(QImage(tuile), largeur, hauteur, 0.0);
        const double t = secondsSince(debut);
        return image.isNull() ? -1.0 : t;
    };
    const bench::Sides sides = bench::interleave(bench::kPairs, nous, tuileSeule);
    const auto [moins, plus] = std::minmax_element(sides.ours.begin(), sides.ours.end());
    std::printf("sonogram_view: %d pages, canvas %d x %d, page %d shown, %.0f %% of it not white; ours %.3f s "
                "(%.3f to %.3f)\n",
                pages, largeur, hauteur, page, part * 100, sides.oursMedian(), sides.ours.empty() ? 0.0 : *moins,
                sides.ours.empty() ? 0.0 : *plus);
    if (!sides.ok) {
        bench::reportFailure(attente, reference, QStringLiteral("a run failed"));
        return false;
    }
    bench::reportWithin(attente, reference, sides, 0.3, QStringLiteral("s"));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--program") return programme(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--compute") return calcul(argc, argv);

    bench::Home home(QStringLiteral("sonogram_view"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QCoreApplication qapp(argc, argv);
    const QString attente = QStringLiteral(
        "Affichage > Sonagramme through the menu bar on the computed sonogram of a 10 min sound, %1, from the release "
        "on the row to the page painted, one core");
    const QString dir = QCoreApplication::applicationDirPath();
    const fs::path dossier = home.path().toStdString();
    const fs::path modele = dossier / "Modele.orvalune";
    const fs::path neuf = dossier / "Neuf.orvalune";
    const fs::path travaille = dossier / "Travaille.orvalune";
    const fs::path ouvert = dossier / "Desktop" / "Sonagramme.orvalune";
    const QString steps = home.filePath(QStringLiteral("steps"));
    qputenv("ORV_BENCH_STEPS", QFile::encodeName(steps));

    // The package, made by the program from the 10-minute piece.
    const QString mp3 = bench::musicMp3(10);
    qputenv("ORV_BENCH_MP3", QFile::encodeName(mp3));
    qputenv("ORV_BENCH_PACKAGE", QFile::encodeName(QString::fromStdString(modele.string())));
    if (mp3.isEmpty() || bench::timeProcess(dir + QStringLiteral("/bench_create_project"), {QStringLiteral("--program")}) < 0) {
        bench::reportFailure(attente.arg(QStringLiteral("new project")), QString(),
                             QStringLiteral("the package could not be made"));
        return 1;
    }
    std::error_code ec;
    fs::remove(modele / projet::kFichierVerrou, ec);
    // On an X server (sonogram_view_x) the computation's row alone, on the user's road; offscreen the view's rows.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
        // The pages the run makes at the default page length, from the sound's header.
        fw::AiffReader son;
        const int pages = son.open(QString::fromStdString((modele / "SONS" / "projetSon.aif").string()))
                              ? sonagramme::colonnes(son.frameCount(), son.sampleRate(), sonagramme::Reglages{}.taillePage).pages
                              : 0;
        return lancement(modele, dossier / "Calcul.orvalune", steps, pages) ? 0 : 1;
    }
    const int pagesNeuf = preparer(modele, neuf, false, steps);
    const int pagesTravaille = preparer(modele, travaille, true, steps);
    if (pagesNeuf < 1 || pagesTravaille < 1) {
        bench::reportFailure(attente.arg(QStringLiteral("new project")), QString(),
                             QStringLiteral("the sonogram could not be computed"));
        return 1;
    }
    // For profiling: the packages with their sonogram kept in the folder named, nothing timed.
    if (argc > 2 && QByteArray(argv[1]) == "--keep") {
        fs::copy(home.path().toStdString(), argv[2], fs::copy_options::recursive, ec);
        std::printf("home kept in %s (packages Neuf.orvalune and Travaille.orvalune)\n", argv[2]);
        return ec ? 1 : 0;
    }
    bool ok = rangee(neuf, ouvert, steps, attente.arg(QStringLiteral("new project")), pagesNeuf);
    ok = rangee(travaille, ouvert, steps,
                attente.arg(QStringLiteral("%1 slides, %2 slide and %3 sonogram annotations, %4 functions"))
                    .arg(kDiapos)
                    .arg(kDiapos * kParDiapo)
                    .arg(kAnnotationsSona)
                    .arg(kFonctions),
                pagesTravaille) &&
         ok;
    return ok ? 0 : 1;
}
