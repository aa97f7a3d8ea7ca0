/*
 * Prints the current view on one page, and holds the render and preference calls that project
 * commands share with printing. imprimer saves and forces the display state, runs the two dialogs,
 * computes the page boxes, draws the page and puts the state back. Drawing goes through the
 * callbacks of vueCommandes, each tested before use, so the code also runs with no main window
 * behind it. Part of the saved state travels in the returned structs and part stays in AppState,
 * so a forcing call and its restoring call belong together as a pair.
 */
#include "model/Impression.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "model/TexteTemps.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/shapes/Group2D.h"
#include "framework/shapes/StringShape.h"
#include "framework/ui/Dialogs.h"

#include <algorithm>
#include <cmath>

namespace projet {

namespace {

// The order of ids is the drawing order, so a later group covers an earlier one. An id with no
// group is skipped.
void dessinerGroupes(fw::Graphics& g, const dict::ShapeDict* formes, const std::vector<int>& ids)
{
    if (!formes) return;
    for (int id : ids)
        if (fw::Group2DPtr groupe = formes->Value(id)) g.DrawObject(*groupe, 0, 0);
}

void dessinerFonctions(fw::Graphics& g)
{
    for (int id : dict::fAffich)
        if (fw::Group2DPtr groupe = dict::fShape.Value(id)) g.DrawObject(*groupe, 0, 0);
}

// With either mask on, the groups come from the masked store. The result can be null when the
// slide has no dictionary, which dessinerGroupes accepts.
const dict::ShapeDict* groupesDe(int diapo)
{
    const bool masque = dict::masqueCouleur() || dict::masqueTransparence();
    return masque ? dict::aShapeMasque.at(diapo) : dict::aShape.at(diapo);
}

// The clock text of the main window, or the same rule when no main window gives its own.
QString texteTemps(double t)
{
    const auto& v = vueCommandes();
    return v.texteTemps ? v.texteTemps(t) : tempsTexte::depuisSecondes(t);
}

// What printing forces and puts back.
struct EtatSauve {
    int eyeFct = 0;
    PreferencesRendu preferences;
};

// Returns eyeFct and the preference flags, while the guides' state goes to AppState::guidesPE,
// where remettre reads it back. The selection cleared here is not part of what remettre restores.
EtatSauve forcer()
{
    AppState& a = etat();
    auto& v = vueCommandes();
    EtatSauve e;
    e.eyeFct = a.eyeFct;
    a.eyeFct = 1;
    // Read before the guides are switched off, otherwise the saved value would be the forced one.
    a.guidesPE = v.guides ? v.guides() : false;
    if (v.setGuides) v.setGuides(false);
    e.preferences = couperPreferencesRendu();
    if (v.effacerSelectionImpression) v.effacerSelectionImpression();
    return e;
}

void remettre(const EtatSauve& e)
{
    AppState& a = etat();
    auto& v = vueCommandes();
    a.eyeFct = e.eyeFct;
    if (v.setGuides) v.setGuides(a.guidesPE);
    remettrePreferencesRendu(e.preferences);
}

// Renders the view into a picture of four times the box's width and height, then scales it down
// into the box, so a printed unit is backed by 16 pixels. The frame, title and credit are drawn
// straight on the page.
void dessinerPage(fw::Graphics& g, const MiseEnPage& p)
{
    AppState& a = etat();
    auto& v = vueCommandes();
    const int zoom = v.zoomDiapo ? v.zoomDiapo() : dict::zoomDiapo(v.diapo ? v.diapo() : 0);
    const double z = dict::facteurZoom(zoom);
    const int diapo = v.diapo ? v.diapo() : 0;

    // The shapes must be built for the enlarged size before either renderer runs, as the renderers
    // draw the groups they find.
    dict::MAJAnnoFonctions(p.largeurRendu, p.hauteurRendu);
    const double t = dict::soundPlayerPosition(-1);
    const std::shared_ptr<fw::Picture> image =
        a.sonnaAffichage ? renduSonagramme(t, 0, 0.0, p.s4, p.largeurRendu, p.hauteurRendu, 50)
                         : renduPlan(t, diapo, dict::debutDiapoEnCours(), dict::echelleDiapo(p.s4, z), p.largeurRendu, p.hauteurRendu,
                                     zoom);
    if (image) g.DrawPicture(*image, p.x, p.y, p.w, p.h, 0, 0, image->Width(), image->Height());
    g.ForeColor = fw::Color(175, 175, 175);
    g.DrawRect(p.x, p.y, p.w, p.h);

    // A failed slide query costs the page its title only; the picture and the credit are still
    // printed.
    if (const std::optional<QString> titre = titreImpression())
        g.DrawObject(*textePage(*titre, 11), p.titre.x(), p.titre.y());
    g.DrawObject(*textePage(tradGeneral::Tcopyright(), 8), p.credit.x(), p.credit.y());
    dict::MAJAnnoFonctions(-1, -1);
}

}  // namespace

namespace {
// Preferences rows 4 (show the video) and 15 (cursor interpolation only during playback): entries id - 1.
constexpr int kPrefVideo = 4 - 1;
constexpr int kPrefInterpolation = 15 - 1;
}  // namespace

// Both texts are kept in the two slots of AppState::preferencePE, and the result only tells
// whether each entry existed. A second call before remettrePreferencesRendu would overwrite those
// slots with the forced "false", so calls must not nest.
PreferencesRendu couperPreferencesRendu()
{
    AppState& a = etat();
    PreferencesRendu e;
    // Asked before set, which creates the entry and would make the answer true in every case.
    e.pref4 = a.preferences.has(kPrefVideo);
    a.preferencePE[0] = a.preferences[kPrefVideo];
    a.preferences.set(kPrefVideo, QStringLiteral("false"));
    e.pref15 = a.preferences.has(kPrefInterpolation);
    a.preferencePE[1] = a.preferences[kPrefInterpolation];
    a.preferences.set(kPrefInterpolation, QStringLiteral("false"));
    return e;
}

void remettrePreferencesRendu(const PreferencesRendu& e)
{
    AppState& a = etat();
    auto rendre = [&a](int entree, bool avait, const QString& texte) {
        if (avait) a.preferences.set(entree, texte);
        else a.preferences.remove(entree);
    };
    rendre(kPrefVideo, e.pref4, a.preferencePE[0]);
    rendre(kPrefInterpolation, e.pref15, a.preferencePE[1]);
}

std::shared_ptr<fw::Picture> renduPlan(double t, int diapo, double debut, double echelle, int largeur, int hauteur,
                                       int zoom)
{
    const auto& v = vueCommandes();
    if (v.dessinCPlan) return v.dessinCPlan(t, diapo, debut, echelle, largeur, hauteur, zoom);
    // Only the main window draws a slide; without it (no project window) the picture stays as made.
    return std::make_shared<fw::Picture>(largeur, hauteur, 32);
}

std::shared_ptr<fw::Picture> renduSonagramme(double t, int diapo, double debut, double echelle, int largeur,
                                             int hauteur, int zoom)
{
    const auto& v = vueCommandes();
    if (v.dessinCSonagramme) return v.dessinCSonagramme(t, diapo, debut, echelle, largeur, hauteur, zoom);

    auto image = std::make_shared<fw::Picture>(largeur, hauteur, 32);
    fw::Graphics& g = image->Graphics();
    // Dictionary 0 belongs to the sonogram. This fallback uses neither the time nor the scale,
    // only the groups already built, and the functions are drawn after the annotations, so over
    // them.
    dessinerGroupes(g, groupesDe(0), dict::aAffichSona);
    dessinerFonctions(g);
    return image;
}

std::optional<QString> titreImpression()
{
    AppState& a = etat();
    const auto& v = vueCommandes();
    const int diapo = v.diapo ? v.diapo() : 0;
    // The query also runs for the sonogram page, whose title leaves the slide name out, so a
    // failure there drops the title as well.
    auto rs = a.dbProjet ? a.dbProjet->SQLSelect("select nom from diapositives where id=" + QString::number(diapo))
                         : nullptr;
    if (!rs) return std::nullopt;
    QString titre = a.CheminProjet.Name() + QStringLiteral(" - ");
    // A slide id with no row leaves its part out rather than show an empty name.
    if (!a.sonnaAffichage && !rs->EOF_()) titre += rs->IdxField(1).StringValue() + QStringLiteral(" - ");
    return titre + texteTemps(dict::soundPlayerPosition(-1));
}

fw::StringShapePtr textePage(const QString& contenu, double taille, bool gras)
{
    auto forme = std::make_shared<fw::StringShape>(contenu);
    forme->TextFont = QStringLiteral("Arial");
    forme->TextSize = taille;
    forme->Bold = gras;
    forme->Fill = 100;
    forme->FillColor = fw::Color(0, 0, 0);
    return forme;
}

// For W = 595 and H = 842, s is min(535 / 1024, 782 / 768) = 0.522, which gives a box of 535 x 401
// at (30, 220). The render size is 2140 x 1604, and the title and credit sit at heights 631 and
// 641. The 60 units taken off each side leave room for the margins and the two text lines.
MiseEnPage miseEnPage(int W, int H)
{
    MiseEnPage p;
    p.s = std::min((W - 60) / 1024.0, (H - 60) / 768.0);
    p.w = fw::toInt(1024 * p.s);
    // Derived from the already truncated width rather than from s, so that the box stays as close
    // to 4:3 as whole units allow.
    p.h = fw::toInt(3.0 * p.w / 4);
    p.x = fw::toInt((W - p.w) / 2.0);
    p.y = fw::toInt((H - p.h) / 2.0);
    p.largeurRendu = 4 * p.w;
    p.hauteurRendu = 4 * p.h;
    // Truncation makes the two ratios differ slightly: 2140 / 1024 is 2.090 and 1604 / 768 is
    // 2.089. The smaller one keeps the whole plan inside the picture.
    p.s4 = std::min(p.largeurRendu / 1024.0, p.hauteurRendu / 768.0);
    p.titre = QPoint(fw::toInt(W / 2.0), p.y + p.h + 10);
    p.credit = QPoint(fw::toInt(W / 2.0), p.y + p.h + 20);
    return p;
}

bool imprimer()
{
    // From here on the local etat hides the function of the same name.
    const EtatSauve etat = forcer();
    // What the page draws goes after it, beyond a little more than what the run kept before.
    const fw::PictureBudget::Restraint retenue(std::size_t(32) << 20);
    bool imprime = false;
    // A new set-up for every print: nothing of an earlier one is reused.
    fw::PrinterSetup reglage;
    if (reglage.PageSetupDialog()) {
        const MiseEnPage page = miseEnPage(reglage.Width(), reglage.Height());
        if (std::unique_ptr<fw::PrintJob> travail = fw::OpenPrinterDialog(&reglage)) {
            dessinerPage(travail->graphics(), page);
            travail->Close();
            imprime = true;
        }
    }
    // Reached on a cancelled dialog too, as no path above returns early; a return added there
    // would leave the forced settings in place.
    remettre(etat);
    return imprime;
}

}  // namespace projet
