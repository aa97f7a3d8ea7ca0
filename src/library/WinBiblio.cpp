/*
 * Builds the floating library window and routes its events to the shared biblio functions through
 * vue_, which refers to this window's own canvas, scroll bar, buttons and hit areas. The open
 * category and the filter stay with the main window, so actions here refresh the main window's
 * canvas as well as this one. The window places itself beside the main window when it opens, and
 * closing it unticks the box there that stands for it being open.
 */
#include "library/WinBiblio.h"

#include "stores/AppState.h"
#include "controls/Images.h"
#include "library/CategoriesBiblio.h"
#include "library/WinCateBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"

#include "framework/graphics/Graphics.h"

#include <QRect>

// vue_ binds references to controls declared before it in the class, so they exist when it is
// built. The values follow the order of Vue's fields: the lambda becomes repeindreAutre and true
// becomes redessinerBoutons, while the choice fields keep their defaults.
WinBiblio::WinBiblio()
    : fw::Window(fw::FrameFloating),
      vue_{Canvas16, ScrollBar3, AquaButton1, AddRemoveButtons2, biblioCategorieSelect, biblioAnnoSelect,
           [] {
               if (WinGen* w = gen::fenetre()) w->inspecteur.Canvas16.Refresh();
           },
           true}
{
    setTitle(QString());
    setAccessibleTitle(tradMenu::Tbiblio());
    setSize(227, 500);
    // Least and greatest width are equal, so only the height can vary, from 500 to 1024 until the
    // triangle changes the least height.
    setMinWidth(227);
    setMinHeight(500);
    setMaxWidth(227);
    setMaxHeight(1024);
    setResizeable(false);
    WinGen::servir(*this);
    setCloseButton(true);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setHasBackColor(true);
    setBackColor(fw::Color(232, 232, 232));

    ScrollBar3.setBounds(211, 94, 13, 386);
    // Hidden and with a provisional range: peindre shows the bar and sets its maximum once the
    // rows are taller than the canvas.
    ScrollBar3.setVisible(false);
    ScrollBar3.setMinimum(0);
    ScrollBar3.setMaximum(100);
    ScrollBar3.setValue(0);
    ScrollBar3.setLineStep(1);
    ScrollBar3.setPageStep(100);
    ScrollBar3.setLiveScroll(true);
    AddRemoveButtons2.setBounds(5, 62, 46, 20);
    Canvas16.setBounds(5, 94, 205, 386);
    Canvas2.setBounds(192, 56, 32, 32);
    Canvas2.setBackdrop(images::picture(QStringLiteral("trash"), 32, 32));
    // The drawn list of the library's annotations and the bin they are dropped in: no label beside them.
    Canvas16.setAccessibleName(tradMenu::Tbiblio());
    Canvas2.setAccessibleName(tradGeneral::Tsupprimer());
    CheckBox2.setBounds(5, 23, 219, 33);
    CheckBox2.setCaption(tradInspecteur::TbiblioFichier());
    DisclosureTriangle1.setBounds(5, 0, 18, 18);
    DisclosureTriangle1.setValue(true);
    StaticText1.setBounds(23, 0, 170, 20);
    StaticText1.setText(tradInspecteur::TBiblio());
    StaticText1.setBold(true);
    AquaButton1.setBounds(63, 62, 71, 20);
    AquaButton1.setCaption(tradGeneral::Tmodifier());
    AquaButton1.setBackgroundColor(fw::Color(235, 235, 235));
    // peindre enables it when a category other than 0 is open.
    AquaButton1.setIsEnabled(false);

    ScrollBar3.ValueChanged = [this] { Canvas16.Refresh(); };
    AddRemoveButtons2.Open = [this] { AddRemoveButtons2.setAddEnabled(true); };
    AddRemoveButtons2.Add = [this] { WinCateBiblio::ouvrirAjout(this); };
    AddRemoveButtons2.Remove = [] { biblio::retirerCategorie(); };
    Canvas16.AcceptRawDataDrop(QStringLiteral("anno"));
    Canvas16.Paint = [this](fw::Graphics& g) { biblio::peindre(g, vue_); };
    biblio::lirePourLecteur(vue_);
    Canvas16.MouseDown = [this](int x, int y) { return biblio::appui(vue_, x, y); };
    Canvas16.MouseWheel = [this](int, int, int, int dy) { return biblio::molette(vue_, dy); };
    Canvas16.setKeyUse(fw::Canvas::KeyUse::List);
    Canvas16.ListKeyPress = [this](fw::Canvas::ListKey k) { biblio::touche(vue_, k); };
    Canvas16.DragOver = [this](int, int y, fw::DragItem&, int) { return biblio::survol(vue_, y); };
    Canvas16.DropObject = [this](fw::DragItem& item, int) { biblio::depot(vue_, item); };

    // The drop zone: outlined in red while an entry is over it (a mark its paint draws).
    Canvas2.AcceptRawDataDrop(QStringLiteral("anno"));
    Canvas2.Paint = [this](fw::Graphics& g) {
        if (!zoneMarquee_) return;
        g.ForeColor = fw::Color(255, 0, 0);
        g.PenWidth = g.PenHeight = 2;
        g.DrawRoundRect(0, 0, Canvas2.Width(), Canvas2.Height(), 10, 10);
    };
    Canvas2.DragOver = [this](int, int, fw::DragItem&, int) {
        // Repaints only when the mark changes, not for each move of the drag.
        if (!zoneMarquee_) {
            zoneMarquee_ = true;
            Canvas2.Refresh();
        }
        return false;
    };
    Canvas2.DropObject = [this](fw::DragItem& item, int) { Canvas2_DropObject(item); };
    CheckBox2.Action = [this] { CheckBox2_Action(); };
    DisclosureTriangle1.Action = [this] { DisclosureTriangle1_Action(); };
    AquaButton1.Action = [this] { WinCateBiblio::ouvrirRenommer(this); };

    Open = [this] {
        setOpacity(0.9);
        placer();
    };
    Event_Close = [] {
        WinGen* w = gen::fenetre();
        if (!w) return;
        w->inspecteur.CheckBox46.setValue(false);
        gen::setPagePanel1(14);
    };
}

void WinBiblio::placer()
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    const QRect ecran = w->availableArea();
    // Adds both frames and a gap of 2 pixels. A main window at 100, 1000 wide, with frames of 1
    // pixel, gives 1104; this window's 227 then need a screen reaching 1331, else x becomes 1100 -
    // 227 - 10 = 863.
    const int droite = w->Left() + w->Width() + w->frameExtents().right() + frameExtents().left() + 2;
    const int x = droite + Width() <= ecran.right() ? droite : w->Left() + w->Width() - Width() - 10;
    setLeft(x);
    setTop(w->Top());
}

// An item without a valid id deletes nothing, but the outline is cleared and both views are
// repainted all the same.
void WinBiblio::Canvas2_DropObject(fw::DragItem& item)
{
    if (const int id = biblio::idGlisse(item); id > 0) biblio::supprimerEntree(id, false);
    zoneMarquee_ = false;
    Canvas16.Refresh();
    if (WinGen* w = gen::fenetre()) w->inspecteur.Canvas16.Refresh();
    Canvas2.Refresh();
}

// The painter reads only the main window's box, so this one takes effect through the copy made at
// the end.
void WinBiblio::CheckBox2_Action()
{
    Canvas16.Refresh();
    WinGen* w = gen::fenetre();
    if (!w) return;
    w->inspecteur.Canvas16.Refresh();
    // The filter lives in the main window's box; setting it to the value it holds raises nothing.
    if (w->inspecteur.CheckBox47.Value() != CheckBox2.Value()) w->inspecteur.CheckBox47.setValue(CheckBox2.Value());
}

// Unfolding returns to 500 whatever the height was before: a window stretched to 800 comes back at
// 500. The bin is hidden while the window is folded.
void WinBiblio::DisclosureTriangle1_Action()
{
    if (DisclosureTriangle1.Value()) {
        setResizeable(true);
        setMinHeight(500);
        setHeight(500);
        Canvas2.setVisible(true);
    } else {
        setResizeable(false);
        Canvas2.setVisible(false);
        // Folded to its title row, below the least height the user may stretch it to.
        setMinHeight(20);
        setHeight(20);
    }
}
