// New objects made in a project whose counters lie behind its tables (an older copy of the base, a base edited
// elsewhere), through the commands that make them: each takes an id no object holds, is drawn beside the old
// one, is the selection, and goes alone when deleted.

#include "BibliothequeFixture.h"

#include "import/MLAEcriture.h"
#include "library/OperationsBiblio.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/WinCalque.h"

#include "framework/graphics/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using orvtest::q;

class NouveauxIds : public orvtest::BibliothequeTest {
protected:
    void TearDown() override
    {
        if (WinCalque::isOpen()) WinCalque::instance().Close();
        BibliothequeTest::TearDown();
    }
    // An annotation of `table` with id `id` at 100, 100 shown from 0 to 100 s, and the counters of annotations
    // and of masks one short of it and of the mask below, as an older copy of the base has them; the model read
    // again.
    void ancienne(const QString& table, int id)
    {
        const bool sona = table == QLatin1String("sonagramme");
        executer(QStringLiteral("insert into %1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,"
                                "visible,calque,niveau,zoom,image,imageW,imageH,texte,x2,y2,transparence) values "
                                "(%2,'ancienne',100,100,80,60,0,100,'rectangle','&h0000FF','&h000000',1,'true',1,3,%3,0,"
                                "0,0,'',180,160,100)")
                     .arg(table).arg(id).arg(sona ? -1 : 0));
        executer(QStringLiteral("update info set valeur='%1' where id=21").arg(id - 1));
        executer("update info set valeur='69' where id=89");
        recharger();
        if (sona) dict::createAnno(0, id, 50, false, false, -1, -1, -1);
    }
    int lignes(const QString& table, int id) { return valeur(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)).toInt(); }
    static bool dessinee(int diapo, int id)
    {
        const auto* groupes = dict::aShape.at(diapo);
        return groupes && groupes->HasKey(id);
    }
};

TEST_F(NouveauxIds, EveryNewAnnotationTakesAFreshIdIsDrawnBesideTheOldOneAndGoesAlone)
{
    WinGen& w = g();
    ASSERT_NO_FATAL_FAILURE(son(40.0));
    app().m->Time(2.0);
    const fs::path film = scratch() / "concert.mp4";
    ASSERT_NO_FATAL_FAILURE(orvtest::ecrireFilm(film, 10));
    app().cheminVideo = fw::FolderItem(film);
    const fs::path fichier = photo();
    // Entry 3 of the shipped picture library's first category, entry 5 of the global library, the slide's
    // picture for a region's paste.
    app().biblioImagesPict.set(3, 0, q(fichier));
    app().biblioImagesNom.set(3, 0, "bleue");
    app().biblioImagesPictW.set(3, 0, 40);
    app().biblioImagesPictH.set(3, 0, 30);
    entree(5, "oval", 70, 40);
    QImage fond(1024, 768, QImage::Format_RGB32);
    fond.fill(Qt::yellow);
    app().imageFond.set(1, std::make_shared<fw::Picture>(fond));
    // A mask elsewhere, whose picture number row 89 does not know of.
    executer("insert into sonagramme (id,nom,type,image,x,y,w,h,debut,fin,zoom) values (50,'m','note',70,0,0,5,5,0,1,-1)");

    const auto outil = [this](const char* code) {
        return [this, code] { deposer("creationAnno", code, 600, 400); };
    };
    struct Cas {
        const char* genre;
        std::function<void()> faire;  // the command, with the old annotation selected where it needs one
        const char* table = "d1";
        const char* type = nullptr;  // the new row's kind, when it is not the command's name
    };
    const Cas cas[] = {
        {"texte", outil("1")},
        {"rectangle", outil("2")},
        {"oval", outil("3")},
        {"ligne", outil("4")},
        {"liaison", outil("5")},
        {"image", [&] {
             fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichier));
             deposer("creationAnno", "6", 600, 400);
         }},
        {"polygone", outil("7")},
        {"note", outil("8")},
        {"bulle", outil("9")},
        {"film", outil("11"), "d1", "imagePlus"},
        {"bezier", outil("13")},
        {"dessin", [&] {
             w.DessinMainLibreEnCoursX = {600, 640, 690};
             w.DessinMainLibreEnCoursY = {400, 430, 410};
             creation::addDessinMainLibre(QStringLiteral("d1"));
         }},
        {"imagePlus", [this] { deposer("imagePlus", "3", 600, 400); }},
        {"collage", [this] {
             choisir("Mcopier");
             choisir("Mcoller");
         }, "d1", "rectangle"},
        {"collage d'une région", [this] {
             app().selectionCopie = {600, 400, 660, 440, 1.0, 1.0, 1.0, 0.0};
             choisir("Mcoller");
             app().selectionCopie = {};
         }, "d1", "image"},
        {"bibliothèque", [this] { deposer("anno", "5", 600, 400); }, "d1", "oval"},
        {"sonagramme", [] { creation::addrectangle(QStringLiteral("sonagramme"), 300, 40); }, "sonagramme",
         "rectangle"},
        {"import", [&] {
             mla::Arguments a;
             a.x = 600;
             a.y = 400;
             a.w = 60;
             a.h = 40;
             a.fin = 100;
             a.calque = 1;
             a.table = QStringLiteral("d1");
             int id = 0;
             mla::Echec echec;
             ASSERT_TRUE(mla::MLAaddRectangle(a, 0, id, echec)) << echec.raison.toStdString();
             ASSERT_TRUE(db().Commit());
             // The project as the import leaves it; its annotations are chosen as any other, by a click.
             recharger();
             cliquer(620, 420);
             ASSERT_TRUE(commitsFaits());
         }, "d1", "rectangle"},
    };
    app().SonnaTaillePage = 60;
    w.cSonagramme.setBounds(0, 0, 1000, 300);
    w.datesSonaEnCours = {0.0, 60.0, 0.0};
    int ancien = 100;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.genre);
        ancien += 100;
        const QString table = QString::fromLatin1(c.table);
        const bool sona = table == QLatin1String("sonagramme");
        const int diapo = sona ? 0 : 1;
        app().sonnaAffichage = sona;
        ASSERT_NO_FATAL_FAILURE(ancienne(table, ancien));
        w.annoSelect = ancien;
        ASSERT_NO_FATAL_FAILURE(c.faire());
        w.polygoneEnCours = w.bezierEnCours = -1;

        const int id = ancien + 1;
        ASSERT_EQ(lignes(table, id), 1) << "the new one alone under the id after the old one's";
        EXPECT_EQ(lignes(table, ancien), 1);
        EXPECT_EQ(valeur(QStringLiteral("select type from %1 where id=%2").arg(table).arg(id)),
                  c.type ? c.type : c.genre);
        EXPECT_EQ(info(21), QString::number(id));
        EXPECT_EQ(w.annoSelect, id) << "the new one is the selection";
        EXPECT_TRUE(dessinee(diapo, id));
        EXPECT_TRUE(dessinee(diapo, ancien));
        EXPECT_EQ(dict::aProprietes[ancien].text(2), "ancienne") << "the old one's record stays its own";
        EXPECT_EQ(dict::aProprietes[id].text(10), valeur(QStringLiteral("select type from %1 where id=%2").arg(table).arg(id)));
        if (QString::fromLatin1(c.genre) == QLatin1String("note")) {
            EXPECT_EQ(valeur(QStringLiteral("select image from d1 where id=%1").arg(id)), "71") << "a mask of its own";
        }

        choisir("Msupprimer");
        EXPECT_EQ(lignes(table, id), 0);
        EXPECT_EQ(lignes(table, ancien), 1) << "the old one stays";
        EXPECT_TRUE(dessinee(diapo, ancien));
        EXPECT_FALSE(dict::aProprietes.find(id));
        w.annoSelect = 0;
    }
}

TEST_F(NouveauxIds, ALayerAndALibraryEntryTakeAFreshIdEachAndTheLayerGoesAlone)
{
    // A layer and an entry that an older copy of the base's counters do not know of, each counter one short.
    executer("insert into calques (id,nom,visible) values (6,'ancien','true')");
    executer("insert into library (id,nom,type,categorie) values (1,'ancienne','oval','0')");
    recharger();
    ASSERT_EQ(info(22), "5");
    ASSERT_EQ(info(72), "0");

    choisir("mCalques");
    ASSERT_TRUE(WinCalque::isOpen());
    WinCalque::instance().AddRemoveButtons1.PushAdd();
    WinCalque::instance().PushButton1.Push();
    EXPECT_EQ(valeur("select group_concat(id||':'||nom) from (select * from calques where id>=6 order by id)"), "6:ancien,7:Sans nom");
    EXPECT_EQ(dict::calquePropr[6].text(2), "ancien");
    EXPECT_EQ(dict::calquePropr[7].text(2), "Sans nom");

    choisir("mCalques");
    WinCalque& v = WinCalque::instance();
    int rang = -1;
    for (int r = 0; r < v.ListBox1.ListCount(); ++r)
        if (v.ListBox1.Cell(r, 1) == "7") rang = r;
    ASSERT_GE(rang, 0);
    v.ListBox1.setListIndex(rang);
    v.ListBox1_CellClick(rang, 2);
    v.AddRemoveButtons1.PushRemove();
    v.PushButton1.Push();
    EXPECT_EQ(valeur("select group_concat(id||':'||nom) from (select * from calques where id>=6 order by id)"), "6:ancien");

    g().annoSelect = anno("rectangle", 10, 10, 40, 30);
    choisir("mAjBiblio");
    EXPECT_EQ(valeur("select group_concat(id||':'||type) from (select * from library order by id)"), "1:oval,2:rectangle");
    EXPECT_EQ(info(72), "2");
}

}  // namespace
