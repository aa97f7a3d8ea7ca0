/*
 * Draws the library as category headers with the open category's entries as thumbnails, and turns
 * presses, keys, the wheel and drags into changes of the shared state or of the library table. The
 * open category and the drop mark live on WinGen, so both views follow them, while the keyboard's
 * choice and the recorded places belong to each Vue. Pointer handlers test the places peindre
 * recorded; the keyboard uses rangees, which computes the same layout again without scrolling. A
 * change of spacing in one has to be made in the other.
 */
#include "library/VueBiblio.h"

#include <QApplication>

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "controls/AddRemoveButtons.h"
#include "controls/AquaButton.h"
#include "library/CategoriesBiblio.h"
#include "library/VignettesBiblio.h"
#include "library/WinBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PlanEdition.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/ScrollBar.h"

#include <cmath>
#include <functional>

namespace biblio {

namespace {

fw::Database* base() { return etatExiste() ? etat().dbLibrary.get() : nullptr; }

bool filtre()
{
    WinGen* w = gen::fenetre();
    return w && w->inspecteur.CheckBox47.Value();
}

// The entries of one category as the views list them: the project-only filter applies, its number bound.
std::unique_ptr<fw::RecordSet> entrees(fw::Database& db, int categorie)
{
    const QString sql = QStringLiteral("Select * from library where categorie=") + fw::Str(categorie);
    if (!filtre()) return db.SQLSelect(sql);
    auto st = db.Prepare(sql + QStringLiteral(" and numFichier=?"));
    return st ? st->SQLSelect(etat().numFichier) : nullptr;
}

int nombre(fw::RecordSet* rs) { return rs ? rs->RecordCount() : 0; }

}  // namespace

void repeindreVues()
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    w->inspecteur.Canvas16.Refresh();
    // Reaching the floating window while it is closed would open it.
    if (w->inspecteur.CheckBox46.Value() && WinBiblio::isOpen()) WinBiblio::instance().Canvas16.Refresh();
}

// Besides drawing, a paint sets the scroll bar's range and the state of the buttons, and queries
// the categories and the entries of each header it reaches, so a plain refresh is enough after a
// change in the database.
void peindre(fw::Graphics& g, Vue& v)
{
    // Setting the buttons can repaint the window, this canvas within: the places are kept at the end.
    std::vector<std::array<int, 3>> entetes;
    std::vector<std::array<int, 4>> cellules;
    std::vector<Vue::Montre> montres;
    // Called on the early return too: the lists are then empty, so hit tests and the reader find
    // nothing left from an earlier paint.
    const auto garder = [&] {
        v.entetes = std::move(entetes);
        v.cellules = std::move(cellules);
        v.montres = std::move(montres);
    };
    WinGen* w = gen::fenetre();
    fw::Database* db = base();
    if (!w || !db) return garder();
    const int select = w->categorieSelect, drag = w->categorieDrag;
    const int hauteur = v.canvas.Height(), largeur = v.canvas.Width();

    auto categories = db->SQLSelect(QStringLiteral("Select * from categorie order by nom ASC"));
    const int m = nombre(categories.get());
    // The scroll range counts the open category's entries over every project.
    const int n = nombre(db->SQLSelect(QStringLiteral("Select * from library where categorie=") + fw::Str(select)).get());
    // Rows of four at 53 pixels each, plus one header step per category and one for the entries
    // without category: 5 entries and 3 categories give 2 * 53 + 4 * 21 = 190.
    const int total = fw::toInt(std::ceil(n / 4.0) * 53 + (m + 1) * kPasEntete);
    if (hauteur < total) {
        if (v.defilement.Maximum() != total - hauteur) v.defilement.setMaximum(total - hauteur);
        v.defilement.setVisible(true);
    } else {
        v.defilement.setVisible(false);
        v.defilement.setValue(0);
    }
    // Category 0 is made up here for the entries without category rather than read from the table,
    // so it can be neither renamed nor removed.
    v.renommer.setIsEnabled(select != 0);
    v.boutons.setRemoveEnabled(select != 0);
    if (v.redessinerBoutons) v.boutons.Update();

    int y = 0;
    // Pass 0 is the header without category; passes 1 to m read the records, which is why MoveNext
    // waits for i >= 1. A null result gives m = 0 and is not dereferenced.
    for (int i = 0; i <= m; ++i) {
        const int id = i == 0 ? 0 : categories->IdxField(1).IntegerValue();
        const QString nom = i == 0 ? QString() : categories->IdxField(2).StringValue();
        const bool ouverte = id == select;
        const int s = v.defilement.Value();
        g.ForeColor = ouverte || id == drag ? fw::Color(79, 128, 255) : fw::Color(200, 200, 200);
        g.FillRect(0, y - s, largeur, kHauteurEntete);
        g.ForeColor = fw::Color(0, 0, 0);
        g.TextFont = QStringLiteral("arial");
        g.TextSize = 12;
        g.Bold = true;
        auto liste = entrees(*db, id);
        const int compte = nombre(liste.get());
        const QString titre =
            (i == 0 ? QStringLiteral("sans catégorie (") : nom + QStringLiteral(" (")) + fw::Str(compte) + QStringLiteral(")");
        g.DrawString(titre, 5, y + 14 - s);
        entetes.push_back({y - s, id, 0});
        montres.push_back({QRect(0, y - s, largeur, kHauteurEntete), titre, true, id});
        if (v.choixEntree <= 0 && v.choixCategorie == id) v.canvas.paintListChoice(g, 1, y - s + 1, largeur - 2, kHauteurEntete - 2);
        if (ouverte && compte > 0) {
            const int haut = y + kPasEntete;
            int c = 0, r = 0;
            for (; !liste->EOF_(); liste->MoveNext()) {
                const int cellX = 2 + kPasCellule * c;
                // y keeps the top of the row last reached, not of the one c and r point to next:
                // with exactly 4 entries r ends at 1 but y still holds row 0, so the next header
                // follows without a blank row.
                y = haut + 2 + kPasCellule * r;
                const int cellY = y - v.defilement.Value();
                if (cellY > hauteur) break;
                g.ForeColor = fw::Color(255, 255, 255);
                g.FillRoundRect(cellX - 1, cellY - 1, 49, 49, 10, 10);
                const Entree e = Entree::lire(*liste);
                cellules.push_back({cellX, cellY, e.entier(1), 0});
                montres.push_back({QRect(cellX, cellY, kCellule, kCellule), e.texte(2), false, e.entier(1)});
                g.ForeColor = fw::Variant(e.texte(11)).ColorValue();
                dessinerVignette(g, e, cellX, cellY);
                if (v.choixEntree == e.entier(1)) v.canvas.paintListChoice(g, cellX - 1, cellY - 1, 49, 49, 10);
                if (++c == 4) {
                    c = 0;
                    ++r;
                }
            }
            y += 30;
        }
        y += kPasEntete;
        if (y - v.defilement.Value() > hauteur) break;
        if (i >= 1) categories->MoveNext();
    }
    garder();
}

// Both bounds are excluded: a header at 0 answers for 1 to 19 and the next one, at 21, for 22 to
// 40, so 20 and 21 hit nothing. None is -1 because 0 is a usable id here.
int categorieEn(const Vue& v, int y)
{
    for (const auto& e : v.entetes)
        if (e[0] < y && y < e[0] + kHauteurEntete) return e[1];
    return -1;
}

int entreeEn(const Vue& v, int x, int y)
{
    for (const auto& c : v.cellules)
        if (c[0] < x && x < c[0] + kCellule && c[1] < y && y < c[1] + kCellule) return c[2];
    return 0;
}

bool appui(Vue& v, int x, int y)
{
    WinGen* w = gen::fenetre();
    fw::Database* db = base();
    if (!w || !db) return true;
    w->categorieDrag = -1;
    if (const int c = categorieEn(v, y); c >= 0) {
        w->categorieSelect = c;
        v.choixCategorie = c;
        v.choixEntree = 0;
    } else if (const int id = entreeEn(v, x, y); id > 0) {
        v.choixEntree = id;
        auto rs = db->SQLSelect(QStringLiteral("select w,h from library where id=") + fw::Str(id));
        const double lw = rs && !rs->EOF_() ? rs->IdxField(1).DoubleValue() : 0;
        const double lh = rs && !rs->EOF_() ? rs->IdxField(2).DoubleValue() : 0;
        const double z = w->facteurZoom();
        const double px = v.canvas.Left() + x, py = v.canvas.Top() + y;
        fw::Window* fenetre = v.canvas.Window();
        if (fenetre) {
            // The outline is the entry's size times the zoom, with the pointer in the middle: 200
            // by 100 at zoom 0.5, pressed at window point (100, 80), gives left 50, top 55, width
            // 100 and height 50.
            std::unique_ptr<fw::DragItem> item = fenetre->NewDragItem(
                fw::toInt(px - lw / 2 * z), fw::toInt(py - lh / 2 * z), fw::toInt(lw * z), fw::toInt(lh * z));
            item->setRawData(QStringLiteral("anno"), fw::Str(id).toLatin1());
            // w was read before the drag, which runs until the drop; afterwards the main window is
            // looked up again instead of reusing the old pointer.
            item->Drag();
            // However the drag ended, no header stays marked by it.
            if (gen::fenetre()) gen::fenetre()->categorieDrag = -1;
        }
    }
    v.canvas.Refresh();
    if (v.repeindreAutre) v.repeindreAutre();
    return true;
}

// Covers rows outside the canvas as well, so that the keyboard can reach those the last paint
// stopped short of. rangs and items are filled together and share their indexes; without a main
// window or library both stay empty.
Rangees rangees()
{
    Rangees r;
    WinGen* w = gen::fenetre();
    fw::Database* db = base();
    if (!w || !db) return r;
    // The painter's layout: a header every 21 pixels; under the open category its cells, 51 pixels a row, and
    // the next header 51 pixels under the last row's top.
    auto categories = db->SQLSelect(QStringLiteral("Select id from categorie order by nom ASC"));
    const int m = nombre(categories.get());
    int y = 0;
    for (int i = 0; i <= m; ++i) {
        const int id = i == 0 ? 0 : categories->IdxField(1).IntegerValue();
        r.rangs.push_back({y, kHauteurEntete, 1});
        r.items.push_back({{true, id}});
        if (id == w->categorieSelect) {
            auto liste = entrees(*db, id);
            if (nombre(liste.get()) > 0) {
                const int haut = y + kPasEntete;
                int rang = -1, c = 0;
                for (; !liste->EOF_(); liste->MoveNext()) {
                    if (c == 0) {
                        r.rangs.push_back({haut + 2 + kPasCellule * ++rang, kCellule, 0});
                        r.items.emplace_back();
                    }
                    r.items.back().push_back({false, liste->IdxField(1).IntegerValue()});
                    ++r.rangs.back().items;
                    c = (c + 1) % 4;
                }
                // With the header step below this makes 51: an open header at 21 with 5 entries
                // has rows at 44 and 95, y becomes 125 and the next header lands at 146.
                y = r.rangs.back().top + 30;
            }
        }
        y += kPasEntete;
        if (i >= 1) categories->MoveNext();
    }
    return r;
}

void touche(Vue& v, fw::Canvas::ListKey k)
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    const Rangees r = rangees();
    // Where the choice stands now: the chosen entry, else the chosen header, else the open category's.
    fw::Canvas::ListPlace ici;
    const auto trouver = [&](bool entete, int id) {
        for (std::size_t i = 0; i < r.items.size() && ici.row < 0; ++i)
            for (std::size_t j = 0; j < r.items[i].size(); ++j)
                if (r.items[i][j].entete == entete && r.items[i][j].id == id) ici = {int(i), int(j)};
    };
    // The later searches run only if nothing was found before, for instance when the chosen entry
    // is no longer listed because its category closed or the filter hides it.
    if (v.choixEntree > 0) trouver(false, v.choixEntree);
    if (ici.row < 0 && v.choixCategorie >= 0) trouver(true, v.choixCategorie);
    if (ici.row < 0) trouver(true, w->categorieSelect);
    if (ici.row < 0) return;
    const Rangees::Item& choisi = r.items[std::size_t(ici.row)][std::size_t(ici.item)];
    if (k == fw::Canvas::ListKey::Act) {
        if (choisi.entete) {
            w->categorieSelect = choisi.id;
            v.choixCategorie = choisi.id;
            v.choixEntree = 0;
            v.canvas.Refresh();
            if (v.repeindreAutre) v.repeindreAutre();
        } else {
            fw::DragItem item;
            item.setRawData(QStringLiteral("anno"), fw::Str(choisi.id).toLatin1());
            planEdition::deposerAuMilieu(*w, item);
        }
        return;
    }
    const int hauteur = v.canvas.Height();
    const fw::Canvas::ListPlace vers = fw::Canvas::listMove(r.rangs, ici, k, hauteur);
    const Rangees::Item& nouveau = r.items[std::size_t(vers.row)][std::size_t(vers.item)];
    // Moving the choice leaves categorieSelect alone: a header opens only on Act. The half not in
    // use goes back to its none value, 0 for an entry and -1 for a header.
    v.choixEntree = nouveau.entete ? 0 : nouveau.id;
    v.choixCategorie = nouveau.entete ? nouveau.id : -1;
    v.canvas.listShow(r.rangs[std::size_t(vers.row)], v.defilement);
    v.canvas.Refresh();
}

// Over a cell or a gap between headers the mark becomes -1, and depot then moves nothing.
bool survol(Vue& v, int y)
{
    if (WinGen* w = gen::fenetre()) w->categorieDrag = categorieEn(v, y);
    v.canvas.Refresh();
    return false;
}

// Reads the decimal text back: "42" gives 42, while empty, non-numeric, overflowing, zero or
// negative text gives 0, which callers take as no entry.
int idGlisse(const fw::DragItem& item)
{
    const QString t = QString::fromLatin1(item.RawData(QStringLiteral("anno"))).trimmed();
    bool ok = false;
    const int id = t.toInt(&ok);
    return ok && id > 0 ? id : 0;
}

// The target is the mark left by the last survol, not the position of the drop, which this handler
// is not given.
void depot(Vue& v, fw::DragItem& item)
{
    WinGen* w = gen::fenetre();
    fw::Database* db = base();
    if (w && db && w->categorieDrag >= 0) {
        if (const int id = idGlisse(item); id > 0) {
            // Ends a transaction already open, so that the commit below covers this update alone.
            if (db->InTransaction()) db->Commit();
            if (!db->SQLExecute(QStringLiteral("update library set categorie=") + fw::Str(w->categorieDrag) +
                                QStringLiteral(" where id=") + fw::Str(id)) ||
                !db->RowsWritten(QStringLiteral("library")) || !db->Commit())
                erreurs::ecritureRefusee(*db, "(WinBiblio.Canvas1.DropObject");
        }
        w->categorieDrag = -1;
    }
    if (v.repeindreAutre) v.repeindreAutre();
    v.canvas.Refresh();
}

bool molette(Vue& v, int dy)
{
    // A notch scrolls the desktop's lines a notch, each a header's row.
    v.defilement.setValue(v.defilement.Value() + dy * QApplication::wheelScrollLines() * kPasEntete);
    return false;
}

// The functions given to the canvas keep a reference to v, so it has to stay at the same address
// for as long as the canvas may call them. Row numbers are indexes into montres, which is replaced
// at each paint, hence the range checks.
void lirePourLecteur(Vue& v)
{
    const auto montree = [&v](const std::function<bool(const Vue::Montre&)>& est) {
        for (std::size_t k = 0; k < v.montres.size(); ++k)
            if (est(v.montres[k])) return int(k);
        return -1;
    };
    v.canvas.setAccessibleRows({
        [&v] { return int(v.montres.size()); },
        [&v](int k) { return k < int(v.montres.size()) ? v.montres[std::size_t(k)].texte : QString(); },
        [&v](int k) { return k < int(v.montres.size()) ? v.montres[std::size_t(k)].place : QRect(); },
        [montree] {
            const WinGen* w = gen::fenetre();
            return montree([w](const Vue::Montre& m) { return w && m.entete && m.id == w->categorieSelect; });
        },
        [&v, montree] {
            return montree([&v](const Vue::Montre& m) {
                return v.choixEntree > 0 ? !m.entete && m.id == v.choixEntree : m.entete && m.id == v.choixCategorie;
            });
        },
    });
}

}  // namespace biblio
