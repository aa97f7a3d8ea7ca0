#include "app/Erreurs.h"

#include "app/App.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace erreurs {

namespace {

const QChar kCR(13);

bool tableExiste(fw::Database& db, const QString& table)
{
    auto rs = db.SQLSelect(QStringLiteral("select name from sqlite_master where type='table' and name='") + table +
                           QLatin1Char('\''));
    return rs && !rs->EOF_();
}

}  // namespace

QString message(const QString& titre, const QString& chemin, const QString& raison)
{
    QString t = titre;
    if (!chemin.isEmpty()) t += kCR + QString(kCR) + chemin;
    if (!raison.isEmpty()) t += kCR + raison;
    return t;
}

QString message(const QString& titre, const fw::FolderItem& fichier, const QString& raison)
{
    return message(titre, fichier.IsValid() ? fichier.AbsolutePath() : QString(), raison);
}

QString cheminDans(const fw::FolderItem& package, const QString& relatif)
{
    return package.AbsolutePath() + QLatin1Char('/') + relatif;
}

QString raisonFichier(const fw::FolderItem& f)
{
    namespace fs = std::filesystem;
    if (!f.IsValid()) return tradErreurs::ThorsDuProjet();
    std::error_code ec;
    const fs::file_status st = fs::status(f.path(), ec);
    if (!fs::exists(st)) return tradErreurs::Tintrouvable();
    if (!fs::is_regular_file(st)) return tradErreurs::TpasUnFichier();
    if (::access(f.path().c_str(), R_OK) != 0) return tradErreurs::TaccesRefuse();
    return {};
}

QString raisonAiff(const fw::AiffReader& r)
{
    using E = fw::AiffReader::Error;
    switch (r.error()) {
    case E::None: return {};
    case E::Missing: return tradErreurs::Tintrouvable();
    case E::NotAFile: return tradErreurs::TpasUnFichier();
    case E::Unreadable: return tradErreurs::TaccesRefuse();
    case E::Damaged: return tradErreurs::TaiffEndommage();
    case E::Unsupported: return tradErreurs::TaiffNonPris();
    case E::SampleRate: return tradErreurs::TfrequenceHorsLimites().arg(r.sampleRate());
    case E::Truncated: return tradErreurs::TsonTronque();
    }
    return tradErreurs::TaiffEndommage();
}

QString raisonMedia(const fw::MediaResult& r)
{
    switch (r.error) {
    case fw::MediaError::None: return {};
    case fw::MediaError::Unreadable:
        switch (r.systemError()) {
        case ENOENT: return tradErreurs::Tintrouvable();
        case ENODEV:
        case EISDIR: return tradErreurs::TpasUnFichier();
        case EACCES:
        case EPERM: return tradErreurs::TaccesRefuse();
        default: return tradErreurs::TpasUnSon();
        }
    case fw::MediaError::NoSound: return tradErreurs::TsansSon();
    case fw::MediaError::SampleRate: return tradErreurs::TfrequenceHorsLimites().arg(r.code);
    case fw::MediaError::EncoderMissing: return tradErreurs::TconvertisseurManquant();
    case fw::MediaError::DiskFull: return tradErreurs::TdisquePlein();
    case fw::MediaError::WriteFailed: return tradErreurs::TecritureImpossible();
    default: return tradErreurs::TconversionEchouee();
    }
}

QString raisonBase(const fw::FolderItem& base, fw::Database& db, bool connectee)
{
    const QString fichier = raisonFichier(base);
    if (!fichier.isEmpty()) return fichier;
    if (!connectee || !db.IsConnected()) return tradErreurs::TbaseEndommagee();
    // A file that is no database answers no query at all.
    if (!db.SQLSelect(QStringLiteral("select count(*) from sqlite_master"))) return tradErreurs::TbaseEndommagee();
    for (const char* table : {"info", "diapositives"})
        if (!tableExiste(db, QLatin1String(table))) return tradErreurs::TtableManquante().arg(QLatin1String(table));
    return {};
}

QString raisonEcriture(int errnum)
{
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return tradErreurs::TdisquePlein();
    case EACCES:
    case EPERM:
    case EROFS: return tradErreurs::TaccesRefuse();
    case ENODEV:
    case EISDIR:
    case ENXIO: return tradErreurs::TpasUnFichier();
    case ENOENT:
    case ENOTDIR: return tradErreurs::Tintrouvable();
    default: return tradErreurs::TecritureImpossible();
    }
}

QString raisonSelection(fw::Database& db, const QString& table)
{
    // The names asked for are fixed texts and "d" with a slide's number.
    return tableExiste(db, table) ? tradErreurs::TbaseEndommagee() : tradErreurs::TtableManquante().arg(table);
}

void journal(const QString& lieu, int code, const QString& details)
{
    qWarning().noquote() << QStringLiteral("Erreur n° %1 (%2)").arg(code).arg(lieu) << details;
}

QString raisonEcritureBase(int code)
{
    using F = fw::Database::Failure;
    switch (fw::Database::failureOf(code)) {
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
    if (!App::exists()) return;
    app().messageAlert(message(titre, QString::fromStdString(fichier.string()), raisonEcritureBase(code)), QString(), 0);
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
        fw::Database::setStorageFailureHook({});
        return;
    }
    fw::Database::setStorageFailureHook([](const std::filesystem::path& fichier, int code, const QString& texte) {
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

}  // namespace erreurs
