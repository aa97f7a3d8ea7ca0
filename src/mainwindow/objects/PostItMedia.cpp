#include "mainwindow/objects/PostItMedia.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "mainwindow/objects/EditionAnno.h"
#include "stores/Erreurs.h"
#include "dialogs/WinAttente.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/objects/LignesProjet.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradMultimedia.h"

#include "framework/core/Color.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/media/MovieRemux.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace medias {

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

// The time under x on the sonogram page shown (the x-th part of the page the canvas covers).
double dateSonagramme(int x)
{
    return gen::reglePageSona().temps(x);
}

// The row of a new post-it or media item read into `store`, then committed; false, rolled back and told (at
// `lieu`) with nothing kept, when the base refused it or took it away as it was written (a rule of its own).
bool enregistrerInsertion(fw::Database& db, const QString& table, int id, dict::IdStore<dict::Record>& store,
                          const QString& lieu)
{
    if (!lignes::charger(table, id, store)) {
        erreurs::ecritureRefusee(db, lieu, lignes::raisonAbsente(table));
        return false;
    }
    if (db.Commit()) return true;
    store.remove(id);
    erreurs::ecritureRefusee(db, lieu);
    return false;
}

// After the row of a new post-it or media item, read and committed: its place in the list, the view repainted,
// one undo snapshot, the new object selected.
void apresInsertion(int id, std::vector<int>& liste, int* selection)
{
    liste.push_back(id);
    gen::repeindre(etat().sonnaAffichage ? "cSonagramme" : "cPlan");
    historique::addHistorique();
    if (selection) {
        gen::nouvelleSelection();
        *selection = id;
    }
    gen::selectionChangee();
}

// The main window's selection of post-its or of media items; null while no main window is open.
int* selectionFenetre(bool postit)
{
    WinGen* w = gen::fenetre();
    if (!w) return nullptr;
    return postit ? &w->postitSelect[0] : &w->multiSelect[0];
}

}  // namespace

int addPostIt(int x, int y)
{
    fw::Database* db = base();
    if (!db) return 0;
    const QString lieu = QStringLiteral("addPostIt");
    const int id = projet::idSuivant(*db, projet::Compteur::PostIts);
    if (id <= 0) {
        erreurs::ecritureRefusee(*db, projet::echecSansId(*db, projet::Compteur::PostIts), lieu);
        return 0;
    }
    const QString texte = tradGeneral::TentrezTexte();
    auto st = db->Prepare(QStringLiteral("insert into postit (id,diapo,x,y,texte,sona,date) values (?,?,?,?,?,?,?)"));
    if (!st->SQLExecute(id, gen::diapo(), x, y, texte, etat().sonnaAffichage, dateSonagramme(x))) {
        erreurs::ecritureRefusee(*db, lieu);
        return 0;
    }
    if (!enregistrerInsertion(*db, QStringLiteral("postit"), id, dict::nProprietes, lieu)) return 0;
    apresInsertion(id, dict::noteListe, selectionFenetre(true));
    if (WinGen::isOpen()) {
        WinPostIt::afficher();
        WinPostIt& w = WinPostIt::instance();
        w.EditField1.setSelStart(0);
        w.EditField1.setSelLength(int(texte.size()));
    }
    return id;
}

namespace {

// The file of item `id` in the package's MEDIAS folder (invalid when MEDIAS leads out of the package).
fw::FolderItem fichierMedia(const QString& nom) { return fw::itemInside(etat().CheminProjet, QStringLiteral("MEDIAS/") + nom); }

// The next item id: the highest id plus one, past any id whose file is still in MEDIAS (an undone addition
// leaves its file until the project closes, and undoing the undo needs it).
// 0 with `echec` set to tell when there is none left.
int idMedia(fw::Database& db, erreurs::EchecBase& echec)
{
    int id = projet::idSuivant(db, projet::Compteur::Medias);
    if (id <= 0) {
        echec = projet::echecSansId(db, projet::Compteur::Medias);
        return 0;
    }
    while (fichierMedia(QString::number(id) + QStringLiteral(".mov")).Exists()) {
        if (id == INT_MAX) {
            const QString plusGrand = QString::number(INT_MAX);
            echec = erreurs::echecDe(db, tradErreurs::TnumerosAtteints().arg(
                                             QStringLiteral("MEDIAS"), plusGrand + QStringLiteral(".mov"), plusGrand));
            return 0;
        }
        ++id;
    }
    return id;
}

}  // namespace

int addMultimedia(int diapo, int x, int y, double date)
{
    fw::Database* db = base();
    if (!db || !WinGen::isOpen()) return 0;
    fw::OpenDialog d;
    d.Title = tradMultimedia::Tm2();
    d.PromptText = tradMultimedia::Tm1();
    d.InitialDirectory = fw::SpecialFolder::Desktop().path();
    const auto choisi = d.ShowModal();
    if (!choisi) return 0;
    return ajouterMedia(choisi->NativePath(), diapo, x, y, date);
}

namespace {

// Whether the file is one of the common pictures by its content (a sound or a movie is not asked to open as one).
bool estImage(const QString& source)
{
    static const QList<QByteArray> formats = {"png", "jpeg", "jpg", "gif", "bmp", "tiff", "webp"};
    return formats.contains(QImageReader::imageFormat(source).toLower());
}

}  // namespace

int ajouterMedia(const QString& source, int diapo, int x, int y, double date)
{
    fw::Database* db = base();
    if (!db) return 0;
    const auto refus = [] {
        fw::MessageDialog m;
        m.Icon = 2;
        m.Message = tradMultimedia::Tm3();
        m.ShowModal();
        return 0;
    };
    // A FIFO or a device under a file's name is never read.
    if (!QFileInfo(source).isFile()) return refus();
    // A picture is checked as the picture import checks it, before anything is written: the media libraries would
    // show a damaged one as they find it. One that does not open is refused, named by its file.
    if (estImage(source)) {
        bool tropGrande = false;
        const QString raison = erreurs::raisonImage(fw::FolderItem(source), &tropGrande);
        if (!raison.isEmpty() && !tropGrande) {
            etat().messageAlert(erreurs::message(tradErreurs::TmediaIlisible(), fw::FolderItem(source), raison),
                                QStringLiteral("(App.addMultimedia)"), 1);
            return 0;
        }
    }
    erreurs::EchecBase sansId;
    const int id = idMedia(*db, sansId);
    if (id <= 0) {
        erreurs::ecritureRefusee(*db, sansId, QStringLiteral("ajouterMedia"));
        return 0;
    }
    const QString chemin = QString::number(id) + QStringLiteral(".mov");
    const fw::FolderItem cible = fichierMedia(chemin);
    if (!cible.IsValid()) {
        etat().messageAlert(erreurs::message(tradErreurs::TmodificationNonEnregistree(),
                                            erreurs::cheminDans(etat().CheminProjet, QStringLiteral("MEDIAS/") + chemin),
                                            tradErreurs::ThorsDuProjet()),
                           QString(), 0);
        return 0;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait window while the media is copied; gone on every way out, before any message.
    struct Attente {
        Attente() { WinAttente::instance().Show(); WinAttente::instance().UpdateNow(); }
        ~Attente() { fermer(); }
        static void fermer() { if (WinAttente::isOpen()) WinAttente::instance().Close(); }
    } attente;
    // The file's own streams copied as they are: the last picture and the last sound.
    fw::MediaCopyInfo info;
    fw::MediaResult r = fw::copyLastVideoAndSound(source, cible.NativePath(), &info);
    if (!r && r.error == fw::MediaError::Unreadable) {
        // A picture only the toolkit or the framework reads (a PICT): as a PNG first, then copied.
        const QImage image = fw::Picture::ReadUnturned(source);
        const QString png = QDir(QString::fromStdString(fw::itemInside(etat().CheminProjet, QStringLiteral("TEMP")).path().string()))
                                .filePath(QStringLiteral("media.png"));
        if (!image.isNull() && image.save(png, "PNG")) {
            r = fw::copyLastVideoAndSound(png, cible.NativePath(), &info);
            QFile::remove(png);
        }
    }
    QApplication::restoreOverrideCursor();
    if (!r) {
        Attente::fermer();
        if (r.error != fw::MediaError::Unreadable && r.error != fw::MediaError::ConversionFailed) {
            erreurs::journal(QStringLiteral("App.addMultimedia"), r.code, r.text);
            etat().messageAlert(erreurs::message(tradErreurs::TmodificationNonEnregistree(), cible, erreurs::raisonMedia(r)),
                               QString(), 0);
        } else
            refus();
        return 0;
    }
    int type = info.video ? 2 : 1;
    if (info.duration < 0.1) type = 3;
    auto st = db->Prepare(QStringLiteral("insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,diapo,titre,"
                                         "calque,titreVisible,taille) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    if (!st || !st->SQLExecute(id, x, y, date, fw::Color(128, 128, 128).ToText(), type, chemin, info.width,
                               info.height, diapo, QFileInfo(source).fileName(), etat().dernierCalqueSelect, false,
                               30)) {
        cible.Delete();
        erreurs::ecritureRefusee(*db, QStringLiteral("ajouterMedia"));
        return 0;
    }
    if (!enregistrerInsertion(*db, QStringLiteral("multimedia"), id, dict::multiProprietes, QStringLiteral("ajouterMedia"))) {
        cible.Delete();
        return 0;
    }
    apresInsertion(id, dict::multiListe, selectionFenetre(false));
    if (WinGen::isOpen()) WinGen::instance().AffProprMultimedia(id);
    return id;
}

bool SupprMultimedia(int id, bool historique)
{
    fw::Database* db = base();
    if (!db || id <= 0) return false;
    if (db->InTransaction()) db->Commit();
    auto rs = db->SQLSelect(QStringLiteral("select id from multimedia where id=%1").arg(id));
    if (!rs) return false;
    const bool trouve = !rs->EOF_();
    rs.reset();
    // The file stays until the project closes: an undo brings the row back, and it needs its file. A rule of
    // the base that keeps the row keeps the item, on the screen too.
    if (trouve && (!db->SQLExecute(QStringLiteral("delete from multimedia where id=%1").arg(id)) ||
                   !db->RowsWritten(QStringLiteral("multimedia")) || !db->Commit())) {
        erreurs::ecritureRefusee(*db, QStringLiteral("SupprMultimedia"));
        return false;
    }
    const auto it = std::find(dict::multiListe.begin(), dict::multiListe.end(), id);
    if (it != dict::multiListe.end()) dict::multiListe.erase(it);
    dict::multiProprietes.remove(id);
    if (WinGen* w = gen::fenetre()) w->multiSelect[0] = 0;
    gen::selectionChangee();
    if (historique) historique::addHistorique();
    gen::setPagePanel1(0);
    gen::repeindre(etat().sonnaAffichage ? "cSonagramme" : "cPlan");
    return trouve;
}

void supprimerMediasInutilises()
{
    fw::Database* db = base();
    if (!db) return;
    const fw::FolderItem dossier = fw::itemInside(etat().CheminProjet, QStringLiteral("MEDIAS"));
    if (!dossier.IsValid() || !dossier.Exists()) return;
    QSet<QString> nommes;
    auto rs = db->SQLSelect(QStringLiteral("select chemin from multimedia"));
    if (!rs) return;  // an unreadable table deletes nothing
    for (; !rs->EOF_(); rs->MoveNext()) nommes.insert(rs->IdxField(1).StringValue());
    rs.reset();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dossier.path(), ec), fin; !ec && it != fin; it.increment(ec)) {
        const QString nom = QString::fromStdString(it->path().filename().string());
        // Only the items' own files: <id>.mov regular files of the package's folder that no row names.
        static const QRegularExpression kNom(QStringLiteral("^[0-9]+\\.mov$"));
        if (nommes.contains(nom) || !kNom.match(nom).hasMatch()) continue;
        const fw::FolderItem f = fichierMedia(nom);
        std::error_code ec2;
        if (f.IsValid() && std::filesystem::is_regular_file(std::filesystem::symlink_status(f.path(), ec2))) f.Delete();
    }
}

}  // namespace medias
