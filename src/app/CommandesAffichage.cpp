// Display menu: the display toggles (stored in the project's info rows at once, no undo step), the view and
// inspector pages, guides, libraries, sonogram, full screen, the video window and the motion-path window.
#include "app/App.h"
#include "stores/CommandesOutils.h"
#include "app/MenuEnabling.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinStat.h"
#include "import/WinEspace.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/playback/WinVideo.h"
#include "mainwindow/scenario/EntetePistes.h"
#include "mainwindow/WinGen.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"

using commandes::projetOuvert;

namespace {

QString texteBool(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

void legende(const char* nom, const QString& texte)
{
    if (texte.isEmpty()) return;
    if (fw::MenuItem* m = app().menuBar().Child(QString::fromLatin1(nom))) m->setText(texte);
}

}  // namespace

// The display items change what the track heads' switches change, and then their own caption.
bool App::_mAffMaqueur_Action()
{
    if (!projetOuvert()) return false;
    pistes::basculerMarqueurs();
    legende("mAffMaqueur", legendeMarqueurs(eyeScenario[0]));
    return false;
}

bool App::_mAffFonction_Action()
{
    if (!projetOuvert()) return false;
    // Shown with labels -> without labels -> hidden -> shown with labels; only the flag is stored.
    pistes::basculerFonctions();
    legende("mAffFonction", legendeFonctions(eyeScenario[1], eyeFct));
    return false;
}

bool App::_mAffAnno_Action()
{
    if (!projetOuvert()) return false;
    pistes::basculerAnnotations();
    legende("mAffAnno", legendeAnnotations(eyeAnno));
    return false;
}

bool App::_mAffCurseur_Action()
{
    if (!projetOuvert()) return false;
    pistes::basculerCurseurs();
    legende("mAffCurseur", legendeCurseurs(eyeScenario[3]));
    return false;
}

bool App::_mAffImage_Action()
{
    if (!projetOuvert()) return false;
    pistes::basculerImages();
    legende("mAffImage", legendeImages(eyeScenario[4]));
    return false;
}

bool App::_mExtrait_Action()
{
    if (!projetOuvert()) return false;
    // The caption follows at the next enabling pass. The setting and the button show what the row keeps
    // (refused, as it was; rewritten, as rewritten).
    bool ecrit = false;
    const bool garde = projet::lectureDrapeau(projet::ecrireEtRelire(
        *app().dbProjet, 85, texteBool(!debutFinActive), QStringLiteral("(App.affichage) info 85"), &ecrit));
    if (!ecrit && garde == debutFinActive) return false;
    debutFinActive = garde;
    WinGen::instance().BevelButton91.setValue(debutFinActive);
    gen::repeindre("cScenario");
    return false;
}

bool App::_MafficheGuides_Action()
{
    if (!projetOuvert()) return false;
    // The box writes its row and shows what the row keeps; the caption follows the box.
    gen::setCheckBox38(!gen::checkBox38());
    legende("MafficheGuides", legendeGuides(gen::checkBox38()));
    WinGen::instance().redessincPlan = true;
    gen::repeindre("cPlan");
    return false;
}

bool App::_mGraphic_Action()
{
    if (!projetOuvert()) return false;
    WinGen& w = WinGen::instance();
    if (!graphique) w.montrerVue(WinGen::Vue::Graphiques);
    else w.quitterGraphiques();
    return false;
}

bool App::_MaffDiapo_Action()
{
    if (projetOuvert()) WinGen::instance().vueDiapositives();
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
    if (!projetOuvert()) return false;
    // The main window's own, like its palettes: over it, not over every other window.
    WinStat& w = WinStat::instance();
    WinGen::servir(w);
    w.Show();
    return false;
}

bool App::_mOutilEspace_Action()
{
    if (projetOuvert()) WinEspace::instance().Show();
    return false;
}
