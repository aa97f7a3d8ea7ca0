/*
 * Turns changes in the annotation inspector's controls into edits of the selected annotation. The
 * handlers that store something read their control, build an Edition, usually through
 * cycleAnno::uneColonne from a column name, a record key and a value, and hand it to
 * cycleAnno::executer. The musical signs take another path: they are inserted into EditField2 as
 * text. The constructor sets the look and first choices of the controls, and brancher binds the
 * handlers afterwards, so those settings trigger none of them. Controls are looked up by name at
 * each use, and a missing one is mostly passed over in silence.
 */
#include "mainwindow/inspector/ProprietesAnno.h"

#include "stores/AppState.h"
#include "functions/Symboles.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/inspector/TempsAnno.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/RoundRectangle.h"
#include "framework/ui/StaticText.h"

namespace {

using cycleAnno::Cible;
using cycleAnno::Edition;

// Both the constructor (caption, size, font) and brancher (text inserted) walk this table, so a
// sign added here needs its button in the layout and nothing else. The texts are strings, not
// single characters, because the double signs lie beyond U+FFFF and take two UTF-16 units.
const proprietesAnno::Signe tableSignes[] = {
    {"BevelButton99", u"\u266D", 16},       {"BevelButton100", u"\u266E", 16},      {"BevelButton101", u"\u266F", 16},
    // Our font's double signs are drawn at the full height of its others: they take the size of the single ones.
    {"BevelButton102", u"\U0001D12B", 16}, {"BevelButton103", u"\U0001D12A", 18},
};

// Null when the window has no such control or when it is of another type than T, so callers test
// the result. A negative index means a control that stands alone; 0 and up picks one of a set
// sharing the name.
template <class T>
T* controle(const fw::Window& w, const char* nom, int index = -1)
{
    const QString n = QString::fromLatin1(nom);
    return dynamic_cast<T*>(index < 0 ? w.control(n) : w.control(n, index));
}

// A box that is not found counts as unchecked.
bool caseDe(const WinGen& w, const char* nom)
{
    const auto* c = controle<fw::CheckBox>(w, nom);
    return c && c->Value();
}

// One column of the selected annotation from a check box of the same name (booleans) or a pop-up's row
// (integers).
void colonneCase(WinGen& w, const char* colonne, int cle)
{
    // The one name serves as both control and column, so renaming either breaks the pair.
    cycleAnno::executer(w, cycleAnno::uneColonne(colonne, cle, fw::Variant(caseDe(w, colonne))));
}

void colonneLigne(WinGen& w, const char* nomPopup, const char* colonne, int cle)
{
    // The row number itself is what the column stores, so the order of the pop-up's rows is part
    // of the saved data. With no row chosen (-1) nothing is written.
    const auto* m = controle<fw::PopupMenu>(w, nomPopup);
    if (m && m->ListIndex() >= 0) cycleAnno::executer(w, cycleAnno::uneColonne(colonne, cle, fw::Variant(m->ListIndex())));
}

// A typed position or size: the number the text begins with (0 for an empty field) goes into the integer
// column, the record and the drag geometry. A picture mask is cut again under its new box; a size also keeps
// the mask's picture size and far corner.
void geometrie(WinGen& w, const char* champ, int champIndex, int element, bool taille)
{
    const auto* f = controle<fw::EditField>(w, champ);
    if (!f) return;
    // Text with a fraction ends up as an integer, since the columns hold integers.
    const int n = fw::toInt(fw::Val(f->Text()));
    struct Boite {
        int x = 0, y = 0, w = 0, h = 0, image = 0, arrondi = 0;
        QString couleur;
        bool note = false;
    };
    // Shared by the two lambdas below, which copy the pointer and not the box: ecrire fills it
    // from the row and miroir reads it. It has to outlive neither by hand, and miroir depends on
    // ecrire having run first.
    auto b = std::make_shared<Boite>();
    Edition e;
    e.lieu = champ;
    // The order here fixes the IdxField numbers used below, counted from 1: x is 1, h is 4, y2 is
    // 12. The first four must stay in place, as callers pass them as champIndex.
    e.colonnes = QStringLiteral("x,y,w,h,image,couleurFond,arrondi,type,imageW,imageH,x2,y2");
    e.optionsAffichage = taille;
    e.ecrire = [=](fw::RecordSet& rs, const Cible&) {
        // The typed value goes in before the row is read back, so the box and what is derived from
        // it include it. The list that follows is in the order of Boite's members, which is why
        // field 7 (arrondi) comes before field 6 (couleur).
        rs.IdxField(champIndex).SetIntegerValue(n);
        *b = {rs.IdxField(1).IntegerValue(), rs.IdxField(2).IntegerValue(), rs.IdxField(3).IntegerValue(),
              rs.IdxField(4).IntegerValue(), rs.IdxField(5).IntegerValue(), rs.IdxField(7).IntegerValue(),
              rs.IdxField(6).StringValue(), fw::textEquals(rs.IdxField(8).StringValue(), QStringLiteral("note"))};
        // For a note with x at 10 and a typed width of 50, imageW becomes 50 and x2 becomes 60.
        if (taille && b->note) {
            rs.IdxField(9).SetIntegerValue(b->w);
            rs.IdxField(10).SetIntegerValue(b->h);
            rs.IdxField(11).SetIntegerValue(b->x + b->w);
            rs.IdxField(12).SetIntegerValue(b->y + b->h);
        }
        return true;
    };
    // The mask is made from the box that ecrire has just read. An annotation of the sonagram
    // passes 0 and its id as the last two arguments, any other passes -1 for both.
    e.miroir = [=](dict::Record& r, const Cible& c) {
        if (b->note)
            dict::creationImageNote(b->x, b->y, b->w, b->h, b->image, c.diapo, fw::Variant(b->couleur), b->arrondi,
                                    c.sonagramme ? 0 : -1, c.sonagramme ? c.id : -1);
        // Record keys 4 to 7 hold x, y, w and h, hence the shift of 3 from the column number.
        r.setValue(champIndex + 3, fw::Variant(double(n)));
        // The same four derived values as in the row, so that record and base agree. The far
        // corner's keys are 41 and 43, not neighbours.
        if (taille && b->note) {
            r.setValue(31, fw::Variant(b->w));
            r.setValue(32, fw::Variant(b->h));
            r.setValue(41, fw::Variant(b->x + b->w));
            r.setValue(43, fw::Variant(b->y + b->h));
        }
    };
    // The drag geometry follows only when executer reports success; otherwise it keeps its former
    // value.
    if (cycleAnno::executer(w, e)) w.annoSelectPositionNew[std::size_t(element)] = n;
}

}  // namespace

namespace proprietesAnno {

std::span<const Signe> signes() { return tableSignes; }

void inserer(fw::EditField& champ, const QString& texte) { champ.setSelText(texte); }

void PopupMenu7_Change(WinGen& w)
{
    const auto* m = controle<fw::PopupMenu>(w, "PopupMenu7");
    if (!m || m->ListIndex() < 0) return;
    // Row 0 is a text of the language, so it is recognised by its position and stored as 0. The
    // other rows store the number they show: a row reading "14" gives 14.
    const int taille = m->ListIndex() == 0 ? 0 : fw::toInt(fw::Val(m->Text()));
    cycleAnno::executer(w, cycleAnno::uneColonne("affichNom", 3, fw::Variant(taille)));
}

void CheckBox3_Action(WinGen& w)
{
    cycleAnno::executer(w, cycleAnno::uneColonne("fondTransp", 22, fw::Variant(caseDe(w, "CheckBox3"))));
}

void EditField47_TextChange(WinGen& w)
{
    const auto* f = controle<fw::EditField>(w, "EditField47");
    if (!f) return;
    // The record keeps the note too, like every other column.
    Edition e = cycleAnno::uneColonne("note", 46, fw::Variant(f->Text()));
    // Neither rebuild is requested for a change of the note's text; only the column and the record
    // are brought up to date.
    e.reconstruirePlan = e.reconstruireSona = false;
    cycleAnno::executer(w, e);
}

void EditField47_GotFocus(WinGen&)
{
    if (etatExiste()) etat().quiALeFocus = 12;
}

void coteA_Action(WinGen& w) { colonneCase(w, "coteA", 36); }
void coteB_Action(WinGen& w) { colonneCase(w, "coteB", 37); }
void coteC_Action(WinGen& w) { colonneCase(w, "coteC", 38); }
void coteD_Action(WinGen& w) { colonneCase(w, "coteD", 39); }

void liaisonC_Action(WinGen& w, int index)
{
    const auto* b = controle<fw::RadioButton>(w, "liaisonC", index);
    // Only the button that ends up chosen writes, and nothing is written while affBlock is held.
    // The button's index, 0 or 1, is the stored link type.
    if (w.affBlock || !b || !b->Value()) return;
    cycleAnno::executer(w, cycleAnno::uneColonne("typeLiaison", 35, fw::Variant(index)));
}

// The numbers are the column's place in geometrie's list, then the element of
// annoSelectPositionNew. They don't run in step: the width is column 3 but element 6.
void EditField10_TextChange(WinGen& w) { geometrie(w, "EditField10", 1, 2, false); }
void EditField11_TextChange(WinGen& w) { geometrie(w, "EditField11", 2, 3, false); }
void EditField8_TextChange(WinGen& w) { geometrie(w, "EditField8", 3, 6, true); }
void EditField9_TextChange(WinGen& w) { geometrie(w, "EditField9", 4, 7, true); }

void flecheDebut_Change(WinGen& w) { colonneLigne(w, "flecheDebut", "flecheDebut", 29); }
void flecheFin_Change(WinGen& w) { colonneLigne(w, "flecheFin", "flecheFin", 30); }
void flecheMilieu_Change(WinGen& w) { colonneLigne(w, "flecheMilieu", "flecheMilieu", 44); }
void orientation_Change(WinGen& w) { colonneLigne(w, "orientation", "orientation", 45); }

std::unique_ptr<fw::ContextualMenu> menuSignes()
{
    auto menu = std::make_unique<fw::ContextualMenu>();
    // Accidentals, notes, clefs, the degree and chord marks, arrows and quotation marks.
    for (const char16_t* s : {u"♭", u"♮", u"♯", u"𝄫", u"𝄪", u"𝅝", u"𝅗𝅥", u"♩", u"♪", u"♫", u"𝄞", u"𝄢", u"𝄡", u"𝄐", u"𝄋",
                              u"𝄌", u"°", u"ø", u"Δ", u"→", u"↗", u"↘", u"↑", u"↓", u"—", u"«", u"»"})
        menu->Append(QString::fromUtf16(s));
    menu->setTextSize(kTailleSignes);
    return menu;
}

// The sign picker: the musical signs and a few others of the analyses, put at the text field's caret.
void BevelButton95_Action(WinGen& w)
{
    auto* champ = controle<fw::EditField>(w, "EditField2");
    if (!champ) return;
    // Owns the items, so it has to live until the chosen item's text has been read.
    const std::unique_ptr<fw::ContextualMenu> menu = menuSignes();
    if (etatExiste() && etat().editionVerrouillee()) return;
    // PopUp gives null when nothing is chosen, and the field is then left alone. An item's text is
    // inserted as it stands, so it can hold nothing but the sign.
    if (fw::MenuItem* choisi = menu->PopUp()) inserer(*champ, choisi->Text());
}

std::span<const manipAnno::Manipulateur> table()
{
    using manipAnno::Evenement;
    // Static because the returned span only points at it. The liaisonC buttons and the sign
    // buttons are absent: their handlers need an index or a text, which brancher captures for
    // them.
    static const manipAnno::Manipulateur t[] = {
        {"PopupMenu7", Evenement::Change, &PopupMenu7_Change, nullptr},
        {"CheckBox3", Evenement::Action, &CheckBox3_Action, nullptr},
        {"EditField47", Evenement::TextChange, &EditField47_TextChange, nullptr},
        {"EditField47", Evenement::GotFocus, &EditField47_GotFocus, nullptr},
        {"coteA", Evenement::Action, &coteA_Action, nullptr},
        {"coteB", Evenement::Action, &coteB_Action, nullptr},
        {"coteC", Evenement::Action, &coteC_Action, nullptr},
        {"coteD", Evenement::Action, &coteD_Action, nullptr},
        {"EditField10", Evenement::TextChange, &EditField10_TextChange, nullptr},
        {"EditField11", Evenement::TextChange, &EditField11_TextChange, nullptr},
        {"EditField8", Evenement::TextChange, &EditField8_TextChange, nullptr},
        {"EditField9", Evenement::TextChange, &EditField9_TextChange, nullptr},
        {"flecheDebut", Evenement::Change, &flecheDebut_Change, nullptr},
        {"flecheFin", Evenement::Change, &flecheFin_Change, nullptr},
        {"flecheMilieu", Evenement::Change, &flecheMilieu_Change, nullptr},
        {"orientation", Evenement::Change, &orientation_Change, nullptr},
        {"BevelButton56", Evenement::Action, &tempsAnno::BevelButton56_Action, nullptr},
        {"BevelButton107", Evenement::Action, &tempsAnno::BevelButton107_Action, nullptr},
        {"BevelButton57", Evenement::Action, &tempsAnno::BevelButton57_Action, nullptr},
        {"BevelButton113", Evenement::Action, &tempsAnno::BevelButton113_Action, nullptr},
        {"BevelButton114", Evenement::Action, &tempsAnno::BevelButton114_Action, nullptr},
        {"BevelButton95", Evenement::Action, &BevelButton95_Action, nullptr},
    };
    return t;
}

}  // namespace proprietesAnno

ProprietesAnno::ProprietesAnno(fw::Window& w)
{
    // The design's settings the rows have no column for.
    auto bevel = [&w](const char* nom, const QString& legende, double taille, bool menu) {
        auto* b = controle<fw::BevelButton>(w, nom);
        if (!b) return;
        b->setCaption(legende);
        b->setTextSize(taille);
        b->setCaptionAlign(3);
        b->setHasMenu(menu ? 1 : 0);
    };
    bevel("BevelButton56", QString::fromUtf16(u"\u21B5"), 14, true);
    bevel("BevelButton107", QString::fromUtf16(u"\u21B3"), 14, true);
    bevel("BevelButton57", QString::fromUtf16(u"\u2194"), 14, false);
    for (const proprietesAnno::Signe& s : proprietesAnno::signes()) {
        bevel(s.bouton, QString::fromUtf16(s.texte), s.taille, false);
        // The double signs are in no installed font but the program's own.
        if (auto* b = controle<fw::BevelButton>(w, s.bouton)) b->setTextFont(fonctions::policeSymboles());
    }
    // The first row of the name size is a text of the language.
    if (auto* m = controle<fw::PopupMenu>(w, "PopupMenu7"); m && m->ListCount() == 12) {
        // Inserted only into a list of exactly 12 rows, so a list that already has it, with 13, is
        // not given a second one. PopupMenu7_Change relies on this row being at 0.
        m->InsertRow(0, tradInspecteur::TaffNom1());
        m->setListIndex(0);
    }
    if (auto* r = controle<fw::RoundRectangle>(w, "Rectangle1c")) {
        r->setFillColor(fw::Color(255, 255, 255));
        r->setBorderColor(fw::Color(0, 0, 0));
        r->setBorderWidth(1);
    }
    if (auto* b = controle<fw::RadioButton>(w, "liaisonC", 0)) b->setValue(true);
    if (auto* t = controle<fw::StaticText>(w, "StaticText36")) t->setBold(true);
}

void ProprietesAnno::brancher(WinGen& w)
{
    manipAnno::brancherTable(w, proprietesAnno::table());
    // Here i is captured by value, so each button keeps its own index, while w is held by
    // reference and must outlive the handlers.
    for (int i = 0; i < 2; ++i)
        if (auto* b = controle<fw::RadioButton>(w, "liaisonC", i)) b->Action = [&w, i] { proprietesAnno::liaisonC_Action(w, i); };
    for (const proprietesAnno::Signe& s : proprietesAnno::signes())
        if (auto* b = controle<fw::BevelButton>(w, s.bouton))
            b->Action = [&w, t = QString::fromUtf16(s.texte)] {
                // Tested at each press, not at binding, since the lock can change while the window
                // is open.
                if (etatExiste() && etat().editionVerrouillee()) return;
                if (auto* champ = controle<fw::EditField>(w, "EditField2")) proprietesAnno::inserer(*champ, t);
            };
    // Beside the link types, what each draws: a bracket of straight sides, an arch.
    if (auto* c = controle<fw::Canvas>(w, "Canvas22"))
        c->Paint = [](fw::Graphics& g) {
            g.PenWidth = 2;
            g.DrawLine(8, 20, 8, 5);
            g.DrawLine(8, 5, 38, 5);
            g.DrawLine(38, 5, 38, 20);
        };
    if (auto* c = controle<fw::Canvas>(w, "Canvas23"))
        c->Paint = [](fw::Graphics& g) {
            g.PenWidth = 2;
            int px = 6, py = 21;
            // Sixteen short chords starting at (6, 21). Halfway, at i = 8, t is 0.5 and the point
            // is (23, 13); the last chord ends at (40, 21).
            for (int i = 1; i <= 16; ++i) {
                // A quadratic arch from the two bottom corners, its middle on the top side.
                const double t = i / 16.0;
                const int x = int(6 + 34 * t), y = int(21 - 32 * t * (1 - t));
                g.DrawLine(px, py, x, y);
                px = x;
                py = y;
            }
        };
}
