/*
 * Checks a time field whose text is minutes:seconds:hundredths. The fixture shows the field
 * read-only and counts its TextChange calls. The tests select a part, directly, by moving the
 * caret or by a click, then step it with up() or down() and compare text and selection. The static
 * conversions to and from seconds are tested without a window.
 */
#include "controls/temps.h"

#include "support/TestEnv.h"

#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <memory>

namespace {

class Temps : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(300, 100);
        field = std::make_unique<temps>(*win, "EditField421");
        field->setBounds(10, 10, 120, 22);
        field->setReadOnly(true);
        field->TextChange = [this] { ++changes; };
        win->Show();
    }
    void TearDown() override
    {
        field.reset();
        win.reset();
    }

    // What a click does: Qt moves the caret, the field hears it as the user's selection change.
    void caretAt(int pos) { field->lineEdit()->setCursorPosition(pos); }
    std::pair<int, int> selection() const { return {field->SelStart(), field->SelLength()}; }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<temps> field;
    int changes = 0;
};

// One step: the text and selection set beforehand, and those expected after it. An after equal to
// before also means that no TextChange is expected.
struct StepCase {
    const char* before;
    int selStart;
    int selLength;
    bool up;
    const char* after;
    int afterStart;  // selection expected afterwards (length: 2, or 3 for three-digit minutes)
};

TEST_F(Temps, StepsTheSelectedPartWithCarriesBorrowsAndBounds)
{
    // A step past a part's end carries or borrows: 05:59:99 up on the hundredths gives 06:00:00.
    // At 59:59:99 and 00:00:00 the whole text stays, with no part wrapping alone. When 100:00:00
    // borrows for its seconds it becomes 99:59:00, one character shorter, so their start moves
    // from 4 to 3.
    const StepCase cases[] = {
        // minutes
        {"09:10:20", 0, 2, true, "10:10:20", 0},
        {"10:10:20", 0, 2, false, "09:10:20", 0},
        {"59:10:20", 0, 2, true, "59:10:20", 0},
        {"00:10:20", 0, 2, false, "00:10:20", 0},
        // seconds
        {"05:58:40", 3, 2, true, "05:59:40", 3},
        {"05:59:40", 3, 2, true, "06:00:40", 3},
        {"59:59:40", 3, 2, true, "59:59:40", 3},
        {"06:00:40", 3, 2, false, "05:59:40", 3},
        {"00:00:40", 3, 2, false, "00:00:40", 3},
        // hundredths up
        {"05:30:98", 6, 2, true, "05:30:99", 6},
        {"05:30:99", 6, 2, true, "05:31:00", 6},
        {"05:59:99", 6, 2, true, "06:00:00", 6},
        {"58:59:99", 6, 2, true, "59:00:00", 6},
        {"59:59:99", 6, 2, true, "59:59:99", 6},
        // hundredths down
        {"05:31:00", 6, 2, false, "05:30:99", 6},
        {"05:01:00", 6, 2, false, "05:00:99", 6},
        {"06:00:00", 6, 2, false, "05:59:99", 6},
        {"00:00:00", 6, 2, false, "00:00:00", 6},
        {"00:00:01", 6, 2, false, "00:00:00", 6},
        // minutes above 59: down only, and no carry reaches them
        {"75:10:00", 0, 2, false, "74:10:00", 0},
        {"75:10:00", 0, 2, true, "75:10:00", 0},
        {"75:59:00", 3, 2, true, "75:59:00", 3},
        // three-digit minutes keep their parts apart
        {"100:10:00", 0, 3, false, "99:10:00", 0},
        {"100:10:00", 0, 3, true, "100:10:00", 0},
        {"100:00:00", 4, 2, false, "99:59:00", 3},
        {"120:30:99", 7, 2, true, "120:31:00", 7},
        {"120:30:00", 7, 2, false, "120:29:99", 7},
        // nothing selected, or a selection not at a part's start
        {"05:30:20", 6, 0, true, "05:30:20", 6},
        {"05:30:20", 0, 0, false, "05:30:20", 0},
        {"05:30:20", 1, 2, true, "05:30:20", 1},
    };
    for (const StepCase& c : cases) {
        field->setText(c.before);
        field->setSelStart(c.selStart);
        field->setSelLength(c.selLength);
        // Zeroed after the text is loaded, so that only the step is counted.
        changes = 0;
        if (c.up) field->up();
        else field->down();
        const QString after = c.after;
        SCOPED_TRACE(std::string(c.before) + (c.up ? " up" : " down") + " at " + std::to_string(c.selStart));
        EXPECT_EQ(field->Text(), after);
        EXPECT_EQ(changes, after == c.before ? 0 : 1) << "one TextChange per step that changes the text";
        EXPECT_EQ(field->SelStart(), c.afterStart);
        if (c.selLength > 0) {
            // Three characters only when the minutes are selected and still have three digits:
            // 100:10:00 stepped down becomes 99:10:00, whose first colon is at 2, so 2 is
            // expected.
            EXPECT_EQ(field->SelLength(), after.indexOf(':') == 3 && c.afterStart == 0 ? 3 : 2);
        }
    }
}

// A caret at a part's end belongs to that part: in 05:30:20, 2 gives the minutes and 5 the
// seconds. Caret 6, just after the second colon, still gives the seconds; the hundredths are taken
// from 7 on.
TEST_F(Temps, ACaretSnapsToTheWholePartUnderIt)
{
    const struct {
        const char* text;
        int caret;
        std::pair<int, int> selected;
    } cases[] = {
        {"05:30:20", 0, {0, 2}}, {"05:30:20", 1, {0, 2}}, {"05:30:20", 2, {0, 2}}, {"05:30:20", 3, {3, 2}},
        {"05:30:20", 4, {3, 2}}, {"05:30:20", 5, {3, 2}}, {"05:30:20", 6, {3, 2}}, {"05:30:20", 7, {6, 2}},
        {"05:30:20", 8, {6, 2}}, {"100:30:20", 2, {0, 3}}, {"100:30:20", 3, {0, 3}}, {"100:30:20", 4, {4, 2}},
        {"100:30:20", 7, {4, 2}}, {"100:30:20", 8, {7, 2}}, {"100:30:20", 9, {7, 2}},
    };
    for (const auto& c : cases) {
        field->setText(c.text);
        field->setSelStart(c.caret == 0 ? 5 : 0);  // start elsewhere, so that the caret really moves
        caretAt(c.caret);
        EXPECT_EQ(selection(), c.selected) << c.text << " caret " << c.caret;
    }
}

TEST_F(Temps, AClickInTheReadOnlyFieldSelectsThePartAndTheArrowsStepIt)
{
    field->setText("01:02:50");
    QLineEdit* e = field->lineEdit();
    // A point whose caret falls just before the last digit, inside the hundredths.
    int x = 0;
    while (x < e->width() && e->cursorPositionAt(QPoint(x, e->height() / 2)) < 7) ++x;
    ASSERT_LT(x, e->width());
    const QPointF p(x, e->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, p, e->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, e->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(e, &release);
    EXPECT_EQ(selection(), (std::pair<int, int>{6, 2}));

    field->down();
    // The second step works only if the first left the hundredths selected: 50, 49, 48.
    field->down();
    EXPECT_EQ(field->Text(), "01:02:48");
    EXPECT_EQ(selection(), (std::pair<int, int>{6, 2}));
    EXPECT_TRUE(e->isReadOnly());
}

TEST(TempsTexts, SecondsAndTimeTextsConvertBothWays)
{
    // Hundredths are cut, not rounded: 59.999 gives 00:59:99. A negative time gives zero, and
    // there are no hours, so 6000 seconds is 100:00:00.
    const std::pair<double, const char*> toText[] = {
        {5.0, "00:05:00"},      {75.5, "01:15:50"}, {62.07, "01:02:07"},  {0.0, "00:00:00"},
        {-3.0, "00:00:00"},     {3599.99, "59:59:99"}, {6000.0, "100:00:00"}, {6061.25, "101:01:25"},
        {59.999, "00:59:99"},
    };
    for (const auto& [seconds, text] : toText) EXPECT_EQ(temps::depuisSecondes(seconds), text) << seconds;

    // A part that is not a number counts as 0, and a lone last digit is single hundredths: 01:0x:5
    // is 60 + 0 + 0.05.
    const std::pair<const char*, double> toSeconds[] = {
        {"01:02:50", 62.5}, {"00:05:00", 5.0}, {"59:59:99", 3599.99}, {"100:00:01", 6000.01},
        {"", 0.0},          {"ab:cd:ef", 0.0}, {"01:0x:5", 60.05},
    };
    for (const auto& [text, seconds] : toSeconds) EXPECT_DOUBLE_EQ(temps::enSecondes(text), seconds) << text;

    // Every hundredth survives the round trip through the text.
    for (int h = 0; h < 360000; h += 7) {
        // Many of these quotients have no exact binary form, so a plain cut could lose a
        // hundredth. As 7 shares no factor with 100, the steps reach each ending from 00 to 99.
        const double s = h / 100.0;
        ASSERT_DOUBLE_EQ(temps::enSecondes(temps::depuisSecondes(s)), s) << s;
    }
}

}  // namespace
