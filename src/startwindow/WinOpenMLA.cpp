// The ML Annotation way into a new project: the start page's button chooses the document and reads it into its
// import plan (a document the reader refuses is named with the reason, and nothing else changes); the
// linked-files page lists each file the document links to, found beside it or located by the user; continuing
// makes the project from the document's recording through the creation chain, whose last thread importMLA
// hands the plan to the import (import/ImportMLA.h) and then the project to the main window.

#include "startwindow/WinOpen.h"

#include "stores/AppState.h"
#include "stores/CreationInterrompue.h"
#include "stores/Erreurs.h"
#include "stores/TypesFichiers.h"
#include "controls/Images.h"
#include "import/ImportMLA.h"
#include "import/MLADocument.h"
#include "mainwindow/WinGen.h"
#include "model/NomProjet.h"
#include "model/VerrouProjet.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinLien.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/io/SpecialFolder.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include <filesystem>
#include <system_error>

namespace {

const char* const kTousTrouves = "Vous pouvez maintenant importer le projet ML Annotation";
const char* const kManquants = "Avant de pouvoir importer le projet ML Annotation, vous devez sélectionner les "
                               "fichiers liés introuvables (point d'exclamation).";

// The import's failures, after the creation chain's.
constexpr int kImport = 11;

// Why this account may not take the project `paquet` away whole, `bloque` standing in the way: the project and
// its owner named, and the folder's sticky bit when it is what refuses, or the item of another account inside.
QString nonRetirable(const fw::FolderItem& paquet, const fw::FolderItem& bloque)
{
    const QString proprietaire = fw::ownerName(paquet);
    if (bloque == paquet && fw::stickyBlocks(paquet))
        return tradErreurs::TremplacerCollant().arg(paquet.AbsolutePath(), proprietaire, paquet.Parent().AbsolutePath());
    const QString autre = fw::ownerName(bloque);
    if (bloque == paquet || autre == proprietaire || autre.isEmpty())
        return tradErreurs::TremplacerDroits().arg(paquet.AbsolutePath(), proprietaire);
    return tradErreurs::TremplacerDroitsDans().arg(paquet.AbsolutePath(), proprietaire, bloque.AbsolutePath(), autre);
}

bool trouve(const fw::ListBox& l, int ligne) { return fw::textEquals(l.Cell(ligne, 3), QStringLiteral("ok")); }

}  // namespace

void WinOpen::BevelButton11_Open() { BevelButton11.setIcon(image(QStringLiteral("fichierO4"))); }

void WinOpen::BevelButton11_Action()
{
    fw::OpenDialog d;
    d.InitialDirectory = fw::chooserStartFolder(fw::SpecialFolder::Documents().path());
    d.PromptText = QStringLiteral("Sélectionnez un fichier ML Annotation (extension .xml ou .mlx)");
    d.Title = QStringLiteral("Importer un projet MusiqueLab Annotation");
    d.Filter = MLAFile::All();
    const std::optional<fw::FolderItem> choix = d.ShowModal();
    if (!choix) {
        fmla = fw::FolderItem();
        return;
    }
    chargerMLA(*choix);
}

bool WinOpen::chargerMLA(const fw::FolderItem& document)
{
    preparerPages();
    // The whole file, then the plan: a document the import could not make whole is refused now, before any
    // project is made, and the page stays as it was.
    QByteArray contenu;
    if (document.RegularFile())
        if (std::unique_ptr<fw::BinaryStream> s = document.OpenAsBinaryFile()) contenu = s->Read(document.Length());
    mla::Lecture lecture = mla::lire(contenu);
    if (!lecture.plan) {
        const QString raison = document.RegularFile() ? lecture.erreur : erreurs::raisonFichier(document);
        fw::MsgBox(erreurs::message(tradErreurs::TmlaImpossible(), document, raison), 16, QString());
        return false;
    }
    fmla = document;
    xml = std::make_shared<const mla::Plan>(std::move(*lecture.plan));
    // A new document starts its list afresh: files located for the previous one are not this one's.
    ListBox2().DeleteAllRows();
    const QString nom = fmla.Name();
    EditField1.setText(fw::Left(nom, std::max(0, int(nom.size()) - 4)));
    demarrerThread(QStringLiteral("verifMLA"));
    return true;
}

void WinOpen::verifMLA_Run()
{
    ListBox1().DeleteAllRows();
    bool tous = xml && fmla.IsValid();
    if (tous) {
        const fw::FolderItem dossier = fmla.Parent();
        for (std::size_t i = 0; i < xml->liens.size(); ++i) {
            const mla::Lien& lien = xml->liens[i];
            const int r = int(i);
            // A path that is empty or leads out of the document's folder names no file: it is missing.
            const QString relatif = mla::nettoyagePath(lien.chemin);
            fw::FolderItem fichier = relatif.isEmpty() ? fw::FolderItem()
                                                       : fw::FolderItem(fw::resolveInside(dossier.path(), relatif));
            if (r < ListBox2().ListCount() && !ListBox2().Cell(r, 0).isEmpty()) fichier = fw::FolderItem(ListBox2().Cell(r, 0));
            ListBox1().AddRow(QString());
            const int ligne = ListBox1().LastIndex();
            ListBox1().setCell(ligne, 1, mla::nomFichier(lien.chemin));
            ListBox1().setCell(ligne, 5, lien.genre);
            if (fichier.IsValid() && fichier.RegularFile()) {
                ListBox1().setCell(ligne, 3, QStringLiteral("ok"));
                ListBox1().setCell(ligne, 4, fichier.AbsolutePath());
            } else {
                tous = false;
            }
            fw::loopYield();
        }
    }
    while (ListBox2().ListCount() < ListBox1().ListCount()) {
        ListBox2().AddRow(QString());
        fw::loopYield();
    }
    BevelButton12.setEnabled(tous);
    StaticText20.setText(QString::fromUtf8(tous ? kTousTrouves : kManquants));
    PagePanel1.setValue(5);
}

bool WinOpen::ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column)
{
    if (row < 0 || row >= ListBox1().ListCount()) return false;
    const bool ok = trouve(ListBox1(), row);
    if (column == 0) {
        if (ok)
            g.DrawPicture(images::picture(QStringLiteral("ok"), 20, 20), 2, 2);
        else
            g.DrawPicture(images::picture(QStringLiteral("warning"), 18, 18), 3, 3);
    } else if (column == 2 && !ok) {
        g.DrawPicture(images::picture(QStringLiteral("lier"), 24, 24), 0, 0);
    }
    return false;
}

bool WinOpen::ListBox1_CellClick(int row, int, int, int)
{
    if (row < 0 || row >= ListBox1().ListCount() || trouve(ListBox1(), row)) return false;
    fw::OpenDialog d;
    d.InitialDirectory = fmla.IsValid() ? fmla.Parent().path() : fw::SpecialFolder::Documents().path();
    d.PromptText = tradWinLien::T2() + ListBox1().Cell(row, 1) + QStringLiteral("' ?");
    d.Title = tradWinLien::T3();
    const std::optional<fw::FolderItem> choix = d.ShowModal();
    if (!choix) return false;
    while (ListBox2().ListCount() <= row) ListBox2().AddRow(QString());
    ListBox2().setCell(row, 0, choix->AbsolutePath());
    demarrerThread(QStringLiteral("verifMLA"));
    return false;
}

std::vector<QString> WinOpen::cheminsMLA() const
{
    std::vector<QString> chemins;
    if (!listBox2_) return chemins;  // not made yet: nothing was continued
    for (int i = 0; i < listBox2_->ListCount(); ++i) chemins.push_back(listBox2_->Cell(i, 0));
    return chemins;
}

void WinOpen::BevelButton12_Action()
{
    // Enabled only when every linked file was found; a push from code starts nothing either.
    if (!xml || !fmla.IsValid() || !BevelButton12.Enabled()) return;
    for (int i = 0; i < ListBox1().ListCount(); ++i) {
        while (ListBox2().ListCount() <= i) ListBox2().AddRow(QString());
        if (ListBox2().Cell(i, 0).isEmpty()) ListBox2().setCell(i, 0, ListBox1().Cell(i, 4));
    }
    fson = ListBox2().ListCount() > 0 ? fw::FolderItem(ListBox2().Cell(0, 0)) : fw::FolderItem();
    if (!fson.IsValid()) return;

    // The package beside the document, under a name a folder can carry; an item of that name is replaced
    // only when the user says so, and never the document or a folder that holds its files.
    const QString nom = EditField1.Text();
    const fw::FolderItem dossier = fmla.Parent();
    const fw::FolderItem paquet = NomProjet::valide(nom) ? dossier.Child(nom) : fw::FolderItem();
    if (!paquet.IsValid()) {
        fw::MsgBox(tradWinOpen::TalertNom(), 48, QString());
        return;
    }
    // Every picture the import will take must be one: a file that is none is named before anything is made
    // or replaced.
    const std::vector<QString> chemins = cheminsMLA();
    if (const int k = mla::premiereImageIllisible(*xml, chemins); k >= 0) {
        fw::MsgBox(erreurs::message(tradErreurs::TmlaImpossible(), chemins[std::size_t(k)], tradErreurs::TpasUneImage()),
                   16, QString());
        return;
    }
    fw::FolderItem remplace;
    if (paquet.Exists()) {
        const QString racine = paquet.AbsolutePath() + QLatin1Char('/');
        bool contientLiens = paquet == fmla;
        for (const QString& c : chemins) contientLiens = contientLiens || c == paquet.AbsolutePath() || c.startsWith(racine);
        if (contientLiens) {
            fw::MsgBox(erreurs::message(tradErreurs::TcreationImpossible(), paquet, tradErreurs::TnomPris()), 48,
                       QString());
            return;
        }
        // A project another program has open is refused as its opening would be, before the question and
        // again after it (the other program may have opened it meanwhile).
        const auto ouvert = [&] {
            const QString raison = projet::ouvertAilleurs(paquet);
            if (!raison.isEmpty())
                fw::MsgBox(erreurs::message(tradErreurs::TcreationImpossible(), paquet, raison), 48, QString());
            return !raison.isEmpty();
        };
        if (ouvert()) return;
        // It goes whole once the import is, or not at all: an item of another account (a shared folder) this
        // account may not take away entire is refused before anything moves, naming what stands in the way.
        const auto droits = [&] {
            const fw::FolderItem bloque = fw::firstUnremovable(paquet);
            if (bloque.IsValid())
                fw::MsgBox(erreurs::message(tradErreurs::TcreationImpossible(), paquet, nonRetirable(paquet, bloque)),
                           48, QString());
            return !bloque.IsValid();
        };
        if (!droits()) return;
        if (fw::MsgBox(tradErreurs::TmlaRemplacer().arg(nom), 4 + 32 + 256, QString()) != 6) return;
        if (ouvert()) return;
        // Moved aside under a hidden name beside it, not deleted: it goes once the new package is whole, and
        // comes back if the creation or the import fails.
        const auto pris = [](const fw::FolderItem& c) {
            std::error_code ec;
            return std::filesystem::exists(std::filesystem::symlink_status(c.path(), ec));
        };
        fw::FolderItem cote;
        for (int n = 1; !cote.IsValid() || pris(cote); ++n)
            cote = dossier.Child(QStringLiteral(".") + nom + QStringLiteral(".remplace-") + QString::number(n));
        // Recorded before it moves: a run killed from here on has the next start put it back.
        CreationInterrompue::marquer(paquet, true, cote);
        creationMarquee = true;
        fw::FolderItem deplace = paquet;
        if (!deplace.MoveFileTo(cote)) {
            CreationInterrompue::effacer();
            creationMarquee = false;
            fw::MsgBox(erreurs::message(tradErreurs::TcreationImpossible(), paquet, erreurs::raisonFichier(deplace)),
                       16, QString());
            return;
        }
        remplace = deplace;
    }
    paquetRemplace = remplace;
    f = paquet;
    MLA = true;
    importSon = true;
    pageRetour = 5;
    demarrerCreation();
}

void WinOpen::BevelButton13_Action()
{
    ListBox2().DeleteAllRows();
    PagePanel1.setValue(0);
}

void WinOpen::importMLA_Run()
{
    // Killed on the way (the window going away) or failed, the import undoes the whole creation.
    struct Garde {
        WinOpen& w;
        bool fini = false;
        ~Garde()
        {
            w.MLA = false;
            if (!fini && etatExiste()) w.abandonCreation();
        }
    } garde{*this};

    bulleCreation();
    ProgressBar1.setMaximum(xml ? xml->progression : 0);
    mla::Echec echec;
    const bool ok = xml && mla::importer(*xml, cheminsMLA(), [this] { ProgressBar1.setValue(ProgressBar1.Value() + 1); },
                                         echec);
    if (!ok) {
        garde.fini = true;
        MLA = false;
        echecCreation(kImport, QStringLiteral("importMLA"), echec.fichier.isEmpty() ? f.AbsolutePath() : echec.fichier,
                      echec.raison.isEmpty() ? tradErreurs::TecritureImpossible() : echec.raison, echec.detail);
        return;
    }
    AppState& a = etat();
    dict::MAJAnnoFonctions(-1, -1);
    // A copy of the document in the package, under its own name, beside nothing of the package's own.
    const fw::FolderItem copie = fw::itemInside(a.CheminProjet, fmla.Name());
    if (copie.IsValid() && !copie.Exists()) fmla.CopyFileTo(copie);

    garde.fini = true;
    MLA = false;
    // The new package is whole: the item it replaces goes now, then the record (which has the next start
    // finish the deletion if this run stops during it). One that can not go whole (its rights changed since
    // the press) is kept in sight beside it and said, never left hidden.
    QString gardeEnVue;
    if (paquetRemplace.IsValid()) {
        const fw::FolderItem reste = CreationInterrompue::retirerRemplace(paquetRemplace, f);
        if (reste.IsValid()) gardeEnVue = reste.Name();
        paquetRemplace = fw::FolderItem();
    }
    CreationInterrompue::effacer();
    creationMarquee = false;
    if (!gardeEnVue.isEmpty())
        etat().messageAlert(erreurs::message(tradErreurs::TmlaAncienGarde().arg(gardeEnVue), f, QString()),
                            QString(), 1);
    transmettreFenetrePrincipale();
    // The main window was made before the import: its lists and its slide follow the imported project.
    WinGen& g = WinGen::instance();
    g.updateListeCalque();
    g.biblioImage();
    g.listeImageDeFond();
    g.aDiapoMAJ();
    g.diapo = -1;
    g.MdiapoEnCours();
    g.positionCurseur();
    dict::curseurActuelSuivant(0.0);
    dict::listeAnno(dict::tempsCourant(), g.diapo, -1.0);
    dict::listeFonctions(g.diapo);
    g.cPlan.Refresh();
    g.cScenario.Refresh();
}
