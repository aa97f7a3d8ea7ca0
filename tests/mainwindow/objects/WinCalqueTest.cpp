// The layer window: counts over the slides and the sonogram, adding, renaming, marking, and saving as one undo
// step that moves media items and the layer new objects take to a layer that stays.

#include "mainwindow/sonogram/SonaEditionFixture.h"

#include "mainwindow/objects/WinCalque.h"
#include "model/ProjectSchema.h"
#include "texts/tradCalque.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

// Every test starts from three known layers (1, 2 and 3) and an id counter of 5, so expected ids
// can be written as plain numbers.
class Calques : public SonaEditionTest {
protected:
    void SetUp() override
    {
        SonaEditionTest::SetUp();
        app().sonnaAffichage = false;
        executer("delete from calques");
        executer("insert into calques (id,nom,visible) values (1,'fond','true')");
        executer("insert into calques (id,nom,visible) values (2,'analyse','true')");
        executer("insert into calques (id,nom,visible) values (3,'vide','true')");
        // Row 22 of info holds the last layer id given out. At 5 it is already past the highest
        // stored id, so the first layer added gets 6, not 4.
        executer("update info set valeur='5' where id=22");
        // The rows above were written straight to the database. The model has to be read again
        // before a window is opened on it.
        recharger();
    }
    void TearDown() override
    {
        // A failed assertion can leave the window open, so it is closed while the project beneath
        // it still exists.
        if (WinCalque::isOpen()) WinCalque::instance().Close();
        SonaEditionTest::TearDown();
    }
    WinCalque& ouvrir()
    {
        choisir("mCalques");
        EXPECT_TRUE(WinCalque::isOpen());
        return WinCalque::instance();
    }
    // Finds a layer's row by the id in column 1, because row numbers are not ids. Gives -1 when
    // the layer is not listed.
    int ligne(WinCalque& w, int id)
    {
        for (int r = 0; r < w.ListBox1.ListCount(); ++r)
            if (w.ListBox1.Cell(r, 1).toInt() == id) return r;
        return -1;
    }
    // Only marks the layer; the database changes when PushButton1 saves. A layer holding
    // annotations raises a question, so queue the answer before calling. The id must be listed,
    // otherwise row -1 is selected.
    void retirer(WinCalque& w, int id)
    {
        w.ListBox1.setListIndex(ligne(w, id));
        w.ListBox1_CellClick(ligne(w, id), 2);
        w.AddRemoveButtons1.PushRemove();
    }
};

TEST_F(Calques, RemovingALayerTakesItsAnnotationsOnSlidesAndSonogramAsOneUndoStep)
{
    const int a = anno("rectangle", 10, 10, 40, 30, QString(), 3, 2);
    const int b = anno("rectangle", 60, 10, 40, 30, QString(), 3, 1);
    const int s = annoSona("rectangle", 10, 10, 40, 30);
    executer(QStringLiteral("update sonagramme set calque=3 where id=%1").arg(s));
    media(1, 5, 5, 30, 3);
    recharger();
    app().dernierCalqueSelect = 3;
    g().annoSelect = a;
    // Records the prepared project as a step, the state that the undo at the end must return to.
    app().addHistorique();

    WinCalque& w = ouvrir();
    ASSERT_EQ(w.ListBox1.ListCount(), 3);
    EXPECT_EQ(w.ListBox1.Cell(ligne(w, 2), 3), "1");
    // The media item also sits on a layer about to go, yet it adds nothing to the counts:
    // annotations alone are counted.
    EXPECT_EQ(w.ListBox1.Cell(ligne(w, 3), 3), "1") << "the sonogram's annotations count";
    EXPECT_EQ(w.ListBox1.ListIndex(), -1);

    // Asked for both; the first refused, the second confirmed.
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Cancel));
    retirer(w, 2);
    EXPECT_EQ(w.ListBox1.Cell(ligne(w, 2), 4), "");
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    retirer(w, 2);
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    retirer(w, 3);
    // A refused question counts too: one cancelled and one accepted for layer 2, then one for
    // layer 3.
    ASSERT_EQ(fw::DialogService::history().size(), 3u);
    EXPECT_EQ(fw::DialogService::history().back().text, tradCalque::Texplications());
    EXPECT_EQ(w.ListBox1.Cell(ligne(w, 3), 4), WinCalque::kSuppression);
    // The last layer left can not go.
    retirer(w, 1);
    EXPECT_EQ(w.ListBox1.Cell(ligne(w, 1), 4), "");

    // Read before saving, so that two deleted layers, their annotations and the moved item can be
    // shown to cost a single step.
    const int avant = app().historiquePosition;
    w.PushButton1.Push();
    EXPECT_FALSE(WinCalque::isOpen());
    EXPECT_EQ(valeur("select group_concat(id) from calques"), "1");
    EXPECT_EQ(compte("d1"), 1);
    EXPECT_EQ(compte("sonagramme"), 0);
    EXPECT_EQ(valeur("select calque from multimedia where id=1"), "1") << "the media item moved";
    EXPECT_EQ(dict::multiProprietes[1].integer(12), 1);
    EXPECT_EQ(app().dernierCalqueSelect, 1);
    // The selected annotation was on layer 2, so the selection is cleared rather than left on a
    // deleted id.
    EXPECT_EQ(g().annoSelect, 0);
    EXPECT_FALSE(dict::calquePropr.find(2));
    EXPECT_EQ(std::count(dict::annoListe.begin(), dict::annoListe.end(), b), 1);
    EXPECT_EQ(std::count(dict::annoListe.begin(), dict::annoListe.end(), a), 0);
    EXPECT_EQ(app().historiquePosition, avant + 1);

    choisir("Mannuler");
    EXPECT_EQ(compte("calques"), 3);
    EXPECT_EQ(compte("d1"), 2);
    EXPECT_EQ(compte("sonagramme"), 1);
}

TEST_F(Calques, NewLayersTakeTheirIdAtOnceAndCancelStoresNothing)
{
    WinCalque& w = ouvrir();
    EXPECT_TRUE(w.AddRemoveButtons1.AddEnabled());
    EXPECT_FALSE(w.AddRemoveButtons1.RemoveEnabled());
    w.AddRemoveButtons1.PushAdd();
    w.AddRemoveButtons1.PushAdd();
    // Two additions take 6 and 7, and the counter is stored at once, before any save.
    EXPECT_EQ(info(22), "7");
    EXPECT_EQ(w.ListBox1.Cell(3, 2), "Sans nom");
    EXPECT_EQ(w.ListBox1.Cell(3, 4), WinCalque::kAjout);
    EXPECT_TRUE(w.AddRemoveButtons1.RemoveEnabled());
    w.PushButton2.Push();
    EXPECT_EQ(compte("calques"), 3);
    // Cancelling drops the rows but not the counter, so 6 and 7 are never given again.
    EXPECT_EQ(info(22), "7");

    // Added, taken back, added again and renamed; a stored layer renamed; an empty layer marked without a
    // question and the mark taken back by the add button.
    WinCalque& v = ouvrir();
    v.AddRemoveButtons1.PushAdd();
    // Rows 0 to 2 are the stored layers, so row 3 is the new one, with id 8.
    v.ListBox1.setListIndex(3);
    v.AddRemoveButtons1.PushRemove();
    EXPECT_EQ(v.ListBox1.Cell(3, 4), "") << "its creation taken back";
    // The row taken back stays in the list without a mark, so this addition lands on row 4 with id
    // 9.
    v.AddRemoveButtons1.PushAdd();
    v.ListBox1.setCell(4, 2, "motifs");
    v.ListBox1.setCell(ligne(v, 1), 2, "fond clair");
    retirer(v, 3);
    EXPECT_EQ(v.ListBox1.Cell(ligne(v, 3), 4), WinCalque::kSuppression);
    // The add button depends on the selection: layer 3 is still selected and marked for removal,
    // so the press clears that mark.
    v.AddRemoveButtons1.PushAdd();
    EXPECT_EQ(v.ListBox1.Cell(ligne(v, 3), 4), "") << "the removal taken back, no row added";
    EXPECT_EQ(v.ListBox1.ListCount(), 5);
    v.PushButton1.Push();
    // Id 8 is missing because its creation was taken back before the save; the gap is not filled.
    EXPECT_EQ(valeur("select group_concat(id||':'||nom) from calques"), "1:fond clair,2:analyse,3:vide,9:motifs");
    EXPECT_EQ(dict::calquePropr[9].text(2), "motifs");
    EXPECT_TRUE(dict::calquePropr[9].boolean(3));
    EXPECT_EQ(dict::calquePropr[1].text(2), "fond clair");
}

}  // namespace
