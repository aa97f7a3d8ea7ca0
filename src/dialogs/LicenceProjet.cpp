#include "dialogs/LicenceProjet.h"

#include "app/CommandesOutils.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"
#include "texts/tradWinLicence.h"

#include "framework/db/Database.h"

namespace licence {

namespace {

constexpr int kActive = 92;

bool drapeau(fw::Database& db, int id) { return projet::lectureDrapeau(projet::lireInfo(db, id).value_or(QString())); }

QString texteDrapeau(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

bool ecrire(fw::Database& db, int id, bool v)
{
    if (!projet::ecrireLigneInfo(db, id, texteDrapeau(v))) return false;
    return db.Commit();
}

}  // namespace

int page(const Clauses& c)
{
    if (!c.commercial && !c.nonCommercial) return -1;
    const int usage = c.commercial ? 0 : 1;
    if (c.modifications) return usage;
    if (c.partage) return 2 + usage;
    if (c.sansModification) return 4 + usage;
    return -1;
}

QString badge(int page) { return page >= 0 && page <= 5 ? QStringLiteral("cc1%1").arg(page) : QString(); }

QString adresseContrat(int page)
{
    // The deed texts run with the modifications choice changing fastest, the pages with the commercial one.
    static QString (*const adresses[6])() = {tradWinLicence::Turl1, tradWinLicence::Turl4, tradWinLicence::Turl2,
                                             tradWinLicence::Turl5, tradWinLicence::Turl3, tradWinLicence::Turl6};
    return page >= 0 && page <= 5 ? adresses[page]() : QString();
}

void ouvrirContrat(int page) { commandes::ouvrirAdresseWeb(adresseContrat(page)); }

bool active(fw::Database& db) { return drapeau(db, kActive); }

Clauses lire(fw::Database& db)
{
    Clauses c;
    c.commercial = drapeau(db, 93);
    c.nonCommercial = drapeau(db, 94);
    c.modifications = drapeau(db, 95);
    c.partage = drapeau(db, 96);
    c.sansModification = drapeau(db, 97);
    return c;
}

bool activer(fw::Database& db, const Clauses& c)
{
    return ecrire(db, kActive, true) && ecrire(db, 93, c.commercial) && ecrire(db, 94, c.nonCommercial) &&
           ecrire(db, 95, c.modifications) && ecrire(db, 96, c.partage) && ecrire(db, 97, c.sansModification);
}

bool desactiver(fw::Database& db) { return ecrire(db, kActive, false); }

}  // namespace licence
