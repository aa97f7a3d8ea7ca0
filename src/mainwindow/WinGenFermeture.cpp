// The closing of the main window: the few settings held in memory are written back, temporary files, undo
// snapshots and unused pictures are removed, the model is emptied and the start window comes back.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "sonogram/CalculSonagramme.h"
#include "sonogram/PagesSonagramme.h"
#include "model/FondsDiapos.h"
#include "stores/DataFolders.h"
#include "dialogs/WinApropos.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinInit.h"
#include "dialogs/WinPrefs.h"
#include "dialogs/WinShortcut.h"
#include "dialogs/WinStat.h"
#include "dialogs/WinVersion.h"
#include "functions/palette/WinAddFonction.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/WinMAJ.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/PostItMedia.h"
#include "import/WinEspace.h"
#include "model/Historique.h"
#include "model/ImportArrete.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/QuickLook.h"
#include "model/VerrouProjet.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Images.h"
#include "model/MusicXML.h"
#include "model/dict.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinInit.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/PreparedStatement.h"
#include "framework/db/RecordSet.h"
#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QDateTime>

#include <optional>

namespace {

// One info row's value, committed on its own: a refused row loses none of the others. The first failure is
// kept in `echec` for the close to tell once.
void ecrireInfo(fw::Database& db, int id, const QString& valeur, std::optional<erreurs::EchecBase>& echec)
{
    if (projet::ecrireLigneInfo(db, id, valeur) && db.Commit()) return;
    if (!echec) echec = erreurs::echecDe(db);
    db.Rollback();
}

// Every other window of the project goes with it (the sonogram question, the video, the exports, the database
// browser...); only the application's own windows stay: the start and splash windows, the preferences, the
// about box, the update notice, the error report, the shortcut and version lists, and the statistics, whose
// rows are the user's scratch list and outlive the project.
void fermerFenetresDuProjet(const WinGen& g)
{
    const auto deLApplication = [](fw::Window* f) {
        return dynamic_cast<WinOpen*>(f) || dynamic_cast<WinInit*>(f) || dynamic_cast<WinPrefs*>(f) ||
               dynamic_cast<WinApropos*>(f) || dynamic_cast<WinMAJ*>(f) || dynamic_cast<WinFeedback*>(f) ||
               dynamic_cast<WinShortcut*>(f) || dynamic_cast<WinVersion*>(f) || dynamic_cast<WinStat*>(f);
    };
    for (fw::Window* f : fw::Window::windows())
        if (f != &g && !deLApplication(f)) f->Close();
}

// A write of the close the base refused: told by one box when the project alone closes; a quit is never held by
// a box (a logout's signal least of all), the log has it then.
void signalerFermeture(const erreurs::EchecBase& echec, const QString& lieu, bool quitte)
{
    if (quitte) {
        erreurs::journal(lieu, echec.code, QString::fromStdString(echec.fichier.string()) + QStringLiteral(": ") + echec.texte);
        return;
    }
    erreurs::signalerEchecEcriture(echec, lieu, tradErreurs::TenregistrementImpossible());
}

}  // namespace

bool WinGen::CancelClose_(bool appQuitting)
{
    fermetureParQuitter_ = appQuitting;
    if (appQuitting) return false;  // the quit has ended the work on threads first
    // The project's work on threads (an import, an export) ends at its next whole step before its base and its
    // windows go, as at a quit: the close is carried out once that work has ended.
    return etat().fermerApresTravaux([] {
        if (WinGen::isOpen()) WinGen::instance().Close();
    });
}

void WinGen::ecrireInfosFermeture()
{
    AppState& a = etat();
    if (!a.dbProjet || !a.dbProjet->IsConnected()) return;
    fw::Database& db = *a.dbProjet;
    // What is pending is the project's own: a refused row rolls back that row alone.
    if (db.InTransaction()) db.Commit();
    std::optional<erreurs::EchecBase> echec;
    ecrireInfo(db, 52, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), echec);
    ecrireInfo(db, 7, fw::Str(a.boucle[0]), echec);
    ecrireInfo(db, 8, fw::Str(a.boucle[1]), echec);
    // Told once, and the close goes on.
    if (echec) signalerFermeture(*echec, QStringLiteral("(WinGen.ecrireInfosFermeture)"), fermetureParQuitter_);
}

void WinGen::supprimerImagesInutilisees()
{
    AppState& a = etat();
    if (!a.dbProjet || !a.dbProjet->IsConnected()) return;
    fw::Database& db = *a.dbProjet;
    auto rs = db.SQLSelect(QStringLiteral("select * from supprImage"));
    if (!rs || rs->EOF_()) return;
    while (!rs->EOF_()) {
        // The name comes from the project: only a file of the package's own IMAGES folder is ever deleted, never
        // one reached through a link out of the package (IMAGES itself may be one), nor a folder or a link.
        const QString nom = rs->IdxField(1).StringValue();
        const fw::FolderItem fichier = nom.contains(QLatin1Char('/'))
                                           ? fw::FolderItem()
                                           : fw::itemInside(a.CheminProjet, QStringLiteral("IMAGES/") + nom);
        std::error_code ec;
        if (fichier.IsValid() && std::filesystem::is_regular_file(std::filesystem::symlink_status(fichier.path(), ec)))
            fichier.Delete();
        rs->MoveNext();
        fw::loopYield();
    }
    rs.reset();
    // Committed now, so that a reopened project does not list pictures that are gone. Kept rows only ask the
    // next close to look for files already gone: told, and the close goes on (what was pending before is kept).
    if (db.InTransaction()) db.Commit();
    const std::int64_t notees = db.RowCount(QStringLiteral("supprImage"));
    if (notees >= 0 && db.SQLExecute(QStringLiteral("delete from supprImage")) &&
        db.RowsWritten(QStringLiteral("supprImage"), notees) && db.Commit())
        return;
    const erreurs::EchecBase echec = erreurs::echecDe(db);
    db.Rollback();
    signalerFermeture(echec, QStringLiteral("(WinGen.supprimerImagesInutilisees)"), fermetureParQuitter_);
}

void WinGen::Event_Close()
{
    AppState& a = etat();
    // The sound stops with the close's first step, not once the previews and the base are written.
    if (a.m) {
        lecture = false;
        a.m->StopMBS();
        palette.tCompteur.Mode = 0;
        palette.tcurseur.Mode = 0;
        palette.tanno.Mode = 0;
    }
    // A sonogram being computed stops here: its unfinished folder goes at the next opening or run, the tiles
    // shown stay as they were.
    palette.dessinSona.Kill();
    sonagramme::abandonnerTuiles();
    dessinSonaEnCours = false;
    if (a.espaceAffichage && WinEspace::isOpen()) WinEspace::instance().Close();
    if (a.affWinFonction && WinAddFonction::isOpen()) WinAddFonction::instance().Close();
    if (WinInfoOpen && WinInfo::isOpen()) WinInfo::instance().Close();
    fermerFenetresDuProjet(*this);

    WinInit& splash = WinInit::instance();
    splash.Show();
    splash.StaticText1.setText(tradWinInit::Tinit3());

    // A window whose opening failed showed nothing: the project keeps its date, loop and previews.
    const bool projetOuvert = a.dbProjet && a.dbProjet->IsConnected() && !ouvertureEchouee_;
    if (projetOuvert && a.CheminProjet.Exists()) projet::MAJQuicklook(a.CheminProjet.Child(QStringLiteral("Quicklook")));
    a.sonnaAffichage = false;
    a.SonnaDisponible = false;
    for (int i = 0; i <= 4; ++i) a.lockScenario[std::size_t(i)] = false;

    if (projetOuvert) {
        ecrireInfosFermeture();
        importArrete::fermer();
    }
    a.m.reset();

    // Every background goes, whatever its key: none of them may show on a slide of the next project.
    cachesProjet().imageFond.clear();
    cachesSonagramme().imageSonagramme.clear();
    cachesSonagramme().sonaFond.clear();
    editionAnno::fermetureProjet();  // a copied region names this project's slides
    // The project's pictures go with it: none serves the next project, whose numbers may be the same.
    projet::oublierImagesAvance();
    a.image.clear();
    a.imageTumb.clear();
    a.imageNote.clear();

    DataFolders::supprimerTemporaire(DataFolders::kTexteMiseAJour);
    DataFolders::supprimerTemporaire(DataFolders::kSonProjet);
    if (a.CheminProjet.IsValid()) {
        const fw::FolderItem tmp = a.CheminProjet.Child(QStringLiteral("tmp.txt"));
        if (tmp.Exists()) tmp.Delete();
    }
    historique::fermetureProjet();  // undo snapshots deleted
    supprimerImagesInutilisees();
    medias::supprimerMediasInutilises();

    dict::suppressionDict();
    MusicXML::vider();
    a.MusicXMLPresent = false;
    debrancherModele();
    a.chargement = false;
    a.historiquePosition = 0;
    // The lock is the project's: the next project starts from its own rows, never from this one's lock.
    a.Verouillage = false;
    a.MDP.clear();
    if (a.dbProjet) {
        a.dbProjet->Close();  // commits what is pending
        a.dbProjet.reset();
    }
    projet::libererVerrou();
    SoundPlayer.reset();

    if (WinInit::isOpen()) WinInit::instance().Close();
    a.WinGenOpen = false;
    // What the project held (its pictures, its model) goes back to the system, not only to the heaps.
    fw::WorkerPool::instance().giveBackHeaps();

    // The start window comes back (after New or Open, and after any other close, so that the run always has
    // a window); a quit closes every window and leaves it hidden.
    if (!fermetureParQuitter_) WinOpen::instance().Show();
    a.nouveau = false;
}
