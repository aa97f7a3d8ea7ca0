#pragma once
// The program started as main starts it, and driven as a user drives it: the start window's buttons with the
// dialogs' answers queued, the toolbar and the menus of the main window, the contextual menu of the recent
// projects. The update check talks to a server of the test on this machine, never to the network.

#include "../framework/net/ServeurLocal.h"
#include "support/PdfFixtures.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "app/StartupHooks.h"
#include "import/WinImage.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/ImagesProjet.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "startwindow/WinOpen.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/media/AudioOutput.h"
#include "framework/media/PlayClock.h"
#include "framework/threads/WorkerPool.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace orvtest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The colour of page k of the long score below: neighbours far apart.
inline QRgb couleurPartition(int k) { return qRgb(30 + (k * 67) % 200, 30 + (k * 131) % 200, 30 + (k * 29) % 200); }

// Once the opening's own work is over: every slide's groups built, the waveform pass and the time line's
// backdrop made.
inline void attendreFinOuverture()
{
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(runUntil(
        [&] { return !dict::aShape.attendQuelquUn() && !g.dessinFormeEnCours && g.cScenario.Backdrop(); }, 60s));
    ASSERT_TRUE(runPosted());
}

// The work the opening leaves to its end done: the thumbnails, the pages read ahead, the steps of what the plan
// draws ahead, and what they posted (the time line painted again). What follows measures the window at rest:
// under the address sanitizer, whose quarantine keeps what is freed from being taken again, work still running
// reads as the resident size rising.
inline void attendreFinDuTravail(std::chrono::seconds attente = std::chrono::seconds(600))
{
    const plan::Memoire& m = WinGen::instance().memoirePlan();
    ASSERT_TRUE(runUntil(
        [&] {
            return !projet::vignettesEnAttente() && !app().image.enLecture() && !m.suivantePrevue && !m.zoomPrevu;
        },
        attente))
        << "the work after the opening ends";
    ASSERT_TRUE(runPosted());
}

inline void importerPdfDeCouleurs(const std::filesystem::path& pdf, int pages);

class Parcours : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        sansSonNiBoites();
        fw::ContextualMenu::resetAnswers();
        fs::create_directories(scratch());
        // The update check of every fade-in asks this machine; here it always hears of an older version.
        serveur = std::make_unique<ServeurLocal>(ServeurLocal::reponse(200, versionServeur()));
        QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/Orvalune/adresses.ini"),
                  QSettings::IniFormat)
            .setValue(QStringLiteral("adresses/miseAJour"), serveur->url(""));
    }
    void TearDown() override
    {
        App::destroy();
        EXPECT_TRUE(runPosted());
        StartupHooks::simulerTailleEcran(std::nullopt);
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0) << messages().toStdString();
        EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "every queued answer was asked for";
        fw::DialogService::reset();
        fw::ContextualMenu::resetAnswers();
        TempHomeTest::TearDown();
    }
    virtual QByteArray versionServeur() const { return "0.0.1\r\n"; }

    // App.Event_Open as main runs it: the start window is up.
    void demarrer()
    {
        App& a = App::create();
        a.Event_Open();
        ASSERT_TRUE(WinOpen::isOpen() && WinOpen::instance().Visible());
    }

    fs::path ton(const char* nom = "ton.wav", double secondes = 3.0)
    {
        const fs::path p = scratch() / nom;
        ToneSpec tonalite;
        tonalite.seconds = secondes;
        writeWavTone(p, tonalite);
        return p;
    }

    // "Nouveau projet" with the package's place, then the sound-choice page's button with the sound: imported
    // into the package, or read where it lies.
    void creerParLesPages(const fs::path& package, const fs::path& son, bool importer = true)
    {
        WinOpen& w = WinOpen::instance();
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(package));
        w.BevelButton1.Push();
        ASSERT_EQ(w.PagePanel1.Value(), 3);
        if (!importer) w.RadioButton2.Push();
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(son));
        (importer ? w.BevelButton3 : w.BevelButton6).Push();
        ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    }

    // "Nouveau projet" with the package's place, then the movie page's button with `film`, its own sound kept for
    // the project: a video project, its main window shown and the sonogram question answered "Annuler".
    void creerParLeFilm(const fs::path& paquet, const fs::path& film)
    {
        WinOpen& o = WinOpen::instance();
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(paquet));
        cliquerSur(o.BevelButton18.widget());
        ASSERT_EQ(o.PagePanel1.Value(), 6);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
        cliquerSur(o.BevelButton15.widget());
        if (!o.CheckBox1.Value()) cliquerSur(o.CheckBox1.widget(), QPoint(8, o.CheckBox1.widget()->height() / 2));
        ASSERT_TRUE(o.CheckBox1.Value());
        ASSERT_TRUE(o.BevelButton17.Enabled()) << messages().toStdString();
        cliquerSur(o.BevelButton17.widget());
        ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
        ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
        ASSERT_TRUE(app().video);
    }

    // The hand-over done: the start window gone, the main window faded in with the project loaded.
    static void attendreFenetrePrincipale()
    {
        ASSERT_TRUE(runUntil(
            [] {
                return !WinOpen::isOpen() && WinGen::isOpen() && WinGen::instance().Visible() &&
                       WinGen::instance().apparition.mode() == 0 && app().chargement;
            },
            60s))
            << messages().toStdString();
    }

    // A score of `pages` different pages (the size the PDF import stores a page at), one a slide `pas` seconds
    // long, each page of its own colour (couleurPartition), made through the start window and the PDF import (its
    // first page), the others written into the package as the import writes them; left open. Its pages' size in MB.
    void creerPartitionLongue(const fs::path& paquet, int pages, double pas, const fs::path& son, const fs::path& pdf,
                              double* mbPage)
    {
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(paquet, son));
        ASSERT_NO_FATAL_FAILURE(importerPdfDeCouleurs(pdf, 1));
        ASSERT_TRUE(app().image[1]);
        const int largeur = app().image[1]->Width(), hauteur = app().image[1]->Height();
        ASSERT_GT(largeur * hauteur, 1000 * 700);
        *mbPage = double(largeur) * hauteur * 4 / (1024.0 * 1024.0);
        // The pages written as the import writes them, on every core.
        const fs::path images = paquet / "IMAGES";
        fw::await(fw::WorkerPool::instance().parallelFor(std::size_t(pages), [&](std::size_t i) {
            QImage page(largeur, hauteur, QImage::Format_RGB32);
            page.fill(couleurPartition(int(i) + 1));
            page.save(QString::fromStdString((images / (std::to_string(i + 1) + ".pct")).string()), "PNG");
        }));
        fw::Database& db = *app().dbProjet;
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=9").arg(pages)));
        for (int k = 2; k <= pages; ++k) {
            ASSERT_TRUE(db.SQLExecute(
                QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (%1,'p',%2,%3,'true')")
                    .arg(k)
                    .arg(largeur)
                    .arg(hauteur)));
            ASSERT_TRUE(db.SQLExecute(QStringLiteral(
                "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,"
                "imageWo,imageHo,zoom,verouillage,commentaire,contraste) select %1,'D%1',couleurFond,imageVisible,%1,"
                "%2,imageX,imageY,imageW,imageH,imageWo,imageHo,zoom,verouillage,commentaire,contraste from "
                "diapositives where id=1")
                                          .arg(k)
                                          .arg(fw::Str((k - 1) * pas))))
                << db.ErrorMessage().toStdString();
            ASSERT_TRUE(projet::addDbAnnotation(db, k));
        }
        ASSERT_TRUE(db.Commit());
    }

    // The toolbar's "Nouveau / Ouvrir": the main window fades out and closes, the start window is back.
    static void fermerParLaBarre()
    {
        WinGen& g = WinGen::instance();
        fw::ToolItem* item = g.palette.tbWinGen1.item(QStringLiteral("ToolItem1"));
        ASSERT_TRUE(item);
        item->push();
        ASSERT_TRUE(runUntil([] { return !WinGen::isOpen() && WinOpen::isOpen() && WinOpen::instance().Visible(); },
                             30s));
    }

    // The start page's recent-projects menu, a project chosen in it.
    static void ouvrirRecent(const QString& nom)
    {
        WinOpen& w = WinOpen::instance();
        QWidget* zone = w.zoneMenuRecents.widget();
        ASSERT_TRUE(zone);
        fw::ContextualMenu::answerNext(nom);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), zone->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(zone, &e);
        EXPECT_EQ(fw::ContextualMenu::unansweredCount(), 0);
    }

    static bool choisir(const char* item) { return fw::MenuHandlers::invoke(QString::fromLatin1(item)); }
    static fw::MenuItem* menu(const char* nom) { return app().menuBar().Child(QString::fromLatin1(nom)); }

    // A press and release of the left button on a control, as the window system delivers them.
    static void cliquer(fw::Control& c, QPoint p = QPoint(5, 5))
    {
        QWidget* w = c.widget();
        ASSERT_TRUE(w);
        const QPointF local(p), global = w->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }

    static fw::Database& base() { return *app().dbProjet; }
    static void executer(const QString& sql)
    {
        ASSERT_TRUE(base().SQLExecute(sql)) << base().ErrorMessage().toStdString();
        ASSERT_TRUE(base().Commit());
    }

    static QString messages()
    {
        QString s;
        for (const fw::DialogRecord& r : fw::DialogService::history()) s += r.text + QStringLiteral(" | ");
        return s;
    }

    std::unique_ptr<ServeurLocal> serveur;
};

// The same walk with the play clock on virtual time: the play head moves only as the test moves it.
class ParcoursTempsVirtuel : public Parcours {
protected:
    void SetUp() override
    {
        fw::PlayClock::setVirtualTime(true);
        Parcours::SetUp();
    }
    void TearDown() override
    {
        Parcours::TearDown();
        fw::PlayClock::setVirtualTime(false);
    }
};

// The PDF at `pdf` imported through the picture import window as a user imports it (Ajouter des images, its PDF
// page, the document chosen, Importer): the first page onto the slide there is, the others onto new slides after
// it, within `attente`. Call through ASSERT_NO_FATAL_FAILURE.
inline void importerPdf(const std::filesystem::path& pdf, std::chrono::seconds attente = std::chrono::seconds(300))
{
    using namespace std::chrono_literals;
    app().menuBar().Child(QStringLiteral("addimage"))->choose();
    ASSERT_TRUE(WinImage::isOpen());
    WinImage& wi = WinImage::instance();
    wi.tbImage1.Item(3)->push();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(pdf));
    wi.PushButton8.Push();
    ASSERT_TRUE(wi.PushButton12.Enabled());
    wi.PushButton12.Push();
    ASSERT_TRUE(runUntil([] { return !WinImage::isOpen(); }, attente));
}

// The same with a PDF of `pages` pages of different colours written there first.
inline void importerPdfDeCouleurs(const std::filesystem::path& pdf, int pages)
{
    ASSERT_TRUE(ecrirePdf(pdf, std::vector<QSizeF>(std::size_t(pages), QSizeF(600, 450))));
    ASSERT_NO_FATAL_FAILURE(importerPdf(pdf));
}

// Rectangle annotations `premier` to `premier + n - 1` of slide k's table, boxes of 120 by 80 spread over the plan,
// of colour `couleur` (fill and border), shown from 0 to 100 s.
inline ::testing::AssertionResult rectangles(fw::Database& db, int k, int premier, int n, const QString& couleur)
{
    for (int i = 0; i < n; ++i)
        if (!db.SQLExecute(QStringLiteral("insert into d%1 (id,nom,x,y,w,h,x2,y2,debut,fin,type,couleurFond,couleurBord,"
                                          "transparence,visible,calque,niveau,texte) values (%2,'a',%3,%4,120,80,0,0,"
                                          "0.0,100.0,'rectangle','%5','%5',100,1,1,1,'')")
                               .arg(k)
                               .arg(premier + i)
                               .arg(20 + i * 25 % 700)
                               .arg(40 + i * 15 % 450)
                               .arg(couleur)))
            return ::testing::AssertionFailure() << db.ErrorMessage().toStdString();
    return ::testing::AssertionSuccess();
}

// The same walk with the sound device in use: skipped where audio is turned off or there is no device.
class ParcoursSonore : public Parcours {
protected:
    void SetUp() override
    {
        Parcours::SetUp();
        qputenv("ORV_NO_AUDIO", "0");  // kept in the environment (support/TestMain.cpp)
        forcee_ = fw::PlayClock::wallClockForced();
        fw::PlayClock::setForceWallClock(false);
        if (fw::PlayClock::wallClockForced()) GTEST_SKIP() << "audio turned off";
        if (!fw::AudioOutput::deviceAvailable()) GTEST_SKIP() << "no sound device";
    }
    void TearDown() override
    {
        Parcours::TearDown();
        fw::PlayClock::setForceWallClock(forcee_);
    }

private:
    bool forcee_ = false;
};

}  // namespace orvtest
