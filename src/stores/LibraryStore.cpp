#include "stores/LibraryStore.h"

#include "stores/StoreTables.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"

namespace LibraryStore {

namespace {

const QString kFichier = QStringLiteral("biblio");
const QString kImages = QStringLiteral("img-biblio");
const QString kBase = QStringLiteral("lib.orvalune");
const QString kVignettes = QStringLiteral("VIGNETTES");

// The four tables with the rows a new file holds.
const std::vector<StoreTables::Table>& tables()
{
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
    };
    return t;
}

void chargerImages(AppState& state, fw::Database& db, const fw::FolderItem& dossier)
{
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
        // Its header alone: a library of hundreds of score pages would otherwise be decoded whole at every start.
        if (file.empty() || !fw::Picture::DecodableSize(QString::fromStdString(file.string())).isValid()) continue;
        state.imageLib.setFichier(i, file);
        state.imageLibId.set(i, cle);
        state.libImageEtat = i;
    }
}

}  // namespace

fw::FolderItem dossierImages(const fw::FolderItem& dossier) { return dossier.Child(kImages); }

QString cleImage(const QString& numFichier, int image) { return numFichier + '-' + fw::Str(image); }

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

int ajouterImage(AppState& state, const QString& cle, const std::filesystem::path& fichier, PictureRef lue)
{
    const int index = state.libImageEtat + 1;
    state.imageLib.setFichier(index, fichier, std::move(lue));
    state.imageLibId.set(index, cle);
    state.libImageEtat = index;
    return index;
}

void ouvrir(AppState& state, const fw::FolderItem& dossier)
{
    const fw::FolderItem fichier = dossier.Child(kFichier);
    state.dbLibrary = std::make_shared<fw::Database>(fichier.path());
    fw::Database& db = *state.dbLibrary;
    if (fichier.Exists() ? db.Connect() : db.CreateDatabaseFile()) {
        // A new file and one a kill left without some table are made whole the same way.
        StoreTables::completer(db, tables());
        chargerImages(state, db, dossier);
    }
    state.progression();
    const fw::FolderItem images = dossierImages(dossier);
    if (!images.Exists()) images.CreateAsFolder();
}

PictureRef vignette(const fw::FolderItem& thumbnailFile)
{
    auto tile = std::make_shared<fw::Picture>(kVignette, kVignette, 32);
    fw::Graphics& g = tile->Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRoundRect(0, 0, kVignette, kVignette, 10, 10);
    if (thumbnailFile.IsValid() && thumbnailFile.Exists() && !thumbnailFile.Directory()) {
        if (PictureRef thumb = fw::Picture::Open(thumbnailFile.AbsolutePath())) {
            const int x = fw::toInt((kVignette - thumb->Width()) / 2.0);
            const int y = fw::toInt((kVignette - thumb->Height()) / 2.0);
            g.DrawPicture(*thumb, x, y);
        }
    }
    fw::Graphics& mask = tile->Mask().Graphics();
    mask.ForeColor = fw::Color(255, 255, 255);
    mask.FillRect(0, 0, kVignette, kVignette);
    mask.ForeColor = fw::Color(0, 0, 0);
    mask.FillRoundRect(0, 0, kVignette, kVignette, 10, 10);
    return tile;
}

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
            const fw::FolderItem thumbFile = thumb.empty() ? fw::FolderItem() : fw::FolderItem(thumb);
            state.biblioImagesThumb.setLater(e, c, [thumbFile] { return vignette(thumbFile); });
            state.biblioImagesNom.set(e, c, rs->IdxField(2).StringValue());
            state.biblioImagesNbr.set(c, e);
            ++e;
        }
        ++c;
    }
    state.biblioImageCatNbr = c - 1;
}

}  // namespace LibraryStore
