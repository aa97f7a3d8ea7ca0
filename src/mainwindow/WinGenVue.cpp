// The frame of the main window and the controls of its view area and time line.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "framework/ui/Menu.h"
#include "mainwindow/WinGenReglages.h"
#include "mainwindow/objects/ObjetsTemps.h"

#include "framework/graphics/Graphics.h"

#include <QWidget>

#include <cstring>

WinGenRectangle::WinGenRectangle(fw::Window& w, const QString& name) : fw::Canvas(w, name)
{
    Paint = [this](fw::Graphics& g) {
        g.ForeColor = FillColor;
        g.FillRect(0, 0, Width(), Height());
        if (BorderWidth <= 0) return;
        const int b = BorderWidth;
        g.ForeColor = TopLeftColor;
        g.FillRect(0, 0, Width(), b);
        g.FillRect(0, 0, b, Height());
        g.ForeColor = BottomRightColor;
        g.FillRect(0, Height() - b, Width(), b);
        g.FillRect(Width() - b, 0, b, Height());
    };
}

void WinGen::Layout()
{
    setMenuBar(etat().barreMenus());
    setFrame(fw::FrameDocument);
    // The program's windows are this window's while it is up, none is its owner.
    setStandsAlone(true);
    setMinWidth(kLargeurMin);
    setMinHeight(kHauteurMin);
    setMaxWidth(1422);
    setMaxHeight(968);
    setSize(1024, 692);
    setHasBackColor(true);
    setBackColor(fw::Color(0xE8, 0xE8, 0xE8));
    setTitle(QString());
    setFullScreen(false);
    // No close box: the window is closed by its fade-out, by New or Open, or by quitting.
    setCloseButton(false);
    setResizeable(true);
    setMaximizeButton(true);
    setMinimizeButton(true);

    Open = [this] { Event_Open(); };
    CancelClose = [this](bool appQuitting) { return CancelClose_(appQuitting); };
    fw::Window::Event_Close = [this] { Event_Close(); };
    Resizing = [this] { Event_Resizing(); };
    Resized = [this] { Event_Resized(); };
    Activate = [this] { Event_Activate(); };
    Deactivate = [this] { Event_Deactivate(); };
    Moved = [this] { Event_Moved(); };
}

void WinGen::appliquer(const Ligne& l)
{
    fw::Control* c = control(QString::fromLatin1(l.nom));
    if (!c) return;
    c->setBounds(l.left, l.top, l.width, l.height);
    if (*l.conteneur) {
        fw::Control* parent = control(QString::fromLatin1(l.conteneur));
        // A page mark counts on the page panel itself; inside another control the page comes with it.
        const bool surPanneau = std::strcmp(l.conteneur, "PagePanel4") == 0;
        if (parent) c->setParent(parent, surPanneau && l.page > 0 ? l.page - 1 : -1);
    }
    const gen::Bords b = gen::bordsSuivis(l.suit);
    c->setLocks(b.L, b.T, b.R, b.B);
    if (l.cache) c->setVisible(false);
    if (l.desactive) c->setEnabled(false);
}

void WinGen::creerVue()
{
    PagePanel4.setPageCount(3);
    PagePanel4.setValue(0);

    for (WinGenRectangle* r : {&fondGris, &fondGris1}) {
        r->FillColor = fw::Color(0xC8, 0xC8, 0xC8);
        r->TopLeftColor = r->BottomRightColor = fw::Color(0xAF, 0xAF, 0xAF);
    }
    scenarioFond.BorderWidth = 1;
    scenarioFond.TopLeftColor = scenarioFond.BottomRightColor = fw::Color(0xAF, 0xAF, 0xAF);

    zoomGraphique.Minimum = 1;
    zoomGraphique.Maximum = 10;
    zoomGraphique.value = 1;
    zoomDiapo.Minimum = 0;
    zoomDiapo.Maximum = 100;
    zoomDiapo.value = 50;
    zoomDiapo.reverseDirection = true;
    zoomScenario.Minimum = 1;
    zoomScenario.Maximum = 100;
    zoomScenario.value = 1;
    for (SuperSlider* s : {&zoomGraphique, &zoomDiapo, &zoomScenario}) {
        s->small = true;
        s->LiveScroll = true;
        s->Round = true;
    }

    for (fw::ScrollBar* b : {&ScrollBar2, &ScrollBar1}) {
        b->setMinimum(0);
        b->setMaximum(100);
        b->setValue(0);
        b->setLineStep(1);
        b->setPageStep(110);
        b->setLiveScroll(true);
    }

    BevelButton91.setButtonType(1);  // toggle: excerpt selection
    for (fw::BevelButton* b :
         {&BevelButton91, &BevelButton92, &BevelButton93, &BevelButton94, &BevelButton96, &BevelButton104}) {
        const fw::Batch<fw::BevelButton> lot(*b);
        b->setCaption(QString());
        b->setCaptionAlign(3);
        b->setCaptionPlacement(1);
        b->setBevel(0);
        b->setHasMenu(0);
        b->setValue(false);
        b->setTextFont(QStringLiteral("System"));
        b->setTextSize(0);
    }
    for (fw::Canvas* c : std::initializer_list<fw::Canvas*>{&fondGris, &fondBlanc, &cPlan, &cGraphique, &fondGris1, &fondBlanc2, &cSonagramme,
                          &scenarioFond, &cScenario, &lcurseur})
        c->setEraseBackground(true);

    for (const Ligne& l : disposition()) appliquer(l);

    cPlan.Paint = [this](fw::Graphics& g) { cPlan_Paint(g); };
    // The plan lies on the white sheet and lays the sheet's colour itself: the window, the grey surround and the
    // sheet then leave its rectangle out of their paints, at each of its repaints. Off the sheet, or on a sheet
    // that is not opaque, what lies beneath shows through it as before.
    cPlan.setOpaqueFill([this] {
        const QWidget* plan = cPlan.widget();
        const QWidget* feuille = fondBlanc.widget();
        if (!plan || !feuille || !feuille->isVisible()) return fw::Color(0, 0, 0, 0);
        const QWidget* fenetre = plan->window();
        const QRect surFeuille(feuille->mapTo(fenetre, QPoint()), feuille->size());
        if (!surFeuille.contains(QRect(plan->mapTo(fenetre, QPoint()), plan->size()))) return fw::Color(0, 0, 0, 0);
        return fondBlanc.FillColor;
    });
    cScenario.Paint = [this](fw::Graphics& g) { cScenario_Paint(g); };
    // The play line only shows the play time: the pointer over it and a press on it are the time line's.
    if (QWidget* ligne = lcurseur.widget()) ligne->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WinGen::CreateControls()
{
    creerVue();
    // The slide canvas's editing and the commit timers of its gestures.
    brancherPlanEdition();
    brancherMinuteursPlan();
    brancherOutilsCreation();
    // The palette's other buttons, the scenario's side buttons, and the keyboard.
    brancherBoutonsPalette();
    brancherClavier();

    apparition.Period = 1;
    apparition.Mode = 0;  // started by the start window's fade-out
    apparition.Action = [this] { apparition_Action(); };
}
