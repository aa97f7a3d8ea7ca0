#include "mainwindow/objects/CreationAnno.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "stores/TypesFichiers.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinImage.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/SpecialFolder.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Keyboard.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <map>
#include <optional>

namespace creation {

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

QString pref(int ligne) { return etat().preferences[ligne - 1]; }

bool estSonagramme(const QString& table) { return fw::textEquals(table, QStringLiteral("sonagramme")); }

// A creation is one transaction: what another edit left pending is committed first, so that a failure can drop
// exactly what this creation wrote (row, counters, motion path, picture row) and nothing else.
void ouvrirCreation(fw::Database& db)
{
    if (db.InTransaction()) db.Commit();
}

// How a kind departs from the common row and time rule.
struct Genre {
    QString type, nom;
    QString lieu;  // where a failure is reported, "(App.addrectangle)"
    int w = 150, h = 100;
    // Columns set beyond the common row (by name), and the right and bottom edges when they are not x + w, y + h.
    std::map<QString, fw::Variant> colonnes;
    std::optional<int> x2, y2;
    // Columns the row leaves without a value.
    std::vector<QString> sansValeur;
    // A slide annotation lasts the preference's duration (row 8), or this many seconds when positive; capped at
    // the next slide, 0.1 s before it with the margin.
    double duree = 0.0;
    bool marge = false;
    // On the sonogram the span is the time this many units cover on the page shown (-1: the box's width).
    int largeurTemps = 150;
};

// The common row of a new annotation at (x, y) of the table, for a kind.
std::map<QString, fw::Variant> ligneCommune(const Genre& g, bool sonagramme, int x, int y)
{
    std::map<QString, fw::Variant> c = {
        {"nom", g.nom},
        {"affichNom", 0},
        {"x", x},
        {"y", y},
        {"w", g.w},
        {"h", g.h},
        {"type", g.type},
        {"couleurFond", pref(9)},
        {"couleurBord", pref(10)},
        {"tailleBord", 0},
        {"arrondi", 0},
        {"rotation", 0},
        {"transparence", fw::toInt(fw::Val(pref(12)))},
        {"police", QString()},
        {"tailleTexte", 0},
        {"texteGras", false},
        {"texteItalic", false},
        {"texteSouligne", false},
        {"fondTransp", false},
        {"visible", true},
        {"calque", etat().dernierCalqueSelect},
        {"niveau", 3},
        {"zoom", sonagramme ? -1.0 : 0.0},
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
        {"x1", 100},
        {"x2", g.x2.value_or(x + g.w)},
        {"fonction", 0},
        {"y2", g.y2.value_or(y + g.h)},
        {"flecheMilieu", 0},
        {"orientation", 0},
        {"note", QString()},
    };
    for (const auto& [nom, valeur] : g.colonnes) c[nom] = valeur;
    for (const QString& nom : g.sansValeur) c.erase(nom);
    return c;
}

// debut and fin of a new annotation at x, by the table it goes into: on a slide from the play time and the
// kind's duration, capped at the next slide and never ending before it starts; on the sonogram the time the
// box's width covers on the page shown.
std::pair<double, double> temps(fw::Database& db, const Genre& g, bool sonagramme, int x)
{
    if (sonagramme) {
        const sonagramme::ReglePage regle = gen::reglePageSona();
        const int l = g.largeurTemps < 0 ? g.w : g.largeurTemps;
        return {regle.temps(x), regle.temps(x + l)};
    }
    double s = 0.0;
    if (auto rs = db.SQLSelect(QStringLiteral("select debut from diapositives where id=%1").arg(gen::diapo()));
        rs && !rs->EOF_())
        s = rs->IdxField(1).DoubleValue();
    // A slide starting less than 0.1 s after the current one is not the next one.
    double n = etat().dureeMax;
    if (auto st = db.Prepare(QStringLiteral("select debut from diapositives where debut>? and ") +
                             QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC")))
        if (auto rs = st->SQLSelect(s + 0.1); rs && !rs->EOF_()) n = rs->IdxField(1).DoubleValue();
    const double t = objetsTemps::tempsLecture();
    const double duree = g.duree > 0 ? g.duree : fw::Val(pref(8));
    const double debut = t - s;
    const double fin = t + duree < n ? debut + duree : n - s - (g.marge ? 0.1 : 0.0);
    return {debut, std::max(debut, fin)};
}

// What a creation does beyond its row: run once the row is in the model and before the undo snapshot (the
// kind's own state, such as the shape under creation); undone when the creation fails (files it wrote).
struct Suite {
    std::function<void(int id)> avantSelection;
    std::function<void()> annulation;
};

// The failure of a creation, `e` taken before anything else was read: nothing it wrote stays, and the user is told.
int echec(fw::Database& db, const erreurs::EchecBase& e, const Genre& g, const Suite& suite, int numero)
{
    db.Rollback();
    if (suite.annulation) suite.annulation();
    // The place and step go to the log with SQLite's text; the user reads the file and the reason.
    erreurs::signalerEchecEcriture(e, g.lieu.mid(1, g.lieu.size() - 2) + QLatin1Char(':') + QString::number(numero));
    return 0;
}
int echec(fw::Database& db, const Genre& g, const Suite& suite, int numero, const QString& raison = {})
{
    return echec(db, erreurs::echecDe(db, raison), g, suite, numero);
}

// The common procedure: row, times, counter and motion path, read back into the model, all committed; shape,
// shown list, undo step, selection, inspector, repaint. The caller opened the creation (ouvrirCreation).
int creer(const Genre& g, const QString& table, int x, int y, const Suite& suite = {})
{
    fw::Database* db = base();
    if (!db) return 0;
    const bool sonagramme = estSonagramme(table);
    const int diapo = sonagramme ? 0 : fw::Mid(table, 2).toInt();
    if (!sonagramme && diapo <= 0) {
        db->Rollback();
        if (suite.annulation) suite.annulation();
        return 0;
    }
    const int id = projet::idSuivant(*db, projet::Compteur::Annotations);
    if (id <= 0) return echec(*db, projet::echecSansId(*db, projet::Compteur::Annotations), g, suite, 4);

    auto colonnes = ligneCommune(g, sonagramme, x, y);
    const auto [debut, fin] = temps(*db, g, sonagramme, x);
    colonnes["debut"] = debut;
    colonnes["fin"] = fin;
    QString noms = QStringLiteral("id"), marques = QStringLiteral("?");
    std::vector<fw::PreparedStatement::Arg> args;
    args.emplace_back(fw::Variant(id));
    for (const auto& [nom, valeur] : colonnes) {
        noms += QLatin1Char(',') + nom;
        marques += QStringLiteral(",?");
        args.emplace_back(valeur);
    }
    auto st = db->Prepare(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, noms, marques));
    if (!st || !st->SQLExecuteWith(args)) return echec(*db, g, suite, 1);
    // The motion path is written with the row, so that the undo snapshot holds both.
    if (!CreationAnnoEspace(id)) return echec(*db, g, suite, 5);
    if (!lignes::charger(table, id, dict::aProprietes, diapo)) {
        dict::eProprietes.remove(id);
        return echec(*db, g, suite, 6, lignes::raisonAbsente(table));
    }
    if (!db->Commit()) {
        dict::aProprietes.remove(id);
        dict::eProprietes.remove(id);
        return echec(*db, g, suite, 7);
    }

    dict::annoListe.push_back(id);
    const int zoom = sonagramme ? 50 : dict::zoomDiapo(diapo);
    dict::createAnno(diapo, id, zoom, false, false, -1, -1, -1);
    dict::listeAnno(objetsTemps::tempsLecture(), diapo, -1);
    if (suite.avantSelection) suite.avantSelection(id);
    historique::addHistorique();

    gen::selectionChangee();
    if (WinGen* fenetre = gen::fenetre()) {
        WinGen& w = *fenetre;
        gen::nouvelleSelection();
        w.annoSelect = id;
        w.AffproprAnnotations(id);
        // Where the pointer lies in the new box, for a drag that would follow.
        objetsTemps::amorcerGlisser(w.annoSelectPositionNew, x, y, x, y);
    }
    gen::repeindre(sonagramme ? "cSonagramme" : "cPlan");
    gen::repeindre("cScenario");
    return id;
}

int creerSeul(const Genre& g, const QString& table, int x, int y, const Suite& suite = {})
{
    fw::Database* db = base();
    if (!db) return 0;
    ouvrirCreation(*db);
    return creer(g, table, x, y, suite);
}

Genre rectangle()
{
    Genre g;
    g.type = QStringLiteral("rectangle");
    g.nom = tradGeneral::Trectangle();
    g.lieu = QStringLiteral("(App.addrectangle)");
    g.marge = true;
    return g;
}


// A picture made a project picture inside the open creation: its id from info row 9 (written back), its file
// read back as the stored picture, its row of images. `fichier` is the file written, to remove on failure.
// Returns the new picture id, or 0 after a report with nothing left but what the caller rolls back.
int imageProjet(fw::Database& db, const QImage& image, const QString& nom, std::optional<fw::FolderItem>& fichier,
                const QString& lieu)
{
    if (image.isNull()) return 0;
    const int id = projet::idSuivant(db, projet::Compteur::Images);
    if (id <= 0) {
        erreurs::signalerEchecEcriture(projet::echecSansId(db, projet::Compteur::Images), lieu);
        return 0;
    }
    auto picture = std::make_shared<fw::Picture>(image.convertToFormat(QImage::Format_ARGB32));
    // Written only inside the package: an IMAGES folder that links elsewhere takes no file.
    const QString relatif = QStringLiteral("IMAGES/") + QString::number(id) + QStringLiteral(".pct");
    const fw::FolderItem f = fw::itemInside(etat().CheminProjet, relatif);
    if (f.IsValid()) fichier = f;
    if (!f.IsValid() || !picture->Save(f.NativePath(), QStringLiteral("PNG"))) {
        etat().messageAlert(erreurs::message(tradErreurs::TimageNonEnregistree(),
                                            erreurs::cheminDans(etat().CheminProjet, relatif),
                                            f.IsValid() ? tradErreurs::TecritureImpossible()
                                                        : tradErreurs::ThorsDuProjet()),
                           QString(), 0);
        return 0;
    }
    // What the file holds is the stored picture: its size is the one every column takes.
    auto stockee = fw::Picture::Open(f.NativePath());
    if (!stockee || stockee->Width() <= 0 || stockee->Height() <= 0) {
        erreurs::journal(lieu, 2, f.NativePath());
        etat().messageAlert(erreurs::message(tradErreurs::TimageNonEnregistree(),
                                            erreurs::cheminDans(etat().CheminProjet, relatif),
                                            tradErreurs::TpasUneImage()),
                           QString(), 0);
        return 0;
    }
    auto st = db.Prepare(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (?,?,?,?,'false')"));
    if (!st || !st->SQLExecute(id, nom, stockee->Width(), stockee->Height())) {
        erreurs::signalerEchecEcriture(db, lieu);
        return 0;
    }
    etat().image.set(id, std::move(stockee));
    return id;
}

// A stored picture placed as an annotation of its kind at its own size. Nothing stays when a step fails: the
// file goes, the rows and counters are rolled back, App.image forgets the picture.
int creerImage(Genre g, const QString& nomImage, const QImage& image, const QString& table, int x, int y)
{
    fw::Database* db = base();
    if (!db) return 0;
    ouvrirCreation(*db);
    std::optional<fw::FolderItem> fichier;
    int idImage = 0;
    Suite suite;
    suite.annulation = [&fichier, &idImage] {
        if (fichier) QFile::remove(fichier->NativePath());
        if (idImage > 0) etat().image.remove(idImage);
    };
    idImage = imageProjet(*db, image, nomImage, fichier, g.lieu);
    if (idImage <= 0) {
        db->Rollback();
        suite.annulation();
        return 0;
    }
    const PictureRef tenue = etat().image[idImage];
    const fw::Picture& stockee = *tenue;
    g.w = stockee.Width();
    g.h = stockee.Height();
    g.colonnes["image"] = idImage;
    g.colonnes["imageW"] = g.w;
    g.colonnes["imageH"] = g.h;
    g.colonnes["couleurFond"] = QString();
    g.colonnes["couleurBord"] = QString();
    g.colonnes["transparence"] = 100;
    g.colonnes["x1"] = x;
    const int id = creer(g, table, x, y, suite);
    if (id > 0) gen::listeImageDeFond();
    return id;
}

// The picture as the project stores it: drawn from the source rectangle (0, 0, w0, h0) of `source` into a new
// picture of the reduced size.
QImage stockage(const QImage& source, int w0, int h0)
{
    const QSize taille = tailleStockee(w0, h0);
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), taille), source, QRect(0, 0, w0, h0));
    p.end();
    return image;
}

}  // namespace

bool CreationAnnoEspace(int id)
{
    fw::Database* db = base();
    if (!db) return false;
    static const QString chemin = QStringLiteral("175;175;0;true");
    auto st = db->Prepare(QStringLiteral("insert into espace (id,tableau) values (?,?)"));
    if (!st || !st->SQLExecute(id, chemin)) return false;
    dict::Record& r = dict::eProprietes.fresh(id);
    r.setValue(1, fw::Variant(chemin));
    return true;
}

QSize tailleStockee(int w, int h)
{
    if (w <= 1024 && h <= 1024) return {w, h};
    const double f = std::max(w / 1024.0, h / 1024.0);
    return {fw::toInt(w / f), fw::toInt(h / f)};
}

int ajouterImageProjet(const QImage& image, const QString& nom)
{
    fw::Database* db = base();
    if (!db || image.isNull()) return 0;
    std::optional<fw::FolderItem> fichier;
    const int id = imageProjet(*db, image, nom, fichier, QStringLiteral("(App.ajouterImage)"));
    // A file whose row could not be written is no picture of the project.
    if (id <= 0 && fichier) QFile::remove(fichier->NativePath());
    return id;
}

bool copierImageProjet(int id, const std::filesystem::path& source, const QString& nom, PictureRef lue,
                       std::function<void()>* plusTard)
{
    fw::Database* db = base();
    if (!db || id <= 0 || source.empty()) return false;
    const QString lieu = QStringLiteral("(App.ajouterImage)");
    const auto dire = [plusTard](std::function<void()> message) {
        if (plusTard) *plusTard = std::move(message);
        else message();
    };
    const QString relatif = QStringLiteral("IMAGES/") + QString::number(id) + QStringLiteral(".pct");
    const fw::FolderItem f = fw::itemInside(etat().CheminProjet, relatif);
    const auto refus = [&](const QString& raison) {
        dire([chemin = erreurs::cheminDans(etat().CheminProjet, relatif), raison] {
            etat().messageAlert(erreurs::message(tradErreurs::TimageNonEnregistree(), chemin, raison), QString(), 0);
        });
        return false;
    };
    // Written only inside the package: an IMAGES folder that links elsewhere takes no file.
    if (!f.IsValid()) return refus(tradErreurs::ThorsDuProjet());
    std::error_code ec;
    if (!std::filesystem::copy_file(source, f.path(), std::filesystem::copy_options::overwrite_existing, ec)) {
        std::error_code ignore;
        std::filesystem::remove(f.path(), ignore);
        return refus(erreurs::raisonEcriture(ec.value()));
    }
    // What the copy holds is the stored picture: its size is the one every column takes.
    const QSize taille = fw::Picture::DecodableSize(f.NativePath());
    if (!taille.isValid()) {
        erreurs::journal(lieu, 2, f.NativePath());
        QFile::remove(f.NativePath());
        return refus(tradErreurs::TpasUneImage());
    }
    auto st = db->Prepare(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (?,?,?,?,'false')"));
    if (!st || !st->SQLExecute(id, nom, taille.width(), taille.height())) {
        const erreurs::EchecBase e = erreurs::echecDe(*db);
        QFile::remove(f.NativePath());
        dire([e, lieu] { erreurs::signalerEchecEcriture(e, lieu); });
        return false;
    }
    etat().image.setFichier(id, f.path(), std::move(lue));
    return true;
}

int copierImageProjet(const std::filesystem::path& source, const QString& nom, PictureRef lue)
{
    fw::Database* db = base();
    if (!db) return 0;
    const int id = projet::idSuivant(*db, projet::Compteur::Images);
    if (id <= 0) {
        erreurs::signalerEchecEcriture(projet::echecSansId(*db, projet::Compteur::Images), QStringLiteral("(App.ajouterImage)"));
        return 0;
    }
    return copierImageProjet(id, source, nom, std::move(lue)) ? id : 0;
}

int addrectangle(const QString& table, int x, int y) { return creerSeul(rectangle(), table, x, y); }

int addOval(const QString& table, int x, int y)
{
    Genre g;
    g.type = QStringLiteral("oval");
    g.nom = tradGeneral::Toval();
    g.lieu = QStringLiteral("(App.addOval)");
    return creerSeul(g, table, x, y);
}

int addTexte(const QString& table, int x, int y)
{
    const QString texte = tradGeneral::TentrezTexte();
    const int c = int(texte.size());
    Genre g;
    g.type = QStringLiteral("texte");
    g.nom = tradGeneral::Ttexte();
    g.lieu = QStringLiteral("(App.addTexte)");
    g.w = fw::toInt(14 * c * 0.8);
    g.h = 28;
    g.x2 = x + 12 * c;
    g.y2 = y + 40;
    g.colonnes = {{"couleurBord", QString()}, {"transparence", 100}, {"police", QStringLiteral("Arial")},
                  {"tailleTexte", 4}, {"texte", texte}};
    return creerSeul(g, table, x, y);
}

namespace {
// A line and a link are one procedure: kind, name, height and the link's sides.
int trait(const QString& table, int x, int y, bool liaison)
{
    Genre g;
    g.type = liaison ? QStringLiteral("liaison") : QStringLiteral("ligne");
    g.nom = liaison ? tradGeneral::Tliaison() : tradGeneral::Tligne();
    g.lieu = liaison ? QStringLiteral("(App.addLiaison)") : QStringLiteral("(App.addLigne)");
    g.h = liaison ? 30 : 100;
    g.colonnes = {{"couleurBord", QString()}, {"tailleBord", 4}};
    if (liaison) g.colonnes.insert({{"coteA", true}, {"coteB", true}, {"coteD", true}});
    return creerSeul(g, table, x, y);
}
}  // namespace

int addLigne(const QString& table, int x, int y) { return trait(table, x, y, false); }

int addLiaison(const QString& table, int x, int y) { return trait(table, x, y, true); }

int addBulle(const QString& table, int x, int y)
{
    Genre g;
    g.type = QStringLiteral("bulle");
    g.nom = tradGeneral::Tbulle();
    g.lieu = QStringLiteral("(App.addBulle)");
    g.marge = true;
    g.h = 50;
    // The name is the bubble's text (an 18-point label); imageW, imageH hold the tail's tip, below the box's
    // right edge, in the same units as x and y.
    g.colonnes = {{"affichNom", 18}, {"tailleBord", 6}, {"arrondi", 20}, {"transparence", 100}, {"calque", 1},
                  {"imageW", x + 150}, {"imageH", y + 150}};
    return creerSeul(g, table, x, y);
}

int addNote(const QString& table, int x, int y)
{
    fw::Database* db = base();
    if (!db) return 0;
    ouvrirCreation(*db);
    const bool sonagramme = estSonagramme(table);
    const int numero = projet::idSuivant(*db, projet::Compteur::Masques);
    if (numero <= 0) {
        erreurs::ecritureRefusee(*db, projet::echecSansId(*db, projet::Compteur::Masques),
                                 QStringLiteral("App.addNote"));
        return 0;
    }
    const fw::Color rouge(255, 0, 0);
    dict::creationImageNote(x, y, 150, 100, numero, sonagramme ? 0 : gen::diapo(), fw::Variant(rouge), 0, -1, -1);
    Genre g;
    g.type = QStringLiteral("note");
    g.nom = tradGeneral::Tmasque();
    g.lieu = QStringLiteral("(App.addNote)");
    g.marge = true;
    // Red on white, opaque; the stored picture is the box's size.
    g.colonnes = {{"image", numero},         {"couleurFond", rouge.ToText()}, {"transparence", 100},
                  {"imageW", 150},           {"imageH", 100},
                  {"zoom", etat().sonnaAffichage ? -1.0 : 0.0}};
    return creer(g, table, x, y);
}

namespace {
// A shape drawn point by point: its first vertex, a 5-unit box until its creation ends.
Genre pointParPoint(const QString& type, const QString& nom, const QString& premier, int bord)
{
    Genre g;
    g.type = type;
    g.nom = nom;
    g.lieu = QStringLiteral("(App.add") + type + QLatin1Char(')');
    g.w = g.h = 5;
    g.marge = true;
    g.colonnes = {{"texte", premier}, {"tailleBord", bord}};
    return g;
}
}  // namespace

int addPolygone(const QString& table, int x, int y)
{
    const QString point = fw::Str(x) + QLatin1Char(',') + fw::Str(y);
    Suite suite;
    suite.avantSelection = [x, y](int id) {
        WinGen* w = gen::fenetre();
        if (!w) return;
        w->polygoneTableX.assign(1, x);
        w->polygoneTableY.assign(1, y);
        w->polygoneEnCours = id;
    };
    return creerSeul(pointParPoint(QStringLiteral("polygone"), tradGeneral::Tpolygone(), point, 0), table, x, y, suite);
}

int addBezier(const QString& table, int x, int y)
{
    const QString sommet = fw::Str(x) + QLatin1Char(',') + fw::Str(y) + QStringLiteral("@-40,40@40,40");
    Suite suite;
    suite.avantSelection = [x, y](int id) {
        WinGen* w = gen::fenetre();
        if (!w) return;
        w->bezierTableX.assign(1, x);
        w->bezierTableY.assign(1, y);
        w->bezierTableX1.assign(1, x - 40);
        w->bezierTableY1.assign(1, y + 40);
        w->bezierTableX2.assign(1, x + 40);
        w->bezierTableY2.assign(1, y + 40);
        w->bezierEnCours = id;
    };
    return creerSeul(pointParPoint(QStringLiteral("bezier"), tradGeneral::Tbezier(), sommet, 2), table, x, y, suite);
}

int addDessinMainLibre(const QString& table)
{
    WinGen* fenetre = gen::fenetre();
    if (!fenetre) return 0;
    WinGen& w = *fenetre;
    const std::vector<int> xs = std::move(w.DessinMainLibreEnCoursX);
    const std::vector<int> ys = std::move(w.DessinMainLibreEnCoursY);
    w.DessinMainLibreEnCoursX.clear();
    w.DessinMainLibreEnCoursY.clear();
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return 0;
    QStringList points;
    int x0 = xs[0], y0 = ys[0], x1 = xs[0], y1 = ys[0];
    for (std::size_t i = 0; i < n; ++i) {
        points << fw::Str(xs[i]) + QLatin1Char(',') + fw::Str(ys[i]);
        x0 = std::min(x0, xs[i]);
        y0 = std::min(y0, ys[i]);
        x1 = std::max(x1, xs[i]);
        y1 = std::max(y1, ys[i]);
    }
    Genre g;
    g.type = QStringLiteral("dessin");
    g.nom = tradGeneral::Tdessin();
    g.lieu = QStringLiteral("(App.addDessinMainLibre)");
    g.w = x1 - x0;
    g.h = y1 - y0;
    g.largeurTemps = -1;
    g.marge = true;
    // The stroke's look is the free-drawing page's: colour, thickness, transparency.
    const QString couleur = w.inspecteur.SmartColorWell26.getColor().ToText();
    g.colonnes = {{"texte", points.join(QLatin1Char(';'))},
                  {"couleurFond", couleur},
                  {"couleurBord", couleur},
                  {"tailleBord", w.inspecteur.SuperSlider19.value},
                  {"transparence", w.inspecteur.SuperSlider20.value}};
    return creerSeul(g, table, x0, y0);
}

int addImageAnnotation(const QString& table, int x, int y)
{
    if (!base()) return 0;
    fw::OpenDialog d;
    d.Title = tradWinImage::Timage2();
    d.PromptText = tradWinImage::Timage1();
    d.Filter = images::All();
    d.InitialDirectory = fw::chooserStartFolder(fw::SpecialFolder::Pictures().path());
    const auto choisi = d.ShowModal();
    if (!choisi) return 0;
    // Through the framework's open: a FIFO or a device chosen is refused, never waited on. A file that is no
    // picture is refused before anything is written.
    const auto ouverte = fw::Picture::Open(choisi->NativePath());
    const QImage image = ouverte ? ouverte->image() : QImage();
    if (image.isNull()) {
        const QString raison = erreurs::raisonImage(*choisi);
        etat().messageAlert(erreurs::message(tradWinImage::Ti26(), *choisi,
                                             raison.isEmpty() ? tradErreurs::TpasUneImage() : raison),
                            QStringLiteral("(App.addImageAnnotation)"), 1);
        return 0;
    }
    Genre g;
    g.type = QStringLiteral("image");
    g.nom = QStringLiteral("image");
    g.lieu = QStringLiteral("(App.addImageAnnotation)");
    g.duree = 5.0;
    g.largeurTemps = -1;
    g.sansValeur = {QStringLiteral("flecheMilieu"), QStringLiteral("orientation"), QStringLiteral("note")};
    return creerImage(g, choisi->Name(), stockage(image, image.width(), image.height()), table, x, y);
}

int addVideoImage(const QString& table, int x, int y)
{
    if (!base()) return 0;
    const double t = objetsTemps::tempsLecture();
    // The frame from a movie of its own on the video file: the project's movie (often its sound alone) and its
    // place are not touched. Without a frame nothing is written.
    QImage image;
    if (etat().cheminVideo.Exists())
        if (const auto film = fw::Movie::Open(etat().cheminVideo.NativePath()); film && film->HasVideo())
            image = film->FrameImageAt(t).copy();
    if (image.isNull()) {
        etat().messageAlert(tradWinOpen::Tson7(), QStringLiteral("(App.addVideoImage)"), 1);
        return 0;
    }
    // Named after the video file and the time it was taken at: "concert.mov-02:05:37".
    const QString nom = etat().cheminVideo.Name() + QLatin1Char('-') + WinGen::timeDoubleString(t);
    Genre g;
    g.type = QStringLiteral("imagePlus");
    g.nom = nom;
    g.lieu = QStringLiteral("(App.addVideoImage)");
    g.sansValeur = {QStringLiteral("flecheMilieu"), QStringLiteral("orientation"), QStringLiteral("note")};
    g.colonnes = {{"calque", 1}, {"zoom", estSonagramme(table) ? -1.0 : 100.0}};
    return creerImage(g, nom, stockage(image, image.width(), image.height()), table, x, y);
}

int addImageSpec(const QString& payload, const QString& table, int x, int y)
{
    if (!base()) return 0;
    const int entree = fw::toInt(fw::Val(payload));
    const WinGen* w = gen::fenetre();
    const int categorie = w ? w->BiblioCatSelect : 0;
    const QString chemin = etat().biblioImagesPict(entree, categorie);
    if (chemin.isEmpty() || !QFile::exists(chemin)) {
        etat().messageAlert(QStringLiteral("Orvalune est incomplet, veuillez ré-installer le logiciel"),
                           QStringLiteral("(App.addImageSpec)"), 1);
        return 0;
    }
    const auto ouverte = fw::Picture::Open(chemin);
    const QImage source = ouverte ? ouverte->image() : QImage();
    if (source.isNull()) {
        const QString raison = erreurs::raisonImage(fw::FolderItem(chemin));
        etat().messageAlert(erreurs::message(tradWinImage::Ti26(), chemin,
                                             raison.isEmpty() ? tradErreurs::TpasUneImage() : raison),
                            QStringLiteral("(App.addImageSpec)"), 1);
        return 0;
    }
    // Drawn from the catalogue's size (the file's own when the catalogue has none).
    int w0 = etat().biblioImagesPictW(entree, categorie), h0 = etat().biblioImagesPictH(entree, categorie);
    if (w0 <= 0 || h0 <= 0) {
        w0 = source.width();
        h0 = source.height();
    }
    Genre g;
    g.type = QStringLiteral("imagePlus");
    g.nom = etat().biblioImagesNom(entree, categorie);
    g.lieu = QStringLiteral("(App.addImageSpec)");
    g.duree = 5.0;
    g.largeurTemps = -1;
    g.sansValeur = {QStringLiteral("flecheMilieu"), QStringLiteral("orientation"), QStringLiteral("note")};
    return creerImage(g, g.nom, stockage(source, w0, h0), table, x, y);
}

}  // namespace creation
