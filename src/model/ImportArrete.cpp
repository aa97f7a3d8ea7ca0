#include "model/ImportArrete.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/db/Database.h"
#include "framework/io/FolderItem.h"

#include <QStringList>

#include <cstdlib>
#include <utility>

namespace importArrete {

namespace fs = std::filesystem;

namespace {

// IMPORT of the package by the rule of every package folder (never through a link out of it); empty when the
// project has none that is a real folder and `creer` is false, or it cannot be made.
fs::path dossierImport(bool creer)
{
    const fw::FolderItem d = fw::itemInside(etat().CheminProjet, QStringLiteral("IMPORT"));
    if (!d.IsValid()) return {};
    std::error_code ec;
    if (creer && !fs::exists(fs::symlink_status(d.path(), ec))) fs::create_directory(d.path(), ec);
    return fs::is_directory(fs::symlink_status(d.path(), ec)) ? d.path() : fs::path();
}

fs::path copieGardee(bool creer)
{
    const fs::path d = dossierImport(creer);
    return d.empty() ? fs::path() : d / "avant-import";
}

// A count as the texts write it: its thousands apart ("2 000"), by a space that never breaks the number.
QString enChiffres(int n)
{
    QString chiffres = QString::number(std::abs(n));
    for (int i = int(chiffres.size()) - 3; i > 0; i -= 3) chiffres.insert(i, QChar(0x00A0));
    return n < 0 ? QLatin1Char('-') + chiffres : chiffres;
}

bool fichierReel(const fs::path& p)
{
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(fs::symlink_status(p, ec));
}

// The stop said at this opening of the project, and seen by the user: done with at the project's close.
bool avisVu_ = false;

}  // namespace

fs::path noter(const fs::path& copie, int faites, int total, bool pages)
{
    AppState& a = etat();
    if (!a.dbProjet || !a.CheminProjet.IsValid()) return {};
    fs::path gardee;
    const fs::path vers = copieGardee(true);
    if (!vers.empty() && fichierReel(copie)) {
        std::error_code ec;
        // A former stop's copy that no row named any more is replaced (a link there goes itself, never followed).
        fs::remove(vers, ec);
        fs::rename(copie, vers, ec);
        if (!ec) gardee = vers;
    }
    const QString valeur = QString::number(faites) + QLatin1Char('/') + QString::number(total) + QLatin1Char('/') +
                           (pages ? QStringLiteral("pages") : QStringLiteral("images"));
    projet::ecrireLigneInfo(*a.dbProjet, kLigne, valeur);
    // This stop takes the place of one said at the opening: it is still to be seen.
    avisVu_ = false;
    return gardee;
}

QString reprendre()
{
    AppState& a = etat();
    if (!a.dbProjet || !a.CheminProjet.IsValid()) return {};
    const fs::path copie = copieGardee(false);
    const std::optional<QString> ligne = projet::lireInfo(*a.dbProjet, kLigne);
    const auto oterCopie = [&copie] {
        std::error_code ec;
        if (!copie.empty()) fs::remove(copie, ec);
    };
    avisVu_ = false;
    if (!ligne) {
        oterCopie();
        return {};
    }
    // The row and the copy stay until the notice has been seen in a run that closes the project (fermer): a
    // run killed before that says it again, with its undo, at the next opening.
    const QStringList morceaux = ligne->split(QLatin1Char('/'));
    const int faites = morceaux.value(0).toInt(), total = morceaux.value(1).toInt();
    const bool pages = morceaux.value(2) == QLatin1String("pages");
    QString avis = (pages ? tradErreurs::TimportArretePages() : tradErreurs::TimportArreteImages()).arg(enChiffres(faites), enChiffres(total));
    if (fichierReel(copie) && historique::addHistoriqueAnterieur(copie))
        avis += QLatin1Char(' ') +
                tradErreurs::TimportArreteAnnulable().arg(tradMenuWinGen::Tedition() + QStringLiteral(" ▸ ") +
                                                          tradGeneral::Tannuler());
    return avis;
}

void avisVu() { avisVu_ = true; }

void fermer()
{
    if (!std::exchange(avisVu_, false)) return;
    AppState& a = etat();
    if (!a.dbProjet || !a.CheminProjet.IsValid()) return;
    // Undone, the base is the copy, which has no row: only the copy goes.
    a.dbProjet->SQLExecute(QStringLiteral("delete from info where id=") + QString::number(kLigne));
    if (!a.dbProjet->Commit()) return;
    const fs::path copie = copieGardee(false);
    std::error_code ec;
    if (!copie.empty()) fs::remove(copie, ec);
}

}  // namespace importArrete
