#include "controls/Images.h"

#include "framework/graphics/Picture.h"
#include "framework/threads/WorkerPool.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QtGlobal>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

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

QString cleDe(const QString& nom, int largeur, int hauteur, double r)
{
    return nom + QLatin1Char('@') + QString::number(largeur) + QLatin1Char('x') + QString::number(hauteur) +
           QLatin1Char('*') + QString::number(r);
}

// A drawing asked ahead: taken by the first of a worker and the one who asks for it.
struct Avance {
    enum Phase { Attente, EnCours, Faite };
    std::mutex verrou;
    std::condition_variable faite;
    Phase phase = Attente;
    std::shared_ptr<fw::Picture> dessin;

    // False when someone else took it first.
    bool prendre()
    {
        const std::lock_guard<std::mutex> garde(verrou);
        if (phase != Attente) return false;
        phase = EnCours;
        return true;
    }
    void finir(std::shared_ptr<fw::Picture> d)
    {
        {
            const std::lock_guard<std::mutex> garde(verrou);
            dessin = std::move(d);
            phase = Faite;
        }
        faite.notify_all();
    }
    std::shared_ptr<fw::Picture> attendre()
    {
        std::unique_lock<std::mutex> garde(verrou);
        faite.wait(garde, [this] { return phase == Faite; });
        return dessin;
    }
};

// Only the thread that asks for pictures (the main one) reads and writes this; the workers hold their Avance.
struct Avances {
    QHash<QString, std::shared_ptr<Avance>> parCle;
    std::vector<fw::Task<void>> taches;
};
Avances& avances()
{
    static Avances a;
    return a;
}

// As the toolkit ends, before the run's statics go: the drawings not begun are begun by no worker any more, and
// those being drawn are waited for. A worker still drawing while the statics went drew with the toolkit's own
// state freed (a crash at the run's end, once the workers had fallen behind).
bool& finAttendue()
{
    static bool attendue = false;
    return attendue;
}
void finirAvances()
{
    Avances& a = avances();
    for (const std::shared_ptr<Avance>& avance : std::as_const(a.parCle)) avance->prendre();
    a.taches.clear();
    a.parCle.clear();
    finAttendue() = false;
}

// The drawing asked ahead under `cle`, taken out of the list: drawn here when no worker has begun it, waited for
// when one has; null when it was not asked ahead.
std::optional<std::shared_ptr<fw::Picture>> priseAvance(const QString& cle, const QString& chemin, QSize taille, double r)
{
    Avances& a = avances();
    const auto it = a.parCle.find(cle);
    if (it == a.parCle.end()) return std::nullopt;
    const std::shared_ptr<Avance> avance = *it;
    a.parCle.erase(it);
    std::shared_ptr<fw::Picture> dessin;
    if (avance->prendre()) dessin = fw::Picture::OpenVector(chemin, taille.width(), taille.height(), r);
    else dessin = avance->attendre();
    // Every one taken: the workers' tasks are over (or never begun), and go.
    if (a.parCle.isEmpty()) a.taches.clear();
    return dessin;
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
    const QString cle = cleDe(nom, largeur, hauteur, r);
    auto it = reg.dessins.constFind(cle);
    if (it != reg.dessins.constEnd()) return *it;

    const QString fichier = chemin(nom);
    const std::optional<std::shared_ptr<fw::Picture>> avance = priseAvance(cle, fichier, QSize(largeur, hauteur), r);
    std::shared_ptr<fw::Picture> pic = avance ? *avance : fw::Picture::OpenVector(fichier, largeur, hauteur, r);
    if (!pic) {
        signalerManquant(nom);
        QImage vide(qRound(largeur * r), qRound(hauteur * r), QImage::Format_ARGB32_Premultiplied);
        vide.fill(Qt::transparent);
        vide.setDevicePixelRatio(r);
        pic = std::make_shared<fw::Picture>(std::move(vide));
    }
    return *reg.dessins.insert(cle, pic);
}

void preparer(const std::vector<Demande>& demandes)
{
    // The pool first: made before the list, it outlives the list's tasks at the run's end.
    fw::WorkerPool& pool = fw::WorkerPool::instance();
    const double r = ratio();
    Registre& reg = registre();
    Avances& a = avances();
    if (!finAttendue() && QCoreApplication::instance()) {
        qAddPostRoutine(&finirAvances);
        finAttendue() = true;
    }
    for (const Demande& d : demandes) {
        const int largeur = std::max(d.largeur, 1), hauteur = std::max(d.hauteur, 1);
        const QString cle = cleDe(d.nom, largeur, hauteur, r);
        if (reg.dessins.contains(cle) || a.parCle.contains(cle)) continue;
        auto avance = std::make_shared<Avance>();
        a.parCle.insert(cle, avance);
        a.taches.push_back(pool.submit([avance, fichier = chemin(d.nom), largeur, hauteur, r] {
            if (avance->prendre()) avance->finir(fw::Picture::OpenVector(fichier, largeur, hauteur, r));
        }));
    }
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
