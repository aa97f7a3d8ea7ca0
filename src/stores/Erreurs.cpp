/*
 * Chooses the translated sentence that explains a file, media, XML or database failure, and
 * assembles headline, path and reason into one message. The functions that return a reason either
 * test the file themselves or map the state a failed operation left behind. raisonImage and
 * raisonBase begin with raisonFichier, so that a missing or unreadable file is named as such
 * before its content is blamed. Where nothing is found wrong they return an empty string, and
 * message leaves out an empty path or reason.
 */
#include "stores/Erreurs.h"

#include "framework/graphics/Picture.h"

#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"
#include "framework/xml/XmlDocument.h"

#include <QDebug>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace erreurs {

namespace {

const QChar kCR(13);

// The name goes into the SQL text between apostrophes, so it must not contain one. A query that
// fails counts as no such table.
bool tableExiste(fw::Database& db, const QString& table)
{
    auto rs = db.SQLSelect(QStringLiteral("select name from main.sqlite_master where type='table' and name='") + table +
                           QLatin1Char('\''));
    return rs && !rs->EOF_();
}

}  // namespace

QString message(const QString& titre, const QString& chemin, const QString& raison)
{
    QString t = titre;
    // The path is set off by two returns but the reason by one, so without a path the reason
    // stands directly under the headline.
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

QString cheminBase(const fw::FolderItem& package)
{
    return package.IsValid() && !package.Exists() ? package.AbsolutePath() : cheminDans(package, QStringLiteral("base"));
}

QString raisonFichier(const fw::FolderItem& f)
{
    namespace fs = std::filesystem;
    if (!f.IsValid()) return tradErreurs::ThorsDuProjet();
    std::error_code ec;
    // status follows links, so a link is judged by its target and a broken one is reported as not
    // found. The kind is tested before access because a readable folder would pass the access
    // test.
    const fs::file_status st = fs::status(f.path(), ec);
    if (!fs::exists(st)) return tradErreurs::Tintrouvable();
    if (!fs::is_regular_file(st)) return tradErreurs::TpasUnFichier();
    if (::access(f.path().c_str(), R_OK) != 0) return tradErreurs::TaccesRefuse();
    return {};
}

QString raisonImage(const fw::FolderItem& f, bool* tropGrande)
{
    if (tropGrande) *tropGrande = false;
    if (QString r = raisonFichier(f); !r.isEmpty()) return r;
    fw::Picture::OpenFailure pourquoi;
    QSize taille;
    if (fw::Picture::Open(f.NativePath(), pourquoi, &taille)) return {};
    // Only an oversized picture is told with its dimensions; other failures to open are told as
    // not being a picture.
    if (pourquoi != fw::Picture::OpenFailure::TooLarge) return tradErreurs::TpasUneImage();
    if (tropGrande) *tropGrande = true;
    return tradErreurs::TimageTropGrande().arg(taille.width()).arg(taille.height());
}

QString raisonXml(const fw::XmlDocument& doc)
{
    using E = fw::XmlError;
    QString raison;
    switch (doc.ErrorKind()) {
    case E::None: return {};
    case E::NoElement: raison = tradErreurs::TxmlAucunElement(); break;
    case E::Unfinished: raison = tradErreurs::TxmlInacheve(); break;
    case E::TagMismatch: raison = tradErreurs::TxmlBalisesCroisees(); break;
    case E::BadTag: raison = tradErreurs::TxmlBalise(); break;
    case E::BadAttribute: raison = tradErreurs::TxmlAttribut(); break;
    case E::BadText: raison = tradErreurs::TxmlTexte(); break;
    case E::ManyRoots: raison = tradErreurs::TxmlRacines(); break;
    case E::Unreadable: return tradErreurs::TaccesRefuse();
    case E::Other: raison = tradErreurs::TxmlAutre(); break;
    }
    // The place is added only when a line is known, and never for these two kinds, which concern
    // the text as a whole.
    if (doc.ErrorLine() <= 0 || doc.ErrorKind() == E::NoElement || doc.ErrorKind() == E::ManyRoots) return raison;
    return tradErreurs::TxmlLieu().arg(raison).arg(doc.ErrorLine()).arg(doc.ErrorOffset());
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
    // No case above falls through to here; it serves a value outside those listed.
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
    case fw::MediaError::WriteFailed: {
        // The system's error number, as FFmpeg gives it (negative) or as the file writer does.
        const int e = r.systemError() ? r.systemError() : std::max(0, r.code);
        return e ? raisonEcriture(e) : tradErreurs::TecritureImpossible();
    }
    default: return tradErreurs::TconversionEchouee();
    }
}

QString raisonBase(const fw::FolderItem& base, fw::Database& db, bool connectee)
{
    const QString fichier = raisonFichier(base);
    if (!fichier.isEmpty()) return fichier;
    // SQLite can open a file without reading its content, so a connection alone proves little; the
    // query below is the first real test.
    if (!connectee || !db.IsConnected()) return tradErreurs::TbaseEndommagee();
    // A file that is no database answers no query at all.
    if (!db.SQLSelect(QStringLiteral("select count(*) from main.sqlite_master"))) return tradErreurs::TbaseEndommagee();
    // The tables are checked in this order, and the first one missing is the one named.
    for (const char* table : {"info", "diapositives"})
        if (!tableExiste(db, QLatin1String(table))) return tradErreurs::TtableManquante().arg(QLatin1String(table));
    return {};
}

QString raisonEcriture(int errnum)
{
    // A quota (EDQUOT) or a file size limit (EFBIG) reached is told as a full disk.
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return tradErreurs::TdisquePlein();
    case EACCES:
    case EPERM: return tradErreurs::TaccesRefuse();
    case EROFS: return tradErreurs::TdisqueLectureSeule();
    case ENODEV:
    case EISDIR:
    case ENXIO: return tradErreurs::TpasUnFichier();
    case ENOENT:
    case ENOTDIR: return tradErreurs::Tintrouvable();
    case EIO: return tradErreurs::TerreurDisque();
    default: return tradErreurs::TecritureImpossible();
    }
}

// Meant for after a select has failed: if the table is there, the database itself is blamed.
QString raisonSelection(fw::Database& db, const QString& table)
{
    // The names asked for are fixed texts and "d" with a slide's number.
    return tableExiste(db, table) ? tradErreurs::TbaseEndommagee() : tradErreurs::TtableManquante().arg(table);
}

void journal(const QString& lieu, int code, const QString& details)
{
    // noquote keeps Qt from putting the texts in quotes and escaping them in the log.
    qWarning().noquote() << QStringLiteral("Erreur n° %1 (%2)").arg(code).arg(lieu) << details;
}

}  // namespace erreurs
