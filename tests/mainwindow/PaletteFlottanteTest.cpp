// The floating palette base: its frameless translucent frame, the controls restyled for the dark backdrop, the
// backdrop picture (panel, header band, title) and its cache, moving by a drag, and the fade on close (instant
// offscreen, so the end state is what is checked).

#include "mainwindow/PaletteFlottante.h"
#include "support/TestEnv.h"

#include "controls/FWPopup.h"
#include "controls/FWPushbutton.h"

#include "framework/graphics/Picture.h"
#include "framework/ui/EditField.h"
#include "framework/ui/StaticText.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct MaPalette : PaletteFlottante {
    MaPalette()
    {
        setBounds(300, 300, 240, 120);
        setTitle(QStringLiteral("Fonctions"));
        libelle.setBounds(10, 30, 100, 20);
        libelle.setBold(true);
        champ.setBounds(10, 60, 100, 20);
        bouton.setBounds(120, 30, 80, 20);
        bouton.setCaption(QStringLiteral("OK"));
        menu.setBounds(120, 60, 80, 20);
        Event_Open = [this] {
            ++ouvertures;
            libelleBlancALOuverture = libelle.TextColor() == fw::Color(255, 255, 255);
        };
        Event_MouseDown = [this](int x, int y) { clics.push_back(QPoint(x, y)); };
    }
    fw::StaticText libelle{*this, "libelle"};
    fw::EditField champ{*this, "champ"};
    FWPushbutton bouton{*this, "bouton"};
    FWPopup menu{*this, "menu"};
    int ouvertures = 0;
    bool libelleBlancALOuverture = false;
    std::vector<QPoint> clics;
};

// The window's content as it is drawn, over a transparent image.
QImage rendu(PaletteFlottante& w)
{
    QImage img(w.Width(), w.Height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.content()->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return img;
}

using PaletteFlottanteTest = orvtest::TempHomeTest;

TEST_F(PaletteFlottanteTest, OpeningMakesAFramelessTranslucentDarkWindowAndRestylesTheControls)
{
    MaPalette w;
    w.Show();
    EXPECT_EQ(w.ouvertures, 1);
    EXPECT_TRUE(w.libelleBlancALOuverture);  // the subclass's Open comes after the restyling
    EXPECT_TRUE(w.HideTitleBar());
    EXPECT_TRUE(w.widget()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.widget()->windowFlags() & Qt::Tool);
    EXPECT_TRUE(w.widget()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(w.HasBackColor());
    EXPECT_EQ(w.BackColor(), fw::Color(38, 38, 38));
    EXPECT_EQ(w.libelle.TextColor(), fw::Color(255, 255, 255));
    EXPECT_FALSE(w.libelle.Bold());
    EXPECT_EQ(w.champ.TextColor(), fw::Color(239, 239, 239));
    EXPECT_EQ(w.champ.widget()->palette().color(QPalette::Base), QColor(83, 83, 83));
}

TEST_F(PaletteFlottanteTest, BackdropIsARoundedTranslucentPanelWithATwoToneHeader)
{
    MaPalette w;
    w.Show();
    const QImage img = rendu(w);
    const fw::Picture* p = w.backdropPicture();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Width(), 240);
    ASSERT_EQ(p->Height(), 120);
    ASSERT_TRUE(p->HasMask());

    struct Cas {
        int x, y;
        int alpha;     // -1: not checked
        QRgb couleur;  // un-premultiplied colour, checked when alpha > 0
    };
    const Cas cas[] = {
        {0, 0, 0, 0},                      // outside the rounded corner: clear
        {239, 119, 0, 0},
        {120, 80, 217, qRgb(0, 0, 0)},     // panel: black at 217 / 255
        {15, 4, 217, qRgb(83, 83, 83)},    // upper half of the header band
        {15, 15, 217, qRgb(66, 66, 66)},   // lower half, squared
        {2, 15, 217, qRgb(66, 66, 66)},
        {0, 60, 217, qRgb(0, 0, 0)},       // the panel reaches the window's edges between the corners
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const QRgb px = img.pixel(c.x, c.y);
        EXPECT_NEAR(qAlpha(px), c.alpha, 2);
        if (c.alpha > 0) {
            const QColor u = QColor::fromRgba(px).toRgb();
            const QColor e = QColor::fromRgb(c.couleur);
            const double a = qAlpha(px) / 255.0;
            EXPECT_NEAR(qRed(px) / a, e.red(), 3) << u.name().toStdString();
            EXPECT_NEAR(qGreen(px) / a, e.green(), 3);
            EXPECT_NEAR(qBlue(px) / a, e.blue(), 3);
        }
    }
    // The title, in white, somewhere in the middle of the header.
    bool blanc = false;
    for (int x = 80; x < 160 && !blanc; ++x)
        for (int y = 2; y < 18 && !blanc; ++y) {
            const QRgb px = img.pixel(x, y);
            blanc = qAlpha(px) > 200 && qRed(px) > 200 && qGreen(px) > 200 && qBlue(px) > 200;
        }
    EXPECT_TRUE(blanc);
}

TEST_F(PaletteFlottanteTest, BackdropIsKeptUntilTheSizeChangesOrARefreshForces)
{
    MaPalette w;
    EXPECT_EQ(w.backdropPicture(), nullptr);
    w.DoRefresh(true);  // hidden: nothing
    EXPECT_EQ(w.backdropPicture(), nullptr);

    w.Show();
    rendu(w);  // the first paint of a palette opened hidden builds it
    const fw::Picture* premier = w.backdropPicture();
    ASSERT_NE(premier, nullptr);
    w.DoRefresh(false);
    EXPECT_EQ(w.backdropPicture(), premier);

    // A new title without force keeps the old header; with force it is drawn again.
    const QImage avant = rendu(w);
    w.setTitle(QStringLiteral("Un tout autre titre"));
    w.DoRefresh(false);
    EXPECT_EQ(rendu(w), avant);
    w.DoRefresh(true);
    EXPECT_NE(rendu(w), avant);

    w.setSize(300, 150);
    rendu(w);
    ASSERT_NE(w.backdropPicture(), nullptr);
    EXPECT_EQ(w.backdropPicture()->Width(), 300);
    EXPECT_EQ(w.backdropPicture()->Height(), 150);
}

TEST_F(PaletteFlottanteTest, ATitleWiderThanTheWindowIsCutAtBothSides)
{
    MaPalette w;
    w.setSize(60, 80);
    w.setTitle(QStringLiteral("Un titre bien plus large que la fenêtre"));
    w.Show();
    const QImage img = rendu(w);
    auto blancEn = [&img](int x) {
        for (int y = 2; y < 18; ++y) {
            const QRgb px = img.pixel(x, y);
            if (qAlpha(px) > 200 && qRed(px) > 200) return true;
        }
        return false;
    };
    // Centred, so the text covers the middle and runs past both edges.
    bool milieu = false;
    for (int x = 20; x < 40; ++x) milieu = milieu || blancEn(x);
    EXPECT_TRUE(milieu);
}

TEST_F(PaletteFlottanteTest, ADragAnywhereMovesTheWindowNeverAboveTheScreensFreeTop)
{
    MaPalette w;
    w.Show();
    const int haut = QGuiApplication::primaryScreen()->availableGeometry().top();
    struct Cas {
        int pressX, pressY, dragX, dragY;
        int left, top;  // after the drag, from (300, 300)
    };
    const Cas cas[] = {
        {50, 10, 80, 40, 330, 330},                 // press on the header
        {100, 80, 40, 100, 240, 320},               // on the panel
        {10, 10, -400, 10, -110, 300},              // off the screen to the left: allowed
        {10, 10, 10, -500, 300, haut},              // upwards: stops at the free top
        {10, 10, 2000, 1200, 2290, 1490},           // right and down: allowed
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.dragX << "," << c.dragY);
        w.setLeft(300);
        w.setTop(300);
        ASSERT_TRUE(w.MouseDown(c.pressX, c.pressY));
        w.MouseDrag(c.dragX, c.dragY);
        EXPECT_EQ(w.Left(), c.left);
        EXPECT_EQ(w.Top(), c.top);
    }
    ASSERT_EQ(w.clics.size(), std::size(cas));
    EXPECT_EQ(w.clics.front(), QPoint(50, 10));
}

TEST_F(PaletteFlottanteTest, ClosingFadesOutAndIsNeverRefused)
{
    EXPECT_FALSE(PaletteFlottante::fonduPossible());  // the offscreen platform has no compositor
    for (bool quitter : {false, true}) {
        SCOPED_TRACE(quitter ? "quitting" : "plain close");
        MaPalette w;
        w.Show();
        EXPECT_TRUE(w.Close(quitter));
        EXPECT_TRUE(w.isClosed());
        EXPECT_FALSE(w.Visible());
        // The fade ends clear; a quit closes at once without it.
        EXPECT_DOUBLE_EQ(w.Opacity(), quitter ? 1.0 : 0.0);
    }
}

}  // namespace
