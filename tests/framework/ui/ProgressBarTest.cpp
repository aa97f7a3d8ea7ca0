/*
 * Drives a progress bar through its setters and reads the result back from the Qt bar beneath it,
 * as numbers and as grabbed pixels. Value() and the Qt bar may differ for a while after
 * setValuePaced, so the paced test looks at both. What depends on time is awaited through
 * runUntil, with a deadline. The wheel must turn only while both it and its window are shown.
 */
#include "framework/ui/ProgressBar.h"
#include "framework/ui/ProgressWheel.h"

#include "ControlTestKit.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QProgressBar>

namespace {

using uitest::UiControls;

TEST_F(UiControls, ProgressBarMaximumZeroIsIndeterminate)
{
    fw::ProgressBar p(*window, "ProgressBar1");
    p.setMaximum(200);
    p.setValue(50);
    EXPECT_EQ(p.bar()->value(), 50);
    p.setValue(300);
    EXPECT_EQ(p.Value(), 200);
    p.setMaximum(0);
    EXPECT_TRUE(p.isIndeterminate());
    EXPECT_EQ(p.bar()->minimum(), 0);
    EXPECT_EQ(p.bar()->maximum(), 0);  // Qt's busy bar
    p.setMaximum(100);
    // Had the zero maximum cut the value to 0, this would read 0; the earlier 200 is held to the
    // new maximum instead.
    EXPECT_EQ(p.Value(), 100);
    p.setMaximum(-3);
    EXPECT_EQ(p.Maximum(), 0);
}

TEST_F(UiControls, ProgressBarFillsItsShareAndItsBusyStripesMoveWithTheTime)
{
    fw::ProgressBar p(*window, "ProgressBar1");
    p.setBounds(10, 10, 200, 16);
    window->Show();
    p.setMaximum(4);
    p.setValue(1);
    const QImage quart = p.bar()->grab().toImage();
    const QRgb plein = quart.pixel(20, 8), vide = quart.pixel(150, 8);
    EXPECT_NE(plein, vide);
    // 196 / 4 = 49 pixels of fill after an edge of 2, so it ends near x = 51, between the samples
    // at 45 and 55.
    EXPECT_EQ(quart.pixel(45, 8), plein);  // a quarter of the 196 pixels inside
    EXPECT_EQ(quart.pixel(55, 8), vide);

    p.setMaximum(0);
    const QImage avant = p.bar()->grab().toImage();
    EXPECT_TRUE(orvtest::runUntil([&] { return p.bar()->grab().toImage() != avant; }, std::chrono::seconds(5)));
}

TEST_F(UiControls, ProgressBarPacedShowsAtTheScreensPaceAndAlwaysTheLastValue)
{
    fw::ProgressBar p(*window, "ProgressBar1");
    p.setBounds(10, 10, 200, 16);
    window->Show();
    p.setMaximum(1000);
    int montres = 0;
    QObject::connect(p.bar(), &QProgressBar::valueChanged, [&](int) { ++montres; });
    QElapsedTimer t;
    t.start();
    for (int v = 1; v <= 600; ++v) {
        p.setValuePaced(v);
        EXPECT_EQ(p.Value(), v);
    }
    // The first value at once, then at most one a pace.
    EXPECT_LE(montres, 2 + int(t.elapsed() / fw::ProgressBar::kPaceMs));
    EXPECT_TRUE(orvtest::runUntil([&] { return p.bar()->value() == 600; }, std::chrono::seconds(5)));
    p.setValuePaced(601);
    p.setValuePaced(1000);
    EXPECT_EQ(p.bar()->value(), 1000) << "the maximum at once";
    // A value set directly ends what was pending.
    p.setValuePaced(3);
    p.setValuePaced(4);
    p.setValue(7);
    EXPECT_EQ(p.bar()->value(), 7);
    bool passe = false;
    // Three paces are long enough for a leftover timer to fire and put the pending 4 back over the
    // 7.
    QTimer::singleShot(3 * fw::ProgressBar::kPaceMs, [&] { passe = true; });
    ASSERT_TRUE(orvtest::runUntil([&] { return passe; }, std::chrono::seconds(5)));
    EXPECT_EQ(p.bar()->value(), 7) << "the pace's end shows nothing older";
}

TEST_F(UiControls, ProgressWheelTurnsOnlyWhileShown)
{
    fw::ProgressWheel w(*window, "wheel");
    w.setBounds(10, 10, 16, 16);
    EXPECT_TRUE(w.isSpinning());
    const int start = w.step();
    EXPECT_TRUE(orvtest::runUntil([&] { return w.step() != start; }, std::chrono::seconds(2)));
    w.setVisible(false);
    EXPECT_FALSE(w.isSpinning());
    w.setVisible(true);
    EXPECT_TRUE(w.isSpinning());
    // Here the wheel itself was not hidden, only its window.
    window->Hide();
    EXPECT_FALSE(w.isSpinning());
    window->Show();
    EXPECT_TRUE(w.isSpinning());
}

}  // namespace
