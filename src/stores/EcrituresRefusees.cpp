/*
 * Turns failed database writes into messages for the user and lines in the log. Storage failures
 * arrive through the framework's hook, which keeps the first as a pending note and posts a
 * zero-delay timer; the timer tells the note if it is still there. An edit that reports its own
 * failure before then takes the note and uses its reason, which leaves the timer nothing to say.
 * The note and the timer flag are the state these paths share.
 */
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

namespace {

QString raisonStockage(fw::DbFailure f)
{
    using F = fw::DbFailure;
    switch (f) {
    case F::DiskFull: return tradErreurs::TdisquePlein();
    case F::PageLimit: return tradErreurs::TbasePagesLimite();
    case F::ReadOnly: return tradErreurs::TbaseLectureSeule();
    case F::DiskError: return tradErreurs::TerreurDisque();
    default: return tradErreurs::TecritureImpossible();
    }
}

}  // namespace

QString raisonEcritureBase(int code) { return raisonStockage(fw::dbFailureOf(code)); }

QString raisonEcritureBase(const EchecBase& echec)
{
    using R = fw::RuleRefusal::Rule;
    if (!echec.raison.isEmpty()) return echec.raison;
    const fw::RuleRefusal regle = fw::ruleRefusalOf(echec.codeEtendu, echec.texte);
    // A refusal by a rule goes on from here: either the failure is a constraint one, or
    // ruleRefusalOf recognised a rule. Anything else, such as a full disk, gets the plain storage
    // reason.
    if (echec.echec != fw::DbFailure::Constraint && regle.rule == R::None) return raisonStockage(echec.echec);
    // What the base lacks is no rule to take out.
    if (regle.rule == R::MissingTable) return tradErreurs::TtableManquante().arg(regle.table);
    if (regle.rule == R::MissingRow) return tradErreurs::TligneDisparue().arg(regle.table);
    QString raison;
    switch (regle.rule) {
    case R::Ignored: raison = tradErreurs::TrefusIgnore().arg(regle.object, regle.table); break;
    // This case and the next have already returned above and never get here.
    case R::MissingTable:
    case R::MissingRow:
    case R::Trigger: raison = tradErreurs::TrefusDeclencheur().arg(regle.object); break;
    case R::Check: raison = tradErreurs::TrefusVerification().arg(regle.object); break;
    case R::Unique: raison = tradErreurs::TrefusUnicite().arg(regle.object); break;
    case R::NotNull: raison = tradErreurs::TrefusNonNul().arg(regle.object); break;
    case R::ForeignKey: raison = tradErreurs::TrefusCleEtrangere(); break;
    case R::None:
    // When the refusal names no object, SQLite's own text takes its place.
    case R::Other: raison = tradErreurs::TrefusRegle().arg(regle.object.isEmpty() ? echec.texte : regle.object); break;
    }
    return raison + QLatin1Char(' ') + tradErreurs::TrefusRegleRetirer();
}

namespace {

// The last failure for want of storage, until it is told.
struct Echec {
    std::filesystem::path fichier;
    fw::DbFailure echec = fw::DbFailure::None;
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

void dire(const QString& titre, const std::filesystem::path& fichier, const QString& raison)
{
    if (!etatExiste()) return;
    etat().messageAlert(message(titre, QString::fromStdString(fichier.string()), raison), QString(), 0);
}

void signalerEnAttente()
{
    // Flag and note are cleared before the message is shown, so a failure that arrives while it is
    // up is noted afresh and gets its own timer.
    signalementPrevu() = false;
    const std::optional<Echec> e = enAttente();
    enAttente().reset();
    if (e) dire(tradErreurs::TenregistrementImpossible(), e->fichier, raisonStockage(e->echec));
}

}  // namespace

void surveillerEcritures(bool actif)
{
    enAttente().reset();
    if (!actif) {
        fw::setStorageFailureHook({});
        return;
    }
    fw::setStorageFailureHook([](const std::filesystem::path& fichier, fw::DbFailure echec, int code,
                                 const QString& texte) {
        journal(QStringLiteral("base"), code, QString::fromStdString(fichier.string()) + QStringLiteral(": ") + texte);
        // Several statements of one action failing in a row are one failure for the user.
        if (!enAttente()) enAttente() = Echec{fichier, echec};
        // With a timer already posted, the note just waits for it. Without an application object
        // no timer is posted, and the note stays until a later report takes it or it is cleared.
        if (signalementPrevu() || !QCoreApplication::instance()) return;
        signalementPrevu() = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { signalerEnAttente(); });
    });
}

EchecBase echecDe(const fw::Database& db)
{
    return {db.DatabaseFile, db.ErrorCode(), db.ExtendedErrorCode(), db.Failure(), db.ErrorMessage()};
}

EchecBase echecDe(const fw::Database& db, const QString& raison)
{
    EchecBase e = echecDe(db);
    e.raison = raison;
    return e;
}

void signalerEchecEcriture(const EchecBase& echec, const QString& lieu, const QString& titre)
{
    const QString entete = titre.isEmpty() ? tradErreurs::TmodificationNonEnregistree() : titre;
    // Taking the note here is what keeps the timer from telling the same failure again.
    const std::optional<Echec> e = enAttente();
    enAttente().reset();
    journal(lieu, echec.code, QString::fromStdString(echec.fichier.string()) + QStringLiteral(": ") + echec.texte);
    // The failure for want of storage behind it, when there was one, gives the reason.
    if (e) return dire(entete, e->fichier, raisonStockage(e->echec));
    dire(entete, echec.fichier, raisonEcritureBase(echec));
}

void signalerEchecEcriture(fw::Database& db, const QString& lieu, const QString& titre)
{
    signalerEchecEcriture(echecDe(db), lieu, titre);
}

void ecritureRefusee(fw::Database& db, const QString& lieu, const QString& raison)
{
    // The failure is read from the connection before the other overload rolls back, since the
    // rollback would replace the error it holds.
    ecritureRefusee(db, echecDe(db, raison), lieu);
}

void ecritureRefusee(fw::Database& db, const EchecBase& echec, const QString& lieu)
{
    db.Rollback();
    signalerEchecEcriture(echec, lieu);
}

void oublierEchecNote() { enAttente().reset(); }

}  // namespace erreurs
