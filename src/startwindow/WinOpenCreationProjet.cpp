// Second thread of a new project: the package on disk, its database with every table and default row, the
// model loaded, the sound put in place and opened as App.m; then creationWF starts.
//
// Package layout (every later step finds its files under these names):
//   Contents/PkgInfo   "????????" (8 bytes, no line end)
//   SONS/              projetSon.aif when imported (the working AIFF moved in); later the waveform files;
//                      SONS/1 the sonogram tiles
//   IMAGES/ TEMP/ VIDEO/ MEDIAS/
//   Quicklook/Thumbnail.jpg
//   base               the project database
//
// Every step is checked. A package of the chosen name that already exists is refused, never merged into; a
// failure after the package folder was made removes what was made, so no half-built project is left.

#include "startwindow/WinOpen.h"

#include "mainwindow/WinGen.h"
#include "stores/AppState.h"
#include "stores/CreationInterrompue.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "stores/PrefsStore.h"
#include "stores/Version.h"
#include "model/NomProjet.h"
#include "model/ProjectSchema.h"
#include "model/VerrouProjet.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Date.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/db/DatabaseRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/io/TextOutputStream.h"
#include "framework/media/Movie.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include <cerrno>

namespace {

// Numbered failures of creation, kept in the log; the user reads the file and the reason.
enum EchecCreation {
    kBase = 1,        // the database file can not be created
    kExiste = 2,      // something already exists under the chosen name
    kDossiers = 3,    // a folder or file of the package can not be made
    kTables = 4,      // a table or a default row can not be written
    kSon = 5,         // the sound can not be put in place or read
    kFilm = 6,        // the sound or movie can not be opened for playback
};

// The Quick Look thumbnail: a picture of our own, drawn once per package (256 by 256).
// 0, or the system's error number of the failed write (-1 when it gave none).
int ecrireVignette(const fw::FolderItem& fichier)
{
    fw::Picture p(256, 256);
    fw::Graphics& g = p.Graphics();
    g.ForeColor = fw::Color(246, 246, 246);
    g.FillRect(0, 0, 256, 256);
    g.ForeColor = fw::Color(40, 110, 230);
    g.FillRect(0, 196, 256, 60);
    // A waveform-like row of bars.
    g.ForeColor = fw::Color(60, 60, 60);
    for (int i = 0; i < 28; ++i) {
        const int h = 12 + ((i * 37) % 61);
        g.FillRect(16 + i * 8, 110 - h / 2, 5, h);
    }
    g.ForeColor = fw::Color(255, 255, 255);
    g.TextFont = QStringLiteral("Helvetica");
    g.TextSize = 28;
    g.Bold = true;
    g.DrawString(QStringLiteral("Orvalune"), 66, 236);
    errno = 0;
    if (p.Save(fichier.NativePath(), QStringLiteral("JPEG"), 85)) return 0;
    return errno ? errno : -1;
}

// 0, or the system's error number of the failed write (-1 when it gave none).
int ecrirePkgInfo(const fw::FolderItem& fichier)
{
    auto s = fichier.CreateBinaryFile();
    if (!s) return fichier.LastSystemError() ? fichier.LastSystemError() : -1;
    s->Write(QByteArrayLiteral("????????"));
    const bool ecrit = s->Flush();
    const int e = s->LastErrorCode();
    s->Close();
    if (!ecrit || e) return e ? e : -1;
    return fichier.Length() == 8 ? 0 : -1;
}

bool insererInfo(fw::Database& db, int id, const QString& valeur)
{
    fw::DatabaseRecord rec;
    rec.IntegerColumn(QStringLiteral("id")) = id;
    rec.Column(QStringLiteral("valeur")) = valeur;
    return db.InsertRecord(QStringLiteral("info"), rec);
}

// What a run has made, undone when it does not reach its end (a failure, or the thread killed on the way).
struct Chantier {
    WinOpen& w;
    bool termine = false;

    ~Chantier()
    {
        if (!termine) defaire();
    }
    void defaire()
    {
        termine = true;
        w.defairePaquet();
    }
};

}  // namespace

void WinOpen::defairePaquet()
{
    paquetPrepare = false;
    // The waveform file and pictures written ahead for it go with it (their writing ended first), and the
    // conversion's buffers.
    fichierWFAvance = {};
    imagesAvance = {};
    conversionFinie.reset();
    // The main window built ahead for this project goes with it.
    fw::ImplicitInstance<WinGen>::dropAhead();
    readFile.reset();
    // The application object may already be gone when the thread is stopped at the end of the run.
    if (etatExiste()) {
        AppState& a = etat();
        a.m.reset();
        if (a.dbProjet) {
            a.dbProjet->Rollback();
            a.dbProjet->Close();
            a.dbProjet = std::make_shared<fw::Database>();
        }
        a.CheminProjet = fw::FolderItem();
    }
    projet::libererVerrou();
    const bool paquetFait = paquetCree && !paquetRemplace.IsValid();
    if (paquetCree) f.DeleteTree();
    paquetCree = false;
    // The item an import was to replace back under its name; the record goes with what was made.
    // An import that replaced a project of the user's, stopped by the run's end, has that project back.
    const bool remplacait = paquetRemplace.IsValid() && creationMarquee;
    remettreRemplace();
    noterSiArretee(paquetFait, remplacait && !creationMarquee);
    // The working AIFF is of no use without its project; a new attempt converts again.
    if (ftemp.IsValid() && ftemp.Exists()) ftemp.Delete();
}

void WinOpen::echecPaquet(const QString& texte)
{
    erreurs::oublierEchecNote();  // the creation's message says why
    defairePaquet();
    MLA = false;
    fw::MsgBox(texte, 48, QString());
    PagePanel1.setValue(0);
    PlasticButtonClass1.setEnabled(true);
}

namespace {

// Tells the user which file failed and why (the numbered failure and the details go to the log).
QString texteEchec(int numero, const fw::FolderItem& fichier, const QString& raison, const QString& details)
{
    erreurs::journal(QStringLiteral("WinOpen.creation"), numero, details);
    return erreurs::message(tradErreurs::TcreationImpossible(), fichier, raison);
}

// What the system said of the item that could not be made: the disk full, refused..., else that it cannot be
// written.
QString ecriture(int errnum) { return errnum ? erreurs::raisonEcriture(errnum) : tradErreurs::TecritureImpossible(); }
QString dossier(const fw::FolderItem& d) { return ecriture(d.LastSystemError()); }

}  // namespace

bool WinOpen::preparerPaquet(bool barre)
{
    AppState& a = etat();
    auto echec = [&](int numero, const fw::FolderItem& fichier, const QString& raison, const QString& details = {}) {
        echecPaquet(texteEchec(numero, fichier, raison, details));
        return false;
    };
    // At the screen's pace: the 25 steps come within a few milliseconds, and each bar drawn at once would
    // draw the window's backdrop under it again. Made while the sound converts, the package leaves the bar to
    // the conversion.
    auto avance = [this, barre] {
        if (barre) ProgressBar1.setValuePaced(ProgressBar1.Value() + 1);
    };

    a.CheminProjet = f;
    if (barre) ProgressBar1.setMaximum(25);
    avance();  // 1

    if (!NomProjet::valide(f.Name())) {
        echecPaquet(tradWinOpen::TalertNom());
        return false;
    }
    if (f.Exists()) return echec(kExiste, f, tradErreurs::TnomPris());
    if (!f.Parent().Directory()) return echec(kDossiers, f.Parent(), erreurs::raisonFichier(f.Parent()));
    // Recorded before the folder exists: a run killed before its first commit leaves a folder the next start
    // knows to remove. Made while the sound converts, the package's tables are committed at once (below): its
    // steps then go on after its first commit, until the sound's, as a movie's do.
    const bool engagerTables = !barre && !MLA;
    CreationInterrompue::marquer(f, MLA, paquetRemplace, a.video || engagerTables);
    creationMarquee = true;
    if (!f.CreateAsFolder()) return echec(kDossiers, f, dossier(f));
    paquetCree = true;
    // Held from now on: a program that opens the package while it is being made is refused.
    if (const QString refus = projet::prendreVerrou(f); !refus.isEmpty()) {
        echecPaquet(refus);
        return false;
    }
    avance();  // 2

    const fw::FolderItem contents = f.Child(QStringLiteral("Contents"));
    if (!contents.CreateAsFolder()) return echec(kDossiers, contents, dossier(contents));
    avance();  // 3
    if (const int e = ecrirePkgInfo(contents.Child(QStringLiteral("PkgInfo"))))
        return echec(kDossiers, contents.Child(QStringLiteral("PkgInfo")), ecriture(e));
    avance();  // 4
    const fw::FolderItem sons = f.Child(QStringLiteral("SONS"));
    if (!sons.CreateAsFolder()) return echec(kDossiers, sons, dossier(sons));
    if (const fw::FolderItem tuiles = sons.Child(QStringLiteral("1")); !tuiles.CreateAsFolder())
        return echec(kDossiers, tuiles, dossier(tuiles));
    avance();  // 5
    if (const fw::FolderItem images = f.Child(QStringLiteral("IMAGES")); !images.CreateAsFolder())
        return echec(kDossiers, images, dossier(images));
    avance();  // 6
    for (const char* nom : {"TEMP", "VIDEO", "MEDIAS", "Quicklook"})
        if (const fw::FolderItem d = f.Child(QString::fromLatin1(nom)); !d.CreateAsFolder())
            return echec(kDossiers, d, dossier(d));
    const fw::FolderItem vignette = f.Child(QStringLiteral("Quicklook")).Child(QStringLiteral("Thumbnail.jpg"));
    if (const int e = ecrireVignette(vignette)) return echec(kDossiers, vignette, ecriture(e));
    avance();  // 7 (no package icon file: the desktop shows the folder's own)

    const fw::FolderItem base = f.Child(QStringLiteral("base"));
    a.dbProjet = std::make_shared<fw::Database>(base.path());
    if (!a.dbProjet->CreateDatabaseFile())
        return echec(kBase, base, erreurs::raisonEcritureBase(a.dbProjet->ErrorCode()), a.dbProjet->ErrorMessage());
    fw::Database& db = *a.dbProjet;
    auto echecBase = [&] { return echec(kTables, base, erreurs::raisonEcritureBase(db.ErrorCode()), db.ErrorMessage()); };
    avance();  // 8

    projet::InfoContexte ctx;
    ctx.fsonName = fsonName;
    ctx.fsonTaille = fsonTaille;
    ctx.fsonChemin = fson.NativePath();
    ctx.importSon = importSon;
    ctx.MLA = MLA;
    ctx.video = a.video;
    const fw::Date maintenant = fw::Date::Now();
    ctx.date = maintenant;
    ctx.numFichier = projet::numeroProjet(maintenant);
    ctx.versionMajeure = Version::kMajeure;
    ctx.versionMineure = Version::kMineure;
    ctx.versionCorrective = Version::kCorrectif;
    if (!projet::creerTable(db, QStringLiteral("info")) || !projet::insererInfo(db, ctx)) return echecBase();
    a.dureeMax = 120.0;
    a.numFichier = ctx.numFichier;
    a.eyeScenario[0] = a.eyeScenario[1] = a.eyeScenario[3] = a.eyeScenario[4] = true;
    a.eyeAnno = 1;
    a.sonnaAffAnnoFct[0] = a.sonnaAffAnnoFct[1] = 0;
    avance();  // 9

    // The other tables in their order; the bar moves after each of diapositives .. fctAvancees.
    bool compter = true;
    for (const QString& table : projet::tablesDuProjet()) {
        if (fw::textEquals(table, QStringLiteral("info"))) continue;
        if (!projet::creerTable(db, table)) return echecBase();
        if (fw::textEquals(table, QStringLiteral("diapositives"))) {
            avance();  // 10
            if (!projet::addDbAnnotation(db, 1) || !projet::addDbSonagramme(db)) return echecBase();
        }
        if (compter) avance();  // 11 .. 26
        if (fw::textEquals(table, QStringLiteral("fctAvancees"))) compter = false;
        fw::loopYield();
    }
    if (!projet::insererLignesParDefaut(db)) return echecBase();
    // The first commit of a new package is the dearest (its folders' entries reach the disk with it): made while
    // the sound still decodes, it leaves the sound's commit its few rows.
    if (engagerTables && !db.Commit()) return echecBase();
    return true;
}

void WinOpen::creationProjet_Run()
{
    AppState& a = etat();
    Chantier chantier{*this};

    auto echec = [&](int numero, const fw::FolderItem& fichier, const QString& raison, const QString& details = {}) {
        chantier.termine = true;
        echecPaquet(texteEchec(numero, fichier, raison, details));
    };

    bulleCreation();
    // The package and its base, unless they were made while the sound converted.
    if (!std::exchange(paquetPrepare, false) && !preparerPaquet(true)) {
        chantier.termine = true;
        return;
    }
    const fw::FolderItem sons = f.Child(QStringLiteral("SONS"));
    const fw::FolderItem base = f.Child(QStringLiteral("base"));
    fw::Database& db = *a.dbProjet;
    auto echecBase = [&] { echec(kTables, base, erreurs::raisonEcritureBase(db.ErrorCode()), db.ErrorMessage()); };

    dict::chargementDict();

    ProgressBar1.setMaximum(0);
    bulleCreation();

    // The sound in place, readable for the waveform step and open for playback.
    fw::FolderItem sonProjet;
    fw::FolderItem film;
    if (importSon) {
        // Moved, not copied: a renaming on the same file system, so the disk never holds the long sound twice;
        // on another one it is copied there and the working file goes at once.
        sonProjet = sons.Child(QStringLiteral("projetSon.aif"));
        fw::FolderItem travail = ftemp;
        // Only a regular file is moved in: anything else under the working sound's name is named as it is.
        if (!ftemp.RegularFile()) return echec(kSon, ftemp, erreurs::raisonFichier(ftemp));
        if (!travail.MoveFileTo(sonProjet) || !sonProjet.Exists())
            return echec(kSon, sonProjet, ecriture(travail.LastSystemError()));
        // From here the working sound is the package's, as after an opening (the main window plays it).
        ftemp = sonProjet;
        film = sonProjet;
    } else {
        sonProjet = ftemp;
        film = fson;
    }
    readFile = std::shared_ptr<fw::BinaryStream>(fw::BinaryStream::Open(sonProjet.path()));
    if (!readFile) return echec(kSon, sonProjet, erreurs::raisonFichier(sonProjet));
    QString pourquoi;
    a.m = fw::Movie::Open(film.NativePath(), &pourquoi);
    if (!a.m) return echec(kFilm, film, tradErreurs::TpasUnSon(), pourquoi);

    if (!db.SQLExecute(QStringLiteral("update info set valeur='projetSon.aif' where id=5"))) return echecBase();
    a.dureeMax = a.m->Duration();
    a.debutFin[0] = 0.0;
    a.debutFin[1] = a.dureeMax;
    if (!insererInfo(db, 70, QStringLiteral("0")) || !insererInfo(db, 71, fw::Str(a.dureeMax))) return echecBase();
    // The project's commit: its sound in place and its rows (the tables and default rows before them when the
    // package was made while the sound converted).
    if (!db.Commit()) return echecBase();
    chantier.termine = true;

    // The recent-projects list names the package up to its first "."; from here on the opening finishes the
    // project if the rest of the chain does not.
    PrefsStore::ajouterFichier(a, f.AbsolutePath(), NomProjet::nomCourt(f.Name()));
    // An import keeps the record until its own commit: a project it did not finish is none to open; so does a
    // movie's creation until its last step, for the opening cannot copy the movie in.
    if (!MLA && !a.video) {
        CreationInterrompue::effacer();
        creationMarquee = false;
    }

    demarrerThread(QStringLiteral("creationWF"));
}
