// What a user reads on the project's windows, measured in the font each text is drawn in, and what a click at an
// item's place on screen chooses: the inspector's pop-ups (the chart chooser among them) show every row whole;
// the motion path window's title stands whole between its close box and its right edge; a bold text
// annotation's box holds its bold text; the export and picture import windows keep every kind in their
// toolbar, one of them pressed, the one whose page shows; the cursor hint belongs to the main window.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "dialogs/WinPrefs.h"
#include "export/WinExporter.h"
#include "import/WinEspace.h"
#include "import/WinImage.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/inspector/ProprietesAnno.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/shapes/AnnoBuilder.h"

#include "framework/graphics/Fonts.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/Toolbar.h"
#include "framework/ui/WindowOwner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QFontMetricsF>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

using namespace orvtest;

class LegendesEntieres : public Parcours {
protected:
    void creer()
    {
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Legendes.orvalune", ton("ton.wav", 6.0)));
        // The sonogram question answered later: it would keep the other windows from the mouse.
        if (WinSona::isOpen()) WinSona::instance().Close();
        ASSERT_TRUE(runUntil([] { return !WinSona::isOpen(); }));
    }
    // A click of the left button at a widget's point, delivered by the window system to the top-level window
    // that shows it, as a person's mouse reaches it.
    static void cliquerA(fw::Window& fenetre, QWidget* cible, QPoint local)
    {
        QWidget* haut = fenetre.widget();
        ASSERT_TRUE(haut && haut->windowHandle() && cible);
        QTest::mouseClick(haut->windowHandle(), Qt::LeftButton, Qt::NoModifier, cible->mapTo(haut, local));
    }
    // Every kind of a toolbar is shown within its window, caption whole; a click at each item's place presses
    // it alone and shows its page.
    static void verifierBarre(fw::Window& fenetre, fw::Toolbar& barre, const std::vector<const char*>& items,
                              const std::function<int()>& page, const std::vector<int>& pages)
    {
        QToolBar* qb = barre.widget();
        ASSERT_TRUE(qb);
        ASSERT_TRUE(runUntil([&] { return qb->isVisible() && qb->width() > 0; }));
        if (auto* ext = qb->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
            EXPECT_FALSE(ext->isVisible()) << "an item behind the overflow button";
        }
        for (std::size_t k = 0; k < items.size(); ++k) {
            SCOPED_TRACE(items[k]);
            fw::ToolItem* item = barre.item(QString::fromLatin1(items[k]));
            ASSERT_TRUE(item);
            auto* b = qobject_cast<QToolButton*>(item->itemWidget());
            ASSERT_TRUE(b);
            EXPECT_TRUE(b->isVisible());
            EXPECT_LE(b->geometry().right(), qb->width()) << "past the window's edge";
            EXPECT_LE(QFontMetricsF(b->font(), b).horizontalAdvance(b->text()), b->width()) << "caption cut";
            EXPECT_GE(QFontInfo(b->font()).pixelSize(), fw::Toolbar::kSmallestCaptionPixels);
        }
        // Clicked in an order that leaves each earlier one behind.
        for (std::size_t k : {std::size_t(1), items.size() - 1, std::size_t(0), items.size() / 2}) {
            SCOPED_TRACE(items[k]);
            fw::ToolItem* item = barre.item(QString::fromLatin1(items[k]));
            QWidget* b = item->itemWidget();
            ASSERT_NO_FATAL_FAILURE(cliquerA(fenetre, b, b->rect().center()));
            EXPECT_EQ(page(), pages[k]);
            for (const char* autre : items) {
                fw::ToolItem* a = barre.item(QString::fromLatin1(autre));
                const bool attendu = a == item;
                EXPECT_EQ(a->Pushed(), attendu) << autre;
                EXPECT_EQ(qobject_cast<QToolButton*>(a->itemWidget())->isChecked(), attendu) << autre << " as drawn";
            }
        }
        // A second click on the pressed item keeps it pressed.
        QWidget* b = barre.item(QString::fromLatin1(items[items.size() / 2]))->itemWidget();
        ASSERT_NO_FATAL_FAILURE(cliquerA(fenetre, b, b->rect().center()));
        EXPECT_TRUE(qobject_cast<QToolButton*>(b)->isChecked());
    }
};

TEST_F(LegendesEntieres, EveryInspectorPopupShowsEachOfItsRowsWhole)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    WinGen& g = WinGen::instance();
    fw::PagePanel& panneau = g.inspecteur.PagePanel1;
    int lignes = 0;
    bool choixGraphique = false;
    for (int k = 0; k < g.ControlCount(); ++k) {
        auto* m = dynamic_cast<fw::PopupMenu*>(g.Control(k));
        if (!m || m->Parent() != &panneau || m->combo()->isEditable()) continue;
        QComboBox* c = m->combo();
        if (c->width() <= 0) continue;
        // As the user sees it: its page shown (a hidden page's pop-ups are fitted as they show).
        gen::setPagePanel1(m->PanelIndex());
        const QFontMetricsF fm(c->font(), c);
        for (int r = 0; r < m->ListCount(); ++r) {
            SCOPED_TRACE(m->Name().toStdString() + " \"" + m->List(r).toStdString() + "\"");
            EXPECT_LE(fm.horizontalAdvance(m->List(r)), m->rowRoom()) << "cut at the arrow";
            ++lignes;
        }
        EXPECT_GE(QFontInfo(c->font()).pixelSize(), fw::PopupMenu::kSmallestRowPixels) << m->Name().toStdString();
        if (m->Name() == QLatin1String("PopupMenu9")) choixGraphique = m->ListCount() == 7;
    }
    EXPECT_TRUE(choixGraphique) << "the chart chooser measured";
    EXPECT_GT(lignes, 50);
}

TEST_F(LegendesEntieres, TheMotionPathTitleStandsWholeRightOfItsCloseBox)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    ASSERT_TRUE(choisir("mOutilEspace") || WinEspace::isOpen());
    WinEspace& e = WinEspace::instance();
    ASSERT_TRUE(runUntil([&] { return e.Visible() && e.backdropPicture(); }));
    fw::Picture& fond = const_cast<fw::Picture&>(*e.backdropPicture());
    const QImage image = fond.image(), masque = fond.Mask().image();
    // The title is the white of the header band, within the panel (its mask not white).
    int gauche = fond.Width(), droite = -1;
    for (int y = 0; y < PaletteFlottante::hauteurEntete; ++y)
        for (int x = 0; x < fond.Width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(masque.pixel(x, y)) < 128 && qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
        }
    ASSERT_GE(droite, 0) << "no title drawn";
    const int boite = e.Canvas1.Left() + e.Canvas1.Width();
    EXPECT_GT(gauche, boite) << "under the close box";
    EXPECT_LT(droite, fond.Width() - boite) << "at the right edge";
    // Centred, so nothing of it is cut at either side.
    EXPECT_LE(std::abs(gauche - (fond.Width() - 1 - droite)), 3) << gauche << " .. " << droite;
    EXPECT_GT(droite - gauche, fond.Width() / 2) << "drawn at a size one reads";
}

TEST_F(LegendesEntieres, ABoldTextAnnotationsBoxHoldsItsBoldText)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    WinGen& g = WinGen::instance();
    // The text tool dropped on the slide, as its drag delivers it.
    fw::BevelButton& outil = g.palette.BevelButton70;
    fw::DragItem::setDragHook([&](fw::DragItem& item) { return fw::deliverDrop(g.cPlan, item, 200, 120); });
    ASSERT_NO_FATAL_FAILURE(cliquerSur(outil.widget(), QPoint(5, 5)));
    fw::DragItem::setDragHook(nullptr);
    ASSERT_GT(g.annoSelect, 0) << messages().toStdString();
    const int id = g.annoSelect;
    fw::CheckBox& gras = g.inspecteur.CheckBox4;
    gen::setPagePanel1(2);  // the text page
    ASSERT_TRUE(runUntil([&] { return gras.isShown(); })) << "the text page, not " << g.inspecteur.PagePanel1.Value()
                                                          << " for " << id;
    ASSERT_FALSE(gras.Value());
    ASSERT_NO_FATAL_FAILURE(cliquerA(g, gras.widget(), QPoint(6, gras.widget()->height() / 2)));
    ASSERT_TRUE(gras.Value());

    auto rs = base().SQLSelect(QStringLiteral("select w,texteGras,police,tailletexte,texte from d1 where id=") +
                               QString::number(id));
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_TRUE(rs->IdxField(2).BooleanValue());
    // The shape draws the text at 1.7 times its point size, in bold.
    const double taille = dict::texteSize(rs->IdxField(4).IntegerValue()) * 1.7;
    const QFont police = fw::makeFont(rs->IdxField(3).StringValue(), taille, true, false, false);
    const double largeur = QFontMetricsF(police, fw::metricsDevice()).horizontalAdvance(rs->IdxField(5).StringValue());
    // The box is the text measured at its point size and scaled as it is drawn, a pixel or two from the advance
    // at the drawn size; in the regular weight it would be some 8 % short.
    EXPECT_GE(rs->IdxField(1).IntegerValue(), int(largeur * 0.98)) << "the last glyph past the box: " << largeur;
}

TEST_F(LegendesEntieres, TheExportWindowShowsItsSevenKindsOnePressedWithItsPage)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    ASSERT_TRUE(choisir("Mexporter") || WinExporter::isOpen());
    WinExporter& w = WinExporter::instance();
    ASSERT_TRUE(runUntil([&] { return w.Visible(); }));
    EXPECT_EQ(w.Width(), 625);
    ASSERT_NO_FATAL_FAILURE(verifierBarre(
        w, w.tbExporter1,
        {"ToolItem1", "ToolItem2", "ToolItem3", "ToolItem5", "ToolItem4", "ToolItem6", "ToolItem7"},
        [&] { return w.PagePanel2.Value(); }, {0, 1, 2, 4, 3, 5, 6}));
}

TEST_F(LegendesEntieres, ThePictureImportWindowShowsOnePressedItemWithItsPage)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    ASSERT_TRUE(choisir("addimage") || WinImage::isOpen());
    WinImage& w = WinImage::instance();
    ASSERT_TRUE(runUntil([&] { return w.Visible(); }));
    ASSERT_NO_FATAL_FAILURE(verifierBarre(w, w.tbImage1, {"ToolItem1", "ToolItem2", "ToolItem4"},
                                          [&] { return w.PagePanel1.Value(); }, {0, 1, 3}));
    // No photo library here: the message, and back on the first page with its item pressed.
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    QWidget* photos = w.tbImage1.item(QStringLiteral("ToolItem3"))->itemWidget();
    ASSERT_NO_FATAL_FAILURE(cliquerA(w, photos, photos->rect().center()));
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    for (const char* nom : {"ToolItem1", "ToolItem2", "ToolItem3", "ToolItem4"})
        EXPECT_EQ(w.tbImage1.item(QString::fromLatin1(nom))->Pushed(), nom == std::string_view("ToolItem1")) << nom;
}

TEST_F(LegendesEntieres, TheSignPickerDrawsItsSignsAtTheSizeOfTheSignButtons)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    const std::unique_ptr<fw::ContextualMenu> menu = proprietesAnno::menuSignes();
    QMenu* q = menu->menu();
    ASSERT_TRUE(q);
    const QFontMetricsF fm(q->font(), q);
    int signes = 0;
    for (QAction* a : q->actions()) {
        // The accidentals and the notes, as tall as on the sign buttons of the text page.
        if (!QStringList{"♭", "♮", "♯", "♩", "♪", "♫"}.contains(a->text())) continue;
        ++signes;
        EXPECT_GE(fm.tightBoundingRect(a->text()).height(), 14.0) << a->text().toStdString();
    }
    EXPECT_EQ(signes, 6);
    // The text page's own sign button opens it on the field: the sign chosen lands at the caret.
    WinGen& g = WinGen::instance();
    fw::DragItem::setDragHook([&](fw::DragItem& item) { return fw::deliverDrop(g.cPlan, item, 200, 120); });
    ASSERT_NO_FATAL_FAILURE(cliquerSur(g.palette.BevelButton70.widget(), QPoint(5, 5)));
    fw::DragItem::setDragHook(nullptr);
    gen::setPagePanel1(2);
    fw::EditField& champ = g.inspecteur.EditField2;
    champ.setText(QStringLiteral("do"));
    fw::ContextualMenu::answerNext(QStringLiteral("♯"));
    auto* bouton = dynamic_cast<fw::BevelButton*>(g.control(QStringLiteral("BevelButton95")));
    ASSERT_TRUE(bouton);
    ASSERT_TRUE(runUntil([&] { return bouton->isShown(); }));
    ASSERT_NO_FATAL_FAILURE(cliquerA(g, bouton->widget(), bouton->widget()->rect().center()));
    EXPECT_EQ(fw::ContextualMenu::pendingAnswers(), 0);
    EXPECT_TRUE(champ.Text().contains(QStringLiteral("♯"))) << champ.Text().toStdString();
}

TEST_F(LegendesEntieres, TheCursorHintBelongsToTheMainWindowAndLeavesItTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    WinGen& g = WinGen::instance();
    g.palette.tbWinGen1.item(QStringLiteral("ToolItem8"))->push();
    ASSERT_TRUE(runUntil([] { return WinInfo::isOpen() && WinInfo::instance().Visible(); }));
    WinInfo& info = WinInfo::instance();
    EXPECT_EQ(fw::ownerOf(info), &g);
    ASSERT_TRUE(info.widget()->windowHandle());
    // The window manager keeps it over the main window, docked at the top of the grey panel.
    EXPECT_EQ(info.widget()->windowHandle()->transientParent(), g.widget()->windowHandle());
    EXPECT_EQ(QPoint(info.Left(), info.Top()), QPoint(g.Left() + g.fondGris.Left(), g.Top()));
}

// Each tab of the preferences chosen by a click on it: every check box lies inside the tab's pane and shows its
// caption whole, on the lines its box is high.
TEST_F(LegendesEntieres, ThePreferencesShowEveryCheckBoxCaptionWholeInsideItsTab)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_TRUE(choisir("preferences") || WinPrefs::isOpen());
    WinPrefs& w = WinPrefs::instance();
    QTabWidget* onglets = w.TabPanel1.tabs();
    ASSERT_TRUE(runUntil([&] { return w.Visible() && onglets->isVisible(); }));
    int cases = 0;
    for (int tab = 0; tab < w.TabPanel1.PanelCount(); ++tab) {
        ASSERT_NO_FATAL_FAILURE(cliquerA(w, onglets->tabBar(), onglets->tabBar()->tabRect(tab).center()));
        ASSERT_TRUE(runUntil([&] { return w.TabPanel1.Value() == tab; })) << "tab " << tab;
        const QWidget* pane = onglets->currentWidget();
        ASSERT_TRUE(pane);
        const QRect page(pane->mapTo(w.content(), QPoint(0, 0)), pane->size());
        for (int i = 0; i < w.ControlCount(); ++i) {
            auto* b = dynamic_cast<fw::CheckBox*>(w.Control(i));
            if (!b || b->Parent() != &w.TabPanel1 || b->PanelIndex() != tab) continue;
            SCOPED_TRACE(b->Name().toStdString());
            QCheckBox* q = b->box();
            ASSERT_TRUE(q->isVisible());
            ++cases;
            const QRect boite(q->mapTo(w.content(), QPoint(0, 0)), q->size());
            EXPECT_TRUE(page.contains(boite)) << "right edge " << boite.right() << ", the pane's " << page.right();
            QStyleOptionButton o;
            o.initFrom(q);
            const int marque = q->style()->pixelMetric(QStyle::PM_IndicatorWidth, &o, q) +
                               q->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &o, q);
            const QFontMetrics fm(q->font());
            const QStringList lignes = q->text().split(QLatin1Char('\n'));
            EXPECT_LE(int(lignes.size()) * fm.height(), q->height() + 2) << q->text().toStdString();
            for (const QString& l : lignes) EXPECT_LE(fm.horizontalAdvance(l), q->width() - marque) << l.toStdString();
        }
    }
    EXPECT_EQ(cases, 9);
}

}  // namespace
