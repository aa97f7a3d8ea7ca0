// The duration ratios editor, the broken links window and the wait window on a project made by the schema
// functions. Ratios: ids from info row 87 past 999 kept by id in the model, nothing written while no row is
// selected or while a row loads, a removed id never handed out again, the swatch of each row; links: a
// cancelled or vanished marker changes nothing, a file located twice keeps the second path in row and model;
// the wait window's design.

#include "dialogs/WinAttente.h"
#include "mainwindow/WinLien.h"
#include "mainwindow/scenario/WinRapports.h"
#include "model/Historique.h"
#include "support/ProjectFixtures.h"
#include "texts/tradGeneral.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

class FenetresProjet : public AppDemarreeTest {
protected:
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connecterProjetEssai(scratch() / "Fenetres.orvalune"));
        ASSERT_TRUE(historique::addHistorique());
    }
    void TearDown() override
    {
        for (fw::Window* w : fw::Window::windows()) w->Close();
        AppDemarreeTest::TearDown();
    }
    static void executer(const QString& sql)
    {
        ASSERT_TRUE(app().dbProjet->SQLExecute(sql));
        ASSERT_TRUE(app().dbProjet->Commit());
    }
};

TEST_F(FenetresProjet, RatioIdsPast999AreKeysAndNeverReused)
{
    ASSERT_NO_FATAL_FAILURE(executer("update info set valeur='1200' where id=87"));
    ASSERT_NO_FATAL_FAILURE(executer("insert into rapports (id,valeur,couleur) values (1200,'1/2','&h0000FF')"));
    dict::suppressionDict();
    dict::chargementDict();
    WinRapports& w = WinRapports::instance();
    ASSERT_EQ(w.ListBox1.ListCount(), 1);
    EXPECT_EQ(w.ListBox1.Cell(0, 2), "1200");
    EXPECT_EQ(w.ListBox1.CellType(0, 0), fw::ListBox::TypeEditable);

    // Typing and picking with no row selected write nothing: they are the next "+".
    w.EditField1.setText("2/3");
    w.SmartColorWell1.setColor(fw::Color(0, 0xFF, 0));
    EXPECT_EQ(valeurProjet("select valeur||couleur from rapports where id=1200"), "1/2&h0000FF");
    w.AddRemoveButtons1.PushAdd();
    EXPECT_EQ(valeurProjet("select valeur||couleur from rapports where id=1201"), "2/3&h00FF00");
    EXPECT_EQ(valeurProjet("select valeur from info where id=87"), "1201");
    EXPECT_EQ(dict::rPropriete[1201].text(2), "2/3");
    EXPECT_EQ(dict::rPropriete[1201][3].ColorValue(), fw::Color(0, 0xFF, 0));
    EXPECT_EQ(dict::listeRapport, (std::vector<int>{1200, 1201}));

    // A row clicked loads into the field and the well without writing; then the field writes it.
    const int pas = app().historiquePosition;
    w.ListBox1.setListIndex(0);
    w.ListBox1_CellClick(0, 0, 5, 5);
    EXPECT_EQ(w.EditField1.Text(), "1/2");
    EXPECT_EQ(w.SmartColorWell1.getColor(), fw::Color(0, 0, 0xFF));
    EXPECT_EQ(app().historiquePosition, pas);
    EXPECT_TRUE(w.AddRemoveButtons1.RemoveEnabled());
    w.EditField1.setText("0.75");
    EXPECT_EQ(valeurProjet("select valeur from rapports where id=1200"), "0.75");
    EXPECT_EQ(dict::rPropriete[1200].text(2), "0.75");

    // The swatch of each row at 200, 4 (69 by 18), none below the last row.
    auto pic = std::make_shared<fw::Picture>(276, 25);
    pic->Graphics().ForeColor = fw::Color(255, 255, 255);
    pic->Graphics().FillRect(0, 0, 276, 25);
    w.ListBox1_CellBackgroundPaint(pic->Graphics(), 0, 0);
    w.ListBox1_CellBackgroundPaint(pic->Graphics(), 5, 0);
    pic->Graphics().end();
    const QImage im = pic->toQImage();
    EXPECT_EQ(QColor(im.pixel(230, 12)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(im.pixel(199, 12)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(im.pixel(269, 12)), QColor(255, 255, 255));

    // Removed: the highest id is not handed out again.
    w.ListBox1.setListIndex(1);
    w.AddRemoveButtons1.PushRemove();
    EXPECT_EQ(valeurProjet("select count(*) from rapports where id=1201"), "0");
    EXPECT_EQ(dict::listeRapport, (std::vector<int>{1200}));
    w.AddRemoveButtons1.PushRemove();
    EXPECT_EQ(valeurProjet("select count(*) from rapports"), "1") << "no row selected: nothing removed";
    w.AddRemoveButtons1.PushAdd();
    EXPECT_EQ(valeurProjet("select max(id) from rapports"), "1202");

    // Closed, the typing still pending is one undo step: undo takes the add back, the typing stays.
    w.PushButton2.Push();
    EXPECT_FALSE(WinRapports::isOpen());
    ASSERT_TRUE(historique::historiqueRetour());
    EXPECT_EQ(valeurProjet("select group_concat(id||valeur) from rapports"), "12000.75");
}

TEST_F(FenetresProjet, ARefusedRatioWriteIsToldAndTheListKeepsWhatIsStored)
{
    ASSERT_NO_FATAL_FAILURE(executer("insert into rapports (id,valeur,couleur) values (3,'1/4','&h0000FF')"));
    dict::suppressionDict();
    dict::chargementDict();
    WinRapports& w = WinRapports::instance();
    w.ListBox1.setListIndex(0);
    w.ListBox1_CellClick(0, 0, 5, 5);
    const int pas = app().historiquePosition;
    ASSERT_TRUE(app().dbProjet->SQLExecute("PRAGMA query_only=1"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    w.EditField1.setText("1/5");
    EXPECT_TRUE(runPosted());
    EXPECT_EQ(fw::DialogService::history().size(), 1u) << "told once";
    EXPECT_EQ(w.ListBox1.Cell(0, 0), "1/4");
    EXPECT_EQ(dict::rPropriete[3].text(2), "1/4");
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    w.AddRemoveButtons1.PushAdd();
    EXPECT_TRUE(runPosted());
    EXPECT_EQ(w.ListBox1.ListCount(), 1);
    EXPECT_EQ(dict::listeRapport, (std::vector<int>{3}));
    ASSERT_TRUE(app().dbProjet->SQLExecute("PRAGMA query_only=0"));
    EXPECT_EQ(valeurProjet("select group_concat(valeur) from rapports"), "1/4");
    EXPECT_EQ(valeurProjet("select valeur from info where id=87"), "0");
    w.Close();
    EXPECT_EQ(app().historiquePosition, pas) << "nothing changed, no step";
}

TEST_F(FenetresProjet, LinksCancelledOrVanishedChangeNothingAndALocatedOneFollowsInRowAndModel)
{
    ASSERT_NO_FATAL_FAILURE(executer("insert into marqueurs (id,nom,date,couleur,type,son) values (4,'a',1,'&h000000',5,'/loin/a.wav')"));
    dict::suppressionDict();
    dict::chargementDict();
    WinLien& l = WinLien::instance();
    l.ajouterLien("a.wav", 4);
    l.ajouterLien("b.wav", 99);
    const int pas = app().historiquePosition;

    fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    l.ListBox1_CellClick(0, 0, 1, 1);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_EQ(fw::DialogService::lastRecord()->text, QString::fromUtf8("Où se trouve le fichier ?a.wav' ?"));
    const std::filesystem::path trouve = scratch() / "b.wav";
    std::ofstream(trouve) << "x";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(trouve));
    l.ListBox1_CellClick(1, 0, 1, 1);
    EXPECT_EQ(l.ListBox1.Cell(0, 0), "a.wav");
    EXPECT_EQ(l.ListBox1.Cell(1, 0), "b.wav") << "no marker 99: no mark";
    EXPECT_EQ(app().historiquePosition, pas);

    // Located twice: the second path wins, two marks.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(trouve));
    l.ListBox1_CellClick(0, 2, 1, 1);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(scratch() / "Fenetres.orvalune" / "base"));
    l.ListBox1_CellClick(0, 0, 1, 1);
    EXPECT_EQ(l.ListBox1.Cell(0, 0), QString::fromUtf8("a.wav ✔ ✔"));
    const QString base = q(scratch() / "Fenetres.orvalune" / "base");
    EXPECT_EQ(valeurProjet("select son from marqueurs where id=4"), base);
    EXPECT_EQ(dict::mProprietes[4].text(10), base);
    EXPECT_EQ(app().historiquePosition, pas + 2);
}

TEST_F(FenetresProjet, TheWaitWindowShowsItsDesignTextOverABusyBar)
{
    WinAttente& w = WinAttente::instance();
    EXPECT_EQ(w.Frame(), fw::FrameSheet);
    EXPECT_EQ(w.Width(), 333);
    EXPECT_EQ(w.Height(), 98);
    EXPECT_EQ(w.StaticText1.Text(), tradGeneral::Tcopie());
    EXPECT_TRUE(w.ProgressBar1.isIndeterminate());
    w.StaticText1.setText(tradGeneral::Tattente());
    w.Close();
    EXPECT_EQ(WinAttente::instance().StaticText1.Text(), tradGeneral::Tcopie()) << "closing destroys it";
}

}  // namespace
