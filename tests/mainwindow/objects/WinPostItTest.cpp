// The post-it window: its place beside the pointer near the main screen's edges, the regions of a press (close
// square, drag band, the rest), the text written at each change to the note's row and record, the session one
// undo step when the window closes (an undo and a redo keep it), an undo while it is open taking the typing
// back, and the window closed with its note.

#include "app/MenuFixture.h"

#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/WinPostIt.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(WinPostItPlace, TwentyPixelsFromThePointerAndTenInsideTheScreensEdges)
{
    const QSize ecran(1280, 800);
    const struct {
        QPoint souris, coin;
    } cas[] = {
        {{100, 100}, {120, 120}},
        {{1100, 100}, {1020, 120}},  // 1100 + 280 is not below 1280
        {{1000, 100}, {1020, 120}},  // W - 280 exactly: W - 260, the same place as mx + 20
        {{999, 519}, {1019, 539}},
        {{100, 520}, {120, 540}},    // the bottom edge by the same rule
        {{100, 790}, {120, 540}},
        {{1500, 900}, {1020, 540}},  // on a second screen: the main screen's own edges
        {{-400, -300}, {-380, -280}},  // no lower bound
    };
    for (const auto& c : cas) EXPECT_EQ(WinPostIt::placement(c.souris, ecran), c.coin) << c.souris.x() << "," << c.souris.y();
}

class WinPostItProjet : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        executer("insert into postit (id,diapo,x,y,texte,sona,date) values (5,1,100,100,'note 5','false',0)");
        ASSERT_TRUE(lignes::charger(QStringLiteral("postit"), 5, dict::nProprietes));
        dict::noteListe.push_back(5);
        app().addHistorique();
        WinGen::instance().postitSelect[0] = 5;
    }
    void TearDown() override
    {
        if (WinPostIt::isOpen()) WinPostIt::instance().Close();
        EXPECT_TRUE(orvtest::runPosted());
        MenuProjetTest::TearDown();
    }
    static WinPostIt& ouvrir()
    {
        WinPostIt::afficher();
        return WinPostIt::instance();
    }
    QString texte() { return valeur("select texte from postit where id=5"); }
};

TEST_F(WinPostItProjet, TheNoteFramelessCutOutAndSeeThrough)
{
    WinPostIt& w = ouvrir();
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(250, 250));
    EXPECT_TRUE(w.widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_DOUBLE_EQ(double(float(w.Opacity())), double(0.9f));
    EXPECT_FALSE(w.widget()->mask().isEmpty()) << "the window takes the note picture's shape";
    EXPECT_FALSE(w.widget()->mask().contains(QPoint(249, 249))) << "the turned-up corner is cut out";
    EXPECT_TRUE(w.widget()->mask().contains(QPoint(125, 125)));
    EXPECT_EQ(w.EditField1.Text(), "note 5");
    EXPECT_EQ(QRect(w.EditField1.Left(), w.EditField1.Top(), w.EditField1.Width(), w.EditField1.Height()),
              QRect(12, 22, 226, 216));
    ASSERT_TRUE(w.EditField1.textEdit());
    EXPECT_EQ(w.EditField1.textEdit()->palette().color(QPalette::Base), QColor(0xf5, 0xec, 0x8e));
    EXPECT_FALSE(w.modifie()) << "the fill at opening writes nothing";
}

TEST_F(WinPostItProjet, APressClosesDragsOrDoesNothingByWhereItFalls)
{
    const struct {
        int x, y;
        bool glisse, ferme;
    } cas[] = {{200, 20, false, false}, {5, 230, false, false}, {20, 5, true, false},
               {200, 19, true, false},  {5, 5, false, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        WinPostIt& w = ouvrir();
        EXPECT_EQ(w.Event_MouseDown(c.x, c.y), c.glisse);
        EXPECT_EQ(w.isClosed(), c.ferme);
        if (c.glisse) {
            // The pressed point of the note stays under the pointer (the shown window's place comes back from
            // the window system).
            w.glisserVers(QPoint(640, 400));
            const QPoint voulu(640 - c.x, 400 - c.y);
            EXPECT_TRUE(orvtest::runUntil([&] { return QPoint(w.Left(), w.Top()) == voulu; }))
                << w.Left() << "," << w.Top();
        } else if (!c.ferme) {
            EXPECT_EQ(w.positionSouris[0], 0) << "no drag follows";
            const QPoint avant(w.Left(), w.Top());
            w.glisserVers(QPoint(640, 400));
            EXPECT_EQ(QPoint(w.Left(), w.Top()), avant);
        }
        EXPECT_TRUE(orvtest::runPosted());
    }
}

TEST_F(WinPostItProjet, EachChangeIsWrittenAndTheSessionIsOneUndoStep)
{
    App& a = app();
    const int depart = a.historiquePosition;
    WinPostIt& w = ouvrir();
    w.EditField1.setText(QStringLiteral("première"));
    w.EditField1.setText(QStringLiteral("première ligne\ndeuxième"));
    EXPECT_EQ(texte(), "première ligne\ndeuxième");
    EXPECT_EQ(dict::nProprietes[5].text(5), "première ligne\ndeuxième");
    EXPECT_EQ(a.historiquePosition, depart) << "no step for each key";
    w.Close();
    EXPECT_EQ(a.historiquePosition, depart + 1) << "one step for the session";

    // A later edit, then undo and redo: the text stays, and a second undo takes it back.
    executer("update postit set x=140 where id=5");
    a.addHistorique();
    choisir("Mannuler");
    EXPECT_EQ(texte(), "première ligne\ndeuxième");
    EXPECT_EQ(valeur("select x from postit where id=5"), "100");
    choisir("Mretablir");
    EXPECT_EQ(texte(), "première ligne\ndeuxième");
    EXPECT_EQ(valeur("select x from postit where id=5"), "140");
    choisir("Mannuler");
    choisir("Mannuler");
    EXPECT_EQ(texte(), "note 5");
    EXPECT_EQ(dict::nProprietes[5].text(5), "note 5");

    // Emptied, the note keeps an empty text.
    WinPostIt& v = ouvrir();
    v.EditField1.setText(QString());
    EXPECT_EQ(texte(), "");
}

TEST_F(WinPostItProjet, AnUndoWhileOpenTakesTheTypingBackAndTheFieldFollows)
{
    App& a = app();
    const int depart = a.historiquePosition;
    WinPostIt& w = ouvrir();
    w.EditField1.setText(QStringLiteral("tapé"));
    choisir("Mannuler");
    EXPECT_EQ(a.historiquePosition, depart);
    EXPECT_EQ(texte(), "note 5");
    ASSERT_TRUE(WinPostIt::isOpen());
    EXPECT_EQ(w.EditField1.Text(), "note 5") << "the field shows what the project now holds";
    EXPECT_FALSE(w.modifie());
    choisir("Mretablir");
    EXPECT_EQ(texte(), "tapé");
    EXPECT_EQ(w.EditField1.Text(), "tapé");
    w.Close();
    EXPECT_EQ(a.historiquePosition, depart + 1) << "nothing more is owed";
}

TEST_F(WinPostItProjet, TheWindowGoesWithItsNote)
{
    // Deleted while open: the window closes, nothing is written into a missing row, and the typing became a
    // step of its own first, so that the undo of the deletion brings the note back as it was left.
    WinPostIt& w = ouvrir();
    w.EditField1.setText(QStringLiteral("avant"));
    ASSERT_TRUE(editionAnno::supprPostit(5, true));
    EXPECT_FALSE(WinPostIt::isOpen());
    EXPECT_EQ(compte("postit"), 0);
    EXPECT_FALSE(dict::nProprietes.has(5));
    EXPECT_TRUE(orvtest::runPosted());

    // Brought back by the undo, then taken away again by an undo while its window is open.
    choisir("Mannuler");
    ASSERT_TRUE(dict::nProprietes.has(5));
    EXPECT_EQ(texte(), "avant");
    const int avecNote = app().historiquePosition;
    ASSERT_GT(avecNote, 1);
    WinGen::instance().postitSelect[0] = 5;
    ouvrir();
    while (app().historiquePosition > 0 && dict::nProprietes.has(5)) choisir("Mannuler");
    // The fixture's first snapshot was taken before its note was added.
    EXPECT_FALSE(dict::nProprietes.has(5));
    EXPECT_FALSE(WinPostIt::isOpen());
}

}  // namespace
