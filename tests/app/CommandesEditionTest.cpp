// Delete, copy and paste: what the selection chooses, one undo step per command, and where a paste goes.
#include "MenuFixture.h"

#include "mainwindow/objects/ObjetsTemps.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/graphics/Picture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class CommandesEdition : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        MenuProjetTest::TearDown();
    }
    // An annotation of slide 1, with its model record.
    void annotation(int id, int image = 0, int fonction = 0, const char* type = "rectangle")
    {
        executer(QStringLiteral("insert into d1 (id,nom,x,y,w,h,debut,fin,type,image,fonction,calque,visible) "
                                "values (%1,'n%1',10,10,40,40,1,3,'%4',%2,%3,1,'true')")
                     .arg(id)
                     .arg(image)
                     .arg(fonction)
                     .arg(QLatin1String(type)));
        executer(QStringLiteral("update info set valeur='%1' where id=21").arg(id));  // the last id given out
        dict::annoListe.push_back(id);
        dict::aProprietes.ref(id).setValue(0, fw::Variant(1));
    }
    int etapes() const { return app().historiquePosition; }
};

TEST_F(CommandesEdition, DeleteTakesTheWholeSelectionAsOneUndoStep)
{
    // Nothing selected: nothing changes.
    choisir("Msupprimer");
    EXPECT_EQ(etapes(), 0);

    executer("insert into curseur (id,date,x,y) values (5,1.0,1,1)");
    executer("insert into marqueurs (id,nom,date) values (8,'m',2.0)");
    dict::curseurListe.push_back(5);
    dict::marqueurListe.push_back(8);
    app().addHistorique();
    WinGen::instance().curseurSelect = 5;
    WinGen::instance().marqueurClic = 8;
    const int depart = etapes();
    choisir("Msupprimer");
    EXPECT_EQ(compte("curseur"), 0);
    EXPECT_EQ(compte("marqueurs"), 0);
    EXPECT_EQ(WinGen::instance().curseurSelect, 0);
    EXPECT_EQ(WinGen::instance().marqueurClic, 0);
    EXPECT_EQ(etapes(), depart + 1) << "one step for both kinds";
    // One undo brings both back.
    choisir("Mannuler");
    EXPECT_EQ(compte("curseur"), 1);
    EXPECT_EQ(compte("marqueurs"), 1);
}

TEST_F(CommandesEdition, ASlideDeletedTwiceIsForgottenAfterTheFirstTime)
{
    objetsTemps::addDiapositive(4.0, 0, 0, 0, 0, 0, false);
    ASSERT_EQ(compte("diapositives"), 2);
    const int id = valeur("select max(id) from diapositives").toInt();
    WinGen::instance().diapoClic = id;
    const int depart = etapes();
    choisir("Msupprimer");
    EXPECT_EQ(compte("diapositives"), 1);
    EXPECT_EQ(WinGen::instance().diapoClic, 0);
    EXPECT_EQ(etapes(), depart + 1);
    // A stale id handed in again changes nothing and takes no step; the last slide stays.
    WinGen::instance().diapoClic = id;
    choisir("Msupprimer");
    WinGen::instance().diapoClic = 1;
    choisir("Msupprimer");
    EXPECT_EQ(compte("diapositives"), 1);
    EXPECT_EQ(WinGen::instance().diapoClic, 0);
    EXPECT_EQ(etapes(), depart + 1);
}

TEST_F(CommandesEdition, DeletingAnAnnotationTakesItsPictureAndFunctionAlong)
{
    executer("insert into images (id,nom,largeur,hauteur,fond) values (3,'p',10,10,'false')");
    executer("insert into fonctions (id,nom,annotation) values (6,'f',2)");
    dict::fonctionListe.push_back(6);
    annotation(2, 3, 6, "imagePlus");
    WinGen::instance().annoSelect = 2;
    choisir("Msupprimer");
    EXPECT_EQ(compte("d1"), 0);
    EXPECT_EQ(compte("images"), 0);
    EXPECT_EQ(compte("fonctions"), 0);
    EXPECT_EQ(valeur("select nom from supprImage"), "3.pct");
    // A note's image column numbers its mask picture: the project picture of that number stays.
    executer("insert into images (id,nom,largeur,hauteur,fond) values (4,'q',10,10,'false')");
    annotation(3, 4, 0, "note");
    WinGen::instance().annoSelect = 3;
    choisir("Msupprimer");
    EXPECT_EQ(compte("d1"), 0);
    EXPECT_EQ(compte("images"), 1);
    EXPECT_EQ(compte("supprImage"), 1);
    EXPECT_EQ(WinGen::instance().annoSelect, 0);
    EXPECT_TRUE(dict::fonctionListe.empty());
}

TEST_F(CommandesEdition, CopyChoosesRegionOverAnnotationAndPasteFollowsTheLastCopy)
{
    annotation(2);
    executer("update d1 set fonction=9 where id=2");
    // No selection: both buffers stay as they were.
    choisir("Mcopier");
    EXPECT_EQ(compte("copie"), 0);

    WinGen::instance().annoSelect = 2;
    choisir("Mcopier");
    EXPECT_EQ(valeur("select id from copie"), "1");
    EXPECT_EQ(valeur("select fonction from copie"), "0") << "copied without its function";
    EXPECT_EQ(app().selectionCopie[4], 0.0);

    // The paste makes a new annotation at the play time, each time again, one undo step each.
    const int depart = etapes();
    choisir("Mcoller");
    choisir("Mcoller");
    EXPECT_EQ(compte("d1"), 3);
    EXPECT_EQ(compte("copie"), 1);
    EXPECT_EQ(etapes(), depart + 2);
    EXPECT_GT(WinGen::instance().annoSelect, 2);

    // A rubber band wins over the selected annotation; the annotation buffer keeps its row.
    auto fond = std::make_shared<fw::Picture>(QImage(200, 100, QImage::Format_RGB32));
    app().imageFond.set(1, fond);
    WinGen::instance().outilsSelectionOk = true;
    WinGen::instance().outilsSelection = {50, 40, 10, 20};
    choisir("Mcopier");
    EXPECT_EQ(app().selectionCopie[0], 50.0);
    EXPECT_EQ(app().selectionCopie[3], 20.0);
    EXPECT_EQ(app().selectionCopie[4], 1.0);
    EXPECT_EQ(app().selectionCopie[6], 1.0);
    EXPECT_GT(app().selectionCopie[5], 0.0);
    EXPECT_EQ(compte("copie"), 1);
    app().selectionCopie[5] = 1.0;
    choisir("Mcoller");
    EXPECT_EQ(valeur("select nom from images"), "copie de la diapositive 1");
    EXPECT_EQ(valeur("select largeur || 'x' || hauteur from images"), "40x20");
    const QString idImage = valeur("select id from images");
    EXPECT_TRUE(std::filesystem::exists(paquet / "IMAGES" / (idImage + ".pct").toStdString()));
    EXPECT_EQ(compte("d1"), 4);

    // A later annotation copy switches Paste back to the annotation.
    WinGen::instance().outilsSelectionOk = false;
    choisir("Mcopier");
    EXPECT_EQ(app().selectionCopie[4], 0.0);
    choisir("Mcoller");
    EXPECT_EQ(compte("images"), 1);
    EXPECT_EQ(compte("d1"), 5);
}

TEST_F(CommandesEdition, PasteGoesToTheFieldThatHasTheFocusNotToAStaleFocusCode)
{
    annotation(2);
    WinGen::instance().annoSelect = 2;
    choisir("Mcopier");
    QGuiApplication::clipboard()->setText("collé");

    // A code left behind by a field that lost the focus: the copied annotation is pasted, not the text.
    app().quiALeFocus = 4;
    choisir("Mcoller");
    EXPECT_EQ(compte("d1"), 2);

    QWidget fenetre;
    auto* champ = new QLineEdit(&fenetre);
    auto* motDePasse = new QLineEdit(&fenetre);
    motDePasse->setEchoMode(QLineEdit::Password);
    auto* l = new QVBoxLayout(&fenetre);
    l->addWidget(champ);
    l->addWidget(motDePasse);
    fenetre.show();
    fenetre.activateWindow();
    champ->setFocus();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::focusWidget() == champ; }));
    choisir("Mcoller");
    EXPECT_EQ(champ->text(), "collé");
    EXPECT_EQ(compte("d1"), 2) << "a paste into a field pastes nothing else";

    // The password field takes its own paste; the other field gets nothing.
    motDePasse->setFocus();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::focusWidget() == motDePasse; }));
    choisir("Mcoller");
    EXPECT_EQ(motDePasse->text(), "collé");
    EXPECT_EQ(champ->text(), "collé");

    // Without text on the clipboard the object is pasted even while a field has the focus.
    QGuiApplication::clipboard()->clear();
    choisir("Mcoller");
    EXPECT_EQ(compte("d1"), 3);
}

TEST_F(CommandesEdition, DeletingEveryAnnotationOfTheSlideAsksFirst)
{
    annotation(2);
    annotation(3);
    executer("insert into sonagramme (id,nom) values (4,'s')");
    const int depart = etapes();

    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Cancel));
    choisir("mSupprimer2");
    EXPECT_EQ(compte("d1"), 2);
    ASSERT_EQ(fw::DialogService::history().size(), 1u);

    app().sonnaAffichage = true;
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    choisir("mSupprimer2");
    EXPECT_EQ(compte("d1"), 0);
    EXPECT_EQ(compte("sonagramme"), 1) << "the sonogram's annotations stay";
    EXPECT_EQ(etapes(), depart + 1);
}

TEST_F(CommandesEdition, GuidesDeletedAllAtOnceCanBeUndone)
{
    executer("insert into guides (id,sens,position,sona) values (1,0,10,'false')");
    executer("insert into guides (id,sens,position,sona) values (2,1,20,'false')");
    app().addHistorique();
    WinGen::instance().guidesAff = false;
    choisir("MsupprGuides");
    EXPECT_EQ(compte("guides"), 0);
    EXPECT_TRUE(WinGen::instance().guidesAff);
    choisir("Mannuler");
    EXPECT_EQ(compte("guides"), 2);
    choisir("Mretablir");
    EXPECT_EQ(compte("guides"), 0);
}

}  // namespace
