// The four import threads of the picture import window, on one frame (importer) and one store and placement
// (importImages::Importation): one picture whole or cut into a grid (page 1, and the iPhoto page), the
// pictures of a folder, the pages of a PDF document.
//
// Each checks what it can before it writes anything (the source decodes, the counts cut it, the pages can be
// drawn, a current slide takes the picture); a write that fails later takes the whole import back. The runs of
// several pictures place them once all are stored: PDF pages drawn while the reader complained are asked about
// first, and may be left out.

#include "import/WinImage.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinImage.h"

#include "framework/core/Numbers.h"
#include "framework/pdf/PdfDocument.h"
#include "framework/threads/ThreadWork.h"
#include "framework/threads/WorkerPool.h"
#include "framework/ui/Dialogs.h"

#include <QFileInfo>
#include <QImageReader>
#include <QToolBar>

#include <algorithm>

namespace {

using importImages::Importation;
using importImages::Preparee;

// The pieces of a grid cut without a question; a larger grid is asked about with its count.
constexpr long long kGrilleSansQuestion = 300;

}  // namespace

void WinImage::progression(int n, int total)
{
    ProgressBar1.setValue(ProgressBar1.Value() + 1);
    StaticText5.setText(tradWinImage::Ti11() + QString::number(n) + QLatin1Char('/') + QString::number(total));
}

void WinImage::importer(const fw::FolderItem& source, const std::function<bool(Importation&)>& corps)
{
    enImport_ = true;
    arret_ = fw::ThreadWork::stopAsked();
    // The window as the run found it, for a run that brings nothing in (it stays for another choice).
    const int page = PagePanel1.Value(), largeur = Width(), hauteur = Height();
    const bool barreVue = ProgressBar1.Visible(), arretPossible = PushButton13.Enabled();
    if (QWidget* barre = tbImage1.widget()) barre->hide();
    PagePanel1.setValue(4);
    setSize(450, 100);
    ProgressBar1.setVisible(true);
    PushButton13.setEnabled(true);
    UpdateNow();

    Importation imp;
    ignores_.clear();
    aImporter_ = 0;
    enPages_ = false;
    // Stopped by the program's end or the project's close (no box can say it now): noted in the project, said
    // at its next opening.
    const auto arretDuProgramme = [this, &imp] {
        if (arret_ && fw::ThreadWork::stopAsked()) imp.noterArret(imp.stockees(), aImporter_, enPages_);
        return true;
    };
    const bool ok = imp.ouvrir() && corps(imp) && arretDuProgramme() && imp.terminer();
    if (!ok && imp.renonce()) {
        imp.annuler();
    } else if (!ok) {
        const QString raison = imp.raison();
        // The file a write failed for is named, not the source it came from.
        const QString enCause = imp.fichierEnCause().isEmpty() ? source.AbsolutePath() : imp.fichierEnCause();
        imp.annuler();
        erreurs::oublierEchecNote();
        etat().messageAlert(erreurs::message(tradErreurs::TimportImpossible(), enCause, raison), QString(), 0);
    } else if (imp.stockees() == 0 && !ignores_.empty() && !arret_) {
        // Not one picture of the folder came in: said as for a folder without any, the list of what did not
        // read with it, and the window stays as it was for another folder.
        QString liste;
        for (const auto& [fichier, raison] : ignores_) liste += erreurs::message(QString(), fichier, raison);
        etat().messageAlert(erreurs::message(tradErreurs::TimportImpossible(), source, tradErreurs::TaucuneImageLue()) +
                                liste,
                            QString(), 1);
        if (QWidget* barre = tbImage1.widget()) barre->show();
        setSize(largeur, hauteur);
        layoutFrame();
        PagePanel1.setValue(page);
        ProgressBar1.setVisible(barreVue);
        PushButton13.setEnabled(arretPossible);
        enImport_ = false;
        return;
    } else {
        if (!ignores_.empty()) {
            QString liste;
            for (const auto& [fichier, raison] : ignores_)
                liste += erreurs::message(QString(), fichier, raison);
            etat().messageAlert(tradErreurs::TfichiersIgnores() + liste, QString(), 1);
        }
        if (arret_ && !fw::ThreadWork::stopAsked())
            etat().messageAlert(tradErreurs::TimportArrete().arg(imp.stockees()), QString(), 2);
    }
    enImport_ = false;
    Close();
}

bool WinImage::importerUne(Importation& imp, bool decouper, const QString& colonnes, const QString& lignes,
                           bool placer, bool seconde)
{
    const fw::FolderItem fichier = f;
    const QImage source = importImages::lireImage(fichier.NativePath());
    if (source.isNull()) {
        const QString raison = erreurs::raisonImage(fichier);
        return imp.echouer(raison.isEmpty() ? tradErreurs::TpasUneImage() : raison);
    }
    if (!decouper) {
        if (placer && seconde && !imp.diapoCouranteLibre()) return imp.echouer(tradErreurs::TsansDiapoCourante());
        Preparee p = fw::await(fw::WorkerPool::instance().submit([&source] { return importImages::preparer(source); }));
        if (!p.ok()) return imp.echouer(tradErreurs::TimageTropFine());
        const int id = imp.enregistrer(p, fichier.Name());
        return id > 0 && imp.placerSeul(id, placer, seconde);
    }

    const int W = source.width(), H = source.height();
    const int c = fw::toInt(fw::Val(colonnes)), r = fw::toInt(fw::Val(lignes));
    if (c < 1 || r < 1 || c > W || r > H)
        return imp.echouer(tradErreurs::TgrilleInvalide().arg(W).arg(H));
    const int tw = fw::toInt(W / double(c)), th = fw::toInt(H / double(r));
    const QSize stockee = importImages::tailleStockee(tw, th);
    if (stockee.width() < 1 || stockee.height() < 1) return imp.echouer(tradErreurs::TimageTropFine());
    const int n = c * r;
    ProgressBar1.setMaximum(n);
    aImporter_ = n;
    imp.prevoirSerie(placer, seconde, n);
    bool ok = true;
    importImages::enOrdre(
        n,
        [&source, c, tw, th](int k) {
            return importImages::preparer(source, QRect((k % c) * tw, (k / c) * th, tw, th));
        },
        [&](int k, Preparee& p) {
            progression(k + 1, n);
            const QString nom = fichier.Name() + QLatin1Char(' ') + QString::number(k / c) + QLatin1Char('-') +
                                QString::number(k % c);
            const int id = imp.enregistrer(p, nom, tw, th);
            if (id <= 0 || !imp.placerSerie(id, placer, seconde, k == n - 1)) return ok = false;
            imp.avancer();
            fw::loopYield();
            return !arret_;
        });
    return ok;
}

void WinImage::timportIMG_Run()
{
    importerImage(RadioButton1, RadioButton2, EditField1, EditField2, CheckBox1, CheckBox2);
}

void WinImage::timportiphoto_Run()
{
    importerImage(RadioButton5, RadioButton6, EditField3, EditField4, CheckBox5, CheckBox6);
}

bool WinImage::grilleAcceptee(const fw::RadioButton& decoupee, const fw::EditField& colonnes, const fw::EditField& lignes)
{
    // A grid of many pieces runs for long (999 by 999 is hours): the count is asked about before the run.
    if (!decoupee.Value()) return true;
    const long long c = fw::toInt(fw::Val(colonnes.Text())), r = fw::toInt(fw::Val(lignes.Text()));
    QImageReader lecteur(f.NativePath());
    lecteur.setDecideFormatFromContent(true);
    const QSize taille = f.RegularFile() ? lecteur.size() : QSize();
    // A grid the picture cannot take is refused by the run itself, with its reason.
    const bool coupe = c >= 1 && r >= 1 && (!taille.isValid() || (c <= taille.width() && r <= taille.height()));
    return !coupe || c * r <= kGrilleSansQuestion ||
           fw::MsgBox(tradErreurs::TgrilleLongue().arg(c * r), 4 + 32 + 256, QString()) == 6;
}

void WinImage::importerImage(fw::RadioButton& telQuel, fw::RadioButton& decoupee, fw::EditField& colonnes,
                             fw::EditField& lignes, fw::CheckBox& placer, fw::CheckBox& seconde)
{
    importer(f, [&](Importation& imp) {
        StaticText5.setText(tradWinImage::Ti11());
        if (telQuel.Value()) return importerUne(imp, false, {}, {}, placer.Value(), seconde.Value());
        if (decoupee.Value())
            return importerUne(imp, true, colonnes.Text(), lignes.Text(), placer.Value(), seconde.Value());
        return true;
    });
}

void WinImage::timportIMGS_Run()
{
    const fw::FolderItem dossier = f;
    // One listing for the whole run, whatever the folder does meanwhile, and what claims to be a picture in it,
    // by its header or its name: one that then does not decode is named. The window takes no start and no
    // close while the listing is read; a stop meanwhile (the window system's close, the program's end) ends the
    // run there, before anything is written.
    enImport_ = true;
    arret_ = fw::ThreadWork::stopAsked();
    const std::vector<fw::FolderItem> items = listerDossier(dossier);
    const int n = int(items.size());
    std::vector<QString> chemins;
    for (const fw::FolderItem& i : items) chemins.push_back(i.NativePath());
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    std::vector<char> images(std::size_t(n), 0);
    fw::await(fw::WorkerPool::instance().parallelFor(std::size_t(n), [&](std::size_t i) {
        if (!fw::FolderItem(chemins[i]).RegularFile()) return;
        QImageReader r(chemins[i]);
        r.setDecideFormatFromContent(true);
        images[i] = r.canRead() || formats.contains(QFileInfo(chemins[i]).suffix().toLower().toLatin1());
    }));
    enImport_ = false;
    if (arret_) {
        Close();
        return;
    }
    // A folder with no picture in it is said before anything is written; the window stays for another folder.
    if (dossier.Directory() && std::find(images.begin(), images.end(), 1) == images.end()) {
        etat().messageAlert(erreurs::message(tradErreurs::TimportImpossible(), dossier, tradErreurs::TdossierSansImage()),
                            QString(), 1);
        return;
    }
    importer(dossier, [&](Importation& imp) {
        if (!dossier.Directory())
            return imp.echouer(erreurs::raisonFichier(dossier).isEmpty() ? tradErreurs::Tintrouvable()
                                                                         : erreurs::raisonFichier(dossier));
        ProgressBar1.setMaximum(n);
        aImporter_ = int(std::count(images.begin(), images.end(), 1));
        const bool placer = CheckBox3.Value(), existantes = CheckBox4.Value();
        bool ok = true;
        importImages::enOrdre(
            n,
            [&chemins, &images](int i) {
                if (!images[std::size_t(i)]) return Preparee();
                return importImages::preparer(importImages::lireImage(chemins[std::size_t(i)]));
            },
            [&](int i, Preparee& p) {
                progression(i + 1, n);
                // An item that is no picture (a text, a sub-folder) is passed over; a picture that does not
                // decode or is too large is named at the end.
                if (p.ok()) {
                    const int id = imp.enregistrer(p, items[std::size_t(i)].Name());
                    if (id <= 0) return ok = false;
                    imp.avancer();
                } else if (images[std::size_t(i)]) {
                    const QString raison = erreurs::raisonImage(items[std::size_t(i)]);
                    ignores_.emplace_back(chemins[std::size_t(i)],
                                          raison.isEmpty() ? tradErreurs::TimageTropFine() : raison);
                }
                fw::loopYield();
                return !arret_;
            });
        if (!ok) return false;
        return placerEnSerie(imp, placer, existantes);
    });
}

bool WinImage::placerEnSerie(Importation& imp, bool placer, bool existantes)
{
    // The slides share the time among the pictures kept, placed once their number is known.
    const std::vector<int> ids = imp.ids();
    imp.prevoirSerie(placer, existantes, int(ids.size()));
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (!imp.placerSerie(ids[k], placer, existantes, k + 1 == ids.size())) return false;
    return true;
}

namespace {

// "5", "5 et 7", "3, 5 et 7"; a run of following pages as "3–6".
QString listePages(const std::vector<int>& pages)
{
    QStringList morceaux;
    for (std::size_t i = 0; i < pages.size();) {
        std::size_t j = i;
        while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1) ++j;
        morceaux << (j - i >= 2 ? QString::number(pages[i]) + QChar(0x2013) + QString::number(pages[j])
                                : QString::number(pages[i]));
        if (j - i == 1) morceaux << QString::number(pages[j]);
        i = j + 1;
    }
    if (morceaux.size() < 2) return morceaux.value(0);
    const QString dernier = morceaux.takeLast();
    return morceaux.join(QStringLiteral(", ")) + tradErreurs::TlisteEt() + dernier;
}

}  // namespace

WinImage::ChoixPages WinImage::demanderPagesAbimees(const std::vector<int>& pages, bool autres)
{
    const bool une = pages.size() == 1;
    fw::MessageDialog d;
    d.Icon = 1;
    d.Message = erreurs::message((une ? tradErreurs::TpageAbimee() : tradErreurs::TpagesAbimees()).arg(listePages(pages)),
                                 f, QString());
    d.Explanation = une ? tradErreurs::TimporterPageAbimee() : tradErreurs::TimporterPagesAbimees();
    // Leaving them out is offered only when other pages remain.
    d.ActionButton.Caption = une ? tradErreurs::TsansLaPage() : tradErreurs::TsansLesPages();
    d.ActionButton.Visible = autres;
    d.ActionButton.Default = autres;
    d.AlternateActionButton.Caption = une ? tradErreurs::TpageTelleQuelle() : tradErreurs::TpagesTellesQuelles();
    d.AlternateActionButton.Visible = true;
    d.AlternateActionButton.Default = !autres;
    d.CancelButton.Caption = tradGeneral::Tannuler();
    d.CancelButton.Visible = true;
    const fw::MessageDialogButton* choisi = d.ShowModalWithin(*this);
    if (choisi == &d.ActionButton) return ChoixPages::Sans;
    if (choisi == &d.AlternateActionButton) return ChoixPages::TellesQuelles;
    return ChoixPages::Aucune;
}

void WinImage::tImportPDF_Run()
{
    int premiere = 1, derniere = pdf ? pdf->PageCount() : 0;
    if (pdf && RadioButton4.Value()) {
        premiere = PopupMenu1.ListIndex() + 1;
        derniere = PopupMenu2.ListIndex() + 1;
    }
    // A range that runs backwards is said before anything is written; the window stays for another range.
    if (pdf && derniere < premiere) {
        etat().messageAlert(erreurs::message(tradErreurs::TimportImpossible(), f,
                                             tradErreurs::TplageVide().arg(premiere).arg(derniere)),
                            QString(), 1);
        return;
    }
    importer(f, [this, premiere, derniere](Importation& imp) {
        if (!pdf) return imp.echouer(tradErreurs::TpasUneImage());
        const int n = derniere - premiere + 1;
        // Every page of the range is measured first: one that cannot be drawn stops the import before it writes.
        std::vector<QSize> tailles;
        for (int p = premiere; p <= derniere; ++p) {
            const QSize s = importImages::taillePagePdf(pdf->MediaBox(p));
            if (s.isEmpty()) return imp.echouer(tradErreurs::TpageIllisible().arg(p));
            tailles.push_back(s);
        }
        ProgressBar1.setMaximum(n);
        aImporter_ = n;
        enPages_ = true;
        const bool placer = CheckBox7.Value(), existantes = CheckBox8.Value();
        const QString chemin = pdf->path();
        const QString nomFichier = f.Name();
        // The pages drawn while the reader complained, with the ids they were stored under.
        std::vector<int> abimees, idsAbimes;
        // A page is drawn by the reader into a bitmap of its own and copied out of it: twice its pixels in hand.
        std::size_t octetsPage = 0;
        for (const QSize& s : tailles)
            octetsPage = std::max(octetsPage, 2 * std::size_t(s.width()) * std::size_t(s.height()) * 4);
        bool ok = true;
        importImages::enOrdre(
            n,
            [&chemin, &tailles, premiere](int k) {
                // A document of its own on each worker: one document is read by one thread at a time.
                const std::shared_ptr<fw::PdfDocument> doc = fw::PdfDocument::Open(chemin);
                const QSize s = tailles[std::size_t(k)];
                QStringList plaintes;
                Preparee p = importImages::preparerTelle(
                    doc ? doc->Render(premiere + k, s.width(), s.height(), &plaintes) : QImage());
                p.plaintes = plaintes;
                return p;
            },
            [&](int k, Preparee& p) {
                progression(k + 1, n);
                const int page = premiere + k;
                if (!p.ok()) {
                    imp.echouer(tradErreurs::TpageNonDessinee().arg(page));
                    return ok = false;
                }
                const int id = imp.enregistrer(p, nomFichier + QLatin1Char(' ') + QString::number(page));
                if (id <= 0) return ok = false;
                if (!p.plaintes.isEmpty()) {
                    erreurs::journal(QStringLiteral("WinImage.tImportPDF"), page,
                                     chemin + QStringLiteral(": ") + p.plaintes.join(QStringLiteral(" | ")));
                    abimees.push_back(page);
                    idsAbimes.push_back(id);
                }
                imp.avancer();
                fw::loopYield();
                return !arret_;
            },
            octetsPage);
        if (!ok) return false;
        // A page drawn with the reader's complaints may lack part of what it shows: the user chooses.
        if (!abimees.empty()) {
            switch (demanderPagesAbimees(abimees, imp.stockees() > int(abimees.size()))) {
            case ChoixPages::Aucune: return imp.renoncer();
            case ChoixPages::Sans:
                for (int id : idsAbimes)
                    if (!imp.retirer(id)) return false;
                break;
            case ChoixPages::TellesQuelles: break;
            }
        }
        return placerEnSerie(imp, placer, existantes);
    });
}
