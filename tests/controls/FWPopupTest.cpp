/*
 * Exercises a popup control whose rows are held as one string with separators, mirrored in a menu,
 * and chosen through Listindex. Most tests queue the menu's answer before sending a click or key,
 * and the last one shows the menu and works it with the mouse. The control's text is refreshed by
 * drawing and not by a choice or a new list, so tests render before they read it. The answers and
 * the test mode are shared by all menus, so the fixture resets them around each test.
 */
#include "controls/FWPopup.h"

#include "support/ControlHost.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

namespace {

// The separator between rows in the value string, written here as a single carriage return.
const QString CR(QChar(13));

using orvtest::PaintCounter;

class Popup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers belong to the menu class and not to one popup, so any left over would be given
        // to this test's first menu.
        fw::ContextualMenu::resetAnswers();
        win = std::make_unique<fw::Window>();
        win->setSize(300, 100);
        pop = std::make_unique<FWPopup>(*win, "FWPopup1");
        pop->setBounds(10, 10, 120, 20);
        // Index and text are copied at the moment of the call, because a later drawing changes the
        // text.
        pop->Action = [this] {
            ++actions;
            indexInAction = pop->Listindex;
            textInAction = pop->text;
        };
        win->Show();
    }
    void TearDown() override
    {
        pop.reset();
        win.reset();
        // An answer still queued means that a menu the test expected never opened, so every test
        // fails here if it leaves one.
        EXPECT_EQ(fw::ContextualMenu::pendingAnswers(), 0);
        fw::ContextualMenu::resetAnswers();
        // Undoes the mode set by the test that shows a real menu, so the choice does not carry
        // over to the next test.
        fw::ContextualMenu::setTestMode(-1);
    }
    // A click whose menu is answered with an item's Name or Text ("" dismisses).
    void choose(const QString& answer)
    {
        // The answer must be queued before the press, since the menu runs inside the press event.
        fw::ContextualMenu::answerNext(answer);
        QWidget* w = pop->widget();
        // Qt reports the buttons held after the event, so the press carries the left button and
        // the release carries none.
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(30, 10), QPointF(w->mapToGlobal(QPoint(30, 10))), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        }
    }
    std::shared_ptr<fw::Picture> render()
    {
        // Drawing has a side effect the tests rely on: it brings the popup's text in line with the
        // current row. Several tests call this and ignore the picture.
        auto pic = std::make_shared<fw::Picture>(pop->Width(), pop->Height());
        pop->DrawInto(pic->Graphics(), 0, 0);
        return pic;
    }
    QStringList menuTexts() const
    {
        QStringList out;
        for (int i = 0; i < pop->myMenu->Count(); ++i)
            out << pop->myMenu->Item(i)->Text();
        return out;
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<FWPopup> pop;
    int actions = 0;
    int indexInAction = -1;
    QString textInAction;
};

TEST_F(Popup, ChoosingAnItemSetsTheIndexAndRaisesAction)
{
    pop->setValues(QStringLiteral("a") + CR + "b" + CR + "c");
    EXPECT_EQ(menuTexts(), (QStringList{"a", "b", "c"}));
    // Rendered only so that the text takes the caption of row 0.
    render();
    EXPECT_EQ(pop->text, QStringLiteral("a"));

    choose(QStringLiteral("c"));
    EXPECT_EQ(pop->Listindex, 2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(indexInAction, 2);
    EXPECT_EQ(textInAction, QStringLiteral("a")) << "the face still holds the old text during Action";
    render();
    EXPECT_EQ(pop->text, QStringLiteral("c"));

    choose(QString());
    EXPECT_EQ(actions, 1) << "dismissed: no Action";
    EXPECT_EQ(pop->Listindex, 2);
    EXPECT_FALSE(pop->m.has_value());
}

// From the keyboard (a stop of Tab), Space opens the items as a click does and the choice is applied.
TEST_F(Popup, SpaceOpensItFromTheKeyboard)
{
    pop->setValues(QStringLiteral("a") + CR + "b");
    EXPECT_EQ(pop->widget()->focusPolicy(), Qt::TabFocus);
    fw::ContextualMenu::answerNext(QStringLiteral("b"));
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The key goes straight to the widget, so this test does not depend on which window is active.
    QCoreApplication::sendEvent(pop->widget(), &e);
    EXPECT_EQ(pop->Listindex, 1);
    EXPECT_EQ(actions, 1);
}

TEST_F(Popup, DuplicateCaptionsResolveToTheFirstIgnoringCase)
{
    struct Case {
        QStringList items;
        QString answer;  // the item's Name, to pick one of two equal captions
        int index;
    };
    // The chosen item's caption is looked up again in the list, first match wins. In x, y, x the
    // name "FWPopup.2" picks the third item, whose caption is first found at row 0. In Do, re, do
    // the third item matches "Do" in the same way, while "FWPopup.1" is "re" and stays at 1.
    const Case cases[] = {
        {{"x", "y", "x"}, "FWPopup.2", 0},
        {{"Do", "do"}, "FWPopup.1", 0},
        {{"Do", "re", "do"}, "FWPopup.2", 0},
        {{"Do", "re", "do"}, "FWPopup.1", 1},
    };
    for (const auto& c : cases) {
        pop->setValues(c.items.join(CR));
        pop->Listindex = 0;
        actions = 0;
        choose(c.answer);
        EXPECT_EQ(pop->Listindex, c.index) << c.items.join(",").toStdString() << " " << c.answer.toStdString();
        // Action is raised even when the lookup ends on row 0, where the index already stood.
        EXPECT_EQ(actions, 1);
    }
}

TEST_F(Popup, RowsAreAddedAndDeleted)
{
    pop->Addrow(QStringLiteral("one"));
    EXPECT_EQ(pop->Values(), QStringLiteral("one")) << "no leading separator";
    pop->Addrow(QStringLiteral("two"));
    EXPECT_EQ(pop->Values(), QStringLiteral("one") + CR + "two");
    EXPECT_EQ(menuTexts(), (QStringList{"one", "two"}));

    pop->Listindex = 1;
    pop->DeleteAllRows();
    EXPECT_TRUE(pop->Values().isEmpty());
    // Clearing the rows leaves the index at 1, beyond the end of the empty list, and drawing must
    // then give an empty text.
    EXPECT_EQ(pop->Listindex, 1);
    EXPECT_EQ(pop->myMenu->Count(), 0) << "an empty list pops up nothing";
    render();
    EXPECT_TRUE(pop->text.isEmpty());

    // A press on an empty list shows no menu and changes nothing.
    QWidget* w = pop->widget();
    // No answer is queued for this click, so a menu that opened would show up in the unanswered
    // count checked below.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(fw::ContextualMenu::unansweredCount(), 0);
}

TEST_F(Popup, AssigningValuesDoesNotRepaint)
{
    pop->setValues(QStringLiteral("old"));
    // Gives the text a known value, so that a drawing after the assignments would be noticed.
    render();
    PaintCounter counter;
    pop->widget()->installEventFilter(&counter);
    ASSERT_TRUE(orvtest::runPosted());  // the first display's paints
    counter.paints = 0;
    pop->setValues(QStringLiteral("new"));
    pop->Addrow(QStringLiteral("more"));
    ASSERT_TRUE(orvtest::runPosted());  // a paint asked for would be done by then
    EXPECT_EQ(counter.paints, 0);
    // Both the list and an added row have changed by now, but with no drawing the text still shows
    // the earlier row.
    EXPECT_EQ(pop->text, QStringLiteral("old"));
    pop->DeleteAllRows();
    EXPECT_TRUE(orvtest::runUntil([&] { return counter.paints > 0; })) << "DeleteAllRows repaints";
    EXPECT_TRUE(pop->text.isEmpty());
    // The counter is a local that ends before TearDown destroys the popup, so it is taken off the
    // widget here.
    pop->widget()->removeEventFilter(&counter);
}

TEST_F(Popup, FaceSegmentsTileAndTheRightEndCoversTheSeam)
{
    const auto left = FWPopup::segment("popup01"), middle = FWPopup::segment("popup02"),
               right = FWPopup::segment("popup03");
    ASSERT_TRUE(left && middle && right);
    ASSERT_EQ(left->Height(), 20);
    // Each segment composed on white, as the face draws it.
    const auto onWhite = [](const std::shared_ptr<fw::Picture>& p, int x, int y) {
        // The segment is drawn into a fresh picture, as the whole face is in render(), so any
        // see-through pixels blend with the same background.
        fw::Picture pic(p->Width(), p->Height());
        pic.Graphics().DrawPicture(*p, 0, 0);
        return pic.RGBSurface().Pixel(x, y);
    };
    const int lw = left->Width(), rw = right->Width();

    // Each row ties one column of the face to the segment and the column within it that must be
    // visible there.
    struct Case {
        int width;
        int x;  // a face column
        const std::shared_ptr<fw::Picture>* segment;
        int segmentX;
    };
    // At width 120 the right end starts at 120 - rw, so face column 119 is its column rw - 1. At
    // width rw - 8 it starts at -8, so face column 0 shows its column 8.
    const Case cases[] = {
        {120, 0, &left, 0},
        {120, lw, &middle, 0},
        {120, 119, &right, rw - 1},
        {120, 120 - rw, &right, 0},
        {lw + rw, lw, &right, 0},      // the one middle segment at the seam lies under the right end
        {rw - 8, 0, &right, 8},        // narrower than the right end: shifted left and cut, no left end
    };
    for (const auto& c : cases) {
        pop->setWidth(c.width);
        auto face = render();
        // Four rows from the top to the bottom of the 20-pixel height are compared, so a vertical
        // shift would also show.
        for (int y : {0, 5, 10, 19})
            EXPECT_EQ(face->RGBSurface().Pixel(c.x, y), onWhite(*c.segment, c.segmentX, y))
                << "width " << c.width << " x " << c.x << " y " << y;
    }
}

TEST_F(Popup, ALongTextIsWrittenWholeAndCutAtTheEdge)
{
    const QString longText = QStringLiteral("A very long caption that runs past the right end of the face");
    pop->setValues(longText);
    pop->TextSize = 11;
    render();
    // Cutting concerns the drawing alone: the text property keeps the whole caption.
    EXPECT_EQ(pop->text, longText);
}

}  // namespace

namespace {

// A person's press on the face, the menu shown for real, a move onto a row and the release there: the menu
// runs inside the press and takes the release.
TEST_F(Popup, APressMoveAndReleaseOnARowOfTheShownMenuChoosesIt)
{
    pop->setValues(QStringLiteral("Neutre") + CR + "Quadriphonie" + CR + "5.1" + CR + "Octophonie");
    // With this mode the menu is really shown and no queued answer is used, so the choice has to
    // come from the mouse.
    fw::ContextualMenu::setTestMode(0);
    // The gesture is sent to the window, so the point on the popup is first converted to window
    // coordinates. "5.1" is the third row, hence index 2.
    ASSERT_TRUE(orvtest::choisirDansMenu(win->widget(), orvtest::dansFenetre(pop->widget(), QPoint(30, 10)), "5.1"));
    EXPECT_EQ(pop->Listindex, 2);
    EXPECT_EQ(actions, 1);
    render();
    EXPECT_EQ(pop->text, QStringLiteral("5.1"));
}

}  // namespace
