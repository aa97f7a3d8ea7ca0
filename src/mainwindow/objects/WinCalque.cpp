/*
 * Edits the project's layers in a sheet: the list is filled from the table calques when the window
 * opens, and Add and Remove only put a mark in a hidden column of a row. Nothing of the layers is
 * written until the save button, which turns the marks and changed names into one transaction,
 * then brings the model, the selection and the views in line once the commit has succeeded. Adding
 * a layer does use up an id of the project's counter at once. Each row's tag tells stored layers
 * from new ones, and at least one layer must remain.
 */
#include "mainwindow/objects/WinCalque.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "controls/Images.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradCalque.h"
#include "texts/tradGeneral.h"

#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"

#include <vector>

namespace {

// Null when there is no application state or no open project; the handlers here test for it before
// they touch the base.
fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

// The annotation tables of the project: every slide's, then the sonogram's.
QStringList tablesAnnotations(fw::Database& db)
{
    // A slide's table is named by "d" and its id, so slide 12 gives "d12"; the save reads the id
    // back from that name. The sonogram has one fixed table, added last.
    QStringList tables;
    if (auto rs = db.SQLSelect(QStringLiteral("select id from diapositives where ") +
                               QLatin1String(projet::kDiapositiveValide)))
        for (; !rs->EOF_(); rs->MoveNext()) tables << QStringLiteral("d%1").arg(rs->IdxField(1).IntegerValue());
    tables << QStringLiteral("sonagramme");
    return tables;
}

}  // namespace

// Sets up layout, captions and handlers only; the rows are read later, in Event_Open.
WinCalque::WinCalque() : fw::Window(fw::FrameSheet)
{
    setTitle(tradCalque::Tcalques());
    setSize(436, 487);
    setResizeable(false);
    setHasBackColor(true);
    setBackColor(fw::Color(0xE8, 0xE8, 0xE8));

    StaticText1.setBounds(20, 14, 396, 20);
    StaticText1.setText(tradCalque::Tcalques());
    StaticText1.setTextSize(11);
    StaticText1.setBold(true);
    AddRemoveButtons1.setBounds(20, 46, 46, 20);
    ListBox1.setBounds(20, 78, 396, 357);
    // The list of the layers, under the buttons: named by the window's title line.
    ListBox1.setAccessibleName(tradCalque::Tcalques());
    ListBox1.setColumnCount(5);
    // The fifth column has width 0: it holds the row's mark (kAjout, kSuppression or empty), which
    // the other methods read and the user does not see as text.
    ListBox1.setColumnWidths(QStringLiteral("25,40,225,106,0"));
    ListBox1.setHasHeading(true);
    for (int c = 0; c < 4; ++c)
        ListBox1.setHeading(c, QString::fromUtf8(c == 0 ? " " : c == 1 ? "id" : c == 2 ? "Noms" : "Nbr annotations"));
    ListBox1.setDefaultRowHeight(25);
    ListBox1.setTextFont(QStringLiteral("System"));
    ListBox1.setTextSize(11);
    ListBox1.setSelectionType(0);
    PushButton1.setBounds(20, 447, 112, 20);
    PushButton1.setCaption(tradGeneral::Tenregistrer());
    PushButton1.setDefault(true);
    PushButton2.setBounds(144, 447, 112, 20);
    PushButton2.setCaption(tradGeneral::Tannuler());
    PushButton2.setCancel(true);

    AddRemoveButtons1.Open = [this] { AddRemoveButtons1_Open(); };
    AddRemoveButtons1.Add = [this] { AddRemoveButtons1_Add(); };
    AddRemoveButtons1.Remove = [this] { AddRemoveButtons1_Remove(); };
    ListBox1.CellClick = [this](int r, int c, int, int) { return ListBox1_CellClick(r, c); };
    ListBox1.CellBackgroundPaint = [this](fw::Graphics& g, int r, int c) { return ListBox1_CellBackgroundPaint(g, r, c); };
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
    Open = [this] { Event_Open(); };
}

// True for a layer read from the base, false for one added in this window. The tag is set once
// with the row and stays as the marks change, so an added row whose mark was cleared can still be
// told from a stored one.
bool WinCalque::enregistre(int row) const { return ListBox1.RowTag(row).BooleanValue(); }

// How many layers would exist after a save. With three stored rows, one of them marked for
// removal, and one added row, the result is 3. An added row whose mark was cleared counts for
// nothing.
int WinCalque::restants() const
{
    int n = 0;
    for (int r = 0; r < ListBox1.ListCount(); ++r) {
        const QString marque = ListBox1.Cell(r, 4);
        if (marque == QLatin1String(kAjout) || (enregistre(r) && marque != QLatin1String(kSuppression))) ++n;
    }
    return n;
}

void WinCalque::Event_Open()
{
    ListBox1.DeleteAllRows();
    fw::Database* db = base();
    if (!db) return;
    // Listed once before the loop, since every layer is counted over the same tables.
    const QStringList tables = tablesAnnotations(*db);
    auto rs = db->SQLSelect(QStringLiteral("select id,nom from calques"));
    if (!rs) return;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int id = rs->IdxField(1).IntegerValue();
        // Every annotation of the layer, the sonogram's too: removing the layer takes them all.
        int n = 0;
        for (const QString& t : tables)
            if (auto c = db->SQLSelect(QStringLiteral("select count(*) from %1 where calque=%2").arg(t).arg(id)); c && !c->EOF_())
                n += c->IdxField(1).IntegerValue();
        // The cells in order: picture, id, name, number of annotations, mark. The record set's
        // fields count from 1, the list's columns from 0.
        ListBox1.AddRow(QStringList{QString(), QString::number(id), rs->IdxField(2).StringValue(), QString::number(n), QString()});
        const int r = ListBox1.LastIndex();
        ListBox1.setCellType(r, 2, 3);
        ListBox1.setRowTag(r, fw::Variant(true));
    }
    // With no row selected, Add appends a layer and Remove does nothing.
    ListBox1.setListIndex(-1);
}

void WinCalque::AddRemoveButtons1_Open()
{
    AddRemoveButtons1.setAddEnabled(true);
    AddRemoveButtons1.setRemoveEnabled(false);
}

// The row clicked does not matter here: Remove is offered as soon as the list has two rows, marked
// ones included. Whether a layer may really go is decided in AddRemoveButtons1_Remove.
bool WinCalque::ListBox1_CellClick(int, int)
{
    AddRemoveButtons1.setAddEnabled(true);
    AddRemoveButtons1.setRemoveEnabled(ListBox1.ListCount() > 1);
    return false;
}

// Shows the hidden mark as a picture in the first column. The row is checked against the list
// before its cell is read, and an unmarked row gets no picture.
bool WinCalque::ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column)
{
    if (column != 0 || row < 0 || row >= ListBox1.ListCount()) return false;
    const QString marque = ListBox1.Cell(row, 4);
    if (marque == QLatin1String(kAjout)) g.DrawPicture(images::picture(QStringLiteral("ajou"), 20, 20), 3, 2);
    else if (marque == QLatin1String(kSuppression)) g.DrawPicture(images::picture(QStringLiteral("suppr"), 20, 20), 3, 2);
    return false;
}

// Does one of two things: on a selected row marked for removal it clears the mark, otherwise it
// appends a new layer.
void WinCalque::AddRemoveButtons1_Add()
{
    const int sel = ListBox1.ListIndex();
    if (sel >= 0 && ListBox1.Cell(sel, 4) == QLatin1String(kSuppression)) {
        // The removal taken back.
        ListBox1.setCell(sel, 4, QString());
    } else {
        // The id is the counter's at once: a cancelled window does not give it back.
        fw::Database* db = base();
        if (!db) return;
        const QString lieu = QStringLiteral("WinCalque.AddRemoveButtons1_Add");
        // Work still pending is committed first, so that the commit below concerns the counter's
        // change alone.
        if (db->InTransaction()) db->Commit();
        const int id = projet::idSuivant(*db, projet::Compteur::Calques);
        // No id left, or the counter's row refused: told, and no row added.
        if (id <= 0) return erreurs::ecritureRefusee(*db, projet::echecSansId(*db, projet::Compteur::Calques), lieu);
        if (!db->Commit()) return erreurs::ecritureRefusee(*db, lieu);
        ListBox1.AddRow(QStringList{QString(), QString::number(id), tradGeneral::TsansNom(), QStringLiteral("0"),
                                    QString::fromLatin1(kAjout)});
        const int r = ListBox1.LastIndex();
        ListBox1.setCellType(r, 2, 3);
        // The false tag says that the base has no row for this layer yet; only the mark kAjout
        // makes the save insert it.
        ListBox1.setRowTag(r, fw::Variant(false));
        AddRemoveButtons1.setRemoveEnabled(true);
    }
    ListBox1.Refresh();
}

// Only changes marks, and never below one remaining layer. If stored layer 1 is marked for removal
// and added layer 5 is the only other one, restants() gives 1 and the mark of 5 stays.
void WinCalque::AddRemoveButtons1_Remove()
{
    const int sel = ListBox1.ListIndex();
    if (sel < 0 || sel >= ListBox1.ListCount()) return;
    const QString marque = ListBox1.Cell(sel, 4);
    if (marque == QLatin1String(kAjout)) {
        // Its creation taken back: the row stays, and saving stores nothing for it.
        if (restants() > 1) ListBox1.setCell(sel, 4, QString());
    } else if (enregistre(sel) && marque != QLatin1String(kSuppression)) {
        // A project keeps one layer at least: new objects and the canvases need one.
        if (restants() <= 1) return;
        bool confirme = true;
        // Only a layer that had annotations when the window opened asks for confirmation; any
        // answer but the action button leaves the row unmarked.
        if (ListBox1.Cell(sel, 3).toInt() > 0) {
            fw::MessageDialog d;
            d.Icon = 1;
            d.Message = tradCalque::Texplications();
            d.ActionButton.Caption = tradGeneral::Tsupprimer();
            d.CancelButton.Visible = true;
            d.CancelButton.Caption = tradGeneral::Tannuler();
            confirme = d.ShowModal() == &d.ActionButton;
        }
        if (confirme) ListBox1.setCell(sel, 4, QString::fromLatin1(kSuppression));
    }
    ListBox1.Refresh();
}

// Works in three passes before the commit: the layer rows, then what the removed layers held, then
// the names read back. `ok` carries the first failure through the nested loops, as each break
// leaves one loop only. The model is untouched until the commit has succeeded.
void WinCalque::PushButton1_Action()
{
    fw::Database* pdb = base();
    if (!pdb) {
        fermer();
        return;
    }
    fw::Database& db = *pdb;
    AppState& a = etat();
    // Every change of the list is one write, whole or not at all: the model follows once it is committed.
    if (db.InTransaction()) db.Commit();
    struct Nomme {
        int id;
        QString nom;
    };
    // Kept aside during the writes, so that the model can be given the same changes after the
    // commit.
    std::vector<Nomme> renommes, ajouts;
    std::vector<int> retires;
    int restant = 0;  // the first layer kept: the removed layers' media items go to it
    bool ok = true;
    for (int r = 0; r < ListBox1.ListCount() && ok; ++r) {
        const int id = ListBox1.Cell(r, 1).toInt();
        const QString nom = ListBox1.Cell(r, 2);
        const QString marque = ListBox1.Cell(r, 4);
        auto rs = db.SQLSelect(QStringLiteral("select nom from calques where id=%1").arg(id));
        if (!rs) {
            ok = false;
            break;
        }
        // Whether the layer exists is asked of the base again, not taken from the row's tag. A row
        // neither stored nor marked as added passes through with nothing written.
        const bool stocke = !rs->EOF_();
        if (stocke && rs->IdxField(1).StringValue() != nom && marque != QLatin1String(kSuppression)) {
            rs->Edit();
            rs->IdxField(1).SetStringValue(nom);
            ok = rs->Update();
            renommes.push_back({id, nom});
        }
        // The record set is released before the insert or delete below works on the same table.
        rs.reset();
        if (!ok) break;
        if (marque == QLatin1String(kAjout)) {
            fw::DatabaseRecord rec;
            rec.IntegerColumn(QStringLiteral("id")) = id;
            rec.Column(QStringLiteral("nom")) = nom;
            rec.BooleanColumn(QStringLiteral("visible")) = true;
            ok = db.InsertRecord(QStringLiteral("calques"), rec);
            ajouts.push_back({id, nom});
        } else if (marque == QLatin1String(kSuppression) && stocke) {
            // The delete must also have reached a row: a statement that succeeds but removes
            // nothing counts as a failure.
            ok = db.SQLExecute(QStringLiteral("delete from calques where id=%1").arg(id)) &&
                 db.RowsWritten(QStringLiteral("calques"));
            retires.push_back(id);
        }
        if (marque == QLatin1String(kAjout) || (stocke && marque != QLatin1String(kSuppression)))
            if (restant == 0) restant = id;
    }
    // The removed layers' annotations, and their media items moved to the layer that stays.
    struct Effacee {
        int diapo, id, fonction;
    };
    std::vector<Effacee> effacees;
    for (const int calque : retires) {
        if (!ok) break;
        for (const QString& t : tablesAnnotations(db)) {
            // The ids are collected first and the record set released, so the table is not changed
            // while it is being read.
            std::vector<int> ids;
            auto rs = db.SQLSelect(QStringLiteral("select id from %1 where calque=%2").arg(t).arg(calque));
            if (!rs) {
                ok = false;
                break;
            }
            for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(rs->IdxField(1).IntegerValue());
            rs.reset();
            // The reverse of tablesAnnotations: "d12" gives slide 12, and the sonogram's table
            // gives 0.
            const int diapo = t == QLatin1String("sonagramme") ? 0 : t.mid(1).toInt();
            for (const int id : ids) {
                int fonction = 0;
                const editionAnno::Effacement e = editionAnno::effacerBase(db, t, id, fonction);
                if (e == editionAnno::Effacement::Refusee) {
                    ok = false;
                    break;
                }
                // Only annotations really deleted are noted, with their `fonction`, because
                // effacerModele needs all three values after the commit.
                if (e == editionAnno::Effacement::Effacee) effacees.push_back({diapo, id, fonction});
            }
            if (!ok) break;
        }
        if (ok && restant > 0) {
            // Counted before the update, so that the number of rows written can be compared: with
            // 3 items on the layer, anything but 3 rows moved fails the whole save. A negative
            // count is a failure too.
            const std::int64_t medias = db.RowCount(QStringLiteral("multimedia"), QStringLiteral("calque=%1").arg(calque));
            ok = medias >= 0 &&
                 db.SQLExecute(QStringLiteral("update multimedia set calque=%1 where calque=%2").arg(restant).arg(calque)) &&
                 db.RowsWritten(QStringLiteral("multimedia"), medias);
        }
    }
    // The names as the base keeps them (a rule of its own may have rewritten them); a layer it took away as it
    // was written refuses the change, by that reason.
    QString raison;
    for (std::vector<Nomme>* liste : {&renommes, &ajouts})
        for (Nomme& r : *liste) {
            if (!ok) break;
            auto rs = db.SQLSelect(QStringLiteral("select nom from calques where id=%1").arg(r.id));
            if (!rs) ok = false;
            else if (rs->EOF_()) {
                ok = false;
                raison = lignes::raisonAbsente(QStringLiteral("calques"));
            } else r.nom = rs->IdxField(1).StringValue();
        }
    // After a failure the commit is not even tried. The reason stays empty unless a layer's row
    // had vanished, and the window closes with the model as it was.
    if (!ok || !db.Commit()) {
        erreurs::ecritureRefusee(db, QStringLiteral("WinCalque.PushButton1_Action"), raison);
        if (WinGen* w = gen::fenetre()) w->updateListeCalque();
        fermer();
        return;
    }
    for (const Nomme& r : renommes) dict::calquePropr.ref(r.id).setValue(2, fw::Variant(r.nom));
    // A new layer gets a fresh record with the values just inserted: id, name and visible, in
    // fields 1 to 3.
    for (const Nomme& r : ajouts) {
        dict::Record& c = dict::calquePropr.fresh(r.id);
        c.setValue(1, fw::Variant(r.id));
        c.setValue(2, fw::Variant(r.nom));
        c.setValue(3, fw::Variant(true));
    }
    WinGen* w = gen::fenetre();
    for (const Effacee& e : effacees) {
        editionAnno::effacerModele(e.diapo, e.id, e.fonction);
        // Cleared so that the inspector is not asked below to show an annotation that is gone.
        if (w && w->annoSelect == e.id) w->annoSelect = 0;
    }
    for (const int calque : retires) {
        dict::calquePropr.remove(calque);
        if (restant <= 0) continue;
        // Field 12 of a media record is its layer; this repeats in the model the update made in
        // the table.
        for (int m : dict::multiListe)
            if (dict::Record* r = dict::multiProprietes.find(m); r && r->integer(12) == calque)
                r->setValue(12, fw::Variant(restant));
        // New media items are put on this layer, so it must not go on naming a removed one.
        if (a.dernierCalqueSelect == calque) a.dernierCalqueSelect = restant;
    }
    // One undo step for the whole save, taken after the model has changed; a save that changed no
    // layer takes none.
    if (!renommes.empty() || !ajouts.empty() || !retires.empty()) historique::addHistorique();
    if (!effacees.empty()) {
        dict::listeAnno(objetsTemps::tempsLecture(), gen::diapo(), -1);
        gen::repeindre(a.sonnaAffichage ? "cSonagramme" : "cPlan");
        gen::repeindre("cScenario");
    }
    if (w) {
        w->updateListeCalque();
        if (w->annoSelect > 0) w->AffproprAnnotations(w->annoSelect);
    }
    fermer();
}

// Drops the marks and edited names with the window and writes nothing; the inspector is shown
// again for the selected annotation, if there is one.
void WinCalque::PushButton2_Action()
{
    if (WinGen* w = gen::fenetre(); w && w->annoSelect > 0) w->AffproprAnnotations(w->annoSelect);
    fermer();
}

void WinCalque::fermer() { Close(); }
