#include "mainwindow/inspector/WinGraphAvance.h"

#include "stores/AppState.h"
#include "dialogs/FenetreFixe.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "model/FiltreSerie.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinAnalyse.h"
#include "texts/tradWinGraphAnavce.h"

#include "framework/db/Database.h"

namespace {

// The main window's list of that page (layers or function kinds); nullptr without the main window.
const fw::ListBox* listeSource(bool fonctions)
{
    WinGen* w = gen::fenetre();
    if (!w) return nullptr;
    return fonctions ? &w->inspecteur.ListBox4 : &w->inspecteur.ListBox1;
}

// The rows of the main window's list, ticked by the filter of the series the series popup shows. Its own
// ticks (what is visible) are not copied.
void remplir(fw::ListBox& liste, const fw::ListBox* source)
{
    liste.DeleteAllRows();
    WinGen* w = gen::fenetre();
    if (!source || !w) return;
    const int serie = w->inspecteurPages.PopupMenu11.ListIndex() + 2;
    const filtreSerie::Filtre filtre = filtreSerie::lire(dict::graphiques[serie].text(13));
    for (int r = 0; r < source->ListCount(); ++r) {
        const QString id = source->Cell(r, 2);
        liste.AddRow(QStringList{QString(), source->Cell(r, 1), id});
        const int ligne = liste.LastIndex();
        liste.setCellType(ligne, 0, fw::ListBox::TypeCheckbox);
        liste.setCellCheck(ligne, 0, filtre.inclut(id));
    }
}

void reglerListe(fw::ListBox& l)
{
    l.setBounds(20, 46, 236, 265);
    l.setColumnCount(3);
    // The id column lies beyond the list's width.
    l.setColumnWidths(QStringLiteral("25,300,0"));
    l.setHasHeading(false);
    l.setDefaultRowHeight(25);
    l.setTextSize(11);
    l.setSelectionType(fw::ListBox::SelectionSingle);
}

void reglerTitre(fw::StaticText& t, const QString& texte)
{
    t.setBounds(20, 14, 236, 20);
    t.setText(texte);
    t.setTextSize(11);
    t.setBold(true);
}

}  // namespace

WinGraphAvance::WinGraphAvance() : fw::Window(fw::FrameSheet)
{
    // Named as the chart page's button that opens it.
    setTitle(tradWinAnalyse::Tg59());
    fenetreFixe(*this, 276, 363);

    PagePanel1.setBounds(0, 0, 276, 311);
    PagePanel1.setPageCount(2);
    PagePanel1.setValue(0);
    StaticText1.setParent(&PagePanel1, 0);
    reglerTitre(StaticText1, tradWinGraphAnavce::Tg1());
    ListBox1.setParent(&PagePanel1, 0);
    reglerListe(ListBox1);
    StaticText2.setParent(&PagePanel1, 1);
    reglerTitre(StaticText2, tradWinGraphAnavce::Tg2());
    ListBox2.setParent(&PagePanel1, 1);
    reglerListe(ListBox2);
    PushButton1.setBounds(20, 323, 112, 20);
    PushButton1.setCaption(tradGeneral::Tenregistrer());
    PushButton1.setDefault(true);
    PushButton2.setBounds(144, 323, 112, 20);
    PushButton2.setCaption(tradGeneral::Tannuler());
    PushButton2.setCancel(true);

    ListBox1.Open = [this] { ListBox1_Open(); };
    ListBox2.Open = [this] { ListBox2_Open(); };
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
}

void WinGraphAvance::ouvrirPourAxe(int ligneAxe)
{
    WinGraphAvance& w = instance();
    if (ligneAxe < 15) w.PagePanel1.setValue(0);
    else if (ligneAxe > 21) w.PagePanel1.setValue(1);
    w.Show();
}

void WinGraphAvance::ListBox1_Open() { remplir(ListBox1, listeSource(false)); }

void WinGraphAvance::ListBox2_Open() { remplir(ListBox2, listeSource(true)); }

void WinGraphAvance::PushButton1_Action()
{
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste() || etat().editionVerrouillee()) {
        Close();
        return;
    }
    const fw::ListBox& liste = PagePanel1.Value() == 0 ? ListBox1 : ListBox2;
    QStringList ids;
    for (int r = 0; r < liste.ListCount(); ++r)
        if (liste.CellCheck(r, 0)) ids << liste.Cell(r, 2);
    const QString filtre = filtreSerie::ecrire(ids);
    const int serie = w->graphiqueProprieteActuel;
    // A row that is not there (no series chosen yet) takes nothing, and its record is not made.
    cycleAnno::Relu relu = cycleAnno::Relu::Telle;
    if (cycleAnno::ecrireLigne(QStringLiteral("select optionA from graphiques where id=%1").arg(serie),
                               [&](fw::RecordSet& rs) {
                                   rs.IdxField(1).SetStringValue(filtre);
                                   return true;
                               },
                               "WinGraphAvance.PushButton1_Action", nullptr, &relu) &&
        cycleAnno::relueGardee(*w, relu, QStringLiteral("WinGraphAvance.PushButton1_Action"))) {
        dict::graphiques.ref(serie).setValue(13, fw::Variant(filtre));
        // Rewritten as written: the model holds the row the base kept (the window shows it when it opens again).
        cycleAnno::prendreReecrite(relu, QStringLiteral("graphiques"), serie, dict::graphiques, nullptr);
        gen::repeindre("cGraphique");
    }
    Close();
}

void WinGraphAvance::PushButton2_Action() { Close(); }
