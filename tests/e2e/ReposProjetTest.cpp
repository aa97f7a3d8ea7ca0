// A project left alone once opened, as a user opens one (the recent-projects menu of the start window), with
// score pages on its slides: the program takes no processor time and its resident size stays flat; with pictures
// of the pages as annotations on hundreds of slides, walking every slide leaves it within what is kept. The
// pages of a project closed, of an import taken back, and those a killed import wrote, are let go.

#include "support/programme/CommeMain.h"
#include "ParcoursFixture.h"
#include "support/Enfants.h"
#include "support/Souris.h"

#include "export/WinExporter.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/playback/Lecture.h"
#include "mainwindow/scenario/EditionScenario.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "startwindow/ouverture/Images.h"
#include "stores/ImagesGardees.h"
#include "texts/tradGeneral.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/threads/WorkerPool.h"
#include "framework/shapes/PixmapShape.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <map>
#include <thread>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace {

using namespace orvtest;


// How long the thumbnails and the reading ahead after an opening, an import or a redo may take before the wait
// is a hang: over 2 min for 300 pages beside four times the cores' work (load 110 on 15 cores).
constexpr std::chrono::seconds kPlafondVignettes{600};

double processeur()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The event loop left to itself for `ms` (it waits for events as the program's own loop does, unlike runUntil's
// polling): the processor time the process took meanwhile, in seconds, and the most the resident size rose
// from a lower reading before it. Memory the opening's last work gives back as the wait begins (a sanitized run
// comes to it later) is not a move; a rise, or a rise after such a fall, is.
struct Repos {
    double processeur = 0, residentMin = 0, montee = 0;
};
Repos laisser(int ms)
{
    Repos r;
    r.residentMin = resident();
    const double avant = processeur();
    QEventLoop boucle;
    QTimer releve;
    QObject::connect(&releve, &QTimer::timeout, [&] {
        const double m = resident();
        r.residentMin = std::min(r.residentMin, m);
        r.montee = std::max(r.montee, m - r.residentMin);
    });
    releve.start(250);
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
    r.processeur = processeur() - avant;
    return r;
}

class ReposProjet : public Parcours {
protected:
    // The project named opened again through the start window's recent list, its opening's own work over.
    static void rouvrir(const QString& nom)
    {
        ASSERT_NO_FATAL_FAILURE(ouvrirRecent(nom));
        ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
        ASSERT_NO_FATAL_FAILURE(attendreFinOuverture());
    }
    // From the start: the long score below made and closed, then opened again through the start window, on its
    // first slide. Its pages' size, and the resident size at the start window and opened, in MB.
    void ouvrirPartitionLongue(int pages, double pas, double* mbPage, double* depart, double* ouverte)
    {
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerPartitionLongue(scratch() / "Partition.orvalune", pages, pas,
                                                     ton("ton.wav", pages * pas + 1), scratch() / "page.pdf", mbPage));
        ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
        *depart = resident();
        ASSERT_NO_FATAL_FAILURE(rouvrir(QStringLiteral("Partition")));
        *ouverte = resident();
        ASSERT_EQ(WinGen::instance().diapo, 1);
    }
};

// The plan painted again as an exposure of the window asks (another window moved away, the pointer over a
// control): the drawing ahead looks again at what it stands for.
void exposer()
{
    QWidget* plan = WinGen::instance().cPlan.widget();
    ASSERT_TRUE(plan);
    for (int i = 0; i < 2; ++i) {
        plan->repaint();
        ASSERT_TRUE(runPosted());
    }
}

// What the plan draws ahead (the neighbouring zooms, and the next slide where it has annotations) made, so that
// what follows measures the window at rest, not that work finishing late on a busy machine.
void attendreDessinEnAvance(bool suivante)
{
    const plan::Memoire& m = WinGen::instance().memoirePlan();
    ASSERT_TRUE(runUntil(
        [&] {
            return std::all_of(m.zoomsVoisins.begin(), m.zoomsVoisins.end(),
                               [](const plan::Memoire::ZoomVoisin& z) { return z.calque.ready(); }) &&
                   (!suivante || m.suivante.calque.ready());
        },
        60s))
        << "what is drawn ahead is made";
}

// Ceilings of the waits for a long score's thumbnails after its opening and for its movie's export (seconds
// alone, the thumbnails over 2 min beside four times the cores' work): they tell a hang, not a busy machine.
constexpr auto kVignettes = 600s, kExport = 900s;

TEST_F(ReposProjet, AnIdleMainWindowTakesNoProcessorTime)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Repos.orvalune", ton("ton.wav", 10.0)));
    ASSERT_TRUE(ecrirePartition(scratch() / "pages.pdf", 5));
    ASSERT_NO_FATAL_FAILURE(importerPdf(scratch() / "pages.pdf"));
    ASSERT_EQ(dict::diapoListe.size(), 5u);
    ASSERT_TRUE(rectangles(base(), 1, 1000, 3, QStringLiteral("&h3366AA")));
    ASSERT_TRUE(base().Commit());

    // Slides 2 to 5 with nothing of their own, then with three annotations each.
    for (const bool autres : {false, true}) {
        SCOPED_TRACE(autres ? "every slide with annotations" : "slides 2 to 5 without annotations");
        if (autres) {
            for (int k = 2; k <= 5; ++k) ASSERT_TRUE(rectangles(base(), k, k * 1000, 3, QStringLiteral("&h3366AA")));
            ASSERT_TRUE(base().Commit());
        }
        ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
        ASSERT_NO_FATAL_FAILURE(rouvrir(QStringLiteral("Repos")));
        const plan::Memoire& m = WinGen::instance().memoirePlan();
        ASSERT_NO_FATAL_FAILURE(attendreDessinEnAvance(autres));
        ASSERT_NO_FATAL_FAILURE(exposer());

        const Repos r = laisser(2500);
        EXPECT_LT(r.processeur, 0.25) << "processor seconds in 2.5 s without input";
        EXPECT_LT(r.montee, 8.0) << "MB the resident size rose without input";
        EXPECT_FALSE(m.suivantePrevue || m.zoomPrevu) << "no step of the drawing ahead is waiting";
    }
}

// Slides 6 to kDiapos showing the five pages in turn, with kParDiapo annotations each of which kImages are cut-outs
// of the pages (an 80 x 40 box of a 600 x 300 region), one in two with the white made transparent.
TEST_F(ReposProjet, PictureAnnotationsOnHundredsOfSlidesKeepTheMemoryBounded)
{
    constexpr int kDiapos = 200, kParDiapo = 20, kImages = 5;
    constexpr double kPas = 0.2;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Pages.orvalune", ton("ton.wav", kDiapos * kPas + 1)));
    // Five pages of a score (staves, clefs, notes in black on white), landscape, imported as a user does.
    ASSERT_TRUE(ecrirePartition(scratch() / "partition.pdf", 5, QSizeF(700, 540)));
    ASSERT_NO_FATAL_FAILURE(importerPdf(scratch() / "partition.pdf"));
    ASSERT_EQ(dict::diapoListe.size(), 5u);
    fw::Database& db = base();
    // Every slide kPas long, in the order of its id.
    for (int k = 1; k <= 5; ++k)
        ASSERT_TRUE(db.SQLExecute(
            QStringLiteral("update diapositives set debut=%1 where id=%2").arg(fw::Str((k - 1) * kPas)).arg(k)));
    for (int k = 6; k <= kDiapos; ++k) {
        ASSERT_TRUE(db.SQLExecute(QStringLiteral(
            "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
            "imageHo,zoom,verouillage,commentaire,contraste) select %1,'D%1',couleurFond,imageVisible,image,%2,imageX,"
            "imageY,imageW,imageH,imageWo,imageHo,zoom,verouillage,commentaire,contraste from diapositives where id=%3")
                                      .arg(k)
                                      .arg(fw::Str((k - 1) * kPas))
                                      .arg(1 + k % 5)))
            << db.ErrorMessage().toStdString();
        ASSERT_TRUE(projet::addDbAnnotation(db, k));
    }
    for (int k = 1; k <= kDiapos; ++k) {
        ASSERT_TRUE(rectangles(db, k, k * 1000, kParDiapo - kImages, QStringLiteral("&h3366AA")));
        for (int i = 0; i < kImages; ++i)
            ASSERT_TRUE(db.SQLExecute(
                QStringLiteral("insert into d%1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,transparence,"
                               "rotation,visible,calque,niveau,image,imageW,imageH,texte) select %2,'p',%3,%4,80,40,0.0,"
                               "100.0,'%5','&hFFFFFF','&h000000',%6,0,1,1,2,image,600,300,'' from diapositives where id=%7")
                    .arg(k)
                    .arg(k * 1000 + 500 + i)
                    .arg(40 + i * 150)
                    .arg(500 + (k % 3) * 40)
                    .arg(i % 2 ? QStringLiteral("imagePlus") : QStringLiteral("image"))
                    .arg(100 - i * 15)
                    .arg(1 + (k + i) % 5)))
                << db.ErrorMessage().toStdString();
    }
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());

    ASSERT_NO_FATAL_FAILURE(rouvrir(QStringLiteral("Pages")));
    WinGen& w = WinGen::instance();
    ASSERT_EQ(dict::aShape.at(kDiapos)->Count(), kParDiapo) << "every annotation of the last slide built";
    {
        const fw::Group2DPtr g = dict::aShape.at(kDiapos)->Value(kDiapos * 1000 + 500);
        ASSERT_TRUE(g && g->Count() > 0);
        const auto* page = dynamic_cast<const fw::PixmapShape*>(g->Item(0).get());
        ASSERT_TRUE(page && page->Source && !page->Image) << "the cut-out names its page and holds none";
        EXPECT_GT(page->Source->size().width(), 1000);
    }
    ASSERT_NO_FATAL_FAILURE(attendreDessinEnAvance(true));
    ASSERT_NO_FATAL_FAILURE(exposer());
    const Repos r = laisser(2500);
    EXPECT_LT(r.processeur, 0.25) << "processor seconds in 2.5 s without input";
    EXPECT_LT(r.montee, 8.0) << "MB the resident size rose without input";

    // Every slide in turn by Navigation's next-slide command, each drawn.
    const double avant = resident();
    double plus = avant;
    for (int k = 2; k <= kDiapos; ++k) {
        menu("MdiapoSuivante")->choose();
        ASSERT_TRUE(runUntil([&] { return w.diapo == k; })) << w.diapo << " for " << k;
        ASSERT_TRUE(runPosted());
        plus = std::max(plus, resident());
    }
    // What the walk may keep: the shapes' kept pictures, the stretched copies, eight backgrounds and the frames
    // drawn ahead, each within its own bound; the pages themselves are read once for every slide and annotation.
    EXPECT_LT(plus - avant, 400.0) << "MB the walk of " << kDiapos << " slides added (" << avant << " MB before)";

    // The last slide's cut-outs as the canvas shows them, against the same slide painted with nothing kept.
    w.redessincPlan = true;
    const QImage avec = vueDe(w.cPlan).convertToFormat(QImage::Format_RGB32);
    imagesGardees::activer(false);
    w.redessincPlan = true;
    const QImage sans = vueDe(w.cPlan).convertToFormat(QImage::Format_RGB32);
    imagesGardees::activer(true);
    ASSERT_EQ(avec.size(), sans.size());
    int ecarts = 0;
    for (int y = 0; y < avec.height(); ++y)
        for (int x = 0; x < avec.width(); ++x) ecarts += !procheRgb(avec.pixel(x, y), sans.pixel(x, y), 3);
    EXPECT_EQ(ecarts, 0) << "pixels that differ from the drawing with nothing kept";
}

// The colour of slide k's own picture below.
QRgb couleurGrande(int k) { return qRgb(40 + (k * 53) % 180, 200 - (k * 37) % 150, 60 + (k * 91) % 170); }

// Slides each showing a picture of its own of 3000 x 2000 (24 MB decoded) as a small annotation, "image" and
// "imagePlus" in turn: what is held of those pictures is the size they are drawn at, at the opening and along a
// walk of every slide, and each slide shows its picture in the frame drawn at its arrival, as the drawing with
// nothing kept does.
TEST_F(ReposProjet, BigPicturesShownSmallAreHeldAtTheSizeDrawn)
{
    constexpr int kDiapos = 40, kLargeur = 3000, kHauteur = 2000;
    constexpr double kPas = 0.2;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Grandes.orvalune", ton("ton.wav", kDiapos * kPas + 1)));
    ASSERT_NO_FATAL_FAILURE(importerPdfDeCouleurs(scratch() / "page.pdf", 1));
    // Slide k's picture is number k + 1, written as the import writes pictures.
    const fs::path images = scratch() / "Grandes.orvalune" / "IMAGES";
    fw::await(fw::WorkerPool::instance().parallelFor(kDiapos, [&](std::size_t i) {
        QImage grande(kLargeur, kHauteur, QImage::Format_RGB32);
        grande.fill(couleurGrande(int(i) + 1));
        grande.save(QString::fromStdString((images / (std::to_string(i + 2) + ".pct")).string()), "PNG");
    }));
    fw::Database& db = base();
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=9").arg(kDiapos + 1)));
    for (int k = 1; k <= kDiapos; ++k) {
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values "
                                                 "(%1,'g',%2,%3,'false')")
                                      .arg(k + 1)
                                      .arg(kLargeur)
                                      .arg(kHauteur)));
        if (k > 1) {
            ASSERT_TRUE(db.SQLExecute(QStringLiteral(
                "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,"
                "imageWo,imageHo,zoom,verouillage,commentaire,contraste) select %1,'D%1',couleurFond,imageVisible,"
                "image,%2,imageX,imageY,imageW,imageH,imageWo,imageHo,zoom,verouillage,commentaire,contraste from "
                "diapositives where id=1")
                                          .arg(k)
                                          .arg(fw::Str((k - 1) * kPas))))
                << db.ErrorMessage().toStdString();
            ASSERT_TRUE(projet::addDbAnnotation(db, k));
        }
        ASSERT_TRUE(db.SQLExecute(
            QStringLiteral("insert into d%1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,transparence,"
                           "rotation,visible,calque,niveau,image,imageW,imageH,texte) values (%2,'g',300,250,150,100,"
                           "0.0,100.0,'%3','&hFFFFFF','&h000000',100,0,1,1,2,%4,%5,%6,'')")
                .arg(k)
                .arg(k * 1000 + 1)
                .arg(k % 2 ? QStringLiteral("imagePlus") : QStringLiteral("image"))
                .arg(k + 1)
                .arg(kLargeur)
                .arg(kHauteur)))
            << db.ErrorMessage().toStdString();
    }
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    const double depart = resident();

    ASSERT_NO_FATAL_FAILURE(rouvrir(QStringLiteral("Grandes")));
    const double ouverte = resident();
    WinGen& w = WinGen::instance();
    ASSERT_EQ(w.diapo, 1);
    // Pixels of slide k's picture in the plan as it shows now.
    const auto montre = [&](int k) {
        const QImage vue = vueDe(w.cPlan).convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < vue.height(); ++y)
            for (int x = 0; x < vue.width(); ++x) n += procheRgb(vue.pixel(x, y), couleurGrande(k), 4);
        return n;
    };
    const int premiere = montre(1);
    EXPECT_GT(premiere, 2000) << "the first slide's picture in the first frame";
    EXPECT_LT(premiere, 150 * 100 * 2) << "drawn small";

    double plus = ouverte;
    std::size_t tenus = app().image.octetsTenus();
    int sansImage = 0;
    for (int k = 2; k <= kDiapos; ++k) {
        menu("MdiapoSuivante")->choose();
        ASSERT_TRUE(runUntil([&] { return w.diapo == k; })) << w.diapo << " for " << k;
        sansImage += montre(k) < 2000;
        ASSERT_TRUE(runPosted());
        plus = std::max(plus, resident());
        tenus = std::max(tenus, app().image.octetsTenus());
    }
    EXPECT_EQ(sansImage, 0) << "slides that did not show their picture at their arrival";
    int entieres = 0;
    for (int k = 1; k <= kDiapos; ++k) entieres += app().image.tenue(k + 1);
    EXPECT_EQ(entieres, 0) << "pictures held whole though drawn small";

    // The last slide as the canvas shows it, against the same slide painted with nothing kept.
    w.redessincPlan = true;
    const QImage avec = vueDe(w.cPlan).convertToFormat(QImage::Format_RGB32);
    imagesGardees::activer(false);
    w.redessincPlan = true;
    const QImage sans = vueDe(w.cPlan).convertToFormat(QImage::Format_RGB32);
    imagesGardees::activer(true);
    ASSERT_EQ(avec.size(), sans.size());
    int ecarts = 0;
    for (int y = 0; y < avec.height(); ++y)
        for (int x = 0; x < avec.width(); ++x) ecarts += !procheRgb(avec.pixel(x, y), sans.pixel(x, y), 3);
    EXPECT_EQ(ecarts, 0) << "pixels that differ from the drawing with nothing kept";

    const double entiere = double(kLargeur) * kHauteur * 4 / (1024.0 * 1024.0);
    std::printf("[ figures ] %d pictures of %.0f MB drawn small: %.0f MB at the start window, %.0f MB opened, "
                "%.0f MB at most walking every slide; at most %.1f MB of pictures held\n",
                kDiapos, entiere, depart, ouverte, plus, double(tenus) / (1024.0 * 1024.0));
    // The slides' page (some 6 MB) and every picture at the size drawn, with its look: a few MB, where the whole
    // pictures would be 24 MB each.
    EXPECT_LT(tenus, std::size_t(32) << 20) << "bytes of pictures held";
    // Whole, the pictures would take 940 MB. The opening reads each once for its thumbnail, on every core, and
    // the workers' heaps keep their tops (up to 16 MB each); under the address sanitizer what they freed waits
    // in its quarantine (256 MB at most).
#if defined(__SANITIZE_ADDRESS__)
    constexpr double quarantaine = 256.0;
#else
    constexpr double quarantaine = 0.0;
#endif
    EXPECT_LT(plus - depart, 400.0 + quarantaine) << "MB the opening and the walk added";
}

// The first slide shows cut-outs of a score page that is not its own page: the opening, which decodes every
// picture for its thumbnail, keeps the page whole for the first frames, which then decode nothing themselves.
// (A picture larger than a page is decoded when drawn, at the size drawn: BigPicturesShownSmall above.)
TEST_F(ReposProjet, TheFirstSlidesCutOutsOfAPageComeDecodedWithTheOpening)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Coupes.orvalune", ton("ton.wav", 3.0)));
    ASSERT_NO_FATAL_FAILURE(importerPdfDeCouleurs(scratch() / "page.pdf", 1));
    const fs::path images = scratch() / "Coupes.orvalune" / "IMAGES";
    struct Image {
        int id, largeur, hauteur;
    };
    const Image page{2, 1447, 1118};
    fw::Database& db = base();
    for (const Image& i : {page}) {
        QImage im(i.largeur, i.hauteur, QImage::Format_RGB32);
        im.fill(couleurGrande(i.id));
        ASSERT_TRUE(im.save(QString::fromStdString((images / (std::to_string(i.id) + ".pct")).string()), "PNG"));
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values "
                                                 "(%1,'g',%2,%3,'false')")
                                      .arg(i.id)
                                      .arg(i.largeur)
                                      .arg(i.hauteur)));
    }
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("update info set valeur='3' where id=9")));
    // Ten cut-outs of the page, each a region of 600 x 300 in a box of 80 x 40.
    for (int k = 0; k < 10; ++k) {
        const Image& i = page;
        ASSERT_TRUE(db.SQLExecute(
            QStringLiteral("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,transparence,"
                           "rotation,visible,calque,niveau,image,imageW,imageH,texte) values (%1,'c',%2,%3,80,40,0.0,"
                           "100.0,'image','&hFFFFFF','&h000000',100,0,1,1,2,%4,600,300,'')")
                .arg(1000 + k)
                .arg(40 + (k % 5) * 120)
                .arg(60 + (k / 5) * 120)
                .arg(i.id)))
            << db.ErrorMessage().toStdString();
    }
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    const std::size_t avant = app().image.decodages();

    ASSERT_NO_FATAL_FAILURE(rouvrir(QStringLiteral("Coupes")));
    WinGen& w = WinGen::instance();
    ASSERT_EQ(w.diapo, 1);
    EXPECT_GT(pixelsProches(w.cPlan, couleurGrande(page.id), 0, 0, w.cPlan.Width(), w.cPlan.Height()), 1000)
        << "the page's cut-outs in the first frame";
    EXPECT_TRUE(app().image.tenue(page.id)) << "the page held from the opening";
    EXPECT_EQ(app().image.decodages() - avant, 0u) << "pictures the first frames decoded themselves";
}

// The size in memory of one stored page, in MB.
double mbPage(const PictureRef& p) { return p ? double(p->Width()) * p->Height() * 4 / (1024.0 * 1024.0) : 0; }

// Pixels of the plan near black: the ink of a score page.
int encre(WinGen& w)
{
    w.redessincPlan = true;
    return pixelsProches(w.cPlan, qRgb(0, 0, 0), 0, 0, w.cPlan.Width(), w.cPlan.Height());
}

// What the README's "What is kept in memory" states a walk of a long score stays within, above the start window:
// the run's picture budget (fw::PictureBudget: the pages decoded, their stretched copies, the backgrounds, the
// shapes' pictures, the frames drawn ahead), the heaps' tops that the eight workers reading and drawing at once
// and the painting thread keep between two givings back (16 MB each), the memory made ready for the next frame's
// new pictures (16 MB) and the thumbnails (20 by 20, one a page).
double borneParcours(int pages)
{
    const double budget = double(fw::PictureBudget::instance().bound()) / (1024.0 * 1024.0);
    return budget + 9 * 16.0 + 16.0 + pages * 20.0 * 20.0 * 4.0 / (1024.0 * 1024.0);
}
// Under the address sanitizer the freed pages also wait in its quarantine (256 MB at most) before they go.
constexpr double quarantaine()
{
#if defined(__SANITIZE_ADDRESS__)
    return 256.0;
#else
    return 0.0;
#endif
}

// A score of kPages different pages, one a slide: opened, left alone, then walked slide by slide to its end and
// back to its start, the resident size read at each slide stays within the README's bound, and each slide shows
// its own page in the frame drawn at its arrival. The opening holds the first slide's page alone, the next one
// read ahead, and the thumbnails of the others come after it.
TEST_F(ReposProjet, AScoreOfHundredsOfPagesOpensAndIsWalkedWithinTheBound)
{
    constexpr int kPages = 300;
    constexpr double kPas = 0.2;
    double page = 0, depart = 0, ouverte = 0;
    ASSERT_NO_FATAL_FAILURE(ouvrirPartitionLongue(kPages, kPas, &page, &depart, &ouverte));
    WinGen& w = WinGen::instance();
    const auto montre = [&](int k) {
        const QImage vue = vueDe(w.cPlan).convertToFormat(QImage::Format_RGB32);
        return procheRgb(vue.pixel(vue.width() / 2, vue.height() / 2), couleurPartition(k), 6);
    };
    EXPECT_TRUE(montre(1)) << "the first slide's page in the first frame";
    EXPECT_LT(app().imageTumb.count(), std::size_t(kPages)) << "thumbnails made before the first frame";
    // The opening decodes the first slide's page alone; the next one comes by the reading ahead once it is shown.
    ASSERT_TRUE(runUntil([] { return !app().image.enLecture(); }, 60s));
    EXPECT_TRUE(app().image.tenue(2)) << "the next slide's page read ahead";
    EXPECT_FALSE(app().image.tenue(3)) << "a page the first frames do not show decoded at the opening";
    EXPECT_LE(app().image.octetsTenus(), std::size_t(2 * page * 1024 * 1024 + 1)) << "pages held from the opening";
    ASSERT_TRUE(runUntil([] { return !projet::vignettesEnAttente(); }, kVignettes));
    EXPECT_EQ(app().imageTumb.count(), std::size_t(kPages)) << "every page's thumbnail after the opening";
    {
        const QImage bande = vueDe(w.cScenario).convertToFormat(QImage::Format_RGB32);
        const double x = scenario::geometrie(w).x((kPages - 1) * kPas) + 6;
        ASSERT_LT(x, bande.width());
        EXPECT_TRUE(procheRgb(bande.pixel(int(x), 138), couleurPartition(kPages), 40))
            << "the last slide's thumbnail on the time line";
    }
    ASSERT_NO_FATAL_FAILURE(exposer());
    ASSERT_NO_FATAL_FAILURE(attendreFinDuTravail(kVignettes));
    const Repos r = laisser(2500);
    EXPECT_LT(r.montee, 8.0) << "MB the resident size rose without input";

    // To the end by the next-slide command, and back to the start by the previous-slide one.
    const double borne = borneParcours(kPages);
    double plus = ouverte;
    int sansPage = 0, auDela = 0;
    std::vector<int> ordre;
    for (int k = 2; k <= kPages; ++k) ordre.push_back(k);
    for (int k = kPages - 1; k >= 1; --k) ordre.push_back(k);
    for (const int k : ordre) {
        menu(k > w.diapo ? "MdiapoSuivante" : "MdiapoPrec")->choose();
        ASSERT_TRUE(runUntil([&] { return w.diapo == k; })) << w.diapo << " for " << k;
        sansPage += !montre(k);
        ASSERT_TRUE(runPosted());
        const double m = resident();
        plus = std::max(plus, m);
        if (m - depart > borne + quarantaine() && ++auDela <= 3)
            ADD_FAILURE() << m - depart << " MB above the start at slide " << k;
    }
    EXPECT_EQ(sansPage, 0) << "slides that did not show their own page at their arrival";

    // Slides far from the one shown, reached by a click on the time line: their pages were let go,
    // and the first frame shows them, read once (on a worker, with the neighbours' read ahead).
    for (const int loin : {150, 90, 220}) {
        SCOPED_TRACE(loin);
        ASSERT_FALSE(app().image.tenue(loin));
        // The previous slide's neighbours, read ahead on the workers, are read before the count starts (on a busy
        // machine their reading ends later).
        ASSERT_TRUE(runUntil([] { return !app().image.enLecture(); }, 60s));
        const std::size_t lues = app().image.decodages();
        // On the time line's ruler, early in the slide's span (a press there moves the play head to the next tenth).
        const QPoint ou(fw::toInt(std::round(scenario::geometrie(w).x((loin - 1) * kPas + 0.05))), 10);
        ASSERT_LT(ou.x(), w.cScenario.Width()) << "the slide's time on the time line as shown";
        orvtest::cliquer(w.widget(), dansFenetre(w.cScenario.widget(), ou));
        ASSERT_TRUE(runUntil([&] { return w.diapo == loin; })) << w.diapo;
        EXPECT_TRUE(montre(loin)) << "the far slide's page in its first frame";
        ASSERT_TRUE(runPosted());
        EXPECT_LE(app().image.decodages() - lues, 3u) << "pages decoded for the far slide and its two neighbours";
    }

    std::printf("[ figures ] %d pages of %.1f MB: %.0f MB at the start window, %.0f MB opened, %.0f MB at most "
                "walking every slide forth and back (bound %.0f MB above the start); %.0f MB of pictures held\n",
                kPages, page, depart, ouverte, plus, borne, double(app().image.octetsTenus()) / (1024.0 * 1024.0));
    EXPECT_LE(app().image.octetsTenus(), TableImages::kOctets);
    // The opening holds the first slides' pages; the walk the pictures' bound, the backgrounds and frames kept,
    // and what the workers' heaps keep of the pages they read (up to 16 MB each): far below the project's pages.
    // Under the address sanitizer the freed pages also wait in its quarantine (256 MB at most) before they go. On
    // a busy machine the pages read ahead for the slides passed pile up on the workers until they are done with
    // (some 550 to 850 MB measured beside stress-ng): still far below the project's 1.8 GB of pages.
    EXPECT_EQ(auDela, 0) << "slides where the run was above the README's bound of " << borne << " MB";
    EXPECT_LT(ouverte - depart, 60.0 + quarantaine()) << "MB the opening added";
}

// A score of 300 different pages just opened, its thumbnails still being made: the next slide, the one after
// it and a far slide reached by a click on its bar each show their own page in their first frame, within the time
// of what that takes when nothing is put before it, measured beside them in the same conditions (the thumbnails
// under way, the machine as busy): a step to a slide whose page is held, and a page decoded on a thread of the
// test's own. The page the user goes to is decoded before the thumbnails' pages and the reading ahead, not after
// them. A far slide whose bar the pointer rests on before the press has its page read and its background made
// meanwhile: from the press, its page shows within the time of a step to a slide whose page is held. That page
// stays while the pointer rests, whatever the picture budget lets go, and goes once the pointer leaves.
TEST_F(ReposProjet, AScoreJustOpenedShowsThePageOfEachSlideReachedAtOnce)
{
    constexpr int kPages = 300;
    constexpr double kPas = 0.2;
    double page = 0;
    const fs::path paquet = scratch() / "Partition.orvalune";
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerPartitionLongue(paquet, kPages, kPas, ton("ton.wav", kPages * kPas + 1),
                                                 scratch() / "page.pdf", &page));
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Partition")));
    // At once, as a user goes on: the opening's own work may still be going on.
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    WinGen& w = WinGen::instance();
    // The slide reached by a step (the next-slide command) or by a click on its bar on the time line (with
    // `repos`, the pointer brought there first and left until the slide it is over has its page and background
    // made); the time from the command or the press until its first frame shows its own page, in ms (-1 when it
    // showed another).
    const auto aller = [&](int& k, bool repos = false) -> double {
        const int avant = w.diapo;
        auto debut = std::chrono::steady_clock::now();
        if (k == avant + 1) {
            menu("MdiapoSuivante")->choose();
        } else {
            // On the slides' track, at the pixel nearest the slide's middle (a pixel spans more than a slide of
            // the whole piece: the one the press makes current is the slide reached).
            const int x = fw::toInt(std::round(scenario::geometrie(w).x((k - 0.5) * kPas)));
            if (x >= w.cScenario.Width()) return -2;
            const QPoint ou = dansFenetre(w.cScenario.widget(), QPoint(x, 137));
            if (repos) {
                orvtest::bouger(w.widget(), ou);
                if (!runUntil([] { return playback::diapoSurvoleePrete() > 0; }, 30s)) {
                    ADD_FAILURE() << "the slide under the pointer was not made ready for " << k;
                    return -4;
                }
                debut = std::chrono::steady_clock::now();
            }
            orvtest::cliquer(w.widget(), ou);
        }
        if (!runUntil([&] { return w.diapo != avant && std::abs(w.diapo - k) <= 1; }, 30s)) {
            ADD_FAILURE() << "slide " << w.diapo << " for " << k;
            return -3;
        }
        k = w.diapo;
        // What the screen shows, as the window system has it: its own page, or another one until then.
        const auto affiche = [&] {
            const QImage vue = vueAffichee(w.cPlan);
            return vue.isNull() ? QRgb(0) : vue.pixel(vue.width() / 2, vue.height() / 2);
        };
        if (!runUntil([&] { return procheRgb(affiche(), couleurPartition(k), 6); }, 30s)) return -1;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    };
    // The controls, taken between the moves: a step to the next slide once its page is read ahead (nothing to
    // decode), and the decoding of a page no slide shows, on a thread of the test's own as on a worker.
    double pasTenu = 0, decodage = 0;
    const auto pasDeControle = [&] {
        const int suivante = w.diapo + 1;
        if (!runUntil([&] { return app().image.tenue(suivante); }, 30s)) {
            ADD_FAILURE() << "the page of " << suivante << " was not read ahead";
            return;
        }
        int k = suivante;
        const double ms = aller(k);
        EXPECT_GE(ms, 0) << "slide " << k << ", its page held, showed another page";
        pasTenu = std::max(pasTenu, ms);
    };
    const auto decodageDeControle = [&](int k) {
        EXPECT_FALSE(app().image.tenue(k));
        double ms = 0;
        std::thread([&] {
            const auto debut = std::chrono::steady_clock::now();
            const auto lue = fw::Picture::Open(QString::fromStdString((paquet / "IMAGES" / (std::to_string(k) + ".pct")).string()));
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
            EXPECT_TRUE(lue);
        }).join();
        decodage = std::max(decodage, ms);
    };
    struct Pas {
        int diapo;
        double ms;
    };
    // Right after the opening: the thumbnails of the pages are being made.
    const bool enCours = projet::vignettesEnAttente();
    std::vector<Pas> premiers;
    for (int k : {2, 3}) premiers.push_back({k, aller(k)});
    pasDeControle();
    decodageDeControle(kPages / 5);
    int loin = kPages * 4 / 5;
    premiers.push_back({loin, aller(loin)});
    pasDeControle();
    decodageDeControle(kPages * 2 / 5);
    const bool controlesEnCours = projet::vignettesEnAttente();
    // Still among the thumbnails, another far slide, the pointer resting on its bar first.
    int reposee = kPages * 3 / 5;
    ASSERT_FALSE(app().image.tenue(reposee)) << "the far slide's page read before the pointer came";
    const double msReposee = aller(reposee, true);
    const bool encoreEnCours = projet::vignettesEnAttente();
    std::printf("[ figures ] %d pages of %.1f MB, thumbnails %s at the first step: slides %d, %d, %d shown in "
                "%.1f, %.1f, %.1f ms; slide %d, the pointer resting on its bar, %.1f ms from the press (thumbnails "
                "%s); controls (thumbnails %s): a step to a held page %.1f ms, a page decoded %.1f ms\n",
                kPages, page, enCours ? "under way" : "made", premiers[0].diapo, premiers[1].diapo, premiers[2].diapo,
                premiers[0].ms, premiers[1].ms, premiers[2].ms, reposee, msReposee,
                encoreEnCours ? "under way" : "made", controlesEnCours ? "under way" : "made", pasTenu, decodage);
    // The far slide whose page and background were made while the pointer rested: its first frame as quick as a
    // step to a held page, twice it and 5 ms (a frame that decoded its page after the press takes several times
    // that).
    EXPECT_GE(msReposee, 0) << "slide " << reposee << ", the pointer resting on it, showed another page";
    EXPECT_LE(msReposee, 2 * pasTenu + 5) << "ms from the press until slide " << reposee << " showed its page";
    // Twice a step with its page's decoding, and a frame and a half more: a step that waited for the thumbnails'
    // pages took seconds.
    const double borne = 2 * (pasTenu + decodage) + 25;
    for (const Pas& p : premiers) {
        EXPECT_GE(p.ms, 0) << "slide " << p.diapo << " showed another page in its first frame";
        EXPECT_LE(p.ms, borne) << "ms until slide " << p.diapo << " showed its page";
    }
    ASSERT_TRUE(runUntil([] { return !projet::vignettesEnAttente() && !app().image.enLecture(); }, kPlafondVignettes));

    // The resting pointer holds its page while the picture budget wants it back (squeezed to nothing, as when
    // other pictures claim it before the press), and lets it go when it leaves the slide, or the time line.
    ASSERT_TRUE(runUntil([] { return !app().image.enLecture(); }, 60s));
    fw::PictureBudget& budget = fw::PictureBudget::instance();
    const std::size_t bound = budget.bound();
    const auto serrerBudget = [&] {
        budget.setBound(1);
        budget.settle();
        budget.setBound(bound);
    };
    // Whether the page of slide k, let go by the table, still serves undecoded (somebody holds it).
    const auto servieTelleQuelle = [&](int k) {
        EXPECT_FALSE(app().image.tenue(k)) << "the table let the page of " << k << " go";
        const std::size_t lues = app().image.decodages();
        return app().image[k] && app().image.decodages() == lues;
    };
    const auto survoler = [&](int k) {
        const int x = fw::toInt(std::round(scenario::geometrie(w).x((k - 0.5) * kPas)));
        orvtest::bouger(w.widget(), dansFenetre(w.cScenario.widget(), QPoint(x, 137)));
        return runUntil([&] { return playback::diapoSurvoleePrete() == k; }, 30s);
    };
    for (const int k : {kPages / 3, kPages / 3 + 10}) ASSERT_FALSE(app().image.tenue(k)) << k;
    ASSERT_TRUE(survoler(kPages / 3)) << "the slide under the pointer was not made ready";
    serrerBudget();
    EXPECT_TRUE(servieTelleQuelle(kPages / 3)) << "the resting pointer's page let go before the press";
    ASSERT_TRUE(survoler(kPages / 3 + 10));
    serrerBudget();
    EXPECT_FALSE(servieTelleQuelle(kPages / 3)) << "the page of the slide the pointer left is still held";
    EXPECT_TRUE(servieTelleQuelle(kPages / 3 + 10));
    orvtest::bouger(w.widget(), dansFenetre(w.cPlan.widget()));
    ASSERT_TRUE(runUntil([] { return playback::diapoSurvoleePrete() == 0; }, 30s));
    serrerBudget();
    EXPECT_FALSE(servieTelleQuelle(kPages / 3 + 10)) << "the page is still held after the pointer left the time line";
    // Squeezed while the pointer rests, then pressed: the slide's own page in its first frame.
    int pressee = kPages / 3 + 20;
    ASSERT_TRUE(survoler(pressee));
    serrerBudget();
    EXPECT_GE(aller(pressee), 0) << "slide " << pressee << " showed another page";
}

// Scores of 150, 500 and 1,000 different pages, one a slide, walked by Shift+Right to their end and back by
// Shift+Left, the keys going to the main window as the window system hands them: at each slide the resident size
// stays within the README's bound above the start window, derived from the picture budget, whatever the length.
class ReposLongueurs : public ReposProjet, public ::testing::WithParamInterface<int> {};

TEST_P(ReposLongueurs, AScoreWalkedForthAndBackByItsKeysStaysWithinTheBoundDerivedFromThePictureBudget)
{
    const int pages = GetParam();
    double page = 0, depart = 0, ouverte = 0;
    ASSERT_NO_FATAL_FAILURE(ouvrirPartitionLongue(pages, 0.2, &page, &depart, &ouverte));
    WinGen& w = WinGen::instance();
    QWidget* fenetre = w.widget()->window();
    const double borne = borneParcours(pages);
    double plus = ouverte;
    int auDela = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (const bool avant : {true, false}) {
        for (int n = 1; n < pages; ++n) {
            const int k = avant ? n + 1 : pages - n;
            frapper(fenetre, avant ? Qt::Key_Right : Qt::Key_Left, QString(), Qt::ShiftModifier);
            ASSERT_TRUE(runUntil([&] { return w.diapo == k; })) << w.diapo << " for " << k;
            ASSERT_TRUE(runPosted());
            const double m = resident();
            plus = std::max(plus, m);
            if (m - depart > borne + quarantaine() && ++auDela <= 3)
                ADD_FAILURE() << m - depart << " MB above the start at slide " << k;
        }
    }
    std::printf("[ figures ] %d pages of %.1f MB walked by the keys in %.0f s: %.0f MB at the start window, %.0f MB "
                "opened, %.0f MB at most (bound %.0f MB above the start); %.0f MB kept of pictures\n",
                pages, page, std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(), depart,
                ouverte, plus, borne, double(fw::PictureBudget::instance().total()) / (1024.0 * 1024.0));
    EXPECT_EQ(auDela, 0) << "slides where the run was above the README's bound of " << borne << " MB";
    EXPECT_LE(fw::PictureBudget::instance().total(), fw::PictureBudget::instance().bound() + (std::size_t(16) << 20))
        << "the budget held once the walk is over";
}

INSTANTIATE_TEST_SUITE_P(Pages, ReposLongueurs, ::testing::Values(150, 500, 1000),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param); });

// A movie of a long score's whole, exported through the export window at its defaults: the resident size, read
// all along on a thread of the test's own, stays within 200 MB of what the program held before the export (what
// it draws of the pages goes as it goes on, the export holding the pictures' budget to a little above what was
// kept before it), and the movie holds every frame.
TEST_F(ReposProjet, AMovieOfALongScoresWholeStaysWithinTwoHundredMegabytesOfBefore)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory aside on purpose";
#endif
    constexpr int kPages = 300;
    constexpr double kPas = 0.2;
    double page = 0, depart = 0, ouverte = 0;
    ASSERT_NO_FATAL_FAILURE(ouvrirPartitionLongue(kPages, kPas, &page, &depart, &ouverte));
    ASSERT_TRUE(runUntil([] { return !projet::vignettesEnAttente(); }, kVignettes));
    ASSERT_TRUE(runPosted());

    const fs::path film = scratch() / "Partition.m4v";
    app().menuBar().runEnablingPass();
    menu("Mexporter")->choose();
    ASSERT_TRUE(WinExporter::isOpen());
    WinExporter& e = WinExporter::instance();
    e.tbExporter1.item(QStringLiteral("ToolItem2"))->push();
    ASSERT_TRUE(runPosted());
    const double avant = resident();
    // The most seen above `avant`, in MB, read every 20 ms until the export's end.
    struct Releve {
        std::atomic<bool> fini{false};
        std::atomic<int> plus{0};
        std::thread fil;
        ~Releve()
        {
            fini.store(true);
            if (fil.joinable()) fil.join();
        }
    } releve;
    releve.fil = std::thread([&] {
        while (!releve.fini.load()) {
            releve.plus.store(std::max(releve.plus.load(), int(resident() - avant)));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
    const auto debut = std::chrono::steady_clock::now();
    e.PushButton11.Push();
    ASSERT_TRUE(runUntil([] { return !WinExporter::isOpen(); }, kExport)) << "the export ended";
    releve.fini.store(true);
    releve.fil.join();
    const int plus = releve.plus.load();
    ASSERT_TRUE(fs::exists(film));
    std::printf("[ figures ] a movie of %d pages (%.0f s): %.0f MB before, %d MB at most above it, %.1f s\n", kPages,
                kPages * kPas, avant, plus,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    EXPECT_LE(plus, 200) << "MB above what the program held before the export";
}

// A long score closed, then a project of one page made and opened: nothing of the score's pages is held any
// more, and a slide that names a picture number the new project lacks shows none, though the score had one
// under it. (The resident size is printed, not bounded: what the workers freed stays partly at the tops of
// their heaps, up to the allocator's pad each, whatever the project.)
TEST_F(ReposProjet, AClosedProjectLetsItsPicturesGo)
{
    constexpr int kPages = 30;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Long.orvalune", ton("long.wav", 12.0)));
    ASSERT_TRUE(ecrirePartition(scratch() / "partition.pdf", kPages, QSizeF(700, 540)));
    ASSERT_NO_FATAL_FAILURE(importerPdf(scratch() / "partition.pdf"));
    ASSERT_EQ(app().image.count(), kPages);
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(rouvrir(QStringLiteral("Long")));
    ASSERT_EQ(app().image.count(), kPages);
    const double avecLong = resident();
    std::vector<std::weak_ptr<fw::Picture>> pages;
    for (int id : app().image.ids()) pages.push_back(app().image[id]);
    for (const auto& [id, p] : app().imageTumb) pages.push_back(p);

    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    EXPECT_EQ(app().image.count() + app().imageTumb.count(), 0);
    EXPECT_EQ(std::count_if(pages.begin(), pages.end(), [](const auto& p) { return !p.expired(); }), 0)
        << "pictures of the closed project still held";
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Court.orvalune", ton("court.wav", 3.0)));
    ASSERT_NO_FATAL_FAILURE(importerPdfDeCouleurs(scratch() / "couleur.pdf", 1));
    ASSERT_EQ(app().image.count(), 1);
    std::printf("[ figures ] score of %d pages open: %.0f MB; closed, then a one-page project: %.0f MB\n", kPages,
                avecLong, resident());

    // Slide 1 names picture 20, which only the score had.
    executer(QStringLiteral("update diapositives set image=20 where id=1"));
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(rouvrir(QStringLiteral("Court")));
    EXPECT_FALSE(app().image.has(20));
    EXPECT_LT(encre(WinGen::instance()), 50) << "the score's page shown on the other project's slide";
}

// Twenty openings in a row through the start window's recent list, as a user goes from project to project: two
// projects of a few pages, and the tenth a long score of 300 pages. Once the score is closed, the run comes back to
// what the small projects needed before it: the score's pictures, thumbnails, kept shapes and statements go with
// it, and what the heaps freed goes back to the system.
TEST_F(ReposProjet, TwentyOpeningsWithALongScoreAmongThemComeBackToWhatTheOpenProjectNeeds)
{
    constexpr int kPages = 300, kOuvertures = 20, kLongue = 10;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    double page = 0;
    ASSERT_NO_FATAL_FAILURE(creerPartitionLongue(scratch() / "Partition.orvalune", kPages, 0.2,
                                                 ton("long.wav", kPages * 0.2 + 1), scratch() / "page.pdf", &page));
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    for (const char* nom : {"Court", "Autre"}) {
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / (std::string(nom) + ".orvalune"), ton("court.wav", 5.0)));
        ASSERT_NO_FATAL_FAILURE(importerPdfDeCouleurs(scratch() / (std::string(nom) + ".pdf"), 5));
        ASSERT_TRUE(rectangles(base(), 1, 1000, 20, QStringLiteral("&h3366AA")));
        ASSERT_TRUE(base().Commit());
        ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    }

    // The resident size with each small project open, its opening's work over, once what the heaps freed went
    // back: what the run holds, not the free tops the last work left in the heaps (up to 16 MB each, which the
    // next work takes again).
    const auto tenu = [] {
        fw::WorkerPool::instance().giveBackHeaps();
        EXPECT_TRUE(runUntil([] { return !fw::WorkerPool::instance().heapCutsPending(); }, 60s));
        return resident();
    };
    std::vector<double> avant, apres;
    double avecLongue = 0;
    for (int k = 1; k <= kOuvertures; ++k) {
        SCOPED_TRACE(k);
        const bool longue = k == kLongue;
        ASSERT_NO_FATAL_FAILURE(rouvrir(QString::fromLatin1(longue ? "Partition" : k % 2 ? "Court" : "Autre")));
        ASSERT_TRUE(runUntil([] { return !projet::vignettesEnAttente(); }, kVignettes));
        ASSERT_NO_FATAL_FAILURE(exposer());
        if (longue) {
            // A few slides walked, as a user looks into it.
            WinGen& w = WinGen::instance();
            for (int d = 2; d <= 30; ++d) {
                menu("MdiapoSuivante")->choose();
                ASSERT_TRUE(runUntil([&] { return w.diapo == d; }));
            }
            ASSERT_TRUE(runPosted());
            avecLongue = tenu();
        } else {
            (k < kLongue ? avant : apres).push_back(tenu());
        }
        ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
        EXPECT_EQ(app().image.count() + app().imageTumb.count(), 0) << "pictures of the project closed";
    }
    std::printf("[ figures ] resident with each project open (MB):");
    for (double r : avant) std::printf(" %.0f", r);
    std::printf(" | the score: %.0f |", avecLongue);
    for (double r : apres) std::printf(" %.0f", r);
    std::printf("\n");
    // Against the largest before the score, once the first openings have made what every opening makes once (the
    // windows, the fonts, the libraries): the score's pages are 1.8 GB, the few walked 180 MB; what stays of them
    // at most what the heaps of the threads still at work keep free (the plan's drawing helpers, some 16 MB each):
    // 0 to 12 MB measured alone, up to 40 MB beside other runs of the same test, where it held 100 MB more.
    // Since the pages the workers decode are mapped on their own, 1 MB beside stress-ng --cpu 15 (53 and 80 MB
    // before, when the workers' heaps kept them).
    const double reference = *std::max_element(avant.begin() + 2, avant.end());
    const double ensuite = *std::min_element(apres.begin(), apres.end());
    const double dernier = apres.back();
    EXPECT_LT(ensuite - reference, 48.0 + quarantaine() / 4) << "MB the score left after its close";
    EXPECT_LT(dernier - reference, 64.0 + quarantaine() / 4) << "MB the last opening holds above those before the score";
}

// Five pages imported then taken back by Ctrl+Z, again and again: the run holds what it held after the first
// cycle; the last import done again by Ctrl+R shows its pages.
TEST_F(ReposProjet, ImportAndUndoCyclesStayFlat)
{
    constexpr int kCycles = 8, kPages = 5;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Cycles.orvalune", ton("ton.wav", 10.0)));
    ASSERT_TRUE(ecrirePartition(scratch() / "partition.pdf", kPages, QSizeF(700, 540)));
    WinGen& w = WinGen::instance();
    const auto touche = [&](int k) {
        if (WinSona::isOpen()) WinSona::instance().Close();
        ASSERT_TRUE(runUntil([] { return !WinSona::isOpen(); }));
        frapper(w.widget(), k, QString(), Qt::ControlModifier);
    };
    std::vector<double> apres;
    double page = 0;
    for (int c = 0; c < kCycles; ++c) {
        SCOPED_TRACE(c);
        const int position = app().historiquePosition;
        ASSERT_NO_FATAL_FAILURE(importerPdf(scratch() / "partition.pdf"));
        ASSERT_EQ(app().image.count(), kPages);
        page = mbPage(app().image[app().image.ids().front()]);
        ASSERT_NO_FATAL_FAILURE(touche(Qt::Key_Z));
        ASSERT_TRUE(runUntil([&] { return app().historiquePosition == position; }));
        ASSERT_TRUE(runPosted());
        EXPECT_EQ(app().image.count() + app().imageTumb.count(), 0) << "the pages taken back";
        apres.push_back(resident());
    }
    std::printf("[ figures ] resident after each of %d import and undo cycles of %d pages (MB):", kCycles, kPages);
    for (double r : apres) std::printf(" %.0f", r);
    std::printf("\n");
    // An undone import kept for ever added its five pages (32 MB) every cycle, seven times over the cycles after
    // the first. What the heaps keep of freed pages moves by two or three pages over them, more on a busy machine
    // where each import's thread may leave its own heap: less than one import's pages in all.
    // Under the address sanitizer the freed pages also wait in its quarantine before they go: some 20 to 36 MB
    // more over the cycles, measured, against the 220 MB an undone import kept for ever would add.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double quarantaine = 64.0;
#else
    constexpr double quarantaine = 0.0;
#endif
    EXPECT_LT(apres.back() - apres.front(), double(kPages) * page + quarantaine)
        << "MB the cycles after the first added (a page is " << page << " MB)";

    const int position = app().historiquePosition;
    ASSERT_NO_FATAL_FAILURE(touche(Qt::Key_R));
    ASSERT_TRUE(runUntil([&] { return app().historiquePosition == position + 1; }));
    ASSERT_EQ(app().image.count(), kPages) << "the import done again";
    ASSERT_TRUE(runUntil([&] { return w.diapo >= 1; }));
    EXPECT_GT(encre(w), 1000) << "the slide shows its page again";
}

// A PDF of a few hundred pages imported through the picture import window, its resident size read as the pages
// come: each page is drawn, written to the package and let go, so that the import holds about what it held after
// its first pages whatever the document's length; its slides then show their pages.
TEST_F(ReposProjet, AManyPagePdfImportsWithinAFlatBound)
{
    constexpr int kPages = 300;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Import.orvalune", ton("ton.wav", 60.0)));
    // Pages of 200 by 150 points: 800 by 600 pixels stored, 1.8 MB decoded; 300 of them are twice the pictures'
    // bound.
    ASSERT_TRUE(ecrirePartition(scratch() / "long.pdf", kPages, QSizeF(200, 150)));
    ASSERT_TRUE(runPosted());
    const double avant = resident();

    app().menuBar().Child(QStringLiteral("addimage"))->choose();
    ASSERT_TRUE(WinImage::isOpen());
    WinImage& wi = WinImage::instance();
    wi.tbImage1.Item(3)->push();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(scratch() / "long.pdf"));
    wi.PushButton8.Push();
    ASSERT_TRUE(wi.PushButton12.Enabled());
    // The resident size at each page the progress shows.
    std::vector<double> parPage(std::size_t(kPages + 1), 0.0);
    double plus = avant;
    QTimer releve;
    QObject::connect(&releve, &QTimer::timeout, [&] {
        if (!WinImage::isOpen()) return;
        const int n = WinImage::instance().ProgressBar1.Value();
        const double r = resident();
        plus = std::max(plus, r);
        if (n >= 0 && n <= kPages) parPage[std::size_t(n)] = std::max(parPage[std::size_t(n)], r);
    });
    releve.start(5);
    wi.PushButton12.Push();
    ASSERT_TRUE(runUntil([] { return !WinImage::isOpen(); }, 600s));  // only a hang fails: a busy machine stretches the import
    releve.stop();
    ASSERT_TRUE(runPosted());
    const double apres = resident();
    ASSERT_EQ(base().SQLSelect(QStringLiteral("select count(*) from images"))->IdxField(1).IntegerValue(), kPages);
    ASSERT_EQ(dict::diapoListe.size(), std::size_t(kPages));

    // The largest size seen up to a page of the import.
    const auto jusque = [&](int n) {
        double m = avant;
        for (int k = 0; k <= n; ++k) m = std::max(m, parPage[std::size_t(k)]);
        return m;
    };
    const double page = 800.0 * 600 * 4 / (1024.0 * 1024.0);
    std::printf("[ figures ] %d pages of %.1f MB imported: %.0f MB before, %.0f after 50 pages, %.0f after 150, "
                "%.0f at most, %.0f after\n",
                kPages, page, avant, jusque(50), jusque(150), plus, apres);
    // Under the address sanitizer freed pages also wait in its quarantine (256 MB at most) before they go.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double quarantaine = 256.0;
#else
    constexpr double quarantaine = 0.0;
#endif
    // The pages in hand (drawn on the workers a few ahead, their files and thumbnails) and the heaps' tops (some
    // 55 MB measured): far below the document's 550 MB of pages, or the pictures' bound that held them before.
    // Under the sanitizer the workers' own caches and the shadow of what they went through come on top of its
    // quarantine (some 480 MB in all, measured, mostly reached within the first 50 pages).
    EXPECT_LT(plus - avant, 80 * page + 2 * quarantaine) << "MB the import added at its largest";
    // Flat: the second half of the document adds about nothing to what the first half reached (its slides' rows
    // and thumbnails, some 8 MB measured). Under the sanitizer the quarantine may still be filling there: 96 to
    // 128 MB measured on a busy machine, on code whose release figure is flat.
    EXPECT_LT(plus - jusque(kPages / 2), 15 * page + quarantaine / 2) << "MB the second half of the pages added";
    EXPECT_LT(app().image.octetsTenus(), std::size_t(20 * 800 * 600 * 4)) << "bytes of pictures held after the import";

    // The slide shown shows its page, read again from its file.
    WinGen& w = WinGen::instance();
    ASSERT_TRUE(runUntil([&] { return w.diapo >= 1; }));
    EXPECT_GT(encre(w), 1000) << "the slide shows its page";

    // Taken back by Ctrl+Z and done again by Ctrl+R: the redo reads every page again for its thumbnail, after it
    // as after an opening, within the same bound (it held them all at once, twice the pictures' bound here). The
    // redo runs inside the key's handler, so its resident size is read from a thread of the test's own.
    if (WinSona::isOpen()) WinSona::instance().Close();
    ASSERT_TRUE(runUntil([] { return !WinSona::isOpen(); }));
    const int position = app().historiquePosition;
    frapper(w.widget(), Qt::Key_Z, QString(), Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return app().historiquePosition < position; }));
    const int defait = app().historiquePosition;
    ASSERT_TRUE(runPosted());
    const double avantRefaire = resident();
    std::atomic<bool> fini{false};
    std::atomic<double> pic{avantRefaire};
    std::thread releveur([&] {
        while (!fini.load()) {
            pic.store(std::max(pic.load(), resident()));
            std::this_thread::sleep_for(2ms);
        }
    });
    frapper(w.widget(), Qt::Key_R, QString(), Qt::ControlModifier);
    const bool refait = runUntil([&] { return app().historiquePosition == defait + 1; });
    fini.store(true);
    releveur.join();
    ASSERT_TRUE(refait);
    ASSERT_TRUE(runUntil([] { return !projet::vignettesEnAttente(); }, kPlafondVignettes));
    std::printf("[ figures ] the import done again: %.0f MB before, %.0f at most\n", avantRefaire, pic.load());
    EXPECT_LT(pic.load() - avantRefaire, 80 * page + 2 * quarantaine) << "MB the redo added at its largest";
    EXPECT_EQ(app().imageTumb.count(), std::size_t(kPages)) << "every page's thumbnail back";
    EXPECT_LT(app().image.octetsTenus(), TableImages::kOctets / 4 + std::size_t(800 * 600 * 4));
    ASSERT_TRUE(runUntil([&] { return w.diapo >= 1; }));
    EXPECT_GT(encre(w), 1000) << "the slide shows its page after the redo";
}

// The resident size read on a thread of the test's own while `faire` runs (an import or a redo runs inside the
// handler that started it, with nested loops): its largest, in MB.
double picPendant(const std::function<void()>& faire)
{
    std::atomic<bool> fini{false};
    std::atomic<double> pic{resident()};
    std::thread releveur([&] {
        while (!fini.load()) {
            pic.store(std::max(pic.load(), resident()));
            std::this_thread::sleep_for(2ms);
        }
    });
    faire();
    fini.store(true);
    releveur.join();
    return std::max(pic.load(), resident());
}

// The run at rest once what an import, an undo or a redo left to do is done (the thumbnails made after it, the
// pages read ahead, what the heaps freed given back): its resident size, in MB.
double auRepos()
{
    EXPECT_TRUE(runUntil([] { return !projet::vignettesEnAttente() && !app().image.enLecture(); }, kPlafondVignettes));
    EXPECT_TRUE(runPosted());
    fw::WorkerPool::instance().giveBackHeaps();
    EXPECT_TRUE(runUntil([] { return !fw::WorkerPool::instance().heapCutsPending(); }, 60s));
    return resident();
}

// A PDF of 300 scanned score pages (the fixtures' three PICT pages in turn, each over an A4 page's width) imported
// into a new project in a fresh program: its largest resident size within the README's 70 MB above what the
// program held before, as for pages drawn by the reader itself. Then undone, done again and undone: the redo
// decodes the page shown and what the pictures' quarter allows, the thumbnails coming after it as after an
// opening, within what the import took; each undo gives the pages back, cycle after cycle.
TEST_F(ReposProjet, AScannedScoresImportAndItsRedoStayWithinTheReadmesFigureAndItsUndoGivesBack)
{
    constexpr int kPages = 300;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Scans.orvalune", ton("ton.wav", 60.0)));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    std::vector<QImage> scans;
    for (const char* nom : {"page-palette.pct", "page-direct.pct", "page-jpeg.pct"}) {
        const PictureRef p = fw::Picture::Open(QString::fromStdString((fixturesDir() / "pict" / nom).string()));
        ASSERT_TRUE(p) << nom;
        scans.push_back(p->toQImage());
    }
    ASSERT_TRUE(ecrirePdfDImages(scratch() / "scans.pdf", scans, kPages));
    WinGen& w = WinGen::instance();
    const double avant = auRepos();
    const double pic = picPendant([&] { ASSERT_NO_FATAL_FAILURE(importerPdf(scratch() / "scans.pdf", 600s)); });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(app().image.count(), kPages);
    const double importe = auRepos();
    const double page = mbPage(app().image[app().image.ids().front()]);
    EXPECT_GT(encre(w), 1000) << "the slide shows its page";

    const auto touche = [&](int k) {
        if (WinSona::isOpen()) WinSona::instance().Close();
        ASSERT_TRUE(runUntil([] { return !WinSona::isOpen(); }));
        const int position = app().historiquePosition;
        frapper(w.widget(), k, QString(), Qt::ControlModifier);
        ASSERT_TRUE(runUntil([&] { return app().historiquePosition == position + (k == Qt::Key_Z ? -1 : 1); }, 60s));
    };
    ASSERT_NO_FATAL_FAILURE(touche(Qt::Key_Z));
    EXPECT_EQ(app().image.count() + app().imageTumb.count(), 0) << "the pages taken back";
    const double defait = auRepos();
    // Until its thumbnails are made too.
    const double picRedo = picPendant([&] {
        ASSERT_NO_FATAL_FAILURE(touche(Qt::Key_R));
        ASSERT_TRUE(runUntil([] { return !projet::vignettesEnAttente(); }, kPlafondVignettes));
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(app().image.count(), kPages) << "the import done again";
    ASSERT_TRUE(runUntil([&] { return w.diapo >= 1; }));
    EXPECT_GT(encre(w), 1000) << "the slide shows its page after the redo";
    const double refait = auRepos();
    EXPECT_EQ(app().imageTumb.count(), std::size_t(kPages)) << "every page's thumbnail back";
    ASSERT_NO_FATAL_FAILURE(touche(Qt::Key_Z));
    const double defaitEncore = auRepos();
    // Three more redo and undo cycles, each undone state at rest.
    std::vector<double> defaits{defait, defaitEncore};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        ASSERT_NO_FATAL_FAILURE(touche(Qt::Key_R));
        ASSERT_TRUE(runUntil([] { return !projet::vignettesEnAttente(); }, kPlafondVignettes));
        ASSERT_NO_FATAL_FAILURE(touche(Qt::Key_Z));
        defaits.push_back(auRepos());
    }
    std::printf("[ figures ] %d scanned pages of %.1f MB: %.0f MB before, %.0f at most importing, %.0f after; undone "
                "%.0f, redone %.0f at most and %.0f after, undone again %.0f; undone after each cycle:",
                kPages, page, avant, pic, importe, defait, picRedo, refait, defaitEncore);
    for (double d : defaits) std::printf(" %.0f", d);
    std::printf("\n");
    // The sizes are the program's only without the address sanitizer: its allocator keeps what is freed in its
    // quarantine and its own lists, and the workers, slower, hold more pages at once (+500 MB measured).
#if !defined(__SANITIZE_ADDRESS__)
    // The README's 70 MB, and on a busy machine two pages more in hand while the stored ones wait to be let go
    // (some 30 to 40 MB measured, 60 to 72 beside other heavy tests at a load of 110).
    EXPECT_LT(pic - avant, 70.0 + 2 * page) << "MB the import added at its largest";
    EXPECT_LT(picRedo - defait, pic - avant) << "MB the redo added at its largest, against the import's";
    // Two pages' worth may stay after it, as in the import's own bound (some 23 MB measured at rest).
    EXPECT_LT(defaitEncore - defait, 16.0 + 2 * page) << "MB the redo left after it was undone";
    // No growth from cycle to cycle: the pages the workers decoded go back to the system with their last copy.
    // When the workers' heaps kept them, the undone state rose 6 to 22 MB over the first cycle and 12 more over
    // the next four; it stays within 2 MB of the first since (load 95).
    EXPECT_LT(*std::max_element(defaits.begin(), defaits.end()) - defaits.front(), 1.5 * page)
        << "MB the cycles' undone states rose above the first";
#endif
}

// The program opens ORVTEST_PAQUET as the desktop asks, imports the PDF ORVTEST_PDF through the picture
// import window and is killed (SIGKILL) once the import has written ORVTEST_FICHIERS files into IMAGES.
ORVTEST_ENFANT(importPdfTue)
{
    orvtest::sansSonNiBoites();
    const fs::path paquet = qEnvironmentVariable("ORVTEST_PAQUET").toStdString();
    const auto fichiers = [&] {
        return int(std::distance(fs::directory_iterator(paquet / "IMAGES"), fs::directory_iterator()));
    };
    const int arret = fichiers() + qEnvironmentVariableIntValue("ORVTEST_FICHIERS");
    orvtest::demarrerCommeMain({q(paquet)});
    if (!runUntil([] { return !WinOpen::isOpen() && WinGen::isOpen() && WinGen::instance().Visible() && app().chargement; },
                  60s))
        return 2;
    app().menuBar().Child(QStringLiteral("addimage"))->choose();
    if (!WinImage::isOpen()) return 3;
    WinImage& wi = WinImage::instance();
    wi.tbImage1.Item(3)->push();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(qEnvironmentVariable("ORVTEST_PDF").toStdString()));
    wi.PushButton8.Push();
    if (!wi.PushButton12.Enabled()) return 4;
    QTimer releve;
    QObject::connect(&releve, &QTimer::timeout, [&] {
        if (fichiers() >= arret) std::raise(SIGKILL);
    });
    releve.start(1);
    wi.PushButton12.Push();
    runUntil([] { return !WinImage::isOpen(); }, 60s);
    return 5;  // the import ended first
}

// An import of eight pages killed after three files: the next opening removes what it wrote, which no row names
// after the rollback, and leaves the two pages imported before as they were.
TEST_F(ReposProjet, WhatAKilledImportWroteGoesAtTheNextOpening)
{
    const fs::path paquet = scratch() / "Arret.orvalune";
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(paquet, ton("ton.wav", 10.0)));
    ASSERT_TRUE(ecrirePartition(scratch() / "deux.pdf", 2, QSizeF(700, 540)));
    ASSERT_NO_FATAL_FAILURE(importerPdf(scratch() / "deux.pdf"));
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    App::destroy();
    ASSERT_TRUE(runPosted());
    const auto contenu = [&] {
        std::map<std::string, QByteArray> m;
        for (const auto& e : fs::directory_iterator(paquet / "IMAGES")) {
            QFile f(QString::fromStdString(e.path().string()));
            m[e.path().filename().string()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return m;
    };
    const std::map<std::string, QByteArray> avant = contenu();
    ASSERT_EQ(avant.size(), 2u);

    ASSERT_TRUE(ecrirePartition(scratch() / "huit.pdf", 8, QSizeF(700, 540)));
    const FinEnfant tue = lancerEnfant("importPdfTue", {{QStringLiteral("ORVTEST_PAQUET"), q(paquet)},
                                                        {QStringLiteral("ORVTEST_PDF"), q(scratch() / "huit.pdf")},
                                                        {QStringLiteral("ORVTEST_FICHIERS"), QStringLiteral("3")}});
    ASSERT_TRUE(tue.fini && tue.crash) << tue.code << tue.erreurs.toStdString();
    const std::size_t laisses = contenu().size();
    EXPECT_GE(laisses, 5u) << "what the killed import left";

    // The killed run's question at the main window's appearance, answered as a user who sends nothing.
    fw::DialogService::answerNext(fw::DialogAnswer::pressCaption(tradGeneral::Tbog4()));
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Arret")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    EXPECT_EQ(base().SQLSelect(QStringLiteral("select count(*) from images"))->IdxField(1).IntegerValue(), 2);
    EXPECT_TRUE(contenu() == avant) << contenu().size() << " files in IMAGES, " << laisses << " after the kill";
    EXPECT_EQ(app().image.count(), 2);
    std::printf("[ figures ] IMAGES after the kill: %zu files; after the next opening: %zu\n", laisses,
                contenu().size());
}

}  // namespace
