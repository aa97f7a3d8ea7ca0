#pragma once
// The settings rows of table `info`: their defaults one by one, for the creation of a project and for the
// opening of an older project that lacks some of them. Every value is text.

#include "model/ProjectSchema.h"

#include <QString>

namespace fw {
class Database;
}

namespace projet {

// Row numbers with a meaning outside this file.
inline constexpr int kInfoPremiere = 1;
inline constexpr int kInfoDerniere = 112;
inline constexpr int kInfoNomSon = 5;
inline constexpr int kInfoDebutSelection = 70;
inline constexpr int kInfoFinSelection = 71;
inline constexpr int kInfoNumFichier = 73;
inline constexpr int kInfoVersion = 90;
inline constexpr int kInfoVideo = 98;
inline constexpr int kInfoVerrouillage = 99;
inline constexpr int kInfoMotDePasse = 100;
inline constexpr int kInfoNomsPagesSona = 111;   // CheckBox61: the time line labels the sonogram pages
inline constexpr int kInfoDatesPagesSona = 112;  // CheckBox50: the time line dates the sonogram pages

// Whether creation writes the row itself (false for 70, 71 and 98, which the creation chain adds later, and for
// numbers outside 1..112).
bool infoEcriteALaCreation(int id);

// The default value of row id for the run described by ctx. The clock, the account name and the project
// number are taken from ctx when it holds them (see InfoContexte), else computed at the call. Rows 70 and 71
// give "0", row 98 gives empty (their values when nothing else is known); a number outside 1..112 gives empty.
QString valeurInfoParDefaut(int id, const InfoContexte& ctx);

// Inserts one row (id, valeur as text), every value bound. For rows 70, 71, 98 and an older project's missing rows.
bool insererLigneInfo(fw::Database& db, int id, const QString& valeur);
// Sets row id's value (bound), adding the row when the project lacks it, so that the next opening finds it.
// Does not commit.
bool ecrireLigneInfo(fw::Database& db, int id, const QString& valeur);
// A setting the user changed, into its row and committed; refused or dropped by the base (a rule of its own, a
// full disk), rolled back and told under `lieu`, and false.
bool ecrireReglage(fw::Database& db, int id, const QString& valeur, const QString& lieu);
// A setting as the base holds it once written: its row's value, which a rule of the base may have written
// otherwise, or its default when the base took the row away (the next opening puts the row back with it).
QString lireReglage(fw::Database& db, int id);
// A setting the user changed written by ecrireReglage, then read back by lireReglage: what its control and the
// run's state show, refused (the row as it was, told) or kept otherwise by the base. `ecrit`: whether it went in.
QString ecrireEtRelire(fw::Database& db, int id, const QString& valeur, const QString& lieu, bool* ecrit = nullptr);

// The context as creation fills it once: the date, the account name and the project number are fixed here, so
// that rows 51, 52 and 73 and the caller's App.numFichier all come from the same values.
InfoContexte completerContexte(InfoContexte ctx);

// Row 90: the three version numbers in decimal joined without separators.
QString texteVersion(int majeure, int mineure, int corrective);

}  // namespace projet
