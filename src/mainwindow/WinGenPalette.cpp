/*
 * Builds the palette and the controls around it from rows of data. The members have already
 * created the controls, timers and threads; the constructor body then finds them by name and gives
 * them place, text and look. Timers and threads are prepared first, then appliquer() runs once per
 * layout row, and last come the settings no row carries, the page arrows and the toolbar. One
 * function decides which picture a row needs, for the build as well as for the list drawn ahead.
 */
#include "mainwindow/WinGenPalette.h"

#include "stores/AppState.h"
#include "controls/Images.h"

#include "mainwindow/WinGen.h"
#include "mainwindow/WinGenPlacement.h"
#include "mainwindow/WinGenReglages.h"

#include "framework/core/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"

#include <QWidget>

#include <algorithm>
#include <cstring>

RoundRectCanvas::RoundRectCanvas(fw::Window& window, const QString& name, int index)
    : fw::Canvas(window, name, index)
{
    Paint = [this](fw::Graphics& g) { dessiner(g); };
}

void RoundRectCanvas::dessiner(fw::Graphics& g)
{
    g.ForeColor = FillColor;
    g.FillRoundRect(0, 0, Width(), Height(), OvalWidth, OvalHeight);
    // The border is drawn over the fill. The pen goes back to 1 afterwards, so that later drawing
    // with the same Graphics does not inherit the border's thickness.
    if (BorderWidth > 0) {
        g.ForeColor = BorderColor;
        g.PenWidth = g.PenHeight = BorderWidth;
        g.DrawRoundRect(0, 0, Width(), Height(), OvalWidth, OvalHeight);
        g.PenWidth = g.PenHeight = 1;
    }
}

WinGenPalette::WinGenPalette(WinGen& w) : WinGenPalette(static_cast<fw::Window&>(w)) {}

// The members are initialised in declaration order, w_ before the controls that take it, so every
// control exists and can be found by name when this body starts.
WinGenPalette::WinGenPalette(fw::Window& w) : w_(w)
{
    // The fade-in timer belongs to the window's frame when it has one; the layout only gives it its period.
    apparition_ = dynamic_cast<fw::WindowTimer*>(w_.control(QStringLiteral("apparition")));
    if (!apparition_) {
        apparitionPropre_ = std::make_unique<fw::WindowTimer>(w_, QStringLiteral("apparition"));
        apparition_ = apparitionPropre_.get();
    }
    for (const LigneMinuteur& m : minuteurs()) {
        fw::WindowTimer* t = minuteur(QString::fromLatin1(m.nom));
        if (!t) continue;
        t->Mode = 0;
        t->Period = m.periode;
    }

    // The result of thread() is used without a null test: each name in threads() needs its branch
    // there.
    for (const LigneThread& l : threads()) {
        fw::Thread* t = thread(QString::fromLatin1(l.nom));
        t->Priority = l.priorite;
        t->StackSize = 0;
    }
    tsearch.Event_Run = [this] { tsearch_Run(); };
    dessinWF.Event_Run = [this] { dessinWF_Run(); };
    mPictureCalcul.Event_Run = [this] { mPictureCalcul_Run(); };
    dessinSona.Event_Run = [this] { dessinSona_Run(); };

    // The rows run in table order: PagePanel3 gets its page count before the rows that put buttons
    // on its pages.
    for (const Ligne& l : disposition()) appliquer(l);
    creerListeCurseurs();

    // The cancel button draws its face in the rectangle of its caption label: the label stays over it and lets
    // the presses through to the button.
    if (QWidget* lw = StaticText161.widget()) {
        lw->setAttribute(Qt::WA_TransparentForMouseEvents);
        lw->raise();
    }
    buttonMacOSX1.iKind = 33;
    buttonMacOSX1.pressed = false;
    buttonMacOSX1.value = true;

    // The frame's look is set here because appliquer() reads no colour for this kind. With a width
    // of 0 the grey border stays undrawn until someone raises the width.
    RoundRectangle1.FillColor = fw::Color(0xFF, 0xFF, 0xFF);
    RoundRectangle1.BorderWidth = 0;
    RoundRectangle1.BorderColor = fw::Color(0x7F, 0x7F, 0x7F);
    RoundRectangle1.OvalWidth = RoundRectangle1.OvalHeight = 16;

    // The arrows page through the tools, round; a locked project's palette has no pages to step through.
    const auto pas = [this](int sens) {
        if (etatExiste() && etat().editionVerrouillee()) return true;
        const int page = PagePanel3.Value();
        // On a page outside 0 to 3, such as the empty page 10 of a locked window, the arrows
        // change nothing.
        if (page < 0 || page >= kPagesOutils) return true;
        // Adding kPagesOutils keeps the dividend positive when stepping back: from page 0, (0 - 1
        // + 4) % 4 = 3; from page 3 forward, (3 + 1 + 4) % 4 = 0.
        PagePanel3.setValue((page + sens + kPagesOutils) % kPagesOutils);
        return true;
    };
    Canvas35.MouseDown = [pas](int, int) { return pas(-1); };
    Canvas36.MouseDown = [pas](int, int) { return pas(1); };
    for (fw::Canvas* fleche : {&Canvas35, &Canvas36}) fleche->setKeyUse(fw::Canvas::KeyUse::Button);

    tbWinGen1.Open = [this] { tbWinGen1_Open(); };
    tbWinGen1.Action = [this](fw::ToolItem& item) { tbWinGen1_Action(item); };
    tbWinGen1.DropDownMenuAction = [this](fw::ToolItem& item, fw::MenuItem& chosen) {
        tbWinGen1_DropDownMenuAction(item, chosen);
    };
    w_.setToolbar(&tbWinGen1);
}

// The toolbar's widget goes with it, and the window then holds no toolbar (it watches the widget): nothing is
// resized while the window itself is being destroyed.
WinGenPalette::~WinGenPalette() = default;

// Matches names without regard to case. The fade-in timer is answered from the stored pointer,
// whoever owns it; another name must be in minuteurs() and belong to a WindowTimer, otherwise the
// result is nullptr.
fw::WindowTimer* WinGenPalette::minuteur(const QString& nom) const
{
    if (nom.compare(QLatin1String("apparition"), Qt::CaseInsensitive) == 0) return apparition_;
    for (const LigneMinuteur& m : minuteurs())
        if (nom.compare(QLatin1String(m.nom), Qt::CaseInsensitive) == 0)
            return dynamic_cast<fw::WindowTimer*>(w_.control(nom));
    return nullptr;
}

fw::Thread* WinGenPalette::thread(const QString& nom)
{
    auto egal = [&nom](const char* n) { return nom.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (egal("tsearch")) return &tsearch;
    if (egal("dessinWF")) return &dessinWF;
    if (egal("mPictureCalcul")) return &mPictureCalcul;
    if (egal("dessinSona")) return &dessinSona;
    return nullptr;
}

// The list has no layout row, so its place is worked out here. Only the top moves with the
// window's height: at a content height of 792 it is 731 + 100 = 831.
void WinGenPalette::creerListeCurseurs()
{
    // The quick-cursor assistant's store: hidden, outside the design area, four columns under headings.
    ListBox2.setBounds(1131 + 0, 731 + (w_.Height() - hauteurDessin), 217, 211);
    ListBox2.setLocks(true, false, false, true);
    ListBox2.setVisible(false);
    ListBox2.setColumnCount(4);
    ListBox2.setHasHeading(true);
    ListBox2.setInitialValue(QStringLiteral("X\tY\tDate\tDiapo"));
    ListBox2.setSortedColumn(-1);
    ListBox2.setColumnWidths(QString());
    ListBox2.setDefaultRowHeight(-1);
    ListBox2.setTextFont(QStringLiteral("System"));
    ListBox2.setTextSize(12);
    ListBox2.setSelectionType(fw::ListBox::SelectionSingle);
}

// Bevel icons are asked for at 16 x 16 whatever the button's size, backdrops at the canvas's own
// size, 13 x 13 for Canvas35. A canvas with an empty picture name, like Canvas13, gets none.
std::optional<images::Demande> WinGenPalette::imageDe(const Ligne& l)
{
    if (l.genre == Genre::Biseau) return images::Demande{QString::fromLatin1(l.image), 16, 16};
    if (l.genre == Genre::Dessin && *l.image) return images::Demande{QString::fromLatin1(l.image), l.width, l.height};
    return std::nullopt;
}

std::vector<images::Demande> WinGenPalette::imagesPrevues() { return images::demandesDe(disposition(), &imageDe); }

// A row naming no control of the window is skipped. Its genre must match the class of the member
// it names, because the static casts in the switch check nothing.
void WinGenPalette::appliquer(const Ligne& l)
{
    fw::Control* c = w_.control(QString::fromLatin1(l.nom));
    if (!c) return;

    // Texts first, so that the settings below never overwrite them.
    if (l.texte || *l.litteral) {
        // A localised text wins over the literal one, and is looked up once, at build time.
        const QString t = l.texte ? l.texte() : QString::fromUtf16(l.litteral);
        if (auto* s = dynamic_cast<fw::StaticText*>(c)) s->setText(t);
        else if (auto* a = dynamic_cast<AquaButton*>(c)) a->setCaption(t);
    }

    // Rows count pages from 1 and the panel from 0, so page 4 becomes 3. A page takes precedence
    // over dans.
    if (l.page > 0) c->setParent(&PagePanel3, l.page - 1);
    else if (*l.dans) c->setParent(w_.control(QString::fromLatin1(l.dans)));

    const gen::Bords b = gen::bordsSuivis(l.suit);
    // The differences from the design size: in a 1124 x 792 content both are 100, and a control
    // following the right and bottom edges goes from 787, 517 to 887, 617.
    const int dx = w_.Width() - largeurDessin, dy = w_.Height() - hauteurDessin;
    gen::placerDepuisDessin(*c, l.left, l.top, l.width, l.height, b.L, b.T, b.R, b.B, dx, dy);
    c->setVisible(!l.cache);
    c->setEnabled(!l.desactive);
    c->setHelpTag(QString());

    if (auto* cv = dynamic_cast<fw::Canvas*>(c)) gen::reglerCanvas(*cv);

    switch (l.genre) {
    case Genre::Panneau: gen::reglerPanneau(static_cast<fw::PagePanel&>(*c), l.extra); break;
    case Genre::Biseau: {
        auto& b = static_cast<fw::BevelButton&>(*c);
        const fw::Batch<fw::BevelButton> lot(b);  // its look made once, not for each setting
        b.setCaption(QString());
        b.setCaptionAlign(3);
        b.setCaptionPlacement(1);
        b.setBevel(0);
        b.setHasMenu(0);
        b.setButtonType(l.typeBouton);
        b.setValue(false);
        b.setTextFont(QStringLiteral("System"));
        b.setTextSize(0);
        // Pressing a tool leaves the keyboard focus where it was.
        if (QWidget* bw = b.widget()) bw->setFocusPolicy(Qt::NoFocus);
        if (const std::optional<images::Demande> d = imageDe(l)) b.setIcon(images::picture(d->nom, d->largeur, d->hauteur));
        break;
    }
    case Genre::Couleur: gen::reglerCouleur(static_cast<SmartColorWell&>(*c)); break;
    case Genre::Dessin:
        if (const std::optional<images::Demande> d = imageDe(l))
            static_cast<fw::Canvas&>(*c).setBackdrop(images::picture(d->nom, d->largeur, d->hauteur));
        break;
    case Genre::Label:
        gen::reglerLabel(static_cast<fw::StaticText&>(*c), l.alignement,
                         fw::Color((l.couleur >> 16) & 0xFF, (l.couleur >> 8) & 0xFF, l.couleur & 0xFF), l.multiligne,
                         QString::fromLatin1(l.police), l.taille, l.gras);
        break;
    case Genre::Slider:
        gen::reglerCurseur(static_cast<SuperSlider&>(*c), l.minimum, l.maximum, l.valeur, false);
        break;
    case Genre::Progression: {
        auto& p = static_cast<fw::ProgressBar&>(*c);
        p.setMaximum(l.maximum);
        p.setValue(l.valeur);
        break;
    }
    case Genre::Aqua: gen::reglerAqua(static_cast<AquaButton&>(*c), QString::fromLatin1(l.police), l.taille); break;
    case Genre::FlecheMenu: static_cast<PopupArrowCanvas&>(*c).setFacing(l.extra); break;
    case Genre::Separateur:
    case Genre::Cadre:
    case Genre::BoutonTheme: break;
    }
}
