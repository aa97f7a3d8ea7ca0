// Inspector page 8: its layout rows and the settings of the kinds the inspector's table does not know.

#include "mainwindow/inspector/InspecteurFonction.h"

#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/WinFctAvance.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinEspace.h"

#include "framework/graphics/Graphics.h"

namespace {

using Genre = WinGenInspecteur::Genre;

// A row of the table holds the address of a function that returns the label, not the label itself.
// These fixed letters therefore need functions of their own to stand beside the translated labels,
// and a row without text gives nullptr. texteT serves two rows, 804 and 833.
QString texteX() { return QStringLiteral("x"); }
QString texteY() { return QStringLiteral("y"); }
QString texteT() { return QStringLiteral("T"); }

// no, name, kind, left, top, width, height, page, follows, hidden, disabled, text, bold,
// minimum, maximum, value, reversed, checked, extra, menu rows. Bevel buttons, time fields and the black
// squares take their own settings after the row (reglerGenres); their kind here only places them.
const WinGenInspecteur::Ligne lignes[] = {
    {801, "StaticText30", Genre::Label, 787, 4, 217, 20, 8, "", false, false, &tradInspecteur::Tfonction, true, 0, 0, 0, false, false, 0, u""},
    {802, "StaticText126", Genre::Label, 787, 28, 122, 20, 8, "", false, false, &tradInspecteur::Tglobal, true, 0, 0, 0, false, false, 0, u""},
    {803, "Separator18", Genre::Separateur, 912, 36, 92, 5, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {804, "StaticText85", Genre::Label, 787, 59, 12, 20, 8, "", false, false, &texteT, true, 0, 0, 0, false, false, 0, u""},
    {805, "SmartColorWell12", Genre::Couleur, 806, 59, 30, 20, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {806, "CheckBox44", Genre::Case, 865, 59, 62, 20, 8, "", false, false, &tradWinEspace::Tesp2, false, 0, 0, 0, false, false, 0, u""},
    {807, "Rectangle1b1", Genre::Dessin, 930, 62, 15, 15, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {808, "SmartColorWell11", Genre::Couleur, 962, 59, 30, 20, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {809, "CheckBox45", Genre::Case, 787, 91, 144, 20, 8, "", false, false, &tradInspecteur::Tfct2, false, 0, 0, 0, false, false, 0, u""},
    {810, "Canvas11", Genre::Dessin, 787, 119, 194, 40, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {811, "SuperSlider11", Genre::Slider, 873, 172, 127, 17, 8, "", false, false, nullptr, false, 1, 100, 50, false, false, 0, u""},
    {812, "PopupArrow1", Genre::FlecheMenu, 931, 189, 10, 10, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 2, u""},
    {813, "StaticText34", Genre::Label, 787, 201, 87, 20, 8, "", false, false, &tradInspecteur::Ttransparence, false, 0, 0, 0, false, false, 0, u""},
    {814, "SuperSlider12", Genre::Slider, 873, 201, 127, 17, 8, "", false, false, nullptr, false, 0, 100, 0, true, false, 0, u""},
    {815, "AquaButton41", Genre::Aqua, 787, 229, 217, 20, 8, "", false, false, &tradInspecteur::tproprFonctions, false, 0, 0, 0, false, false, 0, u""},
    {816, "StaticText127", Genre::Label, 787, 261, 122, 20, 8, "", false, false, &tradInspecteur::Tlocal, true, 0, 0, 0, false, false, 0, u""},
    {817, "Separator19", Genre::Separateur, 912, 269, 92, 5, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {818, "StaticText62", Genre::Label, 787, 292, 49, 20, 8, "", false, false, &tradInspecteur::Tdebut, false, 0, 0, 0, false, false, 0, u""},
    {819, "BevelButton54", Genre::Separateur, 858, 292, 22, 22, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {820, "BevelButton52", Genre::Separateur, 886, 292, 22, 22, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {821, "EditField422", Genre::Texte, 912, 292, 64, 22, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {822, "UpDownArrows6", Genre::Fleches, 987, 292, 13, 23, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {823, "StaticText63", Genre::Label, 787, 322, 43, 20, 8, "", false, false, &tradInspecteur::Tfin, false, 0, 0, 0, false, false, 0, u""},
    {824, "BevelButton55", Genre::Separateur, 858, 322, 22, 22, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {825, "BevelButton53", Genre::Separateur, 886, 322, 22, 22, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {826, "EditField431", Genre::Texte, 912, 322, 64, 22, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {827, "UpDownArrows7", Genre::Fleches, 987, 324, 13, 23, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {828, "StaticText58", Genre::Label, 787, 358, 15, 20, 8, "", false, false, &texteX, false, 0, 0, 0, false, false, 0, u""},
    {829, "EditField19", Genre::Texte, 810, 358, 45, 20, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {830, "StaticText59", Genre::Label, 878, 358, 15, 20, 8, "", false, false, &texteY, false, 0, 0, 0, false, false, 0, u""},
    {831, "EditField20", Genre::Texte, 899, 358, 45, 20, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {832, "CheckBox1", Genre::Case, 787, 390, 76, 20, 8, "", false, false, &tradInspecteur::TcouleurS, false, 0, 0, 0, false, false, 0, u""},
    {833, "StaticText86", Genre::Label, 878, 391, 12, 20, 8, "", false, false, &texteT, true, 0, 0, 0, false, false, 0, u""},
    {834, "SmartColorWell13", Genre::Couleur, 897, 391, 30, 20, 8, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {835, "Rectangle1b11", Genre::Dessin, 945, 393, 15, 15, 8, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {836, "SmartColorWell8", Genre::Couleur, 972, 390, 30, 20, 8, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {837, "AquaButton40", Genre::Aqua, 787, 423, 90, 20, 8, "", false, false, &tradGeneral::Tmodifier, false, 0, 0, 0, false, false, 0, u""},
};

}  // namespace

// Sets the look only: the place comes from the button's row and the action from whoever connects
// it. It is outside the unnamed namespace because the header declares it for other pages too.
void reglerBoutonGlyphe(fw::BevelButton& b, const QString& legende, int taille)
{
    b.setBevel(3);
    b.setCaptionAlign(3);
    b.setCaptionPlacement(1);
    b.setButtonType(0);
    // The one look setting left to the caller, since the glyphs are not all drawn at the same
    // size.
    b.setTextSize(taille);
    b.setCaption(legende);
}

// The handler stored in Paint captures this, so the square must stay at the address where it was
// built. On this page that holds because InspecteurFonction cannot be copied.
CarreNoir::CarreNoir(fw::Window& w, const QString& name) : fw::Canvas(w, name)
{
    // The size is read at each paint, not here: the row that makes the square 15 by 15 is applied
    // after this constructor has run.
    Paint = [this](fw::Graphics& g) {
        g.ForeColor = fw::Color(0, 0, 0);
        g.FillRect(0, 0, Width(), Height());
    };
}

// The controls are built before this body runs, by their member initialisers in the header, and
// each one takes w_. So w_ has to stay declared above them: members are initialised in declaration
// order, and below them it would be read before it is bound.
InspecteurFonction::InspecteurFonction(fw::Window& w, WinGenInspecteur& inspecteur) : w_(w)
{
    // Rows first, then reglerGenres, whose settings must have the last word. Row 815, for example,
    // has false in its disabled column, and reglerGenres then disables AquaButton41; the other way
    // round, the row would be applied over that setting.
    for (const WinGenInspecteur::Ligne& l : disposition()) inspecteur.appliquer(l);
    reglerGenres();
}

// The span points into the static table without copying it, so it stays valid for the whole run,
// and a row added to the table is applied with no count to update.
std::span<const WinGenInspecteur::Ligne> InspecteurFonction::disposition() { return lignes; }

// Runs once, from the constructor. The loops go over pointers because a braced list of the
// controls themselves would have to copy them.
void InspecteurFonction::reglerGenres()
{
    // The "T" marks stand out beside their wells.
    for (fw::StaticText* t : {&StaticText85, &StaticText86}) t->setTextSize(14);
    // x and y keep the framework's own size.
    for (fw::StaticText* t : {&StaticText58, &StaticText59}) t->setTextSize(0);
    // The times change only through their arrows and from code.
    for (temps* t : {&EditField422, &EditField431}) t->setReadOnly(true);
    // One mask of four places for both fields, so that x and y accept the same form of input.
    for (fw::EditField* e : {&EditField19, &EditField20}) e->setMask(QStringLiteral("####"));
    // BevelButton54 and BevelButton52 stand on the start time's line (top 292), BevelButton55 and
    // BevelButton53 on the end time's (top 322). Their rows place them as separators and carry no
    // text, so the caption comes from here.
    const struct {
        fw::BevelButton* b;
        const char16_t* legende;
        // 14 for the two bent arrows, 18 for the straight ones.
        int taille;
    } boutons[] = {{&BevelButton54, u"\u21B3", 14}, {&BevelButton52, u"\u2193", 18},
                   {&BevelButton55, u"\u21B5", 14}, {&BevelButton53, u"\u2193", 18}};
    // The names bind in the order of the struct's members, so a member added or moved there must
    // be followed here. fromUtf16 gets no length and reads up to the literal's closing zero.
    for (const auto& [b, legende, taille] : boutons) reglerBoutonGlyphe(*b, QString::fromUtf16(legende), taille);
    Canvas11.choix = 0;
    // Nothing is shown yet at this point (fonctionAffichee is 0), so the button starts disabled.
    AquaButton41.setIsEnabled(false);
}

// Kept apart from the constructor, which receives only an fw::Window, while "Modifier" needs the
// WinGen. Each handler is assigned, so a second call replaces the first and does not add to it.
void InspecteurFonction::brancher(WinGen& w)
{
    // The window is captured by reference and must outlive the button's use.
    AquaButton40.Action = [&w] { w.affFonction(false); };
    // "Propriétés avancées": the project's set-theory display switches (enabled for pitch-class sets only).
    AquaButton41.Action = [] { WinFctAvance::instance().Show(); };
}
