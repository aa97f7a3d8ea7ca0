/*
 * Sends one chart to a printer or to a PNG file. Each of the two entry points first runs its
 * dialogs and returns on a cancel, and only then reads the menu's choice and has the chart drawn.
 * Printing hands the number to dessinerPageGraphique, which takes its positions from
 * miseEnPageGraphique; saving writes the picture made by imageGraphique. Nothing is remembered
 * here between two calls.
 */
#include "charts/SortieGraphique.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "charts/GraphiquesPict.h"
#include "mainwindow/WinGen.h"
#include "model/Impression.h"
#include "texts/tradErreurs.h"
#include "texts/tradExporter.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinAnalyse.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/io/SpecialFolder.h"
#include "framework/media/LeftoverParts.h"
#include "framework/shapes/StringShape.h"
#include "framework/ui/Dialogs.h"

#include <cerrno>

namespace graphiques {

namespace {

constexpr int kLargeurPage = 495, kHauteurPage = 371;
constexpr int kLargeurImage = 1024, kHauteurImage = 768;

int choix()
{
    // The list index is used as the chart number with no offset, so the order of the menu's items
    // must agree with the cases of titreGraphique and with the painter's own numbering.
    return WinGen::instance().inspecteurPages.PopupMenu9.ListIndex();
}

}  // namespace

PageGraphique miseEnPageGraphique(int W, int H)
{
    PageGraphique p;
    p.x0 = fw::toInt((W - kLargeurPage) / 2.0);
    // The height centred is 616, not the chart's 371, because the project and title lines belong
    // to the same block. On a page of 595 by 842 the corner is (50, 113) and the baselines fall at
    // 694, 719 and 774.
    p.y0 = fw::toInt((H - 616) / 2.0);
    p.milieu = fw::toInt(W / 2.0);
    p.ligneProjet = p.y0 + 581;
    p.ligneTitre = p.y0 + 606;
    p.ligneCredit = p.y0 + 661;
    return p;
}

QString titreGraphique(int n)
{
    switch (n) {
    case 1: return tradWinAnalyse::Tg2();
    case 2: return tradWinAnalyse::Tg3();
    case 3: return tradWinAnalyse::Tg4();
    case 4: return tradWinAnalyse::Tg63();
    case 5: return tradWinAnalyse::Tg6();
    case 6: return tradWinAnalyse::Tg7();
    default: return QString();
    }
}

QString nomSuggere(const QString& nomPaquet)
{
    // "bilan.v2.xyz" gives "bilan"; a name without a dot comes back whole, and one that starts
    // with a dot gives an empty suggestion.
    return nomPaquet.section(QLatin1Char('.'), 0, 0);
}

void dessinerPageGraphique(fw::Graphics& g, int W, int H, int n, const QString& nomProjet)
{
    const PageGraphique p = miseEnPageGraphique(W, H);
    // When the painter has no picture for n, the chart's place stays blank and the three lines are
    // still printed.
    if (const auto pic = GraphiquesPict::graphique(n, kLargeurPage, kHauteurPage)) g.DrawPicture(*pic, p.x0, p.y0);
    g.DrawObject(*projet::textePage(nomProjet, 14, true), p.milieu, p.ligneProjet);
    g.DrawObject(*projet::textePage(titreGraphique(n), 12), p.milieu, p.ligneTitre);
    g.DrawObject(*projet::textePage(tradGeneral::Tcopyright(), 8), p.milieu, p.ligneCredit);
}

std::shared_ptr<fw::Picture> imageGraphique(int n)
{
    auto image = std::make_shared<fw::Picture>(kLargeurImage, kHauteurImage, 32);
    // The painter lays the chart out for this size, so nothing is stretched here. Without a chart
    // the blank picture is still returned, so callers need no null test.
    if (const auto pic = GraphiquesPict::graphique(n, kLargeurImage, kHauteurImage))
        image->Graphics().DrawPicture(*pic, 0, 0);
    return image;
}

void imprimerGraphique()
{
    // A new set-up for every print, with both dialogs: nothing of an earlier print is reused.
    fw::PrinterSetup reglage;
    if (!reglage.PageSetupDialog()) return;
    // The size is the one settled in the page set-up dialog; it is not read again after the print
    // dialog, which works on the same set-up.
    const int W = reglage.Width(), H = reglage.Height();
    auto travail = fw::OpenPrinterDialog(&reglage);
    if (!travail) return;
    dessinerPageGraphique(travail->graphics(), W, H, choix(), etat().CheminProjet.Name());
    travail->Close();
}

void exporterGraphique()
{
    fw::SaveAsDialog d;
    d.InitialDirectory = fw::SpecialFolder::Desktop().path();
    d.PromptText = tradWinAnalyse::Tg55();
    d.SuggestedFileName = nomSuggere(etat().CheminProjet.Name());
    d.Title = tradExporter::TE2();
    const auto f = d.ShowModal();
    if (!f) return;
    // A movie export killed on the way left its hidden temporary file in that folder: any export there clears it.
    if (f->IsValid()) fw::removeLeftoverParts(f->Parent().NativePath());
    // PNG, as the project's own pictures are written; the name stays as chosen, with no extension added.
    errno = 0;
    // A call that succeeds does not reset errno, so without the zero above, a value left by
    // earlier work could be given as the reason for this failure. It is copied first thing in the
    // branch, before building the message can change it.
    if (!imageGraphique(choix())->Save(f->NativePath(), QStringLiteral("PNG"))) {
        // The system's reason when it gave one (the disk full, the folder refused).
        const int e = errno;
        etat().messageAlert(erreurs::message(tradErreurs::TgraphiqueNonEnregistre(), *f, erreurs::raisonEcriture(e)),
                            QStringLiteral("(App.exporterGraphique)"), 0);
    }
}

}  // namespace graphiques
