#include "functions/Pochoirs.h"
#include "functions/Symboles.h"

#include "framework/graphics/Graphics.h"

#include <QFontDatabase>
#include <QHash>
#include <QtGlobal>

// At file scope: the macro declares the resource's global initialiser.
static void registerSymbolResources() { Q_INIT_RESOURCE(symboles); }

// Test programs define it to fail the test that asked for a picture that is not shipped.
extern "C" __attribute__((weak)) void orvPictureMissing(const char* nom);

namespace fonctions {

namespace {

void ressources()
{
    static const bool registered = (registerSymbolResources(), true);
    (void)registered;
}

struct Cle {
    QString nom;
    int largeur, hauteur;
    quint32 couleur;
    int sourceLargeur, sourceHauteur;
    bool operator==(const Cle&) const = default;
};
size_t qHash(const Cle& c, size_t seed = 0)
{
    return qHashMulti(seed, c.nom, c.largeur, c.hauteur, c.couleur, c.sourceLargeur, c.sourceHauteur);
}

}  // namespace

QString policeSymboles()
{
    static const QString famille = [] {
        ressources();
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Orvalune.ttf"));
        const QStringList familles = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (familles.isEmpty()) {
            qWarning("Orvalune: the symbol font could not be loaded");
            if (orvPictureMissing) orvPictureMissing("fonts/Orvalune.ttf");
            return QStringLiteral("Orvalune");
        }
        return familles.first();
    }();
    return famille;
}

std::shared_ptr<const fw::Picture> pochoir(const QString& nom)
{
    static QHash<QString, std::shared_ptr<const fw::Picture>> lus;
    if (const auto it = lus.constFind(nom); it != lus.constEnd()) return *it;
    ressources();
    const QString chemin = QStringLiteral(":/stencils/") + nom + QStringLiteral(".svg");
    std::shared_ptr<const fw::Picture> pic;
    const QSize taille = fw::Picture::VectorSize(chemin);
    if (taille.isValid()) {
        if (auto dessin = fw::Picture::OpenVector(chemin, taille.width(), taille.height())) {
            // On white, so that what the drawing leaves is transparent once in a mask.
            auto page = std::make_shared<fw::Picture>(taille.width(), taille.height());
            page->Graphics().DrawPicture(*dessin, 0, 0);
            pic = page;
        }
    }
    if (!pic) {
        qWarning("Orvalune: no stencil named \"%s\" is shipped", qUtf8Printable(nom));
        if (orvPictureMissing) orvPictureMissing(nom.toUtf8().constData());
    }
    lus.insert(nom, pic);
    return pic;
}

std::shared_ptr<fw::Picture> pochoirColore(const QString& nom, int largeur, int hauteur, const fw::Color& couleur,
                                           int sourceLargeur, int sourceHauteur)
{
    // A colour slider drags through many colours: the store is emptied when it grows past what a project shows.
    static QHash<Cle, std::shared_ptr<fw::Picture>> faits;
    const Cle cle{nom, largeur, hauteur, couleur.ToArgb32(), sourceLargeur, sourceHauteur};
    if (const auto it = faits.constFind(cle); it != faits.constEnd()) return *it;
    if (faits.size() >= 512) faits.clear();

    auto pic = std::make_shared<fw::Picture>(largeur, hauteur, 32);
    if (!nom.isEmpty())
        if (const auto s = pochoir(nom)) {
            fw::Graphics& m = pic->Mask().Graphics();
            if (sourceLargeur > 0 && sourceHauteur > 0)
                m.DrawPicture(*s, 0, 0, largeur, hauteur, 0, 0, sourceLargeur, sourceHauteur);
            else
                m.DrawPicture(*s, 0, 0);
        }
    fw::Graphics& g = pic->Graphics();
    g.ForeColor = couleur;
    g.FillRect(0, 0, largeur, hauteur);
    faits.insert(cle, pic);
    return pic;
}

}  // namespace fonctions
