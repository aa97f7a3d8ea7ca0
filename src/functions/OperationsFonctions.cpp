#include "functions/OperationsFonctions.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "stores/EcrituresRefusees.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/objects/LignesProjet.h"
#include "model/dict.h"
#include "texts/tradWinGen.h"

#include "framework/core/Date.h"
#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

namespace fonctions {

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

// The label a function's box is measured on.
const QString& libelle(const ValeursFonction& v) { return v.fonction == 10 ? v.valeurB : v.valeurA; }

struct Boite {
    int w = 0, h = 0;
};

Boite boite(const ValeursFonction& v)
{
    const QString& t = libelle(v);
    return {fw::toInt(largeurTexte(t, QStringLiteral("Arial"), 18)),
            fw::toInt(hauteurTexte(t, QStringLiteral("Arial"), 18))};
}

// A text's extent as a picture's drawing state measures it.
template <class Mesure>
double mesurer(const QString& police, int taille, bool gras, bool italique, Mesure mesure)
{
    fw::Picture feuille(1, 1, 32);
    fw::Graphics& g = feuille.Graphics();
    g.TextFont = police;
    g.TextSize = taille;
    g.Bold = gras;
    g.Italic = italique;
    const double d = mesure(g);
    g.end();
    return d;
}

int zoomDiapoCourante(fw::Database& db, int diapo)
{
    auto rs = db.SQLSelect(QStringLiteral("select zoom from diapositives where id=%1").arg(diapo));
    return rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : 50;
}

// Mode 2: the latest function of the same kind (kind 1: a structure of the same level) that starts before t
// and is still open ends at t. A function already closed keeps its end. Returns its id, 0 when none.
int terminerPrecedente(fw::Database& db, const ValeursFonction& v, double t, bool& ok)
{
    const QString filtre = v.fonction == 1 ? QStringLiteral("fonction=1 and valeurD=%1").arg(v.valeurD)
                                           : QStringLiteral("fonction=%1").arg(v.fonction);
    auto rs = db.Prepare(QStringLiteral("select fin,id from fonctions where debut<? and fin<0 and ") + filtre +
                         QStringLiteral(" order by debut DESC"))
                  ->SQLSelect(t);
    ok = rs != nullptr;
    if (!rs || rs->EOF_()) return 0;
    const int id = rs->IdxField(2).IntegerValue();
    if (id <= 0) return 0;
    rs->Edit();
    rs->IdxField(1).SetDoubleValue(t);
    ok = rs->Update();
    return ok ? id : 0;
}

// The annotation the tool was dropped on now carries the new function (in the transaction of the creation).
bool lier(fw::Database& db, int annotation, int id, int diapo)
{
    const QString table = etat().sonnaAffichage ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(diapo);
    auto rs = db.SQLSelect(QStringLiteral("select fonction from %1 where id=%2").arg(table).arg(annotation));
    if (!rs) return false;
    if (rs->EOF_()) return true;
    rs->Edit();
    rs->IdxField(1).SetIntegerValue(id);
    return rs->Update();
}

}  // namespace

double largeurTexte(const QString& texte, const QString& police, int taille, bool gras, bool italique)
{
    return mesurer(police, taille, gras, italique, [&](fw::Graphics& g) { return g.StringWidth(texte); });
}

double hauteurTexte(const QString& texte, const QString& police, int taille, bool gras, bool italique)
{
    return mesurer(police, taille, gras, italique, [&](fw::Graphics& g) { return g.StringHeight(texte, 999); });
}

int AddFonction(const ValeursFonction& v)
{
    fw::Database* pdb = base();
    if (!pdb) return 0;
    fw::Database& db = *pdb;
    AppState& a = etat();
    const int diapo = gen::diapo();

    // The ended function, the annotation's link, the new row and the counter are one transaction: all of
    // them are written, or none.
    const int id = projet::idSuivant(db, projet::Compteur::Fonctions);
    bool ok = id > 0;

    QString couleurT, couleurF;
    if (auto st = db.SQLSelect(QStringLiteral("select * from fonctionGlobale where id=%1").arg(v.idfonction));
        st && !st->EOF_()) {
        couleurT = st->IdxField(2).StringValue();
        couleurF = st->IdxField(4).StringValue();
    }

    double debut = -1.0, fin = -1.0;
    int terminee = 0;
    if (v.type == 2) {
        debut = dict::soundPlayerPosition(-1);
        terminee = terminerPrecedente(db, v, debut, ok);
    }
    const double finTerminee = debut;
    if (a.sonnaAffichage) {
        debut = gen::reglePageSona().temps(v.x);
        fin = debut + 5.0;
    }

    const Boite b = boite(v);
    const int x = fw::toInt(v.x), y = fw::toInt(v.y);
    const int x2 = fw::toInt(v.x + b.w), y2 = fw::toInt(v.y + b.h);

    int* cible = WinGen::isOpen() ? &WinGen::instance().dragCouleur[1] : nullptr;
    const int annotation = cible && *cible >= 1 ? *cible : -1;
    if (ok && annotation > 0) ok = lier(db, annotation, id, diapo);

    fw::DatabaseRecord r;
    r.IntegerColumn(QStringLiteral("id")) = id;
    r.Column(QStringLiteral("nom")) = tradWinGen::Tfonction() + QLatin1Char(' ') + QString::number(id);
    r.IntegerColumn(QStringLiteral("fonction")) = v.fonction;
    r.Column(QStringLiteral("valeurA")) = v.valeurA;
    r.Column(QStringLiteral("valeurB")) = v.valeurB;
    r.Column(QStringLiteral("valeurC")) = v.valeurC;
    r.IntegerColumn(QStringLiteral("valeurD")) = v.valeurD;
    r.IntegerColumn(QStringLiteral("valeurE")) = v.valeurE;
    r.IntegerColumn(QStringLiteral("valeurF")) = v.valeurF;
    r.BooleanColumn(QStringLiteral("valeurG")) = v.valeurG;
    r.BooleanColumn(QStringLiteral("valeurH")) = false;
    r.BooleanColumn(QStringLiteral("valeurI")) = false;
    r.DoubleColumn(QStringLiteral("valeurJ")) = v.valeurJ;
    r.DoubleColumn(QStringLiteral("valeurK")) = double(v.valeurK);
    r.DoubleColumn(QStringLiteral("valeurL")) = v.valeurL;
    r.Column(QStringLiteral("valeurM")) = fw::Date::Now().SQLDateTime();
    r.IntegerColumn(QStringLiteral("image")) = 0;
    r.DoubleColumn(QStringLiteral("debut")) = debut;
    r.DoubleColumn(QStringLiteral("fin")) = fin;
    for (const char* suffixe : {"", "S"}) {
        const QString s = QString::fromLatin1(suffixe);
        r.IntegerColumn(QStringLiteral("x") + s) = x;
        r.IntegerColumn(QStringLiteral("y") + s) = y;
        r.IntegerColumn(QStringLiteral("w") + s) = b.w;
        r.IntegerColumn(QStringLiteral("h") + s) = b.h;
        r.IntegerColumn(QStringLiteral("x2") + s) = x2;
        r.IntegerColumn(QStringLiteral("y2") + s) = y2;
    }
    r.IntegerColumn(QStringLiteral("diapositive")) = diapo;
    r.IntegerColumn(QStringLiteral("annotation")) = annotation;
    r.Column(QStringLiteral("couleurT")) = couleurT;
    r.Column(QStringLiteral("couleurF")) = couleurF;
    r.BooleanColumn(QStringLiteral("couleurAc")) = false;
    r.IntegerColumn(QStringLiteral("idfonction")) = v.idfonction;
    r.Column(QStringLiteral("recherche")) = v.recherche;
    r.BooleanColumn(QStringLiteral("sona")) = a.sonnaAffichage;
    ok = ok && db.InsertRecord(QStringLiteral("fonctions"), r);
    if (!ok || !db.Commit()) {
        const erreurs::EchecBase e = id > 0 ? erreurs::echecDe(db) : projet::echecSansId(db, projet::Compteur::Fonctions);
        db.Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("App.AddFonction"));
        return 0;
    }
    if (terminee > 0) dict::fProprietes.ref(terminee).setValue(19, fw::Variant(finTerminee));
    if (annotation > 0) {
        dict::aProprietes.ref(annotation).setValue(42, fw::Variant(id));
        *cible = -1;
    }

    lignes::charger(QStringLiteral("fonctions"), id, dict::fProprietes);
    dict::fonctionListe.push_back(id);
    dict::createFonction(id, zoomDiapoCourante(db, diapo), -1, -1, -1, 0);
    dict::listeFonctions(diapo);
    if (WinGen* w = gen::fenetre()) {
        gen::nouvelleSelection();
        w->fonctionSelect = id;
        gen::selectionChangee();
        w->AffproprFonctions(id, true);
    }
    if (v.type == 1) gen::repeindre("cScenario");
    else gen::repeindre(a.sonnaAffichage ? "cSonagramme" : "cPlan");
    historique::addHistorique();
    return id;
}

int modifFonction(const ValeursFonction& v, int id)
{
    fw::Database* pdb = base();
    if (!pdb) return 0;
    fw::Database& db = *pdb;
    WinGen* w = gen::fenetre();

    int cible = 0;
    if (v.type == 4) {
        const QString table =
            etat().sonnaAffichage ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(gen::diapo());
        const int anno = w ? w->annoSelect : 0;
        auto rs = db.SQLSelect(QStringLiteral("select fonction from %1 where id=%2").arg(table).arg(anno));
        if (rs && !rs->EOF_()) cible = rs->IdxField(1).IntegerValue();
    } else {
        cible = id == -1 ? (w ? w->fonctionSelect : 0) : id;
    }
    auto rs = db.SQLSelect(QStringLiteral("select * from fonctions where id=%1").arg(cible));
    if (!rs || rs->EOF_()) return 0;

    const Boite b = boite(v);
    rs->Edit();
    rs->Field(QStringLiteral("fonction")).SetIntegerValue(v.fonction);
    rs->Field(QStringLiteral("valeurA")).SetStringValue(v.valeurA);
    rs->Field(QStringLiteral("valeurB")).SetStringValue(v.valeurB);
    rs->Field(QStringLiteral("valeurC")).SetStringValue(v.valeurC);
    rs->Field(QStringLiteral("valeurD")).SetIntegerValue(v.valeurD);
    rs->Field(QStringLiteral("valeurE")).SetIntegerValue(v.valeurE);
    rs->Field(QStringLiteral("valeurF")).SetIntegerValue(v.valeurF);
    rs->Field(QStringLiteral("valeurG")).SetBooleanValue(v.valeurG);
    rs->Field(QStringLiteral("valeurJ")).SetDoubleValue(v.valeurJ);
    rs->Field(QStringLiteral("valeurK")).SetDoubleValue(double(v.valeurK));
    rs->Field(QStringLiteral("valeurL")).SetDoubleValue(v.valeurL);
    const int x = rs->Field(QStringLiteral("x")).IntegerValue(), y = rs->Field(QStringLiteral("y")).IntegerValue();
    rs->Field(QStringLiteral("w")).SetIntegerValue(b.w);
    rs->Field(QStringLiteral("h")).SetIntegerValue(b.h);
    rs->Field(QStringLiteral("x2")).SetIntegerValue(x + b.w);
    rs->Field(QStringLiteral("y2")).SetIntegerValue(y + b.h);
    rs->Field(QStringLiteral("idfonction")).SetIntegerValue(v.idfonction);
    rs->Field(QStringLiteral("recherche")).SetStringValue(v.recherche);
    // The reason is taken before the rollback, which clears it; a refused commit is a failure too.
    if (!rs->Update() || !db.Commit()) {
        const erreurs::EchecBase e = erreurs::echecDe(db);
        db.Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("App.modifFonction"));
        return 0;
    }

    if (w) {
        w->fonctionSelect = cible;
        gen::selectionChangee();
    }
    // The sonogram box (keys 33 to 39) is not the palette's: the model keeps its own.
    auto relu = db.SQLSelect(QStringLiteral("select * from fonctions where id=%1").arg(cible));
    if (relu && !relu->EOF_()) {
        dict::Record& f = dict::fProprietes.ref(cible);
        for (int k = 1; k <= 32; ++k) f.setValue(k, relu->IdxField(k).Value());
    }
    dict::createFonction(cible, zoomDiapoCourante(db, gen::diapo()), -1, -1, -1, 0);
    historique::addHistorique();
    gen::repeindre("cPlan");
    return cible;
}

ValeursFonction valeursEnregistrees(const dict::Record& f)
{
    ValeursFonction v;
    v.fonction = f.integer(3);
    v.valeurA = f.text(4);
    v.valeurB = f.text(5);
    v.valeurC = f.text(6);
    v.valeurD = f.integer(7);
    v.valeurE = f.integer(8);
    v.valeurF = f.integer(9);
    v.valeurG = f.boolean(10);
    v.valeurJ = f.real(13);
    v.valeurK = f.integer(14);
    v.valeurL = f.real(15);
    v.x = f.real(20);
    v.y = f.real(21);
    v.idfonction = f.integer(31);
    v.recherche = f.text(32);
    return v;
}

}  // namespace fonctions
