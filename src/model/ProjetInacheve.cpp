#include "model/ProjetInacheve.h"

#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/WaveformPicture.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace projet {

namespace {

constexpr int kInfoComplet = 3;
constexpr int kInfoDuree = 2;
constexpr int kInfoDureeBis = 4;
constexpr int kInfoLongueurMax = 40;
constexpr int kInfoProtection = 41;

std::optional<QString> ligne(fw::Database& db, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select valeur from info where id=") + QString::number(id));
    if (!rs || rs->EOF_()) return std::nullopt;
    return rs->IdxField(1).StringValue();
}

// Nothing there yet, or a regular file: what the finishing may write over.
bool inscriptible(const fw::FolderItem& f)
{
    std::error_code ec;
    const auto st = std::filesystem::status(f.path(), ec);
    return f.IsValid() && (!std::filesystem::exists(st) || std::filesystem::is_regular_file(st));
}

}  // namespace

bool marquerProjetComplet(fw::Database& db, double duree, int longueurMax, bool importSuit, int* code)
{
    const QString texteDuree = fw::Str(duree);
    const bool ok = ecrireLigneInfo(db, kInfoDuree, texteDuree) && ecrireLigneInfo(db, kInfoDureeBis, texteDuree) &&
                    ecrireLigneInfo(db, kInfoLongueurMax, QString::number(longueurMax)) &&
                    ecrireLigneInfo(db, kInfoProtection, QString()) &&
                    ecrireLigneInfo(db, kInfoComplet,
                                    importSuit ? QString::fromLatin1(kImportEnCours) : QStringLiteral("true"));
    if (!ok) {
        // Taken before the rollback clears it.
        if (code) *code = db.ErrorCode();
        db.Rollback();
        return false;
    }
    if (db.Commit()) return true;
    if (code) *code = db.ErrorCode();
    return false;
}

bool marquerImportFini(fw::Database& db) { return ecrireLigneInfo(db, kInfoComplet, QStringLiteral("true")); }

Achevement acheverProjet(fw::Database& db, const fw::FolderItem& package, const fw::FolderItem& son, double duree,
                         const ProgressionWF& progress)
{
    const QString nomWF = QStringLiteral("SONS/projetSon.wf");
    const QString nomImage = QStringLiteral("SONS/projetSon.pct");
    const fw::FolderItem wf = fw::itemInside(package, nomWF);
    const fw::FolderItem image = fw::itemInside(package, nomImage);
    const bool marque = fw::textEquals(ligne(db, kInfoComplet).value_or(QString()).trimmed(), QStringLiteral("true"));
    auto echec = [&](const QString& fichier, const QString& raison, const QString& details = QString()) {
        Achevement a;
        a.ok = false;
        a.inacheve = !marque;
        a.fichier = fichier;
        a.raison = raison;
        a.details = details;
        return a;
    };
    // What the import would have made of it is not known: the project is not made complete from its sound.
    if (fw::textEquals(ligne(db, kInfoComplet).value_or(QString()).trimmed(), QString::fromLatin1(kImportEnCours)))
        return echec(package.AbsolutePath(), tradErreurs::TimportInacheve());
    // Something that is no file in their place is named, complete project or not: it is never opened.
    for (const auto& [f, nom] : {std::pair{wf, nomWF}, std::pair{image, nomImage}})
        if (!inscriptible(f)) return echec(erreurs::cheminDans(package, nom), erreurs::raisonFichier(f));

    Achevement res;
    const int longueurMax = fw::toInt(fw::Val(ligne(db, kInfoLongueurMax).value_or(QStringLiteral("0"))));
    res.longueurMax = longueurMax;
    const std::int64_t longueur = wf.RegularFile() ? wf.Length() : -1;
    const bool wfEntier = longueur >= 0 && longueur % kOctetsEnregistrementWF == 0 &&
                          longueur / kOctetsEnregistrementWF >= (longueurMax > 0 ? std::int64_t(longueurMax) + 1 : 0);
    if (marque && wfEntier && image.RegularFile()) return res;

    // What can not be made again stops an unfinished project; a complete one (on a read-only disk, say) opens
    // without it, as it did, and the log says why.
    auto manque = [&](const QString& fichier, const QString& raison, const QString& details) {
        if (!marque) return echec(fichier, raison, details);
        erreurs::journal(QStringLiteral("projet.acheverProjet"), 0, fichier + QStringLiteral(": ") + details);
        return res;
    };
    int dernier = longueurMax;
    if (!marque || !wfEntier) {
        const WaveformResult w = ecrireWaveform(son.AbsolutePath(), wf.AbsolutePath(), progress);
        if (!w.ok) return manque(w.fichier, w.raison, w.errorText);
        dernier = w.longueurMax;
    }
    const DessinWFResult d = dessinerPictures(wf, image, dernier);
    if (!d.ok)
        return manque(image.AbsolutePath(), d.raison.isEmpty() ? tradErreurs::TecritureImpossible() : d.raison,
                      d.errorText);

    if (!marque) {
        // The movie's row, which the waveform picture step adds for a sound project (a movie whose copy was
        // stopped is not known: the project goes on as a sound project).
        const bool film = ligne(db, kInfoVideo).has_value() || insererInfoFilm(db, QString());
        int code = film ? 0 : db.ErrorCode();
        if (!film || !marquerProjetComplet(db, duree, dernier, false, &code))
            return echec(QString::fromStdString(db.DatabaseFile.string()), erreurs::raisonEcritureBase(code),
                         db.ErrorMessage());
    } else if (dernier != longueurMax) {
        if (!ecrireLigneInfo(db, kInfoLongueurMax, QString::number(dernier)) || !db.Commit())
            return manque(QString::fromStdString(db.DatabaseFile.string()), erreurs::raisonEcritureBase(db.ErrorCode()),
                          db.ErrorMessage());
    }
    res.acheve = true;
    res.longueurMax = dernier;
    return res;
}

}  // namespace projet
