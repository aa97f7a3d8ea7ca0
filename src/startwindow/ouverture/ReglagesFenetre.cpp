#include "startwindow/ouverture/ReglagesFenetre.h"

#include "controls/temps.h"

#include "stores/AppState.h"
#include "stores/PasswordHash.h"
#include "model/ProjectSettingsDefaults.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Images.h"
#include "startwindow/ouverture/ReglagesProjet.h"
#include "startwindow/ouverture/Video.h"
#include "stores/EcrituresRefusees.h"
#include "texts/tradErreurs.h"
#include "texts/tradInspecteur.h"

#include "framework/core/Date.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <cmath>
#include <optional>

namespace projet {

namespace {

std::optional<QString> ligne(int id)
{
    return etat().dbProjet ? lireInfo(*etat().dbProjet, id) : std::nullopt;
}

// Each reader leaves its target as it was when the row cannot be read.
void drapeau(int id, bool& cible)
{
    if (const auto t = ligne(id)) cible = fw::textEquals(*t, QStringLiteral("true"));
}

void nombre(int id, int& cible)
{
    if (const auto t = ligne(id)) cible = fw::toInt(fw::Val(*t));
}

void texte(int id, QString& cible)
{
    if (const auto t = ligne(id)) cible = *t;
}

// Older projects kept the lock's password itself in row 100, or one SHA-256 round of it: either is replaced
// by the current hash at once, in memory and in the file, so that neither is left in the project after its
// first opening here.
void migrerMotDePasse()
{
    AppState& a = etat();
    const QString renforce = PasswordHash::renforcer(a.MDP);
    if (renforce == a.MDP) return;
    a.MDP = renforce;
    if (!a.dbProjet) return;
    // The old text is overwritten in the file too, not only left in its free space.
    a.dbProjet->SQLExecute(QStringLiteral("PRAGMA secure_delete=ON"));
    fw::Database& db = *a.dbProjet;
    // What the opening left pending is its own: a refusal here rolls back this row alone.
    if (db.InTransaction()) db.Commit();
    if (projet::ecrireLigneInfo(db, projet::kInfoMotDePasse, a.MDP) && db.Commit()) return;
    // Refused (a rule of the base, the disk): told, and the project opens all the same, its lock kept by the
    // hash in memory; the row keeps its old text until an opening can replace it.
    const erreurs::EchecBase echec = erreurs::echecDe(db);
    db.Rollback();
    erreurs::signalerEchecEcriture(echec, QStringLiteral("(ReglagesFenetre.migrerMotDePasse)"),
                                   tradErreurs::TenregistrementImpossible());
}

void date(int id, QString& cible)
{
    if (const auto t = ligne(id)) cible = texteDate(*t);
}

// Seconds as "mm:ss:cc", the main window's time text.
QString texteTemps(double t) { return temps::depuisSecondes(t); }

void avancerProgression()
{
    if (WinOpen::isOpen()) progressionOuverture(-1, WinOpen::instance().ProgressBar2.Value() + 1);
}

}  // namespace

ReglagesFenetre& reglagesFenetre()
{
    static ReglagesFenetre r;
    return r;
}

QString texteDate(const QString& stocke)
{
    fw::Date d;
    if (!d.setSQLDate(stocke.trimmed())) return stocke;
    return d.ShortDate() + QStringLiteral(" - ") + d.LongTime();
}

const std::array<int, 17>& codesFonctionsListe()
{
    static const std::array<int, 17> codes{1, 2, 12, 3, 4, 5, 11, 13, 14, 9, 10, 24, 6, 7, 17, 20, 8};
    return codes;
}

void restaurerReglagesFenetre()
{
    AppState& a = etat();
    ReglagesFenetre& r = reglagesFenetre();

    drapeau(11, r.datesCurseurs);
    drapeau(16, r.nomsMarqueurs);
    drapeau(17, r.datesMarqueurs);
    drapeau(25, r.interpolation);
    r.iconeInterpolation = r.interpolation ? QStringLiteral("interpo2") : QStringLiteral("interpo3");
    drapeau(26, r.interpoX);
    drapeau(27, r.interpoY);
    drapeau(28, r.interpoW);
    drapeau(29, r.interpoH);
    drapeau(30, r.interpoSens);
    drapeau(31, r.interpoCouleur);
    drapeau(32, r.interpoTransparence);
    nombre(40, a.longueurMax);
    texte(41, a.protection);
    drapeau(43, r.couleurMasque);
    texte(44, r.couleurMasqueTexte);
    drapeau(45, r.transparenceMasque);
    nombre(46, r.transparence);
    drapeau(47, r.guides);
    drapeau(49, r.nomsAnnotations);
    drapeau(50, r.nomsDiapositives);
    date(51, r.dateCreation);
    date(52, r.dateModification);
    texte(53, r.auteur);
    texte(54, r.infoSon);
    texte(55, r.notes);
    r.duree = tradInspecteur::Tinfo7() + QStringLiteral(" : ") + texteTemps(a.dureeMax);
    drapeau(74, r.datesFonctions);
    drapeau(75, r.datesAnnotations);
    drapeau(76, r.datesDiapositives);
    drapeau(85, r.selectionLecture);
    a.debutFinActive = r.selectionLecture;
    drapeau(88, r.nomsRapports);
    drapeau(99, a.Verouillage);
    texte(100, a.MDP);
    migrerMotDePasse();
    drapeau(101, r.postits);
    drapeau(102, a.SonnaDisponible);
    nombre(103, a.SonnaTaillePage);
    nombre(104, a.sonnaAffAnnoFct[0]);
    nombre(105, a.sonnaAffAnnoFct[1]);
    drapeau(108, r.teteLectureSona);
    drapeau(kInfoNomsPagesSona, r.nomsPagesSona);
    drapeau(kInfoDatesPagesSona, r.datesPagesSona);
    avancerProgression();

    videoProjetOuvert();
    avancerProgression();

    // The list starts as the main window fills it: every kind checked.
    r.fonctionsVisibles.clear();
    for (int code : codesFonctionsListe()) r.fonctionsVisibles.emplace_back(code, true);
    for (auto& [code, visible] : r.fonctionsVisibles) {
        auto rs = a.dbProjet ? a.dbProjet->SQLSelect(QStringLiteral("select visible from fctVisible where id=") +
                                                     QString::number(code))
                             : nullptr;
        if (rs && !rs->EOF_()) visible = rs->IdxField(1).BooleanValue();
        fw::loopYield();
    }
    // The controls take the record at once, under the main window's block, which ends with it; the function
    // list then follows the kinds as read.
    if (WinGen::isOpen()) WinGen::instance().appliquerReglagesFenetre(r);
    if (WinOpen::isOpen()) WinOpen::instance().bulleOuverture(2);
}

}  // namespace projet
