// The opening chain of an existing project: what follows testFichier once the base is connected (licence,
// then suite: movie and sound checks), the conversion of a sound kept outside the package, the opening thread and the
// final step. Every way in (open button, desktop, recent-projects menu) goes through testFichier, so each gets
// the same checks.

#include "startwindow/WinOpen.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "stores/DataFolders.h"
#include "stores/Version.h"
#include "dialogs/LicenceProjet.h"
#include "mainwindow/WinGen.h"
#include "startwindow/ouverture/FinOuverture.h"
#include "startwindow/ouverture/Images.h"
#include "startwindow/ouverture/ReglagesFenetre.h"
#include "startwindow/ouverture/ReglagesProjet.h"
#include "startwindow/ouverture/Sonagramme.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "model/LignesInfo.h"
#include "model/ProjetInacheve.h"
#include "model/VerrouProjet.h"
#include "model/upgrade/Upgrade.h"
#include "startwindow/ouverture/WinLicenceOuv.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinMarqueur.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/io/SpecialFolder.h"
#include "framework/media/AiffReader.h"
#include "framework/media/Movie.h"
#include "framework/media/SoundConversion.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace {

const QString kCR(QChar(13));

// Numbered failures of the opening, kept in the log with their details; the user reads the file and the reason.
enum EchecOuverture {
    kConnexion = 2,  // base does not open as a project database
    kMiseAJour = 3,  // the upgrade of an older base failed (rolled back)
    kReglages = 4,   // a settings row the opening reads is missing, or holds what no project writes there
    kSon = 5,        // the project's sound can not be read
    kInacheve = 6,   // an unfinished project could not be finished
};

// The start page again, with its quit button, so that the user can choose another project or leave.
void abandon(WinOpen& w)
{
    dict::oublierLectureAvance();
    projet::oublierImagesAvance();
    projet::libererVerrou();
    w.PagePanel1.setValue(0);
    w.PlasticButtonClass1.setEnabled(true);
}

// An absolute stored path naming an existing file; invalid otherwise (a relative text never names a file
// here: it would depend on the program's working folder).
fw::FolderItem fichierAbsolu(const QString& chemin)
{
    if (chemin.isEmpty()) return {};
    const fw::FolderItem f{chemin};
    // A FIFO or a device under the stored name is never opened: it counts as not found.
    if (!f.path().is_absolute() || !f.RegularFile()) return {};
    return f;
}

// The file name of a stored location: after its last "/" (or ":" for a location of the old form).
QString nomDuChemin(const QString& chemin)
{
    const int i = std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char(':')));
    return chemin.mid(i + 1);
}

// A missing movie is looked for from the Videos folder, a missing sound from the Music folder (or where the
// user last went).
std::optional<fw::FolderItem> choisirFichier(const QString& invite, const QString& titre,
                                             const fw::FolderItem& dossier)
{
    fw::OpenDialog d;
    d.InitialDirectory = fw::chooserStartFolder(dossier.path());
    d.PromptText = invite;
    d.Title = titre;
    return d.ShowModal();
}

QString info(fw::Database& db, int id) { return projet::lireInfo(db, id).value_or(QString()); }

// The movie of a video project (row 98): where it was, else its name in the package's VIDEO folder (row 98
// then follows it), else the user locates it. False when the user cancels.
bool verifierFilm(WinOpen& w, fw::Database& db)
{
    AppState& a = etat();
    const std::optional<QString> ligne98 = projet::lireInfo(db, 98);
    if (!ligne98 || ligne98->isEmpty()) return true;
    const QString ancien = *ligne98;
    // The package's own copy first: a package copied elsewhere keeps an absolute path into the first package,
    // which still exists, and would go on using that one's movie.
    const QString nom = nomDuChemin(ancien);
    const fw::FolderItem dansVideo = nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String("..")
                                         ? fw::FolderItem()
                                         : fw::itemInside(a.CheminProjet, QStringLiteral("VIDEO/") + nom);
    if (dansVideo.IsValid() && dansVideo.RegularFile()) {
        w.fvideo = dansVideo;
        if (ancien != dansVideo.AbsolutePath()) projet::ecrireInfo(db, 98, dansVideo.AbsolutePath());
        return true;
    }
    w.fvideo = fichierAbsolu(ancien);
    if (w.fvideo.IsValid()) return true;

    fw::MsgBox(tradWinOpen::Tson7() + kCR + kCR + ancien, 48, QString());
    const std::optional<fw::FolderItem> choix =
        choisirFichier(tradWinOpen::TchoixVideo(), tradInspecteur::Tmark7(), fw::SpecialFolder::Movies());
    if (!choix) return false;
    w.fvideo = *choix;
    projet::ecrireInfo(db, 98, choix->AbsolutePath());
    // The sound was read from the movie itself: it follows the movie.
    if (fw::textEquals(info(db, 23), ancien)) projet::ecrireInfo(db, 23, choix->AbsolutePath());
    return true;
}

// The sound kept outside the package (row 23) must be the project's own: the file of the stored name (row 62,
// letter case ignored) and the stored length (row 61). Otherwise the user is told what was expected beside
// what was found and locates the file; a chosen file is stored in row 23 at once and checked the same way, so
// the project is never bound to another sound: rows 61 and 62 stay as creation wrote them. Starts the
// conversion, or ouvSon for a sound inside the package; a cancel abandons the opening.
void verifierSonEtDemarrer(WinOpen& w, fw::Database& db)
{
    const QString chemin = info(db, 23);
    if (chemin.isEmpty()) {
        w.demarrerThread(QStringLiteral("ouvSon"));
        return;
    }
    const QString nomAttendu = info(db, 62);
    const QString taille = info(db, 61);
    const double attendue = fw::Val(taille);
    w.fson = fichierAbsolu(chemin);
    QString essai = chemin;
    for (;;) {
        const bool present = w.fson.IsValid();
        const QString nom = present ? w.fson.Name() : nomDuChemin(essai);
        const double longueur = present ? double(w.fson.Length()) : 0.0;
        if (present && fw::textEquals(nomAttendu, nom) && longueur == attendue) break;

        // What was stored beside what was found, one pair a line.
        QString texte = tradWinOpen::Tson4() + kCR + nomAttendu + QStringLiteral(" = ") + nom + kCR + taille +
                        QStringLiteral(" = ") + QString::number(present ? w.fson.Length() : 0);
        const QString note = info(db, 91);
        if (!note.isEmpty()) texte += kCR + kCR + note;
        fw::MsgBox(texte, 48, QString());

        const std::optional<fw::FolderItem> choix = choisirFichier(tradWinMarqueur::T2(), tradWinOpen::TcreationSon(),
                                                                    fw::SpecialFolder::Music());
        if (!choix) {
            abandon(w);
            return;
        }
        // Kept at once, so that the project remembers the new place even when the check then fails.
        essai = choix->AbsolutePath();
        projet::ecrireInfo(db, 23, essai);
        // A FIFO or a device chosen counts as not found, as under the stored name.
        w.fson = choix->RegularFile() ? *choix : fw::FolderItem();
    }
    w.ftemp = w.fson;
    w.demarrerThread(QStringLiteral("ouvConvertSon"));
}

}  // namespace

void WinOpen::ouvrirProjetConnecte()
{
    AppState& a = etat();
    if (!a.dbProjet) return;
    fw::Database& db = *a.dbProjet;

    // Only "true" asks for the licence; a project without the row, or with any other text, opens directly.
    // The window does not wait: its "Ouvrir le fichier" goes on with suite.
    if (licence::active(db)) {
        WinLicenceOuv& w = WinLicenceOuv::instance();
        w.Show();
        const licence::Clauses c = licence::lire(db);
        w.licence(c.commercial, c.nonCommercial, c.modifications, c.partage, c.sansModification);
        return;
    }
    suite();
}

void WinOpen::suite()
{
    AppState& a = etat();
    if (!a.dbProjet || !a.dbProjet->IsConnected()) return;
    fw::Database& db = *a.dbProjet;
    // Rows no media check can satisfy: the opening stops at once and says why, before asking for any file.
    if (const QString raison = projet::raisonLignesSon(db); !raison.isEmpty()) {
        erreurs::journal(QStringLiteral("WinOpen.suite"), kReglages, raison);
        fw::MsgBox(erreurs::message(tradErreurs::TouvertureImpossible(), erreurs::cheminDans(f, QStringLiteral("base")),
                                    raison),
                   48, QString());
        abandon(*this);
        return;
    }
    if (!verifierFilm(*this, db)) {
        abandon(*this);
        return;
    }
    verifierSonEtDemarrer(*this, db);
}

void WinOpen::abandonAvantChargement()
{
    AppState& a = etat();
    if (a.dbProjet) a.dbProjet->Close();
    a.dbProjet = std::make_shared<fw::Database>();
    a.CheminProjet = fw::FolderItem();
    abandon(*this);
}

void WinOpen::abandonOuverture(const QString& texte)
{
    erreurs::oublierEchecNote();  // the opening's message says why
    AppState& a = etat();
    a.m.reset();
    a.chargement = false;
    fw::MsgBox(texte, 48, QString());
    if (WinGen::isOpen()) WinGen::instance().Close();
    abandon(*this);
}

void WinOpen::etapeOuverture(const std::function<void()>& etape)
{
    try {
        etape();
    } catch (const std::exception& e) {
        erreurs::journal(QStringLiteral("WinOpen.ouverture"), kEtapeInterrompue, QString::fromLocal8Bit(e.what()));
        // The opening writes only what it commits step by step; a step cut short keeps none of its own writes.
        if (etat().dbProjet && etat().dbProjet->InTransaction()) etat().dbProjet->Rollback();
        abandonOuverture(erreurs::message(tradErreurs::TouvertureImpossible(), f, tradErreurs::TerreurInattendue()));
    }
}

void WinOpen::ouvConvertSon_Run()
{
    ouvConvertSon.Priority = 1;
    PagePanel1.setValue(2);
    bulleOuverture(0);

    // The same conversion as creation: the project sounds the same whichever way it was opened.
    const fw::MediaResult r = convertirSonProjet(ProgressBar2);
    if (!r) {
        const QString texte = texteEchecConversion(r);
        erreurs::journal(QStringLiteral("WinOpen.ouvConvertSon"), r.code, r.text);
        if (ftemp.Exists()) ftemp.Delete();
        fw::MsgBox(texte, 16, QString());
        abandon(*this);
        return;
    }
    demarrerThread(QStringLiteral("ouvSon"));
}

void WinOpen::ouvSon_Run()
{
    ouvSon.Priority = 1;
    AppState& a = etat();
    auto avance = [this] { ProgressBar2.setValuePaced(ProgressBar2.Value() + 1); };
    auto echec = [this](const QString& texte) { abandonOuverture(texte); };

    PagePanel1.setValue(2);
    ProgressBar2.setMaximum(14);
    ProgressBar2.setValue(0);
    bulleOuverture(1);

    // The connection testFichier made to this base goes on serving: a new one would read the whole schema
    // again (a table for each slide). It is checked the same way.
    const fw::FolderItem fichierBase = fw::itemInside(f, QStringLiteral("base"));
    const bool gardee = a.dbProjet && a.dbProjet->IsConnected() && fichierBase.IsValid() &&
                        a.dbProjet->DatabaseFile == fichierBase.path() && a.CheminProjet == f;
    const QString raisonBase =
        gardee ? erreurs::raisonBase(fichierBase, *a.dbProjet, true) : connecterBase();
    fw::Database& db = *a.dbProjet;
    // Every failure names its file and reason; the code and the libraries' text go to the log.
    auto echecFichier = [&](int code, const QString& titre, const QString& fichier, const QString& raison,
                            const QString& details) {
        erreurs::journal(QStringLiteral("WinOpen.ouvSon"), code, details);
        echec(erreurs::message(titre, fichier, raison));
    };
    const QString cheminBase = erreurs::cheminDans(f, QStringLiteral("base"));
    if (!raisonBase.isEmpty())
        return echecFichier(kConnexion, tradErreurs::TouvertureImpossible(), erreurs::cheminBase(f), raisonBase,
                            db.ErrorMessage());
    avance();  // 1
    // The model's tables are read on workers while the base is brought up to date, the main window is built and
    // the settings, pictures and notes are read here; the window's own pictures are drawn there too. The notes
    // and the load take the rows only when nothing was committed since the reading began: an upgrade that
    // changes the base makes them read it again themselves.
    dict::lireAvance();
    projet::lireImagesAvance();
    WinGen::preparerImages();

    projet::OptionsMiseAJour options;
    options.dossierProjet = a.CheminProjet;
    options.contexte.versionMajeure = Version::kMajeure;
    options.contexte.versionMineure = Version::kMineure;
    options.contexte.versionCorrective = Version::kCorrectif;
    options.avancer = avance;  // 2 .. 8
    options.sonnaAffAnnoFct = &a.sonnaAffAnnoFct;
    const projet::ResultatMiseAJour maj = projet::mettreAJourBase(db, options);
    if (!maj.ok)
        return echecFichier(kMiseAJour, tradErreurs::TouvertureImpossible(), cheminBase,
                            maj.raison.isEmpty() ? tradErreurs::TmiseAJourImpossible() : maj.raison, maj.erreur);
    // Rows of diapositives that no slide can have (a negative id): every reader leaves them out; the user is
    // told which, and the project opens without them.
    if (const QStringList ignorees = projet::diapositivesIgnorees(db); !ignorees.isEmpty()) {
        QStringList lignes;
        for (const QString& id : ignorees) lignes << tradErreurs::TidentifiantInvalide().arg(id);
        fw::MsgBox(erreurs::message(tradErreurs::TdiapositivesIgnorees(), cheminBase, lignes.join(kCR)), 48, QString());
    }

    if (const int manquante = projet::chargerReglagesProjet(db, a))
        return echecFichier(kReglages, tradErreurs::TouvertureImpossible(), cheminBase,
                            tradErreurs::TligneManquante().arg(manquante), QString());
    avance();  // 9

    // The sound: the package's own, or the converted copy of the outside one (ftemp, set by ouvConvertSon).
    avance();  // 10
    const std::optional<QString> ligne23 = projet::lireInfo(db, 23);
    if (!ligne23)
        return echecFichier(kReglages, tradErreurs::TouvertureImpossible(), cheminBase,
                            tradErreurs::TligneManquante().arg(23), QString());
    const QString nomSon = QStringLiteral("SONS/projetSon.aif");
    if (ligne23->isEmpty()) ftemp = fw::itemInside(a.CheminProjet, nomSon);
    const QString cheminSon = ftemp.IsValid() ? ftemp.AbsolutePath() : erreurs::cheminDans(a.CheminProjet, nomSon);
    // The header is checked before the sound is opened for playback: a rate no recording has (1 Hz) or more
    // frames than the file holds would make a project of absurd length.
    {
        fw::AiffReader entete;
        if (!ftemp.IsValid() || !entete.open(ftemp.NativePath()))
            return echecFichier(kSon, tradWinOpen::Tson4(), cheminSon,
                                ftemp.IsValid() ? erreurs::raisonAiff(entete) : tradErreurs::ThorsDuProjet(),
                                entete.errorText());
    }
    // The main window is built while the media libraries finish loading, which the sound's opening waits for;
    // an opening that stops before taking it leaves none.
    struct Garde {
        ~Garde() { fw::ImplicitInstance<WinGen>::dropAhead(); }
    } garde;
    fw::ImplicitInstance<WinGen>::buildAhead();
    QString pourquoi;
    a.m = fw::Movie::Open(ftemp.NativePath(), &pourquoi);
    if (!a.m) return echecFichier(kSon, tradWinOpen::Tson4(), cheminSon, tradErreurs::TpasUnSon(), pourquoi);

    // A project whose creation was stopped on the way is finished from its sound, or the opening says why not.
    {
        const projet::Achevement fin =
            projet::acheverProjet(db, a.CheminProjet, ftemp, a.m->Duration(), [](int) { fw::loopYield(); });
        if (!fin.ok)
            return echecFichier(kInacheve, fin.inacheve ? tradErreurs::TprojetInacheve() : tradErreurs::TouvertureImpossible(),
                                fin.fichier, fin.raison, fin.details);
        // The last record of the waveform data (info row 40), which the main window's waveform thread reads.
        a.longueurMax = fin.longueurMax;
    }

    WinGen& gen = WinGen::instance();
    a.cheminAudio = ftemp;
    gen.setOpacity(0.0);
    gen.placerDerriereOuverture();
    a.dureeMax = a.m->Duration();
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // The field alone: the slider is not redrawn and its value stays.
    gen.zoomScenario.Maximum = projet::maximumZoomScenario(ecran ? ecran->size().width() : 1024, a.dureeMax);
    avance();  // 11
    // Filling the controls from the project is no edit of it.
    gen.affBlock = true;

    // The window's settings advance the bar to 12 and 13 (the movie located between), end with affBlock false
    // and make bubble 2 current; the pictures make bubble 3 current before the backgrounds.
    projet::restaurerReglagesFenetre();
    projet::chargerImages();
    projet::chargerPagesSonagramme();
    // Shown (transparent, behind this window) once its controls hold the project: painted once, not again for
    // each setting.
    gen.Show();

    demarrerThread(QStringLiteral("OuvDessinWF"));
}

void WinOpen::OuvDessinWF_Run()
{
    OuvDessinWF.Priority = 5;
    projet::finOuverture(*this);
}
