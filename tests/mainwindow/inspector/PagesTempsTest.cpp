// The slide, marker and cursor pages on a fixture project: filling writes nothing; each handler writes its
// columns of the row the page shows, mirrors the model as stored and takes its undo step (a slider: none until
// its gesture ends); the slide page writes the slide it shows; the start is refused from the sound's end; a
// cursor's new time puts the cursors in time order again; the two menus take one undo step per command; a press on
// a slide's bar shows that slide on the slide page.

#include "mainwindow/objects/ObjetsFixture.h"

#include "app/App.h"
#include "controls/temps.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinLien.h"
#include "mainwindow/inspector/PagesTemps.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/scenario/EditionScenario.h"
#include "support/Souris.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/ListBox.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

class PagesTempsTest : public orvtest::ObjetsTest {
protected:
    void SetUp() override
    {
        ObjetsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(son(120.0));
        executer("update diapositives set nom='Un',debut=0,couleurFond='&h112233',imageX=5,imageY=6,commentaire='c' "
                 "where id=1");
        ASSERT_NO_FATAL_FAILURE(diapo(2, 30.0));
        executer("insert into marqueurs (id,nom,date,couleur,commentaire,type,url,automatique) values "
                 "(1,'m',12.5,'&h00FF00','',3,'http://a.b','true')");
        executer("insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,"
                 "alignement) values (1,2,100,10,140,30,40,20,'&h000000','true','false',20,'false'),"
                 "(2,5,300,300,310,310,10,10,'&h000000','true','false',20,'false')");
        executer("update info set valeur='2' where id=24");
        recharger();
        aDiapoMAJ();
        g().diapo = 1;
    }
    void diapo(int id, double debut)
    {
        executer(QStringLiteral("insert into diapositives (id,nom,couleurFond,debut,imageX,imageY,zoom,image,"
                                "imageVisible,contraste) values (%1,'d','&hFFFFFF',%2,0,0,50,0,'false',0)")
                     .arg(id).arg(debut));
        ASSERT_TRUE(projet::addDbAnnotation(db(), id));
        executer(QStringLiteral("update info set valeur='%1' where id=1").arg(id));
    }
    void aDiapoMAJ() { g().aDiapoMAJ(); }
    int instantanes() const { return app().historiquePosition; }
    template <class T>
    T& c(const char* nom)
    {
        T* t = dynamic_cast<T*>(g().control(QString::fromLatin1(nom)));
        EXPECT_TRUE(t) << nom;
        return *t;
    }
    QString col(const char* table, int id, const char* colonne)
    {
        return valeur(QStringLiteral("select %1 from %2 where id=%3").arg(QLatin1String(colonne), QLatin1String(table)).arg(id));
    }
};

// One change on a page: the column it writes, its stored text, the model's key and value, and the snapshots
// it takes at once.
struct Cas {
    const char* nom;
    const char* table;
    std::function<void(WinGen&)> remplir;
    std::function<void(WinGen&)> agir;
    const char* colonne;
    QString stocke;
    int cle;
    fw::Variant modele;
    int instantanes;
};

template <class T>
T& ctl(WinGen& w, const char* nom)
{
    return *dynamic_cast<T*>(w.control(QString::fromLatin1(nom)));
}

std::vector<Cas> cas()
{
    const fw::Color bleu(0x12, 0x34, 0x56);
    const auto diapo = [](WinGen& w) { w.AffProprDiapo(1); };
    const auto marqueur = [](WinGen& w) { w.marqueur = 1; w.AffProprMarqueurs(1); };
    const auto curseur = [](WinGen& w) { w.curseurSelect = 1; w.AffProprCurseur(1); };
    const auto texte = [](const char* nom, const char* t) {
        return [=](WinGen& w) { ctl<fw::EditField>(w, nom).setText(QString::fromUtf8(t)); };
    };
    const auto couleur = [bleu](const char* nom) { return [=](WinGen& w) { ctl<SmartColorWell>(w, nom).setColor(bleu); }; };
    const auto cocher = [](const char* nom, bool v) { return [=](WinGen& w) { ctl<fw::CheckBox>(w, nom).setValue(v); }; };
    const auto glisser = [](const char* nom, int v) { return [=](WinGen& w) { ctl<SuperSlider>(w, nom).SetValue(v); }; };
    return {
        {"slide name", "diapositives", diapo, texte("EditField3", "Thème"), "nom", "Thème", 2, fw::Variant("Thème"), 1},
        {"slide colour", "diapositives", diapo, couleur("SmartColorWell4"), "couleurFond", bleu.ToText(), 3, fw::Variant(bleu), 1},
        {"slide picture shown", "diapositives", diapo, cocher("CheckBox18", true), "imageVisible", "1", 4, fw::Variant(true), 1},
        {"slide comment", "diapositives", diapo, texte("EditField12", "note"), "commentaire", "note", 15, fw::Variant("note"), 1},
        {"slide x", "diapositives", diapo, texte("EditField13", "120"), "imageX", "120", 7, fw::Variant(120), 1},
        {"slide y emptied", "diapositives", diapo, texte("EditField14", ""), "imageY", "0", 8, fw::Variant(0), 1},
        {"slide contrast", "diapositives", diapo, glisser("SuperSlider13", 50), "contraste", "50", 16, fw::Variant(50), 0},
        {"marker name", "marqueurs", marqueur, texte("EditField5", "Coda"), "nom", "Coda", 2, fw::Variant("Coda"), 1},
        {"marker colour", "marqueurs", marqueur, couleur("SmartColorWell5"), "couleur", bleu.ToText(), 4, fw::Variant(bleu), 1},
        {"marker comment", "marqueurs", marqueur, texte("EditField6", "ici"), "commentaire", "ici", 5, fw::Variant("ici"), 1},
        {"marker automatic", "marqueurs", marqueur, cocher("CheckBox22", false), "automatique", "0", 16, fw::Variant(false), 1},
        {"marker address", "marqueurs", marqueur, texte("EditField23", "https://x.y"), "url", "https://x.y", 8,
         fw::Variant("https://x.y"), 1},
        {"cursor visible", "curseur", curseur, cocher("CheckBox24", false), "visible", "0", 10, fw::Variant(false), 1},
        {"cursor interpolated", "curseur", curseur, cocher("CheckBox25", true), "interpole", "1", 11, fw::Variant(true), 1},
        {"cursor end of line", "curseur", curseur, cocher("CheckBox53", true), "alignement", "1", 13, fw::Variant(true), 1},
        {"cursor x", "curseur", curseur, texte("EditField15", "120"), "x", "120", 3, fw::Variant(120), 1},
        {"cursor x2 follows x", "curseur", curseur, texte("EditField15", "120"), "x2", "160", 5, fw::Variant(160), 1},
        {"cursor width", "curseur", curseur, texte("EditField17", "50"), "x2", "150", 5, fw::Variant(150), 1},
        {"cursor height", "curseur", curseur, texte("EditField18", "5"), "hauteur", "5", 8, fw::Variant(5), 1},
        {"cursor y2 follows y", "curseur", curseur, texte("EditField16", ""), "y2", "20", 6, fw::Variant(20), 1},
        {"cursor colour", "curseur", curseur, couleur("SmartColorWell6"), "couleur", bleu.ToText(), 9, fw::Variant(bleu), 1},
        {"cursor transparency", "curseur", curseur, glisser("SuperSlider9", 70), "transparence", "70", 12, fw::Variant(70), 0},
    };
}

dict::IdStore<dict::Record>& modele(const char* table)
{
    const QString t = QString::fromLatin1(table);
    return t == "diapositives" ? dict::dProprietes : t == "marqueurs" ? dict::mProprietes : dict::cProprietes;
}

TEST_F(PagesTempsTest, FillingWritesNothingAndEachHandlerWritesItsColumnMirrorsTheModelAndTakesItsUndoStep)
{
    WinGen& w = g();
    for (const Cas& k : cas()) {
        SCOPED_TRACE(k.nom);
        executer("update curseur set x=100,y=10,x2=140,y2=30,largeur=40,hauteur=20 where id=1");
        recharger();
        const int avant = instantanes();
        k.remplir(w);
        EXPECT_EQ(instantanes(), avant) << "filling takes no undo step";
        EXPECT_FALSE(w.affBlock);
        const QString ancien = col(k.table, 1, k.colonne);
        k.agir(w);
        EXPECT_EQ(col(k.table, 1, k.colonne), k.stocke);
        const fw::Variant& m = modele(k.table)[1][k.cle];
        EXPECT_EQ(m.Type(), k.modele.Type()) << "mirrored as stored";
        EXPECT_EQ(m.StringValue(), k.modele.StringValue());
        EXPECT_EQ(instantanes(), avant + k.instantanes);
        if (k.instantanes == 0) {
            EXPECT_EQ(w.palette.tHistoAnno.Mode, 2) << "the gesture's step comes with the button up";
        }
        w.palette.tHistoAnno.Mode = 0;
        // Under the filling block, while locked or without a row, the same change writes nothing.
        for (const int mode : {0, 1, 2}) {
            executer(QStringLiteral("update %1 set %2=%3 where id=1").arg(QLatin1String(k.table), QLatin1String(k.colonne),
                                                                          QStringLiteral("'%1'").arg(ancien)));
            k.remplir(w);
            const int n = instantanes();
            if (mode == 0) w.affBlock = true;
            if (mode == 1) app().Verouillage = true;
            if (mode == 2) {
                // The page's object without a row.
                w.pagesTemps.diapoAffichee = 99;
                w.pagesTemps.marqueurAffiche = 99;
                w.pagesTemps.curseurAffiche = 99;
            }
            k.agir(w);
            w.affBlock = false;
            app().Verouillage = false;
            EXPECT_EQ(col(k.table, 1, k.colonne), ancien) << mode;
            EXPECT_EQ(instantanes(), n) << mode;
            EXPECT_EQ(compte(QString::fromLatin1(k.table) + " where id=99"), 0);
        }
    }
}

TEST_F(PagesTempsTest, TheSlidePageWritesTheSlideItShowsAndRefusesAStartFromTheSoundsEnd)
{
    WinGen& w = g();
    // Slide 2 clicked on the time line while slide 1 is current: every change goes to slide 2.
    w.diapoClic = 2;
    w.AffProprDiapo(2);
    EXPECT_EQ(gen::pagePanel1(), 5);
    c<fw::EditField>("EditField3").setText("Deux");
    c<SmartColorWell>("SmartColorWell4").setColor(fw::Color(1, 2, 3));
    c<fw::EditField>("EditField12").setText("rem");
    EXPECT_EQ(col("diapositives", 2, "nom"), "Deux");
    EXPECT_EQ(col("diapositives", 2, "couleurFond"), fw::Color(1, 2, 3).ToText());
    EXPECT_EQ(col("diapositives", 2, "commentaire"), "rem");
    EXPECT_EQ(col("diapositives", 1, "couleurFond"), "&h112233");
    EXPECT_EQ(dict::dProprietes[2].text(15), "rem") << "the comment is mirrored too";

    // The start: 00:30:00 stepped to 01:30:00 is stored, with the slides in their new order; at 02:00:00 (the
    // sound's length) it is refused and the stored start shown again.
    auto& debut = c<temps>("EditField4");
    EXPECT_EQ(debut.Text(), "00:30:00");
    EXPECT_TRUE(debut.Enabled());
    const int avant = instantanes();
    debut.setText("01:30:00");
    EXPECT_DOUBLE_EQ(col("diapositives", 2, "debut").toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(dict::dProprietes[2].real(6), 90.0);
    EXPECT_EQ(w.aDiapoId[1], 2);
    debut.setText("02:00:00");
    EXPECT_DOUBLE_EQ(col("diapositives", 2, "debut").toDouble(), 90.0);
    EXPECT_EQ(debut.Text(), "01:30:00");
    EXPECT_EQ(instantanes(), avant + 1);
    // Minutes are read up to the first colon: a 3-hour sound takes a start past 100 minutes.
    app().dureeMax = 3 * 3600.0;
    debut.setText("101:05:00");
    EXPECT_DOUBLE_EQ(col("diapositives", 2, "debut").toDouble(), 101 * 60 + 5.0);
    // A start of 0 cannot be changed from the page; nor any while the slides' track is locked.
    debut.setText("00:00:00");
    EXPECT_FALSE(debut.Enabled());
    app().lockScenario[4] = true;
    w.AffProprDiapo(1);
    EXPECT_FALSE(c<fw::UpDownArrows>("UpDownArrows3").Enabled());
    app().lockScenario[4] = false;

    // Unticking the picture disables the pop-up and the contrast, also while filling.
    w.AffProprDiapo(1);
    c<fw::CheckBox>("CheckBox18").setValue(true);
    EXPECT_TRUE(c<fw::PopupMenu>("PopupMenu4").Enabled());
    c<fw::CheckBox>("CheckBox18").setValue(false);
    EXPECT_FALSE(c<fw::PopupMenu>("PopupMenu4").Enabled());
    EXPECT_FALSE(c<SuperSlider>("SuperSlider13").Enabled());
}

TEST_F(PagesTempsTest, AChosenPictureIsPlacedWholeAtItsOwnSize)
{
    WinGen& w = g();
    ASSERT_NO_FATAL_FAILURE(imageDiapo(80, 60));
    executer("update images set largeur=800,hauteur=600 where id=1");
    executer("update diapositives set imageX=7,imageY=8,contraste=30 where id=1");
    recharger();
    w.AffProprDiapo(1);
    auto& images = c<fw::PopupMenu>("PopupMenu4");
    ASSERT_EQ(images.ListCount(), 3);
    EXPECT_EQ(images.ListIndex(), 2);
    EXPECT_EQ(images.List(0), "Aucune image");
    EXPECT_TRUE(c<SuperSlider>("SuperSlider13").Enabled());
    const int avant = instantanes();
    images.setListIndex(0);
    EXPECT_EQ(col("diapositives", 1, "image"), "0");
    EXPECT_FALSE(w.palette.BevelButton111.Enabled());
    images.setListIndex(1);  // the separator
    EXPECT_EQ(instantanes(), avant + 1);
    images.setListIndex(2);
    EXPECT_EQ(valeur("select image||' '||imageX||' '||imageY||' '||imageW||' '||imageH||' '||imageWo||' '||imageHo||' '||"
                     "contraste from diapositives where id=1"),
              "1 0 0 800 600 800 600 30");
    EXPECT_EQ(dict::dProprietes[1].integer(9), 800);
    EXPECT_TRUE(w.palette.BevelButton111.Enabled());
    EXPECT_EQ(instantanes(), avant + 2);
}

// Slide after slide, the pictures' list holds the background pictures as they are now, and the row of each
// slide's own picture (none when its picture is no background); a list already holding the rows is kept.
TEST_F(PagesTempsTest, ThePictureListFollowsThePicturesAndEachSlidesChoice)
{
    WinGen& w = g();
    executer("insert into images (id,nom,largeur,hauteur,fond) values (1,'rouge',8,8,'true'),(2,'bleu',8,8,'true'),"
             "(3,'cache',8,8,'false')");
    executer("update diapositives set image=2 where id=1");
    executer("update diapositives set image=3 where id=2");
    recharger();
    auto& images = c<fw::PopupMenu>("PopupMenu4");
    const auto rangees = [&] {
        QStringList l;
        for (int i = 0; i < images.ListCount(); ++i)
            l << QStringLiteral("%1:%2").arg(images.List(i)).arg(images.RowTag(i).IntegerValue());
        return l.join(QLatin1Char(' '));
    };
    w.AffProprDiapo(1);
    EXPECT_EQ(rangees(), "Aucune image:0 -:0 rouge:1 bleu:2");
    EXPECT_EQ(images.ListIndex(), 3);
    w.AffProprDiapo(2);
    EXPECT_EQ(rangees(), "Aucune image:0 -:0 rouge:1 bleu:2");
    EXPECT_EQ(images.ListIndex(), -1);
    w.AffProprDiapo(1);
    EXPECT_EQ(images.ListIndex(), 3);
    // A picture renamed and one added since: the list is made again.
    executer("update images set nom='vert' where id=1");
    executer("insert into images (id,nom,largeur,hauteur,fond) values (4,'jaune',8,8,'true')");
    w.AffProprDiapo(1);
    EXPECT_EQ(rangees(), "Aucune image:0 -:0 vert:1 bleu:2 jaune:4");
    EXPECT_EQ(images.ListIndex(), 3);
    executer("update diapositives set image=0 where id=2");
    w.AffProprDiapo(2);
    EXPECT_EQ(images.ListIndex(), 0);
    EXPECT_EQ(c<fw::EditField>("EditField3").Text(), "d");
    w.AffProprDiapo(1);
    EXPECT_EQ(c<fw::EditField>("EditField3").Text(), "Un");
}

TEST_F(PagesTempsTest, ACursorsNewTimePutsTheCursorsInTimeOrderAgain)
{
    WinGen& w = g();
    w.curseurSelect = 1;
    w.AffProprCurseur(1);
    EXPECT_EQ(gen::pagePanel1(), 8);
    EXPECT_EQ(c<fw::EditField>("EditField15").Text(), "100");
    app().m->Time(3.0);
    dict::curseurActuelSuivant(3.0);
    EXPECT_EQ(dict::curseurActuel, 1);
    c<temps>("EditField421").setText("00:08:00");
    EXPECT_DOUBLE_EQ(col("curseur", 1, "date").toDouble(), 8.0);
    EXPECT_EQ(dict::curseurListe, (std::vector<int>{2, 1}));
    EXPECT_EQ(dict::curseurActuel, -1);
    EXPECT_EQ(dict::curseurSuivant, 2);
    // Locked cursors' track: the time cannot be changed from the page, the rest can.
    app().lockScenario[3] = true;
    w.AffProprCurseur(1);
    EXPECT_FALSE(c<fw::EditField>("EditField421").Enabled());
    EXPECT_TRUE(c<fw::EditField>("EditField15").Enabled());
}

TEST_F(PagesTempsTest, TheMenusApplyToEveryRowWithOneUndoStepEach)
{
    WinGen& w = g();
    // Apply to all cursors: the height, the bottom edges following each cursor's own top.
    w.curseurSelect = 1;
    w.AffProprCurseur(1);
    c<fw::EditField>("EditField18").setText("50");
    int avant = instantanes();
    auto& curseurs = c<fw::BevelButton>("BevelButton46");
    ASSERT_EQ(curseurs.MenuCount(), 4);
    curseurs.chooseMenuRow(0);
    EXPECT_EQ(valeur("select group_concat(hauteur||'/'||y2,' ') from curseur"), "50/60 50/350");
    EXPECT_EQ(dict::cProprietes[2].integer(6), 350);
    EXPECT_EQ(instantanes(), avant + 1);
    curseurs.chooseMenuRow(2);
    EXPECT_EQ(valeur("select count(*) from curseur where couleur='&h000000'"), "2");
    EXPECT_EQ(instantanes(), avant + 2);

    // The slide's background place and zoom to every slide.
    w.AffProprDiapo(1);
    c<fw::EditField>("EditField13").setText("120");
    c<fw::EditField>("EditField14").setText("");
    w.zoomDiapo.value = 60;
    avant = instantanes();
    auto& diapos = c<fw::BevelButton>("BevelButton47");
    ASSERT_EQ(diapos.MenuCount(), 2);
    diapos.chooseMenuRow(0);
    EXPECT_EQ(valeur("select group_concat(imageX||' '||imageY||' '||zoom,',') from diapositives"), "120 0 60,120 0 60");
    EXPECT_EQ(dict::dProprietes[2].integer(13), 60);
    EXPECT_EQ(instantanes(), avant + 1);

    // The current slide's cursors (10 to 20 s: 10, 12.5, 19.9; not 20) to the later slides, 20 and 35 s.
    executer("delete from curseur");
    executer("update diapositives set debut=10 where id=1");
    executer("update diapositives set debut=20 where id=2");
    diapo(3, 35.0);
    executer("insert into curseur (id,date,x,y,largeur,hauteur,couleur,visible) values (1,10,1,1,5,5,'&h000000','true'),"
             "(2,12.5,2,2,5,5,'&h000000','true'),(3,19.9,3,3,5,5,'&h000000','true'),(4,20,4,4,5,5,'&h000000','true')");
    executer("update info set valeur='4' where id=24");
    recharger();
    avant = instantanes();
    diapos.chooseMenuRow(1);
    EXPECT_EQ(valeur("select group_concat(round(date,1),' ') from (select date from curseur where id>4 order by date)"),
              "20.0 22.5 29.9 35.0 37.5 44.9");
    EXPECT_EQ(info(24), "10");
    EXPECT_EQ(dict::curseurListe.size(), 10u);
    EXPECT_EQ(instantanes(), avant + 1);
}

TEST_F(PagesTempsTest, AnAnnotationsPagesShowItsRowAndEnableWhatItsKindHas)
{
    WinGen& w = g();
    executer("update diapositives set debut=4 where id=1");
    struct Genre {
        const char* type;
        bool couleurBord, arrondi, rotation, bord, transparence, ongletT, ongletFleche, origine;
    };
    const Genre genres[] = {
        {"texte", false, false, true, false, true, true, false, false},
        {"rectangle", true, true, true, true, true, false, false, false},
        {"ligne", true, false, false, true, true, false, true, false},
        {"bulle", true, true, false, true, false, false, false, false},
        {"image", true, false, true, false, true, false, false, true},  // the border colour is left as it was
        {"inconnu", true, false, true, false, true, false, false, false},
    };
    for (const Genre& k : genres) {
        SCOPED_TRACE(k.type);
        // The border colour on before the image, which leaves it as it is.
        w.inspecteur.SmartColorWell2.setEnabled(true);
        const int id = anno(QString::fromLatin1(k.type), 10, 20, 30, 40, "abc");
        executer(QStringLiteral("update d1 set debut=1.5,fin=3,tailleBord=4,arrondi=7,rotation=25,transparence=30,"
                                "tailletexte=2 where id=%1").arg(id));
        const int avant = instantanes();
        w.annoSelect = id;
        w.AffproprAnnotations(id);
        EXPECT_EQ(instantanes(), avant);
        EXPECT_FALSE(w.affBlock);
        EXPECT_EQ(w.inspecteur.EditField1.Text(), "n");
        EXPECT_EQ(c<fw::EditField>("EditField42").Text(), "00:05:50") << "slide start + the annotation's";
        EXPECT_EQ(c<fw::EditField>("EditField43").Text(), "00:07:00");
        EXPECT_EQ(w.inspecteur.SuperSlider6.value, 4);
        EXPECT_EQ(w.inspecteur.SuperSlider5.value, 7);
        EXPECT_EQ(w.inspecteur.StaticText6.Text(), "Rotation : 90°");
        EXPECT_EQ(c<fw::PopupMenu>("PopupMenu3").ListIndex(), 2);
        EXPECT_EQ(c<fw::EditField>("EditField2").Text(), "abc");
        EXPECT_EQ(w.inspecteur.SmartColorWell2.Enabled(), k.couleurBord);
        EXPECT_EQ(w.inspecteur.SuperSlider5.Enabled(), k.arrondi);
        EXPECT_EQ(c<SuperSlider>("SuperSlider8").Enabled(), k.rotation);
        EXPECT_EQ(w.inspecteur.SuperSlider6.Enabled(), k.bord);
        EXPECT_EQ(w.inspecteur.SuperSlider7.Enabled(), k.transparence);
        EXPECT_EQ(w.inspecteurPages.AquaButton15.IsEnabled(), k.ongletT);
        EXPECT_EQ(w.inspecteurPages.AquaButton16.IsEnabled(), k.ongletFleche);
        EXPECT_EQ(w.inspecteurPages.AquaButton36.IsEnabled(), k.origine);
        EXPECT_FALSE(w.inspecteurPages.AquaButton18.IsEnabled()) << "no function, no function tab";
        EXPECT_EQ(gen::pagePanel1(), 1);
    }
    // The annotation track locked: its times cannot be changed from the page.
    app().lockScenario[2] = true;
    w.AffproprAnnotations(w.annoSelect);
    EXPECT_FALSE(c<fw::EditField>("EditField42").Enabled());
    EXPECT_FALSE(w.inspecteur.UpDownArrows2.Enabled());
}

TEST_F(PagesTempsTest, APictureIsRemovedOnlyWhenNoSlideShowsItAndUndoBringsItBack)
{
    WinGen& w = g();
    ASSERT_NO_FATAL_FAILURE(imageDiapo(40, 30));  // picture 1, shown by slide 1
    executer("insert into images (id,nom,largeur,hauteur,fond) values (2,'libre',10,10,'true')");
    const fs::path fichier = paquet / "IMAGES" / "2.pct";
    { std::ofstream(fichier) << "x"; }
    // The project pictures list as its page shows it: the name, then the id.
    fw::ListBox& liste = c<fw::ListBox>("ListBox3");
    liste.DeleteAllRows();
    liste.setColumnCount(4);
    liste.AddRow({"     rouge", "1", "40", "30"});
    liste.AddRow({"     libre", "2", "10", "10"});
    liste.setListIndex(0);
    app().addHistorique();  // the import's own undo step
    EXPECT_FALSE(pagesTemps::AddRemoveButtons3_Remove(w)) << "slide 1 shows it";
    EXPECT_EQ(compte("images"), 2);
    const int avant = instantanes();
    liste.setListIndex(1);
    EXPECT_TRUE(pagesTemps::AddRemoveButtons3_Remove(w));
    EXPECT_EQ(compte("images where id=2"), 0);
    EXPECT_TRUE(fs::exists(fichier)) << "kept until the project closes";
    EXPECT_EQ(instantanes(), avant + 1);
    ASSERT_TRUE(app().historiqueRetour());
    EXPECT_EQ(compte("images where id=2"), 1);
    EXPECT_EQ(compte("supprImage"), 0) << "undone: nothing left to delete at closing";
}

TEST_F(PagesTempsTest, TheWarningListsEveryMarkerWhoseLinkedFileIsNotFound)
{
    WinGen& w = g();
    const fs::path dehors = scratch() / "dehors.wav";
    { std::ofstream(dehors) << "x"; }
    { std::ofstream(paquet / "dedans.mov") << "x"; }
    fs::create_directories(scratch() / "dossier");
    executer(QStringLiteral("insert into marqueurs (id,nom,type,file,son,video) values "
                            "(2,'a',4,'%1','',''),(3,'b',5,'','dedans.mov',''),(4,'c',6,'','','%2'),"
                            "(5,'d',6,'','','/nulle/part/perdu.mp4'),(6,'e',4,'../dehors.wav','',''),"
                            "(7,'f',1,'/nulle/part/x','',''),(8,'g',5,'','',''),(9,'h',4,'/nulle/part/perdu.mp4','','')")
                 .arg(QString::fromStdString(dehors.string()), QString::fromStdString((scratch() / "dossier").string())));
    recharger();
    w.marqueur = 5;
    w.AffProprMarqueurs(5);
    EXPECT_TRUE(c<fw::Canvas>("Canvas21").Visible()) << "its movie is gone";
    w.marqueur = 3;
    w.AffProprMarqueurs(3);
    EXPECT_FALSE(c<fw::Canvas>("Canvas21").Visible()) << "a bare name found in the package";
    EXPECT_EQ(w.inspecteurPages.StaticText81.Text(), "dedans.mov");
    EXPECT_EQ(w.inspecteurPages.AquaButton45.Caption(), "Choisir");
    // Another type: only the type is written; the plain marker has no target.
    const int avantType = instantanes();
    c<fw::PopupMenu>("PopupMenu6").setListIndex(0);
    EXPECT_EQ(col("marqueurs", 3, "type"), "1");
    EXPECT_EQ(col("marqueurs", 3, "son"), "dedans.mov");
    EXPECT_EQ(dict::mProprietes[3].integer(6), 1);
    EXPECT_FALSE(w.inspecteurPages.AquaButton45.IsEnabled());
    EXPECT_FALSE(c<fw::CheckBox>("CheckBox22").Enabled());
    EXPECT_EQ(instantanes(), avantType + 1);
    // A movie linked by choosing it: its absolute path stored, its name shown, the warning gone.
    c<fw::PopupMenu>("PopupMenu6").setListIndex(5);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dehors));
    w.inspecteurPages.AquaButton45.Action();
    EXPECT_EQ(col("marqueurs", 3, "video"), QString::fromStdString(dehors.string()));
    EXPECT_EQ(w.inspecteurPages.StaticText81.Text(), "dehors.wav");
    EXPECT_FALSE(c<fw::Canvas>("Canvas21").Visible());
    fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    w.inspecteurPages.AquaButton45.Action();
    EXPECT_TRUE(c<fw::Canvas>("Canvas21").Visible()) << "nothing linked by the cancelled choice";
    EXPECT_EQ(col("marqueurs", 3, "video"), QString::fromStdString(dehors.string()));
    const int avant = instantanes();
    EXPECT_FALSE(c<fw::Canvas>("Canvas21").MouseDown(3, 3));
    WinLien& liens = WinLien::instance();
    EXPECT_TRUE(liens.inspecteur);
    // Gone, and a way out of the package, are listed by their last name; the plain, empty and found are not.
    QStringList lignes;
    for (int r = 0; r < liens.ListBox1.ListCount(); ++r) lignes << liens.ListBox1.Cell(r, 0) + "#" + liens.ListBox1.Cell(r, 2);
    EXPECT_EQ(lignes.join(' '), "perdu.mp4#5 dehors.wav#6 perdu.mp4#9");
    EXPECT_EQ(instantanes(), avant);
    // Marker 5's movie located: "Fermer" shows the marker page again, its warning gone.
    w.marqueur = 5;
    w.AffProprMarqueurs(5);
    ASSERT_TRUE(c<fw::Canvas>("Canvas21").Visible());
    const fs::path film = scratch() / "retrouve.mp4";
    { std::ofstream(film) << "x"; }
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
    liens.ListBox1_CellClick(0, 1, 3, 3);
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_TRUE(c<fw::Canvas>("Canvas21").Visible()) << "the page waits for the window's close";
    liens.PushButton1.Push();
    EXPECT_FALSE(WinLien::isOpen());
    EXPECT_FALSE(c<fw::Canvas>("Canvas21").Visible());
    EXPECT_EQ(w.inspecteurPages.StaticText81.Text(), "retrouve.mp4");
    EXPECT_EQ(dict::mProprietes[5].text(17), QString::fromStdString(film.string()));
}

// A marker of each kind shown, then a new marker made (the command of Ctrl+M): the page shows the new marker's
// own values, none of the other's; shown again, each marker shows its own.
TEST_F(PagesTempsTest, TheMarkerPageShowsTheMarkersOwnValuesAfterAMarkerOfEveryKind)
{
    WinGen& w = g();
    const fs::path fichier = scratch() / "lien.wav";
    { std::ofstream(fichier) << "x"; }
    const QString chemin = QString::fromStdString(fichier.string());
    // Kind 3, the web address, is marker 1 of the fixture.
    executer(QStringLiteral("insert into marqueurs (id,nom,date,type,position,url,file,son,video,automatique) values "
                            "(2,'p',1,2,40,'http://p.q','','','','true'),(4,'f',1,4,0,'http://f.g','%1','','','true'),"
                            "(5,'s',1,5,0,'','','%1','','true'),(6,'v',1,6,0,'','','','/nulle/part/v.mp4','true'),"
                            "(7,'n',1,1,0,'http://n.o','','','','false')")
                 .arg(chemin));
    executer("update info set valeur='7' where id=6");
    recharger();
    struct Vue {
        QString adresse, cible;
        bool alerte, automatique;
        int type;
    };
    const auto vue = [&] {
        return Vue{c<fw::EditField>("EditField23").Text(), w.inspecteurPages.StaticText81.Text(),
                   c<fw::Canvas>("Canvas21").Visible(), c<fw::CheckBox>("CheckBox22").Value(),
                   c<fw::PopupMenu>("PopupMenu6").ListIndex()};
    };
    const auto montrer = [&](int id) {
        w.marqueur = id;
        w.AffProprMarqueurs(id);
        return vue();
    };
    const struct {
        int id;
        Vue attendu;
    } marqueurs[] = {
        {1, {"http://a.b", "", false, true, 2}},   {2, {"http://p.q", "00:40:00", false, true, 1}},
        {4, {"http://f.g", "lien.wav", false, true, 3}}, {5, {"", "lien.wav", false, true, 4}},
        {6, {"", "", true, true, 5}},              {7, {"http://n.o", "", false, false, 0}},
    };
    const auto egal = [](const Vue& a, const Vue& b) {
        return a.adresse == b.adresse && a.cible == b.cible && a.alerte == b.alerte &&
               a.automatique == b.automatique && a.type == b.type;
    };
    for (const auto& m : marqueurs) {
        SCOPED_TRACE("after marker " + std::to_string(m.id));
        const Vue avant = montrer(m.id);
        EXPECT_TRUE(egal(avant, m.attendu)) << avant.adresse.toStdString() << " | " << avant.cible.toStdString()
                                            << " | " << avant.alerte << avant.automatique << " | " << avant.type;
        objetsTemps::addmarqueur();
        const int nouveau = w.marqueur;
        ASSERT_NE(nouveau, m.id);
        const Vue neuf = vue();
        EXPECT_TRUE(egal(neuf, Vue{"http://", "", false, false, 0}))
            << neuf.adresse.toStdString() << " | " << neuf.cible.toStdString() << " | " << neuf.alerte
            << neuf.automatique << " | " << neuf.type;
        EXPECT_FALSE(c<fw::EditField>("EditField23").Enabled());
        EXPECT_EQ(col("marqueurs", nouveau, "url"), "http://") << "nothing written by the page";
    }
}

TEST_F(PagesTempsTest, TheLayerListAndPopupsKeepTheChosenLayerAcrossRefills)
{
    WinGen& w = g();
    fw::PopupMenu& annotation = w.inspecteur.PopupMenu1;
    fw::PopupMenu& multimedia = w.inspecteur.PopupMenu14;
    annotation.DeleteAllRows();
    multimedia.DeleteAllRows();
    w.updateListeCalque();
    const int n = compte("calques");
    ASSERT_GE(n, 3);
    EXPECT_EQ(w.inspecteur.ListBox1.ListCount(), n);
    for (fw::PopupMenu* m : {&annotation, &multimedia}) {
        ASSERT_EQ(m->ListCount(), n + 2);
        EXPECT_EQ(m->List(n + 1), "Modifier les calques");
        EXPECT_EQ(m->RowTag(m->ListIndex()).IntegerValue(), 1) << "the first fill shows layer 1";
    }
    // Renamed, the third layer chosen in each: a refill keeps it by its id.
    executer("update calques set nom='Basse' where id=3");
    annotation.setListIndex(2);
    multimedia.setListIndex(2);
    w.updateListeCalque();
    EXPECT_EQ(annotation.List(2), "Basse");
    EXPECT_EQ(annotation.RowTag(annotation.ListIndex()).IntegerValue(), 3);
    EXPECT_EQ(multimedia.RowTag(multimedia.ListIndex()).IntegerValue(), 3);
    EXPECT_FALSE(w.affBlock);
    // The chosen layer removed: both show their first layer.
    executer("delete from calques where id=3");
    w.updateListeCalque();
    EXPECT_EQ(annotation.ListIndex(), 0);
    EXPECT_EQ(multimedia.ListIndex(), 0);
}

}  // namespace

namespace {

// The pictures page as a person uses it: a click on a row, then on the "−" half, through the main window.
TEST_F(PagesTempsTest, ThePicturesMinusEnablesForAPictureNoSlideShowsAndRemovesIt)
{
    WinGen& w = g();
    ASSERT_NO_FATAL_FAILURE(imageDiapo(40, 30));  // picture 1 "rouge", shown by slide 1
    executer("insert into images (id,nom,largeur,hauteur,fond) values (2,'libre',10,10,'true')");
    w.listeImageDeFond();
    gen::setPagePanel1(4);
    fw::ListBox& liste = c<fw::ListBox>("ListBox3");
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return liste.widget()->isVisible() && liste.ListCount() == 2; }));
    AddRemoveButtons& boutons = w.inspecteur.AddRemoveButtons3;
    QWidget* fenetre = w.widget();
    const auto ligne = [&](const char* nom) {
        for (int r = 0; r < liste.ListCount(); ++r)
            if (liste.Cell(r, 0).trimmed() == QLatin1String(nom)) {
                const QRect cellule = liste.cellRect(r, 0);
                return orvtest::dansFenetre(liste.tree()->viewport(), cellule.center());
            }
        return QPoint(-1, -1);
    };
    const QPoint moins = orvtest::dansFenetre(boutons.widget(), QPoint(boutons.Width() * 3 / 4, boutons.Height() / 2));

    orvtest::cliquer(fenetre, ligne("rouge"));
    EXPECT_FALSE(boutons.RemoveEnabled()) << "slide 1 shows it";
    orvtest::cliquer(fenetre, moins);
    EXPECT_EQ(compte("images"), 2);

    orvtest::cliquer(fenetre, ligne("libre"));
    EXPECT_TRUE(boutons.Enabled());
    EXPECT_TRUE(boutons.RemoveEnabled());
    orvtest::cliquer(fenetre, moins);
    EXPECT_EQ(compte("images where id=2"), 0);
    EXPECT_EQ(liste.ListCount(), 1);
}

}  // namespace

namespace {

// "600" typed over a cursor's width of 40, as a person types it: one undo step, taken on Return, and one undo
// gives 40 back; a second value typed and the field left is the next step.
TEST_F(PagesTempsTest, ANumberTypedIntoAFieldIsOneUndoStep)
{
    WinGen& w = g();
    w.Show();
    w.curseurSelect = 1;
    w.AffProprCurseur(1);
    auto& largeur = c<fw::EditField>("EditField17");
    ASSERT_TRUE(orvtest::runUntil([&] { return largeur.widget()->isVisible(); }));
    ASSERT_EQ(largeur.Text(), "40");
    app().addHistorique();
    const int avant = instantanes();
    QWidget* fenetre = w.widget();
    const auto taperValeur = [&](const char* valeur) {
        orvtest::cliquer(fenetre, orvtest::dansFenetre(largeur.widget()));
        orvtest::touche(fenetre, Qt::Key_End);
        for (int i = 0; i < 4; ++i) orvtest::touche(fenetre, Qt::Key_Backspace);
        orvtest::taper(fenetre, valeur);
    };
    taperValeur("600");
    EXPECT_EQ(orvtest::valeurProjet("select largeur from curseur where id=1"), "600");
    EXPECT_EQ(instantanes(), avant) << "nothing taken while typing";
    orvtest::touche(fenetre, Qt::Key_Return);
    EXPECT_EQ(instantanes(), avant + 1);

    taperValeur("75");
    // Left for the height field: the width's step.
    orvtest::cliquer(fenetre, orvtest::dansFenetre(c<fw::EditField>("EditField18").widget()));
    EXPECT_EQ(instantanes(), avant + 2);
    ASSERT_TRUE(app().historiqueRetour());
    EXPECT_EQ(orvtest::valeurProjet("select largeur from curseur where id=1"), "600");
    ASSERT_TRUE(app().historiqueRetour());
    EXPECT_EQ(orvtest::valeurProjet("select largeur from curseur where id=1"), "40") << "one undo for the three digits";
}

// What is typed into a page's field goes on to the object the page was filled with while playback or a command
// makes another current; once the typing ends (Return, a press elsewhere, Tab, the keyboard taken away) the page
// shows the one made current, and the next key goes to it.
TEST_F(PagesTempsTest, WhatIsTypedGoesToTheObjectThePageShowsUntilTheTypingEnds)
{
    WinGen& w = g();
    w.Show();
    QWidget* fenetre = w.widget();
    const int rectangle = anno("rectangle", 10, 20, 30, 40);
    // Playback's step at t: the slide at t made current, the slide page following it.
    const auto lireA = [&w](double t) {
        app().m->Time(t);
        w.MdiapoEnCours();
    };
    const auto entree = [fenetre] { orvtest::touche(fenetre, Qt::Key_Return); };
    const struct {
        const char* nom;
        std::function<void()> remplir;
        const char* champ;
        const char* avant;
        std::function<void()> changer;  // another object made current meanwhile
        const char* apres;
        QString ligne;       // the typed object's column
        QString attendu;
        QString autre;       // the other object's column, left alone (empty: none)
        std::function<void()> finir;
        QString montre;      // what the field shows once the typing ended
    } cas[] = {
        {"slide name, playback into the next slide", [&] { lireA(5.0); w.AffProprDiapo(1); }, "EditField3", "AB",
         [&] { lireA(31.0); }, "CD", "select nom from diapositives where id=1", "UnABCD",
         "select nom from diapositives where id=2", entree, "select nom from diapositives where id=2"},
        {"slide comment, playback on, a press on the plan", [&] { lireA(5.0); w.AffProprDiapo(1); }, "EditField12", "AB",
         [&] { lireA(31.0); }, "CD", "select commentaire from diapositives where id=1", "cABCD",
         "select commentaire from diapositives where id=2",
         [&] { orvtest::cliquer(fenetre, orvtest::dansFenetre(w.cPlan.widget())); },
         "select commentaire from diapositives where id=2"},
        {"marker name, a marker added", [&] { w.marqueur = 1; w.AffProprMarqueurs(1); }, "EditField5", "AB",
         [] { objetsTemps::addmarqueur(); }, "CD", "select nom from marqueurs where id=1", "mABCD",
         "select nom from marqueurs where id<>1", [&] { w.SetFocus(); }, "select nom from marqueurs where id<>1"},
        {"cursor height, a cursor added", [&] { w.curseurSelect = 1; w.AffProprCurseur(1); }, "EditField18", "5",
         [] { objetsTemps::addCurseur(1.0, 50, 60); }, "1", "select hauteur from curseur where id=1", "2051",
         "select hauteur from curseur where id>2", [fenetre] { orvtest::touche(fenetre, Qt::Key_Tab); },
         "select hauteur from curseur where id>2"},
        {"annotation name, playback into the next slide",
         [&] { lireA(5.0); w.annoSelect = rectangle; w.AffproprAnnotations(rectangle); }, "EditField1", "AB",
         [&] { lireA(31.0); }, "CD", QStringLiteral("select nom from d1 where id=%1").arg(rectangle), "nABCD", {},
         entree, QStringLiteral("select nom from d1 where id=%1").arg(rectangle)},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        k.remplir();
        auto& champ = c<fw::EditField>(k.champ);
        ASSERT_TRUE(orvtest::runUntil([&] { return champ.widget()->isVisible(); }));
        // A press in the field's middle puts the caret after its short text.
        orvtest::cliquer(fenetre, orvtest::dansFenetre(champ.widget()));
        orvtest::taper(fenetre, QString::fromLatin1(k.avant));
        k.changer();
        const QString autre = k.autre.isEmpty() ? QString() : valeur(k.autre);
        orvtest::taper(fenetre, QString::fromLatin1(k.apres));
        EXPECT_EQ(valeur(k.ligne), k.attendu);
        EXPECT_EQ(champ.Text(), k.attendu) << "the field keeps what was typed";
        if (!k.autre.isEmpty()) { EXPECT_EQ(valeur(k.autre), autre); }
        k.finir();
        EXPECT_TRUE(orvtest::runUntil([&] { return champ.Text() == valeur(k.montre); })) << champ.Text().toStdString();
        EXPECT_EQ(valeur(k.ligne), k.attendu);
    }
    // After Return the field still has the keyboard: the next key goes to the slide now shown.
    lireA(5.0);
    w.AffProprDiapo(1);
    auto& nom = c<fw::EditField>("EditField3");
    orvtest::cliquer(fenetre, orvtest::dansFenetre(nom.widget()));
    orvtest::taper(fenetre, QStringLiteral("E"));
    lireA(31.0);
    entree();
    ASSERT_TRUE(orvtest::runUntil([&] { return nom.Text() == valeur("select nom from diapositives where id=2"); }));
    orvtest::taper(fenetre, QStringLiteral("Z"));
    EXPECT_EQ(valeur("select nom from diapositives where id=2"), "dZ");
    EXPECT_EQ(valeur("select nom from diapositives where id=1"), "UnABCDE");
}

}  // namespace

// Slides chosen one after another by a press on their bars, the slide page hidden first and then showing: the
// page shows the slide pressed, each field from its row, whichever slide it showed before.
TEST_F(PagesTempsTest, APressOnASlidesBarShowsThatSlideOnTheSlidePage)
{
    WinGen& w = g();
    ASSERT_NO_FATAL_FAILURE(diapo(3, 60.0));
    executer("update diapositives set nom='Trois',couleurFond='&h445566',imageX=7,imageY=8 where id=3");
    recharger();
    aDiapoMAJ();
    app().chargement = true;
    w.allerADiapo(1);
    gen::setPagePanel1(0);
    struct Attendu {
        int diapo;
        const char *nom, *debut, *x, *y;
        fw::Color fond;
    };
    const Attendu un{1, "Un", "00:00:00", "5", "6", fw::Color(0x11, 0x22, 0x33)},
        deux{2, "d", "00:30:00", "0", "0", fw::Color(0xFF, 0xFF, 0xFF)},
        trois{3, "Trois", "01:00:00", "7", "8", fw::Color(0x44, 0x55, 0x66)};
    for (const Attendu& a : {deux, trois, un, un, trois, deux}) {
        const scenario::Geometrie geo = scenario::geometrie(w);
        const QPoint ou(int(geo.x(a.diapo == 3 ? 90.0 : (a.diapo - 1) * 30.0 + 15.0)), 137);
        orvtest::cliquerSur(w.cScenario.widget(), ou);
        SCOPED_TRACE(a.nom);
        EXPECT_EQ(w.diapo, a.diapo);
        EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 5);
        EXPECT_EQ(w.pagesTemps.diapoAffichee, a.diapo);
        EXPECT_EQ(c<fw::EditField>("EditField3").Text(), a.nom);
        EXPECT_EQ(c<fw::EditField>("EditField4").Text(), a.debut);
        EXPECT_EQ(c<fw::EditField>("EditField4").Enabled(), a.diapo != 1);
        EXPECT_EQ(c<fw::EditField>("EditField13").Text(), a.x);
        EXPECT_EQ(c<fw::EditField>("EditField14").Text(), a.y);
        EXPECT_EQ(c<SmartColorWell>("SmartColorWell4").getColor(), a.fond);
        EXPECT_FALSE(c<fw::EditField>("EditField3").widget()->isHidden());
    }
}
