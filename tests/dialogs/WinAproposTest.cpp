/*
 * Checks the about box in four respects: its layout and texts, its place on screen, the painting
 * of its icon, and its response to clicks and to the menu command. The tests share one fixture,
 * which collects the page addresses the box would open and closes whatever box is left. They get
 * the box from WinApropos::instance(), which makes one when none is open and otherwise returns the
 * open one. Closing finishes later, through posted work, so a test that wants a new box must first
 * wait until isOpen() is false.
 */
#include "app/App.h"
#include "app/StartupHooks.h"
#include "stores/Version.h"
#include "dialogs/WinApropos.h"
#include "framework/ui/WinTestEvents.h"
#include "support/TestEnv.h"
#include "texts/tradGeneral.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

class AboutBox : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // This hook belongs to the class and outlives the test, while the function captures the
        // fixture. TearDown must therefore clear it before the fixture goes.
        WinApropos::ouvrirPage = [this](const QUrl& url) { pages.push_back(url); };
    }
    void TearDown() override
    {
        // Without the isOpen() test, instance() would build a box just to close it.
        if (WinApropos::isOpen()) WinApropos::instance().Close();
        // Lets the posted closing finish while the application object still exists.
        EXPECT_TRUE(orvtest::runPosted());
        WinApropos::ouvrirPage = nullptr;
        StartupHooks::simulerTailleEcran(std::nullopt);
        App::destroy();
        TempHomeTest::TearDown();
    }
    std::vector<QUrl> pages;
};

TEST_F(AboutBox, IsLaidOutAsDesigned)
{
    WinApropos& w = WinApropos::instance();
    EXPECT_EQ(w.Width(), 291);
    EXPECT_EQ(w.Height(), 363);
    EXPECT_EQ(w.Frame(), fw::FrameDocument);
    EXPECT_EQ(w.Title(), "");
    EXPECT_FALSE(w.Resizeable());
    EXPECT_TRUE(w.CloseButton());
    EXPECT_FALSE(w.MinimizeButton());
    EXPECT_FALSE(w.MaximizeButton());
    EXPECT_EQ(w.BackColor(), fw::Color(232, 232, 232));

    struct Placed {
        const char* name;
        QRect bounds;
    };
    const Placed order[] = {{"Canvas2", {113, 20, 64, 64}},    {"StaticText2", {95, 96, 100, 26}},
                            {"StaticText1", {20, 127, 251, 20}}, {"StaticText3", {20, 151, 251, 28}},
                            {"EditField1", {0, 188, 291, 155}},  {"StaticText4", {0, 342, 291, 20}}};
    // Fatal, because the loop below indexes six controls.
    ASSERT_EQ(w.ControlCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w.Control(i)->Name(), order[i].name) << i;
        // The name's label is left out of the exact comparison because its width depends on the
        // installed fonts.
        if (w.Control(i) != &w.StaticText2) {
            EXPECT_EQ(w.Control(i)->bounds(), order[i].bounds) << order[i].name;
        }
    }
    // The name may take more room in the fonts here; it stays whole and centred where it was.
    const QRect nom = w.StaticText2.bounds();
    EXPECT_EQ(nom.top(), 96);
    EXPECT_EQ(nom.height(), 26);
    EXPECT_GE(nom.width(), 100);
    // One pixel of tolerance, as the centre is a whole number: 95 to 194 has centre 144, and a
    // label one pixel wider on the right has 145.
    EXPECT_LE(std::abs(nom.center().x() - QRect(95, 96, 100, 26).center().x()), 1);
    // The text as displayed equals the full text, so the name has not been shortened to fit.
    EXPECT_EQ(w.StaticText2.shownText(), "Orvalune");

    EXPECT_EQ(w.StaticText2.Text(), "Orvalune");
    EXPECT_TRUE(w.StaticText2.Bold());
    EXPECT_EQ(w.StaticText2.TextSize(), 20);
    EXPECT_EQ(w.StaticText3.Text(), Version::kSiteWeb);
    EXPECT_TRUE(w.StaticText3.Underline());
    EXPECT_EQ(w.StaticText3.TextColor(), fw::Color(2, 0, 255));
    EXPECT_TRUE(w.StaticText3.Multiline());
    EXPECT_FALSE(w.StaticText4.Text().isEmpty());
    for (const fw::StaticText* t : {&w.StaticText2, &w.StaticText1, &w.StaticText3, &w.StaticText4})
        EXPECT_EQ(t->TextAlign(), 2) << t->Name().toStdString();
    EXPECT_FALSE(w.Canvas2.AcceptFocus());
}

TEST_F(AboutBox, ShowsTheVersionOfTheBuildAndTheCredits)
{
    // The version of record is the one the build declares.
    QFile cmake(QString::fromStdString((orvtest::fixturesDir().parent_path().parent_path() / "CMakeLists.txt").string()));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly));
    // The version is read from the project() line of CMakeLists.txt, two directories above the
    // fixtures, and compared with the one compiled in.
    const auto m = QRegularExpression(R"(project\(Orvalune VERSION (\d+\.\d+\.\d+))").match(cmake.readAll());
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(Version::texte(), m.captured(1));

    WinApropos& w = WinApropos::instance();
    EXPECT_EQ(w.StaticText1.Text(), "version " + m.captured(1));
    // The literal pins the current release: raising the version in CMakeLists.txt means changing
    // it here as well.
    EXPECT_EQ(w.StaticText1.Text(), "version 0.1.0");

    // The credits: the looked-up text, line by line, not editable but selectable, scrolling vertically.
    QString credits = tradGeneral::Tapropos();
    // The credits text separates its lines with '\r' and the field gives them back with '\n', so
    // one is converted before comparing.
    credits.replace('\r', '\n');
    EXPECT_EQ(w.EditField1.Text(), credits);
    EXPECT_TRUE(w.EditField1.Multiline());
    EXPECT_TRUE(w.EditField1.ReadOnly());
    QPlainTextEdit* e = w.EditField1.textEdit();
    // Stops the test before the pointer is used below.
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_TRUE(e->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(e->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // No name from elsewhere: every address in the credits is the project's own.
    const auto addresses = QRegularExpression(R"(https?://[^\s]+)").globalMatch(credits);
    // Credits without an address pass, since the loop then has nothing to check.
    for (auto it = addresses; it.hasNext();)
        EXPECT_TRUE(it.next().captured(0).startsWith(Version::kSiteWeb)) << credits.toStdString();
}

// The second screen works out as (1680 - 291) / 2 = 694.5 and (1050 - 363) / 2 = 343.5, cut to 694
// and 343.
TEST_F(AboutBox, IsCentredOnTheMainScreen)
{
    // Halves cut to whole pixels: (1024 - 291) / 2 = 366.5, (768 - 363) / 2 = 202.5.
    const std::pair<QSize, QPoint> cases[] = {{{1024, 768}, {366, 202}}, {{1680, 1050}, {694, 343}}};
    for (const auto& [screen, place] : cases) {
        StartupHooks::simulerTailleEcran(screen);
        WinApropos& w = WinApropos::instance();
        // Moves the first box well away from the centre, so that a new one reusing its place would
        // be noticed.
        w.setLeft(5);
        w.Show();
        w.Close();
        // Until the closing is finished, instance() could still return the box that was moved.
        ASSERT_TRUE(orvtest::runUntil([] { return !WinApropos::isOpen(); }, std::chrono::seconds(10)));
        WinApropos& again = WinApropos::instance();  // a new box: placed again whatever the last one did
        // The place is read without calling Show(), so the box must already be centred when it is
        // made.
        EXPECT_EQ(again.Left(), place.x()) << screen.width();
        EXPECT_EQ(again.Top(), place.y()) << screen.width();
        again.Close();
        ASSERT_TRUE(orvtest::runUntil([] { return !WinApropos::isOpen(); }, std::chrono::seconds(10)));
    }
}

TEST_F(AboutBox, PaintsTheIconThroughItsMask)
{
    WinApropos& w = WinApropos::instance();
    fw::Picture out(64, 64, 32);
    // The picture is first filled with the window's background colour. A pixel that still has this
    // colour afterwards was left alone by the drawing, which is how the two corners are judged.
    out.Graphics().ForeColor = fw::Color(232, 232, 232);
    out.Graphics().FillRect(0, 0, 64, 64);
    w.Canvas2.DrawInto(out.Graphics(), 0, 0);
    const fw::Color centre = out.RGBSurface().Pixel(20, 40);
    EXPECT_NE(centre, fw::Color(232, 232, 232));
    EXPECT_GT(centre.Blue(), centre.Green());  // the icon's blue disc
    EXPECT_EQ(out.RGBSurface().Pixel(0, 0), fw::Color(232, 232, 232));   // outside the disc: the mask hides it
    EXPECT_EQ(out.RGBSurface().Pixel(63, 63), fw::Color(232, 232, 232));
}

TEST_F(AboutBox, AClickAnywhereOnTheLinkOpensThePageAndNowhereElse)
{
    WinApropos& w = WinApropos::instance();
    w.Show();
    // The name, the bottom line and the icon are clicked first. Checking the list before the link
    // is touched shows that none of them opens a page.
    wintest::click(w.StaticText2.widget(), QPoint(5, 5));
    wintest::click(w.StaticText4.widget(), QPoint(5, 5));
    wintest::click(w.Canvas2.widget(), QPoint(30, 30));
    EXPECT_TRUE(pages.empty());
    // The label is 251 by 28 pixels, so this point lies just inside its lower left edge: the whole
    // area must respond, not the letters alone.
    wintest::click(w.StaticText3.widget(), QPoint(1, 26));  // a corner, away from the text
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], QUrl(Version::kSiteWeb));
}

TEST_F(AboutBox, TheAboutCommandBringsTheOpenBoxToTheFront)
{
    App& a = App::create();
    // The action returns false although it opens the box, so the result says nothing about
    // success; the checks that follow do.
    EXPECT_FALSE(a._Mapropos_Action());
    ASSERT_TRUE(WinApropos::isOpen());
    WinApropos* first = &WinApropos::instance();
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(fw::MenuHandlers::invoke("Mapropos"));  // bound by name; the handler returns false
    EXPECT_EQ(&WinApropos::instance(), first);
    int boxes = 0;
    // Getting the same instance back would not rule out a second box, so the application's windows
    // are counted by type.
    for (fw::Window* win : fw::Window::windows()) boxes += dynamic_cast<WinApropos*>(win) != nullptr;
    EXPECT_EQ(boxes, 1);
}

}  // namespace
