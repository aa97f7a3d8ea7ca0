#include "mainwindow/objects/CreationAnno.h"

#include "app/App.h"
#include "app/Erreurs.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinImage.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Keyboard.h"

#include <algorithm>
#include <map>
#include <optional>

namespace creation {

namespace {

fw::Database* base() { return App::exists() && app().dbProjet ? app().dbProjet.get() : nullptr; }

QString pref(int ligne) { return app().preferences[ligne - 1]; }

// How a kind departs from the common row and time rule.
struct Genre {
    QString type, nom;
    int w = 150, h = 100;
    // Columns set beyond the common row (by name), and the right and bottom edges when they are not x + w, y + h.
    std::map<QString, fw::Variant> colonnes;
    std::optional<int> x2, y2;
    // The time rule: chosen by the table name (true) or by the view shown (false); the capped end of a slide
    // annotation 0.1 s before the next slide (true) or at it.
    bool regleParTable = false;
    bool marge = false;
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
        {"calque", app().dernierCalqueSelect},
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
    return c;
}

// debut and fin of a new annotation at x: on a slide from the play time and the new-annotation duration,
// capped at the next slide; on the sonogram the time the box's 150 units cover on the page shown.
std::pair<double, double> temps(fw::Database& db, const Genre& g, bool sonagramme, int x)
{
    const bool regleSonagramme = g.regleParTable ? sonagramme : app().sonnaAffichage;
    if (regleSonagramme) {
        const int page = app().SonnaTaillePage;
        const int largeur = WinGen::isOpen() ? std::max(1, WinGen::instance().cSonagramme.Width()) : 1024;
        const double p0 = dict::datesSonaEnCours()[0];
        return {double(x * page) / largeur + p0, double((x + 150) * page) / largeur + p0};
    }
    double s = 0.0;
    if (auto rs = db.SQLSelect(QStringLiteral("select debut from diapositives where id=%1").arg(gen::diapo()));
        rs && !rs->EOF_())
        s = rs->IdxField(1).DoubleValue();
    double n = app().dureeMax;
    if (auto st = db.Prepare(QStringLiteral("select debut from diapositives where debut>? and ") +
                             QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC")))
        if (auto rs = st->SQLSelect(s + 0.1); rs && !rs->EOF_()) n = rs->IdxField(1).DoubleValue();
    const double t = objetsTemps::tempsLecture();
    const double duree = fw::Val(pref(8));
    const double fin = t + duree < n ? t - s + duree : n - s - (g.marge ? 0.1 : 0.0);
    return {t - s, fin};
}

// The common procedure: row, times, motion path, counter, model, shape, shown list, undo step, selection,
// inspector, repaint. `avantSelection` runs once the row is in the model, before the undo snapshot (the kind's
// own state, such as the shape under creation).
int creer(const Genre& g, const QString& table, int x, int y, const std::function<void(int id)>& avantSelection = {})
{
    fw::Database* db = base();
    if (!db) return 0;
    const bool sonagramme = fw::textEquals(table, QStringLiteral("sonagramme"));
    const int diapo = sonagramme ? 0 : fw::Mid(table, 2).toInt();
    if (!sonagramme && diapo <= 0) return 0;
    const int id = objetsTemps::idSuivant(21);
    if (id <= 0) return 0;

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
    if (!st || !st->SQLExecuteWith(args)) {
        db->Commit();
        app().messageAlert(tradGeneral::Terreur() + QStringLiteral("1"), QStringLiteral("(App.add") + g.type +
                                                                           QLatin1Char(')'), 0);
        return 0;
    }
    CreationAnnoEspace(id);
    db->Commit();

    lignes::charger(table, id, dict::aProprietes, diapo);
    dict::annoListe.push_back(id);
    const int zoom = sonagramme ? 50 : dict::zoomDiapo(diapo);
    dict::createAnno(diapo, id, zoom, false, false, -1, -1, -1);
    dict::listeAnno(objetsTemps::tempsLecture(), diapo, -1);
    if (avantSelection) avantSelection(id);
    app().addHistorique();

    gen::selectionChangee();
    if (WinGen* fenetre = gen::fenetre()) {
        WinGen& w = *fenetre;
        w.annoSelect = id;
        w.AffproprAnnotations(id);
        // Where the pointer lies in the new box, for a drag that would follow.
        const double z = w.facteurZoom();
        const QPoint p = w.cPlan.widget() ? w.cPlan.widget()->mapFromGlobal(QPoint(fw::System::MouseX(),
                                                                                   fw::System::MouseY()))
                                           : QPoint();
        w.annoSelectPositionNew[0] = p.x() / z - x;
        w.annoSelectPositionNew[1] = p.y() / z - y;
        w.annoSelectPositionNew[2] = x;
        w.annoSelectPositionNew[3] = y;
    }
    gen::repeindre(sonagramme ? "cSonagramme" : "cPlan");
    gen::repeindre("cScenario");
    return id;
}

Genre rectangle()
{
    Genre g;
    g.type = QStringLiteral("rectangle");
    g.nom = tradGeneral::Trectangle();
    g.regleParTable = true;
    g.marge = true;
    return g;
}

// A project picture placed as an annotation of that kind, at its stored size.
int creerImage(const QString& type, const QString& nom, const QImage& image, const QString& table, int x, int y,
               std::map<QString, fw::Variant> autres = {})
{
    const int idImage = ajouterImageProjet(image, nom);
    if (idImage <= 0) return 0;
    const QImage& stockee = app().image[idImage] ? app().image[idImage]->image() : image;
    Genre g;
    g.type = type;
    g.nom = nom;
    g.w = stockee.width();
    g.h = stockee.height();
    g.regleParTable = true;
    g.colonnes = {{"image", idImage}, {"imageW", g.w}, {"imageH", g.h}, {"couleurFond", QString()},
                  {"couleurBord", QString()}, {"x1", x}};
    for (auto& [k, v] : autres) g.colonnes[k] = v;
    return creer(g, table, x, y);
}

}  // namespace

void CreationAnnoEspace(int id)
{
    fw::Database* db = base();
    if (!db) return;
    static const QString chemin = QStringLiteral("175;175;0;true");
    if (auto st = db->Prepare(QStringLiteral("insert into espace (id,tableau) values (?,?)"))) st->SQLExecute(id, chemin);
    dict::Record& r = dict::eProprietes.fresh(id);
    r.setValue(1, fw::Variant(chemin));
}

QImage reduire1024(const QImage& image)
{
    if (image.width() <= 1024 && image.height() <= 1024) return image;
    const double r = std::max(image.width() / 1024.0, image.height() / 1024.0);
    return image.scaled(fw::toInt(image.width() / r), fw::toInt(image.height() / r), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

int ajouterImageProjet(const QImage& image, const QString& nom)
{
    fw::Database* db = base();
    if (!db || image.isNull()) return 0;
    const int id = objetsTemps::idSuivant(9);
    if (id <= 0) return 0;
    auto picture = std::make_shared<fw::Picture>(image.convertToFormat(QImage::Format_ARGB32));
    // Written only inside the package: an IMAGES folder that links elsewhere takes no file.
    const QString relatif = QStringLiteral("IMAGES/") + QString::number(id) + QStringLiteral(".pct");
    const fw::FolderItem fichier = fw::itemInside(app().CheminProjet, relatif);
    if (!fichier.IsValid() || !picture->Save(fichier.NativePath(), QStringLiteral("PNG"))) {
        app().messageAlert(erreurs::message(tradErreurs::TimageNonEnregistree(),
                                            erreurs::cheminDans(app().CheminProjet, relatif),
                                            fichier.IsValid() ? tradErreurs::TecritureImpossible()
                                                              : tradErreurs::ThorsDuProjet()),
                           QString(), 0);
        return 0;
    }
    auto st = db->Prepare(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (?,?,?,?,'false')"));
    if (!st || !st->SQLExecute(id, nom, image.width(), image.height())) return 0;
    app().image.set(id, std::move(picture));
    return id;
}

int addrectangle(const QString& table, int x, int y) { return creer(rectangle(), table, x, y); }

int addOval(const QString& table, int x, int y)
{
    Genre g;
    g.type = QStringLiteral("oval");
    g.nom = tradGeneral::Toval();
    return creer(g, table, x, y);
}

int addTexte(const QString& table, int x, int y)
{
    const QString texte = tradGeneral::TentrezTexte();
    const int c = int(texte.size());
    Genre g;
    g.type = QStringLiteral("texte");
    g.nom = tradGeneral::Ttexte();
    g.w = fw::toInt(14 * c * 0.8);
    g.h = 28;
    g.x2 = x + 12 * c;
    g.y2 = y + 40;
    g.colonnes = {{"couleurBord", QString()}, {"transparence", 100}, {"police", QStringLiteral("Arial")},
                  {"tailleTexte", 4}, {"texte", texte}};
    return creer(g, table, x, y);
}

int addLigne(const QString& table, int x, int y)
{
    Genre g;
    g.type = QStringLiteral("ligne");
    g.nom = tradGeneral::Tligne();
    g.colonnes = {{"couleurBord", QString()}, {"tailleBord", 4}};
    return creer(g, table, x, y);
}

int addLiaison(const QString& table, int x, int y)
{
    Genre g;
    g.type = QStringLiteral("liaison");
    g.nom = tradGeneral::Tliaison();
    g.h = 30;
    g.colonnes = {{"couleurBord", QString()}, {"tailleBord", 4}, {"coteA", true}, {"coteB", true}, {"coteD", true}};
    return creer(g, table, x, y);
}

int addBulle(const QString& table, int x, int y)
{
    Genre g;
    g.type = QStringLiteral("bulle");
    g.nom = tradGeneral::Tbulle();
    g.marge = true;
    // The tail's tip below the box's left part, in the same units as x and y.
    g.colonnes = {{"calque", 1}, {"imageW", x + 30}, {"imageH", y + 150}, {"texte", tradGeneral::TentrezTexte()},
                  {"police", QStringLiteral("Arial")}, {"tailleTexte", 4}};
    return creer(g, table, x, y);
}

int addNote(const QString& table, int x, int y)
{
    fw::Database* db = base();
    if (!db) return 0;
    const bool sonagramme = fw::textEquals(table, QStringLiteral("sonagramme"));
    const int numero = objetsTemps::idSuivant(89);
    if (numero <= 0) return 0;
    const fw::Color rouge(255, 0, 0);
    dict::creationImageNote(x, y, 150, 100, numero, sonagramme ? 0 : gen::diapo(), fw::Variant(rouge), 0, -1, -1);
    Genre g;
    g.type = QStringLiteral("note");
    g.nom = tradGeneral::Tmasque();
    g.marge = true;
    g.colonnes = {{"image", numero}, {"couleurFond", rouge.ToText()}, {"zoom", app().sonnaAffichage ? -1.0 : 0.0}};
    return creer(g, table, x, y);
}

namespace {
// A shape drawn point by point: its first vertex, a 5-unit box until its creation ends.
Genre pointParPoint(const QString& type, const QString& nom, const QString& premier)
{
    Genre g;
    g.type = type;
    g.nom = nom;
    g.w = g.h = 5;
    g.marge = true;
    g.colonnes = {{"texte", premier}};
    return g;
}
}  // namespace

int addPolygone(const QString& table, int x, int y)
{
    const QString point = fw::Str(x) + QLatin1Char(',') + fw::Str(y);
    return creer(pointParPoint(QStringLiteral("polygone"), tradGeneral::Tpolygone(), point), table, x, y, [x, y](int id) {
        if (!WinGen::isOpen()) return;
        WinGen& w = WinGen::instance();
        w.polygoneTableX.assign(1, x);
        w.polygoneTableY.assign(1, y);
        w.polygoneEnCours = id;
    });
}

int addBezier(const QString& table, int x, int y)
{
    const QString sommet = fw::Str(x) + QLatin1Char(',') + fw::Str(y) + QStringLiteral("@-40,40@40,40");
    return creer(pointParPoint(QStringLiteral("bezier"), tradGeneral::Tbezier(), sommet), table, x, y, [x, y](int id) {
        if (!WinGen::isOpen()) return;
        WinGen& w = WinGen::instance();
        w.bezierTableX.assign(1, x);
        w.bezierTableY.assign(1, y);
        w.bezierTableX1.assign(1, x - 40);
        w.bezierTableY1.assign(1, y + 40);
        w.bezierTableX2.assign(1, x + 40);
        w.bezierTableY2.assign(1, y + 40);
        w.bezierEnCours = id;
    });
}

int addDessinMainLibre(const QString& table)
{
    if (!WinGen::isOpen()) return 0;
    WinGen& w = WinGen::instance();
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
    g.w = x1 - x0;
    g.h = y1 - y0;
    g.marge = true;
    g.colonnes = {{"texte", points.join(QLatin1Char(';'))}};
    return creer(g, table, x0, y0);
}

int addImageAnnotation(const QString& table, int x, int y)
{
    if (!base()) return 0;
    fw::OpenDialog d;
    d.Title = tradWinImage::Timage2();
    d.PromptText = tradWinImage::Timage1();
    const auto choisi = d.ShowModal();
    if (!choisi) return 0;
    // Through the framework's open: a FIFO or a device chosen is refused, never waited on.
    const auto picture = fw::Picture::Open(choisi->NativePath());
    if (!picture) return 0;
    return creerImage(QStringLiteral("image"), QStringLiteral("image"), reduire1024(picture->image()), table, x, y);
}

int addVideoImage(const QString& table, int x, int y)
{
    if (!base() || !app().m || !app().m->HasVideo()) return 0;
    const double t = objetsTemps::tempsLecture();
    const QImage image = app().m->FrameImageAt(t);
    if (image.isNull()) return 0;
    const QString nom = WinGen::timeDoubleString(t);
    const bool sonagramme = fw::textEquals(table, QStringLiteral("sonagramme"));
    return creerImage(QStringLiteral("imagePlus"), nom, image, table, x, y,
                      {{"calque", 1}, {"zoom", sonagramme ? -1.0 : 100.0}});
}

int addImageSpec(const QString& payload, const QString& table, int x, int y)
{
    if (!base()) return 0;
    const int entree = fw::toInt(fw::Val(payload));
    const int categorie = WinGen::isOpen() ? WinGen::instance().BiblioCatSelect : 0;
    const QString chemin = app().biblioImagesPict(entree, categorie);
    QImage source;
    if (!chemin.isEmpty())
        if (const auto picture = fw::Picture::Open(chemin)) source = picture->image();
    if (source.isNull()) {
        app().messageAlert(tradGeneral::Terreur() + QStringLiteral("3"), QStringLiteral("(App.addImageSpec)"), 0);
        return 0;
    }
    // Drawn from the catalogue's size, reduced like any picture placed from a file.
    const int w0 = app().biblioImagesPictW(entree, categorie), h0 = app().biblioImagesPictH(entree, categorie);
    if (w0 > 0 && h0 > 0 && (w0 != source.width() || h0 != source.height()))
        source = source.copy(0, 0, w0, h0);
    return creerImage(QStringLiteral("imagePlus"), app().biblioImagesNom(entree, categorie), reduire1024(source),
                      table, x, y);
}

}  // namespace creation
