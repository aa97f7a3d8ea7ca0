#include "model/ProjectSettingsDefaults.h"

#include "model/LignesInfo.h"
#include "stores/EcrituresRefusees.h"

#include "framework/core/Color.h"
#include "framework/db/Database.h"

#include <QMutex>
#include <QRandomGenerator>

#include <iterator>

#include <pwd.h>
#include <unistd.h>

namespace projet {

namespace {

// Where a row's default comes from.
enum class Valeur { Fixe, NomSon, Chemin, MLA, Noir, Date, Utilisateur, TailleSon, Numero, Version, Plus };

struct Ligne {
    int id;
    Valeur valeur;
    const char* texte;  // the value of a Fixe row
};

// Every row 1..112 with its default, in row order ("Plus": added later by the creation chain).
const Ligne kLignes[] = {
    {1, Valeur::Fixe, "1"},
    {2, Valeur::Fixe, "120"},
    {3, Valeur::Fixe, "false"},
    {4, Valeur::Fixe, "0"},
    {5, Valeur::NomSon, ""},
    {6, Valeur::Fixe, "0"},
    {7, Valeur::Fixe, "0"},
    {8, Valeur::Fixe, "0"},
    {9, Valeur::Fixe, "0"},
    {10, Valeur::Fixe, "true"},
    {11, Valeur::Fixe, "false"},
    {12, Valeur::Fixe, "1"},
    {13, Valeur::Fixe, "false"},
    {14, Valeur::Fixe, "true"},
    {15, Valeur::Fixe, "true"},
    {16, Valeur::Fixe, "true"},
    {17, Valeur::Fixe, "false"},
    {18, Valeur::Fixe, "false"},
    {19, Valeur::Fixe, "0"},
    {20, Valeur::Fixe, "0"},
    {21, Valeur::Fixe, "0"},
    {22, Valeur::Fixe, "5"},
    {23, Valeur::Chemin, ""},
    {24, Valeur::Fixe, "0"},
    {25, Valeur::MLA, ""},
    {26, Valeur::Fixe, "true"},
    {27, Valeur::Fixe, "false"},
    {28, Valeur::Fixe, "false"},
    {29, Valeur::Fixe, "false"},
    {30, Valeur::Fixe, "false"},
    {31, Valeur::Fixe, "false"},
    {32, Valeur::Fixe, "false"},
    {33, Valeur::Fixe, "0"},
    {34, Valeur::Fixe, "0"},
    {35, Valeur::Fixe, "0"},
    {36, Valeur::Fixe, "0"},
    {37, Valeur::Fixe, "0"},
    {38, Valeur::Fixe, "0"},
    {39, Valeur::Fixe, "true"},
    {40, Valeur::Fixe, "0"},
    {41, Valeur::Fixe, ""},
    {42, Valeur::Fixe, "false"},
    {43, Valeur::Fixe, "false"},
    {44, Valeur::Noir, ""},
    {45, Valeur::Fixe, "false"},
    {46, Valeur::Fixe, "100"},
    {47, Valeur::Fixe, "true"},
    {48, Valeur::Fixe, "false"},
    {49, Valeur::Fixe, "false"},
    {50, Valeur::Fixe, "true"},
    {51, Valeur::Date, ""},
    {52, Valeur::Date, ""},
    {53, Valeur::Utilisateur, ""},
    {54, Valeur::Fixe, ""},
    {55, Valeur::Fixe, ""},
    {56, Valeur::Fixe, ""},
    {57, Valeur::Fixe, ""},
    {58, Valeur::Fixe, ""},
    {59, Valeur::Fixe, ""},
    {60, Valeur::Fixe, ""},
    {61, Valeur::TailleSon, ""},
    {62, Valeur::NomSon, ""},
    {63, Valeur::Fixe, "0"},
    {64, Valeur::Fixe, "false"},
    {65, Valeur::Fixe, "false"},
    {66, Valeur::Fixe, "false"},
    {67, Valeur::Fixe, "false"},
    {68, Valeur::Fixe, "false"},
    {69, Valeur::Fixe, "true"},
    {70, Valeur::Plus, ""},
    {71, Valeur::Plus, ""},
    {72, Valeur::Fixe, "0"},
    {73, Valeur::Numero, ""},
    {74, Valeur::Fixe, "false"},
    {75, Valeur::Fixe, "false"},
    {76, Valeur::Fixe, "false"},
    {77, Valeur::Fixe, "true"},
    {78, Valeur::Fixe, "true"},
    {79, Valeur::Fixe, "true"},
    {80, Valeur::Fixe, "true"},
    {81, Valeur::Fixe, "true"},
    {82, Valeur::Fixe, "true"},
    {83, Valeur::Fixe, "true"},
    {84, Valeur::Fixe, "true"},
    {85, Valeur::Fixe, "false"},
    {86, Valeur::Fixe, "0"},
    {87, Valeur::Fixe, "0"},
    {88, Valeur::Fixe, "true"},
    {89, Valeur::Fixe, "0"},
    {90, Valeur::Version, ""},
    {91, Valeur::Fixe, ""},
    {92, Valeur::Fixe, "false"},
    {93, Valeur::Fixe, "true"},
    {94, Valeur::Fixe, "false"},
    {95, Valeur::Fixe, "true"},
    {96, Valeur::Fixe, "false"},
    {97, Valeur::Fixe, "false"},
    {98, Valeur::Plus, ""},
    {99, Valeur::Fixe, "false"},
    {100, Valeur::Fixe, ""},
    {101, Valeur::Fixe, "true"},
    {102, Valeur::Fixe, "false"},
    {103, Valeur::Fixe, "60"},
    {104, Valeur::Fixe, "0"},
    {105, Valeur::Fixe, "0"},
    {106, Valeur::Fixe, "true"},
    {107, Valeur::Fixe, "false"},
    {108, Valeur::Fixe, "true"},
    {109, Valeur::Fixe, "0"},
    {110, Valeur::Fixe, "false"},
    // The time line's sonogram page labels and dates: rows of their own, since rows 105 and 106 already hold the
    // other view's annotation mode and the sonogram folder.
    {111, Valeur::Fixe, "true"},
    {112, Valeur::Fixe, "false"},
};
static_assert(std::size(kLignes) == kInfoDerniere);

const Ligne* ligne(int id) {
    if (id < kInfoPremiere || id > kInfoDerniere) return nullptr;
    return &kLignes[id - 1];
}

}  // namespace

QString nomUtilisateur() {
    // The account's name from the password database, as the old system service gave it; $USER when the
    // account has no entry there (containers, some sandboxes).
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

QString numeroProjet(const fw::Date& quand) {
    // The old number (day, month, year, hour... without padding) let two moments share digits. Zero-padded fields
    // in a fixed order cannot, and the random part keeps two projects of the same second apart. 19 digits: still
    // a whole number that fits in 64 bits for a reader that parses it.
    static QMutex garde;
    static QString dernier;
    const QString base = QStringLiteral("%1%2%3%4%5%6")
                             .arg(quand.Year(), 4, 10, QLatin1Char('0'))
                             .arg(quand.Month(), 2, 10, QLatin1Char('0'))
                             .arg(quand.Day(), 2, 10, QLatin1Char('0'))
                             .arg(quand.Hour(), 2, 10, QLatin1Char('0'))
                             .arg(quand.Minute(), 2, 10, QLatin1Char('0'))
                             .arg(quand.Second(), 2, 10, QLatin1Char('0'));
    QMutexLocker lock(&garde);
    QString numero;
    do {
        numero = base + QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(100000), 5, 10, QLatin1Char('0'));
    } while (numero == dernier);
    dernier = numero;
    return numero;
}

QString texteDate(const fw::Date& d) { return d.SQLDateTime(); }

QString texteVersion(int majeure, int mineure, int corrective) {
    return QString::number(majeure) + QString::number(mineure) + QString::number(corrective);
}

InfoContexte completerContexte(InfoContexte ctx) {
    if (ctx.date.TotalSeconds() == 0) ctx.date = fw::Date::Now();
    if (ctx.utilisateur.isEmpty()) ctx.utilisateur = nomUtilisateur();
    // Its own reading of the clock, as the number always had.
    if (ctx.numFichier.isEmpty()) ctx.numFichier = numeroProjet(fw::Date::Now());
    return ctx;
}

bool infoEcriteALaCreation(int id) {
    const Ligne* l = ligne(id);
    return l && l->valeur != Valeur::Plus;
}

QString valeurInfoParDefaut(int id, const InfoContexte& ctx) {
    const Ligne* l = ligne(id);
    if (!l) return QString();
    switch (l->valeur) {
        case Valeur::Fixe: return QString::fromUtf8(l->texte);
        case Valeur::NomSon: return ctx.fsonName;
        case Valeur::TailleSon: return ctx.fsonTaille;
        case Valeur::Chemin: return ctx.importSon ? QString() : ctx.fsonChemin;
        case Valeur::MLA: return ctx.MLA ? QStringLiteral("true") : QStringLiteral("false");
        case Valeur::Noir: return fw::Color::RGB(0, 0, 0).ToText();
        case Valeur::Date:
            return texteDate(ctx.date.TotalSeconds() == 0 ? fw::Date::Now() : ctx.date);
        case Valeur::Utilisateur: return ctx.utilisateur.isEmpty() ? nomUtilisateur() : ctx.utilisateur;
        case Valeur::Numero: return ctx.numFichier.isEmpty() ? numeroProjet(fw::Date::Now()) : ctx.numFichier;
        case Valeur::Version: return texteVersion(ctx.versionMajeure, ctx.versionMineure, ctx.versionCorrective);
        case Valeur::Plus: return id == kInfoVideo ? QString() : QStringLiteral("0");
    }
    return QString();
}

bool insererLigneInfo(fw::Database& db, int id, const QString& valeur) {
    fw::DatabaseRecord r;
    r.IntegerColumn(QStringLiteral("id")) = id;
    r.Column(QStringLiteral("valeur")) = valeur;
    return db.InsertRecord(QStringLiteral("info"), r);
}

bool ecrireLigneInfo(fw::Database& db, int id, const QString& valeur) {
    auto rs = db.SQLSelect(QStringLiteral("select id from info where id=%1").arg(id));
    const bool existe = rs && !rs->EOF_();
    rs.reset();
    if (!existe) return insererLigneInfo(db, id, valeur);
    auto st = db.Prepare(QStringLiteral("update info set valeur=? where id=?"));
    // A rule of the base that drops the row's write fails it as a refusal.
    return st && st->SQLExecute(fw::Variant(valeur), fw::Variant(id)) && db.RowsWritten(QStringLiteral("info"));
}

bool ecrireReglage(fw::Database& db, int id, const QString& valeur, const QString& lieu) {
    if (ecrireLigneInfo(db, id, valeur) && db.Commit()) return true;
    erreurs::ecritureRefusee(db, lieu);
    return false;
}

QString lireReglage(fw::Database& db, int id) {
    return lireInfo(db, id).value_or(valeurInfoParDefaut(id, InfoContexte{}));
}

QString ecrireEtRelire(fw::Database& db, int id, const QString& valeur, const QString& lieu, bool* ecrit) {
    const bool ok = ecrireReglage(db, id, valeur, lieu);
    if (ecrit) *ecrit = ok;
    return lireReglage(db, id);
}

bool insererInfo(fw::Database& db, const InfoContexte& contexte) {
    // One reading of the clock, the account and the number for the whole set: rows 51 and 52 agree.
    const InfoContexte ctx = completerContexte(contexte);
    for (const Ligne& l : kLignes) {
        if (l.valeur == Valeur::Plus) continue;
        if (!insererLigneInfo(db, l.id, valeurInfoParDefaut(l.id, ctx))) return false;
    }
    return true;
}

}  // namespace projet
