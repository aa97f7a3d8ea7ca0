// Window styles over Qt window flags: what the properties read back, the flags they set, drawers.

#include "framework/ui/WindowStyles.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using fw::OSXWindow;

// Drives an OSXWindow through its setters and drawer calls, then compares the value it reads back,
// the Qt flags or geometry of its widget, and LastErrorCode. The status belongs to the latest
// setter, so it is checked before another one overwrites it.
TEST(WindowStyles, PropertiesReadWhatWasAssignedAndSetTheFlags)
{
    OSXWindow w;
    EXPECT_FALSE(w.HasShadow());
    EXPECT_FALSE(w.HideTitleBar());
    EXPECT_EQ(w.Transparency(), 0.0f);
    EXPECT_EQ(w.LastErrorCode, 0);

    // Qt hides a widget whose window flags change, so the window must be up first for the
    // visibility check to mean anything.
    w.Show();
    w.setHideTitleBar(true);
    EXPECT_TRUE(w.HideTitleBar());
    EXPECT_TRUE(w.widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.widget()->isVisible());  // still shown after the flag change
    w.setHideTitleBar(false);
    EXPECT_FALSE(w.widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.widget()->windowFlags().testFlag(Qt::WindowTitleHint));

    w.setHasShadow(true);
    EXPECT_FALSE(w.widget()->windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    w.setHasShadow(false);
    EXPECT_TRUE(w.widget()->windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    EXPECT_EQ(w.LastErrorCode, 0);

    // No such service here: the value is kept, the status says so.
    w.setIsMetalWindow(true);
    EXPECT_TRUE(w.IsMetalWindow());
    EXPECT_EQ(w.LastErrorCode, OSXWindow::kUnimplemented);
    // A supported setter puts the status back to 0 after the kUnimplemented above.
    w.setIncludeInWindowMenu(true);
    EXPECT_TRUE(w.IncludeInWindowMenu());
    EXPECT_EQ(w.LastErrorCode, 0);

    struct Cas { float v; int status; };
    // 1.0 is still in range; 1.5 reads back as 1.5 although it reports kParamErr.
    const Cas cas[] = {{0.5f, 0}, {1.0f, 0}, {1.5f, OSXWindow::kParamErr}, {-0.1f, OSXWindow::kParamErr}};
    for (const Cas& c : cas) {
        w.setTransparency(c.v);
        EXPECT_EQ(w.Transparency(), c.v);
        EXPECT_EQ(w.LastErrorCode, c.status) << c.v;
    }
}

TEST(WindowStyles, ParentsOfDrawersAndDrawersOnAnEdge)
{
    OSXWindow doc;
    doc.setBounds(300, 300, 400, 200);
    doc.Show();
    // A marker value: any reset of the status by GetWindowParent would show.
    doc.LastErrorCode = 7;
    EXPECT_EQ(doc.GetWindowParent(), nullptr);
    EXPECT_EQ(doc.LastErrorCode, 7);  // no call made

    OSXWindow tiroir(fw::FrameDrawer);
    tiroir.setSize(120, 80);
    // Qt::Window keeps the drawer a top-level window; without it, setParent would embed it in the
    // document.
    tiroir.widget()->setParent(doc.widget(), tiroir.widget()->windowFlags() | Qt::Window);
    EXPECT_EQ(tiroir.GetWindowParent(), &doc);

    doc.ShowDrawer(tiroir, OSXWindow::FacingLeft);
    EXPECT_EQ(doc.LastErrorCode, 0);
    EXPECT_TRUE(tiroir.widget()->isVisible());
    // With doc at 300, a drawer 120 wide must start at 180 or less; its height goes from 80 to
    // 200.
    EXPECT_LE(tiroir.Left() + tiroir.Width(), doc.Left());
    EXPECT_EQ(tiroir.Height(), doc.Height());
    doc.ShowDrawer(tiroir, OSXWindow::FacingBottom);
    // A shown window moves once the platform has it.
    EXPECT_TRUE(orvtest::runUntil([&] { return tiroir.Top() >= doc.Top() + doc.Height(); }));
    EXPECT_EQ(tiroir.Width(), doc.Width());
    doc.ShowDrawer(tiroir, 3);
    EXPECT_EQ(doc.LastErrorCode, OSXWindow::kParamErr);

    // Disabling nests: two calls need two enables, so the first enable leaves updates off.
    doc.DisableScreenUpdates();
    doc.DisableScreenUpdates();
    doc.EnableScreenUpdates();
    EXPECT_FALSE(doc.widget()->updatesEnabled());
    doc.EnableScreenUpdates();
    EXPECT_TRUE(doc.widget()->updatesEnabled());
    // Ends Qt's parent ownership, under which a parent deletes its children, before both windows
    // are destroyed.
    tiroir.widget()->setParent(nullptr);
}

}  // namespace
