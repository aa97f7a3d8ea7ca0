// A screen reader over a long score (2,000 slides, a page on each): its walk of the main window reads what the
// window shows, not an item for each slide behind it, so it answers within a second and leaves the resident size
// where it was, walk after walk; a walk while a long command runs in the database browser is answered meanwhile.
// The toolkit's tree is walked in the process; in the run given an accessibility bus of its own (ORVTEST_BUS,
// under the X server: tests/CMakeLists.txt), the reader of the bus (lecteur.py) walks it there too.

#include "LecteurAccessible.h"
#include "ParcoursFixture.h"
#include "support/Lenteur.h"

#include "dialogs/WinDb.h"

#include "framework/ui/StoppableRun.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <ctime>

namespace {

using namespace orvtest;
using namespace orvtest::lecteur;

// How many items a walk of the toolkit's tree from `i` meets, as a reader walks it (the rows of lists included):
// what shows, or everything (a search for one item, shown or not, as a reader's search for the menu bar).
int compter(QAccessibleInterface* i, std::set<QAccessibleInterface*>& vus, bool tout = false)
{
    if (!i || !vus.insert(i).second || (!tout && i->state().invisible)) return 0;
    int n = 1;
    for (int k = 0; k < i->childCount(); ++k) n += compter(i->child(k), vus, tout);
    return n;
}

// The processor time the main thread (the one that answers the reader) has taken so far, in seconds.
double filPrincipal()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class LecteurLongProjet : public Parcours {
protected:
    // The long score made, closed and opened again through the start window, its opening's work over.
    void ouvrirLongue(int pages)
    {
        double mbPage = 0;
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerPartitionLongue(scratch() / "Longue.orvalune", pages, 0.2,
                                                     ton("ton.wav", pages * 0.2 + 1), scratch() / "page.pdf", &mbPage));
        ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
        ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Longue")));
        ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
        ASSERT_NO_FATAL_FAILURE(attendreFinOuverture());
        // The thumbnails and the reading ahead done, so what the walks add is theirs alone.
        ASSERT_NO_FATAL_FAILURE(attendreFinDuTravail());
    }
};

constexpr int kDiapos = 2000;

// How long a reader's walk of `fenetre` takes while the main thread keeps computing, answering whatever the bus
// hands over as soon as it has come and letting the rest in every 50 ms, as a long step does; -1 when the
// reader failed.
qint64 marcheFilOccupe(const QWidget* fenetre)
{
    QProcess lecteur;
    QElapsedTimer t, tour;
    t.start();
    tour.start();
    lancerLecteur(lecteur, fenetre);
    volatile unsigned x = 1;
    while (lecteur.state() != QProcess::NotRunning && t.elapsed() < 120000) {
        for (int k = 0; k < 20000; ++k) x = x * 1664525u + 1013904223u;
        QCoreApplication::sendPostedEvents();
        if (tour.elapsed() >= 50) {
            tour.restart();
            QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        }
    }
    const qint64 duree = t.elapsed();
    if (lecteur.state() != QProcess::NotRunning) {
        lecteur.kill();
        lecteur.waitForFinished();
    }
    const Lecture l = lectureFinie(QStringLiteral("the main thread busy"), lecteur);
    EXPECT_TRUE(l.fautes.isEmpty()) << l.fautes.join(QLatin1Char('\n')).toStdString();
    return l.fautes.isEmpty() ? duree : -1;
}

// Walks of the main window one after the other, in the process and on the bus: within a second (the program's
// answers on the bus), the items met as many as the first walk met (a hundred or so, not thousands), and the
// resident size within a few MB of the first walk's. The whole program, shown or not, is a few hundred items.
TEST_F(LecteurLongProjet, WalksOfTheMainWindowOfALongScoreAreQuickAndKeepTheResidentSize)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirLongue(kDiapos));
    QWidget* fenetre = WinGen::instance().widget();
    LecteurPermanent lecteur;
    double plusVite = 1e9;
    const auto marcher = [&](const char* quand, int* items) {
        QElapsedTimer t;
        t.start();
        std::set<QAccessibleInterface*> vus;
        *items = compter(QAccessible::queryAccessibleInterface(fenetre), vus);
        const qint64 dansLeProcessus = t.elapsed();
        EXPECT_LT(dansLeProcessus, 1000) << quand << ": the walk in the process, " << *items << " items";
        t.restart();
        const double cpu = filPrincipal();
        const Lecture bus = lecteur.lire(QString::fromLatin1(quand), fenetre);
        const qint64 surLeBus = t.elapsed();
        const double reponses = filPrincipal() - cpu;
        EXPECT_TRUE(bus.fautes.isEmpty()) << bus.fautes.join(QLatin1Char('\n')).toStdString();
        if (lecteur::surLeBus()) {
            // The program's answers take its main thread less than a second (the quickest walk's, the others
            // sharing a busy machine); the walk as the reader sees it (its own process
            // sharing the machine) is far from the tens of seconds of one item a slide.
            EXPECT_LT(reponses, 3.0) << quand << ": the program's answers";
            plusVite = std::min(plusVite, reponses);
            // Processor work of the reader's, the bus's and the program's: stretched as the machine stretches it now.
            const double lenteur = orvtest::lenteurMachine();
            EXPECT_LT(surLeBus, 5000 * lenteur) << quand << ": the walk on the bus, the machine " << lenteur << " × slower";
            std::printf("%s: %d items, %lld ms in the process, %lld ms on the bus (%.0f ms of the program's), %.1f MB\n",
                        quand, *items, dansLeProcessus, surLeBus, reponses * 1000, resident());
        }
    };
    int items = 0, ensuite = 0;
    // The whole program, shown or not, as a search walks it: the lists behind the pages hidden give no row for
    // each picture and slide.
    {
        QElapsedTimer t;
        t.start();
        std::set<QAccessibleInterface*> vus;
        const int tout = compter(QAccessible::queryAccessibleInterface(qApp), vus, true);
        EXPECT_LT(tout, 2000) << "the whole tree";
        // A second, stretched by how much slower than an idle core the machine runs now (one item a slide would
        // take tens of seconds).
        const double borne = 1000 * orvtest::lenteurMachine();
        EXPECT_LT(t.elapsed(), borne) << "the whole tree";
    }
    const double avant = resident();
    marcher("first walk", &items);
    EXPECT_LT(items, 1500) << "what the window shows, not its slides";
    const double apresUne = resident();
    EXPECT_LT(apresUne - avant, 40.0) << "the first walk makes the items of what shows alone";
    for (const char* quand : {"second walk", "third walk", "fourth walk"}) {
        marcher(quand, &ensuite);
        EXPECT_EQ(ensuite, items) << quand;
    }
    // Under the address sanitizer what a walk frees waits in its quarantine (256 MB at most) before it is used
    // again, so the resident size climbs with each walk until that is full; the items' count above still tells.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double quarantaine = 256.0;
#else
    constexpr double quarantaine = 0.0;
#endif
    EXPECT_LT(resident() - apresUne, 8.0 + quarantaine) << "walks again make no new items";
    // The sanitized program runs some three times slower.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kLent = 3.0;
#else
    constexpr double kLent = 1.0;
#endif
    if (surLeBus()) {
        EXPECT_LT(plusVite, 1.0 * kLent) << "the program's answers to the quickest walk";
    }
}

// A reader's walk of the main window while the browser's long command runs on the main thread: answered before
// the command ends (it is stopped once the walk is over).
TEST_F(LecteurLongProjet, AWalkWhileTheBrowsersLongCommandRunsIsAnswered)
{
    if (!surLeBus()) GTEST_SKIP() << "a reader on the bus";
    ASSERT_NO_FATAL_FAILURE(ouvrirLongue(kDiapos));
    QWidget* fenetre = WinGen::instance().widget();
    executer(QStringLiteral("create table compte (n integer)"));
    menu("mDebogue")->choose();
    ASSERT_TRUE(runUntil([] { return WinDb::isOpen() && WinDb::instance().Visible(); }, 10s));
    WinDb& db = WinDb::instance();
    db.EditField1.setText(QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x < "
                                         "1000000000) insert into compte select max(x) from c"));
    // The reader has found the program on the bus once, as a screen reader that was there before the command.
    QElapsedTimer tRepos;
    tRepos.start();
    lireParLeBus(QStringLiteral("before the command"), fenetre);
    const qint64 auRepos = tRepos.elapsed();
    // The control the walk during the command is judged by: the same walk while the main thread is as busy as
    // the command keeps it, answering each question as it comes, timed just before and just after in this run.
    // A busy main thread waits for its core at each question where an idle one is woken at once, which on a
    // loaded machine makes the walk several times slower than at rest, whatever the program does.
    const qint64 temoinAvant = marcheFilOccupe(fenetre);
    QProcess lecteur;
    bool pendant = false;
    qint64 duree = -1;
    QElapsedTimer t;
    QObject::connect(&lecteur, &QProcess::finished, [&] {
        duree = t.elapsed();
        pendant = fw::StoppableRun::running() != nullptr;
        if (fw::StoppableRun* r = fw::StoppableRun::running()) r->stop();
    });
    // The command started, then the reader once it runs (from the loop the command turns).
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    std::function<void()> guetter = [&] {
        if (fw::StoppableRun::running()) {
            t.start();
            lancerLecteur(lecteur, fenetre);
            return;
        }
        QMetaObject::invokeMethod(qApp, guetter, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(qApp, guetter, Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, [&db] { db.PushButton1.Push(); }, Qt::QueuedConnection);
    ASSERT_TRUE(runUntil([&] { return duree >= 0 && !fw::StoppableRun::running(); }, 120s));
    EXPECT_TRUE(pendant) << "the reader ended while the command ran";
    // Read to its end (what it found of the names is the other readings' to judge).
    const Lecture l = lectureFinie(QStringLiteral("during the command"), lecteur);
    EXPECT_TRUE(l.fautes.filter(QStringLiteral(": the reader failed")).isEmpty()) << l.fautes.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(l.menus.size(), 40) << "the menu bar read";
    const qint64 temoin = std::max(temoinAvant, marcheFilOccupe(fenetre));
    std::printf("the walk during the command: %lld ms; with the main thread busy without it %lld ms (the larger "
                "of before and after), idle %lld ms\n",
                duree, temoin, auRepos);
    const double lenteur = orvtest::lenteurMachine();
    EXPECT_LT(double(duree), std::max(3000 * lenteur, 3.0 * double(temoin)))
        << "the machine " << lenteur << " × slower, the walk with the main thread busy without the command "
        << temoin << " ms";
}

}  // namespace
