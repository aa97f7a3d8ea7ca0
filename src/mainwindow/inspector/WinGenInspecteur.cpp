#include "mainwindow/inspector/WinGenInspecteur.h"

#include "stores/AppState.h"
#include "controls/Images.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinGenPlacement.h"
#include "mainwindow/WinGenReglages.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/inspector/LibellesEntiers.h"

#include "texts/tradInspecteur.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinLicence.h"

#include "framework/core/Color.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Gesture.h"
#include "framework/ui/Menu.h"
#include "framework/threads/Thread.h"

#include <QPolygonF>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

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
    // Every gesture of the pages' controls ends here: a typing, a press, a pop-up or a dialog they opened.
    PagePanel1.GestureEnd = [this] { saisieFinie(); };
    PopupMenu2.Open = [this] { PopupMenu2_Open(); };
    creer(51, 400);
    creer(401, 415);
    // The pop-ups whose rows are localised texts.
    PopupMenu5.AddRows({tradWinGen::Tpopup1(), tradWinGen::Tpopup2(), tradWinGen::Tpopup3()});
    PopupMenu5.setListIndex(0);
    PopupMenu13.AddRows({tradWinLicence::Tl19(), tradWinGen::Taff5(), tradWinGen::Taff6()});
    PopupMenu13.setListIndex(0);
    // The name's size: hidden, a rule, then the sizes.
    PopupMenu7.AddRow(tradInspecteur::TaffNom1());
    PopupMenu7.AddRows({QStringLiteral("-"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                        QStringLiteral("18"), QStringLiteral("22"), QStringLiteral("28"), QStringLiteral("36"),
                        QStringLiteral("46"), QStringLiteral("60"), QStringLiteral("74"), QStringLiteral("100")});
    PopupMenu7.setListIndex(0);
    // The marker types 1 to 6, in their order.
    PopupMenu6.AddRows({tradInspecteur::Tmark1(), tradInspecteur::Tmark2(), tradInspecteur::Tmark3(),
                        tradInspecteur::Tmark4(), tradInspecteur::Tmark5(), tradInspecteur::Tmark7()});
    PopupMenu6.setListIndex(0);
    ouvertures();
    garderTextesEntiers();
    // In a window lower than the design (a 1024 x 768 screen), a page's last rows scroll into view.
    PagePanel1.setScrollsCutPages(true);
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

std::optional<images::Demande> WinGenInspecteur::imageDe(const Ligne& l)
{
    if (l.genre != Genre::Dessin) return std::nullopt;
    // The padlock starts open.
    if (l.nom == std::string_view("Canvas44")) return images::Demande{QStringLiteral("TB_Unlock"), 32, 32};
    if (l.lignes && *l.lignes) return images::Demande{QString::fromUtf16(l.lignes), l.width, l.height};
    return std::nullopt;
}

std::vector<images::Demande> WinGenInspecteur::imagesPrevues() { return images::demandesDe(disposition(), &imageDe); }

void WinGenInspecteur::creer(int premier, int dernier)
{
    for (const Ligne& l : disposition())
        if (l.no >= premier && l.no <= dernier) appliquer(l);
}

void WinGenInspecteur::appliquer(const Ligne& l)
{
    fw::Control* c = l.indice >= 0 ? w_.control(QString::fromLatin1(l.nom), l.indice)
                                    : w_.control(QString::fromLatin1(l.nom));
    if (!c) return;

    // Texts first, so that the design settings below never overwrite them: the localised one, else the row's
    // own (a pop-up's rows and a canvas's backdrop are set with their kind).
    const bool propre = l.genre != Genre::Popup && l.genre != Genre::Dessin && l.lignes && *l.lignes;
    if (l.texte || propre) {
        const QString t = l.texte ? l.texte() : QString::fromUtf16(l.lignes);
        if (auto* s = dynamic_cast<fw::StaticText*>(c)) s->setText(t);
        else if (auto* b = dynamic_cast<fw::CheckBox*>(c)) b->setCaption(t);
        else if (auto* a = dynamic_cast<AquaButton*>(c)) a->setCaption(t);
        else if (auto* v = dynamic_cast<fw::BevelButton*>(c)) v->setCaption(t);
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
    // What is typed into a field of the pages is one undo step, taken as the field is left or Return pressed.
    if (auto* champ = dynamic_cast<fw::EditField*>(c); champ && l.page > 0) {
        champ->LostFocus = [] { cycleAnno::solderSaisie(); };
        champ->KeyDown = [](const QString& touche) {
            if (touche == QChar(13) || touche == QChar(3)) cycleAnno::solderSaisie();
            return false;
        };
    }

    switch (l.genre) {
    case Genre::Panneau: gen::reglerPanneau(static_cast<fw::PagePanel&>(*c), l.extra); break;
    case Genre::Label:
        gen::reglerLabel(static_cast<fw::StaticText&>(*c), l.extra == 2 ? 2 : 0, fw::Color(0, 0, 0), l.extra == 3,
                         QStringLiteral("System"), 11, l.gras);
        break;
    case Genre::Liste: {
        auto& liste = static_cast<fw::ListBox&>(*c);
        if (l.extra == 4) {
            // The pictures: the name (after room for the in-use mark), then id, width and height past the edge.
            liste.setColumnCount(4);
            liste.setColumnWidths(QStringLiteral("411"));
            liste.setDefaultRowHeight(25);
            liste.setHasHeading(false);
            liste.setSelectionType(0);
            liste.setTextFont(QStringLiteral("System"));
            liste.setTextSize(12);
            break;
        }
        // Three columns: a check box, the name, and the id the handlers read back (no width left for it).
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
    case Genre::Texte:
    case Genre::Temps: {
        auto& e = static_cast<fw::EditField&>(*c);
        const fw::Batch<fw::EditField> lot(e);  // its settings applied once, not for each of them
        const bool temps = l.genre == Genre::Temps;
        e.setMultiline(!temps && l.extra == 1);
        e.setPassword(!temps && l.extra == 2);
        // A time code changes only through its arrows and the fillers.
        e.setReadOnly(temps);
        e.setMask(!temps && l.extra == 3 ? QStringLiteral("####") : QString());
        e.setLimitText(0);
        e.setAlignment(temps ? l.extra : 0);
        e.setTextFont(QStringLiteral("System"));
        e.setTextSize(11);
        e.setTextColor(fw::Color(0, 0, 0));
        e.setText(QString::fromUtf16(l.lignes));
        break;
    }
    case Genre::Rectangle: {
        auto& r = static_cast<WinGenRectangle&>(*c);
        r.FillColor = fw::Color((l.valeur >> 16) & 0xFF, (l.valeur >> 8) & 0xFF, l.valeur & 0xFF);
        r.BorderWidth = l.extra;
        r.TopLeftColor = r.BottomRightColor = fw::Color(0, 0, 0);
        break;
    }
    case Genre::Biseau: {
        auto& b = static_cast<fw::BevelButton&>(*c);
        const fw::Batch<fw::BevelButton> lot(b);
        b.setTextFont(QStringLiteral("System"));
        b.setTextSize(l.extra);
        b.setBold(l.gras);
        b.setBevel(l.minimum);
        b.setCaptionAlign(l.valeur);
        b.setCaptionPlacement(1);
        b.setButtonType(0);
        b.setHasMenu(l.coche ? 1 : 0);
        break;
    }
    case Genre::Radio: static_cast<fw::RadioButton&>(*c).setValue(l.coche); break;
    case Genre::Defilement: {
        auto& d = static_cast<fw::ScrollBar&>(*c);
        d.setMinimum(l.minimum);
        d.setMaximum(l.maximum);
        d.setValue(l.valeur);
        d.setLineStep(1);
        d.setPageStep(100);
        d.setLiveScroll(true);
        break;
    }
    case Genre::Boutons: break;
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
        if (const std::optional<images::Demande> d = imageDe(l))
            static_cast<fw::Canvas&>(*c).setBackdrop(images::picture(d->nom, d->largeur, d->hauteur));
        break;
    case Genre::Fleches:
    case Genre::Separateur: break;
    }
}

// What the pages' controls do as they open, and the time codes' arrows: the handlers that work on the layout
// alone. What a change writes to the project belongs to the pages' fillers and editors.
void WinGenInspecteur::ouvertures()
{
    BevelButton56.Open = [this] {
        for (QString (*t)() : {&tradInspecteur::Ta1, &tradInspecteur::Ta2, &tradInspecteur::Ta3, &tradInspecteur::Ta8})
            BevelButton56.AddRow(t());
    };
    BevelButton107.Open = [this] {
        for (QString (*t)() : {&tradInspecteur::Ta4, &tradInspecteur::Ta5, &tradInspecteur::Ta6, &tradInspecteur::Ta7})
            BevelButton107.AddRow(t());
    };
    BevelButton47.Open = [this] {
        BevelButton47.AddRow(tradInspecteur::Tdiapo1());
        BevelButton47.AddRow(tradInspecteur::Tdiapo2());
    };
    BevelButton46.Open = [this] {
        for (QString (*t)() : {&tradInspecteur::TcM1, &tradInspecteur::TcM2, &tradInspecteur::TcM3, &tradInspecteur::TcM4})
            BevelButton46.AddRow(t());
    };
    BevelButton95.setIcon(images::picture(QStringLiteral("paletteTexte"), 20, 20));
    AddRemoveButtons3.Open = [this] {
        AddRemoveButtons3.setAddEnabled(true);
        AddRemoveButtons3.setRemoveEnabled(false);
    };
    AddRemoveButtons2.Open = [this] { AddRemoveButtons2.setAddEnabled(true); };
    // The library's list and its bin take library entries.
    Canvas16.Open = [this] { Canvas16.AcceptRawDataDrop(QStringLiteral("anno")); };
    Canvas1.Open = [this] { Canvas1.AcceptRawDataDrop(QStringLiteral("anno")); };
    const auto fleches = [](fw::UpDownArrows& a, temps& t) {
        a.Down = [&t] { t.down(); };
        a.Up = [&t] { t.up(); };
    };
    fleches(UpDownArrows1, EditField42);
    fleches(UpDownArrows2, EditField43);
    fleches(UpDownArrows3, EditField4);
    fleches(UpDownArrows4, EditField41);
    fleches(UpDownArrows5, EditField421);
    // The text fields record themselves for the Edit menu's paste as they take the focus.
    const std::pair<fw::EditField*, int> champs[] = {{&EditField2, 5}, {&EditField3, 6}, {&EditField12, 7},
                                                     {&EditField5, 8}, {&EditField23, 9}, {&EditField6, 10},
                                                     {&EditField47, 12}};
    for (const auto& [champ, n] : champs)
        champ->GotFocus = [numero = n] {
            if (etatExiste()) etat().quiALeFocus = numero;
        };
}

void WinGenInspecteur::garderLibellesEntiers()
{
    const int page = PagePanel1.Value();
    libellesGardes_.assign(std::size_t(std::max({PagePanel1.PageCount(), page + 1, 1})), false);
    if (page >= 0) libellesGardes_[std::size_t(page)] = true;
    libelles::garderLibellesEntiers(PagePanel1, page, true);
    // Every page now: one fitted as it first shows, while the panel scrolls a cut page, leaves a label of the
    // file page taking clicks outside the panel.
    for (int p = 0; p < PagePanel1.PageCount(); ++p) garderLibellesDe(p);
}

void WinGenInspecteur::garderLibellesDe(int page)
{
    // Nothing before the window asked for it (a layout built alone keeps its labels as they are).
    if (libellesGardes_.empty() || page < 0) return;
    if (std::size_t(page) >= libellesGardes_.size()) libellesGardes_.resize(std::size_t(page) + 1, false);
    if (libellesGardes_[std::size_t(page)]) return;
    libellesGardes_[std::size_t(page)] = true;
    libelles::garderLibellesEntiers(PagePanel1, page, false);
}

void WinGenInspecteur::PagePanel1_Change()
{
    // Shown from now on: its labels are made whole before its first paint.
    garderLibellesDe(PagePanel1.Value());
    // Another page: the Edit menu's paste no longer goes to a field of the page before.
    if (etatExiste()) etat().quiALeFocus = 0;
    // Nor does a refill asked for before it come back over it.
    remplissageAttendu_ = nullptr;
}

bool WinGenInspecteur::saisieEnCours() const { return fw::Gesture::within(PagePanel1); }

bool WinGenInspecteur::remplirApresSaisie(std::function<void()> remplir)
{
    if (!saisieEnCours()) {
        // Filled now: no older refill comes after it.
        remplissageAttendu_ = nullptr;
        return false;
    }
    remplissageAttendu_ = std::move(remplir);
    return true;
}

bool WinGenInspecteur::suivreApresSaisie(std::function<void()> suivre)
{
    if (!saisieEnCours()) return false;
    if (!remplissageAttendu_) remplissageAttendu_ = std::move(suivre);
    return true;
}

void WinGenInspecteur::saisieFinie()
{
    cycleAnno::solderSaisie(fw::Gesture::hold());
    if (!remplissageAttendu_) return;
    // After the event that ended the typing: a press goes on to what it pressed first (which may fill a page of
    // its own, and the waiting refill then goes), and the field is not refilled under its own key.
    QTimer::singleShot(0, PagePanel1.widget(), [this] {
        if (!remplissageAttendu_ || saisieEnCours()) return;
        const std::function<void()> remplir = std::exchange(remplissageAttendu_, nullptr);
        const fw::EventScope gestionnaire;
        remplir();
    });
}

void WinGenInspecteur::PopupMenu2_Open()
{
    PopupMenu2.DeleteAllRows();
    PopupMenu2.AddRows(fw::installedFamilies());
}
