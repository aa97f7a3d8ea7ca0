/*
 * Keeps three copies of each ratio in step: its row in the table rapports, its row in ListBox1
 * (value, colour text, id) and its record in dict::rPropriete. Handlers write the table first and
 * commit, and touch the list and the record once that has worked; a failure is rolled back and
 * reported. Changes typed or picked set modifie_, which valider() turns into an undo step, while
 * adding and removing record their own. affBlock keeps the handlers quiet while code fills the
 * fields.
 */
#include "mainwindow/scenario/WinRapports.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "stores/EcrituresRefusees.h"
#include "dialogs/FenetreFixe.h"
#include "mainwindow/EtatGen.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinRapport.h"

#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>

namespace {

// Null without an application state or an open project, so callers test it before use. The pointer
// is borrowed from dbProjet and is fetched anew by each handler rather than kept.
fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

bool verrouille() { return etatExiste() && etat().editionVerrouillee(); }

// The table row of a ratio, opened for editing; null when it is gone.
std::unique_ptr<fw::RecordSet> rapport(fw::Database& db, int id)
{
    // The id is the number held in list column 2, never typed text, so joining it to the query
    // needs no quoting.
    auto rs = db.SQLSelect(QStringLiteral("select * from rapports where id=") + QString::number(id));
    if (!rs || rs->EOF_()) return nullptr;
    rs->Edit();
    return rs;
}

}  // namespace

WinRapports::WinRapports() : fw::Window(fw::FrameSheet)
{
    setTitle(QStringLiteral("Untitled"));
    setAccessibleTitle(tradWinRapport::Tr1());
    fenetreFixe(*this, 316, 441);

    StaticText1.setBounds(20, 14, 276, 20);
    StaticText1.setTextSize(11);
    StaticText1.setBold(true);
    StaticText1.setText(tradWinRapport::Tr1());
    AddRemoveButtons1.setBounds(20, 46, 46, 20);
    Placard1.setBounds(20, 78, 276, 40);
    StaticText3.setBounds(29, 89, 46, 20);
    StaticText3.setTextSize(11);
    StaticText3.setText(tradWinRapport::Tr2());
    // Set before TextChange is connected below, so this starting text causes no write; Add stores
    // it as it stands if nobody changes it.
    EditField1.setBounds(87, 88, 80, 20);
    EditField1.setTextSize(11);
    EditField1.setAlignment(2);
    EditField1.setText(QStringLiteral("1/3"));
    StaticText2.setBounds(185, 88, 60, 20);
    StaticText2.setTextSize(11);
    StaticText2.setTextAlign(3);
    StaticText2.setText(tradInspecteur::TcouleurS());
    SmartColorWell1.setBounds(257, 88, 30, 20);
    SmartColorWell1.Margin = 3;
    SmartColorWell1.EnableColorDrag = false;
    for (fw::Control* c : {static_cast<fw::Control*>(&StaticText3), static_cast<fw::Control*>(&EditField1),
                           static_cast<fw::Control*>(&StaticText2), static_cast<fw::Control*>(&SmartColorWell1)})
        c->setParent(&Placard1);
    ListBox1.setBounds(20, 130, 276, 211);
    // Named by the window's heading: the label above it belongs to the field of the panel beside it.
    ListBox1.setAccessibleName(tradWinRapport::Tr1());
    ListBox1.setColumnCount(3);
    // Columns 1 (colour text) and 2 (id) lie beyond the list's width: data only.
    ListBox1.setColumnWidths(QStringLiteral("300"));
    ListBox1.setHasHeading(true);
    ListBox1.setHeading(0, tradWinFonction::Tvaleur());
    ListBox1.setDefaultRowHeight(25);
    ListBox1.setTextFont(QStringLiteral("System"));
    ListBox1.setTextSize(11);
    ListBox1.setSelectionType(0);
    ListBox1.setScrollBarHorizontal(false);
    StaticText4.setBounds(20, 353, 276, 36);
    StaticText4.setMultiline(true);
    StaticText4.setTextSize(11);
    StaticText4.setText(tradWinRapport::Tr4());
    PushButton2.setBounds(20, 401, 112, 20);
    PushButton2.setCaption(tradGeneral::Tfermer());

    ListBox1.Open = [this] { ListBox1_Open(); };
    AddRemoveButtons1.Open = [this] { AddRemoveButtons1_Open(); };
    SmartColorWell1.Open = [this] { SmartColorWell1_Open(); };
    // Drawn over the selection highlight, so that the selected row keeps its swatch.
    ListBox1.CellTextPaint = [this](fw::Graphics& g, int r, int c, int, int) { return ListBox1_CellBackgroundPaint(g, r, c); };
    ListBox1.CellClick = [this](int r, int c, int x, int y) { return ListBox1_CellClick(r, c, x, y); };
    ListBox1.CellAction = [this](int r, int c) { ListBox1_CellAction(r, c); };
    EditField1.TextChange = [this] { EditField1_TextChange(); };
    EditField1.LostFocus = [this] { valider(); };
    SmartColorWell1.ColorChange = [this](const fw::Color& c) { SmartColorWell1_ColorChange(c); };
    AddRemoveButtons1.Add = [this] { AddRemoveButtons1_Add(); };
    AddRemoveButtons1.Remove = [this] { AddRemoveButtons1_Remove(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
    // Closed any way, the typing still pending is one undo step.
    Event_Close = [this] { valider(); };
}

// Fills the list from the table, with the id in column 2 as the link that later writes and
// removals follow back to the table row. Without a project the list stays empty.
void WinRapports::ListBox1_Open()
{
    fw::Database* db = base();
    if (!db) return;
    auto rs = db->SQLSelect(QStringLiteral("select * from rapports"));
    if (!rs) return;
    for (; !rs->EOF_(); rs->MoveNext()) {
        ListBox1.AddRow(rs->Field(QStringLiteral("valeur")).StringValue());
        const int r = ListBox1.LastIndex();
        ListBox1.setCellType(r, 0, fw::ListBox::TypeEditable);
        ListBox1.setCell(r, 1, rs->Field(QStringLiteral("couleur")).StringValue());
        ListBox1.setCell(r, 2, QString::number(rs->Field(QStringLiteral("id")).IntegerValue()));
    }
    // Starts with no selection, which agrees with the disabled remove button and with
    // ligneChargee_ at -1.
    ListBox1.setListIndex(-1);
}

void WinRapports::AddRemoveButtons1_Open()
{
    AddRemoveButtons1.setAddEnabled(true);
    AddRemoveButtons1.setRemoveEnabled(false);
}

// With no row selected, ColorChange returns before writing, so this red is just the colour the
// next added ratio would take.
void WinRapports::SmartColorWell1_Open() { SmartColorWell1.setColor(fw::Color(255, 0, 0)); }

// Paints the swatch from the colour text hidden in column 1. In a row 25 high it covers 4 to 22,
// leaving a gap above and below. Rows outside the list are skipped because they have no cell to
// read.
bool WinRapports::ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int)
{
    if (row < 0 || row >= ListBox1.ListCount()) return false;
    g.ForeColor = fw::Color::FromText(ListBox1.Cell(row, 1));
    g.FillRect(200, 4, 69, 18);
    return false;
}

bool WinRapports::ListBox1_CellClick(int row, int, int, int)
{
    // The typing into the row left is one step before another row is loaded.
    valider();
    // Raised after valider(), since setColor and setText below would otherwise reach the change
    // handlers and write the loaded values back as if the user had edited them.
    affBlock = true;
    if (row >= 0 && row < ListBox1.ListCount()) {
        SmartColorWell1.setColor(fw::Color::FromText(ListBox1.Cell(row, 1)));
        EditField1.setText(ListBox1.Cell(row, 0));
    }
    AddRemoveButtons1.setRemoveEnabled(row >= 0 && row < ListBox1.ListCount());
    // Lets ListBox1_CellAction tell whether the fields show the row being edited. A click outside
    // the rows stores its index too, while the fields keep their contents.
    ligneChargee_ = row;
    affBlock = false;
    return false;
}

// Shared by the field and the list's cell. It records no undo step: the caller sets modifie_ when
// this returns true. False also covers a missing project, a row out of range and a failed write.
bool WinRapports::ecrireValeur(int row, const QString& valeur)
{
    fw::Database* db = base();
    if (!db || row < 0 || row >= ListBox1.ListCount()) return false;
    const int id = ListBox1.Cell(row, 2).toInt();
    auto rs = rapport(*db, id);
    if (!rs) return false;
    rs->Field(QStringLiteral("valeur")).SetStringValue(valeur);
    if (!rs->Update() || !db->Commit()) {
        // The error is read before the rollback, which runs on the same connection and could
        // replace it. The record set is released first so that it is not left open across the
        // rollback.
        const erreurs::EchecBase e = erreurs::echecDe(*db);
        rs.reset();
        db->Rollback();
        // The list shows what is stored, also after an edit in its own cell.
        ListBox1.setCell(row, 0, dict::rPropriete[id].text(2));
        erreurs::signalerEchecEcriture(e, QStringLiteral("WinRapports.valeur"));
        return false;
    }
    // After an edit in the cell the text is already there; the test leaves the cell alone then and
    // updates it when the typing came from the field.
    if (ListBox1.Cell(row, 0) != valeur) ListBox1.setCell(row, 0, valeur);
    dict::rPropriete.ref(id).setValue(2, fw::Variant(valeur));
    return true;
}

// Commits at each change of the text but leaves the undo step for later: typing 1/4 into an empty
// field writes "1", "1/" and "1/4", and valider() then records one step.
void WinRapports::EditField1_TextChange()
{
    if (affBlock || verrouille()) return;
    const int row = ListBox1.ListIndex();
    if (row < 0) return;
    if (ecrireValeur(row, EditField1.Text())) modifie_ = true;
}

void WinRapports::ListBox1_CellAction(int row, int column)
{
    if (column != 0 || row < 0 || row >= ListBox1.ListCount() || verrouille()) return;
    // An editor closing on a row left commits what the row holds already: no change, no step.
    const QString valeur = ListBox1.Cell(row, 0);
    // The cell already holds the new text here, so the previous value has to come from the model
    // record: with 1/3 recorded and 1/4 typed the two differ and the write goes on.
    if (dict::rPropriete[ListBox1.Cell(row, 2).toInt()].text(2) == valeur) return;
    // An edit in the cell goes through the same write as the field, and shows in the field when its row is the
    // one loaded there.
    if (!ecrireValeur(row, valeur)) return;
    if (row == ligneChargee_ && EditField1.Text() != valeur) {
        // Without the flag, setText would run EditField1_TextChange and write the same value a
        // second time.
        affBlock = true;
        EditField1.setText(valeur);
        affBlock = false;
    }
    modifie_ = true;
    valider();
}

// With a row selected, writes the colour to it at once; with none, the colour simply waits in the
// well for Add.
void WinRapports::SmartColorWell1_ColorChange(const fw::Color& c)
{
    if (affBlock || verrouille()) return;
    const int row = ListBox1.ListIndex();
    fw::Database* db = base();
    if (row < 0 || !db) return;
    const int id = ListBox1.Cell(row, 2).toInt();
    auto rs = rapport(*db, id);
    if (!rs) return;
    rs->Field(QStringLiteral("couleur")).SetStringValue(c.ToText());
    if (!rs->Update() || !db->Commit()) {
        const erreurs::EchecBase e = erreurs::echecDe(*db);
        rs.reset();
        db->Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("WinRapports.couleur"));
        return;
    }
    // Column 1 takes the text the swatch is painted from, whereas the model record takes the
    // colour itself.
    ListBox1.setCell(row, 1, c.ToText());
    dict::rPropriete.ref(id).setValue(3, fw::Variant(c));
    ListBox1.Refresh();
    // If typing is still pending, the flag is already set and the colour joins it in a single
    // step.
    modifie_ = true;
    valider();
}

void WinRapports::AddRemoveButtons1_Add()
{
    fw::Database* db = base();
    if (!db || verrouille()) return;
    // Closes the pending typing as its own step, so that undoing the addition does not undo the
    // typing as well.
    valider();
    const QString lieu = QStringLiteral("WinRapports.ajout");
    const auto refuser = [db, &lieu](const QString& raison) { erreurs::ecritureRefusee(*db, lieu, raison); };
    const int n = projet::idSuivant(*db, projet::Compteur::Rapports);
    // No id left is said, by its reason.
    if (n <= 0) return erreurs::ecritureRefusee(*db, projet::echecSansId(*db, projet::Compteur::Rapports), lieu);
    const QString valeur = EditField1.Text();
    const QString couleur = SmartColorWell1.getColor().ToText();
    fw::DatabaseRecord rec;
    rec.IntegerColumn(QStringLiteral("id")) = n;
    rec.Column(QStringLiteral("valeur")) = valeur;
    rec.Column(QStringLiteral("couleur")) = couleur;
    // The row and the next id together, or neither; a row a rule of the base takes away as it is written is
    // refused by that reason, never listed.
    if (!db->InsertRecord(QStringLiteral("rapports"), rec)) return refuser({});
    // Zero means the insert was accepted but the row is gone; a negative count is treated as a
    // failed query and refused, like a failed commit, without a specific reason.
    const std::int64_t ecrites = db->RowCount(QStringLiteral("rapports"), QStringLiteral("id=%1").arg(n));
    if (ecrites == 0) return refuser(tradErreurs::TligneDisparue().arg(QStringLiteral("rapports")));
    if (ecrites < 0 || !db->Commit()) return refuser({});
    ListBox1.AddRow(valeur);
    const int r = ListBox1.LastIndex();
    ListBox1.setCellType(r, 0, fw::ListBox::TypeEditable);
    ListBox1.setCell(r, 1, couleur);
    ListBox1.setCell(r, 2, QString::number(n));
    // The fields are 1 for the id, 2 for the value text and 3 for the colour, the same numbers the
    // edit handlers write to.
    dict::Record& d = dict::rPropriete.fresh(n);
    d.setValue(1, fw::Variant(n));
    d.setValue(2, fw::Variant(valeur));
    d.setValue(3, fw::Variant(SmartColorWell1.getColor()));
    dict::listeRapport.push_back(n);
    historique::addHistorique();
}

void WinRapports::AddRemoveButtons1_Remove()
{
    fw::Database* db = base();
    const int row = ListBox1.ListIndex();
    if (!db || row < 0 || verrouille()) return;
    valider();
    const int id = ListBox1.Cell(row, 2).toInt();
    // The tests stop at the first failure, so a delete that wrote no row is never committed and
    // ends in the rollback below.
    if (!db->SQLExecute(QStringLiteral("delete from rapports where id=") + QString::number(id)) ||
        !db->RowsWritten(QStringLiteral("rapports")) || !db->Commit()) {
        const erreurs::EchecBase e = erreurs::echecDe(*db);
        db->Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("WinRapports.suppression"));
        return;
    }
    auto& l = dict::listeRapport;
    // The id may be absent from the list, and erasing end() would be undefined behaviour.
    if (const auto it = std::find(l.begin(), l.end(), id); it != l.end()) l.erase(it);
    ListBox1.RemoveRow(row);
    // The rows below have moved up: after removing row 2, the former row 3 is row 2. Clearing the
    // selection and ligneChargee_ keeps later typing from going to that neighbour.
    ListBox1.setListIndex(-1);
    ligneChargee_ = -1;
    historique::addHistorique();
}

// Can be called repeatedly, as leaving the field and then closing the window does: the flag is
// cleared first, so the second call records nothing.
void WinRapports::valider()
{
    if (!modifie_) return;
    modifie_ = false;
    if (etatExiste() && etat().dbProjet) historique::addHistorique();
}

void WinRapports::PushButton2_Action()
{
    // Runs before the repaint and the closing; the call made again by Event_Close then finds
    // nothing pending.
    valider();
    gen::repeindre("cScenario");
    Close();
}
