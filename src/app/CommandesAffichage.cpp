// Display menu: the display toggles (stored in the project's info rows at once, no undo step), the view and
// inspector pages, guides, libraries, sonogram, full screen, the video window and the motion-path window.
#include "app/App.h"
#include "app/CommandesOutils.h"
#include "app/MenuEnabling.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinStat.h"
#include "dialogs/WinVideo.h"
#include "import/WinEspace.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSettingsDefaults.h"

using commandes::projetOuvert;

namespace {

// The setting's new text in `valeur` of its info row, committed at once.
void ecrireInfo(int ligne, const QString& valeur)
{
    fw::Database& db = *app().dbProjet;
    projet::ecrireLigneInfo(db, ligne, valeur);
    db.Commit();
}

QString texteBool(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

void legende(const char* nom, const QString& texte)
{
    if (texte.isEmpty()) return;
    if (fw::MenuItem* m = app().menuBar().Child(QString::fromLatin1(nom))) m->setText(texte);
}

// A track flag of the scenario flipped, stored, captioned.
void basculer(int index, int ligne, const char* item, QString (*legendePour)(bool))
{
    bool& drapeau = app().eyeScenario[std::size_t(index)];
    drapeau = !drapeau;
    ecrireInfo(ligne, texteBool(drapeau));
    legende(item, legendePour(drapeau));
}

}  // namespace

bool App::_mAffMaqueur_Action()
{
    if (!projetOuvert()) return false;
    basculer(0, 69, "mAffMaqueur", legendeMarqueurs);
    gen::repeindre("Canvas24");
    gen::repeindre("cScenario");
    return false;
}

bool App::_mAffFonction_Action()
{
    if (!projetOuvert()) return false;
    // Shown with labels -> without labels -> hidden -> shown with labels; only the flag is stored.
    bool& affichees = eyeScenario[1];
    if (!affichees) {
        affichees = true;
        ecrireInfo(15, texteBool(true));
    } else if (eyeFct == 0) {
        eyeFct = 1;
    } else if (eyeFct == 1) {
        affichees = false;
        eyeFct = 0;
        ecrireInfo(15, texteBool(false));
    } else {
        return false;
    }
    legende("mAffFonction", legendeFonctions(affichees, eyeFct));
    gen::repeindre("Canvas25");
    gen::repeindre("cPlan");
    gen::repeindre("cScenario");
    return false;
}

bool App::_mAffAnno_Action()
{
    if (!projetOuvert()) return false;
    if (eyeAnno < 0 || eyeAnno > 3) return false;
    eyeAnno = (eyeAnno + 1) % 4;
    ecrireInfo(12, QString::number(eyeAnno));
    legende("mAffAnno", legendeAnnotations(eyeAnno));
    gen::repeindre("Canvas26");
    gen::repeindre("cPlan");
    gen::repeindre("cScenario");
    return false;
}

bool App::_mAffCurseur_Action()
{
    if (!projetOuvert()) return false;
    basculer(3, 14, "mAffCurseur", legendeCurseurs);
    gen::repeindre("Canvas27");
    gen::repeindre("cPlan");
    gen::repeindre("cScenario");
    return false;
}

bool App::_mAffImage_Action()
{
    if (!projetOuvert()) return false;
    bool& affichees = eyeScenario[4];
    affichees = !affichees;
    ecrireInfo(10, texteBool(affichees));
    WinGen::instance().cPlan.setBackdrop(affichees ? imageFond[gen::diapo()] : nullptr);
    legende("mAffImage", legendeImages(affichees));
    gen::repeindre("Canvas7");
    return false;
}

bool App::_mExtrait_Action()
{
    if (!projetOuvert()) return false;
    // The caption follows at the next enabling pass.
    ecrireInfo(85, texteBool(!debutFinActive));
    debutFinActive = !debutFinActive;
    WinGen::instance().BevelButton91.setValue(debutFinActive);
    gen::repeindre("cScenario");
    return false;
}

bool App::_MafficheGuides_Action()
{
    if (!projetOuvert()) return false;
    if (gen::checkBox38()) {
        legende("MafficheGuides", legendeGuides(false));
        gen::setCheckBox38(false);
    } else {
        legende("MafficheGuides", legendeGuides(true));
        gen::setCheckBox38(true);
    }
    WinGen::instance().redessincPlan = true;
    gen::repeindre("cPlan");
    return false;
}

bool App::_mGraphic_Action()
{
    if (!projetOuvert()) return false;
    WinGen& w = WinGen::instance();
    if (!graphique) {
        w.PagePanel4.setValue(1);
        gen::setPagePanel1(17);
        graphique = true;
    } else {
        // Always back to the plan, also when the sonogram was shown before.
        w.PagePanel4.setValue(0);
        gen::setPagePanel1(0);
        graphique = false;
    }
    return false;
}

bool App::_MaffDiapo_Action()
{
    if (projetOuvert()) gen::setPagePanel1(0);
    return false;
}

bool App::_MaffScenario_Action()
{
    if (projetOuvert()) gen::setPagePanel1(10);
    return false;
}

bool App::_mInterpo_Action()
{
    if (projetOuvert()) gen::setPagePanel1(9);
    return false;
}

bool App::_mediaA_Action()
{
    if (!projetOuvert()) return false;
    gen::listeImageDeFond();
    gen::setPagePanel1(4);
    return false;
}

bool App::_MaffPleinEcran_Action()
{
    if (projetOuvert()) gen::setPagePanel1(12);
    return false;
}

bool App::_mBiblioImage_Action() { return _MaffPleinEcran_Action(); }

bool App::_mBiblio_Action()
{
    if (projetOuvert()) gen::setPagePanel1(14);
    return false;
}

bool App::_Minfo_Action()
{
    if (!projetOuvert()) return false;
    AquaButton& licence = WinGen::instance().inspecteur.AquaButton46;
    licence.setIsEnabled(!Verouillage);
    licence.Refresh();
    gen::setPagePanel1(13);
    return false;
}

bool App::_MsupprGuides_Action()
{
    if (!projetOuvert()) return false;
    editionAnno::supprGuides();  // with its undo step
    WinGen::instance().guidesAff = true;
    return false;
}

bool App::_mSonagram_Action()
{
    if (projetOuvert()) objetsTemps::AffSonagramme(true);
    return false;
}

bool App::_MaffversPleinEcran_Action()
{
    if (projetOuvert()) objetsTemps::pleinEcran();
    return false;
}

bool App::_mVideo_Action()
{
    if (!projetOuvert()) return false;
    WinVideo& w = WinVideo::instance();
    w.Show();
    w.chargementVideo(cheminVideo);
    if (gen::lecture()) w.Play();
    w.setPosition(objetsTemps::tempsLecture());
    return false;
}

bool App::_mStatistiques_Action()
{
    if (projetOuvert()) WinStat::instance().Show();
    return false;
}

bool App::_mOutilEspace_Action()
{
    if (projetOuvert()) WinEspace::instance().Show();
    return false;
}
