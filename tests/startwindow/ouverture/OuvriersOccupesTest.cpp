// A project opened, and its first slide painted, while every worker thread is held at other work, as on a machine
// whose cores are all taken: the waits of the opening (the tables read ahead, the pictures, the waveform) and of
// the frame end on the waiting thread alone.

#include "OuvertureFixture.h"

#include "model/dict.h"
#include "support/OuvriersTenus.h"

#include <QImage>

namespace {

using namespace orvtest;

class OuvriersOccupes : public Ouverture {};

TEST_F(OuvriersOccupes, AProjectOpensAndItsFirstSlideIsPaintedWithEveryWorkerHeld)
{
    constexpr int kAnnotations = 300;
    const fs::path package = creerProjet(QStringLiteral("Occupe"));
    {
        fw::Database db(package / "base");
        ASSERT_TRUE(db.Connect());
        for (int s = 2; s <= 4; ++s) {
            ASSERT_TRUE(db.SQLExecute(QStringLiteral("insert into diapositives (id,nom,couleurFond,debut,zoom) "
                                                     "values (%1,'D%1','&hFFFFFF',%2,50)")
                                          .arg(s)
                                          .arg(s * 0.4)));
            ASSERT_TRUE(projet::addDbAnnotation(db, s));
        }
        for (int i = 1; i <= kAnnotations; ++i)
            ASSERT_TRUE(db.SQLExecute(QStringLiteral("insert into d%1 (id,nom,type,couleurFond,x,y,w,h,debut,fin,"
                                                     "niveau,zoom,visible,transparence,fondTransp,tailleBord) values "
                                                     "(%2,'A%2','rectangle','&h00FF00',%3,%4,30,20,0,2,1,0,1,100,0,0)")
                                          .arg(1 + i % 4)
                                          .arg(i)
                                          .arg(20 + i % 17 * 25)
                                          .arg(20 + i % 13 * 25)))
                << db.ErrorMessage().toStdString();
        // A slide's picture, read by the opening for its thumbnail.
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(Qt::white);
        ASSERT_TRUE(page.save(q(package / "IMAGES" / "5.pct"), "PNG"));
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("insert into images (id,largeur,hauteur) values (5,400,300)")));
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("update diapositives set image=5 where id=2")));
        ASSERT_TRUE(db.Commit());
    }

    // Qt's pool too: the frame's describing and drawing hand work to its threads.
    OuvriersTenus tenus(false);
    ASSERT_TRUE(tenus.tousTenus());
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_EQ(dict::diapoListe.size(), 4u);
    EXPECT_EQ(dict::annoListe.size(), std::size_t(kAnnotations));
    EXPECT_TRUE(app().imageTumb.has(5));

    // A frame of the slide painted, its annotations described and drawn.
    EXPECT_FALSE(WinGen::instance().cPlan.widget()->grab().isNull());
    EXPECT_EQ(dict::aAffich.size(), std::size_t(kAnnotations / 4)) << "slide 1's annotations shown";
    EXPECT_TRUE(tenus.tousTenus()) << "a wait lasted until a held worker let go";

    // Opened again, the base as the first opening left it: the tables read ahead serve, finished through the
    // project's own connection; no held part was waited for, none opened a connection of its own.
    WinGen::instance().Close();
    ASSERT_TRUE(runUntil([] { return !WinGen::isOpen(); }, 5s));
    dict::suppressionDict();
    app().chargement = false;
    ouvrir(package);
    ASSERT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_TRUE(dict::chargeLueAvance());
    EXPECT_EQ(dict::tablesHorsLectureAvance(), 0);
    EXPECT_EQ(dict::connexionsLectureAvance(), 0);
    EXPECT_EQ(dict::annoListe.size(), std::size_t(kAnnotations));
    EXPECT_TRUE(tenus.tousTenus()) << "a wait lasted until a held worker let go";
}

}  // namespace
