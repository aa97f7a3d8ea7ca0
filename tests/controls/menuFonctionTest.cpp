#include "controls/menuFonction.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

class FunctionList : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(300, 400);
        list = std::make_unique<menuFonction>(*win, "menuFonction1");
        list->setBounds(10, 10, 149, 309);
        win->Show();
    }
    void TearDown() override
    {
        list.reset();
        win.reset();
    }
    void fill(int n)
    {
        for (int i = 0; i < n; ++i)
            list->addrow(QStringLiteral("kind %1").arg(i), 100 + i, -i);
    }
    // A pointer move without a button, then a paint (which takes the scroll offset from the pointer).
    void hover(int y)
    {
        QWidget* w = list->widget();
        QMouseEvent e(QEvent::MouseMove, QPointF(5, y), QPointF(w->mapToGlobal(QPoint(5, y))), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
        render();
    }
    std::shared_ptr<fw::Picture> render()
    {
        auto pic = std::make_shared<fw::Picture>(list->Width(), list->Height());
        list->DrawInto(pic->Graphics(), 0, 0);
        return pic;
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<menuFonction> list;
};

TEST_F(FunctionList, ThePointerHeightScrollsAListThatDoesNotFit)
{
    fill(17);
    ASSERT_EQ(list->contentHeight(), 438);
    render();
    EXPECT_EQ(list->decalageCourant(), 0) << "no pointer seen yet";
    const std::pair<int, int> cases[] = {{22, 0}, {5, 0}, {23, 0}, {154, 64}, {286, 128}, {287, 129}, {308, 129},
                                         {100, 37}};
    for (const auto& [y, offset] : cases) {
        hover(y);
        EXPECT_EQ(list->decalageCourant(), offset) << y;
    }
    // The hover row is found with the offset in force at the move.
    hover(287);
    hover(287);
    EXPECT_EQ(list->survolIndex(), (287 + 129) / 26);
}

TEST_F(FunctionList, AListThatFitsNeverScrolls)
{
    fill(5);
    for (int y : {0, 22, 150, 290, 308}) {
        hover(y);
        EXPECT_EQ(list->decalageCourant(), 0) << y;
    }
}

TEST_F(FunctionList, AClickChoosesTheRowUnderItGapIncluded)
{
    fill(5);
    struct Case {
        int y, selection, value, value2;
    };
    const Case cases[] = {
        {0, 0, 100, 0}, {21, 0, 100, 0}, {25, 0, 100, 0},  // the 4-pixel gap belongs to the row above
        {26, 1, 101, -1}, {125, 4, 104, -4},
        {130, 4, 104, -4},  // below the last row: unchanged
        {-3, 4, 104, -4},
    };
    for (const auto& c : cases) {
        list->MouseClic(c.y);
        EXPECT_EQ(list->selection, c.selection) << c.y;
        EXPECT_EQ(list->selectionValeur, c.value) << c.y;
        EXPECT_EQ(list->selectionValeur2, c.value2) << c.y;
    }

    // With the list scrolled, a click counts from the offset the pointer's height gives, also when the press
    // comes before the paint of the pointer's last move: the row chosen is the one the list then shows there.
    list->DeleteAllRows();
    fill(17);
    hover(300);
    list->MouseClic(300);
    EXPECT_EQ(list->selection, 16);
    hover(40);
    list->MouseClic(154);
    EXPECT_EQ(list->selection, (154 + 64) / 26);
    EXPECT_EQ(list->decalageCourant(), 64);
}

TEST_F(FunctionList, ClickOnAnEmptyListAndRowsAfterDeleteAllRows)
{
    list->MouseClic(5);
    EXPECT_EQ(list->selection, -1);

    fill(17);
    hover(300);
    list->MouseClic(300);
    ASSERT_GE(list->selection, 0);
    list->DeleteAllRows();
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(list->rowTexte.isEmpty());
    EXPECT_EQ(list->selection, -1) << "no stale index into the next list";

    list->addrow(QStringLiteral("a"), 7, 70);
    list->addrow(QStringLiteral("b"), 8, 80);
    render();
    EXPECT_EQ(list->decalageCourant(), 0) << "a short list is not left scrolled";
    list->MouseClic(30);
    EXPECT_EQ(list->selection, 1);
    EXPECT_EQ(list->selectionValeur, 8);
    EXPECT_EQ(list->selectionValeur2, 80);
}

TEST_F(FunctionList, ChoixMenuSelectsTheFirstRowWithTheValue)
{
    list->addrow(QStringLiteral("a"), 3, 1);
    list->addrow(QStringLiteral("b"), 5, 2);
    list->addrow(QStringLiteral("c"), 5, 3);
    list->MouseClic(0);
    list->choixMenu(5);
    EXPECT_EQ(list->selection, 1) << "the upper of two rows sharing the value";
    EXPECT_EQ(list->selectionValeur, 3) << "values stay those of the last click";
    EXPECT_EQ(list->selectionValeur2, 1);
    list->choixMenu(42);
    EXPECT_EQ(list->selection, 1);
}

TEST_F(FunctionList, BarsByHoverSelectionAndBackgroundMode)
{
    fill(4);
    const auto barAt = [&](int row) {
        auto pic = render();
        return pic->RGBSurface().Pixel(12, row * 26 + 11);  // clear of the centred text
    };
    const fw::Color white(255, 255, 255), grey(0x80, 0x80, 0x80), blue(0, 0, 0xFF), dark(0x53, 0x53, 0x53);

    hover(30);  // row 1
    list->MouseClic(60);  // row 2
    EXPECT_EQ(barAt(0), white) << "fond off: ordinary rows have no bar";
    EXPECT_EQ(barAt(1), grey);
    EXPECT_EQ(barAt(2), blue);
    hover(60);
    EXPECT_EQ(barAt(2), blue) << "hovered and selected is blue";
    EXPECT_EQ(barAt(1), white);

    list->fond = true;
    list->couleurFond = dark;
    EXPECT_EQ(barAt(0), dark);
    EXPECT_EQ(barAt(3), dark);
    EXPECT_EQ(barAt(2), blue);
    // Square corners with fond, rounded without.
    EXPECT_EQ(render()->RGBSurface().Pixel(0, 0), dark);
    list->fond = false;
    list->MouseClic(0);
    EXPECT_EQ(render()->RGBSurface().Pixel(0, 0), white);
    EXPECT_EQ(render()->RGBSurface().Pixel(12, 11), blue);
}

}  // namespace

namespace {

void key(QWidget* w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

}  // namespace

// The keys choose a row as a click on it does, through the window's press handler, and scroll it into view; the
// offset they set holds for the paint and a click until the pointer moves over the list again.
TEST_F(FunctionList, TheKeysChooseARowAsAClickAndScrollItIntoView)
{
    fill(17);
    EXPECT_EQ(list->widget()->focusPolicy(), Qt::TabFocus);
    std::vector<int> presses;
    list->MouseDown = [&](int, int y) {
        list->MouseClic(y);
        presses.push_back(list->selection);
        return false;
    };
    struct Cas {
        int key, row, offset;
    };
    const Cas cas[] = {
        {Qt::Key_Down, 0, 0},  {Qt::Key_Down, 1, 0},   {Qt::Key_End, 16, 129}, {Qt::Key_Up, 15, 129},
        {Qt::Key_PageUp, 4, 104}, {Qt::Key_Home, 0, 0}, {Qt::Key_PageDown, 11, 0}, {Qt::Key_Left, 10, 0},
        {Qt::Key_Right, 11, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.key);
        presses.clear();
        key(list->widget(), c.key);
        render();
        EXPECT_EQ(list->selection, c.row);
        EXPECT_EQ(list->selectionValeur, 100 + c.row);
        EXPECT_EQ(presses, std::vector<int>{c.row}) << "not chosen by the window's press";
        EXPECT_EQ(list->decalageCourant(), c.offset);
    }
    for (int k : {Qt::Key_Return, Qt::Key_Space}) {
        presses.clear();
        key(list->widget(), k);
        EXPECT_EQ(presses, std::vector<int>{11}) << "Return and Space click the chosen row";
    }
    // The pointer takes the scroll back.
    hover(5);
    EXPECT_EQ(list->decalageCourant(), 0);
}
