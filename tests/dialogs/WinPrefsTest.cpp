/*
 * Drives the preferences dialog against a real store in a temporary home, checking what it shows,
 * what it saves and when it lets go. Values live in three places: the `pref` table, the
 * App.preferences entries (row id n is entry n - 1) and the dialog's controls. A test starts the
 * app, may alter rows, opens the dialog, works its controls, then compares rows or entries. Rows
 * must be altered before the dialog opens, since it fills its controls then. Answers to nested
 * dialogs are queued before the action that raises them.
 */
#include "dialogs/WinPrefs.h"
#include "texts/tradErreurs.h"

#include "stores/PrefsStore.h"
#include "stores/StoresFixture.h"
#include "support/Souris.h"
#include "mainwindow/WinGen.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinPrefs.h"

#include "framework/db/DatabaseRecord.h"
#include "framework/ui/Dialogs.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <QMouseEvent>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

using fw::DialogAnswer;
using fw::DialogService;

// The dialog is a single instance and DialogService keeps its state between tests, so both must be
// cleared around each test or one test's window or queued answer would reach the next.
class Preferences : public orvtest::StoresTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the dialog is closed and its
        // posted work run while the stores still stand.
        StoresTest::SetUp();
        DialogService::reset();
    }
    void TearDown() override
    {
        // isOpen() is asked first because instance() would otherwise build a dialog just to close
        // it.
        if (WinPrefs::isOpen()) WinPrefs::instance().Close();
        EXPECT_TRUE(orvtest::runPosted());
        DialogService::reset();
        StoresTest::TearDown();
    }

    // Shows the dialog as the application does, then hands back the single instance. The app must
    // have been started. The reference is good only until the dialog is closed and posted work has
    // run, so tests call this again after a save or a cancel.
    WinPrefs& ouvrir()
    {
        afficherPreferences();
        return WinPrefs::instance();
    }
    // The stored rows, by id.
    std::map<int, QString> lignes()
    {
        // Keyed by id, so two snapshots compare equal whatever order the table returns its rows
        // in.
        std::map<int, QString> out;
        // Reads the file in data() rather than App.preferences, so a value that reached only the
        // entries in memory does not pass for a saved one.
        for (const auto& r : rows(*open(data() / "preferences"), "select id,valeur from pref"))
            out[r[0].toInt()] = r[1];
        return out;
    }
    // Sets a stored row behind the dialog's back (the database as another writer left it).
    void stocker(int id, const QString& valeur)
    {
        // Changes an existing row only, and leaves the App.preferences entry as it was. A failed
        // ASSERT returns from this helper alone; the calling test goes on with its failure
        // recorded.
        auto rs = app().dbPref->SQLSelect("select * from pref where id=" + QString::number(id));
        ASSERT_TRUE(rs && !rs->EOF_());
        rs->Edit();
        // Fields count from 1 here: 1 is id, 2 is valeur.
        rs->IdxField(2).SetStringValue(valeur);
        ASSERT_TRUE(rs->Update());
        ASSERT_TRUE(app().dbPref->Commit());
    }
    // Sends a full left click at p, in the widget's own coordinates. sendEvent delivers at once,
    // so whatever the click sets off, a colour picker included, has been dealt with when this
    // returns. It does not take ownership, which is why the events can live on the stack.
    static void cliquer(QWidget* w, QPoint p)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        // A release names the button in its first button argument but lists the buttons still held
        // in the second, hence NoButton here and LeftButton in the press.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
};

TEST_F(Preferences, IsLaidOutAsDesignedWithItsTextsAndTabOrder)
{
    start();
    WinPrefs& w = ouvrir();
    EXPECT_EQ(w.Width(), 610);
    EXPECT_EQ(w.Height(), 441);
    EXPECT_FALSE(w.Resizeable());
    EXPECT_EQ(w.Frame(), fw::FrameSheet);
    EXPECT_TRUE(w.Title().isEmpty());
    EXPECT_EQ(w.BackColor(), fw::Color(232, 232, 232));
    EXPECT_TRUE(w.CloseButton());
    EXPECT_FALSE(w.MaximizeButton());

    // One expected control. Positions are relative to the window even for controls inside the tab
    // panel. The text is compared for static texts, check boxes and push buttons only, so `none`
    // on a field or a well checks nothing.
    struct Place {
        const char* name;
        int page;  // tab 1 to 6, 0 on the window
        int left, top, width, height;
        QString text;
    };
    const QString none;
    // The order of the rows is itself tested: index i must be both the creation order and the tab
    // index. A control added in the middle of the dialog needs its row at the same place. The last
    // four rows start at 470 or lower in a window 441 high, so they exist but lie below its
    // visible part.
    const Place places[] = {
        {"enr", 0, 16, 401, 108, 20, tradGeneral::Tenregistrer()},
        {"annul", 0, 136, 401, 80, 20, tradGeneral::Tannuler()},
        {"TabPanel1", 0, 16, 14, 574, 375, none},
        {"StaticText10", 1, 29, 62, 189, 20, tradMenu::Tplan1()},
        {"StaticText1", 1, 45, 94, 216, 20, tradWinPrefs::Tp2()},
        {"SmartColorWell1", 1, 273, 94, 30, 20, none},
        {"StaticText14", 1, 45, 124, 216, 20, tradWinPrefs::Tp20()},
        {"SmartColorWell8", 1, 273, 124, 30, 20, none},
        {"StaticText11", 1, 29, 156, 189, 20, tradWinGen::Tscenario()},
        {"StaticText9", 1, 45, 188, 216, 20, tradWinPrefs::Tp4()},
        {"SmartColorWell6", 1, 273, 188, 30, 20, none},
        {"StaticText8", 1, 45, 220, 216, 20, tradWinPrefs::Tp5()},
        {"SmartColorWell7", 1, 273, 220, 30, 20, none},
        {"Canvas1", 1, 45, 251, 20, 20, none},
        {"CheckBox11", 1, 77, 245, 499, 32, tradWinPrefs::Tp53()},
        {"StaticText23", 1, 29, 283, 176, 20, tradMenu::TpleinEcran()},
        {"CheckBox10", 1, 45, 315, 531, 20, tradWinPrefs::Tp39()},
        {"StaticText21", 2, 29, 62, 326, 20, tradWinPrefs::Tp35()},
        {"StaticText22", 2, 45, 94, 130, 20, tradInspecteur::TcouleurF()},
        {"SmartColorWell11", 2, 178, 94, 30, 20, none},
        {"CheckBox5", 3, 29, 62, 552, 20, tradWinPrefs::Tp24()},
        {"CheckBox7", 3, 29, 94, 552, 20, tradWinPrefs::Tp28()},
        {"CheckBox9", 3, 29, 126, 552, 20, tradWinPrefs::Tp37()},
        {"StaticText12", 3, 29, 158, 326, 20, tradWinPrefs::Tp8()},
        {"StaticText2", 3, 45, 190, 130, 20, tradInspecteur::Tinfo7()},
        {"EditField421", 3, 198, 190, 80, 20, none},
        {"UpDownArrows1", 3, 290, 190, 13, 23, none},
        {"StaticText4", 3, 45, 225, 130, 20, tradInspecteur::TcouleurF()},
        {"SmartColorWell2", 3, 198, 225, 30, 20, none},
        {"StaticText5", 3, 45, 257, 130, 20, tradWinPrefs::Tp13()},
        {"SmartColorWell3", 3, 198, 257, 30, 20, none},
        {"StaticText3", 3, 45, 291, 130, 20, tradInspecteur::Ttransparence()},
        {"EditField1", 3, 198, 289, 45, 20, none},
        {"StaticText13", 3, 255, 290, 100, 20, "%"},
        {"CheckBox3", 4, 29, 62, 538, 20, tradWinPrefs::Tp22()},
        {"StaticText18", 4, 29, 94, 326, 20, tradWinPrefs::Tp32()},
        {"StaticText15", 4, 45, 126, 104, 20, tradInspecteur::TcouleurS()},
        {"SmartColorWell9", 4, 152, 126, 30, 20, none},
        {"StaticText16", 4, 45, 160, 104, 20, tradInspecteur::Ttransparence()},
        {"EditField2", 4, 152, 158, 45, 20, none},
        {"StaticText17", 4, 209, 159, 100, 20, "%"},
        {"StaticText19", 5, 29, 62, 326, 20, tradWinPrefs::Tp33()},
        {"StaticText20", 5, 45, 94, 63, 20, tradInspecteur::TcouleurS()},
        {"SmartColorWell10", 5, 111, 94, 30, 20, none},
        {"CheckBox6", 6, 29, 62, 549, 20, tradWinPrefs::Tp27()},
        {"CheckBox2", 6, 29, 94, 549, 20, tradWinPrefs::Tp16()},
        {"CheckBox8", 6, 29, 126, 549, 32, tradWinPrefs::Tp36()},
        {"CheckBox1", 0, 23, 470, 482, 20, tradWinPrefs::Tp7()},
        {"StaticText6", 0, 16, 566, 221, 20, tradWinPrefs::Tp14()},
        {"SmartColorWell4", 0, 249, 566, 30, 20, none},
        {"CheckBox4", 0, 23, 502, 552, 20, tradWinPrefs::Tp23()},
    };
    // An ASSERT, because the loop below indexes the window's controls by the table's length.
    ASSERT_EQ(w.ControlCount(), int(std::size(places)));
    for (int i = 0; i < int(std::size(places)); ++i) {
        const Place& p = places[i];
        SCOPED_TRACE(p.name);
        fw::Control* c = w.control(p.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(w.Control(i), c) << "created in this order";
        EXPECT_EQ(c->TabIndex(), i);
        EXPECT_EQ(c->bounds(), QRect(p.left, p.top, p.width, p.height));
        // Controls on the window itself have no parent; those on a tab have TabPanel1. Pages count
        // from 1 in the table and from 0 in PanelIndex, so page 3 is panel 2.
        EXPECT_EQ(c->Parent(), p.page > 0 ? w.control("TabPanel1") : nullptr);
        if (p.page > 0) {
            EXPECT_EQ(c->PanelIndex(), p.page - 1);
        }
        // The casts pick the checks that suit the control's actual type; a control that is none of
        // these gets just the common ones above.
        if (auto* t = dynamic_cast<fw::StaticText*>(c)) {
            EXPECT_EQ(t->Text(), p.text);
            EXPECT_EQ(t->TextSize(), QString(p.name) == "StaticText6" ? 12 : 11);
        }
        if (auto* b = dynamic_cast<fw::CheckBox*>(c)) {
            EXPECT_EQ(b->Caption(), p.text);
        }
        if (auto* b = dynamic_cast<fw::PushButton*>(c)) {
            EXPECT_EQ(b->Caption(), p.text);
        }
        if (auto* well = dynamic_cast<SmartColorWell*>(c)) {
            EXPECT_EQ(well->Margin, 3);
            EXPECT_FALSE(well->EnableColorDrag);
            EXPECT_FALSE(well->AlsoDimColor);
        }
    }
    for (const char* heading : {"StaticText10", "StaticText11", "StaticText23", "StaticText21", "StaticText12",
                                "StaticText18", "StaticText19"})
        EXPECT_TRUE(static_cast<fw::StaticText*>(w.control(heading))->Bold()) << heading;
    EXPECT_FALSE(w.StaticText1.Bold());

    const QString tabs[] = {tradMenu::Taffichage(), tradWinGen::Trech3(), tradWinGen::Trech5(),
                            tradWinGen::Trech4(),   tradWinGen::Trech7(), tradWinFonction::Tf32()};
    ASSERT_EQ(w.TabPanel1.PanelCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.TabPanel1.Caption(i), tabs[i]);
    EXPECT_EQ(w.TabPanel1.Value(), 0);
    EXPECT_TRUE(w.enr.Default());
    EXPECT_TRUE(w.annul.Cancel());  // Escape cancels
    EXPECT_TRUE(w.EditField421.ReadOnly());
    EXPECT_EQ(w.EditField1.Mask(), "###");
    EXPECT_EQ(w.EditField2.Mask(), "###");

    // The first tab paints: its first well shows the selection colour (half clear when the window is not
    // the active one, still blue over the grey background).
    const QImage shot = w.content()->grab().toImage();
    // The centre of the first well, which is 30 by 20 at (273, 94). The margin of 40 allows for
    // the half-clear case: (79, 128, 255) mixed evenly with 232 grey gives about red 155 and blue
    // 243, still 88 apart.
    const QColor wellCentre = shot.pixelColor(273 + 15, 94 + 10);
    EXPECT_GT(wellCentre.blue(), wellCentre.red() + 40) << wellCentre.name().toStdString();
}

TEST_F(Preferences, OpensShowingEveryRowOfAFreshHome)
{
    start();
    quit();
    start();  // the second start loads every row from the file
    WinPrefs& w = ouvrir();
    // Colours are stored as hexadecimal text, so &h4F80FF in row 1 must come out as 79, 128, 255.
    const std::pair<SmartColorWell*, fw::Color> wells[] = {
        {&w.SmartColorWell1, {79, 128, 255}}, {&w.SmartColorWell6, {0, 255, 0}},
        {&w.SmartColorWell7, {153, 102, 255}}, {&w.SmartColorWell2, {0, 204, 0}},
        {&w.SmartColorWell3, {0, 0, 0}},      {&w.SmartColorWell4, {150, 150, 150}},
        {&w.SmartColorWell8, {0, 255, 0}},    {&w.SmartColorWell11, {255, 255, 255}},
        {&w.SmartColorWell9, {255, 0, 0}},    {&w.SmartColorWell10, {255, 153, 0}},
    };
    for (const auto& [well, c] : wells) EXPECT_EQ(well->getColor(), c) << well->Name().toStdString();
    // CheckBox8 is the odd one out: it stands for the reset request in App.InitPref, not for a
    // stored row, and so opens unchecked.
    const std::pair<fw::CheckBox*, bool> boxes[] = {
        {&w.CheckBox10, true}, {&w.CheckBox1, true}, {&w.CheckBox6, true},  {&w.CheckBox7, true},
        {&w.CheckBox2, true},  {&w.CheckBox3, true}, {&w.CheckBox4, true},  {&w.CheckBox5, false},
        {&w.CheckBox9, true},  {&w.CheckBox11, true}, {&w.CheckBox8, false},
    };
    for (const auto& [box, on] : boxes) EXPECT_EQ(box->Value(), on) << box->Name().toStdString();
    EXPECT_EQ(w.EditField421.Text(), "00:05:00");
    EXPECT_EQ(w.EditField1.Text(), "50");
    EXPECT_EQ(w.EditField2.Text(), "100");
    EXPECT_TRUE(w.Visible());
}

TEST_F(Preferences, SavedChangesReachTheRowsAndEntriesAndComeBackWhenReopened)
{
    App& a = start();
    ASSERT_TRUE(PrefsStore::ecrire(a, 24, "2"));  // rows the dialog does not own keep their values
    WinPrefs& w = ouvrir();

    // A colour through the picker, as the user picks it; the others set on the wells.
    DialogService::answerNext(DialogAnswer::chooseColor(QColor(1, 2, 3)));
    cliquer(w.SmartColorWell1.widget(), {15, 10});
    EXPECT_EQ(w.SmartColorWell1.getColor(), fw::Color(1, 2, 3));
    w.SmartColorWell6.setColor({10, 20, 30});
    w.SmartColorWell7.setColor({0xAB, 0xCD, 0xEF});
    w.SmartColorWell2.setColor({4, 5, 6});
    w.SmartColorWell3.setColor({7, 8, 9});
    w.SmartColorWell8.setColor({0, 0, 1});
    w.SmartColorWell11.setColor({9, 9, 9});
    w.SmartColorWell9.setColor({16, 32, 64});
    w.SmartColorWell10.setColor({128, 0, 0});
    // Push toggles: six of these boxes go from on to off and CheckBox5 from off to on. CheckBox1,
    // CheckBox4 and CheckBox6 are left alone, so their rows must stay true.
    for (fw::CheckBox* b : {&w.CheckBox10, &w.CheckBox7, &w.CheckBox2, &w.CheckBox3, &w.CheckBox5, &w.CheckBox9,
                            &w.CheckBox11})
        b->Push();

    // 00:05:00 to 01:02:50 with the arrows: the minutes one up, the seconds three down, the hundredths 50 up.
    w.TabPanel1.setValue(2);
    QLineEdit* duree = w.EditField421.lineEdit();
    QToolButton* up = w.UpDownArrows1.upButton();
    QToolButton* down = w.UpDownArrows1.downButton();
    // The arrows change the part of the duration the cursor is in. In "00:05:00" position 1 is
    // within the minutes, 4 within the seconds and 8 at the end of the hundredths. The cursor is
    // set once for each run of clicks, so it has to stay in its part as the text is rewritten.
    duree->setCursorPosition(1);
    up->click();
    duree->setCursorPosition(4);
    for (int i = 0; i < 3; ++i) down->click();
    duree->setCursorPosition(8);
    for (int i = 0; i < 50; ++i) up->click();
    EXPECT_EQ(w.EditField421.Text(), "01:02:50");

    // An emptied transparency is a value of its own: row 12 must hold an empty text, not "0" or
    // the former "50".
    w.EditField1.setText("");
    w.EditField2.setText("30");
    w.enr.Push();

    EXPECT_FALSE(WinPrefs::isOpen()) << "saving closes the dialog";
    EXPECT_FALSE(WinGen::isOpen()) << "the repaint makes no main window";
    EXPECT_FALSE(a.dbPref->InTransaction());
    // The whole table, so that a stray write shows up too. Row 8 holds the duration in seconds:
    // 01:02:50 is 60 + 2 + 0.50 = 62.5. Colours are two hexadecimal digits per component, in
    // capitals: 10, 20, 30 gives &h0A141E. Row 11 keeps &h969696, the 150 grey of SmartColorWell4,
    // which was not touched.
    const std::map<int, QString> expected = {
        {1, "&h010203"},  {2, "&h0A141E"},  {3, "&hABCDEF"},  {4, "false"},     {5, "true"},      {6, "true"},
        {7, "false"},     {8, "62.5"},      {9, "&h040506"},  {10, "&h070809"}, {11, "&h969696"}, {12, ""},
        {13, "false"},    {14, "&h000001"}, {15, "false"},    {16, "true"},     {17, "true"},     {18, "&h090909"},
        {19, "&h102040"}, {20, "30"},       {21, "&h800000"}, {22, ""},         {23, "false"},    {24, "2"},
        {25, "15"},       {26, "0"},        {27, "60"},       {28, "0"},        {29, "false"},    {30, "15"},
    };
    EXPECT_EQ(lignes(), expected);
    for (const auto& [id, v] : expected) {
        // Entries are compared for rows 1 to 23 except 22, and for row 29; the other rows are
        // checked in the table only.
        if (id != 22 && (id < 24 || id == 29)) {
            EXPECT_EQ(a.preferences[id - 1], v) << "entry of row " << id;
        }
    }
    EXPECT_TRUE(DialogService::failures().isEmpty());

    // A new dialog, filled afresh, so these values have made the full trip from controls to
    // storage and back.
    WinPrefs& again = ouvrir();
    EXPECT_EQ(again.SmartColorWell1.getColor(), fw::Color(1, 2, 3));
    EXPECT_EQ(again.SmartColorWell10.getColor(), fw::Color(128, 0, 0));
    EXPECT_FALSE(again.CheckBox10.Value());
    EXPECT_TRUE(again.CheckBox5.Value());
    EXPECT_FALSE(again.CheckBox11.Value());
    EXPECT_EQ(again.EditField421.Text(), "01:02:50");
    EXPECT_EQ(again.EditField1.Text(), "");
    EXPECT_EQ(again.EditField2.Text(), "30");
}

TEST_F(Preferences, SavingUnchangedRewritesTheSameTextsAndKeepsTheHiddenSettings)
{
    App& a = start();
    // Hidden rows 5, 11 and 16 hold values the dialog cannot change; they must pass through.
    ASSERT_TRUE(PrefsStore::ecrire(a, 5, "false"));
    ASSERT_TRUE(PrefsStore::ecrire(a, 11, "&h123456"));
    ASSERT_TRUE(PrefsStore::ecrire(a, 16, "false"));
    // A value with hundredths that binary floating point cannot hold exactly. It must show as
    // 01:02:07 and be written back as 62.07; cutting off instead of rounding on the way could lose
    // a hundredth.
    ASSERT_TRUE(PrefsStore::ecrire(a, 8, "62.07"));
    // Taken after the four writes, so it holds the unusual values that saving has to reproduce
    // text for text.
    const auto before = lignes();
    ouvrir().enr.Push();
    auto after = lignes();
    EXPECT_EQ(after, before);
}

TEST_F(Preferences, StoredTextsAreShownByTheirRules)
{
    // Puts a text into one row, opens the dialog and reads one control back through `shown`.
    struct Case {
        int id;
        QString stored;
        std::function<QString(WinPrefs&)> shown;
        QString expected;
    };
    // Both helpers turn a pointer to a member into a reader that takes the dialog later, since
    // each case gets a dialog of its own.
    const auto box = [](fw::CheckBox WinPrefs::*b) {
        return [b](WinPrefs& w) { return QString((w.*b).Value() ? "on" : "off"); };
    };
    const auto text = [](auto f) { return [f](WinPrefs& w) { return (w.*f).Text(); }; };
    // Rows 4 and 7 fall opposite ways on unknown text: row 4 is on unless it reads false, row 7
    // off unless it reads true, in either letter case. For row 8, 75.5 seconds is 1 minute, 15
    // seconds and 50 hundredths; text that is no number counts as 0, and 6000 seconds shows as 100
    // minutes because there is no hours part. Transparencies are brought into 0 to 100, but an
    // empty one stays empty.
    const Case cases[] = {
        {4, "", box(&WinPrefs::CheckBox10), "on"},   // neither true nor false shows the video
        {4, "FALSE", box(&WinPrefs::CheckBox10), "off"},
        {4, "vrai", box(&WinPrefs::CheckBox10), "on"},
        {7, "TRUE", box(&WinPrefs::CheckBox7), "on"},
        {7, "oui", box(&WinPrefs::CheckBox7), "off"},
        {8, "75.5", text(&WinPrefs::EditField421), "01:15:50"},
        {8, "abc", text(&WinPrefs::EditField421), "00:00:00"},
        {8, "6000", text(&WinPrefs::EditField421), "100:00:00"},
        {12, "250", text(&WinPrefs::EditField1), "100"},
        {12, "", text(&WinPrefs::EditField1), ""},
        {12, "0", text(&WinPrefs::EditField1), "0"},
        {20, "100", text(&WinPrefs::EditField2), "100"},
        {20, "-5", text(&WinPrefs::EditField2), "0"},
    };
    App& a = start();
    for (const Case& c : cases) {
        stocker(c.id, c.stored);
        WinPrefs& w = ouvrir();
        EXPECT_EQ(c.shown(w), c.expected) << "row " << c.id << " holding \"" << c.stored.toStdString() << "\"";
        // Cancelling leaves the row as stocked, and running the posted work finishes off this
        // dialog before the next case opens one.
        w.annul.Push();
        EXPECT_TRUE(orvtest::runPosted());
    }
    // Row 29 is shown from its App.preferences entry, even when the table says otherwise.
    stocker(29, "false");
    // Entry 28 belongs to row 29. Table and entry now disagree, so a checked box can only have
    // come from the entry.
    a.preferences.set(28, "true");
    EXPECT_TRUE(ouvrir().CheckBox11.Value());
}

TEST_F(Preferences, RowsAreReadByIdWhateverTheirStoredOrder)
{
    App& a = start();
    // Row 1 deleted and appended again: it is now the last row stored.
    ASSERT_TRUE(a.dbPref->SQLExecute("delete from pref where id=1"));
    fw::DatabaseRecord rec;
    // If rows were taken by position, the first well would now show row 2's green and every later
    // setting would be off by one.
    rec.IntegerColumn("id") = 1;
    rec.Column("valeur") = "&h112233";
    ASSERT_TRUE(a.dbPref->InsertRecord("pref", rec));
    ASSERT_TRUE(a.dbPref->Commit());
    WinPrefs& w = ouvrir();
    EXPECT_EQ(w.SmartColorWell1.getColor(), fw::Color(0x11, 0x22, 0x33));
    EXPECT_EQ(w.SmartColorWell6.getColor(), fw::Color(0, 255, 0)) << "row 2 is still row 2";
    EXPECT_EQ(w.EditField421.Text(), "00:05:00");
}

TEST_F(Preferences, TypedTransparenciesStayWithinZeroAndAHundred)
{
    start();
    WinPrefs& w = ouvrir();
    w.TabPanel1.setValue(2);
    // The empty case follows one that leaves "0" in the field, so it also shows that clearing a
    // field does not bring a zero back.
    const std::pair<const char*, const char*> cases[] = {{"150", "100"}, {"99", "99"}, {"-5", "0"}, {"", ""},
                                                         {"100", "100"}, {"7", "7"}};
    for (const auto& [typed, kept] : cases) {
        QLineEdit* e = w.EditField1.lineEdit();
        orvtest::cliquerSur(e);  // the field takes the keyboard
        e->selectAll();
        e->del();
        // Typed key by key rather than set as a whole, so the limits are tested on the path a
        // user's input takes.
        for (QChar ch : QString(typed)) orvtest::frapper(e, ch.unicode(), QString(ch));
        EXPECT_EQ(w.EditField1.Text(), kept) << typed;
    }
}

TEST_F(Preferences, TheResetRequestActsAtOnceSurvivesCancelAndIsHonouredAtQuit)
{
    App& a = start();
    WinPrefs& w = ouvrir();
    const auto before = lignes();
    w.SmartColorWell1.setColor({1, 1, 1});
    w.CheckBox8.Push();
    // The request is set by the click itself, before any save, which is why cancelling has nothing
    // left to apply or undo.
    EXPECT_TRUE(a.InitPref);
    w.annul.Push();
    EXPECT_FALSE(WinPrefs::isOpen());
    EXPECT_TRUE(a.InitPref) << "cancelling keeps the request";
    EXPECT_EQ(lignes(), before) << "cancelling writes nothing";
    EXPECT_EQ(a.preferences[0], "&h4F80FF");
    EXPECT_TRUE(orvtest::runPosted());

    WinPrefs& again = ouvrir();
    EXPECT_FALSE(again.CheckBox8.Value()) << "the box starts unchecked every time";
    again.CheckBox8.Push();
    // Two pushes bring the box back to unchecked. The request left over from the cancelled dialog
    // is withdrawn with it, as InitPref follows the box's latest state.
    again.CheckBox8.Push();
    EXPECT_FALSE(a.InitPref) << "checked and cleared again withdraws it";
    again.CheckBox8.Push();
    again.enr.Push();
    EXPECT_TRUE(a.InitPref) << "saving neither clears nor writes it";
    quit();
    // Quitting with the request set removes the whole preferences file, including what was just
    // saved.
    EXPECT_FALSE(std::filesystem::exists(data() / "preferences"));
}

TEST_F(Preferences, ShowingItAgainBringsTheOpenDialogForward)
{
    start();
    WinPrefs& w = ouvrir();
    // An unsaved edit serves as a marker: filling the dialog again would put back the stored
    // "100".
    w.EditField2.setText("42");
    afficherPreferences();
    EXPECT_EQ(&WinPrefs::instance(), &w);
    EXPECT_EQ(w.EditField2.Text(), "42") << "not loaded again";
    w.Close();  // the close box: like cancelling
    EXPECT_FALSE(WinPrefs::isOpen());
    // Entry 19 is row 20, the setting behind EditField2. The typed 42 was dropped with the dialog.
    EXPECT_EQ(app().preferences[19], "100");
}

TEST_F(Preferences, AFailedSaveIsReportedAndTheRunKeepsTheValues)
{
    App& a = start();
    WinPrefs& w = ouvrir();
    w.EditField2.setText("30");
    a.dbPref->Close();  // the store went away under the dialog
    // The error message comes up during the push below, so its answer has to be waiting already.
    DialogService::answerNext(DialogAnswer::press(fw::DialogButton::Action));
    w.enr.Push();
    ASSERT_NE(DialogService::lastRecord(), nullptr);
    // Only the start of the message is compared, leaving whatever follows it free to vary.
    EXPECT_TRUE(DialogService::lastRecord()->text.startsWith(tradErreurs::TenregistrementImpossible()));
    // The entry takes the new value although the row could not be written, so the running app uses
    // 30, and the dialog closes as after a good save.
    EXPECT_EQ(a.preferences[19], "30");
    EXPECT_FALSE(WinPrefs::isOpen());
}

}  // namespace
