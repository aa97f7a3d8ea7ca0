/*
 * Writes the items of a plan into the project's base, its IMAGES folder and the model in memory,
 * keeping the three in step. A writer typically takes an id, writes the picture file if there is
 * one, inserts the row, then updates the model. The annotation writers start from one common row,
 * change their own columns and end in ecrireAnnotation. A slide must exist before its annotations,
 * and a cursor before it is positioned. preparerImagePage stands apart: it touches neither base
 * nor model, so it can run ahead and hand its result to MLAaddImages. Failures return false with
 * the Echec filled; nothing is committed or undone here.
 */
#include "import/MLAEcriture.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "model/Identifiants.h"
#include "model/LignesInfo.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "mainwindow/objects/LignesProjet.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/threads/Thread.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace mla {

namespace {

// Needs an open project: the pointer is followed without a test, so it must be set before any
// writer runs.
fw::Database& base() { return *etat().dbProjet; }

QString cheminBase() { return QString::fromStdString(base().DatabaseFile.string()); }

// A write of `table` that failed, told by its reason: the one given, else the base's (a rule that refused or
// dropped it, the disk, the file).
bool echecBase(Echec& echec, const QString& table, const erreurs::EchecBase& e)
{
    // The result is false in every case, so a caller can end with "write || echecBase(...)" and
    // fill the Echec just when the write fails.
    echec = {cheminBase() + QStringLiteral(" (") + table + QLatin1Char(')'), erreurs::raisonEcritureBase(e), e.texte};
    return false;
}
bool echecBase(Echec& echec, const QString& table, const QString& raison = {})
{
    return echecBase(echec, table, erreurs::echecDe(base(), raison));
}

// A row just written read into the model; one the base took away as it was written is told so.
bool relire(const QString& table, int id, dict::IdStore<dict::Record>& store, Echec& echec, int cleZero = -1)
{
    // The row comes back from the base instead of being built from the values sent, so the model
    // holds what was really stored.
    return lignes::charger(table, id, store, cleZero) || echecBase(echec, table, lignes::raisonAbsente(table));
}

// The next id of a counter, told as the import's failure when there is none.
int idSuivant(projet::Compteur compteur, Echec& echec)
{
    fw::Database& db = base();
    if (const int id = projet::idSuivant(db, compteur); id > 0) return id;
    // The cause is taken before lireInfo queries the base again. A counter whose row is absent
    // from info is then told as a missing line, any other cause as a failed write of info. The
    // counter's enum value is the id of its info row.
    const erreurs::EchecBase e = projet::echecSansId(db, compteur);
    const int ligne = int(compteur);
    if (!projet::lireInfo(db, ligne)) echec = {cheminBase(), tradErreurs::TligneManquante().arg(ligne), db.ErrorMessage()};
    else echecBase(echec, QStringLiteral("info"), e);
    return 0;
}

// Raises an info row's counter to `id` when it is below.
bool releverCompteur(int ligne, int id, Echec& echec)
{
    fw::Database& db = base();
    auto rs = db.SQLSelect(QStringLiteral("select valeur from info where id=%1").arg(ligne));
    if (!rs || rs->EOF_()) {
        echec = {cheminBase(), tradErreurs::TligneManquante().arg(ligne), db.ErrorMessage()};
        return false;
    }
    // The counter moves upward only: from 0, the ids 3, 9 and 5 leave it at 9. Lowering it would
    // hand out ids already taken.
    if (fw::toInt(fw::Val(rs->IdxField(1).StringValue())) >= id) return true;
    // A statement that runs but changes no row counts as a failure too, hence the second test.
    if (!db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=%2").arg(id).arg(ligne)) ||
        !db.RowsWritten(QStringLiteral("info")))
        return echecBase(echec, QStringLiteral("info"));
    return true;
}

// Positions in Mid count from 1, so "d12" gives 12. A name without a number after its first letter
// gives 0.
int idDiapoDe(const QString& table) { return fw::Mid(table, 2).toInt(); }

// A picture of the project written under its id, in the package only.
bool ecrireFichierImage(int id, const QByteArray* png, fw::Picture* image, Echec& echec)
{
    // The extension is .pct but the content is PNG on both paths below.
    const QString relatif = QStringLiteral("IMAGES/") + QString::number(id) + QStringLiteral(".pct");
    const fw::FolderItem f = fw::itemInside(etat().CheminProjet, relatif);
    bool ecrit = false;
    if (f.IsValid()) {
        // Ready bytes win when they are given; without them image must not be null. Page pictures
        // come already encoded by preparerImagePage, annotation pictures are encoded here.
        if (png) {
            std::unique_ptr<fw::BinaryStream> s = f.CreateBinaryFile();
            if (s) {
                s->Write(*png);
                // Success is what the flush reports, so bytes that did not reach the file make the
                // write fail before the row is inserted.
                ecrit = s->Flush();
                s->Close();
            }
        } else {
            ecrit = image->Save(f.NativePath(), QStringLiteral("PNG"));
        }
    }
    if (!ecrit) {
        // An invalid item means the path was refused as lying outside the project; a valid one
        // that could not be written gets the other message.
        echec = {erreurs::cheminDans(etat().CheminProjet, relatif),
                 f.IsValid() ? tradErreurs::TecritureImpossible() : tradErreurs::ThorsDuProjet(), QString()};
        return false;
    }
    return true;
}

// Callers write the file first, so a row is not inserted for a picture that failed to reach the
// disk. fond is true for the picture of a page and false for the picture of an annotation.
bool insererImage(int id, const QString& nom, int largeur, int hauteur, bool fond, Echec& echec)
{
    fw::DatabaseRecord r;
    r.IntegerColumn(QStringLiteral("id")) = id;
    r.Column(QStringLiteral("nom")) = nom;
    r.IntegerColumn(QStringLiteral("largeur")) = largeur;
    r.IntegerColumn(QStringLiteral("hauteur")) = hauteur;
    r.BooleanColumn(QStringLiteral("fond")) = fond;
    return base().InsertRecord(QStringLiteral("images"), r) || echecBase(echec, QStringLiteral("images"));
}

// The 46 columns of an annotation row in table order; a writer changes its own and drops those it leaves
// without a value.
struct Ligne {
    std::vector<std::pair<QString, fw::Variant>> colonnes;
    // Gives the column's value for assignment, adding the column at the end when it is absent. An
    // addition can move the vector's storage, so the reference is to be used at once and not kept.
    fw::Variant& operator[](const char* nom)
    {
        const QString n = QString::fromLatin1(nom);
        for (auto& [c, v] : colonnes)
            if (c == n) return v;
        colonnes.emplace_back(n, fw::Variant());
        return colonnes.back().second;
    }
    // A column taken out is absent from the insert, so the table's own default applies to it.
    void retirer(const char* nom)
    {
        const QString n = QString::fromLatin1(nom);
        std::erase_if(colonnes, [&n](const auto& c) { return c.first == n; });
    }
};

// The id of 0 is a placeholder that ecrireAnnotation replaces. The text goes into nom, with its
// size in affichNom; without a text, nom gets the default name and affichNom 0. The far corner x2,
// y2 is worked out from the box given here, so a writer that changes x, y, w or h must set the
// corner again.
Ligne ligneCommune(const Arguments& a, const QString& type, const QString& nomDefaut, int placement)
{
    Ligne l;
    const std::pair<const char*, fw::Variant> valeurs[] = {
        {"id", 0},
        {"nom", a.texte.isEmpty() ? nomDefaut : a.texte},
        {"affichNom", a.texte.isEmpty() ? 0 : a.taille},
        {"x", a.x},
        {"y", a.y},
        {"w", a.w},
        {"h", a.h},
        {"debut", a.debut},
        {"fin", a.fin},
        {"type", type},
        {"couleurFond", a.couleurFond},
        {"couleurBord", a.couleurPlume},
        {"tailleBord", 0},
        {"arrondi", 0},
        {"rotation", 0},
        {"transparence", a.transparenceFond},
        {"police", QString()},
        {"tailletexte", 0},
        {"texteGras", false},
        {"texteItalic", false},
        {"texteSouligne", false},
        {"fondTransp", false},
        {"visible", true},
        {"calque", a.calque},
        {"niveau", 3},
        {"zoom", 0.0},
        {"image", 0},
        {"verouillage", false},
        {"flecheDebut", 0},
        {"flecheFin", 0},
        {"imageW", 0},
        {"imageH", 0},
        {"texte", QString()},
        {"typeLigne", 0},
        {"typeLiaison", 0},
        {"coteA", false},
        {"coteB", false},
        {"coteC", false},
        {"coteD", false},
        {"x1", placement},
        {"x2", a.x + a.w},
        {"fonction", 0},
        {"y2", a.y + a.h},
        {"flecheMilieu", 0},
        {"orientation", 0},
        {"note", QString()},
    };
    for (const auto& [nom, v] : valeurs) l.colonnes.emplace_back(QString::fromLatin1(nom), v);
    return l;
}

// The row under the next annotation id into its slide's table, read back into the model with its shape.
bool ecrireAnnotation(Ligne l, const QString& table, int& idAnno, Echec& echec)
{
    // Taken for every annotation, whatever its kind, so ids are not repeated from one slide's
    // table to another.
    const int id = idSuivant(projet::Compteur::Annotations, echec);
    if (id <= 0) return false;
    l["id"] = id;
    // Each value bound with its own type; only the fixed column names and the table's number are composed.
    QString noms, marques;
    std::vector<fw::PreparedStatement::Arg> args;
    // Names, marks and values grow in the same loop, which keeps the n-th value under the n-th
    // name even when a writer has removed or added a column.
    for (const auto& [nom, v] : l.colonnes) {
        noms += (noms.isEmpty() ? QString() : QStringLiteral(",")) + nom;
        marques += marques.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        args.emplace_back(v);
    }
    auto st = base().Prepare(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, noms, marques));
    if (!st || !st->SQLExecuteWith(args)) return echecBase(echec, table);
    const int diapo = idDiapoDe(table);
    // The properties are in the model before the shape is created for the same slide and id.
    if (!relire(table, id, dict::aProprietes, echec, diapo)) return false;
    dict::annoListe.push_back(id);
    dict::createAnno(diapo, id, dict::zoomDiapo(diapo), false, false, -1, -1, -1);
    idAnno = id;
    // Gives the other cooperative threads a turn after each annotation, once row, model and shape
    // agree.
    fw::loopYield();
    return true;
}

}  // namespace

// The box of 10 by 10 at (10, 10) is provisional: positionCurseur replaces it when a page shows
// the marker, and a marker shown on no page keeps it.
bool MLAaddCurseur(int id, double temps, Echec& echec)
{
    fw::DatabaseRecord r;
    r.IntegerColumn(QStringLiteral("id")) = id;
    r.DoubleColumn(QStringLiteral("date")) = temps;
    r.IntegerColumn(QStringLiteral("x")) = 10;
    r.IntegerColumn(QStringLiteral("y")) = 10;
    r.IntegerColumn(QStringLiteral("x2")) = 20;
    r.IntegerColumn(QStringLiteral("y2")) = 20;
    r.IntegerColumn(QStringLiteral("largeur")) = 10;
    r.IntegerColumn(QStringLiteral("hauteur")) = 10;
    r.Column(QStringLiteral("couleur")) = fw::Color(255, 0, 0).ToText();
    r.BooleanColumn(QStringLiteral("visible")) = true;
    r.BooleanColumn(QStringLiteral("interpole")) = true;
    r.IntegerColumn(QStringLiteral("transparence")) = 70;
    r.BooleanColumn(QStringLiteral("alignement")) = false;
    if (!base().InsertRecord(QStringLiteral("curseur"), r)) return echecBase(echec, QStringLiteral("curseur"));
    if (!relire(QStringLiteral("curseur"), id, dict::cProprietes, echec)) return false;
    dict::curseurListe.push_back(id);
    dict::curseurActuelSuivant(0.0);
    // The id comes from the document and not from the counter, so the counter is raised
    // afterwards; otherwise a cursor added later could be given an id already in the table.
    return releverCompteur(24, id, echec);
}

bool positionCurseur(int id, double L, double T, double H, Echec& echec)
{
    if (!dict::cProprietes.has(id)) return true;  // a marker that is no cursor only names the current one
    // The cursor overflows its marker by 4 to the left and above. For L = 130.2, T = 260.4 and H =
    // 65.1: x = 100 + 128 - 4 = 224, y = 200 - 4 = 196, height 50 + 4 = 54, and the far corner is
    // (232, 250) with the fixed width of 8.
    const double x = L / 1.302 + 128 - 4;
    const double y = T / 1.302 - 4;
    const double hauteur = H / 1.302 + 4;
    const int xi = fw::toInt(x), yi = fw::toInt(y);
    // A flat or negative box still gives a cursor 2 high.
    const int hi = std::max(2, fw::toInt(hauteur));
    auto st = base().Prepare(QStringLiteral("update curseur set x=?,y=?,largeur=8,hauteur=?,x2=?,y2=? where id=") +
                             QString::number(id));
    if (!st || !st->SQLExecute(xi, yi, hi, xi + 8, yi + hi) || !base().RowsWritten(QStringLiteral("curseur")))
        return echecBase(echec, QStringLiteral("curseur"));
    // Changed once the base has accepted the update, so a failed write leaves the model as it was.
    // The numbers follow the order of the columns in MLAaddCurseur: 3 and 4 are x and y, 5 and 6
    // the far corner, 7 and 8 width and height.
    dict::Record& c = dict::cProprietes.ref(id);
    // The model keeps the unrounded position while the row has whole numbers; the far corner is
    // whole in both.
    c.setValue(3, fw::Variant(x));
    c.setValue(4, fw::Variant(y));
    c.setValue(7, fw::Variant(8));
    c.setValue(8, fw::toInt(hauteur) < 2 ? fw::Variant(2) : fw::Variant(hauteur));
    c.setValue(5, fw::Variant(xi + 8));
    c.setValue(6, fw::Variant(yi + hi));
    return true;
}

bool MLAaddCalques(int id, const QString& nom, Echec& echec)
{
    fw::DatabaseRecord r;
    r.IntegerColumn(QStringLiteral("id")) = id;
    r.Column(QStringLiteral("nom")) = nom;
    r.BooleanColumn(QStringLiteral("visible")) = true;
    if (!base().InsertRecord(QStringLiteral("calques"), r)) return echecBase(echec, QStringLiteral("calques"));
    // Unlike a cursor, a layer is not read back: its record is filled by hand in the order id,
    // nom, visible. A column added to the row above has to be added here too.
    dict::Record& c = dict::calquePropr.fresh(id);
    c.setValue(1, fw::Variant(id));
    c.setValue(2, fw::Variant(nom));
    c.setValue(3, fw::Variant(true));
    // A layer the user adds later takes the id after every imported one.
    return releverCompteur(22, id, echec);
}

// Reports a failure in the result instead of through an Echec; MLAaddImages turns it into one when
// the page's turn comes.
ImagePage preparerImagePage(const QString& chemin)
{
    ImagePage p;
    p.chemin = chemin;
    QImage source = fw::Picture::ReadUnturned(chemin);
    if (source.isNull()) {
        p.erreur = tradErreurs::TpasUneImage();
        return p;
    }
    p.largeurSource = source.width();
    p.hauteurSource = source.height();
    // The larger side becomes 768 and the other follows: 2000 x 1000 gives 768 x 384. A smaller
    // picture is enlarged in the same way, 384 x 192 giving 768 x 384 too.
    const double r = std::max(p.largeurSource / 768.0, p.hauteurSource / 768.0);
    // Without the floor of 1, a very thin picture would lose a side: 10000 x 5 would have a height
    // of about 0.4.
    const int w = std::max(1, fw::toInt(p.largeurSource / r)), h = std::max(1, fw::toInt(p.hauteurSource / r));
    p.image = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (p.image.hasAlphaChannel()) p.image = p.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Squeezed into a square whatever the proportions, and made from the fitted picture, which is
    // quicker than starting from the source.
    p.vignette = p.image.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The buffer writes straight into the result's own bytes, which are later written to the file
    // as they are.
    QBuffer tampon(&p.png);
    tampon.open(QIODevice::WriteOnly);
    if (!p.image.save(&tampon, "PNG")) p.erreur = tradErreurs::TecritureImpossible();
    return p;
}

bool MLAaddImages(int numero, const ImagePage& page, const QString& couleur, double debut, int& idDiapo,
                  Echec& echec)
{
    if (!page.erreur.isEmpty() || page.image.isNull()) {
        echec = {page.chemin, page.erreur.isEmpty() ? tradErreurs::TpasUneImage() : page.erreur, QString()};
        return false;
    }
    const int idImage = idSuivant(projet::Compteur::Images, echec);
    // The id comes first because it names the file, and the test stops there when no id was given.
    if (idImage <= 0 || !ecrireFichierImage(idImage, &page.png, nullptr, echec)) return false;
    auto stockee = std::make_shared<fw::Picture>(page.image);
    // The images row of a page holds the fitted size, not the size of the source file.
    const int w = stockee->Width(), h = stockee->Height();
    if (!insererImage(idImage, QFileInfo(page.chemin).fileName(), w, h, true, echec)) return false;
    etat().image.set(idImage, stockee);
    etat().imageTumb.set(idImage, std::make_shared<fw::Picture>(page.vignette));

    const int id = idSuivant(projet::Compteur::Diapositives, echec);
    if (id <= 0) return false;
    // Placed from the unrounded fitted size, as the fitting computed it.
    const double r = std::max(page.largeurSource / 768.0, page.hauteurSource / 768.0);
    fw::DatabaseRecord d;
    d.IntegerColumn(QStringLiteral("id")) = id;
    d.Column(QStringLiteral("nom")) = QStringLiteral("Diapositive n°") + QString::number(numero);
    d.Column(QStringLiteral("couleurFond")) = couleur;
    d.BooleanColumn(QStringLiteral("imageVisible")) = true;
    d.IntegerColumn(QStringLiteral("image")) = idImage;
    d.DoubleColumn(QStringLiteral("debut")) = debut;
    // For a source of 2000 x 1000 the fitted size is 768 x 384, so the picture is centred at x =
    // (1024 - 768) / 2 = 128 and y = (768 - 384) / 2 = 192.
    d.IntegerColumn(QStringLiteral("imageX")) = fw::toInt((1024 - page.largeurSource / r) / 2);
    d.IntegerColumn(QStringLiteral("imageY")) = fw::toInt((768 - page.hauteurSource / r) / 2);
    d.IntegerColumn(QStringLiteral("imageW")) = w;
    d.IntegerColumn(QStringLiteral("imageH")) = h;
    d.IntegerColumn(QStringLiteral("imageWo")) = w;
    d.IntegerColumn(QStringLiteral("imageHo")) = h;
    d.IntegerColumn(QStringLiteral("zoom")) = 50;
    d.BooleanColumn(QStringLiteral("verouillage")) = false;
    d.Column(QStringLiteral("commentaire")) = QString();
    d.IntegerColumn(QStringLiteral("contraste")) = 0;
    if (!base().InsertRecord(QStringLiteral("diapositives"), d)) return echecBase(echec, QStringLiteral("diapositives"));
    // Makes the table for this slide's annotations, "d" and the slide's id, which has to exist
    // before ecrireAnnotation inserts into it.
    if (!projet::addDbAnnotation(base(), id)) return echecBase(echec, QStringLiteral("d") + QString::number(id));
    if (!relire(QStringLiteral("diapositives"), id, dict::dProprietes, echec)) return false;
    dict::diapoListe.push_back(id);
    // Empty shape stores under the new id, ready before the first annotation of the slide arrives.
    dict::aShape.fresh(id);
    dict::aShapeMasque.fresh(id);
    // Its background is made when the plan first reads it.
    cachesProjet().imageFond.remove(id);
    // Set at the very end, so the caller's variable is untouched when a step fails.
    idDiapo = id;
    return true;
}

bool MLAaddRectangle(const Arguments& a, int placement, int& idAnno, Echec& echec)
{
    Ligne l = ligneCommune(a, QStringLiteral("rectangle"), QStringLiteral("Rectangle"), placement);
    l["tailleBord"] = 2 * a.epaisseur;
    // A nearly invisible fill under a nearly solid pen is an outline.
    const bool contour = a.transparencePlume >= 90 && a.transparenceFond <= 10;
    // Here 100 is opaque. With a pen at 95 and a fill at 5, the shape becomes opaque with its fill
    // switched off, so the border shows fully; with a fill at 40 it stays at 40 and keeps its
    // fill.
    l["transparence"] = contour ? 100 : a.transparenceFond;
    l["fondTransp"] = contour;
    return ecrireAnnotation(std::move(l), a.table, idAnno, echec);
}

// Drawn 2 larger than its box each way, so the far corner is set again: x = 100 and w = 50 give w
// = 52 and x2 = 152.
bool MLAaddCercle(const Arguments& a, int placement, int& idAnno, Echec& echec)
{
    Ligne l = ligneCommune(a, QStringLiteral("oval"), QStringLiteral("Oval"), placement);
    l["w"] = a.w + 2;
    l["h"] = a.h + 2;
    l["x2"] = a.x + a.w + 2;
    l["y2"] = a.y + a.h + 2;
    l["tailleBord"] = 2 * a.epaisseur;
    const bool contour = a.transparencePlume >= 90 && a.transparenceFond <= 10;
    l["transparence"] = contour ? 100 : a.transparenceFond;
    l["fondTransp"] = contour;
    return ecrireAnnotation(std::move(l), a.table, idAnno, echec);
}

namespace {
// A half circle and a line draw with the pen: its colour fills, its opacity is the shape's.
Ligne trait(const Arguments& a, const QString& type, const QString& nom, int placement)
{
    Ligne l = ligneCommune(a, type, nom, placement);
    l["couleurFond"] = a.couleurPlume;
    l["couleurBord"] = a.couleurFond;
    // At least 1, even for a pen of no thickness. The thickness is not doubled here as it is for
    // rectangles and ovals.
    l["tailleBord"] = std::max(1, a.epaisseur);
    l["transparence"] = a.transparencePlume;
    l["fondTransp"] = false;
    return l;
}
}  // namespace

bool MLAaddDemiCercle(const Arguments& a, int direction, int placement, int& idAnno, Echec& echec)
{
    Ligne l = trait(a, QStringLiteral("liaison"), QStringLiteral("Liaison"), placement);
    // Divided by 2.0 to keep the half: a thickness of 3 adds 1.5, and rounding happens once, on
    // the complete sum.
    const double demi = a.epaisseur / 2.0;
    l["w"] = fw::toInt(a.w + demi);
    l["h"] = fw::toInt(a.h + demi);
    l["x2"] = fw::toInt(a.x + a.w + demi);
    l["y2"] = fw::toInt(a.y + a.h + demi);
    l["typeLiaison"] = 1;
    // Direction -1 sets side A and 1 sets side C; with any other value no side is set.
    l["coteA"] = direction == -1;
    l["coteC"] = direction == 1;
    return ecrireAnnotation(std::move(l), a.table, idAnno, echec);
}

bool MLAaddLigne(const Arguments& a, int direction, int placement, int& idAnno, Echec& echec)
{
    Ligne l = trait(a, QStringLiteral("ligne"), QStringLiteral("Ligne"), placement);
    l["w"] = a.w + 2;
    l["h"] = a.h + 2;
    l["x2"] = a.x + a.w + 2;
    l["y2"] = a.y + a.h + 2;
    // Direction 1 stores 1 and -1 stores 0. Any other value says nothing of the slope, so the
    // column is left out of the insert.
    if (direction == 1 || direction == -1)
        l["orientation"] = direction == 1 ? 1 : 0;
    else
        l.retirer("orientation");
    return ecrireAnnotation(std::move(l), a.table, idAnno, echec);
}

bool MLAaddImageAnno(const Arguments& a, const QString& chemin, int placement, int& idAnno, Echec& echec)
{
    // The picture goes 2 beyond its box on every side: x = 228 and w = 50 become 226 and 54, with
    // x2 = 280.
    const int x = a.x - 2, y = a.y - 2, w = a.w + 4, h = a.h + 4;
    // Tested before the file is read or an id taken. The limits are those of lireDessine plus the
    // margin, so its largest box, 1024 x 768, passes as 1028 x 772. The message gets 0 and 0
    // because page and element are not known here.
    if (w < 1 || h < 1 || w > 1024 + 4 || h > 768 + 4) {
        echec = {chemin, tradErreurs::TmlaTaille().arg(0).arg(0), QString()};
        return false;
    }
    const QImage source = fw::Picture::ReadUnturned(chemin);
    if (source.isNull()) {
        echec = {chemin, tradErreurs::TpasUneImage(), QString()};
        return false;
    }
    const int idImage = idSuivant(projet::Compteur::Images, echec);
    if (idImage <= 0) return false;
    // Stretched to the box without keeping the proportions; this scaled picture is what goes into
    // the file.
    auto image = std::make_shared<fw::Picture>(source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (!ecrireFichierImage(idImage, nullptr, image.get(), echec)) return false;
    // The images row records the size of the source, while imageW and imageH of the annotation
    // hold the size drawn.
    if (!insererImage(idImage, QFileInfo(chemin).fileName(), source.width(), source.height(), false, echec))
        return false;
    etat().image.set(idImage, image);

    Ligne l = ligneCommune(a, QStringLiteral("image"), QStringLiteral("Image"), placement);
    l["x"] = x;
    l["y"] = y;
    l["w"] = w;
    l["h"] = h;
    l["x2"] = x + w;
    l["y2"] = y + h;
    l["couleurFond"] = a.couleurPlume;
    l["couleurBord"] = a.couleurFond;
    l["tailleBord"] = fw::toInt(a.epaisseur / 4.0);
    l["image"] = idImage;
    l["imageW"] = w;
    l["imageH"] = h;
    l.retirer("fondTransp");
    return ecrireAnnotation(std::move(l), a.table, idAnno, echec);
}

bool MLAaddDessin(const Arguments& a, const std::vector<QPointF>& points, int placement, int& idAnno, Echec& echec)
{
    // a.w and a.h are the largest x and y here, so the size is their distance from the smallest
    // plus 10: x from 50 to 150 and y from 20 to 80 give 110 x 70.
    const int W = a.w - a.x + 10, H = a.h - a.y + 10;
    if (W < 1 || H < 1 || W > 1024 + 10 || H > 768 + 10) {
        echec = {cheminBase(), tradErreurs::TmlaTaille().arg(0).arg(0), QString()};
        return false;
    }
    const int idImage = idSuivant(projet::Compteur::Images, echec);
    if (idImage <= 0) return false;
    auto image = std::make_shared<fw::Picture>(W, H, 32);
    fw::Graphics& g = image->Graphics();
    // The whole picture is painted white before the pen is set, so the drawing has an opaque white
    // ground.
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, W, H);
    bool ok = false;
    g.ForeColor = fw::Color::FromText(a.couleurPlume, &ok);
    g.PenWidth = a.epaisseur;
    g.PenHeight = a.epaisseur;
    // Written as i + 1 < size because size - 1 would wrap round on an empty list. A single point
    // gives no segment and leaves the picture white.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Points are moved so that the smallest corner falls at the origin; the 10 extra units are
        // therefore on the right and at the bottom.
        g.DrawLine(fw::toInt(points[i].x() - a.x), fw::toInt(points[i].y() - a.y), fw::toInt(points[i + 1].x() - a.x),
                   fw::toInt(points[i + 1].y() - a.y));
        // A long drawing gives way after each segment instead of holding up the other threads
        // until it is finished.
        fw::loopYield();
    }
    g.end();
    if (!ecrireFichierImage(idImage, nullptr, image.get(), echec)) return false;
    if (!insererImage(idImage, QStringLiteral("Dessin main libre"), W, H, false, echec)) return false;
    etat().image.set(idImage, image);

    Ligne l = ligneCommune(a, QStringLiteral("imagePlus"), QStringLiteral("Dessin main libre"), placement);
    // The offset that lireDessine left out of free-hand points is added here, in the row alone: a
    // smallest x of 50 with W = 110 gives x = 178 and x2 = 288.
    l["x"] = a.x + 128;
    l["y"] = a.y;
    l["w"] = W;
    l["h"] = H;
    l["x2"] = a.x + 128 + W;
    l["y2"] = a.y + H;
    l["couleurFond"] = a.couleurPlume;
    l["couleurBord"] = a.couleurFond;
    // The pen's thickness is already in the picture, so the annotation has no border of its own.
    l["tailleBord"] = 0;
    l["image"] = idImage;
    l["imageW"] = W;
    l["imageH"] = H;
    l.retirer("fondTransp");
    return ecrireAnnotation(std::move(l), a.table, idAnno, echec);
}

}  // namespace mla
