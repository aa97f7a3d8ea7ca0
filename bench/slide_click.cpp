// A slide chosen by a click on its bar in the time line, on the user's road: the press goes to the main window
// at the bar's place, which hands it to the time line's canvas (WinGen.cScenario_MouseDown, which makes the slide
// current through the model and asks the plan for a paint), and the wait ends when the window's repaint holding the
// plan's paint of the new slide (the time line's own repaint with it) is on screen. The project is a
// base on disk read by the program's loader: six slides of 10 s each, every one with `n` annotations of mixed
// kinds shown over its whole span (500 and 5,000 a slide). Each sample starts on slide 1 painted at rest, the
// pictures of no other slide kept, then clicks a slide neither shown nor next to the one shown (4 and 5 in turn). Next to it,
// the plan's first frame of that slide alone, the model already on it (what the click must at least cost).
// Interleaved, medians; the whole process on every core, as the user runs it; the process's resident size at the
// end beside the time. At 5,000, a row of its own for the first click after an opening (the project opened afresh
// for each sample), at the same bound of one frame of a 60 Hz screen; on an X server the click row counts those
// first clicks among its own. With --pictures, the annotations are a user's, one in nine a cut-out of a score page
// (bench/run's slide_click_pictures); under an X server, the same on its windows, the press and release sent
// through the server and the click timed from the server's press (slide_click_x). With --loaded,
// the row at 5,000, quiet and then with the machine busy (bench/run's slide_click_busy), within twice the frame.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/scenario/EditionScenario.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/shapes/ShapeCache.h"

#include "support/BaseDiapos.h"
#include "support/Bench.h"
#include "support/Charge.h"
#include "support/FinAffichage.h"
#include "support/PlanAnnotations.h"
#include "support/PlanSurDisque.h"
#include "support/PointeurX.h"

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDiapos = 6;
constexpr double kDuree = 10.0;  // each slide's span
constexpr int kSamples = 9;
// The bound of a click at 5,000 annotations a slide, the first one after an opening included: one frame of a
// 60 Hz screen; with the machine busy, two.
constexpr double kClic5000 = 1.0 / 60;
constexpr double kClic5000Charge = 2 * kClic5000;

using bench::Clock;
using bench::secondsSince;

// The time line's paints: how long the last one took.
class PeintureLigne : public QObject {
public:
    explicit PeintureLigne(QWidget* ligne) : ligne_(ligne) { ligne_->installEventFilter(this); }
    ~PeintureLigne() override { ligne_->removeEventFilter(this); }
    double derniere = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != ligne_ || e->type() != QEvent::Paint) return false;
        const auto debut = bench::Clock::now();
        o->event(e);
        derniere = bench::secondsSince(debut);
        return true;
    }

private:
    QWidget* ligne_;
};

// Slide 1 current and painted, at rest: the pictures kept are those of its frame alone.
void auRepos(WinGen& w)
{
    w.allerADiapo(1);
    bench::attendre(0.05);
    fw::setShapeKeeping(false);
    fw::setShapeKeeping(true);
    w.redessincPlan = true;
    w.cPlan.Refresh();
    bench::attendre(0.3);
}

// Where the clicks' time went, click by click: the main thread on a core and waiting for one, every thread of the
// process on a core and waiting for one.
struct Repartition {
    std::vector<double> principalSurCoeur, principalEnFile, tousSurCoeur, tousEnFile;
    void noter(const bench::Temps& principal, const bench::Temps& tous)
    {
        principalSurCoeur.push_back(principal.surCoeur);
        principalEnFile.push_back(principal.enFile);
        tousSurCoeur.push_back(tous.surCoeur);
        tousEnFile.push_back(tous.enFile);
    }
    void montrer(const char* quand) const
    {
        std::printf("  %s, medians a click: the main thread on a core %.2f ms, waiting for one %.2f ms; all threads "
                    "on a core %.2f ms, those seen waiting for one %.2f ms\n",
                    quand, bench::median(principalSurCoeur) * 1e3, bench::median(principalEnFile) * 1e3,
                    bench::median(tousSurCoeur) * 1e3, bench::median(tousEnFile) * 1e3);
    }
};

// The way of the clicks to the screen, click by click, in seconds from the press (the server's, on an X server):
// the press at the time line, the window's paint pass that holds the new slide begun, the plan's paint begun and
// ended (the pass's other controls before and after it), the frame on screen.
struct Chemins {
    std::vector<double> pression, passe, debutPlan, finPlan, ecran;
    // The annotation layer's steps within the plan's paint (fw::ShapeLayer::lastTimes).
    std::vector<double> enregistrement, recherche, images, pose, ligne;
    void noterCalque(const WinGen& w)
    {
        const fw::ShapeLayer::Times& t = w.memoirePlan().calqueAnnotations.lastTimes();
        enregistrement.push_back(t.recording);
        recherche.push_back(t.noting);
        images.push_back(t.pictures);
        pose.push_back(t.layingDown);
    }
    void montrer(const char* quels) const
    {
        if (ecran.empty()) return;
        std::printf("    the way of %s, medians (ms from the press): at the time line %.2f, the window's paint begun "
                    "%.2f, the plan's paint %.2f to %.2f, on screen %.2f\n",
                    quels, bench::median(pression) * 1e3, bench::median(passe) * 1e3, bench::median(debutPlan) * 1e3,
                    bench::median(finPlan) * 1e3, bench::median(ecran) * 1e3);
        if (!ligne.empty())
            std::printf("    the time line's own paint in that pass %.2f ms\n", bench::median(ligne) * 1e3);
        if (!enregistrement.empty())
            std::printf("    within the plan's paint, its annotations: recorded %.2f ms, their kept pictures looked for %.2f "
                        "ms, the new ones drawn %.2f ms, laid down %.2f ms\n",
                        bench::median(enregistrement) * 1e3, bench::median(recherche) * 1e3,
                        bench::median(images) * 1e3, bench::median(pose) * 1e3);
    }
};

// When a press reached a control.
class Arrivee : public QObject {
public:
    explicit Arrivee(QWidget* controle) : controle_(controle) { controle_->installEventFilter(this); }
    ~Arrivee() override { controle_->removeEventFilter(this); }
    std::optional<bench::Clock::time_point> quand;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && !quand) quand = bench::Clock::now();
        return false;
    }

private:
    QWidget* controle_;
};

// The press on slide s's bar, to the new slide on screen; -1 when the slide did not change. With `r`, where its
// time went is noted there; with `chemins`, its way.
double clic(WinGen& w, bench::FinAffichage& fin, std::vector<double>& gestionnaire, int& attendue, int s,
            Repartition* r, bool repos = true, Chemins* chemins = nullptr)
{
    if (repos) auRepos(w);
    const scenario::Geometrie geo = scenario::geometrie(w);
    const int x = int(geo.x((s - 1) * kDuree + kDuree / 2));
    const int y = w.cScenario.Height() - 8;
    QWidget* ligne = w.cScenario.widget();
    attendue = s;
    fin.armer();
    const bench::Temps principal = r ? bench::tempsDuFil() : bench::Temps{};
    const bench::Temps tous = r ? bench::tempsDuProcessus() : bench::Temps{};
    const QPoint ecran = ligne->mapToGlobal(QPoint(x, y));
    const bool serveur = bench::surServeurX();
    const Arrivee arrivee(ligne);
    PeintureLigne peintureLigne(ligne);
    const auto debut = Clock::now();
    if (!serveur) {
        bench::sourisFenetre(ligne, QEvent::MouseButtonPress, x, y);
        gestionnaire.push_back(secondsSince(debut));
    } else if (!bench::boutonX(ecran, 1, true)) {
        return -1;
    }
    bench::attendreQue([&] { return fin.fini(); }, debut, 5);
    if (r) r->noter(bench::tempsDuFil() - principal, bench::tempsDuProcessus() - tous);
    if (chemins && fin.fini() && arrivee.quand) {
        const auto depuis = [&](Clock::time_point t) { return std::chrono::duration<double>(t - debut).count(); };
        chemins->pression.push_back(depuis(*arrivee.quand));
        chemins->passe.push_back(depuis(fin.passe));
        chemins->debutPlan.push_back(depuis(fin.debutPeinture));
        chemins->finPlan.push_back(depuis(fin.finPeinture));
        chemins->ecran.push_back(depuis(fin.quand));
        chemins->noterCalque(w);
        chemins->ligne.push_back(peintureLigne.derniere);
    }
    if (!serveur) bench::sourisFenetre(ligne, QEvent::MouseButtonRelease, x, y);
    else {
        bench::boutonX(ecran, 1, false);
        bench::attendre(0.02);
    }
    return fin.fini() ? std::chrono::duration<double>(fin.quand - debut).count() : -1;
}

// The reference: the model already on slide s, its first frame alone (nothing kept), into a picture of the
// plan's size.
double premiereImage(WinGen& w, fw::Picture& pic, int s, Repartition* r, bool repos = true)
{
    if (repos) auRepos(w);
    w.allerADiapo(s);
    const bench::Temps principal = r ? bench::tempsDuFil() : bench::Temps{};
    const bench::Temps tous = r ? bench::tempsDuProcessus() : bench::Temps{};
    const auto debut = Clock::now();
    fw::Graphics& g = pic.Graphics();
    g.ForeColor = fw::Color::RGB(255, 255, 255);
    g.FillRect(0, 0, pic.Width(), pic.Height());
    w.cPlan.Paint(g);
    pic.image();
    const double t = secondsSince(debut);
    if (r) r->noter(bench::tempsDuFil() - principal, bench::tempsDuProcessus() - tous);
    return t;
}

// The clicks at `n` a slide beside their reference, with the machine made busy around them when `charge` (the
// base made and opened before, untimed, on the quiet machine).
bench::Sides mesurer(int n, const QString& musique, const bench::Home& home, bool charge, bench::Melange m,
                     Repartition* r = nullptr, Repartition* rReference = nullptr, int paires = 0)
{
    App& a = App::create();
    WinGen& w = WinGen::instance();
    const fs::path paquet = fs::path(home.path().toStdString()) /
                            QStringLiteral("Clic%1%2%3.orvalune")
                                .arg(n)
                                .arg(charge ? "Charge" : "")
                                .arg(m == bench::Melange::AvecImages ? "Images" : "")
                                .toStdString();
    fs::create_directories(paquet / "TEMP");
    {
        fw::Database db(paquet / "base");
        if (!bench::creerBaseDiapos(db, kDiapos, n, kDuree, kDuree - 0.5, m, paquet)) {
            std::fprintf(stderr, "slide_click: the base could not be made\n");
            return {};
        }
    }
    if (!bench::ouvrirPlanSurDisque(a, paquet, musique, kDiapos * kDuree)) return {};

    // The wait ends when the window showing the plan's paint of the new slide is on screen.
    int attendue = 0;
    std::vector<double> gestionnaire;  // the press's handler alone, each click
    auto fin = std::make_unique<bench::FinAffichage>(w.cPlan.widget(), [&] { return w.diapo == attendue; });
    fw::Picture pic(w.cPlan.Width(), w.cPlan.Height());
    int s = 0;
    std::optional<bench::Charge> occupee;
    if (charge) occupee.emplace();
    Chemins chemins;
    bench::Sides sides = bench::interleave(
        paires > 0 ? paires : charge ? bench::kPairesCharge : kSamples,
        [&] { return clic(w, *fin, gestionnaire, attendue, 4 + s % 2, r, true, &chemins); },
        [&] { return premiereImage(w, pic, 4 + s++ % 2, rReference); });
    occupee.reset();
    fin.reset();
    sides.memory = bench::residentText(bench::residentSize());
    // Through the X server, the press's handler is not timed apart.
    const QString dont = gestionnaire.empty()
                             ? QStringLiteral("from the X server's press")
                             : QStringLiteral("the press's handler %1 ms of it").arg(bench::median(gestionnaire) * 1e3, 0, 'f', 2);
    std::printf("slide_click at %d a slide (%zu in the project, %d cut-outs of pages on the last slide shown, plan %d "
                "x %d, %s): the click to the new slide on screen %.2f ms (%s), its first frame alone %.2f ms; %s\n",
                n, dict::annoListe.size(), bench::decoupesMontrees(w.diapo), w.cPlan.Width(), w.cPlan.Height(),
                qPrintable(QGuiApplication::platformName()), sides.oursMedian() * 1e3, qPrintable(dont),
                sides.theirsMedian() * 1e3, qPrintable(sides.memory));
    chemins.montrer("these clicks");
    bench::fermerPlanSurDisque(a);
    return sides;
}

const QString kReference = QStringLiteral("that slide's first frame alone, the model already on it");
// The openings of the first click's rows are made again and again in the benchmark's one process (App made
// afresh, the toolkit, its caches and the heaps as the openings before left them), not in a program started
// afresh: the row says so.
const QString kApresOuverture =
    QStringLiteral(", the first click after an opening (the project opened again in the benchmark's process)");

// Openings for the first click's row, each timing one click (or the reference's one frame) on a project just
// opened, in turn: as many as the other rows' samples, the row's median within a frame's bound being as much
// the user's as theirs.
constexpr int kOuvertures = kSamples;

// The first click after an opening: the project opened afresh for each sample (the base made once), slide 1
// painted as the opening leaves it, then a click on the bar of slide 4, neither shown nor next to it; beside the
// same first frame alone on a project opened afresh. Interleaved, medians.
bench::Sides premiersClics(int n, const QString& musique, const bench::Home& home, bench::Melange m,
                           bool charge = false)
{
    const fs::path paquet = fs::path(home.path().toStdString()) /
                            QStringLiteral("Premier%1%2%3.orvalune")
                                .arg(n)
                                .arg(charge ? "Charge" : "")
                                .arg(m == bench::Melange::AvecImages ? "Images" : "")
                                .toStdString();
    fs::create_directories(paquet / "TEMP");
    {
        App::create();
        fw::Database db(paquet / "base");
        const bool fait = bench::creerBaseDiapos(db, kDiapos, n, kDuree, kDuree - 0.5, m, paquet);
        App::destroy();
        if (!fait) {
            std::fprintf(stderr, "slide_click: the base could not be made\n");
            return {};
        }
    }
    std::vector<double> premierGestionnaire;  // the press's handler alone, each first click
    Chemins chemins;
    // One sample on a project just opened: the click, or the frame alone.
    const auto surOuverture = [&](bool clique) {
        App& a = App::create();
        WinGen& w = WinGen::instance();
        if (!bench::ouvrirPlanSurDisque(a, paquet, musique, kDiapos * kDuree)) {
            bench::fermerPlanSurDisque(a);
            return -1.0;
        }
        double t = -1;
        if (clique) {
            int attendue = 0;
            std::vector<double> gestionnaire;
            bench::FinAffichage fin(w.cPlan.widget(), [&] { return w.diapo == attendue; });
            t = clic(w, fin, gestionnaire, attendue, 4, nullptr, false, &chemins);
            if (!gestionnaire.empty()) premierGestionnaire.push_back(gestionnaire.back());
        } else {
            fw::Picture pic(w.cPlan.Width(), w.cPlan.Height());
            t = premiereImage(w, pic, 4, nullptr, false);
        }
        bench::fermerPlanSurDisque(a);
        return t;
    };
    // The base made on the quiet machine, the openings and clicks beside the load.
    std::optional<bench::Charge> occupee;
    if (charge) occupee.emplace();
    bench::Sides sides;
    for (int i = 0; i < kOuvertures; ++i) {
        const double a = surOuverture(true);
        const double b = a < 0 ? -1 : surOuverture(false);
        if (a < 0 || b < 0) return {};
        sides.ours.push_back(a);
        sides.theirs.push_back(b);
    }
    sides.ok = true;
    std::printf("slide_click at %d a slide, the first click after an opening: %s ms (largest %.2f ms; the press's "
                "handler %.2f ms of it), its first frame alone after an opening %.2f ms\n",
                n,
                qPrintable([&] {
                    QStringList l;
                    for (double v : sides.ours) l << QString::number(v * 1e3, 'f', 2);
                    return l.join(QStringLiteral(", "));
                }()),
                *std::max_element(sides.ours.begin(), sides.ours.end()) * 1e3,
                premierGestionnaire.empty() ? 0.0 : bench::median(premierGestionnaire) * 1e3, sides.theirsMedian() * 1e3);
    chemins.montrer("the first clicks");
    return sides;
}

bool rangee(int n, const QString& musique, const bench::Home& home, bench::Melange m)
{
    const bench::Sides sides = mesurer(n, musique, home, false, m);
    const QString attente = QStringLiteral("a slide chosen by a click on the time line (neither shown nor next to "
                                           "it), %1 annotations a slide%2, six slides, to the new slide on screen, every core")
                                .arg(n)
                                .arg(m == bench::Melange::AvecImages
                                         ? QStringLiteral(" (one in nine a cut-out of a score page)")
                                         : QString());
    if (n <= 500) {
        bench::rapporterPlan(n, attente, kReference, sides, QStringLiteral("a click did not change the slide"), kClic5000);
        return sides.ok;
    }
    // The first click after an opening is the user's too: its own row, at the same bound; on an X server the
    // click row counts those first clicks too.
    const bench::Sides premiers = premiersClics(n, musique, home, m);
    if (bench::surServeurX() && sides.ok && premiers.ok) {
        bench::Sides toutes = sides;
        toutes.ours.insert(toutes.ours.end(), premiers.ours.begin(), premiers.ours.end());
        toutes.theirs.insert(toutes.theirs.end(), premiers.theirs.begin(), premiers.theirs.end());
        bench::rapporterPlan(n, attente + QStringLiteral(", the first clicks after an opening among them (opened again "
                                                         "in the benchmark's process)"),
                             kReference,
                             toutes, QStringLiteral("a click did not change the slide"), kClic5000);
    } else {
        bench::rapporterPlan(n, attente, kReference, sides, QStringLiteral("a click did not change the slide"), kClic5000);
    }
    bench::rapporterPlan(n, attente + kApresOuverture,
                         QStringLiteral("that slide's first frame alone after an opening"), premiers,
                         QStringLiteral("a click did not change the slide"), kClic5000);
    return sides.ok && premiers.ok;
}

// The row under load: the process on every core, as the user runs it, at 5,000 a slide, first on the quiet
// machine (within a frame) and then with every core kept busy (within two frames).
int sousCharge(int argc, char** argv)
{
    bench::Home home(QStringLiteral("slide_click_busy"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString ou = bench::surServeurX() ? QStringLiteral(", on an X server from its press to the screen read back")
                                            : QString();
    const QString attente = QStringLiteral("a slide chosen by a click on the time line, 5,000 annotations a slide, "
                                           "to the new slide on screen, every core, the machine busy") + ou;
    const QString musique = bench::musicMp3(1);
    if (musique.isEmpty()) {
        bench::reportFailure(attente, kReference, QStringLiteral("no sound"));
        return 1;
    }
    std::printf("quiet machine (%s):\n", qPrintable(bench::chargeEnCeMoment()));
    Repartition calmeClic, calmeReference, chargeClic, chargeReference;
    // The quiet side as the busy one is measured, as many pairs, once the machine is quiet.
    bench::attendreCalme();
    const bench::Occupation pendantCalme;
    const bench::Sides calme = mesurer(5000, musique, home, false, bench::Melange::SansImages, &calmeClic, &calmeReference,
                                       bench::kPairesCharge);
    const double autresCalme = pendantCalme.coeursAutres();
    const bench::Sides charge = mesurer(5000, musique, home, true, bench::Melange::SansImages, &chargeClic, &chargeReference);
    calmeClic.montrer("quiet, the click");
    calmeReference.montrer("quiet, the first frame alone");
    chargeClic.montrer("under load, the click");
    chargeReference.montrer("under load, the first frame alone");
    if (!calme.ok || !charge.ok) {
        bench::reportFailure(attente, kReference, QStringLiteral("a run failed"));
        return 1;
    }
    std::printf("  quiet: ours %.3f ms, reference %.3f ms; under load: ours %.3f ms (%.2f× quiet), reference %.3f ms; "
                "other processes kept %.1f cores busy while the quiet side ran\n",
                calme.oursMedian() * 1e3, calme.theirsMedian() * 1e3, charge.oursMedian() * 1e3,
                charge.oursMedian() / calme.oursMedian(), charge.theirsMedian() * 1e3, autresCalme);
    // A quiet side measured while other processes kept cores busy says so.
    const QString pasCalme = autresCalme > bench::kCoeursCalme
                                 ? QStringLiteral(" (the quiet side not quiet: %1 cores busy)").arg(autresCalme, 0, 'f', 1)
                                 : QString();
    bench::reportWithin(QStringLiteral("a slide chosen by a click on the time line, 5,000 annotations a slide, to the "
                                       "new slide on screen, every core, the machine quiet") + ou + pasCalme,
                        kReference, calme, kClic5000);
    bench::reportWithin(attente, kReference, charge, kClic5000Charge);
    // The first click after an opening, quiet and then beside the load, at the same bounds.
    const bench::Sides premiersCalme = premiersClics(5000, musique, home, bench::Melange::SansImages);
    const bench::Sides premiersCharge = premiersClics(5000, musique, home, bench::Melange::SansImages, true);
    const QString premier = QStringLiteral("the first click on the time line after an opening (the project opened "
                                           "again in the benchmark's process), 5,000 annotations a slide, to the new "
                                           "slide on screen, every core, the machine %1") + ou;
    const QString referencePremier = QStringLiteral("that slide's first frame alone after an opening");
    if (!premiersCalme.ok || !premiersCharge.ok) {
        bench::reportFailure(premier.arg(QStringLiteral("quiet, then busy")), referencePremier, QStringLiteral("a run failed"));
        return 1;
    }
    bench::reportWithin(premier.arg(QStringLiteral("quiet")), referencePremier, premiersCalme, kClic5000);
    bench::reportWithin(premier.arg(QStringLiteral("busy")), referencePremier, premiersCharge, kClic5000Charge);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--loaded") return sousCharge(argc, argv);
    const bench::Melange m = bench::takeFlag(argc, argv, "--pictures") ? bench::Melange::AvecImages
                                                                       : bench::Melange::SansImages;
    return bench::principalPlanSurDisque(
        argc, argv, m == bench::Melange::AvecImages ? "slide_click_pictures" : "slide_click",
        QStringLiteral("a slide chosen by a click on the time line"),
        [m](int n, const QString& musique, const bench::Home& home) { return rangee(n, musique, home, m); });
}
