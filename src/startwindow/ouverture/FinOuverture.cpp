#include "startwindow/ouverture/FinOuverture.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinLien.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/Historique.h"
#include "model/ImportArrete.h"
#include "model/MusicXML.h"
#include "model/ProjectSchema.h"
#include "startwindow/WinOpen.h"
#include "model/dict.h"
#include "mainwindow/EtatGen.h"
#include "startwindow/ouverture/Bibliotheque.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/threads/Thread.h"

#include <algorithm>

namespace projet {

fw::FolderItem resoudreLien(const fw::FolderItem& package, const QString& chemin)
{
    if (chemin.isEmpty()) return {};
    const std::filesystem::path brut = chemin.toStdString();
    if (brut.is_absolute()) {
        // A name too long or a loop of links is a link not found, never an error that stops the opening.
        std::error_code ec;
        if (std::filesystem::exists(brut, ec)) return fw::FolderItem(brut);
        return {};
    }
    const fw::FolderItem dedans = fw::itemInside(package, chemin);
    if (!dedans.IsValid() || !dedans.Exists()) return {};
    return dedans;
}

std::vector<LienManquant> chercherLiensManquants(fw::Database& db, const fw::FolderItem& package)
{
    std::vector<LienManquant> manquants;
    auto rs = db.SQLSelect(QStringLiteral("select * from marqueurs where type>3"));
    if (!rs) return manquants;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int colonne = colonneLienMarqueur(rs->IdxField(6).IntegerValue());
        if (colonne == 0) continue;
        const QString chemin = rs->IdxField(colonne).StringValue();
        // No file chosen yet is no broken link.
        if (chemin.isEmpty() || resoudreLien(package, chemin).IsValid()) continue;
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
    AppState& a = etat();

    a.mPictureSimple = lireFormeOndeReduite(a.CheminProjet);

    w.ProgressBar2.setMaximum(0);
    w.bulleOuverture(4);

    // The merge tests the preference (pref row 6) and the project number itself; it never stops the opening.
    fusionnerBibliotheque();

    // A missing linked file is no error: the user is shown the list, to locate each file later.
    if (a.dbProjet)
        for (const LienManquant& l : chercherLiensManquants(*a.dbProjet, a.CheminProjet)) {
            WinLien& liens = WinLien::instance();
            liens.montrer();
            liens.ajouterLien(l.nom, l.idMarqueur);
        }

    w.bulleOuverture(5);
    // The model of an earlier project may still be there (the loader appends).
    dict::suppressionDict();
    dict::chargementDict();
    a.chargement = true;
    if (MusicXML::relireDuPaquet) MusicXML::relireDuPaquet();

    // A fresh history: the snapshots of earlier sessions go, and the first one is number 0, so that undo has
    // nothing to go back to.
    historique::supprHistorique();
    a.historiquePosition = -1;
    a.historiqueMax = 0;
    // An import the last run's end stopped: the base of before it is the first snapshot, the opening's the next,
    // so that one undo takes the import back; the user hears of it once the window is up.
    const QString avisImport = importArrete::reprendre();
    if (!avisImport.isEmpty() && WinGen::isOpen()) WinGen::instance().avisOuverture = avisImport;

    if (WinGen::isOpen()) {
        WinGen& g = WinGen::instance();
        // The project comes back locked or not as it was left; the project's buttons wait for the waveform.
        g.VerrouillageFenetre(a.Verouillage);
        for (int p : {2, 4, 5, 6, 8, 10, 11, 12})
            if (fw::ToolItem* i = g.palette.tbWinGen1.Item(p)) i->setEnabled(false);
        if (a.video) g.palette.BevelButton115.setEnabled(true);
        // The sonogram's page backgrounds are for the canvas that shows them (each is made when first shown).
        if (a.SonnaDisponible) {
            g.enrSonaFond(g.cSonagramme.Width(), g.cSonagramme.Height());
            g.MAJMenuPlanGraphique(true, true);
        }
        // The sonogram computation reads the project's sound through it.
        g.readFile = std::shared_ptr<fw::BinaryStream>(fw::BinaryStream::Open(w.ftemp.path()));
        gen::setPagePanel1(13);

        // The load built every group without the masks; built again only when the options or the plan's size
        // make them differ (the steps since the load write no annotation or slide record).
        if (!dict::masquesCommeAuChargement()) dict::createMasqueAnno();
        g.biblioImage();
        g.aDiapoMAJ();
        g.MdiapoEnCours();
        g.MannoEnCours();
        plan::preparerPremiereImage(g, g.cPlan);
        // The cursors of time 0, not of the play time: playback recomputes them.
        dict::curseurActuelSuivant(0.0);
        const double t = dict::soundPlayerPosition(-1);
        dict::listeAnno(t, g.diapo, -1);
        dict::listeFonctions(g.diapo);
        g.positionCurseur();
        g.redessincPlan = true;
        g.cPlan.Refresh();

        // The time line's picture, which it shows while playing, waits for the window to be on screen: its
        // backdrop thread draws it then (the fade-in starts it). Until then the time line's paint draws it whole.
        g.palette.dessinWF.Kill();
        g.palette.dessinWF.Run();
    }

    historique::addHistorique();

    fonduOuverture();
}

void fonduOuverture()
{
    if (!WinOpen::isOpen()) return;
    if (WinGen::isOpen()) WinGen::instance().apparitionPrevue = true;
    WinOpen::instance().disparition.Mode = 2;
}

}  // namespace projet
