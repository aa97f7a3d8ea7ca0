// A whole window driven offscreen as a user would: clicks, drags, keys, a drop, painting and a resize.

#include "DemoWindow.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/DragDrop.h"

#include "WinTestEvents.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = &DemoWindow::instance();
        win->Show();
        win->activate();
    }
    void TearDown() override
    {
        if (DemoWindow::isOpen())
            DemoWindow::instance().Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The canvas painted into a picture, read at canvas coordinates.
    fw::Color canvasPixel(int x, int y)
    {
        fw::Picture pic(win->cPlan.Width(), win->cPlan.Height());
        win->cPlan.DrawInto(pic.Graphics(), 0, 0);
        return pic.Graphics().Pixel(x, y);
    }
    void clickAdd() { win->PushButton1.button()->click(); }
    QWidget* canvas() { return win->cPlan.widget(); }

    DemoWindow* win = nullptr;
};

TEST_F(DemoWindowTest, BuiltHiddenWithItsControlsByName)
{
    DemoWindow::instance().Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DemoWindow& w = DemoWindow::instance();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.control("cplan"), &w.cPlan);
    EXPECT_EQ(w.control("ListBox1"), &w.ListBox1);
    EXPECT_EQ(w.control("PUSHBUTTON2"), &w.PushButton2);
    EXPECT_EQ(w.ControlCount(), 5);
    EXPECT_FALSE(w.PushButton2.Enabled()) << "nothing selected yet";
}

TEST_F(DemoWindowTest, AddClickAndPaint)
{
    clickAdd();
    clickAdd();
    ASSERT_EQ(win->annos.size(), 2u);
    EXPECT_EQ(win->ListBox1.ListCount(), 2);
    EXPECT_EQ(win->ListBox1.ListIndex(), 1) << "the new box is selected";
    EXPECT_TRUE(win->PushButton2.Enabled());

    // First box at (20,20,40,30) in red; second at (50,50) in red too (the pop-up's first colour).
    EXPECT_EQ(canvasPixel(30, 30).ToText(), "&hFF0000");
    EXPECT_EQ(canvasPixel(5, 5).ToText(), "&hFFFFFF");
    EXPECT_EQ(canvasPixel(50, 50).ToText(), "&h000000") << "the selected box is outlined";

    // Choosing the second colour in the pop-up changes the next box.
    win->PopupMenu1.setListIndex(1);
    clickAdd();
    EXPECT_EQ(canvasPixel(90, 90).ToText(), "&h00A000");

    // Selecting in the list selects on the canvas.
    win->ListBox1.setListIndex(0);
    EXPECT_EQ(win->selected, 0);
}

TEST_F(DemoWindowTest, DragMovesABoxAndAPressOnEmptySpaceDoesNot)
{
    clickAdd();  // (20,20,40,30)
    wintest::press(canvas(), {25, 25});
    wintest::drag(canvas(), {45, 35});
    wintest::release(canvas(), {65, 45});
    EXPECT_EQ(win->annos[0].rect, QRect(60, 40, 40, 30));
    EXPECT_EQ(canvasPixel(61, 41).ToText(), "&hFF0000");
    EXPECT_EQ(canvasPixel(25, 25).ToText(), "&hFFFFFF");

    // A press on empty space deselects and keeps no gesture: the drag and release do nothing.
    wintest::press(canvas(), {250, 250});
    EXPECT_EQ(win->selected, -1);
    wintest::drag(canvas(), {70, 50});
    wintest::release(canvas(), {70, 50});
    EXPECT_EQ(win->annos[0].rect, QRect(60, 40, 40, 30));
}

TEST_F(DemoWindowTest, KeysNudgeAndDelete)
{
    clickAdd();
    win->cPlan.SetFocus();
    wintest::typeKey(canvas(), Qt::Key_Right);
    wintest::typeKey(canvas(), Qt::Key_Right);
    wintest::typeKey(canvas(), Qt::Key_Down);
    EXPECT_EQ(win->annos[0].rect.topLeft(), QPoint(22, 21));
    wintest::typeKey(canvas(), Qt::Key_Delete);
    EXPECT_TRUE(win->annos.empty());
    EXPECT_EQ(win->ListBox1.ListCount(), 0);
    EXPECT_FALSE(win->PushButton2.Enabled());
}

TEST_F(DemoWindowTest, MenuCommandFollowsTheEnablingPass)
{
    fw::MenuItem* del = win->menus.Child("Msupprimer");
    ASSERT_NE(del, nullptr);
    win->menus.runEnablingPass();
    EXPECT_FALSE(del->Enabled());
    clickAdd();
    win->menus.runEnablingPass();
    EXPECT_TRUE(del->Enabled());
    wintest::typeKey(win->content(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(win->annos.empty()) << "Cmd+X deleted the selected box";
}

TEST_F(DemoWindowTest, DroppedRawDataCreatesABoxAtTheDropPoint)
{
    fw::DragItem item;
    item.setRawData("creationAnno", "Drop;20;10");
    ASSERT_GE(fw::deliverDrop(win->cPlan, item, 150, 100), 0);
    ASSERT_EQ(win->annos.size(), 1u);
    EXPECT_EQ(win->annos[0].name, "Drop");
    EXPECT_EQ(win->annos[0].rect, QRect(140, 95, 20, 10));
    EXPECT_EQ(win->ListBox1.Cell(0, 0), "Drop");
    EXPECT_EQ(canvasPixel(150, 100).ToText(), "&hFF0000");

    fw::DragItem other;
    other.setRawData("anno", "x");
    EXPECT_EQ(fw::deliverDrop(win->cPlan, other, 10, 10), -1) << "the canvas takes only creationAnno";
}

TEST_F(DemoWindowTest, ResizeMovesAndStretchesByAnchors)
{
    win->setSize(600, 350);
    EXPECT_EQ(win->cPlan.bounds(), QRect(10, 10, 400, 330));
    EXPECT_EQ(win->ListBox1.bounds(), QRect(420, 10, 170, 250));
    EXPECT_EQ(win->PushButton1.bounds(), QRect(420, 310, 80, 24));
    EXPECT_EQ(win->PushButton1.widget()->geometry(), QRect(420, 310, 80, 24));
    // The canvas paints over its new size.
    EXPECT_EQ(canvasPixel(399, 329).ToText(), "&hFFFFFF");
    QImage shot = win->content()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(400, 330)), QColor(255, 255, 255)) << "canvas up to its new corner (inside its focus ring)";
    EXPECT_EQ(QColor(shot.pixel(415, 345)), QColor(0xE8, 0xE8, 0xE8)) << "window background beyond it";

    win->setSize(100, 100);
    EXPECT_EQ(win->Width(), 500) << "not below the minimum";
    EXPECT_EQ(win->cPlan.bounds(), QRect(10, 10, 300, 280));
}

}  // namespace
