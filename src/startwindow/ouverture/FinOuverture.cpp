#include "startwindow/ouverture/FinOuverture.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/Historique.h"
#include "startwindow/WinOpen.h"
#include "model/dict.h"
#include "startwindow/ouverture/Bibliotheque.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/threads/Thread.h"
#include "framework/threads/Timer.h"

#include <algorithm>

namespace projet {

EtatFinOuverture& etatFinOuverture()
{
    static EtatFinOuverture e;
    return e;
}

std::function<void(const LienManquant&)>& signalerLienManquant()
{
    static std::function<void(const LienManquant&)> f;
    return f;
}

fw::FolderItem resoudreLien(const fw::FolderItem& package, const QString& chemin)
{
    if (chemin.isEmpty()) return {};
    const std::filesystem::path brut = chemin.toStdString();
    if (brut.is_absolute()) {
        if (std::filesystem::exists(brut)) return fw::FolderItem(brut);
        return {};
    }
    const std::filesystem::path dedans = fw::resolveInside(package.path(), chemin);
    if (dedans.empty() || !std::filesystem::exists(dedans)) return {};
    return fw::FolderItem(dedans);
}

std::vector<LienManquant> chercherLiensManquants(fw::Database& db, const fw::FolderItem& package)
{
    std::vector<LienManquant> manquants;
    auto rs = db.SQLSelect(QStringLiteral("select * from marqueurs where type>3"));
    if (!rs) return manquants;
    for (; !rs->EOF_(); rs->MoveNext()) {
        int colonne = 0;
        switch (rs->IdxField(6).IntegerValue()) {
        case 4: colonne = 9; break;
        case 5: colonne = 10; break;
        case 6: colonne = 17; break;
        default: break;
        }
        if (colonne == 0) continue;
        const QString chemin = rs->IdxField(colonne).StringValue();
        if (resoudreLien(package, chemin).IsValid()) continue;
        // The name shown is the last element of the stored text, whatever form it has.
        QString nom = chemin;
        while (nom.endsWith(QLatin1Char('/'))) nom.chop(1);
        nom = nom.mid(nom.lastIndexOf(QLatin1Char('/')) + 1);
        manquants.push_back({nom, rs->IdxField(1).IntegerValue()});
        fw::loopYield();
    }
    return manquants;
}

std::shared_ptr<fw::Picture> lireFormeOndeReduite(const fw::FolderItem& package)
{
    const fw::FolderItem f = fw::itemInside(package, QStringLiteral("SONS/projetSon.pct"));
    if (!f.IsValid() || !f.Exists()) return nullptr;
    return fw::Picture::Open(f.NativePath());
}

void finOuverture(WinOpen& w)
{
    App& a = app();
    EtatFinOuverture& etat = etatFinOuverture();
    etat = {};

    a.mPictureSimple = lireFormeOndeReduite(a.CheminProjet);

    w.ProgressBar2.setMaximum(0);
    w.bulleOuverture(4);

    // The merge tests the preference (pref row 6) and the project number itself; it never stops the opening.
    fusionnerBibliotheque();

    if (a.dbProjet) {
        etat.liensManquants = chercherLiensManquants(*a.dbProjet, a.CheminProjet);
        if (signalerLienManquant())
            for (const LienManquant& l : etat.liensManquants) signalerLienManquant()(l);
    }

    w.bulleOuverture(5);
    // The model of an earlier project may still be there (the loader appends).
    dict::suppressionDict();
    dict::chargementDict();
    a.chargement = true;

    // A fresh history: the snapshots of earlier sessions go, and the first one is number 0, so that undo has
    // nothing to go back to.
    historique::supprHistorique();
    a.historiquePosition = -1;
    a.historiqueMax = 0;
    // The project comes back locked or not as it was left.
    if (WinGen::isOpen()) WinGen::instance().VerrouillageFenetre(a.Verouillage);

    etat.readFile = std::shared_ptr<fw::BinaryStream>(fw::BinaryStream::Open(w.ftemp.path()));

    VueCommandes& vue = vueCommandes();
    if (vue.pageInspecteur) vue.pageInspecteur(13);

    dict::createMasqueAnno();
    dict::curseurActuelSuivant(0.0);
    const double t = dict::soundPlayerPosition(-1);
    const int diapo = vue.diapo ? vue.diapo() : dict::diapoEnCours(t);
    dict::listeAnno(t, diapo, -1);
    dict::listeFonctions(diapo);
    if (vue.rafraichirPlan) vue.rafraichirPlan();
    if (vue.rafraichirScenario) vue.rafraichirScenario();
    if (WinGen::isOpen()) {
        WinGen::instance().cPlan.Refresh();
        WinGen::instance().cScenario.Refresh();
    }

    historique::addHistorique();

    fonduOuverture();
}

void fonduOuverture()
{
    // Kept for the run (never destroyed after the application object).
    static fw::Timer* disparition = new fw::Timer;
    static int pas = 0;
    pas = 0;
    disparition->Period = 20;
    disparition->Action = [] {
        if (!WinOpen::isOpen()) {
            disparition->Mode = 0;
            return;
        }
        WinOpen& w = WinOpen::instance();
        // Ten steps at most, whatever the platform makes of the opacity.
        if (w.Opacity() > 0.0 && ++pas < 10) {
            w.setOpacity(std::max(0.0, w.Opacity() - 0.1));
            return;
        }
        disparition->Mode = 0;
        if (WinGen::isOpen()) {
            WinGen& g = WinGen::instance();
            g.apparition.Mode = 2;
            g.cScenario.Refresh();
        }
        w.Close();
    };
    disparition->Mode = 2;
}

}  // namespace projet
