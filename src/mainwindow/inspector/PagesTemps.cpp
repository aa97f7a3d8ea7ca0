/*
 * Runs the slide, marker and cursor pages of the inspector, and the removal of project pictures.
 * An AffPropr filler reads one row, records its id as the object its page shows, and sets the
 * controls under affBlock. A later change of a control goes through its handler to ecrire, which
 * writes the row the page was filled with and then mirrors it in the model; the handler then
 * repaints and takes the undo step. The two "apply to all" buttons write a whole table in one
 * statement and touch the model after the commit. PagesTemps::brancher ties the handlers to the
 * controls by name.
 */
#include "mainwindow/inspector/PagesTemps.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "model/Historique.h"
#include "stores/EcrituresRefusees.h"
#include "controls/AddRemoveButtons.h"
#include "controls/Images.h"
#include "import/WinImage.h"
#include "controls/temps.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinLien.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/inspector/ManipulateursAnno.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"
#include "startwindow/ouverture/FinOuverture.h"
#include "model/shapes/AnnoBuilder.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinMarqueur.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"

#include <QStandardPaths>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using manipAnno::Evenement;
using manipAnno::Manipulateur;

// Null when the window has no control of that name or when it is of another class, so a caller has
// one pointer to test before use.
template <class T>
T* controle(const WinGen& w, const char* nom)
{
    return dynamic_cast<T*>(w.control(QString::fromLatin1(nom)));
}

// A missing field reads as empty text, the same as a field left blank.
QString texte(const WinGen& w, const char* nom)
{
    const auto* e = controle<fw::EditField>(w, nom);
    return e ? e->Text() : QString();
}

// The comparison is made only for a field without the focus and a text without line breaks; in the
// other cases the text is set again even if it is the same.
void mettreTexte(const WinGen& w, const char* nom, const QString& t)
{
    auto* e = controle<fw::EditField>(w, nom);
    if (!e) return;
    // A field away from the keyboard that already shows the text is left alone: set again, it is laid out and
    // repainted for nothing at each slide chosen.
    if (!e->hasFocus() && !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r')) && e->Text() == t) return;
    e->setText(t);
}

// The number a field's text begins with, as a whole number.
int entier(const WinGen& w, const char* nom) { return fw::toInt(fw::Val(texte(w, nom))); }

// A missing box counts as unticked.
bool coche(const WinGen& w, const char* nom)
{
    const auto* c = controle<fw::CheckBox>(w, nom);
    return c && c->Value();
}

void cocher(const WinGen& w, const char* nom, bool v)
{
    if (auto* c = controle<fw::CheckBox>(w, nom)) c->setValue(v);
}

// Takes the control as its base class, without a cast, so the same call serves fields, arrows,
// pop-ups and sliders.
void activer(const WinGen& w, const char* nom, bool v)
{
    if (auto* c = w.control(QString::fromLatin1(nom))) c->setEnabled(v);
}

// A missing slider reads as 0, which a caller cannot tell from a slider standing at 0.
int valeurCurseur(const WinGen& w, const char* nom)
{
    const auto* s = controle<SuperSlider>(w, nom);
    return s ? s->value : 0;
}

// Moves the time field by its own step, up or down. Nothing is stored by this function itself.
void pas(const WinGen& w, const char* nom, bool haut)
{
    if (auto* t = controle<temps>(w, nom)) haut ? t->up() : t->down();
}

// One column's value: its place in the model record (0: the model keeps its own) and the value as the table
// keeps it (a colour: its text in the table, the colour itself in the model).
struct Valeur {
    int cle;
    fw::Variant v;
};

// The write of one row of a page: nothing while filling, while locked, without an object or a row for it. A
// write refused (a full disk) is undone and said, and the page (`remplir`) shows again what the row holds: the
// field typed in is given back its stored value.
bool ecrire(WinGen& w, const char* table, int id, const char* colonnes, std::initializer_list<Valeur> valeurs,
            dict::IdStore<dict::Record>& modele, void (WinGen::*remplir)(int))
{
    // affBlock is tested here so that a filler setting a control does not write back the value it
    // has just read. An id of 0 is what a page holds after a fill that found no row.
    if (w.affBlock || !etatExiste() || etat().editionVerrouillee() || id <= 0) return false;
    const std::vector<Valeur> vs(valeurs);
    bool refusee = false;
    cycleAnno::Relu relu = cycleAnno::Relu::Telle;
    const bool ok = cycleAnno::ecrireLigne(QStringLiteral("select %1 from %2 where id=%3")
                                               .arg(QLatin1String(colonnes), QLatin1String(table))
                                               .arg(id),
                                           [&vs](fw::RecordSet& rs) {
                                                // Fields are numbered from 1 and matched by position
                                                // alone: the values must be given in the order of
                                                // the names in `colonnes`. With "x,x2", the first
                                                // value goes to x and the second to x2.
                                                int i = 1;
                                                for (const Valeur& v : vs) {
                                                    // The table keeps a colour as text, which the
                                                    // fillers turn back with Color::FromText; a colour
                                                    // stored in another form would not be read back as
                                                    // the same one.
                                                    if (v.v.Type() == fw::Variant::TypeColor)
                                                        rs.IdxField(i).SetStringValue(v.v.ColorValue().ToText());
                                                    else
                                                        rs.IdxField(i).SetValue(v.v);
                                                    ++i;
                                                }
                                                return true;
                                            },
                                            colonnes, &refusee, &relu);
    const auto remontrer = [&w, remplir, id] { (w.*remplir)(id); };
    // The page is filled again only when the write was refused. Any other failure just returns
    // false, which tells the handler to skip its repaint and its undo step.
    if (!ok) {
        if (refusee) cycleAnno::remontrer(remontrer);
        return false;
    }
    // When this check fails the model keeps its old values and the caller stops, as after a failed
    // write; the page is filled again only if the row was Illisible.
    if (!cycleAnno::relueGardee(w, relu, QString::fromLatin1(colonnes))) {
        if (relu == cycleAnno::Relu::Illisible) cycleAnno::remontrer(remontrer);
        return false;
    }
    // The model follows the base and never goes ahead of it. An id without a record in the model
    // is passed over, and the write still counts as done.
    if (dict::Record* r = modele.find(id))
        for (const Valeur& v : vs)
            if (v.cle > 0) r->setValue(v.cle, v.v);
    // Rewritten as written: the model holds the row the base kept, and the page shows it.
    cycleAnno::prendreReecrite(relu, QString::fromLatin1(table), id, modele, remontrer);
    return true;
}

// A write of every row of a table that the base refused or dropped: nothing of it stays, and the user is told.
void refuser(fw::Database& db, const char* lieu)
{
    // The failure is taken from the connection before the rollback, so that what is reported
    // describes the refused write and not the rollback that follows it.
    const erreurs::EchecBase e = erreurs::echecDe(db);
    db.Rollback();
    erreurs::signalerEchecEcriture(e, QString::fromLatin1(lieu));
}

// Writes to the slide the page was filled with, which need not be the slide shown at that moment.
// The handlers compare the two ids where that matters.
bool ecrireDiapo(WinGen& w, const char* colonnes, std::initializer_list<Valeur> valeurs)
{
    return ecrire(w, "diapositives", pagesTemps::diapoPage(w), colonnes, valeurs, dict::dProprietes,
                  &WinGen::AffProprDiapo);
}

// False means that nothing is to be repainted and no undo step taken; the page has already been
// put right by then if the write was refused.
bool ecrireMarqueur(WinGen& w, const char* colonnes, std::initializer_list<Valeur> valeurs)
{
    return ecrire(w, "marqueurs", w.pagesTemps.marqueurAffiche, colonnes, valeurs, dict::mProprietes,
                  &WinGen::AffProprMarqueurs);
}

bool ecrireCurseur(WinGen& w, const char* colonnes, std::initializer_list<Valeur> valeurs)
{
    return ecrire(w, "curseur", w.pagesTemps.curseurAffiche, colonnes, valeurs, dict::cProprietes,
                  &WinGen::AffProprCurseur);
}

// A slide's background composed again from its row (made when next read); the current slide's is the plan's
// backdrop again at once, with its picture masks cut anew.
void refaireFond(WinGen& w, int diapo)
{
    // The cached picture goes first, so that what is composed next starts from the row just
    // written. enrImageFond takes no id, hence the test: it is called only when the slide changed
    // is the current one.
    cachesProjet().imageFond.remove(diapo);
    if (diapo == w.diapo) w.enrImageFond();
    w.redessincPlan = true;
}

// The plan is marked for redrawing before its Refresh, so that the repaint finds the mark already
// set.
void peindre(WinGen& w, bool plan, bool scenario)
{
    if (plan) {
        w.redessincPlan = true;
        w.cPlan.Refresh();
    }
    if (scenario) w.cScenario.Refresh();
}

void BevelButton111(WinGen& w, bool actif) { w.palette.BevelButton111.setEnabled(actif); }

// The start of a slide: editable unless it is the first instant or the slides' track is locked.
void reglerDebut(WinGen& w)
{
    // Judged from the text in the field, not from the row, so the field must hold its new text
    // before this is called. "00:00:00" disables the field and its arrows; "00:00:05" enables them
    // when the track is not locked.
    const bool actif = texte(w, "EditField4") != QLatin1String("00:00:00") && !etat().lockScenario[4];
    activer(w, "EditField4", actif);
    activer(w, "UpDownArrows3", actif);
}

// The pop-up's row of picture `image` (its rows after the first two in the order of the pictures' ids), -1
// when it has none.
int rangImage(const fw::PopupMenu& m, int image)
{
    // A binary search, right only while the tags rise from row 2 on, as lireImages lays them out.
    // With tags 3, 7 and 9 in rows 2 to 4, picture 7 narrows to row 3 and is returned; picture 8
    // narrows to row 4, whose tag is 9, and gives -1.
    int bas = 2, haut = m.ListCount();
    while (bas < haut) {
        const int milieu = bas + (haut - bas) / 2;
        if (m.RowTag(milieu).IntegerValue() < image) bas = milieu + 1;
        else haut = milieu;
    }
    return bas < m.ListCount() && m.RowTag(bas).IntegerValue() == image ? bas : -1;
}

// Holds affBlock for one filling.
struct Remplissage {
    // Being a destructor's work, the release also happens when a filler returns early. It sets
    // false whatever the flag was before, so code that may run inside a filling saves and restores
    // the flag itself, as lireImages does.
    explicit Remplissage(WinGen& w) : w(w) { w.affBlock = true; }
    ~Remplissage() { w.affBlock = false; }
    WinGen& w;
};

// Gives null for a bad id, a missing project and a missing row alike. The fillers then read by
// column position, and those positions are the same numbers as the model's keys: a column moved in
// the table would shift both.
std::unique_ptr<fw::RecordSet> ligne(const char* table, int id)
{
    if (!etatExiste() || !etat().dbProjet || id <= 0) return nullptr;
    // Read to be shown, never written back through, at each object chosen: the statement is kept prepared.
    auto rs = etat().dbProjet->SQLSelectKept(QStringLiteral("select * from %1 where id=?1").arg(QLatin1String(table)),
                                             {fw::Variant(id)});
    if (!rs || rs->EOF_()) return nullptr;
    return rs;
}

// The controls of a marker's type (popup row 0 to 5) from its row: the target button, its label, the address
// and the automatic box; for a linked file, its name or the warning that it is not found.
void afficherType(WinGen& w, fw::RecordSet& rs, int rang)
{
    // No row chosen (-1) leaves the controls as they stand.
    if (rang < 0 || rang > 5) return;
    auto* bouton = controle<AquaButton>(w, "AquaButton45");
    auto* etiquette = controle<fw::StaticText>(w, "StaticText81");
    // Row 1 jumps to a time and rows 3 to 5 point to a file, so these use the button. Row 0 has no
    // target, and row 2 has the address field instead.
    const bool cible = rang == 1 || rang >= 3;
    if (bouton) {
        bouton->setIsEnabled(cible);
        if (rang == 1) bouton->setCaption(tradWinMarqueur::T5());
        else if (rang >= 3) bouton->setCaption(tradGeneral::Tchoisir());
    }
    activer(w, "StaticText81", cible);
    activer(w, "EditField23", rang == 2);
    activer(w, "CheckBox22", rang != 0);
    // The address is this marker's own, greyed or not: another kind's marker shown before leaves none of its own.
    mettreTexte(w, "EditField23", rs.IdxField(8).StringValue());
    QString texte;
    bool manquant = false;
    if (rang == 1) texte = WinGen::timeDoubleString(rs.IdxField(7).DoubleValue());
    if (rang >= 3) {
        // Rows 3, 4 and 5 read columns 9, 10 and 17. These must stay the keys of the `liens` table
        // in AquaButton45_Action, or a file chosen there would not be the one shown here.
        const QString chemin = rs.IdxField(rang == 3 ? 9 : rang == 4 ? 10 : 17).StringValue();
        const fw::FolderItem f = chemin.isEmpty() ? fw::FolderItem() : projet::resoudreLien(etat().CheminProjet, chemin);
        // Only a stored path that leads to no file raises the warning; a marker with no path yet
        // shows an empty label and no warning.
        manquant = !chemin.isEmpty() && !f.IsValid();
        if (f.IsValid()) texte = f.Name();
    }
    // Set for every type, with an empty text for rows 0 and 2, so that the time or file name of
    // the marker shown before does not stay.
    if (etiquette) etiquette->setText(texte);
    if (fw::Control* alerte = w.control(QStringLiteral("Canvas21"))) alerte->setVisible(manquant);
}

}  // namespace

namespace pagesTemps {

void PopupMenu6_Change(WinGen& w)
{
    const auto* m = controle<fw::PopupMenu>(w, "PopupMenu6");
    const int rang = m ? m->ListIndex() : -1;
    // The pop-up counts from 0 and the table from 1: row 3 is stored as type 4. AffProprMarqueurs
    // takes the 1 off again.
    if (rang >= 0 && ecrireMarqueur(w, "type", {{6, fw::Variant(rang + 1)}})) cycleAnno::annuler(w, false);
    if (!etatExiste() || !etat().dbProjet) return;
    // The flag is saved and put back, not simply cleared, because this handler may run while the
    // page is being filled. It must be up during afficherType, which sets the address field: the
    // field's handler would otherwise store the address and add an undo step.
    const bool bloque = w.affBlock;
    w.affBlock = true;
    if (auto rs = ligne("marqueurs", w.pagesTemps.marqueurAffiche)) afficherType(w, *rs, rang);
    w.affBlock = bloque;
    peindre(w, false, true);
}

// The id is 0 when the last fill found no row, and ecrire refuses that.
int diapoPage(const WinGen& w) { return w.pagesTemps.diapoAffichee; }

void lireImages(WinGen& w)
{
    auto* m = controle<fw::PopupMenu>(w, "PopupMenu4");
    if (!m || !etatExiste() || !etat().dbProjet) return;
    fw::Database& db = *etat().dbProjet;
    // Taken before the pictures are read, so the stamp kept is never newer than the rows it stands
    // for.
    const std::uint64_t tampon = db.WriteStamp();
    // The read is skipped when the base has not been written to since the last one. A stamp of 0
    // never counts as unchanged, and neither does a pop-up without its two fixed rows.
    if (tampon != 0 && tampon == w.pagesTemps.imagesLues && m->ListCount() >= 2) return;
    std::vector<std::pair<QString, int>> images;
    // The order by id is what rangImage's search relies on. Pictures without the `fond` mark are
    // left out, and a failed select leaves just the two fixed rows.
    if (auto rs = db.SQLSelectKept(QStringLiteral("select id,nom,fond from images order by id")))
        for (; !rs->EOF_(); rs->MoveNext())
            if (rs->IdxField(3).BooleanValue()) images.emplace_back(rs->IdxField(2).StringValue(), rs->IdxField(1).IntegerValue());
    w.pagesTemps.imagesLues = tampon;
    // The stamp moves with writes that have nothing to do with pictures, so the rows are compared
    // before they are rebuilt: the count (two fixed rows more than the pictures), the two fixed
    // texts, then each name and tag. The tag's type is tested before its number is read.
    const auto memes = [&] {
        if (m->ListCount() != int(images.size()) + 2 || m->List(0) != tradInspecteur::TchoixImage() ||
            m->List(1) != QStringLiteral("-"))
            return false;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const int row = int(i) + 2;
            const fw::Variant tag = m->RowTag(row);
            if (m->List(row) != images[i].first || tag.Type() != fw::Variant::TypeInteger ||
                tag.IntegerValue() != images[i].second)
                return false;
        }
        return true;
    };
    if (memes()) return;
    // The choice as a picture (or the first row): it stays chosen in the new rows, where it still is.
    const int rang = m->ListIndex();
    // Remembered by picture id, since a picture added or removed shifts the rows below it.
    const int choisie = rang >= 2 ? m->RowTag(rang).IntegerValue() : 0;
    // Emptying the pop-up and choosing a row again must not be taken for a user's choice:
    // PopupMenu4_Change writes nothing while the flag is up. The old value is restored because
    // AffProprDiapo calls this with the flag already raised.
    const bool bloque = w.affBlock;
    w.affBlock = true;
    m->DeleteAllRows();
    // All the rows at once: the pop-up fits its rows to its width once, not once a row.
    QStringList rangees{tradInspecteur::TchoixImage(), QStringLiteral("-")};
    for (const auto& image : images) rangees << image.first;
    m->AddRows(rangees);
    // The tags have to be in place before the choice is restored, because rangImage finds the row
    // by them.
    for (std::size_t i = 0; i < images.size(); ++i) m->setRowTag(int(i) + 2, fw::Variant(images[i].second));
    // Rows 0 and 1 never move. A picture row is looked up again, and a picture that is gone gives
    // -1, which leaves no row chosen.
    if (rang == 0 || rang == 1) m->setListIndex(rang);
    else if (rang >= 2) m->setListIndex(rangImage(*m, choisie));
    w.affBlock = bloque;
}

// ---- Slide page.

void EditField3_TextChange(WinGen& w)
{
    if (!ecrireDiapo(w, "nom", {{2, fw::Variant(texte(w, "EditField3"))}})) return;
    peindre(w, false, true);
    cycleAnno::annuler(w, false);
}

void SmartColorWell4_ColorChange(WinGen& w, const fw::Color& c)
{
    if (!ecrireDiapo(w, "couleurFond", {{3, fw::Variant(c)}})) return;
    const int id = diapoPage(w);
    // The plain background on view belongs to the current slide, so it takes the colour only when
    // that is the slide edited.
    if (id == w.diapo) {
        w.fondBlanc.FillColor = c;
        w.fondBlanc.Refresh();
    }
    // While the slides' track is shown the background is composed again; while it is hidden the
    // cached picture is merely dropped, to be made when next read.
    if (etat().eyeScenario[4]) refaireFond(w, id);
    else cachesProjet().imageFond.remove(id);
    peindre(w, true, true);
    cycleAnno::annuler(w, false);
}

void CheckBox18_Action(WinGen& w)
{
    const bool montre = coche(w, "CheckBox18");
    if (ecrireDiapo(w, "imageVisible", {{4, fw::Variant(montre)}})) {
        const auto* m = controle<fw::PopupMenu>(w, "PopupMenu4");
        const int rang = m ? m->ListIndex() : -1;
        // The palette button needs both a shown picture and a chosen one. With the box ticked and
        // no row or the separator chosen, it keeps the state it had.
        if (!montre || rang == 0) BevelButton111(w, false);
        else if (rang > 1) BevelButton111(w, true);
        refaireFond(w, diapoPage(w));
        dict::MAJAnnoNote();
        peindre(w, true, true);
        cycleAnno::annuler(w, false);
    }
    activer(w, "PopupMenu4", montre);
    activer(w, "SuperSlider13", montre);
}

void EditField12_TextChange(WinGen& w)
{
    if (!ecrireDiapo(w, "commentaire", {{15, fw::Variant(texte(w, "EditField12"))}})) return;
    cycleAnno::annuler(w, false);
}

void EditField4_TextChange(WinGen& w)
{
    // The guard is repeated here because the last branch fills the page again. During a filling it
    // would otherwise start another filling from inside the first.
    if (!w.affBlock && etatExiste() && !etat().editionVerrouillee()) {
        const int id = diapoPage(w);
        const double t = WinGen::timeStringDouble(texte(w, "EditField4"));
        // The start must lie strictly before the end: with a duration of 60, a start of 59 is
        // stored and a start of 60 is turned down.
        if (t < etat().dureeMax) {
            if (ecrireDiapo(w, "debut", {{6, fw::Variant(t)}})) {
                // Called once the model holds the new start, since the slide to show may no longer
                // be the same.
                w.aDiapoMAJ();
                peindre(w, false, true);
                cycleAnno::annuler(w, false);
            }
        } else if (id > 0) {
            // At or past the end of the sound: the stored start is shown again.
            w.AffProprDiapo(id);
            // The filler has already set the state of the field and its arrows.
            return;
        }
    }
    // Reached after a stored start, and also when nothing was written: the text decides, so typing
    // the first instant disables the field and its arrows.
    if (etatExiste()) reglerDebut(w);
}

void UpDownArrows3_Up(WinGen& w) { pas(w, "EditField4", true); }
void UpDownArrows3_Down(WinGen& w) { pas(w, "EditField4", false); }

void PopupMenu4_Change(WinGen& w)
{
    // Tested here as well as in ecrire, because the picture's size is read from the base before
    // ecrire is reached.
    if (w.affBlock || !etatExiste() || etat().editionVerrouillee() || !etat().dbProjet) return;
    const auto* m = controle<fw::PopupMenu>(w, "PopupMenu4");
    const int rang = m ? m->ListIndex() : -1;
    const int id = diapoPage(w);
    if (rang >= 2) {
        const int image = m->RowTag(rang).IntegerValue();
        // The size is read before anything is written, so a picture whose row has gone leaves the
        // slide as it was.
        auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select largeur,hauteur from images where id=%1").arg(image));
        if (!rs || rs->EOF_()) return;
        // A picture of 800 by 600 is stored at 0,0 with 800 and 600 both as its drawn size and as
        // its own. The seven columns go in one write, so a refusal leaves none of them changed and
        // one undo step takes them all back.
        const int l = rs->IdxField(1).IntegerValue(), h = rs->IdxField(2).IntegerValue();
        // The picture whole at the plan's corner, at its own size.
        if (!ecrireDiapo(w, "image,imageX,imageY,imageW,imageH,imageWo,imageHo",
                         {{5, fw::Variant(image)}, {7, fw::Variant(0)}, {8, fw::Variant(0)}, {9, fw::Variant(l)},
                          {10, fw::Variant(h)}, {11, fw::Variant(l)}, {12, fw::Variant(h)}}))
            return;
        refaireFond(w, id);
        dict::MAJAnnoNote();
        activer(w, "SuperSlider13", true);
        BevelButton111(w, true);
    } else if (rang == 0) {
        // Row 0 stores 0 as the picture's id; the place and size columns keep their values and are
        // overwritten when a picture is next chosen.
        if (!ecrireDiapo(w, "image", {{5, fw::Variant(0)}})) return;
        BevelButton111(w, false);
        refaireFond(w, id);
        activer(w, "SuperSlider13", false);
    } else {
        // The separator or no row at all: nothing to write, to repaint or to undo.
        return;
    }
    peindre(w, true, true);
    cycleAnno::annuler(w, false);
}

void EditField13_TextChange(WinGen& w)
{
    if (!ecrireDiapo(w, "imageX", {{7, fw::Variant(entier(w, "EditField13"))}})) return;
    refaireFond(w, diapoPage(w));
    peindre(w, true, false);
    cycleAnno::annuler(w, false);
}

void EditField14_TextChange(WinGen& w)
{
    if (!ecrireDiapo(w, "imageY", {{8, fw::Variant(entier(w, "EditField14"))}})) return;
    refaireFond(w, diapoPage(w));
    peindre(w, true, false);
    cycleAnno::annuler(w, false);
}

void SuperSlider13_ValueChanged(WinGen& w)
{
    if (!ecrireDiapo(w, "contraste", {{16, fw::Variant(valeurCurseur(w, "SuperSlider13"))}})) return;
    refaireFond(w, diapoPage(w));
    peindre(w, true, false);
    cycleAnno::annuler(w, true);
}

void BevelButton47_Action(WinGen& w)
{
    // This button does not go through ecrire, so the tests for a project and for the lock are its
    // own.
    if (!etatExiste() || !etat().dbProjet || etat().editionVerrouillee()) return;
    const auto* b = controle<fw::BevelButton>(w, "BevelButton47");
    const int choix = b ? b->MenuValue() : -1;
    if (choix == 1) {
        objetsTemps::curseursDiapoSuivantes();
        return;
    }
    if (choix != 0) return;
    fw::Database& db = *etat().dbProjet;
    // The place comes from this page's fields, but the zoom comes from the zoomDiapo slider of the
    // window, which is not the page's.
    const int x = entier(w, "EditField13"), y = entier(w, "EditField14"), zoom = w.zoomDiapo.value;
    // Every slide in one statement, the values bound; one undo step after the commit.
    const std::int64_t lignes = db.RowCount(QStringLiteral("diapositives"));
    auto st = db.Prepare(QStringLiteral("update diapositives set imageX=?,imageY=?,zoom=?"));
    // The tests run in order and stop at the first that fails: the count, the statement, the check
    // of the rows written, the commit. Any failure ends in refuser, which rolls back, and the
    // model is not yet touched at that point.
    if (lignes < 0 || !st->SQLExecute(x, y, zoom) || !db.RowsWritten(QStringLiteral("diapositives"), lignes) ||
        !db.Commit()) {
        refuser(db, "BevelButton47");
        return;
    }
    // Only after the commit: every slide's record takes the three values, and its composed
    // background is dropped because it was made with the old place.
    for (const int d : dict::diapoListe) {
        if (dict::Record* r = dict::dProprietes.find(d)) {
            r->setValue(7, fw::Variant(x));
            r->setValue(8, fw::Variant(y));
            r->setValue(13, fw::Variant(zoom));
        }
        cachesProjet().imageFond.remove(d);
    }
    // The loop has dropped the cached picture of each slide; this also rebuilds the backdrop of
    // the one on view.
    refaireFond(w, w.diapo);
    historique::addHistorique();
    peindre(w, true, false);
}

// ---- Marker page.

void EditField5_TextChange(WinGen& w)
{
    if (!ecrireMarqueur(w, "nom", {{2, fw::Variant(texte(w, "EditField5"))}})) return;
    peindre(w, false, true);
    cycleAnno::annuler(w, false);
}

void EditField41_TextChange(WinGen& w)
{
    const double t = WinGen::timeStringDouble(texte(w, "EditField41"));
    if (!ecrireMarqueur(w, "date", {{3, fw::Variant(t)}})) return;
    peindre(w, false, true);
    cycleAnno::annuler(w, false);
}

void UpDownArrows4_Up(WinGen& w) { pas(w, "EditField41", true); }
void UpDownArrows4_Down(WinGen& w) { pas(w, "EditField41", false); }

void SmartColorWell5_ColorChange(WinGen& w, const fw::Color& c)
{
    if (!ecrireMarqueur(w, "couleur", {{4, fw::Variant(c)}})) return;
    peindre(w, false, true);
    cycleAnno::annuler(w, false);
}

void EditField6_TextChange(WinGen& w)
{
    if (!ecrireMarqueur(w, "commentaire", {{5, fw::Variant(texte(w, "EditField6"))}})) return;
    cycleAnno::annuler(w, false);
}

void CheckBox22_Action(WinGen& w)
{
    if (!ecrireMarqueur(w, "automatique", {{16, fw::Variant(coche(w, "CheckBox22"))}})) return;
    cycleAnno::annuler(w, false);
}

void EditField23_TextChange(WinGen& w)
{
    if (!ecrireMarqueur(w, "url", {{8, fw::Variant(texte(w, "EditField23"))}})) return;
    cycleAnno::annuler(w, false);
}

void AquaButton45_Action(WinGen& w)
{
    // The lock is tested before the file dialog, so nobody is asked for a file that could not be
    // stored.
    if (!etatExiste() || etat().editionVerrouillee()) return;
    const auto* m = controle<fw::PopupMenu>(w, "PopupMenu6");
    const int rang = m ? m->ListIndex() : -1;
    auto* etiquette = controle<fw::StaticText>(w, "StaticText81");
    fw::Control* alerte = w.control(QStringLiteral("Canvas21"));
    if (rang == 1) {
        // The jump goes to where playback stands now.
        const double t = objetsTemps::tempsLecture();
        if (!ecrire(w, "marqueurs", w.pagesTemps.marqueurAffiche, "position", {{7, fw::Variant(t)}}, dict::mProprietes,
                    &WinGen::AffProprMarqueurs))
            return;
        if (etiquette) etiquette->setText(WinGen::timeDoubleString(t));
    } else if (rang >= 3 && rang <= 5) {
        // One kind of linked file: its column, the model's key for it and the dialog's texts. The
        // texts are functions, called when the dialog opens, so they are not fixed when the table
        // is made.
        struct Lien {
            const char* colonne;
            int cle;
            QString (*titre)();
            QString (*invite)();
        };
        static constexpr Lien liens[] = {{"file", 9, &tradWinMarqueur::T3, &tradWinMarqueur::T1},
                                         {"son", 10, &tradWinMarqueur::T4, &tradWinMarqueur::T2},
                                         {"video", 17, &tradWinMarqueur::T6, &tradWinMarqueur::T7}};
        // The table's order is that of the pop-up's rows from 3 on: row 4 takes entry 1, the
        // column "son" with key 10.
        const Lien& l = liens[rang - 3];
        fw::OpenDialog d;
        d.Title = l.titre();
        d.PromptText = l.invite();
        d.InitialDirectory = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
        const auto choisi = d.ShowModal();
        if (!choisi) {
            if (alerte) alerte->setVisible(true);
            return;
        }
        // The full native path of the chosen file is stored; the page later resolves it through
        // projet::resoudreLien with the project's path.
        if (!ecrire(w, "marqueurs", w.pagesTemps.marqueurAffiche, l.colonne, {{l.cle, fw::Variant(choisi->NativePath())}}, dict::mProprietes,
                    &WinGen::AffProprMarqueurs))
            return;
        // A successful write does not normally fill the page again, so the label and the warning
        // are brought up to date by hand.
        if (etiquette) etiquette->setText(choisi->Name());
        if (alerte) alerte->setVisible(false);
    } else {
        return;
    }
    cycleAnno::annuler(w, false);
}

// ---- Cursor page.

void EditField421_TextChange(WinGen& w)
{
    const double t = WinGen::timeStringDouble(texte(w, "EditField421"));
    // The date must be in the model before the sort below, and the sort must come before the
    // current cursor is sought: each step uses the result of the one before.
    if (!ecrireCurseur(w, "date", {{2, fw::Variant(t)}})) return;
    // Playback takes its keyframes in time order.
    dict::trierCurseurs();
    dict::curseurActuelSuivant(objetsTemps::tempsLecture());
    peindre(w, true, true);
    cycleAnno::annuler(w, false);
}

void UpDownArrows5_Up(WinGen& w) { pas(w, "EditField421", true); }
void UpDownArrows5_Down(WinGen& w) { pas(w, "EditField421", false); }

void CheckBox24_Action(WinGen& w)
{
    if (!ecrireCurseur(w, "visible", {{10, fw::Variant(coche(w, "CheckBox24"))}})) return;
    peindre(w, true, true);
    cycleAnno::annuler(w, false);
}

void CheckBox25_Action(WinGen& w)
{
    if (!ecrireCurseur(w, "interpole", {{11, fw::Variant(coche(w, "CheckBox25"))}})) return;
    peindre(w, true, true);
    cycleAnno::annuler(w, false);
}

void CheckBox53_Action(WinGen& w)
{
    // Repaints the time line alone, unlike the two boxes above, which also repaint the plan.
    if (!ecrireCurseur(w, "alignement", {{13, fw::Variant(coche(w, "CheckBox53"))}})) return;
    peindre(w, false, true);
    cycleAnno::annuler(w, false);
}

// One axis of the box: its place or size field changed, the far edge following the two fields.
void axe(WinGen& w, const char* colonnes, int cle, int cleBord, int valeur, int autre)
{
    // Both columns go in one write, so the far edge never disagrees with the place and the size. A
    // place of 40 with a size of 100 stores 140 as the edge, whichever of the two fields was typed
    // in.
    if (!ecrireCurseur(w, colonnes, {{cle, fw::Variant(valeur)}, {cleBord, fw::Variant(valeur + autre)}})) return;
    peindre(w, true, false);
    cycleAnno::annuler(w, false);
}

// The place is the value stored and the size only serves for the edge; the two size handlers below
// pass the same fields the other way round, for the same sum.
void EditField15_TextChange(WinGen& w) { axe(w, "x,x2", 3, 5, entier(w, "EditField15"), entier(w, "EditField17")); }
void EditField16_TextChange(WinGen& w) { axe(w, "y,y2", 4, 6, entier(w, "EditField16"), entier(w, "EditField18")); }
void EditField17_TextChange(WinGen& w)
{
    // Column x2 is rewritten with the width, since it holds the edge and not a distance: a new
    // width alone would leave the box's old right side.
    axe(w, "largeur,x2", 7, 5, entier(w, "EditField17"), entier(w, "EditField15"));
}
void EditField18_TextChange(WinGen& w)
{
    axe(w, "hauteur,y2", 8, 6, entier(w, "EditField18"), entier(w, "EditField16"));
}

void SmartColorWell6_ColorChange(WinGen& w, const fw::Color& c)
{
    if (!ecrireCurseur(w, "couleur", {{9, fw::Variant(c)}})) return;
    peindre(w, true, true);
    cycleAnno::annuler(w, false);
}

void SuperSlider9_ValueChanged(WinGen& w)
{
    if (!ecrireCurseur(w, "transparence", {{12, fw::Variant(valeurCurseur(w, "SuperSlider9"))}})) return;
    peindre(w, true, false);
    cycleAnno::annuler(w, true);
}

void BevelButton46_Action(WinGen& w)
{
    if (!etatExiste() || !etat().dbProjet || etat().editionVerrouillee()) return;
    const auto* b = controle<fw::BevelButton>(w, "BevelButton46");
    const int choix = b ? b->MenuValue() : -1;
    fw::Database& db = *etat().dbProjet;
    // One statement for every cursor, its value bound; the edges follow each cursor's own place.
    QString sql;
    fw::Variant v;
    switch (choix) {
    // The one bound value serves twice, as the size and in the sum. With a height of 50, a cursor
    // at y 20 gets y2 70 and one at y 200 gets 250: the boxes keep their places and share only the
    // size.
    case 0: sql = QStringLiteral("update curseur set hauteur=?1,y2=y+?1"); v = fw::Variant(entier(w, "EditField18")); break;
    case 1: sql = QStringLiteral("update curseur set largeur=?1,x2=x+?1"); v = fw::Variant(entier(w, "EditField17")); break;
    case 2: {
        const auto* c = controle<SmartColorWell>(w, "SmartColorWell6");
        // Bound as text because the SQL writes it to the table directly, without the conversion
        // ecrire makes for colours.
        sql = QStringLiteral("update curseur set couleur=?1");
        v = fw::Variant(c ? c->getColor().ToText() : QString());
        break;
    }
    case 3: sql = QStringLiteral("update curseur set transparence=?1"); v = fw::Variant(valeurCurseur(w, "SuperSlider9")); break;
    // A closed menu or an unknown row changes nothing in the base and takes no undo step.
    default: peindre(w, true, true); return;
    }
    // Every row counted, or none.
    const std::int64_t lignes = db.RowCount(QStringLiteral("curseur"));
    auto st = db.Prepare(sql);
    // On any failure the rollback leaves every cursor as it was, and the return keeps the model
    // from taking the value.
    if (lignes < 0 || !st->SQLExecute(v) || !db.RowsWritten(QStringLiteral("curseur"), lignes) || !db.Commit()) {
        refuser(db, "BevelButton46");
        peindre(w, true, true);
        return;
    }
    // The model is given what the statement did in the base, without reading the rows again, so
    // each case here must match the SQL of the same number above.
    for (const int id : dict::curseurListe) {
        dict::Record* r = dict::cProprietes.find(id);
        if (!r) continue;
        switch (choix) {
        case 0:
            r->setValue(8, v);
            // The edge is worked out from the record's own y, as the statement did from the row's:
            // y 20 and a height of 50 give 70.
            r->setValue(6, fw::Variant(r->integer(4) + v.IntegerValue()));
            break;
        case 1:
            r->setValue(7, v);
            r->setValue(5, fw::Variant(r->integer(3) + v.IntegerValue()));
            break;
        // The table took the colour as text; the model holds the colour itself, so it is converted
        // back.
        case 2: r->setValue(9, fw::Variant(fw::Color::FromText(v.StringValue()))); break;
        // Only choice 3, the transparency, can come here, as the first switch has returned for
        // anything else but 0 to 2.
        default: r->setValue(12, v); break;
        }
    }
    historique::addHistorique();
    peindre(w, true, true);
}

// ---- Missing linked files.

bool Canvas21_MouseDown(WinGen&)
{
    if (!etatExiste() || !etat().dbProjet) return false;
    // The opening's own scan: the package-relative lookup never leaves the package.
    WinLien& liens = WinLien::instance();
    // Lists the missing files of the whole project, not just that of the marker shown, each with
    // the id of its marker.
    liens.montrer();
    for (const projet::LienManquant& l : projet::chercherLiensManquants(*etat().dbProjet, etat().CheminProjet))
        liens.ajouterLien(l.nom, l.idMarqueur);
    liens.inspecteur = true;
    return false;
}

// ---- Project pictures page.

bool imageUtilisee(int image)
{
    if (!etatExiste() || !etat().dbProjet || image <= 0) return false;
    // Counts every slide that names the picture, including those whose picture is hidden at
    // present.
    auto st = etat().dbProjet->Prepare(QStringLiteral("select count(*) from diapositives where image=?"));
    auto rs = st ? st->SQLSelect(image) : nullptr;
    // Unknown counts as used: nothing is removed on a guess.
    return !rs || rs->EOF_() || rs->IdxField(1).IntegerValue() > 0;
}

bool AddRemoveButtons3_Remove(WinGen& w)
{
    if (!etatExiste() || !etat().dbProjet || etat().editionVerrouillee()) return false;
    // The row selected now, not the one clicked before the list was last refilled.
    auto* liste = controle<fw::ListBox>(w, "ListBox3");
    const int rang = liste ? liste->ListIndex() : -1;
    if (!liste || rang < 0 || rang >= liste->ListCount()) return false;
    // The list carries the picture's id as text in column 1. A cell that gives no positive number
    // is turned down on the next line, and so is a picture that a slide still uses.
    const int image = fw::toInt(fw::Val(liste->Cell(rang, 1)));
    if (image <= 0 || imageUtilisee(image)) return false;
    fw::Database& db = *etat().dbProjet;
    auto sup = db.Prepare(QStringLiteral("delete from images where id=?"));
    auto note = db.Prepare(QStringLiteral("insert into supprImage (nom) values (?)"));
    // The deletion and its note in supprImage share one commit, so neither is kept without the
    // other. Picture 12 is noted as "12.pct".
    if (!sup || !note || !sup->SQLExecute(image) || !db.RowsWritten(QStringLiteral("images")) ||
        !note->SQLExecute(QStringLiteral("%1.pct").arg(image)) || !db.Commit()) {
        erreurs::ecritureRefusee(db, QStringLiteral("AddRemoveButtons3_Remove"));
        // The list is filled again after a refusal too, so that it shows what the base holds.
        gen::listeImageDeFond();
        return false;
    }
    historique::addHistorique();
    gen::listeImageDeFond();
    return true;
}

}  // namespace pagesTemps

// ---- Fillers.

void WinGen::inspecteurSuitSelection()
{
    if (!etatExiste()) return;
    // Nor does the page go while a control of it is in a gesture.
    if (inspecteur.suivreApresSaisie([this] { inspecteurSuitSelection(); })) return;
    const int page = inspecteur.PagePanel1.Value();
    // The selection's ids are what the pages write to (a row being made may not be in the model yet).
    bool perdue = false;
    // Each page is judged by the selection it depends on. Pages without a case, such as the marker
    // page (6), stay open whatever is selected.
    switch (page) {
    case 1:
    case 2:
    case 3:
    case 11:
        perdue = annoSelect <= 0;
        break;
    case 7:
        perdue = fonctionSelect <= 0;
        break;
    case 8:
        perdue = curseurSelect <= 0;
        break;
    case 21:
        perdue = multiSelect[0] <= 0;
        break;
    case 5: {
        // The page edits the slide the views show: the current one (a slide picked on the time line is it).
        const int voulue = diapo;
        if (voulue > 0 && dict::dProprietes.has(voulue)) {
            // Filled again only when the current slide has changed, so a call that changes nothing
            // leaves the fields alone.
            if (pagesTemps.diapoAffichee != voulue) AffProprDiapo(voulue);
        } else {
            perdue = true;
        }
        break;
    }
    default:
        break;
    }
    // Page 0 is the one shown when the open page has lost its object.
    if (perdue) gen::setPagePanel1(0);
}

void WinGen::AffProprDiapo(int id)
{
    // Must come before affBlock is raised: a fill put off returns here with no control and no
    // recorded id changed, so text still being typed goes to the old object.
    if (inspecteur.remplirApresSaisie([this, id] { AffProprDiapo(id); })) return;
    Remplissage bloc(*this);
    // With the sonogram on view the page is not brought forward, but it is still filled and its id
    // recorded.
    if (!etat().sonnaAffichage) gen::setPagePanel1(5);
    auto rs = ligne("diapositives", id);
    // A slide gone: the page keeps nothing to write to.
    pagesTemps.diapoAffichee = rs ? id : 0;
    if (!rs) return;
    // Has to precede the choice of the picture below, which looks for its row among those laid out
    // here.
    pagesTemps::lireImages(*this);
    mettreTexte(*this, "EditField3", rs->IdxField(2).StringValue());
    if (auto* c = controle<SmartColorWell>(*this, "SmartColorWell4"))
        c->setColor(fw::Color::FromText(rs->IdxField(3).StringValue()));
    const bool montre = rs->IdxField(4).BooleanValue();
    cocher(*this, "CheckBox18", montre);
    activer(*this, "PopupMenu4", montre);
    activer(*this, "SuperSlider13", montre);
    mettreTexte(*this, "EditField4", timeDoubleString(rs->IdxField(6).DoubleValue()));
    // Comes after the start has been put in the field, since it judges by the text shown.
    reglerDebut(*this);
    mettreTexte(*this, "EditField12", rs->IdxField(15).StringValue());
    mettreTexte(*this, "EditField13", QString::number(rs->IdxField(7).IntegerValue()));
    mettreTexte(*this, "EditField14", QString::number(rs->IdxField(8).IntegerValue()));
    if (auto* m = controle<fw::PopupMenu>(*this, "PopupMenu4")) {
        const int image = rs->IdxField(5).IntegerValue();
        // No picture is row 0. A picture that is not among the rows, for instance one without the
        // `fond` mark, gives -1 and no choice.
        m->setListIndex(image == 0 ? 0 : rangImage(*m, image));
        if (auto* s = controle<SuperSlider>(*this, "SuperSlider13")) {
            const int valeur = rs->IdxField(16).IntegerValue();
            // The value is assigned directly and the slider repainted only if it differs, which
            // spares a repaint at each slide chosen.
            if (s->value != valeur) {
                s->value = valeur;
                s->Refresh();
            }
            // Narrows the state set from the box above: the contrast also needs a chosen picture,
            // so a ticked box with row 0 leaves the slider disabled.
            s->setEnabled(montre && m->ListIndex() > 0);
        }
    }
}

void WinGen::AffProprMarqueurs(int id)
{
    if (inspecteur.remplirApresSaisie([this, id] { AffProprMarqueurs(id); })) return;
    Remplissage bloc(*this);
    gen::setPagePanel1(6);
    auto rs = ligne("marqueurs", id);
    // Recorded even when the row is missing, as 0, so that the handlers cannot write to the marker
    // shown before.
    pagesTemps.marqueurAffiche = rs ? id : 0;
    if (!rs) return;
    mettreTexte(*this, "EditField5", rs->IdxField(2).StringValue());
    if (auto* c = controle<SmartColorWell>(*this, "SmartColorWell5"))
        c->setColor(fw::Color::FromText(rs->IdxField(4).StringValue()));
    mettreTexte(*this, "EditField41", timeDoubleString(rs->IdxField(3).DoubleValue()));
    const bool libre = !etat().lockScenario[0];
    activer(*this, "EditField41", libre);
    activer(*this, "UpDownArrows4", libre);
    mettreTexte(*this, "EditField6", rs->IdxField(5).StringValue());
    // A type outside 1 to 6 is shown as the nearest one: 0 as 1, and 9 as 6. The row itself is not
    // changed by this, and the index taken from it is sure to be one of the six rows.
    const int type = std::clamp(rs->IdxField(6).IntegerValue(), 1, 6);
    // Type 1 has no target, so its box is shown unticked whatever the column holds; afficherType
    // also disables it.
    cocher(*this, "CheckBox22", type != 1 && rs->IdxField(16).BooleanValue());
    // The type's own controls (the popup's handler shows them, also when the row it had is the same).
    if (auto* m = controle<fw::PopupMenu>(*this, "PopupMenu6")) m->setListIndex(type - 1);
    afficherType(*this, *rs, type - 1);
}

void WinGen::AffProprCurseur(int id)
{
    if (inspecteur.remplirApresSaisie([this, id] { AffProprCurseur(id); })) return;
    Remplissage bloc(*this);
    gen::setPagePanel1(8);
    auto rs = ligne("curseur", id);
    pagesTemps.curseurAffiche = rs ? id : 0;
    if (!rs) return;
    cocher(*this, "CheckBox24", rs->IdxField(10).BooleanValue());
    cocher(*this, "CheckBox25", rs->IdxField(11).BooleanValue());
    mettreTexte(*this, "EditField421", timeDoubleString(rs->IdxField(2).DoubleValue()));
    // Place and size are shown, from columns 3, 4, 7 and 8. The far edges in columns 5 and 6 have
    // no field of their own, as the handlers derive them.
    mettreTexte(*this, "EditField15", QString::number(rs->IdxField(3).IntegerValue()));
    mettreTexte(*this, "EditField16", QString::number(rs->IdxField(4).IntegerValue()));
    mettreTexte(*this, "EditField17", QString::number(rs->IdxField(7).IntegerValue()));
    mettreTexte(*this, "EditField18", QString::number(rs->IdxField(8).IntegerValue()));
    if (auto* c = controle<SmartColorWell>(*this, "SmartColorWell6"))
        c->setColor(fw::Color::FromText(rs->IdxField(9).StringValue()));
    if (auto* s = controle<SuperSlider>(*this, "SuperSlider9")) s->SetValue(rs->IdxField(12).IntegerValue());
    cocher(*this, "CheckBox53", rs->IdxField(13).BooleanValue());
    const bool libre = !etat().lockScenario[3];
    activer(*this, "EditField421", libre);
    activer(*this, "UpDownArrows5", libre);
}

// ---- The controls and their handlers.

PagesTemps::PagesTemps(fw::Window& w, WinGenInspecteur&)
{
    for (const char* nom : {"EditField13", "EditField14", "EditField15", "EditField16", "EditField17", "EditField18"})
        if (auto* e = dynamic_cast<fw::EditField*>(w.control(QString::fromLatin1(nom)))) e->setMask(QStringLiteral("####"));
    // Only an empty field gets this opening text; filling the page replaces it with the marker's
    // own address.
    if (auto* e = dynamic_cast<fw::EditField*>(w.control(QStringLiteral("EditField23"))); e && e->Text().isEmpty())
        e->setText(QStringLiteral("http://"));
}

PagesTemps::~PagesTemps() = default;

void PagesTemps::brancher(WinGen& w)
{
    using namespace pagesTemps;
    // A row gives the control's name, the event and one handler: in the third place for plain
    // events, in the fourth for colour changes, which also bring the new colour. Arrows take two
    // rows, one for each direction. The names must be those of the layout, as they are what ties a
    // handler to its control.
    static const Manipulateur table[] = {
        {"EditField3", Evenement::TextChange, &EditField3_TextChange, nullptr},
        {"SmartColorWell4", Evenement::ColorChange, nullptr, &SmartColorWell4_ColorChange},
        {"CheckBox18", Evenement::Action, &CheckBox18_Action, nullptr},
        {"EditField12", Evenement::TextChange, &EditField12_TextChange, nullptr},
        {"EditField4", Evenement::TextChange, &EditField4_TextChange, nullptr},
        {"UpDownArrows3", Evenement::Up, &UpDownArrows3_Up, nullptr},
        {"UpDownArrows3", Evenement::Down, &UpDownArrows3_Down, nullptr},
        {"PopupMenu4", Evenement::Change, &PopupMenu4_Change, nullptr},
        {"EditField13", Evenement::TextChange, &EditField13_TextChange, nullptr},
        {"EditField14", Evenement::TextChange, &EditField14_TextChange, nullptr},
        {"SuperSlider13", Evenement::ValueChanged, &SuperSlider13_ValueChanged, nullptr},
        {"BevelButton47", Evenement::Action, &BevelButton47_Action, nullptr},
        {"EditField5", Evenement::TextChange, &EditField5_TextChange, nullptr},
        {"EditField41", Evenement::TextChange, &EditField41_TextChange, nullptr},
        {"UpDownArrows4", Evenement::Up, &UpDownArrows4_Up, nullptr},
        {"UpDownArrows4", Evenement::Down, &UpDownArrows4_Down, nullptr},
        {"SmartColorWell5", Evenement::ColorChange, nullptr, &SmartColorWell5_ColorChange},
        {"EditField6", Evenement::TextChange, &EditField6_TextChange, nullptr},
        {"CheckBox22", Evenement::Action, &CheckBox22_Action, nullptr},
        {"EditField23", Evenement::TextChange, &EditField23_TextChange, nullptr},
        {"PopupMenu6", Evenement::Change, &PopupMenu6_Change, nullptr},
        {"AquaButton45", Evenement::Action, &AquaButton45_Action, nullptr},
        {"EditField421", Evenement::TextChange, &EditField421_TextChange, nullptr},
        {"UpDownArrows5", Evenement::Up, &UpDownArrows5_Up, nullptr},
        {"UpDownArrows5", Evenement::Down, &UpDownArrows5_Down, nullptr},
        {"CheckBox24", Evenement::Action, &CheckBox24_Action, nullptr},
        {"CheckBox25", Evenement::Action, &CheckBox25_Action, nullptr},
        {"CheckBox53", Evenement::Action, &CheckBox53_Action, nullptr},
        {"EditField15", Evenement::TextChange, &EditField15_TextChange, nullptr},
        {"EditField16", Evenement::TextChange, &EditField16_TextChange, nullptr},
        {"EditField17", Evenement::TextChange, &EditField17_TextChange, nullptr},
        {"EditField18", Evenement::TextChange, &EditField18_TextChange, nullptr},
        {"SmartColorWell6", Evenement::ColorChange, nullptr, &SmartColorWell6_ColorChange},
        {"SuperSlider9", Evenement::ValueChanged, &SuperSlider9_ValueChanged, nullptr},
        {"BevelButton46", Evenement::Action, &BevelButton46_Action, nullptr},
    };
    manipAnno::brancherTable(w, table);
    if (auto* alerte = controle<fw::Canvas>(w, "Canvas21")) {
        // Bound apart from the table, whose handlers return nothing, while this event wants a
        // bool. The window is held by reference and so has to outlive the control's handler.
        alerte->MouseDown = [&w](int, int) { return pagesTemps::Canvas21_MouseDown(w); };
        alerte->setKeyUse(fw::Canvas::KeyUse::Button);
        // A picture the canvas already has is kept.
        if (!alerte->Backdrop()) alerte->setBackdrop(images::picture(QStringLiteral("warning"), 18, 18));
    }
    if (auto* b = w.control(QStringLiteral("AddRemoveButtons3")); auto* ar = dynamic_cast<AddRemoveButtons*>(b)) {
        ar->Remove = [&w] { pagesTemps::AddRemoveButtons3_Remove(w); };
        // The project pictures' add: the picture import window.
        ar->Add = [] {
            // Opens the import window only with a project that is not locked.
            if (etatExiste() && !etat().editionVerrouillee()) WinImage::instance().Show();
        };
    }
    // Filled only when empty, so that binding twice does not double the rows. Their order is a
    // contract with the table: row n is stored as type n+1, and afficherType and the file links
    // choose by row, so a new kind cannot be put in the middle.
    if (auto* m = controle<fw::PopupMenu>(w, "PopupMenu6"); m && m->ListCount() == 0) {
        for (auto t : {&tradInspecteur::Tmark1, &tradInspecteur::Tmark2, &tradInspecteur::Tmark3, &tradInspecteur::Tmark4,
                       &tradInspecteur::Tmark5, &tradInspecteur::Tmark7})
            m->AddRow(t());
        m->setListIndex(0);
    }
    // The two menus' rows are the inspector layout's (filled as the buttons open).
}
