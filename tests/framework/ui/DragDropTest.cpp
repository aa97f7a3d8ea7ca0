// Drag and drop: payload kinds, acceptance filters, drop points, refusals and drags started from a canvas.

#include "framework/ui/Canvas.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Window.h"

#include "WinTestEvents.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each test a shown window holding one canvas whose drop handler records what it was given.
// A test first names what the canvas accepts, then calls fw::deliverDrop, which returns the action
// taken, or -1 when the drop is refused.
class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win.setSize(400, 300);
        target.setBounds(100, 50, 200, 150);
        target.DropObject = [this](fw::DragItem& item, int action) {
            ++drops;
            // Kept as a copy, so that a test can still read the payload and step through its
            // entries once deliverDrop has returned.
            dropped = item;
            dropAction = action;
        };
        win.Show();
    }
    void TearDown() override
    {
        // The hook is static and outlives the test, while the hooks set below capture the test's
        // locals by reference: left in place, it would point at dead variables in the next test.
        fw::DragItem::setDragHook(nullptr);
        win.Close();
    }

    fw::Window win;
    // Declared after win because it is built on it; members go in reverse order, so the canvas is
    // destroyed before its window.
    fw::Canvas target{win, "cPlan"};
    int drops = 0;
    int dropAction = -1;
    fw::DragItem dropped;
};

TEST_F(DragDropTest, RawDataDropDeliversPayloadAndPoint)
{
    target.AcceptRawDataDrop("creationAnno");
    fw::DragItem item;
    // The length is given because the bytes hold a NUL: 12, tab, 3.5, NUL and z make 8, where a
    // plain C string would stop after 6.
    item.setRawData("creationAnno", QByteArray("12\t3.5\x00z", 8));
    const int result = fw::deliverDrop(target, item, 30, 40, fw::DragActionMove);
    EXPECT_EQ(result, fw::DragActionMove);
    ASSERT_EQ(drops, 1);
    EXPECT_EQ(dropAction, fw::DragActionMove);
    EXPECT_TRUE(dropped.RawDataAvailable("creationanno")) << "type names ignore case";
    EXPECT_EQ(dropped.RawData("creationAnno"), QByteArray("12\t3.5\x00z", 8)) << "bytes kept, NUL included";
    // The point is counted from the canvas's own corner: the canvas sits at 100,50 in the window,
    // yet the drop reads 30,40 and not 130,90.
    EXPECT_EQ(dropped.DropLeft(), 30);
    EXPECT_EQ(dropped.DropTop(), 40);
    EXPECT_EQ(fw::mimeTypeForRawData("creationAnno"), "application/x-orvalune-creationanno");
}

// A window that refuses drops refuses them for all its controls, whatever they accept, until it takes
// them again; the window's own drop handler is refused alike.
TEST_F(DragDropTest, AWindowRefusingDropsRefusesThemForEveryControl)
{
    target.AcceptTextDrop();
    fw::EditField champ(win, "champ");
    fw::DragItem item;
    item.setText("texte");
    win.setDropsRefused(true);
    EXPECT_EQ(fw::deliverDrop(target, item, 5, 5), -1);
    EXPECT_EQ(fw::deliverDrop(champ, item, 5, 5), -1) << "not even the edit field's own text drop";
    EXPECT_EQ(champ.Text(), QString());
    EXPECT_EQ(drops, 0);
    win.setDropsRefused(false);
    // The acceptance set before the refusal still holds, with no second AcceptTextDrop. No action
    // is passed here, and the result is a copy.
    EXPECT_EQ(fw::deliverDrop(target, item, 5, 5), fw::DragActionCopy);
    EXPECT_EQ(drops, 1);
}

// One canvas accepts a raw type and a file type at once, and each case is tried against both. The
// test creates neither file, so the match rests on the path alone.
TEST_F(DragDropTest, DropsThatDoNotMatchAreRefused)
{
    target.AcceptRawDataDrop("couleur");
    target.AcceptFileDrop("aiff");
    struct Case {
        const char* name;
        fw::DragItem item;
        bool accepted;
    };
    std::vector<Case> cases;
    {
        fw::DragItem i;
        i.setRawData("anno", "x");
        cases.push_back({"other raw type", i, false});
    }
    {
        fw::DragItem i;
        i.setRawData("couleur", "&hFF0000");
        cases.push_back({"accepted raw type", i, true});
    }
    {
        fw::DragItem i;
        i.setText("hello");
        cases.push_back({"text not accepted", i, false});
    }
    {
        fw::DragItem i;
        i.setFolderItemPath("/tmp/sound.png");
        cases.push_back({"file of another type", i, false});
    }
    {
        fw::DragItem i;
        i.setFolderItemPath("/tmp/Sound.AIFF");
        cases.push_back({"file of an accepted type, any case", i, true});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is shared by all the cases, so it starts again for each one.
        drops = 0;
        const int r = fw::deliverDrop(target, c.item, 5, 5);
        EXPECT_EQ(r >= 0, c.accepted);
        EXPECT_EQ(drops, c.accepted ? 1 : 0);
    }
}

TEST_F(DragDropTest, DragEnterAndDragOverCanRefuse)
{
    target.AcceptTextDrop();
    std::vector<std::string> log;
    bool refuseEnter = true;
    // Returning true refuses the drag, here and in DragOver. refuseEnter is captured by reference,
    // so changing it below changes the handler's answer.
    target.DragEnter = [&](fw::DragItem& item, int) {
        log.push_back("enter " + item.Text().toStdString());
        return refuseEnter;
    };
    target.DragOver = [&](int x, int y, fw::DragItem&, int) {
        log.push_back("over " + std::to_string(x) + "," + std::to_string(y));
        return x > 100;  // refuses the right part
    };
    target.DragExit = [&] { log.push_back("exit"); };
    fw::DragItem item;
    item.setText("abc");

    EXPECT_EQ(fw::deliverDrop(target, item, 10, 10), -1);
    refuseEnter = false;
    EXPECT_EQ(fw::deliverDrop(target, item, 150, 10), -1);
    EXPECT_GE(fw::deliverDrop(target, item, 20, 30), 0);
    // Refused on entering, the first drag gets neither an over nor an exit. The second enters, is
    // refused at x = 150 and so gets an exit. The third passes at x = 20 and ends in the drop,
    // with no exit.
    EXPECT_EQ(log, (std::vector<std::string>{"enter abc", "enter abc", "over 150,10", "exit", "enter abc",
                                             "over 20,30"}));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(dropped.Text(), "abc");
}

TEST_F(DragDropTest, SeveralFilesAreSteppedWithNextItem)
{
    target.AcceptFileDrop("");  // any file
    fw::DragItem item;
    item.setFolderItemPath("/tmp/a.wav");
    // Starts a further entry, and the setters that follow write to that one. The first entry needs
    // no such call, so two calls make three files.
    item.AddItem(0, 0, 0, 0);
    item.setFolderItemPath("/tmp/b.mov");
    item.AddItem(0, 0, 0, 0);
    item.setFolderItemPath("/tmp/c.txt");
    ASSERT_GE(fw::deliverDrop(target, item, 1, 2), 0);
    QStringList paths;
    // The item arrives placed on its first entry, and NextItem moves on before it answers. Testing
    // it first would lose a.wav.
    do
        paths << dropped.FolderItemPath();
    while (dropped.NextItem());
    EXPECT_EQ(paths, (QStringList{"/tmp/a.wav", "/tmp/b.mov", "/tmp/c.txt"}));
}

TEST_F(DragDropTest, PayloadKindsSurviveTheTransferFormat)
{
    fw::DragItem item;
    item.setText("texte");
    QImage pic(4, 3, QImage::Format_RGB32);
    pic.fill(QColor(10, 20, 30));
    item.setPictureImage(pic);
    item.setRawData("fonction", "I-V");
    // The first entry holds three kinds of payload and the second only a raw one, under the same
    // type name, so the transfer format must keep the two values apart.
    item.AddItem(0, 0, 1, 1);
    item.setRawData("fonction", "ii");

    auto mime = item.toMimeData();
    fw::DragItem back = fw::DragItem::fromMimeData(mime.get());
    EXPECT_EQ(back.itemCount(), 2);
    EXPECT_EQ(back.Text(), "texte");
    ASSERT_TRUE(back.PictureAvailable());
    EXPECT_EQ(back.PictureImage().size(), QSize(4, 3));
    EXPECT_EQ(QColor(back.PictureImage().pixel(1, 1)), QColor(10, 20, 30));
    EXPECT_EQ(back.RawData("fonction"), "I-V");
    ASSERT_TRUE(back.NextItem());
    EXPECT_EQ(back.RawData("fonction"), "ii");
    EXPECT_FALSE(back.NextItem());

    // Entry numbers written by another program are checked, not trusted.
    QMimeData foreign;
    // Neither a number that can't be read nor one far too large may add an entry, so the count
    // stays at 1, from the format that carries no number.
    foreign.setData("application/x-orvalune-anno;item=abc", "bad");
    foreign.setData("application/x-orvalune-anno;item=99999999", "huge");
    foreign.setData("application/x-orvalune-anno", "ok");
    fw::DragItem f = fw::DragItem::fromMimeData(&foreign);
    EXPECT_EQ(f.itemCount(), 1);
    EXPECT_EQ(f.RawData("anno"), "ok");
    EXPECT_EQ(fw::DragItem::fromMimeData(nullptr).itemCount(), 0);
}

TEST_F(DragDropTest, DragStartedFromACanvasLandsOnAnother)
{
    fw::Canvas source(win, "cScenario");
    source.setBounds(0, 0, 90, 40);
    target.AcceptRawDataDrop("anno");
    source.MouseDown = [&](int x, int y) {
        auto drag = source.NewDragItem(x - 5, y - 5, 10, 10);
        drag->setRawData("anno", "42");
        EXPECT_EQ(drag->Left(), x - 5);
        EXPECT_EQ(drag->Width(), 10);
        drag->Drag();
        return false;
    };
    // Stands in for the pointer's journey by delivering the drop itself. It must be set before the
    // press, since Drag() is called inside MouseDown and the drop is checked as soon as press
    // returns.
    fw::DragItem::setDragHook([&](fw::DragItem& item) { return fw::deliverDrop(target, item, 70, 80); });
    wintest::press(source.widget(), {20, 20});
    ASSERT_EQ(drops, 1);
    EXPECT_EQ(dropped.RawData("anno"), "42");
    // The rectangle was held 5 pixels in from its corner: the corner lands 5 pixels before the pointer.
    EXPECT_EQ(dropped.hotSpot(), QPoint(5, 5));
    EXPECT_EQ(dropped.DropLeft(), 65);
    EXPECT_EQ(dropped.DropTop(), 75);
}

TEST_F(DragDropTest, ARectangleDraggedFromTheWindowIsHeldWhereThePointerWasInside)
{
    target.AcceptRawDataDrop("creationAnno");
    std::vector<QPoint> survols;
    target.DragOver = [&](int x, int y, fw::DragItem&, int) {
        survols.push_back({x, y});
        // False lets the drag go on, so this handler only notes the points it is given.
        return false;
    };
    fw::Canvas bouton(win, "BevelButton71");
    bouton.setBounds(10, 200, 23, 21);
    QPoint tenu;
    bouton.MouseDown = [&](int x, int y) {
        // A 150 x 100 outline centred on the pointer, in the window's content.
        auto drag = win.NewDragItem(x + bouton.Left() - 75, y + bouton.Top() - 50, 150, 100);
        drag->setRawData("creationAnno", "2");
        drag->Drag();
        tenu = drag->hotSpot();
        return true;
    };
    fw::DragItem::setDragHook([&](fw::DragItem& item) { return fw::deliverDrop(target, item, 120, 90); });
    wintest::press(bouton.widget(), {5, 6});
    // The button is at 10,200 and is pressed at 5,6, so the pointer is at 15,206 in the window.
    // The outline starts at -60,156, which leaves the pointer 75,50 inside it.
    EXPECT_EQ(tenu, QPoint(75, 50));
    ASSERT_EQ(drops, 1);
    // The drop at 120,90 less the hot spot 75,50 gives 45,40.
    EXPECT_EQ(QPoint(dropped.DropLeft(), dropped.DropTop()), QPoint(45, 40)) << "the outline's corner";
    ASSERT_FALSE(survols.empty());
    EXPECT_EQ(survols.back(), QPoint(120, 90)) << "the drag-over follows the pointer itself";

    // A hot spot another program wrote is taken only as two small numbers; none moves nothing.
    QMimeData etranger;
    etranger.setData("application/x-orvalune-creationanno", "2");
    // One number out of range voids the pair: the 3 is not kept by itself.
    etranger.setData("application/x-orvalune.hotspot", "9999999,3");
    EXPECT_EQ(fw::DragItem::fromMimeData(&etranger).hotSpot(), QPoint());
    etranger.setData("application/x-orvalune.hotspot", "7,3");
    EXPECT_EQ(fw::DragItem::fromMimeData(&etranger).hotSpot(), QPoint(7, 3));
    // The hot spot travels in a format of its own, with a dot where raw types have a hyphen, so it
    // must not show up as a raw type named hotspot.
    EXPECT_FALSE(fw::DragItem::fromMimeData(&etranger).RawDataAvailable("hotspot"));
}

TEST_F(DragDropTest, WindowBackgroundAcceptsDropsToo)
{
    int windowDrops = 0;
    QPoint at;
    win.AcceptPictureDrop();
    win.DropObject = [&](fw::DragItem& item, int) {
        ++windowDrops;
        at = QPoint(item.DropLeft(), item.DropTop());
    };
    fw::DragItem item;
    QImage pic(2, 2, QImage::Format_RGB32);
    pic.fill(Qt::red);
    item.setPictureImage(pic);
    // Aimed at the window's content and not at the canvas. The item has no hot spot, so the drop
    // point is the pointer's own, 7,9.
    EXPECT_GE(fw::deliverDrop(win.content(), item, QPoint(7, 9)), 0);
    EXPECT_EQ(windowDrops, 1);
    EXPECT_EQ(at, QPoint(7, 9));
    EXPECT_EQ(drops, 0) << "the canvas did not accept pictures";
}

}  // namespace
