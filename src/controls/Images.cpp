#include "controls/Images.h"

#include "framework/graphics/Picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QtGlobal>

#include <algorithm>

// At file scope: the macro declares the resource's global initialiser.
static void registerPictures() { Q_INIT_RESOURCE(images); }

// Test programs define it to fail the test that asked for a picture that is not shipped.
extern "C" __attribute__((weak)) void orvPictureMissing(const char* nom);

namespace images {

namespace {

const QString kDossier = QStringLiteral(":/pictures/");
const QString kSuffixe = QStringLiteral(".svg");

QString chemin(const QString& nom)
{
    static const bool registered = (registerPictures(), true);
    (void)registered;
    return kDossier + nom + kSuffixe;
}

struct Registre {
    QHash<QString, std::shared_ptr<fw::Picture>> dessins;
    QHash<QString, QSize> tailles;
    QSet<QString> demandes, manquants;
};

Registre& registre()
{
    static Registre r;
    return r;
}

void signalerManquant(const QString& nom)
{
    Registre& r = registre();
    if (r.manquants.contains(nom)) return;
    r.manquants.insert(nom);
    qWarning("Orvalune: no picture named \"%s\" is shipped", qUtf8Printable(nom));
    if (orvPictureMissing) orvPictureMissing(nom.toUtf8().constData());
}

QSize taille(const QString& nom)
{
    Registre& r = registre();
    auto it = r.tailles.constFind(nom);
    if (it == r.tailles.constEnd()) it = r.tailles.insert(nom, fw::Picture::VectorSize(chemin(nom)));
    return *it;
}

}  // namespace

double ratio()
{
    const double r = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return r > 1.0 ? r : 1.0;
}

std::shared_ptr<fw::Picture> picture(const QString& nom)
{
    const QSize s = tailleNaturelle(nom);
    return s.isValid() ? picture(nom, s.width(), s.height()) : picture(nom, 16, 16);
}

std::shared_ptr<fw::Picture> picture(const QString& nom, int largeur, int hauteur)
{
    return picture(nom, largeur, hauteur, ratio());
}

std::shared_ptr<fw::Picture> picture(const QString& nom, int largeur, int hauteur, double r)
{
    largeur = std::max(largeur, 1);
    hauteur = std::max(hauteur, 1);
    if (!(r >= 1.0)) r = 1.0;
    Registre& reg = registre();
    reg.demandes.insert(nom);
    const QString cle = nom + QLatin1Char('@') + QString::number(largeur) + QLatin1Char('x') +
                        QString::number(hauteur) + QLatin1Char('*') + QString::number(r);
    auto it = reg.dessins.constFind(cle);
    if (it != reg.dessins.constEnd()) return *it;

    std::shared_ptr<fw::Picture> pic = fw::Picture::OpenVector(chemin(nom), largeur, hauteur, r);
    if (!pic) {
        signalerManquant(nom);
        QImage vide(qRound(largeur * r), qRound(hauteur * r), QImage::Format_ARGB32_Premultiplied);
        vide.fill(Qt::transparent);
        vide.setDevicePixelRatio(r);
        pic = std::make_shared<fw::Picture>(std::move(vide));
    }
    return *reg.dessins.insert(cle, pic);
}

QImage image(const QString& nom, int largeur, int hauteur)
{
    return picture(nom, largeur, hauteur)->composite();
}

bool existe(const QString& nom)
{
    return !nom.isEmpty() && QFile::exists(chemin(nom)) && taille(nom).isValid();
}

QSize tailleNaturelle(const QString& nom)
{
    registre().demandes.insert(nom);
    const QSize s = taille(nom);
    if (!s.isValid()) signalerManquant(nom);
    return s;
}

QStringList noms()
{
    chemin(QString());
    QStringList liste;
    for (const QString& f : QDir(kDossier).entryList({QStringLiteral("*") + kSuffixe}, QDir::Files))
        liste << f.chopped(kSuffixe.size());
    liste.sort();
    return liste;
}

QStringList demandes()
{
    QStringList l(registre().demandes.begin(), registre().demandes.end());
    l.sort();
    return l;
}

QStringList manquants()
{
    QStringList l(registre().manquants.begin(), registre().manquants.end());
    l.sort();
    return l;
}

}  // namespace images
