// The chart view of a project made through the start window's pages, reached as a user reaches it: the View
// menu's command shows it with the chart page of the inspector, and with no chart chosen the canvas shows the
// placeholder picture centred on white inside a grey outline. The zoom, the scroll bar, the label choice and
// playback (the cursor shown) paint it again; the command again brings the plan back.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "charts/GraphiquesPict.h"

#include "framework/graphics/Picture.h"

#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

// Counts the paints a widget receives.
class CompteurPeintures : public QObject {
public:
    explicit CompteurPeintures(QWidget* w) : w_(w) { w_->installEventFilter(this); }
    ~CompteurPeintures() override { w_->removeEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == w_ && e->type() == QEvent::Paint) ++n;
        return false;
    }

private:
    QWidget* w_;
};

class VueGraphiqueProjet : public Parcours {
protected:
    // Whether the window shows the placeholder centred in the chart canvas, on white, inside the grey outline.
    static bool attenteMontree()
    {
        WinGen& g = WinGen::instance();
        const QImage vue = vueDe(g.cGraphique).convertToFormat(QImage::Format_RGB32);
        const QImage modele = GraphiquesPict::graphicGeneric()->composite().convertToFormat(QImage::Format_RGB32);
        const int W = g.cGraphique.Width(), H = g.cGraphique.Height();
        if (vue.size() != QSize(W, H)) return false;
        const int x0 = (W - modele.width()) / 2, y0 = (H - modele.height()) / 2;
        const auto proche = [](QRgb a, QRgb b) { return procheRgb(a, b, 8); };
        const QRgb gris = qRgb(150, 150, 150), blanc = qRgb(255, 255, 255);
        if (!proche(vue.pixel(0, 0), gris) || !proche(vue.pixel(W - 1, H / 2), gris) ||
            !proche(vue.pixel(W / 2, H - 1), gris) || !proche(vue.pixel(2, 2), blanc) ||
            !proche(vue.pixel(x0 - 2, H / 2), blanc))
            return false;
        for (int y = 0; y < modele.height(); y += 3)
            for (int x = 0; x < modele.width(); x += 3)
                if (!proche(vue.pixel(x0 + x, y0 + y), modele.pixel(x, y))) return false;
        return true;
    }
};

TEST_F(VueGraphiqueProjet, TheViewMenuShowsThePlaceholderAndTheChartControlsPaintItAgain)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Graphique.orvalune", ton("ton.wav", 8.0)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    ASSERT_EQ(g.inspecteurPages.PopupMenu9.ListIndex(), 0);

    fw::MenuItem* commande = menu("mGraphic");
    ASSERT_TRUE(commande);
    commande->choose();
    EXPECT_EQ(g.PagePanel4.Value(), 1);
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 17);
    EXPECT_TRUE(app().graphique);
    EXPECT_TRUE(runUntil([] { return attenteMontree(); }, 5s)) << "the placeholder is what the chart view shows";

    ASSERT_TRUE(g.cGraphique.widget());
    CompteurPeintures peintures(g.cGraphique.widget());
    const auto repeint = [&](const char* quoi) {
        ASSERT_TRUE(runUntil([&] { return peintures.n > 0; }, 5s)) << quoi;
        peintures.n = 0;
    };
    g.zoomGraphique.SetValue(3);
    EXPECT_TRUE(g.ScrollBar2.Enabled());
    EXPECT_EQ(g.ScrollBar2.PageStep(), 108);
    ASSERT_NO_FATAL_FAILURE(repeint("zoom"));
    g.ScrollBar2.setValue(30);
    ASSERT_NO_FATAL_FAILURE(repeint("scroll"));
    g.inspecteur.PopupMenu15.setListIndex(1);
    ASSERT_NO_FATAL_FAILURE(repeint("label choice"));
    g.zoomGraphique.SetValue(1);
    EXPECT_FALSE(g.ScrollBar2.Enabled());
    EXPECT_EQ(g.ScrollBar2.Value(), 0);
    ASSERT_NO_FATAL_FAILURE(repeint("zoom back to 1"));

    // Playing with the cursor shown: the counter's timer paints the chart view again and again.
    ASSERT_TRUE(g.inspecteurPages.CheckBox57.Value());
    cliquerSur(g.palette.Canvas14.widget(), QPoint(5, 5));
    ASSERT_TRUE(g.lecture);
    runUntil([&] { return peintures.n > 0; }, 2s);  // the start's own repaint
    peintures.n = 0;
    EXPECT_TRUE(runUntil([&] { return peintures.n >= 3 || !g.lecture; }, 10s) && peintures.n >= 3)
        << peintures.n << " paints while playing";
    cliquerSur(g.palette.Canvas14.widget(), QPoint(5, 5));
    EXPECT_FALSE(g.lecture);
    EXPECT_TRUE(attenteMontree());

    commande->choose();
    EXPECT_EQ(g.PagePanel4.Value(), 0);
    EXPECT_FALSE(app().graphique);
}

}  // namespace
