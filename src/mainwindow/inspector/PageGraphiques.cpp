// The chart page's handlers: the chart chooser, the series chooser and the setting controls.

#include "mainwindow/inspector/PageGraphiques.h"

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/inspector/ManipulateursAnno.h"
#include "mainwindow/inspector/WinGraphAvance.h"
#include "model/dict.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinAnalyse.h"

#include "framework/db/Database.h"

#include <cmath>
#include <memory>
#include <string_view>

namespace {

// Which charts use which control, in the order the chooser sets them: one character per row of the chooser
// (0 the prompt, 1 to 6 the charts): 'o' enabled, '-' disabled, 'z' enabled while the chart is zoomed in.
struct Usage {
    const char* controle;
    const char* parGraphique;
};
constexpr Usage kUsages[] = {
    {"zoomGraphique", "-oooo-o"}, {"ScrollBar2", "-zzzz-z"},   {"PopupMenu15", "----o--"},
    {"StaticText134", "-oo----"}, {"SmartColorWell7", "-oo----"}, {"StaticText139", "------o"},
    {"SuperSlider14", "------o"}, {"PopupMenu11", "--o----"},   {"CheckBox54", "--o----"},
    {"StaticText138", "--o---o"}, {"PopupMenu10", "--o---o"},   {"StaticText135", "--o----"},
    {"Canvas111", "--o----"},     {"CheckBox55", "--o----"},    {"CheckBox56", "---o---"},
    {"CheckBox23", "---o---"},    {"CheckBox57", "-oooo-o"},    {"SuperSlider17", "-oo----"},
    {"AquaButton42", "--o----"},  {"StaticText154", "-oo----"},
};

// The settings row of each chart, 0 for the charts that keep none.
constexpr int kLigneDuGraphique[] = {0, 1, 2, 8, 0, 0, 9};

void activer(WinGen& w, const char* nom, bool oui)
{
    fw::Control* c = w.control(QString::fromLatin1(nom));
    if (!c) return;
    if (auto* a = dynamic_cast<AquaButton*>(c)) a->setIsEnabled(oui);
    else c->setEnabled(oui);
    c->Refresh();
}

// The Y-axis values a chart offers put in the pop-up, the first chosen.
void remplirAxeY(WinGen& w, int graphique)
{
    fw::PopupMenu& axe = w.inspecteurPages.PopupMenu10;
    axe.DeleteAllRows();
    axe.AddRows(pageGraphiques::valeursAxeY(graphique));
    activer(w, "StaticText138", true);
    activer(w, "PopupMenu10", true);
    axe.setListIndex(0);
}

// The whole settings row `id` of graphiques, or nothing when the project has no such row.
std::unique_ptr<fw::RecordSet> ligneGraphique(int id)
{
    if (!etatExiste() || !etat().dbProjet) return nullptr;
    auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select * from graphiques where id=") + QString::number(id));
    if (!rs || rs->EOF_()) return nullptr;
    return rs;
}

void choisirForme(WinGen& w, int forme)
{
    w.inspecteurPages.Canvas111.choix = forme;
    w.inspecteurPages.Canvas111.Refresh();
}

// The page filled again from the rows of the chart and the series shown.
void remontrer(WinGen& w)
{
    InspecteurPages& p = w.inspecteurPages;
    const int serie = p.PopupMenu11.ListIndex();
    pageGraphiques::PopupMenu9_Change(w);
    if (p.PopupMenu9.ListIndex() == 2 && serie > 0) {
        p.PopupMenu11.setListIndex(serie);
        pageGraphiques::PopupMenu11_Change(w);
    }
}

// One setting into its column of the row the page edits, then into the model, then the chart redrawn. While
// the page is being filled nothing is written; a locked project, or a row the project lacks, takes nothing.
void ecrire(WinGen& w, const char* colonne, int cle, const fw::Variant& valeur, bool miroir, bool filtre = true)
{
    if (filtre && w.affBlock) return;
    if (!etatExiste() || etat().editionVerrouillee()) return;
    const int id = w.graphiqueProprieteActuel;
    dict::Record* r = dict::graphiques.find(id);
    if (id <= 0 || !r) return;
    bool refusee = false;
    cycleAnno::Relu relu = cycleAnno::Relu::Telle;
    if (!cycleAnno::ecrireColonne("graphiques", id, colonne, valeur, &refusee, &relu)) {
        if (refusee) remontrer(w);
        return;
    }
    if (!cycleAnno::relueGardee(w, relu, QString::fromLatin1(colonne))) return remontrer(w);
    if (miroir) r->setValue(cle, valeur);
    cycleAnno::prendreReecrite(relu, QStringLiteral("graphiques"), id, dict::graphiques, [&w] { remontrer(w); });
    w.cGraphique.Refresh();
}

}  // namespace

namespace pageGraphiques {

QStringList valeursAxeY(int graphique)
{
    if (graphique == 6)
        return {tradInspecteur::Tinterpo3(), tradInspecteur::Tfct1(), tradInspecteur::Ttransparence(), tradInspecteur::Tcalque()};
    return {tradWinAnalyse::Tg27(), tradWinAnalyse::Tg28(), tradWinAnalyse::Tg29(), tradWinAnalyse::Tg30(),
            tradWinAnalyse::Tg31(), tradWinAnalyse::Tg32(), tradWinAnalyse::Tg33(), tradWinAnalyse::Tg34(),
            tradWinAnalyse::Tg35(), tradWinAnalyse::Tg36(), tradWinAnalyse::Tg37(), tradWinAnalyse::Tg38(),
            tradWinAnalyse::Tg39(), tradWinAnalyse::Tg40(), tradWinAnalyse::Tg41(), tradWinAnalyse::Tg42(),
            tradWinAnalyse::Tg43(), tradWinAnalyse::Tg44(), tradWinAnalyse::Tg45(), tradWinAnalyse::Tg46(),
            tradWinAnalyse::Tg47(), tradWinAnalyse::Tg48(), tradWinAnalyse::Tg49(), tradWinAnalyse::Tg50(),
            tradWinAnalyse::Tg51(), tradWinAnalyse::Tg52(), tradWinAnalyse::Tg53(), tradWinAnalyse::Tg54()};
}

int formeSousClic(int x, int y)
{
    return int(std::floor(x / 20.0) + 6 * std::floor(y / 20.0) + 1);
}

void PopupMenu9_Change(WinGen& w)
{
    InspecteurPages& p = w.inspecteurPages;
    const int k = p.PopupMenu9.ListIndex();
    w.affBlock = true;
    const bool zoome = w.zoomGraphique.value > 1;
    for (const Usage& u : kUsages) {
        const char etat = k >= 0 && k <= 6 ? u.parGraphique[k] : '-';
        activer(w, u.controle, etat == 'o' || (etat == 'z' && zoome));
        // The Y-axis pop-up takes the chosen chart's values before its label and itself are set.
        if ((k == 2 || k == 6) && std::string_view(u.controle) == "CheckBox54") remplirAxeY(w, k);
    }

    const int ligne = k >= 0 && k <= 6 ? kLigneDuGraphique[k] : 0;
    if (ligne > 0) {
        auto rs = ligneGraphique(ligne);
        if (!rs) {
            // Without its row the chart's controls have nothing to store into.
            w.graphiqueProprieteActuel = 0;
        } else if (k == 1) {
            p.SmartColorWell7.setColor(fw::Color::FromText(rs->IdxField(3).StringValue()));
            w.graphiqueProprieteActuel = 1;
        } else if (k == 2) {
            p.SmartColorWell7.setColor(fw::Color::FromText(rs->IdxField(3).StringValue()));
            p.PopupMenu11.setListIndex(0);
            p.CheckBox54.setValue(rs->IdxField(6).BooleanValue());
            p.PopupMenu10.setListIndex(rs->IdxField(7).IntegerValue());
            choisirForme(w, rs->IdxField(8).IntegerValue());
            p.CheckBox55.setValue(rs->IdxField(9).BooleanValue());
            w.graphiqueProprieteActuel = 2;
            p.SuperSlider17.value = rs->IdxField(12).IntegerValue();
        } else if (k == 3) {
            p.CheckBox56.setValue(rs->IdxField(10).BooleanValue());
            w.inspecteur.CheckBox23.setValue(rs->IdxField(11).BooleanValue());
            w.graphiqueProprieteActuel = 8;
        } else if (k == 6) {
            p.PopupMenu10.setListIndex(rs->IdxField(7).IntegerValue());
            p.SuperSlider14.value = rs->IdxField(4).IntegerValue();
            w.graphiqueProprieteActuel = 9;
        }
    }
    w.affBlock = false;
    w.cGraphique.Refresh();
}

void PopupMenu11_Change(WinGen& w)
{
    InspecteurPages& p = w.inspecteurPages;
    const int serie = p.PopupMenu11.ListIndex();
    if (serie < 0) return;
    // Also run from inside the chart chooser's filling: the flag it held is given back.
    const bool avant = w.affBlock;
    w.affBlock = true;
    if (auto rs = ligneGraphique(serie + 2)) {
        w.graphiqueProprieteActuel = serie + 2;
        p.SmartColorWell7.setColor(fw::Color::FromText(rs->IdxField(3).StringValue()));
        p.CheckBox54.setValue(rs->IdxField(6).BooleanValue());
        p.PopupMenu10.setListIndex(rs->IdxField(7).IntegerValue());
        choisirForme(w, rs->IdxField(8).IntegerValue());
        p.CheckBox55.setValue(rs->IdxField(9).BooleanValue());
    } else {
        w.graphiqueProprieteActuel = 0;
    }
    w.affBlock = avant;
}

void PopupMenu10_Change(WinGen& w)
{
    const int i = w.inspecteurPages.PopupMenu10.ListIndex();
    ecrire(w, "axeY", 7, fw::Variant(i), true);
    // The advanced options filter annotations and functions, not cursors; set also while the page fills.
    w.inspecteurPages.AquaButton42.setIsEnabled(i < 15 || i > 21);
}

void SmartColorWell7_ColorChange(WinGen& w, const fw::Color& c) { ecrire(w, "couleur", 3, fw::Variant(c), true); }
void CheckBox54_Action(WinGen& w) { ecrire(w, "afficher", 6, fw::Variant(w.inspecteurPages.CheckBox54.Value()), true); }
void CheckBox55_Action(WinGen& w) { ecrire(w, "trait", 9, fw::Variant(w.inspecteurPages.CheckBox55.Value()), true); }
void CheckBox56_Action(WinGen& w) { ecrire(w, "nom", 10, fw::Variant(w.inspecteurPages.CheckBox56.Value()), true); }
void CheckBox23_Action(WinGen& w) { ecrire(w, "thematique", 11, fw::Variant(w.inspecteur.CheckBox23.Value()), true); }
// The charts and the playback timer read the box itself; the model keeps no copy.
void CheckBox57_Action(WinGen& w) { ecrire(w, "curseur", 2, fw::Variant(w.inspecteurPages.CheckBox57.Value()), false); }
void SuperSlider14_ValueChanged(WinGen& w)
{
    ecrire(w, "transparence", 4, fw::Variant(w.inspecteurPages.SuperSlider14.value), true);
}
void SuperSlider17_ValueChanged(WinGen& w)
{
    ecrire(w, "sensibilite", 12, fw::Variant(w.inspecteurPages.SuperSlider17.value), true);
}

bool Canvas111_MouseDown(WinGen& w, int x, int y)
{
    formeGraphic& c = w.inspecteurPages.Canvas111;
    const int n = formeSousClic(x, y);
    choisirForme(w, n <= 12 ? n : c.choix);
    // Stored again even when the shape did not change.
    ecrire(w, "forme", 8, fw::Variant(c.choix), true, false);
    return false;
}

void AquaButton42_Action(WinGen& w) { WinGraphAvance::ouvrirPourAxe(w.inspecteurPages.PopupMenu10.ListIndex()); }

void brancher(WinGen& w)
{
    using manipAnno::Evenement;
    static const manipAnno::Manipulateur t[] = {
        {"PopupMenu9", Evenement::Change, &PopupMenu9_Change, nullptr},
        {"PopupMenu11", Evenement::Change, &PopupMenu11_Change, nullptr},
        {"PopupMenu10", Evenement::Change, &PopupMenu10_Change, nullptr},
        {"SmartColorWell7", Evenement::ColorChange, nullptr, &SmartColorWell7_ColorChange},
        {"CheckBox54", Evenement::Action, &CheckBox54_Action, nullptr},
        {"CheckBox55", Evenement::Action, &CheckBox55_Action, nullptr},
        {"CheckBox56", Evenement::Action, &CheckBox56_Action, nullptr},
        {"CheckBox23", Evenement::Action, &CheckBox23_Action, nullptr},
        {"CheckBox57", Evenement::Action, &CheckBox57_Action, nullptr},
        {"SuperSlider14", Evenement::ValueChanged, &SuperSlider14_ValueChanged, nullptr},
        {"SuperSlider17", Evenement::ValueChanged, &SuperSlider17_ValueChanged, nullptr},
        {"AquaButton42", Evenement::Action, &AquaButton42_Action, nullptr},
    };
    manipAnno::brancherTable(w, t);
    w.inspecteurPages.Canvas111.MouseDown = [&w](int x, int y) { return Canvas111_MouseDown(w, x, y); };
}

}  // namespace pageGraphiques
