// The names a screen reader reads for the main window's controls that show only a picture or a glyph (the tools,
// the tracks' switches, the zoom, the time buttons): what each does. The others are named by the framework's rule (their caption, the
// label beside them).

#include "mainwindow/WinGen.h"

#include "controls/SuperSlider.h"
#include "framework/ui/Accessible.h"
#include "framework/ui/PopupMenu.h"

#include <iterator>
#include <utility>
#include <vector>

#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinPrefs.h"

namespace {

struct Nom {
    const char* controle;
    int index;  // in its control array, -1 for none
    QString (*texte)();
};

const Nom noms[] = {
    // The tool palette, its four pages and their arrows.
    {"BevelButton70", -1, &tradGeneral::Ttexte},
    {"BevelButton71", -1, &tradGeneral::Trectangle},
    {"BevelButton72", -1, &tradGeneral::Toval},
    {"BevelButton73", -1, &tradGeneral::Tligne},
    {"BevelButton74", -1, &tradGeneral::Tliaison},
    {"BevelButton75", -1, &tradInspecteur::Timage},
    {"BevelButton110", -1, &tradGeneral::Tpolygone},
    {"BevelButton111", -1, &tradGeneral::Tmasque},
    {"BevelButton117", -1, &tradWinGen::TlecBulle},
    {"BevelButton115", -1, &tradWinGen::TlecVideo},
    {"BevelButton119", -1, &tradWinGen::TlecMulti},
    {"BevelButton120", -1, &tradGeneral::Tbezier},
    {"BevelButton118", -1, &tradGeneral::Tdessin},
    {"BevelButton97", -1, &tradWinGen::Tfonction},
    {"BevelButton98", -1, &tradWinGen::TlecFonctionTemps},
    {"BevelButton76", -1, &tradWinGen::TlecDevant},
    {"BevelButton77", -1, &tradWinGen::TlecDerriere},
    {"BevelButton78", -1, &tradWinGen::TlecAlignHor},
    {"BevelButton79", -1, &tradWinGen::TlecAlignVert},
    {"BevelButton80", -1, &tradWinGen::TlecAlignG},
    {"BevelButton81", -1, &tradWinGen::TlecAlignD},
    {"BevelButton82", -1, &tradWinGen::TlecAlignH},
    {"BevelButton83", -1, &tradWinGen::TlecAlignB},
    {"BevelButton84", -1, &tradWinGen::TlecPipette},
    {"BevelButton85", -1, &tradWinGen::TlecPot},
    {"BevelButton89", -1, &tradWinGen::TlecGuideV},
    {"BevelButton90", -1, &tradWinGen::TlecGuideH},
    {"BevelButton112", -1, &tradInspecteur::Tpostit},
    {"Canvas35", -1, &tradMenuWinGen::Tn14},
    {"Canvas36", -1, &tradMenuWinGen::Tn13},
    // The tracks' heads under the slide: each track's display and lock switches, the track's own buttons.
    {"Canvas24", -1, &tradMenuWinGen::Taff6},
    {"Canvas25", -1, &tradMenuWinGen::Taff8},
    {"Canvas26", -1, &tradMenuWinGen::Taff10},
    {"Canvas27", -1, &tradMenuWinGen::Taff12},
    {"Canvas7", -1, &tradMenuWinGen::Taff14},
    {"Canvas2", -1, &tradWinGen::TlecVerrouMarqueurs},
    {"Canvas3", -1, &tradWinGen::TlecVerrouFonctions},
    {"Canvas4", -1, &tradWinGen::TlecVerrouAnnotations},
    {"Canvas5", -1, &tradWinGen::TlecVerrouCurseurs},
    {"Canvas6", -1, &tradWinGen::TlecVerrouDiapositives},
    {"BevelButton91", -1, &tradMenuWinGen::Text1},
    {"BevelButton92", -1, &tradMenuWinGen::Te2},
    {"BevelButton93", -1, &tradMenuWinGen::Te5},
    {"BevelButton94", -1, &tradMenuWinGen::Te1},
    {"BevelButton96", -1, &tradMenuWinGen::Tgoto1},
    {"BevelButton104", -1, &tradMenuWinGen::Tmr},
    // The slide, its zoom and the time line's.
    {"cPlan", -1, &tradWinGen::TlecVueDiapo},
    // The transport's stop (its play button is named by what it does now, below).
    {"Canvas13", -1, &tradMenu::TMenuStop},
    {"zoomDiapo", -1, &tradWinGen::TlecZoomDiapo},
    // The colour wells a "T" mark or a frame's box stands beside: the text's and the background's, of the
    // function's type (its global properties) and of the function alone (its local ones); an annotation's fill
    // and border.
    {"SmartColorWell12", -1, &tradWinPrefs::Tp14},
    {"SmartColorWell11", -1, &tradInspecteur::TcouleurF},
    {"SmartColorWell13", -1, &tradWinGen::TlecCouleurTexteLocale},
    {"SmartColorWell8", -1, &tradWinGen::TlecCouleurFondLocale},
    {"SmartColorWell24", -1, &tradWinPrefs::Tp14},
    {"SmartColorWell25", -1, &tradWinGen::TlecCouleurTexteLocale},
    {"SmartColorWell1", -1, &tradInspecteur::TcouleurF},
    {"SmartColorWell2", -1, &tradWinPrefs::Tp13},
    // The signs a text annotation takes, by the sign each inserts.
    {"BevelButton99", -1, &tradWinGen::TlecBemol},
    {"BevelButton100", -1, &tradWinGen::TlecBecarre},
    {"BevelButton101", -1, &tradWinGen::TlecDiese},
    {"BevelButton102", -1, &tradWinGen::TlecDoubleBemol},
    {"BevelButton103", -1, &tradWinGen::TlecDoubleDiese},
    // The pictures at both ends of the slide's zoom: each brings that zoom back to 50, the time line's untouched.
    {"Canvas42", -1, &tradWinGen::TlecZoomDiapoNormal},
    {"Canvas43", -1, &tradWinGen::TlecZoomDiapoNormal},
    {"zoomScenario", -1, &tradWinGen::TlecZoomScenario},
    // The inspector's pages: the fields and switches with no label of their own on screen.
    {"PopupMenu8", -1, &tradWinGen::TlecPositionNom},
    {"EditField2", -1, &tradWinGen::TlecTexteAnnotation},
    {"BevelButton95", -1, &tradWinGen::TlecSigne},
    // The buttons that show a glyph: each takes the play position, or a neighbouring function's time, as a time.
    {"BevelButton113", -1, &tradWinGen::TlecDebutLecture},
    {"BevelButton56", -1, &tradWinGen::TlecDebutRepere},
    {"BevelButton107", -1, &tradWinGen::TlecFinRepere},
    {"BevelButton57", -1, &tradWinGen::TlecEtendue},
    {"BevelButton114", -1, &tradWinGen::TlecFinLecture},
    {"BevelButton52", -1, &tradWinGen::TlecDebutLecture},
    {"BevelButton53", -1, &tradWinGen::TlecFinLecture},
    {"BevelButton54", -1, &tradWinGen::TlecDebutPrecedente},
    {"BevelButton55", -1, &tradWinGen::TlecFinSuivante},
    {"coteA", -1, &tradWinGen::TlecCoteHaut},
    {"coteB", -1, &tradWinGen::TlecCoteDroit},
    {"coteC", -1, &tradWinGen::TlecCoteBas},
    {"coteD", -1, &tradWinGen::TlecCoteGauche},
    {"liaisonC", 0, &tradWinGen::TlecLiaisonCrochet},
    {"Canvas22", -1, &tradWinGen::TlecLiaisonCrochet},
    {"liaisonC", 1, &tradWinGen::TlecLiaisonArc},
    {"Canvas23", -1, &tradWinGen::TlecLiaisonArc},
    {"flecheDebut", -1, &tradWinExportData::Te28},
    {"flecheMilieu", -1, &tradWinGen::TlecFlecheMilieu},
    {"flecheFin", -1, &tradWinExportData::Te29},
    {"ListBox3", -1, &tradInspecteur::Tbiblio5},
    {"Canvas28", -1, &tradInspecteur::Taperçu},
    {"Canvas11", -1, &tradWinGen::TlecChoixForme},
    {"PopupMenu5", -1, &tradWinGen::TlecAffScenario},
    {"EditField23", -1, &tradInspecteur::Tmark3},
    {"EditField47", -1, &tradWinExportData::Te36},
    {"AddRemoveButtons2", -1, &tradWinFonction::Tf21},
    {"Canvas16", -1, &tradWinGen::TlecContenuBiblio},
    {"Canvas17", -1, &tradMenu::TbiblioImage},
    {"Canvas1", -1, &tradWinGen::TlecCorbeille},
    // Controls whose label on screen names another beside them too: each by what it does of its own. The
    // buttons beside the tempo and the size sliders bring them back to their default.
    {"AquaButton48", -1, &tradWinGen::TlecTempoNormal},
    {"AquaButton49", -1, &tradWinGen::TlecTailleNormale},
    {"AquaButton50", -1, &tradWinGen::TlecTailleNormale},
    {"AquaButton51", -1, &tradWinGen::TlecTailleNormale},
    {"PopupMenu7", -1, &tradWinGen::TlecAffichageNom},
    {"CheckBox25", -1, &tradMenuWinGen::Tinterpo},
    {"CheckBox39", -1, &tradWinGen::TlecAfficherPostit},
    {"SmartColorWell10", -1, &tradWinGen::TlecChoixCouleurMasque},
    {"SuperSlider10", -1, &tradWinGen::TlecNiveauTransparence},
    {"PopupMenu15", -1, &tradWinGen::TlecSensibiliteRecherche},
    {"CheckBox18", -1, &tradWinGen::Tplan},
    {"PopupMenu4", -1, &tradWinGen::TlecChoixImageFond},
    // The pictures beside the annotation's wells show which colour each sets.
    {"Rectangle1b", -1, &tradInspecteur::TcouleurF},
    {"Rectangle2b", -1, &tradWinPrefs::Tp13},
};

}  // namespace

void WinGen::nommerPourLecteur()
{
    for (const Nom& n : noms) {
        const QString nom = QString::fromLatin1(n.controle);
        if (fw::Control* c = n.index < 0 ? control(nom) : control(nom, n.index)) c->setAccessibleName(n.texte());
    }
    // The palette's colour swatches, counted as they read, two by row.
    for (int i = 14; i <= 21; ++i)
        if (fw::Control* c = control(QStringLiteral("SmartColorWell%1").arg(i)))
            c->setAccessibleName(tradWinGen::TlecCouleur().arg(i - 13));
    // The tracks' switches, on as their pictures show.
    fw::Canvas* const verrous[] = {&Canvas2, &Canvas3, &Canvas4, &Canvas5, &Canvas6};
    fw::Canvas* const affichages[] = {&Canvas24, &Canvas25, &Canvas26, &Canvas27, &Canvas7};
    for (int k = 0; k < int(std::size(verrous)); ++k) {
        verrous[k]->setAccessibleRole(fw::Control::AccessibleRole::Switch, [k] { return imageVerrouPiste(k) == QLatin1String("lock"); });
        affichages[k]->setAccessibleRole(fw::Control::AccessibleRole::Switch, [k] {
            const QString image = imageAffichagePiste(k);
            return !image.isEmpty() && image != QLatin1String("unlock");
        });
    }
    // The display switches of more faces than on and off: the face each shows, beside its state.
    Canvas26.setAccessibleValue([this] {
        const QString face = imageAffichagePiste(2);
        if (face == QLatin1String("eye")) return tradWinGen::TlecAnnoCourantes();
        if (face == QLatin1String("eyeN3")) return tradWinGen::TlecAnnoJusquALaFin();
        if (face == QLatin1String("eyeN2")) return tradWinGen::TlecAnnoToutes();
        return tradWinGen::TlecAnnoMasquees();
    });
    Canvas25.setAccessibleValue([this] {
        const QString face = imageAffichagePiste(1);
        if (face == QLatin1String("eye")) return tradWinGen::TlecFctEtiquettes();
        if (face == QLatin1String("eyeN2")) return tradWinGen::TlecFctSansEtiquette();
        return tradWinGen::TlecAnnoMasquees();
    });
    // The time line's scroll bar scrolls the scenario, which holds the head and is named by nothing on screen.
    ScrollBar1.setAccessibleName(fw::accessibility::scrollBarName(Qt::Horizontal, tradWinGen::Tscenario()));
    // The play button plays, or pauses while it plays, as its face shows.
    palette.Canvas14.setAccessibleName([this] { return lecture ? tradMenu::TMenuPause() : tradMenuWinGen::Tn1(); });
    // The rotation's label shows it in degrees: a reader hears it so.
    if (auto* rotation = dynamic_cast<SuperSlider*>(control(QStringLiteral("SuperSlider8")))) rotation->setShownScale(0, 360);
    // The drawn buttons: the transport, the pages of a score, the zooms' resets.
    for (fw::Control* c : {static_cast<fw::Control*>(&palette.Canvas13), static_cast<fw::Control*>(&palette.Canvas14)})
        c->setAccessibleRole(fw::Control::AccessibleRole::PushButton);
    for (const char* bouton : {"Canvas35", "Canvas36", "Canvas42", "Canvas43"})
        if (fw::Control* c = control(QString::fromLatin1(bouton)))
            c->setAccessibleRole(fw::Control::AccessibleRole::PushButton);
    // The line's pop-ups show their choices as glyphs: each is read by what it draws.
    using Mots = QString (*)();
    const std::pair<const char*, std::vector<Mots>> choix[] = {
        {"flecheDebut", {&tradWinGen::TlecTeteAucune, &tradWinGen::TlecTeteTriangle, &tradWinGen::TlecTeteBarre, &tradWinGen::TlecTeteCarre}},
        {"flecheFin", {&tradWinGen::TlecTeteAucune, &tradWinGen::TlecTeteTriangle, &tradWinGen::TlecTeteBarre, &tradWinGen::TlecTeteCarre}},
        {"flecheMilieu", {&tradWinGen::TlecTraitPlein, &tradWinGen::TlecTraitDouble, &tradWinGen::TlecPointille,
                          &tradWinGen::TlecTirets, &tradWinGen::TlecTiretPoint}},
        {"orientation", {&tradWinGen::TlecDiagDescendante, &tradWinGen::TlecDiagMontante, &tradWinGen::TlecHorizontale,
                         &tradWinGen::TlecVerticale}},
    };
    for (const auto& [nom, mots] : choix)
        if (auto* p = dynamic_cast<fw::PopupMenu*>(control(QString::fromLatin1(nom))))
            for (int r = 0; r < int(mots.size()); ++r) p->setRowReaderName(r, mots[std::size_t(r)]());
}
