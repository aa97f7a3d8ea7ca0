#include "mainwindow/PaletteFlottante.h"

#include "mainwindow/WinGen.h"

#include "texts/tradGeneral.h"
#include "controls/FWPopup.h"
#include "controls/Images.h"
#include "controls/FWPushbutton.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/ClearToTransparent.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/EditField.h"
#include "framework/ui/StaticText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QThread>
#include <QWidget>

PaletteFlottante::PaletteFlottante() : fw::Window(fw::FrameFloating)
{
    // Transparent wherever the palette draws nothing: set before the native window exists.
    widget()->setAttribute(Qt::WA_TranslucentBackground);
    content()->setAttribute(Qt::WA_TranslucentBackground);
    Open = [this] { pf_Open(); };
    MouseDown = [this](int x, int y) { return pf_MouseDown(x, y); };
    MouseDrag = [this](int x, int y) { pf_MouseDrag(x, y); };
    Paint = [this](fw::Graphics& g) { pf_Paint(g); };
    CancelClose = [this](bool appQuitting) { return pf_CancelClose(appQuitting); };
    WinGen::servir(*this);
}

PaletteFlottante::~PaletteFlottante() = default;

void PaletteFlottante::peindreFermeture(fw::Graphics& g, int largeur, int hauteur)
{
    auto masque = images::picture(QStringLiteral("closeMask"), 13, 13);
    auto face = images::picture(QStringLiteral("close"), 13, 13);
    fw::Picture p(largeur, hauteur, 32);
    if (masque) p.Mask().Graphics().DrawPicture(*masque, 0, 0);
    if (face) p.Graphics().DrawPicture(*face, 0, 0);
    g.DrawPicture(p, 0, 0);
}

void PaletteFlottante::nommerFermeture(fw::Canvas& boite)
{
    boite.setAccessibleName(tradGeneral::Tfermer());
    // A stop of Tab, which Space or Return presses as a click.
    boite.setKeyUse(fw::Canvas::KeyUse::Button);
    boite.setAccessibleRole(fw::Control::AccessibleRole::PushButton);
}

void PaletteFlottante::setHideTitleBar(bool v)
{
    mHasTitleBar = v;
    if (!v) {
        setFrame(Frame());  // the frame kind's own flags, title bar included
    } else {
        // Title and system-menu hints would cancel the frameless one: keep only the window type.
        const bool visible = widget()->isVisible();
        const Qt::WindowFlags avant = widget()->windowFlags();
        widget()->setWindowFlags((avant & (Qt::WindowType_Mask | Qt::WindowStaysOnTopHint)) |
                                 Qt::FramelessWindowHint);
        if (visible) widget()->show();
    }
    LastErrorCode = 0;
}

void PaletteFlottante::pf_Open()
{
    setHideTitleBar(true);
    setBackColor(fw::Color(gris, gris, gris));
    setHasBackColor(true);

    for (int i = 0; i < ControlCount(); ++i) {
        fw::Control* c = Control(i);
        if (auto* s = dynamic_cast<fw::StaticText*>(c)) {
            s->setTextColor(fw::Color(255, 255, 255));
            s->setBold(false);
        } else if (auto* e = dynamic_cast<fw::EditField*>(c)) {
            e->setTextColor(fw::Color(239, 239, 239));
            if (QWidget* ew = e->widget()) {
                QPalette pal = ew->palette();
                pal.setColor(QPalette::Base, QColor(83, 83, 83));
                ew->setPalette(pal);
                ew->setAutoFillBackground(true);
                ew->setAttribute(Qt::WA_MacShowFocusRect, false);
            }
        } else if (auto* b = dynamic_cast<FWPushbutton*>(c)) {
            b->DoRefresh();
        } else if (auto* m = dynamic_cast<FWPopup*>(c)) {
            m->Refresh(true);
        }
    }

    DoRefresh(false);
    if (Event_Open) Event_Open();
}

void PaletteFlottante::DoRefresh(bool force)
{
    if (!Visible()) return;
    redrawBackground(force);
    Refresh();
    InvalidateShadow();
}

void PaletteFlottante::redrawBackground(bool force)
{
    const int w = Width(), h = Height();
    if (p && p->Width() == w && p->Height() == h && !force) return;

    p = std::make_unique<fw::Picture>(w, h, 32);
    fw::Graphics& g = p->Graphics();
    fw::Graphics& m = p->Mask().Graphics();
    m.ForeColor = fw::Color(255, 255, 255);
    m.FillRect(0, 0, w, h);

    g.ForeColor = fw::Color(0, 0, 0);
    g.FillRoundRect(0, 0, w, h, arrondi, arrondi);
    m.ForeColor = fw::Color(gris, gris, gris);
    m.FillRoundRect(0, 0, w, h, arrondi, arrondi);

    // Header band: rounded on top, squared and darker in its lower half. It changes the picture only, so it
    // shares the panel's opacity.
    headerHeight = hauteurEntete;
    g.ForeColor = fw::Color(83, 83, 83);
    g.FillRoundRect(0, 0, w, headerHeight, arrondi, arrondi);
    g.ForeColor = fw::Color(66, 66, 66);
    const int moitie = fw::toInt(headerHeight / 2.0);
    g.FillRect(0, moitie, w, moitie);

    g.TextFont = QStringLiteral("smallSystem");
    g.TextSize = 0;
    g.Bold = true;
    const QString titre = Title();
    // Centred, clear of the close box on either side: a title too long for that room is drawn smaller.
    const int place = w - 2 * margeTitre;
    for (int taille = int(fw::kDefaultTextSize) - 1; taille >= tailleTitreMinimale && g.StringWidth(titre) > place; --taille)
        g.TextSize = taille;
    const int x = fw::toInt(w - g.StringWidth(titre)) / 2;
    const int y = (hauteurEntete - g.TextHeight()) / 2 + g.TextAscent();
    g.ForeColor = fw::Color(0, 0, 0);
    g.DrawString(titre, x, y + 1);
    g.ForeColor = fw::Color(255, 255, 255);
    g.DrawString(titre, x, y);
    g.Bold = false;
    g.end();
    m.end();
}

void PaletteFlottante::pf_Paint(fw::Graphics& g)
{
    redrawBackground(false);
    fw::ClearToTransparent(g, 0, 0, Width(), Height());
    if (p) g.DrawPicture(*p, 0, 0);
}

bool PaletteFlottante::pf_MouseDown(int x, int y)
{
    activate();
    DownX = x;
    DownY = y;
    if (Event_MouseDown) Event_MouseDown(x, y);
    return true;  // the press always goes on as a move of the window
}

void PaletteFlottante::pf_MouseDrag(int x, int y)
{
    const int newLeft = Left() + (x - DownX);
    const int newTop = Top() + (y - DownY);
    if (newLeft != Left()) setLeft(newLeft);
    if (newTop != Top()) {
        // Never above the main screen's first free row; every other way is open.
        const QScreen* ecran = QGuiApplication::primaryScreen();
        const int haut = ecran ? ecran->availableGeometry().top() : 0;
        setTop(newTop < haut ? haut : newTop);
    }
}

bool PaletteFlottante::fonduPossible()
{
    const QString plateforme = QGuiApplication::platformName();
    return plateforme != QLatin1String("offscreen") && plateforme != QLatin1String("minimal") &&
           plateforme != QLatin1String("vnc");
}

void PaletteFlottante::fonduFermeture()
{
    if (fonduPossible() && Visible()) {
        // Not asynchronous: the close goes on once the window has faded. Events other than input still run.
        fw::EventScope scope;
        const double depart = Opacity();
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < dureeFonduMs) {
            setOpacity(depart * (1.0 - double(chrono.elapsed()) / dureeFonduMs));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            QThread::msleep(10);
        }
    }
    setOpacity(0.0);
    Hide();
}

bool PaletteFlottante::pf_CancelClose(bool appQuitting)
{
    if (!appQuitting) fonduFermeture();
    return false;  // a close is never refused
}
