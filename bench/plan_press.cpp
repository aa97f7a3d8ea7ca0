// A press on a bare place of the slide canvas (no annotation, off the slide's picture: the slide is what it
// selects, the inspector showing its page) of a long score, at 5, 500 and 2,000 slides each showing its own page
// of a score: the press to the canvas's repaint on screen; then, on an X server, Shift+→ at rest, each step from
// the server's key press to the canvas on screen showing the next slide, and to the frame whose plan shows that
// slide's own page (the road a user reading a long score takes); and in the program started as its entry runs
// with the package on its command line, Shift+→ a second after the opening, the thumbnails being made, then at rest
// once they are, to the next slide's own page on screen (a program of its own beside each sample). Each sample is a program started afresh: the project
// opened, its thumbnails made, then pressed at rest kAppuis times, each press released and the double-click time
// let go by before the next; the first press after the opening is a row of its own, the presses after it
// another. The sizes take turns, program by program. On an X server the press and the release go through the
// server and the press is timed from the server's (plan_press_x); without one they are handed to the window as
// the window system hands them over. Measured on the quiet machine, then with every core kept busy
// (bench::Charge). The goal, each row: at every size within a frame of a 60 Hz screen and the three sizes within
// a tenth of each other (a press or a step costs the same on any project). Shown beside it: the way of the presses (at the
// canvas, the window's paint begun, the canvas's paint), the release's handler, and on an X server the keys a
// user strikes right behind a press (Shift+→ twice, to the slide two further on screen).
// The side "paquets" makes the three packages into $HOME (Appui<n>.orvalune) and the side "<n>" opens one there,
// so that a program may be looked at (profiled) or two builds run against each other on the same packages.

#include "app/App.h"
#include "app/Lancement.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/VerrouProjet.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Images.h"

#include "support/Bench.h"
#include "support/Charge.h"
#include "support/FinAffichage.h"
#include "support/PartitionLongue.h"
#include "support/PlanSurDisque.h"
#include "support/PointeurX.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr std::array<int, 3> kTailles{5, 500, 2000};
constexpr double kDuree = 0.2;
constexpr int kMinutes = 10;
// Programs started for each size and load, and presses in each; fewer programs, down to kProgrammesMin, when
// each takes long (a busy machine makes the 2,000 pages' thumbnails slow), so that the row ends within
// bench/run's bound.
constexpr int kProgrammes = 7;
constexpr int kProgrammesMin = 2;
constexpr int kAppuis = 9;
constexpr int kPas = 4;  // the 5 slides' project has four steps from its first slide
constexpr double kFrame = 1.0 / 60;
constexpr double kEcart = 1.1;

using bench::Clock;
using bench::secondsSince;

fs::path paquetDe(int diapos)
{
    return fs::path(qgetenv("HOME").toStdString()) / ("Appui" + std::to_string(diapos) + ".orvalune");
}

// The canvas's presses and releases: whether a press reached it, and how long its last release's handler took.
class Souris : public QObject {
public:
    explicit Souris(QWidget* toile) : toile_(toile) { toile_->installEventFilter(this); }
    ~Souris() override { toile_->removeEventFilter(this); }
    bool appuye = false, relache = false;
    Clock::time_point arrivee;  // when the last press reached the canvas
    double relacheDuree = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != toile_) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            appuye = true;
            arrivee = Clock::now();
        }
        if (e->type() != QEvent::MouseButtonRelease) return false;
        const auto debut = Clock::now();
        o->event(e);
        relacheDuree = secondsSince(debut);
        relache = true;
        return true;
    }

private:
    QWidget* toile_;
};

// The program at rest: the drawing ahead done, the thumbnails made (a minute at most).
void auRepos(WinGen& w)
{
    const plan::Memoire& memoire = w.memoirePlan();
    const auto debut = Clock::now();
    do bench::attendre(0.05);
    while ((memoire.suivantePrevue || memoire.zoomPrevu || projet::vignettesEnAttente()) && secondsSince(debut) < 60);
    bench::attendre(0.2);
}

struct Appuis {
    std::vector<double> appui, relache;
    // The way of each press, in seconds from it: at the canvas, the window's paint pass begun, the canvas's
    // paint begun and ended.
    std::array<std::vector<double>, 4> chemin;
};

// `n` presses at rest on a bare place of the canvas, each released; empty when a press did not reach the screen.
Appuis appuyer(WinGen& w, int n)
{
    QWidget* toile = w.cPlan.widget();
    // Below and right of the slide's picture (its page at the slide's zoom), where nothing is drawn but the slide.
    const int x = w.cPlan.Width() - 30, y = w.cPlan.Height() - 30;
    const QPoint ecran = toile->mapToGlobal(QPoint(x, y));
    const bool serveur = bench::surServeurX();
    Souris souris(toile);
    bench::FinAffichage fin(toile, [&] { return souris.appuye; });
    if (serveur) bench::bougerX(ecran);
    Appuis a;
    auto relache = Clock::now();
    for (int i = 0; i < n; ++i) {
        auRepos(w);
        // Each press a click of its own, not the second of a double click.
        bench::attendre(std::max(0.0, QApplication::doubleClickInterval() / 1000.0 + 0.1 - secondsSince(relache)));
        souris.appuye = souris.relache = false;
        fin.armer();
        const auto debut = Clock::now();
        if (serveur) bench::boutonX(ecran, 1, true);
        else bench::sourisFenetre(toile, QEvent::MouseButtonPress, x, y);
        bench::attendreQue([&] { return fin.fini(); }, debut, 30);
        if (!fin.fini()) return {};
        const auto depuis = [&](Clock::time_point t) { return std::chrono::duration<double>(t - debut).count(); };
        a.appui.push_back(depuis(fin.quand));
        a.chemin[0].push_back(depuis(souris.arrivee));
        a.chemin[1].push_back(depuis(fin.passe));
        a.chemin[2].push_back(depuis(fin.debutPeinture));
        a.chemin[3].push_back(depuis(fin.finPeinture));
        relache = Clock::now();
        if (serveur) bench::boutonX(ecran, 1, false);
        else bench::sourisFenetre(toile, QEvent::MouseButtonRelease, x, y);
        bench::attendreQue([&] { return souris.relache; }, relache, 30);
        a.relache.push_back(souris.relacheDuree);
    }
    return a;
}

// The keys right behind a press, as a user moves on: a press on the bare slide and, without waiting for it,
// Shift+→ twice, through the X server; the seconds from the press to slide 3 on screen, -1 when it did not come
// (or without an X server).
double toucheApresAppui(WinGen& w)
{
    if (!bench::surServeurX()) return -1;
    QWidget* toile = w.cPlan.widget();
    const QPoint ecran = toile->mapToGlobal(QPoint(w.cPlan.Width() - 30, w.cPlan.Height() - 30));
    auRepos(w);
    bench::attendre(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    const int voulue = w.diapo + 2;
    bench::FinAffichage fin(toile, [&] { return w.diapo == voulue; });
    fin.armer();
    const auto debut = Clock::now();
    constexpr unsigned long kMaj = 0xffe1, kDroite = 0xff53;
    bench::boutonX(ecran, 1, true);
    bench::boutonX(ecran, 1, false);
    bench::toucheX(kMaj, true);
    for (int i = 0; i < 2; ++i) {
        bench::toucheX(kDroite, true);
        bench::toucheX(kDroite, false);
    }
    bench::toucheX(kMaj, false);
    bench::attendreQue([&] { return fin.fini(); }, debut, 30);
    return fin.fini() ? std::chrono::duration<double>(fin.quand - debut).count() : -1;
}

// `n` steps to the next slide by Shift+→ through the X server from the first slide, each at rest: the seconds from
// each key's press to the canvas on screen showing the next slide, or with `page` to the frame on screen whose plan
// shows that slide's own page, decoded (a page standing for it until then does not count); empty without an X
// server or when a step did not come.
std::vector<double> pas(WinGen& w, int n, bool page, bool vignettesFaites = true)
{
    if (!bench::surServeurX()) return {};
    constexpr unsigned long kMaj = 0xffe1, kDroite = 0xff53;
    w.allerADiapo(1);
    int avant = 0;
    const TableImages& images = app().image;
    bench::FinAffichage fin(w.cPlan.widget(), [&] { return w.diapo != avant && (!page || images.tenue(w.diapo)); });
    std::vector<double> t;
    const plan::Memoire& memoire = w.memoirePlan();
    for (int i = 0; i < n; ++i) {
        if (vignettesFaites) {
            auRepos(w);
        } else {
            // The drawing ahead done, the thumbnails still being made, as a user steps on at once.
            const auto repos = Clock::now();
            do bench::attendre(0.05);
            while ((memoire.suivantePrevue || memoire.zoomPrevu) && secondsSince(repos) < 5);
            bench::attendre(0.2);
        }
        avant = w.diapo;
        bench::toucheX(kMaj, true);
        fin.armer();
        const auto debut = Clock::now();
        bench::toucheX(kDroite, true);
        bench::attendreQue([&] { return fin.fini(); }, debut, 30);
        bench::toucheX(kDroite, false);
        bench::toucheX(kMaj, false);
        if (!fin.fini()) return {};
        t.push_back(std::chrono::duration<double>(fin.quand - debut).count());
    }
    return t;
}

// A side: the package of `diapos` slides opened in this program, pressed and stepped through; its numbers are
// each press, the release's handler (the median), the keys after a press (toucheApresAppui), the medians of the
// way of the presses after the first and each step (-1 without an X server), in seconds.
int cote(int diapos, const QString& musique)
{
    App& a = App::create();
    WinGen& w = WinGen::instance();
    if (!bench::ouvrirPlanSurDisque(a, paquetDe(diapos), musique, kMinutes * 60.0)) {
        std::fprintf(stderr, "plan_press: the project of %d slides could not be opened\n", diapos);
        return 1;
    }
    const Appuis p = appuyer(w, kAppuis);
    const double touches = p.appui.empty() ? -1 : toucheApresAppui(w);
    std::vector<double> etapes = p.appui.empty() ? std::vector<double>{} : pas(w, kPas, false);
    etapes.resize(kPas, -1);
    std::vector<double> etapesPage = p.appui.empty() ? std::vector<double>{} : pas(w, kPas, true);
    etapesPage.resize(kPas, -1);
    etapes.insert(etapes.end(), etapesPage.begin(), etapesPage.end());
    bench::fermerPlanSurDisque(a);
    if (p.appui.empty()) {
        std::fprintf(stderr, "plan_press: a press on %d slides did not reach the screen\n", diapos);
        return 1;
    }
    std::vector<double> n = p.appui;
    n.push_back(bench::median(p.relache));
    n.push_back(touches);
    for (const std::vector<double>& etape : p.chemin) n.push_back(bench::median({etape.begin() + 1, etape.end()}));
    n.insert(n.end(), etapes.begin(), etapes.end());
    bench::sayNumbers(n);
    return 0;
}

// The program started as its entry runs (Lancement::executer) with the package of `diapos` slides on its command
// line, as the desktop hands it over; once the main window shows the project and a second has gone, kPas steps by
// Shift+→ to the next slide's own page on screen, the thumbnails still being made, then kPas more once they are.
int programme(int diapos, char* argv0)
{
    std::error_code ec;
    fs::remove(paquetDe(diapos) / projet::kFichierVerrou, ec);
    std::string chemin = paquetDe(diapos).string();
    char* args[] = {argv0, chemin.data(), nullptr};
    int argc = 2;
    Lancement::executer(argc, args, [](QApplication& qa) {
        auto* tick = new QTimer(&qa);
        QObject::connect(tick, &QTimer::timeout, [tick] {
            static std::optional<Clock::time_point> montre;
            const bool pret = WinGen::isOpen() && App::exists() && app().chargement &&
                              !(WinOpen::isOpen() && WinOpen::instance().Visible()) && WinGen::instance().Visible() &&
                              WinGen::instance().Opacity() >= 1.0;
            if (!pret) return;
            if (!montre) montre = Clock::now();
            if (secondsSince(*montre) < 1.0) return;
            tick->stop();
            WinGen& w = WinGen::instance();
            std::vector<double> t = pas(w, kPas, true, false);
            const std::vector<double> apres = pas(w, kPas, true, true);
            t.insert(t.end(), apres.begin(), apres.end());
            const int code = t.size() == 2 * kPas ? 0 : 1;
            if (code == 0) bench::sayNumbers(t);
            else std::fprintf(stderr, "plan_press: a step did not show its page in the program\n");
            std::fflush(stdout);
            app().VerifyMyFrezz.reset();
            _exit(code);
        });
        tick->start(20);
        QTimer::singleShot(600000, [] { _exit(1); });
    });
    std::fprintf(stderr, "plan_press: the program ended before it showed the project\n");
    return 1;
}

// Each size's first presses, the presses after them, the release's handlers, the keys after a press and the
// steps.
struct Mesures {
    std::array<std::vector<double>, kTailles.size()> premiers, suivants, relaches, touches, pas, pasPage;
    // In the program started with the package: the steps while the thumbnails are made, and once they are.
    std::array<std::vector<double>, kTailles.size()> pasProgramme, pasProgrammeApres;
    std::array<std::array<std::vector<double>, 4>, kTailles.size()> chemins;
};

// The seconds bench/run gives the whole row.
double borneRangee()
{
    bool ok = false;
    const double s = qEnvironmentVariable("ORV_BENCH_ROW_SECONDS").toDouble(&ok);
    return ok && s > 0 ? s : 900;
}

// kProgrammes programs of each size, the sizes in turn, or as many rounds of them (kProgrammesMin at least) as
// end within `secondes`, judged by the rounds done; false when one failed.
bool mesurer(Mesures& m, double secondes, int& programmes)
{
    const auto debut = Clock::now();
    programmes = 0;
    for (int p = 0; p < kProgrammes; ++p) {
        const double parTour = p > 0 ? secondsSince(debut) / p : 0;
        if (p >= kProgrammesMin && secondsSince(debut) + parTour > secondes) break;
        ++programmes;
        for (std::size_t i = 0; i < kTailles.size(); ++i) {
            const std::vector<double> v = bench::runSide(QString::number(kTailles[i]));
            if (v.size() != kAppuis + 6 + 2 * kPas) return false;
            m.premiers[i].push_back(v[0]);
            m.suivants[i].insert(m.suivants[i].end(), v.begin() + 1, v.begin() + kAppuis);
            m.relaches[i].push_back(v[kAppuis]);
            if (v[kAppuis + 1] >= 0) m.touches[i].push_back(v[kAppuis + 1]);
            for (std::size_t k = 0; k < 4; ++k) m.chemins[i][k].push_back(v[kAppuis + 2 + k]);
            for (std::size_t k = kAppuis + 6; k < v.size(); ++k)
                if (v[k] >= 0) (k < kAppuis + 6 + kPas ? m.pas : m.pasPage)[i].push_back(v[k]);
            if (!bench::surServeurX()) continue;
            const std::vector<double> d = bench::runSide(QStringLiteral("programme%1").arg(kTailles[i]));
            if (d.size() != 2 * kPas) return false;
            m.pasProgramme[i].insert(m.pasProgramme[i].end(), d.begin(), d.begin() + kPas);
            m.pasProgrammeApres[i].insert(m.pasProgrammeApres[i].end(), d.begin() + kPas, d.end());
        }
    }
    return true;
}

// The row of one kind of press or step: the 2,000 slides' beside the 5's, the 500's in the detail. Without an X
// server there are no steps: their row is not shown.
void rapporter(const QString& quoi, const QString& quand, const std::array<std::vector<double>, kTailles.size()>& t)
{
    for (const std::vector<double>& v : t)
        if (v.empty()) return;
    std::array<double, kTailles.size()> medianes{};
    for (std::size_t i = 0; i < kTailles.size(); ++i) medianes[i] = bench::median(t[i]);
    bench::Sides s;
    s.ok = true;
    s.ours = t[2];
    s.theirs = t[0];
    s.memory = QStringLiteral("500 slides %1 ms").arg(medianes[1] * 1e3, 0, 'f', 3);
    const QString ou = bench::surServeurX() ? QStringLiteral(", from the X server's event") : QString();
    bench::Row r = bench::rowOf(QStringLiteral("%1, 2,000 slides each showing its own score page, to the canvas on "
                                               "screen%2, %3")
                                    .arg(quoi, ou, quand),
                                QStringLiteral("the same on 5 slides"), s, QStringLiteral("ms"));
    const double plus = *std::max_element(medianes.begin(), medianes.end());
    const double moins = *std::min_element(medianes.begin(), medianes.end());
    r.check = QStringLiteral("5, 500 and 2,000 slides each ≤ 16.7 ms, within 10 % of each other");
    r.checkHeld = plus <= kFrame && plus <= kEcart * moins;
    bench::report(r);
}

void montrer(const char* quand, const Mesures& m)
{
    for (std::size_t i = 0; i < kTailles.size(); ++i)
    {
        const std::vector<double>& t = m.touches[i];
        std::printf("plan_press at %d slides, %s: the first press %.2f ms (largest %.2f ms), the presses after it "
                    "%.2f ms (largest %.2f ms); the release's handler %.3f ms; a press and Shift+→ twice behind it, "
                    "slide 3 on screen %s\n",
                    kTailles[i], quand, bench::median(m.premiers[i]) * 1e3,
                    *std::max_element(m.premiers[i].begin(), m.premiers[i].end()) * 1e3,
                    bench::median(m.suivants[i]) * 1e3,
                    *std::max_element(m.suivants[i].begin(), m.suivants[i].end()) * 1e3,
                    bench::median(m.relaches[i]) * 1e3,
                    t.empty() ? "(no X server)"
                              : qPrintable(QStringLiteral("%1 ms after the press (largest %2 ms)")
                                               .arg(bench::median(t) * 1e3, 0, 'f', 2)
                                               .arg(*std::max_element(t.begin(), t.end()) * 1e3, 0, 'f', 2)));
        const auto& c = m.chemins[i];
        std::printf("  the way of the presses after the first, medians (ms from the press): at the canvas %.2f, the "
                    "window's paint begun %.2f, the canvas's paint %.2f to %.2f\n",
                    bench::median(c[0]) * 1e3, bench::median(c[1]) * 1e3, bench::median(c[2]) * 1e3,
                    bench::median(c[3]) * 1e3);
        if (!m.pas[i].empty())
            std::printf("  Shift+→ at rest to the next slide on screen: %.2f ms (largest %.2f ms)\n",
                        bench::median(m.pas[i]) * 1e3, *std::max_element(m.pas[i].begin(), m.pas[i].end()) * 1e3);
        if (!m.pasProgramme[i].empty())
            std::printf("  in the program started with the package, Shift+→ to the next slide's own page on screen: "
                        "%.2f ms (largest %.2f ms) the thumbnails being made, %.2f ms (largest %.2f ms) once made\n",
                        bench::median(m.pasProgramme[i]) * 1e3,
                        *std::max_element(m.pasProgramme[i].begin(), m.pasProgramme[i].end()) * 1e3,
                        bench::median(m.pasProgrammeApres[i]) * 1e3,
                        *std::max_element(m.pasProgrammeApres[i].begin(), m.pasProgrammeApres[i].end()) * 1e3);
        if (!m.pasPage[i].empty())
            std::printf("  Shift+→ at rest to the next slide's own page on screen: %.2f ms (largest %.2f ms)\n",
                        bench::median(m.pasPage[i]) * 1e3,
                        *std::max_element(m.pasPage[i].begin(), m.pasPage[i].end()) * 1e3);
    }
}

// The pages made once into the inputs, the packages of every size into $HOME.
bool paquets(const QString& musique)
{
    const QString pages = bench::mediaDir() + QStringLiteral("/partition-longue");
    if (!bench::ecrirePagesLongues(pages, kTailles.back())) return false;
    // The packages' sound, as the program keeps it, for the program started with one (made once).
    const fs::path son = (bench::mediaDir() + QStringLiteral("/projetSon-%1min.aif").arg(kMinutes)).toStdString();
    if (!fs::exists(son) &&
        QProcess::execute(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-i", musique,
                                                    QString::fromStdString(son.string() + ".part.aif")}) != 0)
        return false;
    std::error_code ec;
    if (!fs::exists(son)) fs::rename(son.string() + ".part.aif", son, ec);
    for (const int n : kTailles) {
        if (!bench::creerPaquetPartition(paquetDe(n), pages, n, kDuree, false)) return false;
        fs::create_directories(paquetDe(n) / "SONS", ec);
        fs::create_hard_link(son, paquetDe(n) / "SONS" / "projetSon.aif", ec);
        if (ec) fs::copy_file(son, paquetDe(n) / "SONS" / "projetSon.aif", ec);
        if (ec) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const QString side = bench::sideAsked(argc, argv);
    if (side.startsWith(QLatin1String("programme"))) {
        bench::setUpProcess();
        qputenv("ORV_NO_AUDIO", "1");
        return programme(side.mid(9).toInt(), argv[0]);
    }
    std::optional<bench::Home> home;
    if (side.isEmpty()) home.emplace(QStringLiteral("plan_press"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString musique = bench::musicMp3(kMinutes);
    if (side == QLatin1String("paquets")) return paquets(musique) ? 0 : 1;
    if (!side.isEmpty()) return cote(side.toInt(), musique);

    const auto lancement = Clock::now();
    const QString attente = QStringLiteral("a press on a bare place of the slide canvas");
    if (musique.isEmpty() || !paquets(musique)) {
        bench::reportFailure(attente, QString(), QStringLiteral("the inputs could not be made"));
        return 1;
    }
    // What is left of the row's bound once the inputs are made, less a margin for the report, shared by the two
    // loads.
    const double reste = borneRangee() - secondsSince(lancement) - 30;
    Mesures calme, charge;
    int programmesCalme = 0, programmesCharge = 0;
    const auto debutCalme = Clock::now();
    bool ok = mesurer(calme, reste / 2, programmesCalme);
    if (ok) {
        const bench::Charge occupee;
        std::printf("plan_press: the machine kept busy by %s\n", qPrintable(occupee.quoi()));
        ok = mesurer(charge, reste - secondsSince(debutCalme), programmesCharge);
    }
    std::printf("plan_press: %d programs a size quiet, %d busy (of %d; fewer when each is slow)\n", programmesCalme,
                programmesCharge, kProgrammes);
    if (!ok) {
        bench::reportFailure(attente, QString(), QStringLiteral("a program did not open its project or take its press"));
        return 1;
    }
    montrer("quiet", calme);
    montrer("busy", charge);
    const QString premier = QStringLiteral("the first press in a fresh program on a bare place of the slide canvas");
    const QString suivants = QStringLiteral("the presses after it on a bare place of the slide canvas");
    const QString etape = QStringLiteral("Shift+→ at rest, to the next slide");
    const QString etapePage = QStringLiteral("Shift+→ at rest, to the next slide's own page");
    const QString etapeProgramme = QStringLiteral("in the program started as its entry runs with the package, Shift+→ "
                                                  "a second after the opening, the thumbnails being made, to the next "
                                                  "slide's own page");
    const QString etapeProgrammeApres = QStringLiteral("in the program started as its entry runs with the package, "
                                                       "Shift+→ at rest once the thumbnails are made, to the next "
                                                       "slide's own page");
    for (const auto& [m, quand] : {std::pair{&calme, QStringLiteral("the machine quiet")},
                                   std::pair{&charge, QStringLiteral("every core kept busy")}}) {
        rapporter(premier, quand, m->premiers);
        rapporter(suivants, quand, m->suivants);
        rapporter(etape, quand, m->pas);
        rapporter(etapePage, quand, m->pasPage);
        rapporter(etapeProgramme, quand, m->pasProgramme);
        rapporter(etapeProgrammeApres, quand, m->pasProgrammeApres);
    }
    return 0;
}
