/*
 * Runs one sheet with two pages: one takes a category's name, to add or rename it, the other asks
 * what becomes of the entries of a category being deleted. The static openers fill the sheet and
 * show it; its action buttons then call the biblio functions, repaint the library views and close,
 * except that a refused name keeps the sheet open. WinGen holds what these steps share:
 * AjoutCatBiblio tells an addition from a renaming, and categorieSelect names the category to
 * rename or delete.
 */
#include "library/WinCateBiblio.h"

#include "stores/AppState.h"
#include "library/CategoriesBiblio.h"
#include "library/VueBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinCateBiblio.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"

WinCateBiblio::WinCateBiblio() : fw::Window(fw::FrameSheet)
{
    setTitle(QString());
    // Worked out when asked for, since ouvrirSuppression changes the page after construction.
    setAccessibleTitle([this] {
        if (PagePanel1.Value() == 1) return tradWinCateBiblio::Tsuppr();
        const WinGen* w = gen::fenetre();
        return w && !w->AjoutCatBiblio ? tradWinCateBiblio::Ttitre() : tradWinCateBiblio::Ttitre2();
    });
    setSize(337, 208);
    setResizeable(false);
    setHasBackColor(true);
    setBackColor(fw::Color(0xE8, 0xE8, 0xE8));
    PagePanel1.setBounds(0, 0, 337, 216);
    PagePanel1.setPageCount(2);
    PagePanel1.setValue(0);

    // Read once, while the window is built, to choose the heading and the starting name;
    // ouvrirAjout and ouvrirRenommer therefore set the flag before they call instance().
    const bool ajout = gen::fenetre() && gen::fenetre()->AjoutCatBiblio;
    const auto place = [this](fw::Control& c, int page, int x, int y, int w, int h) {
        c.setParent(&PagePanel1, page);
        c.setBounds(x, y, w, h);
    };
    place(StaticText1, 0, 20, 14, 297, 20);
    StaticText1.setBold(true);
    StaticText1.setTextSize(11);
    StaticText1.setText(ajout ? tradWinCateBiblio::Ttitre2() : tradWinCateBiblio::Ttitre());
    place(EditField1, 0, 20, 49, 297, 20);
    EditField1.setLimitText(26);
    EditField1.TooLongText = tradErreurs::TcollageTropLong();
    EditField1.setTextSize(11);
    if (ajout) EditField1.setText(tradWinCateBiblio::Tnom());
    place(PushButton1, 0, 20, 168, 112, 20);
    PushButton1.setCaption(tradGeneral::Tenregistrer());
    PushButton1.setDefault(true);
    place(PushButton2, 0, 144, 168, 112, 20);
    PushButton2.setCaption(tradGeneral::Tannuler());
    PushButton2.setCancel(true);

    place(StaticText2, 1, 20, 14, 297, 20);
    StaticText2.setBold(true);
    StaticText2.setTextSize(11);
    StaticText2.setText(tradWinCateBiblio::Tsuppr());
    place(StaticText3, 1, 20, 34, 297, 20);
    StaticText3.setTextSize(11);
    StaticText3.setTextAlign(1);
    place(RadioButton1, 1, 20, 66, 297, 20);
    RadioButton1.setCaption(tradWinCateBiblio::Ttransfert());
    RadioButton1.setTextSize(11);
    RadioButton1.setValue(true);
    place(PopupMenu1, 1, 51, 99, 266, 20);
    // The category the annotations go to, under the choice that sends them there.
    PopupMenu1.setAccessibleName(tradWinCateBiblio::TlecDestination());
    place(RadioButton2, 1, 20, 131, 297, 20);
    RadioButton2.setCaption(tradWinCateBiblio::Tsuppr2());
    RadioButton2.setTextSize(11);
    place(PushButton3, 1, 20, 168, 112, 20);
    PushButton3.setCaption(tradGeneral::Tsupprimer());
    PushButton3.setDefault(true);
    place(PushButton4, 1, 144, 168, 112, 20);
    PushButton4.setCaption(tradGeneral::Tannuler());
    PushButton4.setCancel(true);

    EditField1.GotFocus = [] {
        if (etatExiste()) etat().quiALeFocus = 25;
    };
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { Close(); };
    // The destination list only matters when the entries are transferred, so it is enabled and
    // disabled with the two choices.
    RadioButton1.Action = [this] { PopupMenu1.setEnabled(RadioButton1.Value()); };
    RadioButton2.Action = [this] { PopupMenu1.setEnabled(!RadioButton2.Value()); };
    PushButton3.Action = [this] { PushButton3_Action(); };
    PushButton4.Action = [this] { Close(); };
    // However it closes, the next opening is not an addition unless its opener says so.
    Event_Close = [] {
        if (WinGen* w = gen::fenetre()) w->AjoutCatBiblio = false;
        // Cleared only while it still holds the mark of EditField1, so a mark set since by another
        // control survives.
        if (etatExiste() && etat().quiALeFocus == 25) etat().quiALeFocus = 0;
    };
}

void WinCateBiblio::montrer(fw::Window* sur)
{
    fw::Window* parent = sur ? sur : static_cast<fw::Window*>(gen::fenetre());
    setSheetParent(parent);
    Show();
}

void WinCateBiblio::ouvrirAjout(fw::Window* sur)
{
    if (WinGen* w = gen::fenetre()) w->AjoutCatBiblio = true;
    instance().montrer(sur);
}

// Without the library the sheet does not open. If the open category has no record, the field
// starts empty.
void WinCateBiblio::ouvrirRenommer(fw::Window* sur)
{
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste() || !etat().dbLibrary) return;
    w->AjoutCatBiblio = false;
    WinCateBiblio& d = instance();
    auto rs = etat().dbLibrary->SQLSelect(QStringLiteral("select nom from categorie where id=") + fw::Str(w->categorieSelect));
    d.EditField1.setText(rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString());
    d.montrer(sur);
}

// id chooses the name shown and the category left out of the destinations, while
// PushButton3_Action deletes categorieSelect: both have to be the same category.
void WinCateBiblio::ouvrirSuppression(int id, fw::Window* sur)
{
    if (!etatExiste() || !etat().dbLibrary) return;
    fw::Database& db = *etat().dbLibrary;
    WinCateBiblio& d = instance();
    d.PagePanel1.setValue(1);
    auto nom = db.SQLSelect(QStringLiteral("select nom from categorie where id=") + fw::Str(id));
    d.StaticText3.setText(nom && !nom->EOF_() ? nom->IdxField(1).StringValue() : QString());
    // Emptied first, so that rows from an earlier opening of the same instance are not listed
    // twice.
    d.PopupMenu1.DeleteAllRows();
    d.PopupMenu1.AddRow(QStringLiteral("Sans catégorie"));
    // Tags carry category ids, so the choice does not depend on row order: deleting id 2 of 1, 2
    // and 3 leaves tag 0 on the first row, then 1 and 3 in order of name.
    d.PopupMenu1.setRowTag(0, fw::Variant(0));
    for (auto rs = db.SQLSelect(QStringLiteral("select * from categorie where id!=") + fw::Str(id) +
                                QStringLiteral(" order by nom ASC"));
         rs && !rs->EOF_(); rs->MoveNext()) {
        d.PopupMenu1.AddRow(rs->IdxField(2).StringValue());
        d.PopupMenu1.setRowTag(d.PopupMenu1.ListCount() - 1, fw::Variant(rs->IdxField(1).IntegerValue()));
    }
    d.PopupMenu1.setListIndex(0);
    d.montrer(sur);
}

void WinCateBiblio::PushButton1_Action()
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    const QString nom = EditField1.Text();
    const bool fait = w->AjoutCatBiblio ? biblio::ajouterCategorie(nom) > 0 : biblio::renommerCategorie(w->categorieSelect, nom);
    // The flag is left as it is on failure, so the next try is still the same kind of action, an
    // addition or a renaming.
    if (!fait) {
        // An empty name or one another category has: the user types another.
        EditField1.SetFocus();
        EditField1.SelectAll();
        return;
    }
    w->AjoutCatBiblio = false;
    biblio::repeindreVues();
    Close();
}

void WinCateBiblio::PushButton3_Action()
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    // No row selected counts as 0, the entries without category. The target is passed along even
    // when RadioButton2 is the choice.
    const int cible = PopupMenu1.ListIndex() >= 0 ? PopupMenu1.RowTag(PopupMenu1.ListIndex()).IntegerValue() : 0;
    biblio::supprimerCategorie(w->categorieSelect, RadioButton2.Value(), cible);
    biblio::repeindreVues();
    Close();
}
