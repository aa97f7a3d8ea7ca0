// The starts of the exports: each Export button asks where to write, prepares the main window for the frames
// or pictures when its kind draws them, shows the progress page and starts its thread.

#include "export/WinExporter.h"

#include "stores/AppState.h"
#include "model/NouveauOuvrir.h"
#include "stores/Erreurs.h"
#include "mainwindow/EtatGen.h"
#include "model/Historique.h"
#include "model/ProjectSettingsDefaults.h"
#include "texts/tradErreurs.h"
#include "texts/tradExporter.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinExportData.h"

#include "framework/db/Database.h"
#include "framework/io/SpecialFolder.h"
#include "framework/media/LeftoverParts.h"
#include "framework/ui/Dialogs.h"

#include <QToolBar>

using exportation::Tache;

namespace {

// The package's name, "Sonate.orvalune", cut at every ".".
QStringList morceauxDuNom()
{
    return etat().CheminProjet.Name().split(u'.');
}

void montrerBarre(WinExporter& w, bool visible)
{
    if (QToolBar* b = w.tbExporter1.widget()) b->setVisible(visible);
}

}  // namespace

void WinExporter::preparerAffichage()
{
    AppState& a = etat();
    a.guidesPE = gen::checkBox38();
    // For the export's pictures only: the project keeps its guides setting.
    gen::setCheckBox38SansEcrire(false);
    preferencesCoupees_ = projet::couperPreferencesRendu();
    affichageCoupe_ = true;
    // The frames show nothing selected and no search filter; the selection is not given back.
    if (const auto& effacer = projet::vueCommandes().effacerSelectionImpression) effacer();
}

void WinExporter::remettreAffichage()
{
    if (!affichageCoupe_) return;
    affichageCoupe_ = false;
    gen::setCheckBox38SansEcrire(etat().guidesPE);
    projet::remettrePreferencesRendu(preferencesCoupees_);
}

std::optional<fw::FolderItem> WinExporter::demanderDestination(const QString& invite, const QString& nom,
                                                               const QString& titre)
{
    fw::SaveAsDialog d;
    d.InitialDirectory = fw::SpecialFolder::Desktop().path();
    d.PromptText = invite;
    d.SuggestedFileName = nom;
    d.Title = titre;
    std::optional<fw::FolderItem> choix = d.ShowModal();
    // A movie export killed on the way left its hidden temporary file in that folder: any export there clears it.
    if (choix && choix->IsValid()) fw::removeLeftoverParts(choix->Parent().NativePath());
    return choix;
}

void WinExporter::montrerProgression()
{
    PagePanel2.setValue(kPageProgression);
    PagePanel2.setHeight(kHauteurProgression);
    setSize(kLargeurProgression, kHauteurProgression);
    PagePanel2.Refresh();
}

bool WinExporter::creerDossier(const QString& lieu)
{
    if (f && f->CreateAsFolder() && f->Directory()) return true;
    // A name taken, else what the system said (the disk full, refused).
    const QString raison = f && f->Exists()             ? tradErreurs::TnomPris()
                           : f && f->LastSystemError() ? erreurs::raisonEcriture(f->LastSystemError())
                                                        : tradErreurs::TaccesRefuse();
    etat().messageAlert(erreurs::message(tradErreurs::TecritureImpossible(), f ? *f : fw::FolderItem(), raison), lieu, 0);
    remettreAffichage();
    return false;
}

// The picture and Flash starts: into a folder made at the chosen place, with the progress page.
void WinExporter::demarrerDansDossier(const QString& invite, const QString& lieu, Tache t)
{
    if (exportation::taches().enCours(*this)) return;
    preparerAffichage();
    texte = morceauxDuNom();
    f = demanderDestination(invite, texte.value(0), tradExporter::TE2());
    if (!f) {
        remettreAffichage();
        return;
    }
    if (!creerDossier(lieu)) return;
    montrerBarre(*this, false);
    montrerProgression();
    annulation = false;
    exportation::taches().demarrer(*this, t);
}

void WinExporter::PushButton9_Action()
{
    demarrerDansDossier(tradExporter::TE17(), QStringLiteral("(WinExporter.PushButton9_Action)"),
                        etat().sonnaAffichage ? Tache::exportSonaIMG : Tache::exportIMG);
}

void WinExporter::PushButton20_Action()
{
    demarrerDansDossier(QStringLiteral("Choisissez un emplacement"), QStringLiteral("(WinExporter.PushButton20_Action)"),
                        Tache::exportFlash);
}

void WinExporter::demarrerFilm(bool quicktime)
{
    if (exportation::taches().enCours(*this)) return;
    preparerAffichage();
    texte = morceauxDuNom();

    // The first page's texts go to info rows 56 to 60 before the dialog: a placeholder is no text.
    if (const auto& db = etat().dbProjet) {
        for (const ChampPage1& c : champsPage1()) {
            if (c.quicktime != quicktime) continue;
            const fw::EditField& e = champ(c);
            projet::ecrireReglage(*db, c.ligneInfo, aTexte(e, c) ? e.Text() : QString(), QStringLiteral("(WinExporter.page1)"));
        }
    }

    const bool m4v = !quicktime || PopupMenu7.ListIndex() == 0;
    f = demanderDestination(tradExporter::TE1(), texte.value(0) + (m4v ? QStringLiteral(".m4v") : QStringLiteral(".mov")),
                            tradExporter::TE2());
    if (!f) {
        remettreAffichage();
        return;
    }
    montrerBarre(*this, false);
    montrerProgression();
    annulation = false;

    const bool sona = etat().sonnaAffichage;
    const bool conversion = !quicktime || CheckBox6.Value();
    if (conversion) {
        StaticText2.setText(tradExporter::TE9());
        choixExportQT = quicktime;
        exportation::taches().demarrer(*this, sona ? Tache::exportAudioSona : Tache::exportAudio);
    } else {
        exportation::taches().demarrer(*this, sona ? Tache::exportQTSona : Tache::exportQT);
    }
}

void WinExporter::PushButton11_Action() { demarrerFilm(true); }
void WinExporter::PushButton13_Action() { demarrerFilm(false); }

void WinExporter::conversionAACTerminee(bool reussie, const QString& raison)
{
    const bool sona = etat().sonnaAffichage;
    if (reussie) {
        const Tache t = choixExportQT ? (sona ? Tache::exportQTSona : Tache::exportQT)
                                      : (sona ? Tache::exportIpodSona : Tache::exportIpod);
        exportation::taches().demarrer(*this, t);
        return;
    }
    // A movie without its sound is not what was asked for.
    remettreAffichage();
    etat().messageAlert(erreurs::message(tradErreurs::TconversionImpossible(), etat().cheminAudio, raison),
                       QStringLiteral("(WinExporter.exportAudio)"), 0);
    montrerBarre(*this, true);
    allerALaPage(choixExportQT ? QStringLiteral("ToolItem2") : QStringLiteral("ToolItem3"));
}

void WinExporter::demarrerDonnees(Tache t, const QString& suffixe, bool nomEntier)
{
    if (exportation::taches().enCours(*this)) return;
    const QString nom = etat().CheminProjet.Name();
    f = demanderDestination(tradWinExportData::Texp3(), (nomEntier ? nom : nom.section(u'.', 0, 0)) + suffixe,
                            tradMenuWinGen::Tf4());
    if (!f) return;
    montrerBarre(*this, false);
    // The page stays; its buttons wait for the thread, which reads the page's controls as it writes.
    boutonsDonnees(false);
    exportation::taches().demarrer(*this, t);
}

void WinExporter::PushButton18_Action() { demarrerDonnees(Tache::exportDataTXT, QStringLiteral(".txt"), true); }
void WinExporter::PushButton21_Action() { demarrerDonnees(Tache::exportXML, QStringLiteral(".xml"), false); }
void WinExporter::PushButton24_Action() { demarrerDonnees(Tache::exportOpenMusic, QStringLiteral(".txt"), false); }

void WinExporter::fermerSansExporter() { Close(); }

void WinExporter::boutonsDonnees(bool actifs)
{
    for (fw::PushButton* b : {&PushButton14, &PushButton18, &PushButton21, &PushButton22,
                              &PushButton23, &PushButton24})
        b->setEnabled(actifs);
}

void WinExporter::tacheTerminee(Tache t)
{
    if (!exportation::tacheDeDonnees(t)) return;
    montrerBarre(*this, true);
    boutonsDonnees(true);
}

void WinExporter::finInterrompue() { remettreAffichage(); }

void WinExporter::finExport(Tache t)
{
    if (exportation::tacheDeDonnees(t)) {
        Close();
        return;
    }
    remettreAffichage();
    AppState& a = etat();
    if (!annulation && !a.activation) projet::ExportationTerminee(true);
    if (PagePanel2.Value() != kPageProgression) return;
    // From the export's thread, still running: this close is the export's own end, not a Cancel.
    finEnCours_ = true;
    Close();
    finEnCours_ = false;
}
