/*
 * Turns the bytes of a document into a plan in one forward pass, stopping at the first thing it
 * refuses. lire checks the frame of the XML, reads the markers, then walks the body in order,
 * handing each drawn item to lireDessine with the start of its page. Two values travel from page
 * to page, the current marker and the last start found, so the order of the pages counts. The
 * small readers of boxes, decimals, transparencies and colours serve both levels. Rows of linked
 * files are numbered as they are met, and pages and picture items keep those numbers.
 */
#include "import/MLADocument.h"

#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/xml/XmlDocument.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <set>

namespace mla {

namespace {

// Document coordinates are divided by this to give slide units: 130.2 becomes 100.
constexpr double kEchelle = 1.302;
// Added to the left edge alone. MLAaddImages fits a page in a 768 square centred on a slide 1024
// wide, so a page as wide as that square starts at (1024 - 768) / 2 = 128.
constexpr double kDecalage = 128.0;

bool egal(const QString& a, const char* b) { return fw::textEquals(a, QString::fromLatin1(b)); }

// A type not listed, the empty one included, is no error: it gives Autre, which lire keeps as an
// element without values.
Genre genreDe(const QString& type)
{
    if (egal(type, "marqueur")) return Genre::Marqueur;
    if (egal(type, "systeme")) return Genre::Systeme;
    if (egal(type, "rectangle")) return Genre::Rectangle;
    if (egal(type, "cercle")) return Genre::Cercle;
    if (egal(type, "demi-cercle")) return Genre::DemiCercle;
    if (egal(type, "ligne")) return Genre::Ligne;
    if (egal(type, "image")) return Genre::Image;
    if (egal(type, "forme-libre")) return Genre::FormeLibre;
    return Genre::Autre;
}

int entier(const QString& texte) { return fw::toInt(fw::Val(texte)); }

// Why an element is refused, or empty.
struct Refus {
    QString texte;
    explicit operator bool() const { return !texte.isEmpty(); }
};

// The message comes as a function, so its text is fetched when there is a refusal to tell. Page
// and element count from 1; lire puts 0 where there is no page or no element to name.
Refus refusElement(QString (*modele)(), int page, int element)
{
    return {modele().arg(page).arg(element)};
}

// The four fields of a box text, or nullopt when it has fewer.
std::optional<std::array<double, 4>> boite(const QString& texte)
{
    // Empty fields are kept by the split, so "1;;3;4" still counts four. Fields after the fourth
    // are ignored, and an empty text gives one field and so no box.
    const QStringList champs = texte.split(QLatin1Char(';'));
    if (champs.size() < 4) return std::nullopt;
    std::array<double, 4> b{};
    for (int i = 0; i < 4; ++i) b[std::size_t(i)] = texteDecimal(champs[i]);
    return b;
}

bool fini(std::initializer_list<double> valeurs)
{
    return std::all_of(valeurs.begin(), valeurs.end(), [](double v) { return std::isfinite(v); });
}

// Time of the first marker (media child from the second on) whose id reads as `id`.
std::optional<double> tempsMarqueur(const fw::XmlNode& media, int id)
{
    // Goes up to the very last child, one further than the cursor track in lire: that last child
    // can give a page its start without being a cursor. The id is compared unrounded, so one with
    // a fraction matches no marker.
    for (int i = 1; i < media.ChildCount(); ++i) {
        const fw::XmlNode m = media.Child(i);
        if (fw::Val(m.GetAttribute(QStringLiteral("id"))) == double(id))
            return texteDecimal(m.GetAttribute(QStringLiteral("tc")));
    }
    return std::nullopt;
}

// A drawn item's values; the page's start gives the times.
Refus lireDessine(const fw::XmlNode& n, Element& e, double debutPage, int numPage, int numElement)
{
    auto attr = [&n](const char* nom) { return n.GetAttribute(QString::fromLatin1(nom)); };
    if (e.genre == Genre::FormeLibre) {
        e.points = attr("points");
        const QStringList textes = e.points.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (textes.isEmpty()) return refusElement(&tradErreurs::TmlaPoints, numPage, numElement);
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (const QString& p : textes) {
            const QStringList xy = p.split(QLatin1Char(';'));
            if (xy.size() < 2) return refusElement(&tradErreurs::TmlaPoints, numPage, numElement);
            const QPointF pt(texteDecimal(xy[0]) / kEchelle, texteDecimal(xy[1]) / kEchelle);
            if (!fini({pt.x(), pt.y()})) return refusElement(&tradErreurs::TmlaNombre, numPage, numElement);
            // The first point sets all four bounds. Starting from the zeros instead, a drawing
            // whose points all lie beyond (50, 60) would get (0, 0) as its smallest corner and a
            // picture far too large.
            if (e.pointsDiapo.empty()) {
                minX = maxX = pt.x();
                minY = maxY = pt.y();
            }
            minX = std::min(minX, pt.x());
            maxX = std::max(maxX, pt.x());
            minY = std::min(minY, pt.y());
            maxY = std::max(maxY, pt.y());
            e.pointsDiapo.push_back(pt);
        }
        // For this kind w and h hold the largest x and y, not a size, and x lacks the offset of
        // 128; MLAaddDessin works out the size and adds the offset.
        e.x = fw::toInt(minX);
        e.y = fw::toInt(minY);
        e.w = fw::toInt(maxX);
        e.h = fw::toInt(maxY);
        // The drawing is a picture of its extent.
        if (double(e.w) - e.x > kLargeurDiapo || double(e.h) - e.y > kHauteurDiapo)
            return refusElement(&tradErreurs::TmlaTaille, numPage, numElement);
    } else {
        const auto b = boite(attr("bounding_box"));
        if (!b) return refusElement(&tradErreurs::TmlaBoite, numPage, numElement);
        const auto [bx, by, bw, bh] = *b;
        if (!fini({bx, by, bw, bh})) return refusElement(&tradErreurs::TmlaNombre, numPage, numElement);
        // A box "130.2;260.4;65.1;130.2" gives x = 100 + 128 = 228, y = 200, w = 50, h = 100.
        // Width and height are lengths, so they take no offset.
        e.x = fw::toInt(bx / kEchelle + kDecalage);
        e.y = fw::toInt(by / kEchelle);
        e.w = fw::toInt(bw / kEchelle);
        e.h = fw::toInt(bh / kEchelle);
        // A picture item becomes a picture of its box (2 more on every side).
        if (e.genre == Genre::Image && (e.w < 0 || e.h < 0 || e.w > kLargeurDiapo || e.h > kHauteurDiapo))
            return refusElement(&tradErreurs::TmlaTaille, numPage, numElement);
    }
    e.texte = attr("text");
    e.couleurFond = texteCouleur(attr("fill_color"));
    e.couleurPlume = texteCouleur(attr("pen_color"));
    e.taille = fw::toInt(texteDecimal(attr("font_size")));
    const double position = fw::Val(attr("text_position"));
    // Text positions from 3 to 5 give 1, any other number 0; ligneCommune stores the result in
    // column x1.
    e.placement = position < 3 || position > 5 ? 0 : 1;
    const QString transparencePlume = attr("pen_transparency");
    // A fully transparent pen has no thickness. Any other gets its width plus one, so a width of 0
    // still draws with 1.
    e.epaisseur = fw::textEquals(transparencePlume, QStringLiteral("0xFF")) ? 0
                                                                            : fw::toInt(fw::Val(attr("pen_width")) + 1);
    // The document's value runs from 0 to 255 with 255 invisible. Shapes store the opposite, an
    // opacity: 0x33 is 51, which gives 100 - 20 = 80. A picture item keeps the plain share, 20.
    const double vFond = texteTransparence(attr("fill_transparency"));
    e.transparenceFond = e.genre == Genre::Image ? fw::toInt(vFond * 100 / 255) : fw::toInt(100 - vFond * 100 / 255);
    e.transparencePlume = fw::toInt(100 - texteTransparence(transparencePlume) * 100 / 255);
    e.calque = entier(attr("overlay_id"));
    // Times become relative to the slide. On a page that starts at 12, a time_in of 15 gives 3 and
    // one of 10 is held at 0.
    e.debut = std::max(0.0, texteDecimal(attr("time_in")) - debutPage);
    const QString sortie = attr("time_out");
    // The word for an endless item is tested before any reading as a number, and -1 stands for it
    // in the plan. Otherwise, on a page starting at 12, a time_out of 20 gives 8.
    e.fin = fw::textEquals(sortie, QStringLiteral("+Infini")) ? -1.0 : texteDecimal(sortie) - debutPage;
    if (!fini({e.debut, e.fin})) return refusElement(&tradErreurs::TmlaNombre, numPage, numElement);
    if (e.genre == Genre::DemiCercle || e.genre == Genre::Ligne) e.direction = entier(attr("direction"));
    return {};
}

}  // namespace

std::optional<QStringList> partiesChemin(const QString& chemin)
{
    static const QRegularExpression separateurs(QStringLiteral("[\\\\/]"));
    if (chemin.isEmpty()) return std::nullopt;
    QStringList parties;
    for (const QString& p : chemin.split(separateurs)) {
        // One bad part refuses the whole path instead of being dropped: "a\..\b" and "\a" both
        // give nullopt, while "img\.\p1.png" gives img and p1.png.
        if (p.isEmpty() || p == QLatin1String("..") || p.contains(QLatin1Char(':')) || p.contains(QChar(0)))
            return std::nullopt;
        if (p != QLatin1String(".")) parties << p;
    }
    // A path made of "." parts alone names no file.
    if (parties.isEmpty()) return std::nullopt;
    return parties;
}

QString nettoyagePath(const QString& chemin)
{
    const auto parties = partiesChemin(chemin);
    return parties ? parties->join(QLatin1Char('/')) : QString();
}

QString nomFichier(const QString& chemin)
{
    static const QRegularExpression separateurs(QStringLiteral("[\\\\/:]"));
    // split returns at least one part, even for an empty path, so last has something to take.
    return chemin.split(separateurs).last();
}

double texteDecimal(const QString& texte)
{
    QString t = texte;
    const int virgule = int(t.indexOf(QLatin1Char(',')));
    if (virgule >= 0) t[virgule] = QLatin1Char('.');
    return fw::Val(t);
}

double texteTransparence(const QString& texte)
{
    QString t = texte;
    // Changes the prefix into the one Val reads as hexadecimal: "0xFF" becomes "&hFF", 255. A text
    // without the prefix is read as it stands.
    const int x = int(t.indexOf(QLatin1String("0x"), 0, Qt::CaseInsensitive));
    if (x >= 0) t.replace(x, 2, QStringLiteral("&h"));
    return fw::Val(t);
}

// Cuts off a prefix and any leading pair: "0xFF3366CC" gives "&h3366CC". A shorter text is taken
// whole, and nothing here checks that the characters are digits.
QString texteCouleur(const QString& texte) { return QStringLiteral("&h") + texte.right(6); }

// The value is widened to 64 bits before its sign is dropped, because the smallest int has no
// positive counterpart in an int.
QString MLAConvertCouleurRV(int valeur)
{
    // Red in the low byte; the bytes are the components themselves (the old reading took one off each, which
    // made a 0 byte no colour at all).
    const std::int64_t v = std::abs(std::int64_t(valeur));
    // 33023 is 255 + 128 * 256, so it gives red 255, green 128, blue 0.
    return fw::Color(int(v % 256), int(v / 256 % 256), int(v / 65536 % 256)).ToText();
}

// The plan is put in the result at the last step, so a caller gets either a whole plan or a
// reason, not a partial plan.
Lecture lire(const QByteArray& contenu)
{
    Lecture resultat;
    fw::XmlDocument doc;
    if (!doc.LoadData(contenu)) {
        resultat.erreur = tradErreurs::TmlaPasXml().arg(erreurs::raisonXml(doc));
        return resultat;
    }
    const fw::XmlNode racine = doc.DocumentElement();
    const fw::XmlNode media = racine.Child(1);
    const fw::XmlNode corps = racine.Child(2);
    // A media element names its sound: another XML document (a MusicXML score) has no such element there,
    // and is said to be no ML Annotation document instead of asking for a sound it never named.
    if (media.isNull() || corps.isNull() || !media.HasAttribute(QStringLiteral("path"))) {
        resultat.erreur = tradErreurs::TmlaIncomplet();
        return resultat;
    }

    Plan plan;
    plan.liens.push_back({media.GetAttribute(QStringLiteral("path")), QStringLiteral("media")});

    const int n = media.ChildCount();
    const int b = corps.ChildCount();
    // An upper bound of etapes, since skipped children are counted too. With 5 media children and
    // 6 body children of 2 children each it is 15 + 18 = 33.
    plan.progression = 3 * n;
    for (int i = 0; i < b; ++i) plan.progression += corps.Child(i).ChildCount() + 1;

    // The cursor track; its ids are the cursors' keys.
    std::set<int> idsMarqueurs;
    // The first and last children are left out: of 5 children, those at 1, 2 and 3 are markers.
    // With fewer than 3 children the loop does not run and the plan has no marker.
    for (int i = 1; i <= n - 2; ++i) {
        const fw::XmlNode m = media.Child(i);
        Marqueur mq{entier(m.GetAttribute(QStringLiteral("id"))), texteDecimal(m.GetAttribute(QStringLiteral("tc")))};
        if (!std::isfinite(mq.temps)) {
            resultat.erreur = tradErreurs::TmlaNombre().arg(0).arg(i);
            return resultat;
        }
        if (!idsMarqueurs.insert(mq.id).second) {
            resultat.erreur = tradErreurs::TmlaIdRepete().arg(mq.id).arg(tradErreurs::TmlaMarqueurs());
            return resultat;
        }
        plan.marqueurs.push_back(mq);
        ++plan.etapes;
    }

    plan.corps = b > 4;
    std::set<int> idsCalques;
    // Declared outside the loop because a page can inherit both from the page before it.
    int marqueurCourant = 0;
    double debut = 0.0;
    for (int i = 4; i < b; ++i) {
        const fw::XmlNode enfant = corps.Child(i);
        const QString nom = enfant.Name();
        if (egal(nom, "overlay")) {
            Calque c{entier(enfant.GetAttribute(QStringLiteral("id"))), enfant.GetAttribute(QStringLiteral("name"))};
            if (!idsCalques.insert(c.id).second) {
                resultat.erreur = tradErreurs::TmlaIdRepete().arg(c.id).arg(tradErreurs::TmlaCalques());
                return resultat;
            }
            plan.calques.push_back(c);
            ++plan.etapes;
            continue;
        }
        if (!egal(nom, "page")) continue;

        Page page;
        const int numPage = int(plan.pages.size()) + 1;
        page.id = entier(enfant.GetAttribute(QStringLiteral("id")));
        // Taken before the row is added, so it is the index that row will have. The caller's list
        // of absolute paths follows the same numbering.
        page.ligneFichier = int(plan.liens.size());
        plan.liens.push_back({enfant.GetAttribute(QStringLiteral("path")), QStringLiteral("page")});
        const int enfants = enfant.ChildCount();
        // The slide starts at the time of the least marker its page shows; the first at 0; a page without
        // children, or whose marker is not found, with the slide before it. A page without marker items looks
        // for the marker the page before it showed last.
        if (plan.pages.empty()) {
            debut = 0.0;
        } else if (enfants > 0) {
            bool premier = true;
            for (int j = 0; j < enfants; ++j) {
                const fw::XmlNode item = enfant.Child(j);
                if (genreDe(item.GetAttribute(QStringLiteral("type"))) != Genre::Marqueur) continue;
                const int id = entier(item.GetAttribute(QStringLiteral("id")));
                // The first marker item replaces the inherited one, then the least id wins,
                // whatever the times: markers 7, 5 and 9 give 5, and the slide starts at the time
                // of marker 5.
                marqueurCourant = premier ? id : std::min(marqueurCourant, id);
                premier = false;
            }
            if (const auto t = tempsMarqueur(media, marqueurCourant)) debut = *t;
            if (!std::isfinite(debut)) {
                resultat.erreur = tradErreurs::TmlaNombre().arg(numPage).arg(0);
                return resultat;
            }
        }
        page.debut = debut;

        for (int j = 0; j < enfants; ++j) {
            const fw::XmlNode item = enfant.Child(j);
            Element e;
            e.genre = genreDe(item.GetAttribute(QStringLiteral("type")));
            ++plan.etapes;
            if (e.genre == Genre::Marqueur) {
                e.idMarqueur = entier(item.GetAttribute(QStringLiteral("id")));
                // This replaces the least id found above, so after 7, 5 and 9 the current marker
                // is 9, the one a following page without marker items will look up.
                marqueurCourant = e.idMarqueur;
                // Only a marker that is a cursor takes the box.
                if (idsMarqueurs.count(e.idMarqueur)) {
                    const auto bt = boite(item.GetAttribute(QStringLiteral("bounding_box")));
                    if (!bt) {
                        resultat.erreur = tradErreurs::TmlaBoite().arg(numPage).arg(j + 1);
                        return resultat;
                    }
                    e.L = (*bt)[0];
                    e.T = (*bt)[1];
                    e.W = (*bt)[2];
                    e.H = (*bt)[3];
                    // The width is not tested because positionCurseur does not take it: a cursor
                    // has a fixed width.
                    if (!fini({e.L, e.T, e.H})) {
                        resultat.erreur = tradErreurs::TmlaNombre().arg(numPage).arg(j + 1);
                        return resultat;
                    }
                }
            } else if (e.genre != Genre::Systeme && e.genre != Genre::Autre) {
                if (const Refus r = lireDessine(item, e, page.debut, numPage, j + 1)) {
                    resultat.erreur = r.texte;
                    return resultat;
                }
                if (e.genre == Genre::Image) {
                    // Reserved after the item has been accepted, so the pictures of a page follow
                    // the page's own row in the order of its items.
                    e.ligneFichier = int(plan.liens.size());
                    plan.liens.push_back({item.GetAttribute(QStringLiteral("image_path")), QStringLiteral("image")});
                }
            }
            // Systems and unknown items are kept as well, so the page's elements match the steps
            // counted in etapes.
            page.elements.push_back(std::move(e));
        }
        ++plan.etapes;
        plan.pages.push_back(std::move(page));
    }
    resultat.plan = std::move(plan);
    return resultat;
}

}  // namespace mla
