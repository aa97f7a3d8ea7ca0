// The plan canvas's painter on a slide with 500 annotations shown, side by side with drawing the same 500
// built groups alone at their places into a picture of the same size: the painter's own cost (its frame,
// layer tests, shape choice and the empty layers) over the groups'. Then the same for the full-screen
// presentation's painter of that slide, its canvas at the same size. Interleaved pairs of 20 frames each,
// medians of the time a frame, one row of the closing table for each painter.
//
// Then the frames a user waits for after a change, at 500 and at 5,000 annotations: the first frame after a
// new slide (every group built anew), a zoom, an annotation appearing, a drag and a style change of one
// annotation, each next to the same frame again (kept pictures in use) and to the frame with the kept pictures
// off. Medians of seven frames or more of each kind. The first frame after a zoom is also printed with every
// annotation of a size of its own (the slide's annotations share a few looks, and so their pictures). Then the
// first frame after one step of the zoom taken from a slide at rest, where the levels next to it are drawn ahead
// (that row's own note), and the first frame of a slide reached by playback, drawn ahead. The whole
// process runs on one core, as the goals are stated (pinned before Qt starts its threads, as taskset would).

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/dict.h"
#include "render/WinPE.h"

#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/ShapeLayer.h"

#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <sys/resource.h>
#include <time.h>

namespace {

// Page faults of the process so far (memory touched for the first time).
long minorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double processCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The mean, median and best of a run of frames, in ms, for the profiler modes.
struct Serie {
    double moyenne = 0, mediane = 0, meilleure = 0;
};
Serie serie(std::vector<double> v)
{
    Serie r;
    if (v.empty()) return r;
    double total = 0;
    for (const double f : v) total += f;
    std::sort(v.begin(), v.end());
    r.moyenne = total / double(v.size()) * 1e3;
    r.mediane = v[v.size() / 2] * 1e3;
    r.meilleure = v.front() * 1e3;
    return r;
}

// Where the annotation layer's paints of a profiling run spent their time, medians of each step.
struct Etapes {
    std::vector<double> enregistrement, images, pose;
    void noter(const fw::ShapeLayer& calque)
    {
        const fw::ShapeLayer::Times& t = calque.lastTimes();
        enregistrement.push_back(t.recording);
        images.push_back(t.pictures);
        pose.push_back(t.layingDown);
    }
    void montrer() const
    {
        std::printf("  of which, medians: recording the drawings %.2f ms, drawing the pictures they miss %.2f ms, "
                    "laying them down %.2f ms\n",
                    serie(enregistrement).mediane, serie(images).mediane, serie(pose).mediane);
    }
};

constexpr int kAnnotations = 500;
constexpr int kFrames = 20;
constexpr int kSamples = 9;  // frames of each kind after a change

using bench::Clock;
using bench::secondsSince;

double peintre(fw::Canvas& canvas, fw::Picture& pic, int frames = kFrames)
{
    const auto start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        fw::Graphics& g = pic.Graphics();
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillRect(0, 0, pic.Width(), pic.Height());
        canvas.Paint(g);
        pic.image();  // ends the frame's painting
    }
    const double each = secondsSince(start) / frames;
    // What the event loop delivers once the frames are painted, as in the program (the groups a change replaced
    // let go of among it), out of their time.
    QCoreApplication::sendPostedEvents();
    return each;
}

double groupesSeuls(fw::Picture& pic)
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) bench::pageEtGroupesPlan(pic);
    return secondsSince(start) / kFrames;
}

// The program's own rebuild of one annotation's group, as an edit of the inspector or a drag's commit has it.
void refaire(WinGen& w, int id) { dict::createAnno(w.diapo, id, w.zoomDiapo.value, false, false, -1, -1, -1); }

// Every annotation elsewhere and built anew: nothing of it drawn before, as on a slide just reached.
void nouvelleDiapo(WinGen& w, int s)
{
    for (const int id : dict::aAffich) {
        dict::Record& r = dict::aProprietes.ref(id);
        r.setValue(4, r.integer(4) + (s % 2 ? -7 : 7));
        r.setValue(5, r.integer(5) + (s % 2 ? -5 : 5));
        refaire(w, id);
    }
}

// Every annotation of a size of its own (no two alike, so no two share a picture), or all of the size the
// bench's slide gives them.
void taillesPropres(WinGen& w, bool propres)
{
    for (const int id : dict::aAffich) {
        dict::Record& r = dict::aProprietes.ref(id);
        r.setValue(6, propres ? 60 + id % 41 : 80);
        r.setValue(7, propres ? 30 + id % 23 : 40);
        refaire(w, id);
    }
}

// The frames after a change: `changer` makes the change (untimed), then the first and the second frame are
// timed, and a frame with nothing changed; `kSamples` times over.
struct Apres {
    std::vector<double> premiere, deuxieme, meme;
};

Apres apresChangement(fw::Canvas& canvas, fw::Picture& pic, const std::function<void(int)>& changer)
{
    Apres a;
    for (int s = 0; s < kSamples; ++s) {
        peintre(canvas, pic, 2);  // settled: everything shown drawn before
        changer(s);
        a.premiere.push_back(peintre(canvas, pic, 1));
        a.deuxieme.push_back(peintre(canvas, pic, 1));
        a.meme.push_back(peintre(canvas, pic, 1));
    }
    return a;
}

void rangeesApresChangement(App& a, WinGen& w, int n, double but)
{
    (void)a;
    fw::Picture pic(1024, 768);
    fw::Canvas& canvas = w.cPlan;
    const QString titre = QStringLiteral("%1 annotations shown, 1024 × 768, one core").arg(n);
    const int milieu = n / 2;

    // The cached frame and the frame with the kept pictures off.
    std::vector<double> cache, sans;
    peintre(canvas, pic, 3);
    for (int s = 0; s < kSamples; ++s) cache.push_back(peintre(canvas, pic, 1));
    std::printf("plan_paint at %d: kept pictures %.1f MiB\n", n, fw::keptShapeBytes() / 1048576.0);
    fw::setShapeKeeping(false);
    peintre(canvas, pic, 1);
    for (int s = 0; s < kSamples; ++s) sans.push_back(peintre(canvas, pic, 1));
    fw::setShapeKeeping(true);
    const double mCache = bench::median(cache), mSans = bench::median(sans);
    std::printf("plan_paint at %d: cached frame %.2f ms, kept pictures off %.2f ms\n", n, mCache * 1e3,
                mSans * 1e3);

    const auto rangee = [&](const QString& quoi, double ours) {
        bench::Row r;
        r.wait = QStringLiteral("painting a slide with %1, %2").arg(titre, quoi);
        r.reference = QStringLiteral("the frame with the kept pictures off");
        r.ours = ours;
        r.theirs = mSans;
        r.unit = QStringLiteral("ms");
        r.check = QStringLiteral("≤ %1 ms").arg(but * 1e3, 0, 'f', 0);
        r.checkHeld = ours <= but;
        bench::report(r);
    };
    rangee(QStringLiteral("the same frame again"), mCache);

    const std::pair<const char*, std::function<void(int)>> changements[] = {
        {"the first frame of a new slide", [&](int s) { nouvelleDiapo(w, s); }},
        {"the first frame after a zoom",
         [&](int) {
             // A level not drawn before each time (over every run of this row): nothing kept of it.
             static int fois = 0;
             const int n = fois++;
             const int z = 50 + (n % 2 ? -(3 + n / 2) : 3 + n / 2);
             w.zoomDiapo.value = z;
             dict::dProprietes.ref(1).setValue(13, z);
             dict::modifZoomDiapo(1, z);
         }},
        {"the first frame with an annotation appearing",
         [&](int s) {
             // One annotation leaves the list for a frame, then comes back built anew, as at its start time.
             auto& l = dict::aAffich;
             const int id = l[std::size_t(milieu + s) % l.size()];
             const auto at = std::find(l.begin(), l.end(), id) - l.begin();
             l.erase(l.begin() + at);
             peintre(canvas, pic, 2);
             refaire(w, id);
             l.insert(l.begin() + at, id);
         }},
        {"the first frame of a drag",
         [&](int s) {
             const int id = dict::aAffich[std::size_t(milieu + s) % dict::aAffich.size()];
             dict::Record& r = dict::aProprietes.ref(id);
             r.setValue(4, r.integer(4) + 3);
             r.setValue(5, r.integer(5) + 2);
             refaire(w, id);
         }},
        {"the first frame after a style change",
         [&](int s) {
             const int id = dict::aAffich[std::size_t(milieu + s) % dict::aAffich.size()];
             dict::aProprietes.ref(id).setValue(11, s % 2 ? QStringLiteral("&hAA3366") : QStringLiteral("&h33AA66"));
             refaire(w, id);
         }},
    };
    for (const auto& [quoi, changer] : changements) {
        const Apres ap = apresChangement(canvas, pic, changer);
        std::printf("  %s: first %.2f ms, second %.2f ms, unchanged %.2f ms\n", quoi,
                    bench::median(ap.premiere) * 1e3, bench::median(ap.deuxieme) * 1e3, bench::median(ap.meme) * 1e3);
        rangee(QString::fromLatin1(quoi), std::max(bench::median(ap.premiere), bench::median(ap.deuxieme)));
    }
    // The pictures drawn where Qt's raster engine hands its fills to its pool and waits, as it does on the
    // program's own thread: what keeping them on one of the pool's threads saves.
    fw::setFillHandOffAvoided(false);
    const Apres avec = apresChangement(canvas, pic, changements[1].second);
    fw::setFillHandOffAvoided(true);
    const Apres sans2 = apresChangement(canvas, pic, changements[1].second);
    std::printf("  the first frame after a zoom: %.2f ms with the raster engine's hand-offs, %.2f ms without\n",
                bench::median(avec.premiere) * 1e3, bench::median(sans2.premiere) * 1e3);
    // The slide's annotations share a few looks (kind, size, colours), which their pictures share; with every
    // annotation of a size of its own, each draws its own picture.
    taillesPropres(w, true);
    const Apres propres = apresChangement(canvas, pic, changements[1].second);
    std::printf("  the first frame after a zoom, every annotation of a size of its own: %.2f ms\n",
                bench::median(propres.premiere) * 1e3);
    taillesPropres(w, false);
    w.zoomDiapo.value = 50;
    dict::dProprietes.ref(1).setValue(13, 50);
    dict::modifZoomDiapo(1, 50);
}

// A row of a frame drawn ahead against the same frame drawn then.
void rangeeAvance(int n, const QString& quoi, const QString& reference, double avec, double sans, double but,
                  bool tenu)
{
    bench::Row r;
    r.wait = QStringLiteral("painting a slide with %1 annotations shown, 1024 × 768, one core, %2").arg(n).arg(quoi);
    r.reference = reference;
    r.ours = avec;
    r.theirs = sans;
    r.unit = QStringLiteral("ms");
    r.check = QStringLiteral("≤ %1 ms").arg(but * 1e3, 0, 'f', 0);
    r.checkHeld = tenu;
    bench::report(r);
}

// The first frame after a step of the zoom, the slider still before it, as a user looks at the slide, then
// moves the slider by one step (or turns the wheel by one notch). Each sample drops every kept picture, zooms
// to a level (untimed), paints it twice, then runs the event loop as a still slider leaves it idle, until the
// levels next to it are drawn ahead (the time that takes is printed: how long the slider must rest for it);
// then one step up or down (alternately), the first frame timed. With the drawing ahead on and off (off: the same
// idle time given, nothing drawn in it), interleaved. Also timed: a second step 40 ms after the first (the event
// loop given those 40 ms), as a slider dragged on or a wheel turned on has it.
struct ParPas {
    std::vector<double> avec, sans, second, repos;
    int prises = 0;          // first frames that took a level drawn ahead
    std::size_t octets = 0;  // the most the kept pictures held, the levels drawn ahead
    double plusLongPas = 0;  // the longest turn of the event loop while they are drawn
};

void zoomer(WinGen& w, int z)
{
    w.zoomDiapo.value = z;
    dict::dProprietes.ref(1).setValue(13, z);
    dict::modifZoomDiapo(1, z);
}

void pasDeZoom(WinGen& w, fw::Picture& pic, int s, bool avance, ParPas& m)
{
    plan::setZoomsAvance(avance);
    fw::setShapeKeeping(false);
    fw::setShapeKeeping(true);
    const int sens = s % 2 ? -1 : 1;
    const int depart = 50 - 8 * sens + s % 5;
    zoomer(w, depart - sens);  // the last step went the way of the next one
    peintre(w.cPlan, pic, 1);
    zoomer(w, depart);
    peintre(w.cPlan, pic, 2);
    const plan::Memoire& mem = w.memoirePlan();
    const auto faits = [&] {
        for (const auto& z : mem.zoomsVoisins)
            if (!z.calque.ready()) return false;
        return true;
    };
    // At rest: the event loop until both levels are drawn ahead (with the drawing ahead off, as long).
    const auto debut = Clock::now();
    const double repos = avance ? 5.0 : m.repos.empty() ? 1.0 : m.repos.back();
    while (secondsSince(debut) < repos && !(avance && faits())) {
        const auto tour = Clock::now();
        QCoreApplication::processEvents();
        if (avance) m.plusLongPas = std::max(m.plusLongPas, secondsSince(tour));
    }
    if (avance) {
        m.repos.push_back(secondsSince(debut));
        m.octets = std::max(m.octets, fw::keptShapeBytes());
    }
    const int prises = mem.zoomsPris;
    zoomer(w, depart + sens);
    const double t = peintre(w.cPlan, pic, 1);
    (avance ? m.avec : m.sans).push_back(t);
    if (avance) m.prises += mem.zoomsPris - prises;
    if (avance) {
        const auto fin = Clock::now() + std::chrono::milliseconds(40);
        while (Clock::now() < fin) QCoreApplication::processEvents();
        zoomer(w, depart + 2 * sens);
        m.second.push_back(peintre(w.cPlan, pic, 1));
    }
    plan::setZoomsAvance(true);
}

// The samples, printed under `titre`; the medians of the first frames with and without the levels drawn ahead.
std::pair<double, double> pasDeZoomMesures(WinGen& w, const char* titre)
{
    fw::Picture pic(1024, 768);
    ParPas m;
    for (int s = 0; s < kSamples; ++s) {
        pasDeZoom(w, pic, s, true, m);
        pasDeZoom(w, pic, s, false, m);
    }
    zoomer(w, 50);
    const double avec = bench::median(m.avec), sans = bench::median(m.sans);
    std::printf("  %s: %.2f ms with the levels drawn ahead (taken %d of %d times; drawn ahead in %.0f ms of rest, "
                "median; the longest turn of the event loop then %.2f ms), %.2f ms drawn then; a second step 40 ms later %.2f ms; "
                "kept pictures at most %.1f MiB\n",
                titre, avec * 1e3, m.prises, kSamples, bench::median(m.repos) * 1e3, m.plusLongPas * 1e3, sans * 1e3,
                bench::median(m.second) * 1e3, m.octets / 1048576.0);
    return {avec, sans};
}

void rangeeParPasDeZoom(WinGen& w, int n, double but)
{
    const auto [avec, sans] = pasDeZoomMesures(w, "the first frame after a step of the zoom, the slider still before it");
    taillesPropres(w, true);
    pasDeZoomMesures(w, "the same, every annotation of a size of its own");
    taillesPropres(w, false);
    rangeeAvance(n, QStringLiteral("the first frame after a step of the zoom, the slider still before it"),
                 QStringLiteral("the same frame without the levels drawn ahead"), avec, sans, but, avec <= but);
}

// The first frame of a new slide as playback reaches it. A second slide starts at 10 s with as many annotations
// of its own; each sample plays from 9 s with every kept picture dropped first (nothing of the second slide
// drawn before), the counter timer every 50 ms and a plan frame every 40 ms as the cursor timer has it, and
// the event loop run between the frames for what is left of the 40 ms (where the next slide is drawn ahead).
// Timed: the first frame after the counter timer made the second slide current; with the drawing ahead on and
// off, interleaved.
struct ParLecture {
    std::vector<double> avec, sans;
    double plusLongPas = 0;  // the longest turn of the event loop between frames
    int prises = 0;          // frames that took the slide drawn ahead
};

double jouerJusquaLaDiapo(App& a, WinGen& w, fw::Picture& pic, bool avance, ParLecture& mesures)
{
    plan::setDessinAvance(false);
    a.m->Time(9.0);
    w.MdiapoEnCours();
    fw::setShapeKeeping(false);
    fw::setShapeKeeping(true);
    peintre(w.cPlan, pic, 2);
    // What the seek left waiting handled first, so that every turn timed below is playback's.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    plan::setDessinAvance(avance);
    const int prisesAvant = w.memoirePlan().suivantesPrises;
    double premiere = -1;
    for (int ms = 10; ms <= 1500 && premiere < 0; ms += 10) {
        fw::PlayClock::advanceVirtualTime(0.01);
        const int avant = w.diapo;
        if (ms % 50 == 0) w.palette.tCompteur.Action();
        if (ms % 40 != 0) continue;
        const auto debut = Clock::now();
        const double t = peintre(w.cPlan, pic, 1);
        if (w.diapo != 1 && (avant == 1 || ms % 50 == 0)) premiere = t;
        // The rest of the tick's period to the event loop.
        const auto fin = debut + std::chrono::milliseconds(40);
        while (premiere < 0 && Clock::now() < fin) {
            const auto tour = Clock::now();
            QCoreApplication::processEvents();
            mesures.plusLongPas = std::max(mesures.plusLongPas, secondsSince(tour));
            if (avance && w.memoirePlan().suivante.calque.ready()) break;
        }
    }
    if (avance) mesures.prises += w.memoirePlan().suivantesPrises - prisesAvant;
    plan::setDessinAvance(true);
    return premiere;
}

void rangeeParLecture(App& a, WinGen& w, int n, double but)
{
    // The second slide and the play order.
    bench::diapoPlan(2, 10.0);
    for (int id = n + 1; id <= 2 * n; ++id) bench::annotationPlan(2, id, 10.0);
    w.aDiapoDate = {0.0, 10.0, 0.0};
    w.aDiapoId = {1, 2, 0};
    a.dureeMax = a.m->Duration();
    objetsTemps::controleLecture(QStringLiteral("play"));
    // The benchmark ticks the timers itself.
    w.palette.tCompteur.Mode = 0;
    w.palette.tcurseur.Mode = 0;
    w.palette.tanno.Mode = 0;
    fw::Picture pic(1024, 768);
    ParLecture m;
    for (int s = 0; s < kSamples; ++s) {
        m.avec.push_back(jouerJusquaLaDiapo(a, w, pic, true, m));
        m.sans.push_back(jouerJusquaLaDiapo(a, w, pic, false, m));
    }
    objetsTemps::controleLecture(QStringLiteral("pause"));
    const double avec = bench::median(m.avec), sans = bench::median(m.sans);
    std::printf("  the first frame of a new slide reached by playback: %.2f ms with the slide drawn ahead (taken %d of "
                "%d times), %.2f ms drawn then; the longest turn of the event loop between frames %.2f ms\n",
                avec * 1e3, m.prises, kSamples, sans * 1e3, m.plusLongPas * 1e3);
    rangeeAvance(n, QStringLiteral("the first frame of a new slide reached by playback"),
                 QStringLiteral("the same frame without the slide drawn ahead"), avec, sans, but,
                 avec <= but && *std::min_element(m.avec.begin(), m.avec.end()) >= 0);
    // Back to the one slide of the other rows.
    w.aDiapoDate = {0.0, 0.0};
    w.aDiapoId = {1, 0};
}

// The first frame of the next slide reached by the next-slide command while nothing plays, after the idle time
// a user gives before it (the slide drawn ahead then), next to the same frame with no drawing ahead (the slide
// drawn then, as after a click on a slide never shown). Each sample starts on the first slide with every kept
// picture dropped and the second slide's groups built anew (nothing of it drawn nor measured before); the
// command is what it does to the plan: the play head to the slide's start, the current slide, a paint.
struct ParCommande {
    std::vector<double> avec, sans;
    double attente = 0;  // the longest idle time the drawing ahead took
    int prises = 0;
};

double commandeSuivante(App& a, WinGen& w, fw::Picture& pic, int n, bool avance, ParCommande& mesures)
{
    plan::setDessinAvance(false);
    a.m->Time(5.0);
    w.MdiapoEnCours();
    fw::setShapeKeeping(false);
    fw::setShapeKeeping(true);
    for (int id = n + 1; id <= 2 * n; ++id) dict::createAnno(2, id, 50, false, false, -1, -1, -1);
    peintre(w.cPlan, pic, 2);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    plan::setDessinAvance(avance);
    const int prisesAvant = w.memoirePlan().suivantesPrises;
    if (avance) {
        peintre(w.cPlan, pic, 1);
        const auto debut = Clock::now();
        while (!w.memoirePlan().suivante.calque.ready() && secondsSince(debut) < 5) QCoreApplication::processEvents();
        mesures.attente = std::max(mesures.attente, secondsSince(debut));
    }
    a.m->Time(10.0);
    w.MdiapoEnCours();
    const double t = peintre(w.cPlan, pic, 1);
    if (avance) mesures.prises += w.memoirePlan().suivantesPrises - prisesAvant;
    plan::setDessinAvance(true);
    return w.diapo == 2 ? t : -1;
}

void rangeeParCommande(App& a, WinGen& w, int n, double but)
{
    w.aDiapoDate = {0.0, 10.0, 0.0};
    w.aDiapoId = {1, 2, 0};
    fw::Picture pic(1024, 768);
    ParCommande m;
    for (int s = 0; s < kSamples; ++s) {
        m.avec.push_back(commandeSuivante(a, w, pic, n, true, m));
        m.sans.push_back(commandeSuivante(a, w, pic, n, false, m));
    }
    const double avec = bench::median(m.avec), sans = bench::median(m.sans);
    std::printf("  the first frame of the next slide reached by the next-slide command: %.2f ms with the slide drawn "
                "ahead while idle (taken %d of %d times, at most %.0f ms of idle time), %.2f ms drawn then (a slide "
                "never drawn before)\n",
                avec * 1e3, m.prises, kSamples, m.attente * 1e3, sans * 1e3);
    rangeeAvance(n, QStringLiteral("the first frame of the next slide reached by the next-slide command after idle time"),
                 QStringLiteral("the same frame without the slide drawn ahead"), avec, sans, but,
                 avec <= but && *std::min_element(m.avec.begin(), m.avec.end()) >= 0 &&
                     *std::min_element(m.sans.begin(), m.sans.end()) >= 0);
    w.aDiapoDate = {0.0, 0.0};
    w.aDiapoId = {1, 0};
    a.m->Time(0.0);
    w.MdiapoEnCours();
}

}  // namespace

int main(int argc, char** argv)
{
    // One core from the start: Qt sizes its thread pool by the cores it may use.
    const bool pinned = bench::pinToOneCore();
    bench::Home home(QStringLiteral("plan_paint"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    // Playback on a clock the benchmark moves.
    fw::PlayClock::setVirtualTime(true);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    // For a profiler: the first frames after a zoom, one after the other (`--zoom-only [annotations]`).
    const bool zoomOnly = argc > 1 && QByteArray(argv[1]) == "--zoom-only";
    // The same for the first frames of a new slide (`--slide-only [annotations]`).
    const bool slideOnly = argc > 1 && QByteArray(argv[1]) == "--slide-only";
    const bool zoomStep = argc > 1 && QByteArray(argv[1]) == "--zoom-step";
    // And for the same frame again, nothing changed (`--same-only [annotations]`).
    const bool sameOnly = argc > 1 && QByteArray(argv[1]) == "--same-only";
    bench::planDeBanc(a, w,
                      (zoomOnly || slideOnly || zoomStep || sameOnly) && argc > 2 ? std::max(1, std::atoi(argv[2]))
                                                                                  : kAnnotations);
    if (!pinned) std::printf("plan_paint: could not keep to one core\n");
    // The new zoom row alone (`--zoom-step [annotations]`).
    if (zoomStep) {
        const int n = argc > 2 ? std::max(1, std::atoi(argv[2])) : kAnnotations;
        rangeeParPasDeZoom(w, n, n > kAnnotations ? 0.040 : 0.016);
        a.chargement = false;
        App::destroy();
        return 0;
    }
    if (zoomOnly) {
        fw::Picture p(1024, 768);
        std::vector<double> frames, cpu;  // cpu: the process's processor time, which other programs do not stretch
        Etapes etapes;
        long faults = 0;
        const std::uint64_t drawnBefore = fw::keptShapesDrawn();
        for (int s = 0; s < 40; ++s) {
            const int z = 51 + s;
            w.zoomDiapo.value = z;
            dict::dProprietes.ref(1).setValue(13, z);
            dict::modifZoomDiapo(1, z);
            const long before = minorFaults();
            const double cpuBefore = processCpu();
            frames.push_back(peintre(w.cPlan, p, 1));
            etapes.noter(w.memoirePlan().calqueAnnotations);
            cpu.push_back(processCpu() - cpuBefore);
            faults += minorFaults() - before;
        }
        const Serie f = serie(frames), c = serie(cpu);
        std::printf("  first frames after a zoom: %.2f ms each (median %.2f, best %.2f; processor time median %.2f, "
                    "best %.2f), %ld page faults each, %.0f pictures drawn each\n",
                    f.moyenne, f.mediane, f.meilleure, c.mediane, c.meilleure, faults / 40,
                    double(fw::keptShapesDrawn() - drawnBefore) / 40);
        etapes.montrer();
        a.chargement = false;
        App::destroy();
        return 0;
    }

    if (slideOnly) {
        fw::Picture p(1024, 768);
        peintre(w.cPlan, p, 2);
        std::vector<double> frames;
        const std::uint64_t drawnBefore = fw::keptShapesDrawn();
        Etapes etapes;
        for (int s = 0; s < 40; ++s) {
            nouvelleDiapo(w, s);
            frames.push_back(peintre(w.cPlan, p, 1));
            etapes.noter(w.memoirePlan().calqueAnnotations);
            peintre(w.cPlan, p, 1);
        }
        const Serie f = serie(frames);
        std::printf("  first frames of a new slide: %.2f ms each (median %.2f, best %.2f), %.0f pictures drawn each\n",
                    f.moyenne, f.mediane, f.meilleure, double(fw::keptShapesDrawn() - drawnBefore) / 40);
        etapes.montrer();
        a.chargement = false;
        App::destroy();
        return 0;
    }

    if (sameOnly) {
        fw::Picture p(1024, 768);
        peintre(w.cPlan, p, 2);
        std::vector<double> frames;
        for (int s = 0; s < 200; ++s) frames.push_back(peintre(w.cPlan, p, 1));
        const Serie f = serie(frames);
        std::printf("  the same frame again: %.2f ms each (median %.2f, best %.2f)\n", f.moyenne, f.mediane,
                    f.meilleure);
        a.chargement = false;
        App::destroy();
        return 0;
    }

    fw::Picture pic(1024, 768);
    const auto rangee = [&](fw::Canvas& canvas, const QString& wait) {
        const bench::Sides sides = bench::interleave(bench::kPairs, [&] { return peintre(canvas, pic); },
                                                     [&] { return groupesSeuls(pic); });
        const QString reference = QStringLiteral("their groups alone drawn with DrawObject");
        if (sides.ok) bench::report(wait, reference, sides, 1.3, QStringLiteral("ms"));
        else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
        return sides.ok;
    };
    std::printf("plan_paint: a slide with %zu annotations shown, 1024 x 768\n", dict::aAffich.size());
    bool ok = rangee(w.cPlan, QStringLiteral("painting a slide with %1 annotations shown, one frame").arg(kAnnotations));
    // The presentation's canvas at the same size: the same shapes, its own painter.
    w.PE = true;
    WinPE& pe = WinPE::instance();
    pe.cPlan.setBounds(0, 0, 1024, 768);
    ok = rangee(pe.cPlan, QStringLiteral("painting a full-screen slide with %1 annotations shown, one frame")
                              .arg(kAnnotations)) &&
         ok;
    w.PE = false;

    rangeesApresChangement(a, w, kAnnotations, 0.016);
    const QString musique = bench::musicMp3(1);
    const auto parLecture = [&](App& app, WinGen& win, int n, double but) {
        app.m = musique.isEmpty() ? nullptr : fw::Movie::Open(musique);
        if (app.m) {
            rangeeParLecture(app, win, n, but);
            rangeeParCommande(app, win, n, but);
        }
        else
            bench::reportFailure(QStringLiteral("painting a slide with %1 annotations shown, the first frame of a new "
                                                "slide reached by playback").arg(n),
                                 QStringLiteral("the same frame without the slide drawn ahead"),
                                 QStringLiteral("no sound to play"));
        app.m = nullptr;
    };
    rangeeParPasDeZoom(w, kAnnotations, 0.016);
    parLecture(a, w, kAnnotations, 0.016);
    a.chargement = false;
    App::destroy();

    // Ten times as many on a fresh model.
    App& b = App::create();
    WinGen& w2 = WinGen::instance();
    bench::planDeBanc(b, w2, 10 * kAnnotations);
    rangeesApresChangement(b, w2, 10 * kAnnotations, 0.040);
    rangeeParPasDeZoom(w2, 10 * kAnnotations, 0.040);
    parLecture(b, w2, 10 * kAnnotations, 0.040);
    b.chargement = false;
    App::destroy();
    return ok ? 0 : 1;
}
