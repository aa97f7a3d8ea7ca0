/*
 * Opens the "biblio" database, brings it back into agreement with projects after an interrupted
 * change, and loads its pictures and the shipped picture libraries into AppState. A change
 * spanning the library and a project is noted in the table attente and struck off once both sides
 * are done; a note still there at start-up shows that the change stopped half way. The opening
 * step therefore completes the tables, settles the notes, then loads the pictures, in that order.
 * A library picture is known by a key made of numFichier and image number, which also gives its
 * file name.
 */
#include "stores/LibraryStore.h"

#include "stores/CreationInterrompue.h"
#include "stores/Erreurs.h"
#include "stores/StoreTables.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FileLock.h"

#include <optional>
#include <system_error>
#include <vector>

#include <csignal>
#include <unistd.h>

namespace LibraryStore {

namespace {

const QString kFichier = QStringLiteral("biblio");
const QString kImages = QStringLiteral("img-biblio");
const QString kBase = QStringLiteral("lib.orvalune");
const QString kVignettes = QStringLiteral("VIGNETTES");

// The four tables with the rows a new file holds.
const std::vector<StoreTables::Table>& tables()
{
    // Built on the first call and shared afterwards. The third member writes the first rows of a
    // table; an empty one leaves the table without rows.
    static const std::vector<StoreTables::Table> t = {
        {QStringLiteral("pref"), QStringLiteral("create table pref (id integer,valeur Integer)"),
         [](fw::Database& db) {
             fw::DatabaseRecord rec;
             rec.IntegerColumn(QStringLiteral("id")) = 1;
             rec.IntegerColumn(QStringLiteral("valeur")) = 1;
             return db.InsertRecord(QStringLiteral("pref"), rec);
         }},
        {QStringLiteral("categorie"), QStringLiteral("create table categorie (id integer,nom varchar)"),
         [](fw::Database& db) {
             fw::DatabaseRecord rec;
             rec.IntegerColumn(QStringLiteral("id")) = 1;
             rec.Column(QStringLiteral("nom")) = QStringLiteral("catégorie sans nom");
             return db.InsertRecord(QStringLiteral("categorie"), rec);
         }},
        {QStringLiteral("fichiers"), QStringLiteral("create table fichiers (id integer,numero varchar)"), {}},
        {QStringLiteral("library"),
         QStringLiteral(
             "create table library (id integer,nom varchar,affichNom integer,x integer,y integer,w integer,h integer,"
             "debut double,fin double,type varchar,couleurFond varchar,couleurBord varchar,tailleBord integer,"
             "arrondi integer,rotation integer,transparence integer,police varchar,tailletexte integer,"
             "texteGras boolean,texteItalic boolean,texteSouligne boolean,fondTransp boolean,visible boolean,"
             "calque integer,niveau integer,zoom double,image integer,verouillage boolean,flecheDebut integer,"
             "flecheFin integer,imageW integer,imageH integer,texte varchar,typeLigne integer,typeLiaison integer,"
             "coteA boolean,coteB boolean,coteC boolean,coteD boolean,x1 integer,x2 integer,fonction integer,"
             "y2 integer,flecheMilieu integer,orientation integer,note varchar,categorie integer,numFichier varchar)"),
         {}},
        {QStringLiteral("attente"),
         QStringLiteral("create table attente (id integer,genre varchar,paquet varchar,numFichier varchar,entree integer,"
                        "globale integer,image integer,ancien varchar,nouveau varchar,efface integer,cles varchar)"),
         {}},
    };
    return t;
}

// Joins notices with a blank line, that is two carriage returns, between them. A null avis or an
// empty text changes nothing, so callers need no test of their own.
void ajouterAvis(QString* avis, const QString& texte)
{
    if (!avis || texte.isEmpty()) return;
    *avis += (avis->isEmpty() ? QString() : QString(QChar(13)) + QChar(13)) + texte;
}

// Registers the pictures of the library's image entries under indexes 1, 2, 3... in the order of
// the query. A row that is skipped still uses up its index: with the second of three rows
// unreadable, indexes 1 and 3 are set and libImageEtat ends at 3. Code that walks the indexes must
// allow for gaps.
void chargerImages(AppState& state, fw::Database& db, const fw::FolderItem& dossier, QString* avis)
{
    QStringList illisibles;
    auto rs = db.SQLSelect(
        QStringLiteral("select image,numFichier from library where type='image' order by image ASC"));
    if (!rs || rs->RecordCount() == 0) return;
    state.progression(-1, rs->RecordCount());
    const fw::FolderItem images = dossierImages(dossier);
    int i = 1;
    for (; !rs->EOF_(); rs->MoveNext(), ++i) {
        state.progression(i);
        const QString cle = cleImage(rs->IdxField(2).StringValue(), rs->IdxField(1).IntegerValue());
        // The key comes from the database: its file must stay inside the picture folder.
        const std::filesystem::path file = fw::resolveInside(images.path(), cle + QStringLiteral(".pct"));
        // An empty path means that the key would lead outside the picture folder. The row is
        // passed over without a notice, unlike a picture that does not open.
        if (file.empty()) continue;
        // Its header alone: a library of hundreds of score pages would otherwise be decoded whole at every start.
        if (!fw::Picture::DecodableSize(QString::fromStdString(file.string())).isValid()) {
            // Named by its file in the start's notice, as any picture that does not open.
            const fw::FolderItem f(file);
            illisibles << erreurs::message(tradErreurs::TimageBibliothequeIllisible(), f, erreurs::raisonImage(f));
            continue;
        }
        state.imageLib.setFichier(i, file);
        state.imageLibId.set(i, cle);
        state.libImageEtat = i;
    }
    for (const QString& texte : illisibles) ajouterAvis(avis, texte);
}

// One note of attente as read back.
struct Note {
    // Row id in attente, needed by finirAttente to strike the note off.
    int id = 0;
    Attente a;
};

// The project picture `image` of `paquet` copied as the library's picture of that key when the library lacks it.
bool copierDuProjet(const fw::FolderItem& dossier, const fw::FolderItem& paquet, const QString& numFichier, int image)
{
    // A picture the library already has is left as it is. True is returned just when a copy was
    // really made, which is what lets the caller report restored pictures.
    const std::filesystem::path cible = fichierImage(dossier, numFichier, image);
    std::error_code ec;
    if (cible.empty() || std::filesystem::exists(cible, ec)) return false;
    const fw::FolderItem source = fw::itemInside(paquet, QStringLiteral("IMAGES/") + fw::Str(image) + QStringLiteral(".pct"));
    return source.RegularFile() && copierImage(source.path(), cible);
}

// Deletes the library's picture file unless an image entry still shows it. The entry being removed
// must be gone from the table before this call, or it counts as a user and the file stays.
void retirerSiInutile(fw::Database& biblio, const fw::FolderItem& dossier, const QString& numFichier, int image)
{
    const std::filesystem::path f = fichierImage(dossier, numFichier, image);
    std::error_code ec;
    if (!f.empty() && !imageUtilisee(biblio, numFichier, image) && std::filesystem::is_regular_file(f, ec))
        std::filesystem::remove(f, ec);
}

// The pieces a copy killed half way left (another run's, a run that is gone).
void retirerMorceaux(const fw::FolderItem& images)
{
    // A missing folder sets ec at construction, so the loop body does not run.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(images.path(), ec), fin; !ec && it != fin; it.increment(ec)) {
        const QString n = QString::fromStdString(it->path().filename().string());
        if (!n.endsWith(QLatin1String(".part"))) continue;
        // copierImage names its pieces with the process number before the ending:
        // "12-3.pct.4711.part" gives 4711. A name without a number there gives 0 and is treated as
        // left over.
        const qint64 pid = n.section(QLatin1Char('.'), -2, -2).toLongLong();
        // Signal 0 sends nothing and just asks whether the process exists; a piece belonging to
        // another running program may still be in use and is kept. The test pid > 0 also keeps 0
        // away from kill, where it would mean the whole process group.
        if (pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) == 0) continue;
        // A separate error code, because the loop stops on ec: one piece that can not be removed
        // must not end the sweep.
        std::error_code e;
        std::filesystem::remove(it->path(), e);
    }
}

}  // namespace

fw::FolderItem dossierImages(const fw::FolderItem& dossier) { return dossier.Child(kImages); }

// numFichier "12" and image 3 give "12-3". The picture number comes after the last dash, and
// remettreEnAccord relies on that to take a key apart again.
QString cleImage(const QString& numFichier, int image) { return numFichier + '-' + fw::Str(image); }

// Returns 0 for an unknown key, which is free to mean "none" because loaded pictures are numbered
// from 1. An id without a registered picture at the same index does not count as found.
int indexImage(const AppState& state, const QString& cle)
{
    for (const auto& [index, id] : state.imageLibId)
        if (id == cle && state.imageLib.has(index)) return index;
    return 0;
}

PictureRef imageParCle(const AppState& state, const QString& cle)
{
    const int index = indexImage(state, cle);
    return index > 0 ? state.imageLib[index] : nullptr;
}

PictureRef imageParCle(const AppState& state, const QString& cle, QSize taille)
{
    const int index = indexImage(state, cle);
    return index > 0 ? state.imageLib.dansLaTaille(index, taille) : nullptr;
}

// Takes the index after libImageEtat, so 7 there gives 8, and moves libImageEtat on to it.
// Picture, key and counter must change together, since indexImage needs both the key and the
// picture at one index.
int ajouterImage(AppState& state, const QString& cle, const std::filesystem::path& fichier, PictureRef lue)
{
    const int index = state.libImageEtat + 1;
    state.imageLib.setFichier(index, fichier, std::move(lue));
    state.imageLibId.set(index, cle);
    state.libImageEtat = index;
    return index;
}

// Gives an empty path when there is no picture folder or when the key would lead out of it;
// callers must test for that before touching the disk.
std::filesystem::path fichierImage(const fw::FolderItem& dossier, const QString& numFichier, int image)
{
    const fw::FolderItem images = dossierImages(dossier);
    if (images.path().empty()) return {};
    return fw::resolveInside(images.path(), cleImage(numFichier, image) + QStringLiteral(".pct"));
}

// True when an image entry of the library still shows this picture. The file name part is bound as
// a parameter because it is text; the picture number is an integer and can be joined to the query.
bool imageUtilisee(fw::Database& biblio, const QString& numFichier, int image)
{
    auto st = biblio.Prepare(QStringLiteral("select id from library where type='image' collate nocase and image=") +
                             fw::Str(image) + QStringLiteral(" and numFichier=?"));
    auto rs = st ? st->SQLSelect(numFichier) : nullptr;
    // Unknown counts as shown: a file is never taken from an entry that may need it.
    return !rs || !rs->EOF_();
}

// Copies into a piece beside the target, then renames it. Both names are in one folder, so the
// rename replaces the target in one step and a kill during the copy leaves a ".part" file, not a
// cut-off picture under the final name.
bool copierImage(const std::filesystem::path& source, const std::filesystem::path& cible)
{
    std::error_code ec;
    std::filesystem::path morceau = cible;
    morceau += "." + std::to_string(::getpid()) + ".part";
    // copy_file without an overwrite option fails when its target exists, so a piece left under
    // the same process number has to go first.
    std::filesystem::remove(morceau, ec);
    if (!std::filesystem::copy_file(source, morceau, ec)) {
        std::filesystem::remove(morceau, ec);
        return false;
    }
    std::filesystem::rename(morceau, cible, ec);
    if (ec) std::filesystem::remove(morceau, ec);
    return !ec;
}

// Writes down a change about to be made in both databases and returns the note's id, or 0 when it
// could not be written. No commit is made here; the caller keeps the id for finirAttente.
int noterAttente(fw::Database& biblio, const Attente& a)
{
    auto rs = biblio.SQLSelect(QStringLiteral("select max(id) from attente"));
    if (!rs) return 0;
    const int id = (rs->EOF_() ? 0 : rs->IdxField(1).IntegerValue()) + 1;
    // The reading cursor is released before the same table is written.
    rs.reset();
    auto st = biblio.Prepare(QStringLiteral("insert into attente (id,genre,paquet,numFichier,entree,globale,image,ancien,"
                                            "nouveau,efface,cles) values (?,?,?,?,?,?,?,?,?,?,?)"));
    if (!st || !st->SQLExecute(id, a.genre, a.paquet, a.numFichier, a.entree, a.globale, a.image, a.ancien, a.nouveau,
                               a.efface ? 1 : 0, a.cles.join(QLatin1Char(';'))) ||
        !biblio.RowsWritten(QStringLiteral("attente")))
        return 0;
    return id;
}

// An id of 0, noterAttente's answer when nothing was noted, is a success: there is nothing to
// strike off. Work pending on the connection is committed before the note is deleted, so that the
// deletion has a transaction of its own.
bool finirAttente(fw::Database& biblio, int id)
{
    if (id <= 0) return true;
    if (biblio.InTransaction()) biblio.Commit();
    return biblio.SQLExecute(QStringLiteral("delete from attente where id=") + fw::Str(id)) && biblio.Commit();
}

// Works through the notes in the order they were written and returns the notices to show. In the
// loop, "continue" leaves a note in attente, so it is taken up again at the next start; reaching
// the end strikes it off. A step must therefore bear being run a second time.
QString remettreEnAccord(AppState& state, const fw::FolderItem& dossier)
{
    if (!state.dbLibrary || !state.dbLibrary->IsConnected()) return {};
    fw::Database& db = *state.dbLibrary;
    std::vector<Note> notes;
    // The notes are read into memory first, since the loop below writes to this database and
    // deletes from attente itself. The cursor lives in the for statement and is closed when the
    // reading ends.
    for (auto rs = db.SQLSelect(QStringLiteral("select id,genre,paquet,numFichier,entree,globale,image,ancien,nouveau,"
                                               "efface,cles from attente order by id"));
         rs && !rs->EOF_(); rs->MoveNext()) {
        Note n;
        n.id = rs->IdxField(1).IntegerValue();
        n.a.genre = rs->IdxField(2).StringValue();
        n.a.paquet = rs->IdxField(3).StringValue();
        n.a.numFichier = rs->IdxField(4).StringValue();
        n.a.entree = rs->IdxField(5).IntegerValue();
        n.a.globale = rs->IdxField(6).IntegerValue();
        n.a.image = rs->IdxField(7).IntegerValue();
        n.a.ancien = rs->IdxField(8).StringValue();
        n.a.nouveau = rs->IdxField(9).StringValue();
        n.a.efface = rs->IdxField(10).IntegerValue() != 0;
        // Empty parts are skipped so that an empty text gives an empty list, not a list holding
        // one empty key.
        n.a.cles = rs->IdxField(11).StringValue().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        notes.push_back(std::move(n));
    }
    retirerMorceaux(dossierImages(dossier));
    if (notes.empty()) return {};
    QString avis;
    for (const Note& n : notes) {
        const std::filesystem::path chemin = n.a.paquet.toStdString();
        // A path that is not absolute would be looked up from the current folder, so it counts as
        // no project at all.
        const fw::FolderItem paquet = chemin.is_absolute() ? fw::FolderItem(chemin) : fw::FolderItem();
        // A program has the project open: the change is that program's, perhaps still under way.
        if (paquet.IsValid() && fw::FileLock::isHeld(chemin / ".verrou")) continue;
        const fw::FolderItem base = paquet.IsValid() ? fw::itemInside(paquet, QStringLiteral("base")) : fw::FolderItem();
        std::unique_ptr<fw::Database> p;
        if (base.RegularFile()) {
            p = std::make_unique<fw::Database>(base.path());
            // A base there that can not be read now (another disk's, damaged) keeps the note for a later start.
            if (!p->Connect()) continue;
        }
        QString phrase;
        if (n.a.genre == kEntree) {
            // Stays false also when there is no project base to ask; the global entry is then
            // withdrawn just as when the project lacks its own.
            bool dansProjet = false;
            if (p) {
                auto rs = p->SQLSelect(QStringLiteral("select id from library where id=") + fw::Str(n.a.entree));
                if (!rs) continue;
                dansProjet = !rs->EOF_();
            }
            if (!dansProjet) {
                // The project's commit never came: the global entry goes too, as if never added.
                auto st = db.Prepare(QStringLiteral("delete from library where id=") + fw::Str(n.a.globale) +
                                     QStringLiteral(" and numFichier=?"));
                // Both id and numFichier must match, so an entry of another numFichier that has
                // come to hold the same id is not deleted. On failure the rollback keeps entry and
                // note together.
                if (!st || !st->SQLExecute(n.a.numFichier) || !db.Commit()) {
                    db.Rollback();
                    continue;
                }
                // The file goes after the entry's deletion is committed. A kill between the two
                // leaves an unused file, not an entry whose picture is gone.
                if (n.a.image > 0) retirerSiInutile(db, dossier, n.a.numFichier, n.a.image);
                phrase = tradErreurs::TbiblioEntreeRetiree();
            } else if (n.a.image > 0 && copierDuProjet(dossier, paquet, n.a.numFichier, n.a.image)) {
                phrase = tradErreurs::TbiblioImagesRemises();
            }
        } else if (n.a.genre == kFusion) {
            // For a kFusion note, the pictures shown by the library's entries of this numFichier
            // are compared with the folder, and those missing are copied from the project.
            std::vector<int> images;
            auto st = db.Prepare(QStringLiteral("select image from library where type='image' collate nocase and numFichier=?"));
            for (auto rs = st ? st->SQLSelect(n.a.numFichier) : nullptr; rs && !rs->EOF_(); rs->MoveNext())
                images.push_back(rs->IdxField(1).IntegerValue());
            st.reset();
            bool copie = false;
            // The call stands to the left of ||, so it runs for each picture; the other way round,
            // the copying would stop after the first success.
            for (int image : images)
                if (image > 0 && paquet.IsValid()) copie = copierDuProjet(dossier, paquet, n.a.numFichier, image) || copie;
            if (copie) phrase = tradErreurs::TbiblioImagesRemises();
        } else if (n.a.genre == kCategorie) {
            // The project's entries still under the old category show that its half was not done.
            // With a count of 0 nothing is written and no notice is given, but the picture keys
            // below are still dealt with.
            if (p) {
                auto compte = p->Prepare(QStringLiteral("select count(*) from library where categorie=?"));
                auto rs = compte ? compte->SQLSelect(n.a.ancien) : nullptr;
                const std::int64_t lignes = rs && !rs->EOF_() ? rs->IdxField(1).Int64Value() : 0;
                // The result goes before the statement it came from, and both before the writes to
                // the same base.
                rs.reset();
                compte.reset();
                if (lignes > 0) {
                    auto st = n.a.efface ? p->Prepare(QStringLiteral("delete from library where categorie=?"))
                                         : p->Prepare(QStringLiteral("update library set categorie=? where categorie=?"));
                    // The new name is bound first, following the order of the marks in the update:
                    // with ancien "A" and nouveau "B", rows holding "A" become "B".
                    const bool ok = st && (n.a.efface ? st->SQLExecute(n.a.ancien) : st->SQLExecute(n.a.nouveau, n.a.ancien));
                    st.reset();
                    if (!ok || !p->Commit()) {
                        p->Rollback();
                        continue;
                    }
                    phrase = tradErreurs::TbiblioCategorieFaite();
                }
            }
            for (const QString& cle : n.a.cles) {
                // Splitting at the last dash lets numFichier contain dashes itself: "a-b-3" gives
                // "a-b" and 3. A key with no dash, or with nothing before it, is ignored.
                const int tiret = int(cle.lastIndexOf(QLatin1Char('-')));
                if (tiret > 0) retirerSiInutile(db, dossier, cle.left(tiret), cle.mid(tiret + 1).toInt());
            }
        }
        if (p) p->Close();
        const QString texte = phrase.isEmpty() ? QString()
                                               : erreurs::message(tradErreurs::TbiblioInterrompue(),
                                                                  paquet.IsValid() ? paquet.AbsolutePath() : n.a.paquet, phrase);
        // Kept for the start's notice before the note goes: a kill from here on leaves it to the next start.
        CreationInterrompue::ajouterAvis(texte);
        // When the note can not be deleted, its text is left out of the returned notices; it has
        // already been handed to CreationInterrompue.
        if (!finirAttente(db, n.id)) continue;
        ajouterAvis(&avis, texte);
    }
    return avis;
}

// dbLibrary is set even when the file can not be opened, so a non-null pointer does not prove a
// connection; remettreEnAccord checks IsConnected for that reason.
void ouvrir(AppState& state, const fw::FolderItem& dossier, QString* avis)
{
    const fw::FolderItem fichier = dossier.Child(kFichier);
    state.dbLibrary = std::make_shared<fw::Database>(fichier.path());
    fw::Database& db = *state.dbLibrary;
    if (fichier.Exists() ? db.Connect() : db.CreateDatabaseFile()) {
        // A new file and one a kill left without some table are made whole the same way.
        StoreTables::completer(db, tables());
        // Must come before the pictures are loaded: it may copy missing files back or delete
        // entries, and chargerImages registers what it finds at that moment.
        ajouterAvis(avis, remettreEnAccord(state, dossier));
        chargerImages(state, db, dossier, avis);
    }
    state.progression();
    const fw::FolderItem images = dossierImages(dossier);
    if (!images.Exists()) images.CreateAsFolder();
}

// Draws a white rounded tile with the thumbnail centred at its own size. A file that is missing or
// does not open gives the blank tile, so the result is not null.
PictureRef vignette(const fw::FolderItem& thumbnailFile)
{
    auto tile = std::make_shared<fw::Picture>(kVignette, kVignette, 32);
    fw::Graphics& g = tile->Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRoundRect(0, 0, kVignette, kVignette, 10, 10);
    if (thumbnailFile.IsValid() && thumbnailFile.Exists() && !thumbnailFile.Directory()) {
        if (PictureRef thumb = fw::Picture::Open(thumbnailFile.AbsolutePath())) {
            // A thumbnail 20 pixels narrower than the tile starts at x = 10. One larger than the
            // tile gets a negative start and is cut evenly on both sides.
            const int x = fw::toInt((kVignette - thumb->Width()) / 2.0);
            const int y = fw::toInt((kVignette - thumb->Height()) / 2.0);
            g.DrawPicture(*thumb, x, y);
        }
    }
    // The mask repeats the tile's rounded rectangle in black on white. Its bounds and corner
    // radius must stay equal to those of the white ground above, or the corners no longer match.
    fw::Graphics& mask = tile->Mask().Graphics();
    mask.ForeColor = fw::Color(255, 255, 255);
    mask.FillRect(0, 0, kVignette, kVignette);
    mask.ForeColor = fw::Color(0, 0, 0);
    mask.FillRoundRect(0, 0, kVignette, kVignette, 10, 10);
    return tile;
}

// Gives each usable library folder an index c and its pictures an index e, both from 0. Folders
// and rows that are refused take no index, so both series run without gaps.
void chargerBibliothequesImages(AppState& state, const fw::FolderItem& dossier)
{
    if (!dossier.Directory()) return;
    const int count = dossier.Count();
    if (count == 0) return;
    int c = 0;
    for (int k = 1; k <= count; ++k) {
        state.progression();
        const fw::FolderItem folder = dossier.Item(k);
        if (!folder.Directory()) continue;
        const fw::FolderItem base = folder.Child(kBase);
        if (!base.Exists()) continue;
        fw::Database db(base.path());
        if (!db.Connect()) continue;
        // Columns are read by position, so their order in the table matters. The first row is the
        // library's title, in column 2; the following rows are pictures with name, file, width and
        // height in columns 2 to 5.
        auto rs = db.SQLSelect(QStringLiteral("select * from library order by id ASC"));
        // No readable table or no title row: not a library, it takes no index.
        if (!rs || rs->RecordCount() == 0 || rs->FieldCount() < 2) continue;
        state.biblioImagesCategories.set(c, rs->IdxField(2).StringValue());
        rs->MoveNext();
        const fw::FolderItem vignettes = folder.Child(kVignettes);
        int e = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            state.progression();
            const QString nomFichier = rs->IdxField(3).StringValue();
            // File names come from the library: they must name files inside its folder.
            const std::filesystem::path picture = fw::resolveInside(folder.path(), nomFichier);
            if (picture.empty() || nomFichier.isEmpty()) continue;
            state.biblioImagePresente = true;
            state.biblioImagesPict.set(e, c, fw::FolderItem(picture).AbsolutePath());
            state.biblioImagesPictW.set(e, c, rs->IdxField(4).IntegerValue());
            state.biblioImagesPictH.set(e, c, rs->IdxField(5).IntegerValue());
            const std::filesystem::path thumb = fw::resolveInside(vignettes.path(), nomFichier);
            // An invalid item makes vignette draw the blank tile, so a picture whose thumbnail
            // path is refused is still listed.
            const fw::FolderItem thumbFile = thumb.empty() ? fw::FolderItem() : fw::FolderItem(thumb);
            // The drawing waits for the first read of the entry. thumbFile is captured by value
            // because the loop's variable is gone by then.
            state.biblioImagesThumb.setLater(e, c, [thumbFile] { return vignette(thumbFile); });
            state.biblioImagesNom.set(e, c, rs->IdxField(2).StringValue());
            // Holds the highest picture index, not the count: three pictures leave 2. A library
            // without an accepted picture leaves its entry unset.
            state.biblioImagesNbr.set(c, e);
            ++e;
        }
        ++c;
    }
    // Also a highest index: two libraries give 1, and none found among the folder's items gives
    // -1. The early returns above leave the former value in place.
    state.biblioImageCatNbr = c - 1;
}

}  // namespace LibraryStore
