#include "stores/EcrituresRefusees.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/db/StorageFailure.h"

#include <QCoreApplication>
#include <QTimer>

#include <optional>

namespace erreurs {

QString raisonEcritureBase(int code)
{
    using F = fw::DbFailure;
    switch (fw::dbFailureOf(code)) {
    case F::DiskFull: return tradErreurs::TdisquePlein();
    case F::ReadOnly: return tradErreurs::TbaseLectureSeule();
    case F::DiskError: return tradErreurs::TerreurDisque();
    default: return tradErreurs::TecritureImpossible();
    }
}

namespace {

// The last failure for want of storage, until it is told.
struct Echec {
    std::filesystem::path fichier;
    int code = 0;
};
std::optional<Echec>& enAttente()
{
    static std::optional<Echec> e;
    return e;
}
bool& signalementPrevu()
{
    static bool prevu = false;
    return prevu;
}

void dire(const QString& titre, const std::filesystem::path& fichier, int code)
{
    if (!etatExiste()) return;
    etat().messageAlert(message(titre, QString::fromStdString(fichier.string()), raisonEcritureBase(code)), QString(), 0);
}

void signalerEnAttente()
{
    signalementPrevu() = false;
    const std::optional<Echec> e = enAttente();
    enAttente().reset();
    if (e) dire(tradErreurs::TenregistrementImpossible(), e->fichier, e->code);
}

}  // namespace

void surveillerEcritures(bool actif)
{
    enAttente().reset();
    if (!actif) {
        fw::setStorageFailureHook({});
        return;
    }
    fw::setStorageFailureHook([](const std::filesystem::path& fichier, int code, const QString& texte) {
        journal(QStringLiteral("base"), code, QString::fromStdString(fichier.string()) + QStringLiteral(": ") + texte);
        // Several statements of one action failing in a row are one failure for the user.
        if (!enAttente()) enAttente() = Echec{fichier, code};
        if (signalementPrevu() || !QCoreApplication::instance()) return;
        signalementPrevu() = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { signalerEnAttente(); });
    });
}

EchecBase echecDe(const fw::Database& db) { return {db.DatabaseFile, db.ErrorCode(), db.ErrorMessage()}; }

void signalerEchecEcriture(const EchecBase& echec, const QString& lieu, const QString& titre)
{
    const QString entete = titre.isEmpty() ? tradErreurs::TmodificationNonEnregistree() : titre;
    const std::optional<Echec> e = enAttente();
    enAttente().reset();
    journal(lieu, echec.code, QString::fromStdString(echec.fichier.string()) + QStringLiteral(": ") + echec.texte);
    // The failure for want of storage behind it, when there was one, gives the reason.
    if (e) return dire(entete, e->fichier, e->code);
    dire(entete, echec.fichier, echec.code);
}

void signalerEchecEcriture(fw::Database& db, const QString& lieu, const QString& titre)
{
    signalerEchecEcriture(echecDe(db), lieu, titre);
}

void oublierEchecNote() { enAttente().reset(); }

}  // namespace erreurs
