#include "mainwindow/inspector/WinGenInspecteur.h"

#include "app/App.h"
#include "controls/Images.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinGenPlacement.h"
#include "mainwindow/WinGenReglages.h"

#include "texts/tradWinGen.h"
#include "texts/tradWinLicence.h"

#include "framework/core/Color.h"
#include "framework/graphics/Graphics.h"

#include <QFontDatabase>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <string_view>

PopupArrowCanvas::PopupArrowCanvas(fw::Window& window, const QString& name, int index)
    : fw::Canvas(window, name, index)
{
    Paint = [this](fw::Graphics& g) { dessiner(g); };
}

void PopupArrowCanvas::setFacing(int f)
{
    if (f < 0 || f > 3 || f == facing_) return;
    facing_ = f;
    Refresh();
}

void PopupArrowCanvas::dessiner(fw::Graphics& g)
{
    const double w = Width(), h = Height();
    QPolygonF p;
    switch (facing_) {
    case 0: p << QPointF(0, 0) << QPointF(w, h / 2) << QPointF(0, h); break;
    case 1: p << QPointF(w, 0) << QPointF(0, h / 2) << QPointF(w, h); break;
    case 2: p << QPointF(0, h) << QPointF(w / 2, 0) << QPointF(w, h); break;
    default: p << QPointF(0, 0) << QPointF(w / 2, h) << QPointF(w, 0); break;
    }
    g.ForeColor = isEffectivelyEnabled() ? fw::Color(0x40, 0x40, 0x40) : fw::Color(0xA0, 0xA0, 0xA0);
    g.FillPolygon(p);
}

WinGenInspecteur::WinGenInspecteur(WinGen& w) : WinGenInspecteur(static_cast<fw::Window&>(w)) {}

WinGenInspecteur::WinGenInspecteur(fw::Window& w) : w_(w)
{
    creer(27, 50);
    PagePanel1.Change = [this] { PagePanel1_Change(); };
    PopupMenu2.Open = [this] { PopupMenu2_Open(); };
    creer(51, 400);
    creer(401, 415);
    // The pop-ups whose rows are localised texts.
    PopupMenu5.AddRows({tradWinGen::Tpopup1(), tradWinGen::Tpopup2(), tradWinGen::Tpopup3()});
    PopupMenu5.setListIndex(0);
    PopupMenu13.AddRows({tradWinLicence::Tl19(), tradWinGen::Taff5(), tradWinGen::Taff6()});
    PopupMenu13.setListIndex(0);
    garderTextesEntiers();
}

// The fonts here are wider than those the design was measured in: the file page's dates and its lock heading
// keep their place and take the room on their right, the panel's edge or the heading's own rule, so that
// they are read whole.
void WinGenInspecteur::garderTextesEntiers()
{
    const int bord = PagePanel1.Left() + PagePanel1.Width() - 4;
    for (fw::StaticText* date : {&StaticText75, &StaticText76}) date->setFitWithin(bord - date->Left());
    const int finTrait = Separator34.Left() + Separator34.Width();
    StaticText159.setFitWithin(finTrait - 24 - StaticText159.Left());
    const int debutTrait = StaticText159.Left() + StaticText159.Width();
    if (debutTrait > Separator34.Left()) {
        Separator34.setLeft(debutTrait);
        Separator34.setWidth(finTrait - debutTrait);
    }
}

void WinGenInspecteur::creer(int premier, int dernier)
{
    for (const Ligne& l : disposition())
        if (l.no >= premier && l.no <= dernier) appliquer(l);
}

void WinGenInspecteur::appliquer(const Ligne& l)
{
    fw::Control* c = w_.control(QString::fromLatin1(l.nom));
    if (!c) return;

    // Texts first, so that the design settings below never overwrite them.
    if (l.texte) {
        const QString t = l.texte();
        if (auto* s = dynamic_cast<fw::StaticText*>(c)) s->setText(t);
        else if (auto* b = dynamic_cast<fw::CheckBox*>(c)) b->setCaption(t);
        else if (auto* a = dynamic_cast<AquaButton*>(c)) a->setCaption(t);
    }

    auto [L, T, R, B] = gen::bordsSuivis(l.suit);
    if (l.page > 0) {
        c->setParent(&PagePanel1, l.page - 1);
        // Window resizes move no control along with its container, so a control of a page follows the edges
        // that move the panel: the right one when the panel keeps its width there, the top one otherwise.
        if (!*l.suit) {
            const bool droite = PagePanel1.LockRight() && !PagePanel1.LockLeft();
            const bool bas = PagePanel1.LockBottom() && !PagePanel1.LockTop();
            L = !droite;
            R = droite;
            T = !bas;
            B = bas;
        }
    }

    // Placed where following the window's edges from the design size puts the control.
    const int dx = w_.Width() - largeurDessin, dy = w_.Height() - hauteurDessin;
    gen::placerDepuisDessin(*c, l.left, l.top, l.width, l.height, L, T, R, B, dx, dy);
    c->setVisible(!l.cache);
    c->setEnabled(!l.desactive);

    if (auto* cv = dynamic_cast<fw::Canvas*>(c)) {
        gen::reglerCanvas(*cv);
        cv->setUseFocusRing(true);
    }

    switch (l.genre) {
    case Genre::Panneau: gen::reglerPanneau(static_cast<fw::PagePanel&>(*c), l.extra); break;
    case Genre::Label:
        gen::reglerLabel(static_cast<fw::StaticText&>(*c), l.extra == 2 ? 2 : 0, fw::Color(0, 0, 0), l.extra == 3,
                         QStringLiteral("System"), 11, l.gras);
        break;
    case Genre::Liste: {
        // Three columns: a check box, the name, and the id the handlers read back (no width left for it).
        auto& liste = static_cast<fw::ListBox&>(*c);
        liste.setColumnCount(3);
        liste.setColumnWidths(QStringLiteral("25,200"));
        liste.setDefaultRowHeight(25);
        liste.setHasHeading(false);
        liste.setSelectionType(0);
        liste.setColumnType(0, 2);  // check box
        liste.setTextFont(QStringLiteral("System"));
        liste.setTextSize(11);
        break;
    }
    case Genre::Texte: {
        auto& e = static_cast<fw::EditField&>(*c);
        e.setMultiline(l.extra == 1);
        e.setPassword(l.extra == 2);
        e.setReadOnly(false);
        e.setMask(QString());
        e.setLimitText(0);
        e.setAlignment(0);
        e.setTextFont(QStringLiteral("System"));
        e.setTextSize(11);
        e.setTextColor(fw::Color(0, 0, 0));
        e.setText(QString());
        break;
    }
    case Genre::Popup: {
        auto& m = static_cast<fw::PopupMenu&>(*c);
        if (*l.lignes) m.setInitialValue(QString::fromUtf16(l.lignes));
        else m.DeleteAllRows();
        m.setListIndex(0);  // none while the menu is empty
        break;
    }
    case Genre::Couleur: gen::reglerCouleur(static_cast<SmartColorWell&>(*c)); break;
    case Genre::Slider:
        gen::reglerCurseur(static_cast<SuperSlider&>(*c), l.minimum, l.maximum, l.valeur, l.inverse);
        break;
    case Genre::Case: static_cast<fw::CheckBox&>(*c).setValue(l.coche); break;
    case Genre::Aqua: gen::reglerAqua(static_cast<AquaButton&>(*c), QStringLiteral("System"), 11); break;
    case Genre::FlecheMenu: static_cast<PopupArrowCanvas&>(*c).setFacing(l.extra); break;
    case Genre::Dessin:
        if (l.nom == std::string_view("Canvas44")) static_cast<fw::Canvas&>(*c).setBackdrop(images::picture(QStringLiteral("TB_Unlock"), 32, 32));
        break;
    case Genre::Fleches:
    case Genre::Separateur: break;
    }
}

void WinGenInspecteur::PagePanel1_Change()
{
    // Another page: the Edit menu's paste no longer goes to a field of the page before.
    if (App::exists()) app().quiALeFocus = 0;
}

void WinGenInspecteur::PopupMenu2_Open()
{
    QStringList familles = QFontDatabase::families();
    std::sort(familles.begin(), familles.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    PopupMenu2.DeleteAllRows();
    PopupMenu2.AddRows(familles);
}
