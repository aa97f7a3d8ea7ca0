// A long score: a project of 500 slides, each showing its own page of a score (500 different pictures of
// 1447 x 1118, the size the PDF import stores a page at, 6.2 MB each decoded, 3 GB together). Two rows, each
// side by side with the same project whose slides all show one page (what the pages' number alone costs):
// - the opening, as the program's loader reads the package (its pictures read for their thumbnails and checked,
//   the model loaded, the main window shown on the first slide, painted), with the resident size it adds;
// - every slide in turn by the next-slide command, each step timed until the window's repaint holding the plan
//   of the new slide is on screen, the event loop then run until the drawing ahead rests and the next page is
//   read ahead (1 s at most), as a user reads each slide, with the largest resident size the walk reaches.
// A third row: the long score just opened, a click on a far slide's bar in the time line (the pointer brought
// there and resting a tenth of a second first, as a hand does) to the frame on screen that shows that slide's own
// page, in seven programs started afresh, against the walk's step.
// Each side runs in a program started afresh, not after another opening. The goals are the issue's: the opening
// within 1.3 times the one-page project's and adding at most 60 MB; the walk within the README's bound, derived
// from the picture budget, and its step within 1.5 times the one-page walk's. One run of each side: the walk is
// 500 steps.
// With --opening, the opening's row alone, its sides in alternating pairs (ORV_BENCH_PAIRS, default 7), each in a
// program of its own as above, on an X server the first slide's frame read back from it (bench/run's
// long_score_opening_x); with --loaded too, the pairs again beside every core kept busy (long_score_opening_busy_x); the side "paquets" makes both packages into $HOME (Partition.orvalune and
// Une.orvalune), the sides "ouverture-longue" and "ouverture-une" open them there, so that two builds of the
// bench may be run against each other on the same packages.

#include "app/App.h"
#include "mainwindow/scenario/EditionScenario.h"
#include "app/MenuWinGen.h"
#include "export/WinExporter.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/dict.h"
#include "startwindow/ouverture/Images.h"

#include "framework/db/Database.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include "support/Bench.h"
#include "support/Charge.h"
#include "support/FinAffichage.h"
#include "support/PointeurX.h"
#include "support/PagesPartition.h"
#include "support/PartitionLongue.h"
#include "support/PlanSurDisque.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 500;
constexpr double kDuree = 0.2;
constexpr int kMinutes = 10;
constexpr double kMo = 1024.0 * 1024.0;

using bench::Clock;
using bench::secondsSince;

bool ecrirePages(const QString& dossier) { return bench::ecrirePagesLongues(dossier, kPages); }

// The package: slides 0.2 s apart, slide k showing page k (or page 1 for all with `unePage`).
bool creerPaquet(const fs::path& paquet, const QString& pages, bool unePage)
{
    return bench::creerPaquetPartition(paquet, pages, kPages, kDuree, unePage);
}

struct Mesure {
    bool ok = false;
    QString pourquoi;
    double ouverture = 0, residentAvant = 0, residentOuvert = 0;
    std::vector<double> pas;
    double residentMax = 0;
};

// The package opened as the program's loader opens it, to its first slide painted, then the event loop left to
// itself for a second; false (the reason in m.pourquoi, the project closed) when it did not come.
bool ouvrir(const fs::path& paquet, const QString& musique, Mesure& m)
{
    App& a = App::create();
    WinGen& w = WinGen::instance();
    m.residentAvant = bench::residentSize().now;
    {
        // On an X server, the window shown for the first time is waited for on the screen as a whole.
        const bench::EcranAVenir ecran = bench::ouvrirEcranEnFond();
        bench::FinAffichage premiere(w.cPlan.widget(), [&] { return w.diapo == 1; });
        premiere.lireEcran = false;
        premiere.armer();
        const auto debut = Clock::now();
        a.CheminProjet = fw::FolderItem(paquet);
        a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
        if (!a.dbProjet->Connect() || !projet::chargerImagesProjet()) {
            m.pourquoi = QStringLiteral("the project could not be opened");
            bench::fermerPlanSurDisque(a);
            return false;
        }
        a.m = fw::Movie::Open(musique);
        a.dureeMax = kMinutes * 60.0;
        bench::fenetreSurLaBase(a, w);
        while (!premiere.fini() && secondsSince(debut) < 60) QCoreApplication::processEvents();
        if (!premiere.fini()) {
            m.pourquoi = QStringLiteral("the first slide was not painted");
            bench::fermerPlanSurDisque(a);
            return false;
        }
        const std::optional<Clock::time_point> vu =
            bench::surServeurX() ? bench::quandSurEcran(w.cPlan.widget()->window(), ecran) : premiere.quand;
        if (!vu) {
            m.pourquoi = QStringLiteral("the screen did not show the first slide");
            bench::fermerPlanSurDisque(a);
            return false;
        }
        m.ouverture = std::chrono::duration<double>(*vu - debut).count();
    }
    bench::attendre(1.0);
    m.residentOuvert = bench::residentSize().now;
    m.residentMax = m.residentOuvert;
    return true;
}

Mesure mesurer(const fs::path& paquet, const QString& musique, bool unePage)
{
    Mesure m;
    if (!ouvrir(paquet, musique, m)) return m;
    App& a = app();
    WinGen& w = WinGen::instance();

    fw::MenuItem* suivante = a.menuBar().Child(QStringLiteral("MdiapoSuivante"));
    int attendue = 0;
    auto fin = std::make_unique<bench::FinAffichage>(w.cPlan.widget(), [&] { return w.diapo == attendue; });
    const plan::Memoire& memoire = w.memoirePlan();
    for (int k = 2; k <= kPages && suivante; ++k) {
        attendue = k;
        const double pas = fin->apres([&] { suivante->choose(); });
        if (pas < 0) {
            m.pourquoi = QStringLiteral("the command did not bring slide %1").arg(k);
            fin.reset();
            bench::fermerPlanSurDisque(a);
            return m;
        }
        m.pas.push_back(pas);
        // The slide read as a user reads it: the drawing ahead done and the next page read ahead (a page of the
        // one-page project is held throughout).
        const int prochaine = unePage || k == kPages ? 1 : k + 1;
        const auto repos = Clock::now();
        do QCoreApplication::processEvents();
        while ((memoire.suivantePrevue || memoire.zoomPrevu || !a.image.tenue(prochaine)) && secondsSince(repos) < 1.0);
        m.residentMax = std::max(m.residentMax, bench::residentSize().now);
    }
    fin.reset();
    m.ok = suivante != nullptr;
    if (!m.ok) m.pourquoi = QStringLiteral("no next-slide command");
    bench::fermerPlanSurDisque(a);
    return m;
}

// The far slide a user goes to right after the opening, by a click on its bar in the time line.
constexpr int kLointaine = 400;
// The pointer comes to rest on the bar before the hand presses: a tenth of a second, the short end of a
// pointing hand's pause between reaching a target and pressing on it.
constexpr double kReposPointeur = 0.1;

// The pointer moved onto (x, y) of `w` with no button held, handed to its top-level window as the window system
// hands it over.
void survolerFenetre(QWidget* w, int x, int y)
{
    QWidget* haut = w->window();
    haut->winId();
    const QPointF p(w->mapTo(haut, QPoint(x, y)));
    QMouseEvent e(QEvent::MouseMove, p, p, QPointF(haut->mapToGlobal(p.toPoint())), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(haut->windowHandle(), &e);
}

// The long score just opened (its first slide painted, a second let go), the pointer brought onto a far slide's
// bar in the time line and resting there kReposPointeur, the bar pressed (through the X server on one): the press
// to the frame on screen whose plan shows that slide's own page, decoded (the page of another slide, or none,
// standing for it until then, does not count). Its seconds and the slide.
Mesure cliquerLoin(const fs::path& paquet, const QString& musique)
{
    Mesure m;
    if (!ouvrir(paquet, musique, m)) return m;
    App& a = app();
    WinGen& w = WinGen::instance();
    const scenario::Geometrie geo = scenario::geometrie(w);
    const int x = int(geo.x((kLointaine - 1) * kDuree + kDuree / 2)), y = w.cScenario.Height() - 8;
    QWidget* ligne = w.cScenario.widget();
    const QPoint ecran = ligne->mapToGlobal(QPoint(x, y));
    const bool serveur = bench::surServeurX();
    if (serveur) bench::boutonX(ecran, 0, false);
    else survolerFenetre(ligne, x, y);
    bench::attendre(kReposPointeur);
    double t = -1;
    {
        // Gone before the project is closed: it watches the plan's canvas.
        bench::FinAffichage fin(w.cPlan.widget(), [&] { return w.diapo > 1 && a.image.tenue(w.diapo); });
        t = fin.apres(
            [&] {
                if (serveur) bench::boutonX(ecran, 1, true);
                else bench::sourisFenetre(ligne, QEvent::MouseButtonPress, x, y);
            },
            60);
    }
    if (serveur) bench::boutonX(ecran, 1, false);
    else bench::sourisFenetre(ligne, QEvent::MouseButtonRelease, x, y);
    if (t < 0) {
        m.pourquoi = QStringLiteral("the far slide's own page did not show");
    } else {
        m.ok = true;
        m.pas = {t, double(w.diapo)};
    }
    bench::fermerPlanSurDisque(a);
    return m;
}

// The long score's whole exported as a movie through the export window at its defaults, the package opened as
// above and its thumbnails made: the resident size at the click on Exporter (residentOuvert) and at its largest until the window closed
// with the movie written (residentMax), and the export's seconds (pas).
Mesure filmer(const fs::path& paquet, const QString& musique)
{
    Mesure m;
    if (!ouvrir(paquet, musique, m)) return m;
    App& a = app();
    // The program at rest first: the thumbnails made after the opening are done.
    const auto repos = Clock::now();
    while (projet::vignettesEnAttente() && secondsSince(repos) < 120) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    fw::DialogService::setTestMode(true);
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    if (!WinExporter::isOpen()) {
        m.pourquoi = QStringLiteral("no export window");
        bench::fermerPlanSurDisque(a);
        return m;
    }
    WinExporter& e = WinExporter::instance();
    e.tbExporter1.item(QStringLiteral("ToolItem2"))->push();
    const fs::path film = paquet.parent_path() / "Partition.mov";
    std::error_code ec;
    fs::remove(film, ec);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
    bench::attendre(0.5);
    m.residentOuvert = m.residentMax = bench::residentSize().now;
    const auto debut = Clock::now();
    e.PushButton11.Push();
    while (WinExporter::isOpen() && secondsSince(debut) < 600) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        m.residentMax = std::max(m.residentMax, bench::residentSize().now);
    }
    m.pas = {secondsSince(debut)};
    m.ok = !WinExporter::isOpen() && fs::exists(film);
    if (!m.ok) m.pourquoi = QStringLiteral("the movie was not written");
    bench::fermerPlanSurDisque(a);
    return m;
}

// The opening alone of the package, as in `mesurer`.
Mesure ouvrirSeulement(const fs::path& paquet, const QString& musique)
{
    Mesure m;
    if (!ouvrir(paquet, musique, m)) return m;
    m.ok = true;
    bench::fermerPlanSurDisque(app());
    return m;
}

// The one-page package beside the long score's, for the sides of --opening.
fs::path paquetUnePage(const fs::path& paquet) { return paquet.parent_path() / "Une.orvalune"; }

// A side measured in a program of its own ("une", "longue", "film", "ouverture-une" or "ouverture-longue"), its
// numbers said to the first process: whether it went through, the opening's seconds, the resident size before,
// opened and at most, then each step.
int mesurerCote(const QString& cote, const fs::path& paquet, const QString& musique)
{
    const Mesure m = cote == QLatin1String("film")             ? filmer(paquet, musique)
                     : cote == QLatin1String("lointaine")        ? cliquerLoin(paquet, musique)
                     : cote == QLatin1String("ouverture-une")    ? ouvrirSeulement(paquetUnePage(paquet), musique)
                     : cote == QLatin1String("ouverture-longue") ? ouvrirSeulement(paquet, musique)
                                                                 : mesurer(paquet, musique, cote == QLatin1String("une"));
    if (!m.ok) {
        std::fprintf(stderr, "long_score %s: %s\n", qPrintable(cote), qPrintable(m.pourquoi));
        return 1;
    }
    std::vector<double> n{m.ouverture, m.residentAvant, m.residentOuvert, m.residentMax};
    n.insert(n.end(), m.pas.begin(), m.pas.end());
    bench::sayNumbers(n);
    return 0;
}

Mesure lireCote(const QString& cote)
{
    Mesure m;
    const std::vector<double> n = bench::runSide(cote);
    if (n.size() < 4) {
        m.pourquoi = QStringLiteral("the %1 side did not run").arg(cote);
        return m;
    }
    m.ok = true;
    m.ouverture = n[0];
    m.residentAvant = n[1];
    m.residentOuvert = n[2];
    m.residentMax = n[3];
    m.pas.assign(n.begin() + 4, n.end());
    return m;
}

// The opening's row from the runs of each side (one each, or alternating pairs): the medians of the openings'
// seconds and of what each added to the resident size.
void rapporterOuverture(const QString& ouvrir, const QString& refOuvrir, const std::vector<Mesure>& longues,
                        const std::vector<Mesure>& unes)
{
    bench::Sides o;
    o.ok = true;
    std::vector<double> ajouts, ajoutsUne;
    for (const Mesure& m : longues) {
        o.ours.push_back(m.ouverture);
        ajouts.push_back(m.residentOuvert - m.residentAvant);
    }
    for (const Mesure& m : unes) {
        o.theirs.push_back(m.ouverture);
        ajoutsUne.push_back(m.residentOuvert - m.residentAvant);
    }
    const double ajout = bench::median(ajouts), ajoutUne = bench::median(ajoutsUne);
    o.memory = QStringLiteral("+%1 MB resident opened (one page: +%2 MB)").arg(ajout, 0, 'f', 0).arg(ajoutUne, 0, 'f', 0);
    bench::Row r1 = bench::rowOf(ouvrir, refOuvrir, o, QStringLiteral("s"));
    // The goals: the opening within 1.3 times the one-page project's, adding at most 60 MB.
    constexpr double kOuvertureMo = 60, kRapport = 1.3;
    r1.check = QStringLiteral("≤ %1 ×, the opening adds ≤ %2 MB").arg(kRapport).arg(kOuvertureMo, 0, 'f', 0);
    r1.checkHeld = r1.ours <= kRapport * r1.theirs && ajout <= kOuvertureMo;
    bench::report(r1);
}

// --opening: the packages made, then each side's opening in alternating pairs; with `chargee`, the pairs again
// with every core kept busy, a row of their own.
int rapporterOuvertures(const QString& ouvrir, const QString& refOuvrir, const fs::path& paquet, const QString& pages,
                        bool chargee)
{
    if (!creerPaquet(paquetUnePage(paquet), pages, true) || !creerPaquet(paquet, pages, false)) {
        bench::reportFailure(ouvrir, refOuvrir, QStringLiteral("the package could not be made"));
        return 1;
    }
    const int paires = std::max(1, qEnvironmentVariableIntValue("ORV_BENCH_PAIRS") > 0
                                       ? qEnvironmentVariableIntValue("ORV_BENCH_PAIRS")
                                       : bench::kPairs);
    const auto paires_ = [&](const QString& quand) {
        std::printf("long_score: %s (%s)\n", qPrintable(quand), qPrintable(bench::chargeEnCeMoment()));
        std::vector<Mesure> longues, unes;
        for (int i = 0; i < paires; ++i) {
            for (const bool une : {false, true}) {
                const Mesure m = lireCote(une ? QStringLiteral("ouverture-une") : QStringLiteral("ouverture-longue"));
                if (!m.ok) {
                    bench::reportFailure(ouvrir, refOuvrir, m.pourquoi);
                    return false;
                }
                (une ? unes : longues).push_back(m);
                std::printf("long_score: pair %d, %s opened in %.3f s, adding %.0f MB\n", i + 1,
                            une ? "one page" : "long score", m.ouverture, m.residentOuvert - m.residentAvant);
            }
        }
        rapporterOuverture(ouvrir + QStringLiteral(", ") + quand, refOuvrir, longues, unes);
        return true;
    };
    if (!paires_(QStringLiteral("the machine quiet"))) return 1;
    if (!chargee) return 0;
    const bench::Charge occupee;
    return paires_(QStringLiteral("every core kept busy by ") + occupee.quoi()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Each side in a program started afresh: the first one makes the inputs and the packages in its home, which
    // the sides it starts share.
    const QString cote = bench::sideAsked(argc, argv);
    const bool ouvertureSeule = bench::takeFlag(argc, argv, "--opening");
    const bool chargee = bench::takeFlag(argc, argv, "--loaded");
    std::optional<bench::Home> home;
    if (cote.isEmpty()) home.emplace(QStringLiteral("long_score"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString musique = bench::musicMp3(kMinutes);
    const fs::path paquet = fs::path(qgetenv("HOME").toStdString()) / "Partition.orvalune";
    const QString pages = bench::mediaDir() + QStringLiteral("/partition-longue");
    if (cote == QLatin1String("paquets"))
        return !musique.isEmpty() && ecrirePages(pages) && creerPaquet(paquetUnePage(paquet), pages, true) &&
                       creerPaquet(paquet, pages, false)
                   ? 0
                   : 1;
    if (!cote.isEmpty()) return mesurerCote(cote, paquet, musique);

    const QString ouvrir = QStringLiteral("a long score opened in a fresh program: 500 slides each showing its own "
                                          "page of 1447×1118, from the loader's start to the first slide painted");
    const QString parcourir = QStringLiteral("the long score walked: every slide in turn by the next-slide command, "
                                             "a step to its slide on screen");
    const QString refOuvrir = QStringLiteral("the same 500 slides all showing one page, opened in a fresh program");
    const QString refParcourir = QStringLiteral("the same 500 slides all showing one page, walked");
    if (musique.isEmpty() || !ecrirePages(pages)) {
        bench::reportFailure(ouvrir, refOuvrir, QStringLiteral("the inputs could not be made"));
        return 1;
    }
    if (!creerPaquet(paquet, pages, true)) {
        bench::reportFailure(ouvrir, refOuvrir, QStringLiteral("the package could not be made"));
        return 1;
    }
    if (ouvertureSeule) return rapporterOuvertures(ouvrir, refOuvrir, paquet, pages, chargee);
    const Mesure une = lireCote(QStringLiteral("une"));
    if (!creerPaquet(paquet, pages, false)) {
        bench::reportFailure(ouvrir, refOuvrir, QStringLiteral("the package could not be made"));
        return 1;
    }
    const Mesure longue = lireCote(QStringLiteral("longue"));
    const Mesure film = lireCote(QStringLiteral("film"));
    // The far click, each in a program started afresh.
    std::vector<double> loin;
    int slideLoin = 0;
    for (int i = 0; i < bench::kPairs; ++i) {
        const Mesure c = lireCote(QStringLiteral("lointaine"));
        if (!c.ok || c.pas.size() != 2) break;
        loin.push_back(c.pas[0]);
        slideLoin = int(c.pas[1]);
    }
    if (!une.ok || !longue.ok) {
        const QString pourquoi = !longue.ok ? longue.pourquoi : une.pourquoi;
        bench::reportFailure(ouvrir, refOuvrir, pourquoi);
        bench::reportFailure(parcourir, refParcourir, pourquoi);
        return 1;
    }
    const double page = double(bench::kPageLargeur) * bench::kPageHauteur * 4 / kMo;
    const double ajoutOuverture = longue.residentOuvert - longue.residentAvant;
    const double ajoutUne = une.residentOuvert - une.residentAvant;
    const double ajoutParcours = longue.residentMax - longue.residentAvant;
    std::printf("long_score: %d pages of %.1f MB (%.0f MB together); opened in %.2f s (one page: %.2f s), adding "
                "%.0f MB (one page: %.0f MB); the walk's step %.2f ms (one page: %.2f ms), %.0f MB above the start "
                "at most\n",
                kPages, page, page * kPages, longue.ouverture, une.ouverture, ajoutOuverture, ajoutUne,
                bench::median(longue.pas) * 1e3, bench::median(une.pas) * 1e3, ajoutParcours);

    rapporterOuverture(ouvrir, refOuvrir, {longue}, {une});

    bench::Sides p;
    p.ok = true;
    p.ours = longue.pas;
    p.theirs = une.pas;
    p.memory = QStringLiteral("%1 MB above the start at most (pages together %2 MB)")
                   .arg(ajoutParcours, 0, 'f', 0)
                   .arg(page * kPages, 0, 'f', 0);
    bench::Row r2 = bench::rowOf(parcourir, refParcourir, p, QStringLiteral("ms"));
    // The README's bound of a walk, derived from the picture budget: the budget, the tops of nine heaps (16 MB
    // each), the memory made ready for the next frame's pictures (16 MB) and the thumbnails.
    const double borne = double(fw::PictureBudget::kDefaultBound) / kMo + 9 * 16.0 + 16.0 + kPages * 1600.0 / kMo;
    r2.check = QStringLiteral("≤ 1.5 ×, the walk ≤ %1 MB above the start").arg(borne, 0, 'f', 0);
    r2.checkHeld = r2.ours <= 1.5 * r2.theirs && ajoutParcours <= borne;
    bench::report(r2);

    const QString lointaine = QStringLiteral("the long score just opened in a fresh program: a click on a far slide's "
                                             "bar in the time line, the pointer resting on it 0.1 s before the "
                                             "press, to that slide's own page on screen");
    const QString refLointaine = QStringLiteral("the walk's step (its median)");
    if (loin.size() != std::size_t(bench::kPairs)) {
        bench::reportFailure(lointaine, refLointaine, QStringLiteral("a far click did not show its page"));
    } else {
        std::printf("long_score: a far click (slide %d) just after the opening, its page on screen: %s ms\n", slideLoin,
                    qPrintable([&] {
                        QStringList l;
                        for (double v : loin) l << QString::number(v * 1e3, 'f', 1);
                        return l.join(QStringLiteral(", "));
                    }()));
        bench::Row r4;
        r4.wait = lointaine;
        r4.reference = refLointaine;
        r4.ours = bench::median(loin);
        r4.theirs = bench::median(longue.pas);
        r4.unit = QStringLiteral("ms");
        r4.check = QStringLiteral("the median and the slowest within the walk's step");
        r4.checkHeld = *std::max_element(loin.begin(), loin.end()) <= r4.theirs;
        bench::report(r4);
    }

    const QString exporter = QStringLiteral("the long score's whole exported as a movie in a fresh program (export "
                                            "window at its defaults), click on Exporter to the movie written");
    const QString refExporter = QStringLiteral("the resident size at the click");
    if (!film.ok || film.pas.empty()) {
        bench::reportFailure(exporter, refExporter, film.pourquoi);
        return 1;
    }
    const double ajoutFilm = film.residentMax - film.residentOuvert;
    std::printf("long_score: the movie of %d slides in %.1f s, %.0f MB at the click, %.0f MB at most (+%.0f MB)\n",
                kPages, film.pas.front(), film.residentOuvert, film.residentMax, ajoutFilm);
    // The goal: the export's peak at most 200 MB above what the program held before it.
    constexpr double kFilmMo = 200;
    bench::Row r3;
    r3.wait = exporter;
    r3.reference = refExporter;
    r3.ours = film.pas.front();
    r3.memory = QStringLiteral("+%1 MB resident at most (%2 MB before)")
                    .arg(ajoutFilm, 0, 'f', 0)
                    .arg(film.residentOuvert, 0, 'f', 0);
    r3.check = QStringLiteral("peak ≤ +%1 MB").arg(kFilmMo, 0, 'f', 0);
    r3.checkHeld = ajoutFilm <= kFilmMo;
    bench::report(r3);
    return 0;
}
