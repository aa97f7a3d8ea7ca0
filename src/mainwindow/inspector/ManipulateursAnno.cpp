/*
 * Turns what is done on the annotation's inspector pages into edits of the selected annotation.
 * table() pairs control names with handlers, and brancherTable hangs these on the controls. Most
 * handlers fill an Edition and hand it to cycleAnno::executer: `ecrire` writes the database row,
 * `miroir` brings the record in memory to the same state. `ecrire` reaches columns by their place
 * in `colonnes`, counted from 1, so the list and the lambda must change together. Values that
 * `miroir` needs from the row travel in a shared_ptr filled by `ecrire`, which therefore has to
 * run first. The function tab goes through ecritureFonction instead.
 */
#include "mainwindow/inspector/ManipulateursAnno.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "controls/temps.h"
#include "functions/OperationsFonctions.h"
#include "functions/Symboles.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/inspector/EcritureFonction.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "texts/tradInspecteur.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/ui/Keyboard.h"

namespace {

using cycleAnno::Cible;
using cycleAnno::Edition;

// Null when the window has no control of that name or when it is of another class, so callers test
// the result.
template <class T>
T* controle(const fw::Window& w, const char* nom)
{
    return dynamic_cast<T*>(w.control(QString::fromLatin1(nom)));
}

QString texteDe(const WinGen& w, const char* nom)
{
    const auto* e = controle<fw::EditField>(w, nom);
    return e ? e->Text() : QString();
}

// A missing slider reads as 0, which a caller cannot tell from a slider standing at 0.
int valeurDe(const WinGen& w, const char* nom)
{
    const auto* s = controle<SuperSlider>(w, nom);
    return s ? s->value : 0;
}

bool caseDe(const WinGen& w, const char* nom)
{
    const auto* c = controle<fw::CheckBox>(w, nom);
    return c && c->Value();
}

// The font and size chosen in the text page's pop-ups, the text of its field.
manipAnno::Boite boiteDesControles(const WinGen& w)
{
    const auto* police = controle<fw::PopupMenu>(w, "PopupMenu2");
    const auto* taille = controle<fw::PopupMenu>(w, "PopupMenu3");
    // The size is the number written in the pop-up's row, not the row's index, which is what the
    // tailleTexte column stores. Without the pop-ups the text is measured with an empty font name
    // and size 0.
    return manipAnno::ajusterTexte(texteDe(w, "EditField2"), police ? police->Text() : QString(),
                                   taille ? fw::toInt(fw::Val(taille->Text())) : 0, caseDe(w, "CheckBox4"),
                                   caseDe(w, "CheckBox5"));
}

// The drawn sliders: one column written live, the undo step left to the gesture.
void curseur(WinGen& w, const char* colonne, int cle, const char* nomCurseur, bool options)
{
    Edition e = cycleAnno::uneColonne(colonne, cle, fw::Variant(valeurDe(w, nomCurseur)));
    e.geste = true;
    e.optionsAffichage = options;
    cycleAnno::executer(w, e);
}

// The time line's backdrop drawn anew from the model (it shows annotations in their colours).
void relancerFond(WinGen& w)
{
    // A calculation still under way would have started from the old colours, so it is stopped
    // before the new one starts.
    w.palette.mPictureCalcul.Kill();
    w.palette.mPictureCalcul.Run();
    w.cScenario.Refresh();
}

// ---- Times.


// The start of the annotation's slide; false when its row cannot be read.
bool debutDiapo(const Cible& c, double& s)
{
    auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select debut from diapositives where id=%1").arg(c.diapo));
    if (!rs || rs->EOF_()) return false;
    s = rs->IdxField(1).DoubleValue();
    return true;
}

// A time refused: the fields show the stored times again, then the inspector is filled anew.
void remettreTemps(WinGen& w, const Cible& c, double s)
{
    // Fields 8 and 9 hold the start and end counted from the slide's start, so s is added back for
    // display: 3 stored on a slide starting at 12 shows as 15. On the sonogram s is 0.
    const dict::Record& r = dict::aProprietes[c.id];
    // Marks the two assignments as the program's own filling rather than the user's typing. It
    // must be lowered again before the inspector is refilled.
    w.affBlock = true;
    if (auto* d = controle<fw::EditField>(w, "EditField42")) d->setText(WinGen::timeDoubleString(s + r.real(8)));
    if (auto* f = controle<fw::EditField>(w, "EditField43")) f->setText(WinGen::timeDoubleString(s + r.real(9)));
    w.affBlock = false;
    w.AffproprAnnotations(c.id);
}

// The start (debut) or the end (fin) from its field, accepted only before the end or after the start.
void changerTemps(WinGen& w, bool debut)
{
    Cible c;
    if (!cycleAnno::cible(w, c)) return;
    double s = 0;
    if (!c.sonagramme && !debutDiapo(c, s)) return;
    // Both fields are read whichever one changed, since the pair is checked together and the width
    // depends on both.
    const double t = WinGen::timeStringDouble(texteDe(w, "EditField42"));
    const double e = WinGen::timeStringDouble(texteDe(w, "EditField43"));
    // Written as a negation so that equal times are refused, and a NaN as well, for which every
    // comparison is false.
    if (!(t < e)) {
        remettreTemps(w, c, c.sonagramme ? 0.0 : s);
        return;
    }
    // Where the sonogram page shown puts the times, in its units, whatever the canvas's size.
    const sonagramme::ReglePage p = gen::reglePageSona();
    const double x = p.unites(t), droite = p.unites(e);
    Edition ed;
    ed.lieu = debut ? "debut" : "fin";
    ed.colonnes = QString::fromLatin1(ed.lieu);
    // The written column comes first in both lists, but the next two swap places: for the end, x
    // stands third because it is only read. Outside the sonogram the list is the time alone.
    ed.colonnesSona = debut ? QStringLiteral("debut,x,w") : QStringLiteral("fin,w,x");
    ed.reconstruirePlan = false;
    ed.listeAnno = true;
    ed.scenario = true;
    ed.ecrire = [=](fw::RecordSet& rs, const Cible& c) {
        if (!c.sonagramme) {
            // Slide times are stored relative to the slide: 15 typed on a slide starting at 12 is
            // written as 3. Only field 1 exists in this case.
            rs.IdxField(1).SetDoubleValue((debut ? t : e) - s);
        } else if (debut) {
            // Moving the start keeps the right edge in place, so both x and the width change.
            rs.IdxField(1).SetDoubleValue(t);
            rs.IdxField(2).SetDoubleValue(x);
            rs.IdxField(3).SetDoubleValue(droite - x);
        } else {
            rs.IdxField(1).SetDoubleValue(e);
            // Moving the end leaves x alone; the width is the distance from the stored x to the
            // new right edge.
            rs.IdxField(2).SetDoubleValue(droite - rs.IdxField(3).DoubleValue());
        }
        return true;
    };
    // Same cases as the row, by record index: 8 start, 9 end, 4 x, 6 width. An index changed here
    // without its column above would leave memory and database apart.
    ed.miroir = [=](dict::Record& r, const Cible& c) {
        if (!c.sonagramme) {
            r.setValue(debut ? 8 : 9, fw::Variant((debut ? t : e) - s));
        } else if (debut) {
            r.setValue(8, fw::Variant(t));
            r.setValue(4, fw::Variant(x));
            r.setValue(6, fw::Variant(p.unites(r.real(9)) - x));
        } else {
            r.setValue(9, fw::Variant(e));
            r.setValue(6, fw::Variant(droite - r.real(4)));
        }
    };
    cycleAnno::executer(w, ed);
}

// ---- The function attached to the selected annotation.

// Its id and the id of its kind's style row; false when none, or while nothing may be written.
bool fonctionAttachee(const WinGen& w, int& fonction, int& style)
{
    Cible c;
    if (!cycleAnno::cible(w, c)) return false;
    // Field 42 holds the function's id, and zero or less means none. The id is also looked up in
    // fProprietes before its record is read, as it may name a function not held there.
    fonction = dict::aProprietes[c.id].integer(42);
    if (fonction <= 0 || !dict::fProprietes.has(fonction)) return false;
    style = dict::fProprietes[fonction].integer(31);
    return true;
}

// One column of the kind's row of fonctionGlobale, shared by every function of the kind.
void styleGlobal(WinGen& w, const char* colonne, int cle, const fw::Variant& v, bool geste)
{
    int fonction = 0, style = 0;
    if (fonctionAttachee(w, fonction, style)) ecritureFonction::ecrireStyle(w, style, colonne, cle, v, geste);
}

// One column of the function's own row.
void styleLocal(WinGen& w, const char* colonne, int cle, const fw::Variant& v)
{
    int fonction = 0, style = 0;
    if (!fonctionAttachee(w, fonction, style)) return;
    // The functions are painted again only when the write went through.
    if (ecritureFonction::ecrireFonction(w, fonction, colonne, cle, v)) ecritureFonction::peindreFonctions(w);
}

// For a style that leaves the text's width alone, so the box is not measured again.
void styleTexte(WinGen& w, const char* colonne, int cle, const char* nomCase)
{
    cycleAnno::executer(w, cycleAnno::uneColonne(colonne, cle, fw::Variant(caseDe(w, nomCase))));
}

// A column that changes the text's width (its font, bold, italic), with the box refitted in the same step.
void colonneEtBoite(WinGen& w, const char* colonne, int cle, const fw::Variant& valeur)
{
    // Measured from the controls, which already show the new choice, and before the edit starts,
    // so the row and the record get the same box.
    const manipAnno::Boite b = boiteDesControles(w);
    Edition e;
    e.lieu = colonne;
    e.colonnes = QString::fromLatin1(colonne) + QStringLiteral(",w,h");
    e.ecrire = [=](fw::RecordSet& rs, const Cible&) {
        rs.IdxField(1).SetValue(valeur);
        // The row takes whole numbers, while the record below keeps the unrounded measures.
        rs.IdxField(2).SetIntegerValue(fw::toInt(b.w));
        rs.IdxField(3).SetIntegerValue(fw::toInt(b.h));
        return true;
    };
    e.miroir = [=](dict::Record& r, const Cible&) {
        r.setValue(cle, valeur);
        r.setValue(6, fw::Variant(b.w));
        r.setValue(7, fw::Variant(b.h));
    };
    cycleAnno::executer(w, e);
}

}  // namespace

namespace manipAnno {

// Both measures are scaled by 1.7: a text measuring 100 by 20 gets a box of 170 by 34.
Boite ajusterTexte(const QString& texte, const QString& police, int taille, bool gras, bool italique)
{
    return {fonctions::largeurTexte(texte, police, taille, gras, italique) * 1.7,
            fonctions::hauteurTexte(texte, police, taille, gras, italique) * 1.7};
}

// The slider counts hundredths of a turn: 25 gives 90° and 33 gives 118.8°. The product is made in
// integers and divided as a real, which keeps the decimals; the 'g' format drops trailing zeros.
QString texteRotation(int valeur)
{
    return tradInspecteur::Trotation() + QStringLiteral(" : ") + QString::number(valeur * 360 / 100.0, 'g', 12) +
           QChar(0x00B0);
}

void EditField1_TextChange(WinGen& w)
{
    cycleAnno::executer(w, cycleAnno::uneColonne("nom", 2, fw::Variant(w.inspecteur.EditField1.Text())));
}

void EditField1_GotFocus(WinGen&) { etat().quiALeFocus = 4; }

void PopupMenu1_Change(WinGen& w)
{
    Cible c;
    if (!cycleAnno::cible(w, c)) return;
    // The last row is the layer manager's command.
    const int calque = WinGen::calqueChoisi(w.inspecteur.PopupMenu1);
    // A negative layer means the chosen row names none, so nothing is written.
    if (calque < 0) return;
    Edition e = cycleAnno::uneColonne("calque", 24, fw::Variant(calque));
    // A change of layer asks for neither the plan nor the sonogram to be rebuilt.
    e.reconstruirePlan = e.reconstruireSona = false;
    // The layer is remembered as the last one chosen only once it is really written.
    if (cycleAnno::executer(w, e)) etat().dernierCalqueSelect = calque;
}

void SmartColorWell1_ColorChange(WinGen& w, const fw::Color& couleur)
{
    Edition e;
    e.lieu = "couleurFond";
    e.colonnes = QStringLiteral("x,y,w,h,image,couleurFond,arrondi,type");
    struct Note {
        bool oui = false;
        int x = 0, y = 0, w = 0, h = 0, image = 0, arrondi = 0;
        QString couleur;
    };
    // Shared by the two lambdas: `ecrire` notes the geometry while the row is open, and `miroir`
    // uses it to make the picture. `oui` stays false for other types, which skips that step.
    auto note = std::make_shared<Note>();
    // Eight columns are selected but only the sixth, the fill colour, is written. The list passed
    // to the note therefore jumps from field 5 to field 7, following the order of Note's members.
    e.ecrire = [couleur, note](fw::RecordSet& rs, const Cible&) {
        rs.IdxField(6).SetStringValue(couleur.ToText());
        if (fw::textEquals(rs.IdxField(8).StringValue(), QStringLiteral("note")))
            *note = {true, rs.IdxField(1).IntegerValue(), rs.IdxField(2).IntegerValue(), rs.IdxField(3).IntegerValue(),
                     rs.IdxField(4).IntegerValue(), rs.IdxField(5).IntegerValue(), rs.IdxField(7).IntegerValue(),
                     couleur.ToText()};
        return true;
    };
    e.miroir = [couleur, note](dict::Record& r, const Cible& c) {
        // A note shows its picture in its fill colour.
        if (note->oui)
            dict::creationImageNote(note->x, note->y, note->w, note->h, note->image, c.diapo, fw::Variant(note->couleur),
                                    note->arrondi, c.sonagramme ? 0 : -1, c.sonagramme ? c.id : -1);
        r.setValue(11, fw::Variant(couleur));
    };
    if (cycleAnno::executer(w, e)) relancerFond(w);
}

// The time line shows this colour too, so its backdrop is redone, but only after a successful
// write.
void SmartColorWell2_ColorChange(WinGen& w, const fw::Color& couleur)
{
    if (cycleAnno::executer(w, cycleAnno::uneColonne("couleurBord", 12, fw::Variant(couleur)))) relancerFond(w);
}

void SuperSlider5_ValueChanged(WinGen& w) { curseur(w, "arrondi", 14, "SuperSlider5", true); }
void SuperSlider6_ValueChanged(WinGen& w) { curseur(w, "tailleBord", 13, "SuperSlider6", true); }
// Transparency is rebuilt in the annotation's own colours, whatever the display options.
void SuperSlider7_ValueChanged(WinGen& w) { curseur(w, "transparence", 16, "SuperSlider7", false); }

void SuperSlider8_ValueChanged(WinGen& w)
{
    const int v = valeurDe(w, "SuperSlider8");
    Edition e = cycleAnno::uneColonne("rotation", 15, fw::Variant(v));
    // The list is widened after uneColonne has filled the edit; rotation must stay first in it.
    e.colonnes = QStringLiteral("rotation,x,y,w,h,x1,x2,y2");
    e.geste = true;
    e.optionsAffichage = true;
    // The label beside the slider follows only a rotation that was accepted, so it does not
    // announce a value left unwritten.
    if (cycleAnno::executer(w, e)) w.inspecteur.StaticText6.setText(texteRotation(v));
}

// The arrows write no column themselves; they step the time field, and do nothing if that control
// is not a `temps`.
void UpDownArrows1_Up(WinGen& w)
{
    if (auto* t = controle<temps>(w, "EditField42")) t->up();
}
void UpDownArrows1_Down(WinGen& w)
{
    if (auto* t = controle<temps>(w, "EditField42")) t->down();
}
void UpDownArrows2_Up(WinGen& w)
{
    if (auto* t = controle<temps>(w, "EditField43")) t->up();
}
void UpDownArrows2_Down(WinGen& w)
{
    if (auto* t = controle<temps>(w, "EditField43")) t->down();
}

void EditField42_TextChange(WinGen& w) { changerTemps(w, true); }
void EditField43_TextChange(WinGen& w) { changerTemps(w, false); }

// Bold and italic change the text's width.
void CheckBox4_Action(WinGen& w) { colonneEtBoite(w, "texteGras", 19, fw::Variant(caseDe(w, "CheckBox4"))); }
void CheckBox5_Action(WinGen& w) { colonneEtBoite(w, "texteItalic", 20, fw::Variant(caseDe(w, "CheckBox5"))); }
void CheckBox6_Action(WinGen& w) { styleTexte(w, "texteSouligne", 21, "CheckBox6"); }

void PopupMenu2_Change(WinGen& w) { colonneEtBoite(w, "police", 17, fw::Variant(w.inspecteur.PopupMenu2.Text())); }

void PopupMenu3_Change(WinGen& w)
{
    const auto* m = controle<fw::PopupMenu>(w, "PopupMenu3");
    // No row chosen gives a negative index, which must not reach the column.
    if (!m || m->ListIndex() < 0) return;
    // The column stores the row's index, while the box is measured from the size written in that
    // row.
    const int ligne = m->ListIndex();
    const Boite b = boiteDesControles(w);
    const int lw = fw::toInt(b.w), lh = fw::toInt(b.h);
    // The annotation's corner, read from the row by `ecrire` and used again by `miroir` for the
    // far corner.
    auto coin = std::make_shared<std::pair<int, int>>();
    Edition e;
    e.lieu = "tailleTexte";
    e.colonnes = QStringLiteral("tailleTexte,w,h,x2,y2,x,y");
    e.ecrire = [=](fw::RecordSet& rs, const Cible&) {
        *coin = {rs.IdxField(6).IntegerValue(), rs.IdxField(7).IntegerValue()};
        rs.IdxField(1).SetIntegerValue(ligne);
        rs.IdxField(2).SetIntegerValue(lw);
        rs.IdxField(3).SetIntegerValue(lh);
        // The far corner must follow the new box: x 40 with a width of 100 puts x2 at 140. x and y
        // themselves are only read.
        rs.IdxField(4).SetIntegerValue(coin->first + lw);
        rs.IdxField(5).SetIntegerValue(coin->second + lh);
        return true;
    };
    e.miroir = [=](dict::Record& r, const Cible&) {
        r.setValue(18, fw::Variant(ligne));
        r.setValue(6, fw::Variant(b.w));
        r.setValue(7, fw::Variant(b.h));
        r.setValue(41, fw::Variant(coin->first + lw));
        r.setValue(43, fw::Variant(coin->second + lh));
    };
    cycleAnno::executer(w, e);
}

void EditField2_TextChange(WinGen& w)
{
    const QString texte = texteDe(w, "EditField2");
    const Boite b = boiteDesControles(w);
    Edition e;
    e.lieu = "texte";
    // Typing refits the width only. The height is left as it was, and tailleTexte is selected
    // without being written.
    e.colonnes = QStringLiteral("texte,w,tailleTexte");
    e.ecrire = [=](fw::RecordSet& rs, const Cible&) {
        rs.IdxField(1).SetStringValue(texte);
        rs.IdxField(2).SetIntegerValue(fw::toInt(b.w));
        return true;
    };
    e.miroir = [=](dict::Record& r, const Cible&) {
        r.setValue(33, fw::Variant(texte));
        r.setValue(6, fw::Variant(b.w));
    };
    cycleAnno::executer(w, e);
}

void EditField2_GotFocus(WinGen&) { etat().quiALeFocus = 5; }

void PopupMenu8_Change(WinGen& w)
{
    const int ligne = w.inspecteurPages.PopupMenu8.ListIndex();
    // For this pop-up the x1 column carries the chosen row's index rather than a position.
    if (ligne >= 0) cycleAnno::executer(w, cycleAnno::uneColonne("x1", 40, fw::Variant(ligne)));
}

void CheckBox60_Action(WinGen& w)
{
    Edition e = cycleAnno::uneColonne("visible", 23, fw::Variant(w.inspecteurPages.CheckBox60.Value()));
    e.reconstruirePlan = e.reconstruireSona = false;
    cycleAnno::executer(w, e);
}

// Colours every function of the same kind through their shared style row; SmartColorWell25 colours
// one function alone.
void SmartColorWell24_ColorChange(WinGen& w, const fw::Color& c) { styleGlobal(w, "couleurT", 2, fw::Variant(c), false); }
void SuperSlider15_ValueChanged(WinGen& w)
{
    // The sonogram keeps a size of its own.
    const bool sona = etatExiste() && etat().sonnaAffichage;
    styleGlobal(w, sona ? "tailleSona" : "taille", sona ? 9 : 7, fw::Variant(w.inspecteurPages.SuperSlider15.value), true);
}
void AquaButton51_Action(WinGen& w)
{
    // Tested before the slider is touched, so a locked edition leaves it where it stood.
    if (!etatExiste() || etat().editionVerrouillee()) return;
    // A plain assignment reports nothing: the button writes once, through the slider's own write.
    SuperSlider& s = w.inspecteurPages.SuperSlider15;
    s.value = 50;
    s.Refresh();
    SuperSlider15_ValueChanged(w);
}
void SuperSlider16_ValueChanged(WinGen& w)
{
    styleGlobal(w, "transparence", 8, fw::Variant(w.inspecteurPages.SuperSlider16.value), true);
}
void CheckBox2_Action(WinGen& w)
{
    const bool propre = w.inspecteurPages.CheckBox2.Value();
    // The function's own colour can be picked only while the box is ticked.
    w.inspecteurPages.SmartColorWell25.setEnabled(propre);
    styleLocal(w, "couleurAc", 30, fw::Variant(propre));
}
void SmartColorWell25_ColorChange(WinGen& w, const fw::Color& c) { styleLocal(w, "couleurT", 28, fw::Variant(c)); }

void AquaButton36_Action(WinGen& w)
{
    // Sonogram: the end follows the new right edge, at the page's scale.
    const sonagramme::ReglePage regle = gen::reglePageSona();
    const int W = regle.largeur;
    struct Boite {
        int x = 0, y = 0, w = 0, h = 0;
        double fin = 0;
    };
    // Filled from the row by `ecrire` and read again by `miroir`. The picture's own size, imageW
    // and imageH, becomes the annotation's w and h here.
    auto b = std::make_shared<Boite>();
    Edition e;
    e.lieu = "imageW";
    e.colonnes = QStringLiteral("w,h,x2,y2,x,y,imageW,imageH,fin");
    e.optionsAffichage = true;
    e.scenario = true;
    e.listeAnno = true;
    e.ecrire = [=](fw::RecordSet& rs, const Cible& c) {
        *b = {rs.IdxField(5).IntegerValue(), rs.IdxField(6).IntegerValue(), rs.IdxField(7).IntegerValue(),
              rs.IdxField(8).IntegerValue(), rs.IdxField(9).DoubleValue()};
        rs.IdxField(1).SetIntegerValue(b->w);
        rs.IdxField(2).SetIntegerValue(b->h);
        // With x 100 and a picture 300 wide, x2 becomes 400, and on the sonogram the end becomes
        // the time found at 400.
        rs.IdxField(3).SetIntegerValue(b->x + b->w);
        rs.IdxField(4).SetIntegerValue(b->y + b->h);
        // A page of zero width gives no scale to turn a position into a time, so the end is left
        // alone. `miroir` repeats the same test to stay in step with the row.
        if (c.sonagramme && W > 0) {
            b->fin = regle.temps(b->x + b->w);
            rs.IdxField(9).SetDoubleValue(b->fin);
        }
        return true;
    };
    e.miroir = [=](dict::Record& r, const Cible& c) {
        r.setValue(6, fw::Variant(b->w));
        r.setValue(7, fw::Variant(b->h));
        r.setValue(41, fw::Variant(b->x + b->w));
        r.setValue(43, fw::Variant(b->y + b->h));
        if (c.sonagramme && W > 0) r.setValue(9, fw::Variant(b->fin));
    };
    // The annotation stays selected, its page showing the new size.
    const int id = w.manipulateursAnno.affichee.id;
    if (cycleAnno::executer(w, e)) w.AffproprAnnotations(id);
}

void PagePanel1_Change(WinGen& w)
{
    // This handler holds the panel's only Change slot, so the inspector's own page change has to
    // be called from here.
    w.inspecteur.PagePanel1_Change();
    if (!w.affBlock && w.inspecteur.PagePanel1.Value() == 11 && etatExiste() && etat().dbProjet && w.annoSelect > 0) {
        // The sonogram's annotations share one table, while each slide has its own: slide 7 reads
        // from d7.
        const QString table = etat().sonnaAffichage ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(w.diapo);
        auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select type from ") + table +
                                            QStringLiteral(" where id=") + QString::number(w.annoSelect));
        if (rs && !rs->EOF_()) {
            const QString genre = rs->IdxField(1).StringValue();
            // AquaButton30 is enabled for the type "texte" alone, AquaButton31 for "ligne" and
            // "liaison"; another type disables both. When the row is not found they keep their
            // state.
            if (auto* t = controle<AquaButton>(w, "AquaButton30"))
                t->setIsEnabled(fw::textEquals(genre, QStringLiteral("texte")));
            if (auto* f = controle<AquaButton>(w, "AquaButton31"))
                f->setIsEnabled(fw::textEquals(genre, QStringLiteral("ligne")) ||
                                fw::textEquals(genre, QStringLiteral("liaison")));
        }
    }
    w.inspecteur.PagePanel1.Refresh();
    w.SetFocus();
}

void tHistoAnno_Action(WinGen& w)
{
    // While the mouse button is down the timer's mode is left untouched. At the first call after
    // release it is stopped and one undo step recorded, so a whole drag is undone at once.
    if (fw::System::MouseDown()) return;
    w.palette.tHistoAnno.Mode = 0;
    if (etatExiste() && etat().dbProjet) historique::addHistorique();
}

// Each row fills the slot its event uses, `couleur` for ColorChange and `simple` for the rest, the
// other being null. The array is static because the span returned only points at it.
std::span<const Manipulateur> table()
{
    static const Manipulateur t[] = {
        {"EditField1", Evenement::TextChange, &EditField1_TextChange, nullptr},
        {"EditField1", Evenement::GotFocus, &EditField1_GotFocus, nullptr},
        {"PopupMenu1", Evenement::Change, &PopupMenu1_Change, nullptr},
        {"SmartColorWell1", Evenement::ColorChange, nullptr, &SmartColorWell1_ColorChange},
        {"SmartColorWell2", Evenement::ColorChange, nullptr, &SmartColorWell2_ColorChange},
        {"SuperSlider5", Evenement::ValueChanged, &SuperSlider5_ValueChanged, nullptr},
        {"SuperSlider6", Evenement::ValueChanged, &SuperSlider6_ValueChanged, nullptr},
        {"SuperSlider7", Evenement::ValueChanged, &SuperSlider7_ValueChanged, nullptr},
        {"SuperSlider8", Evenement::ValueChanged, &SuperSlider8_ValueChanged, nullptr},
        {"UpDownArrows1", Evenement::Up, &UpDownArrows1_Up, nullptr},
        {"UpDownArrows1", Evenement::Down, &UpDownArrows1_Down, nullptr},
        {"UpDownArrows2", Evenement::Up, &UpDownArrows2_Up, nullptr},
        {"UpDownArrows2", Evenement::Down, &UpDownArrows2_Down, nullptr},
        {"EditField42", Evenement::TextChange, &EditField42_TextChange, nullptr},
        {"EditField43", Evenement::TextChange, &EditField43_TextChange, nullptr},
        {"CheckBox4", Evenement::Action, &CheckBox4_Action, nullptr},
        {"CheckBox5", Evenement::Action, &CheckBox5_Action, nullptr},
        {"CheckBox6", Evenement::Action, &CheckBox6_Action, nullptr},
        {"PopupMenu2", Evenement::Change, &PopupMenu2_Change, nullptr},
        {"PopupMenu3", Evenement::Change, &PopupMenu3_Change, nullptr},
        {"EditField2", Evenement::TextChange, &EditField2_TextChange, nullptr},
        {"EditField2", Evenement::GotFocus, &EditField2_GotFocus, nullptr},
        {"PopupMenu8", Evenement::Change, &PopupMenu8_Change, nullptr},
        {"CheckBox60", Evenement::Action, &CheckBox60_Action, nullptr},
        {"AquaButton36", Evenement::Action, &AquaButton36_Action, nullptr},
        {"SmartColorWell24", Evenement::ColorChange, nullptr, &SmartColorWell24_ColorChange},
        {"SuperSlider15", Evenement::ValueChanged, &SuperSlider15_ValueChanged, nullptr},
        {"AquaButton51", Evenement::Action, &AquaButton51_Action, nullptr},
        {"SuperSlider16", Evenement::ValueChanged, &SuperSlider16_ValueChanged, nullptr},
        {"CheckBox2", Evenement::Action, &CheckBox2_Action, nullptr},
        {"SmartColorWell25", Evenement::ColorChange, nullptr, &SmartColorWell25_ColorChange},
        {"PagePanel1", Evenement::Change, &PagePanel1_Change, nullptr},
    };
    return t;
}

}  // namespace manipAnno

void manipAnno::brancherTable(WinGen& w, std::span<const Manipulateur> t)
{
    for (const Manipulateur& m : t) {
        fw::Control* c = w.control(QString::fromLatin1(m.controle));
        // A name without a control is passed over silently, so a misspelt row shows up only as a
        // control that does nothing.
        if (!c) continue;
        // The pointer is copied out of the row, so the closure does not depend on the table. The
        // window is held by reference and must outlive its handlers.
        const auto f = m.simple;
        const auto appel = [&w, f] { f(w); };
        switch (m.evenement) {
        case Evenement::TextChange:
            if (auto* e = dynamic_cast<fw::EditField*>(c)) e->TextChange = appel;
            break;
        case Evenement::GotFocus: c->GotFocus = appel; break;
        case Evenement::Action:
            // Action is a separate member of each class, hence one cast per class. A control of
            // another class stays unbound.
            if (auto* b = dynamic_cast<fw::CheckBox*>(c)) b->Action = appel;
            else if (auto* a = dynamic_cast<AquaButton*>(c)) a->Action = appel;
            else if (auto* v = dynamic_cast<fw::BevelButton*>(c)) v->Action = appel;
            break;
        case Evenement::Change:
            if (auto* p = dynamic_cast<fw::PopupMenu*>(c)) p->Change = appel;
            else if (auto* pp = dynamic_cast<fw::PagePanel*>(c)) pp->Change = appel;
            break;
        case Evenement::ValueChanged:
            if (auto* s = dynamic_cast<SuperSlider*>(c)) s->ValueChanged = appel;
            break;
        case Evenement::ColorChange:
            // The only event that passes a value, so it needs its own closure instead of `appel`.
            if (auto* s = dynamic_cast<SmartColorWell*>(c))
                s->ColorChange = [&w, g = m.couleur](const fw::Color& couleur) { g(w, couleur); };
            break;
        case Evenement::Up:
            if (auto* a = dynamic_cast<fw::UpDownArrows*>(c)) a->Up = appel;
            break;
        case Evenement::Down:
            if (auto* a = dynamic_cast<fw::UpDownArrows*>(c)) a->Down = appel;
            break;
        }
    }
}

void ManipulateursAnno::brancher(WinGen& w)
{
    manipAnno::brancherTable(w, manipAnno::table());
    // The gesture timer of the sliders, unless its own area gave it an action already.
    if (!w.palette.tHistoAnno.Action) w.palette.tHistoAnno.Action = [&w] { manipAnno::tHistoAnno_Action(w); };
    // The font list: element i is row i - 1 of the font pop-up, element 0 empty.
    fw::PopupMenu& polices = w.inspecteur.PopupMenu2;
    // The pop-up is filled here only if it is still empty; the copy below would otherwise hold no
    // font at all.
    if (polices.ListCount() == 0) w.inspecteur.PopupMenu2_Open();
    // Starts the list again at its one empty element, so a second call does not append the fonts
    // twice. The font of row 0 lands at element 1.
    w.listePolice.assign(1, QString());
    for (int i = 0; i < polices.ListCount(); ++i) w.listePolice.push_back(polices.List(i));
}
