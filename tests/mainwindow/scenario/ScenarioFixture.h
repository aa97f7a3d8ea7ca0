#pragma once
// Paints of the time line from a small model put straight into the module's stores: the main window made as the
// program makes it (its painter and handlers assigned by the window itself), its time line at 710 by 150 pixels,
// a loaded project of 600 seconds, every track shown, zoom 1, nothing selected. The selection and view state are
// the window's own members, as the commands set them.

#include "mainwindow/plan/PlanFixture.h"
#include "mainwindow/scenario/PeintreScenario.h"

#include <string>

namespace scenariotest {

using plantest::Col;
using plantest::kBlanc;
using plantest::kBleu;
using plantest::kNoir;
using plantest::kRouge;
using plantest::kVert;
using plantest::proche;
using plantest::texte;
inline constexpr fw::Color kGris200 = fw::Color::RGB(200, 200, 200);
inline constexpr fw::Color kGris175 = fw::Color::RGB(175, 175, 175);

// The canvas x of a time with the fixture's start: zoom 1 on 710 pixels, 600 seconds.
inline int xDe(double t) { return scenario::px(t * 710 / 600); }

class ScenarioTest : public orvtest::FenetresDemarreesTest {
protected:
    static constexpr int W = 710, H = 150;

    void SetUp() override
    {
        FenetresDemarreesTest::SetUp();
        dicttest::remettreAZero();
        WinGen& w = fenetre();
        w.cScenario.setBounds(66, 506, W, H);
        w.annoSelect = w.fonctionSelect = w.curseurSelect = w.marqueurClic = w.diapoClic = 0;
        w.lecture = false;
        w.PagePanel4.setValue(0);
        App& a = app();
        a.chargement = true;
        a.dureeMax = 600;
        a.eyeAnno = 1;
        a.eyeScenario = {true, true, true, true, true, true};
        a.boucle = {};
        a.debutFinActive = false;
        a.sonnaAffichage = false;
        a.SonnaDisponible = false;
        a.sonnaAffAnnoFct = {};
    }
    void TearDown() override
    {
        if (App::exists()) app().chargement = false;
        dicttest::remettreAZero();
        FenetresDemarreesTest::TearDown();
    }

    static WinGen& fenetre() { return WinGen::instance(); }
    static WinGenInspecteur& options() { return fenetre().inspecteur; }

    // Zoom 1 to 100 and scroll 0 to 100, as the slider and the bar set them.
    static void vue(int zoom, int defilement = 0)
    {
        WinGen& w = fenetre();
        w.zoomScenario.value = zoom;
        w.ScrollBar1.setValue(defilement);
    }
    // The search in force, with its tokens.
    static void rechercher(const QString& resultat)
    {
        fenetre().recherche_.recherche = true;
        fenetre().recherche_.resultatRecherche = resultat;
    }

    // A record of a store with its columns, the id in column 1.
    static dict::Record& fiche(dict::IdStore<dict::Record>& store, int id, std::initializer_list<Col> cols)
    {
        dict::Record& r = store.fresh(id);
        r.setValue(1, id);
        for (const Col& c : cols) r.setValue(c.first, c.second);
        return r;
    }
    static dict::Record& marqueur(int id, double date, const fw::Color& couleur, int type = 1,
                                  const QString& nom = QString())
    {
        dict::marqueurListe.push_back(id);
        return fiche(dict::mProprietes, id, {{2, nom}, {3, date}, {4, couleur}, {6, type}});
    }
    static dict::Record& diapo(int id, double debut, const fw::Color& fond = kBlanc, const QString& nom = QString())
    {
        dict::diapoListe.push_back(id);
        return fiche(dict::dProprietes, id, {{2, nom}, {3, fond}, {4, false}, {5, 0}, {6, debut}, {13, 50}});
    }
    // An annotation of a slide (slide 0: of the sonogram, zoom -1), times as its table keeps them.
    static dict::Record& anno(int id, int slide, double debut, double fin, const fw::Color& couleur,
                              std::initializer_list<Col> cols = {})
    {
        dict::annoListe.push_back(id);
        dict::Record& r = fiche(dict::aProprietes, id,
                                {{0, slide}, {2, QStringLiteral("a%1").arg(id)}, {8, debut}, {9, fin},
                                 {10, QStringLiteral("rectangle")}, {11, couleur}, {12, couleur}, {22, false},
                                 {26, slide == 0 ? -1 : 0}});
        for (const Col& c : cols) r.setValue(c.first, c.second);
        return r;
    }
    // A free function with its own span, in its style row's colour (style 1).
    static dict::Record& fonction(int id, double debut, double fin, std::initializer_list<Col> cols = {})
    {
        dict::fonctionListe.push_back(id);
        dict::fFonctionGlobale.fresh(1).setValue(2, kVert);
        dict::Record& r = fiche(dict::fProprietes, id,
                                {{3, 1}, {18, debut}, {19, fin}, {27, -1}, {28, kBleu}, {30, false}, {31, 1}});
        for (const Col& c : cols) r.setValue(c.first, c.second);
        return r;
    }
    static dict::Record& curseur(int id, double date, const fw::Color& couleur, std::initializer_list<Col> cols = {})
    {
        dict::curseurListe.push_back(id);
        dict::Record& r = fiche(dict::cProprietes, id,
                                {{2, date}, {9, couleur}, {10, true}, {11, false}, {13, false}});
        for (const Col& c : cols) r.setValue(c.first, c.second);
        return r;
    }
    static void rapport(int id, const QString& valeur, const fw::Color& couleur)
    {
        dict::listeRapport.push_back(id);
        fiche(dict::rPropriete, id, {{2, valeur}, {3, couleur}});
    }

    // The canvas painted as the screen shows it: its backdrop, then its painter, over white.
    static std::shared_ptr<fw::Picture> peindre()
    {
        WinGen& w = fenetre();
        auto pic = std::make_shared<fw::Picture>(w.cScenario.Width(), w.cScenario.Height());
        w.cScenario.DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        return pic;
    }
    static fw::Color pixel(const std::shared_ptr<fw::Picture>& pic, int x, int y)
    {
        return pic->RGBSurface().Pixel(x, y);
    }
    // Whether any pixel of the column x between y0 and y1 (both included) is near that colour.
    static bool colonneContient(const std::shared_ptr<fw::Picture>& pic, int x, int y0, int y1, const fw::Color& c,
                                int tolerance = 8)
    {
        for (int y = y0; y <= y1; ++y)
            if (proche(pixel(pic, x, y), c, tolerance)) return true;
        return false;
    }
    // Whether the rectangle holds a pixel far from white (something was drawn there).
    static bool dessine(const std::shared_ptr<fw::Picture>& pic, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!proche(pixel(pic, x, y), kBlanc, 30)) return true;
        return false;
    }
    // Whether the rectangle holds a dark pixel (a text or a line, not a light fill).
    static bool sombre(const std::shared_ptr<fw::Picture>& pic, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const fw::Color c = pixel(pic, x, y);
                if (c.Red() < 160 && c.Green() < 160 && c.Blue() < 160) return true;
            }
        return false;
    }
    // The rows of the column x painted in a colour, top to bottom, as [first, last] (-1, -1 when none).
    static std::pair<int, int> etendue(const std::shared_ptr<fw::Picture>& pic, int x, int y0, int y1,
                                       const fw::Color& c, int tolerance = 8)
    {
        int premier = -1, dernier = -1;
        for (int y = y0; y <= y1; ++y)
            if (proche(pixel(pic, x, y), c, tolerance)) {
                if (premier < 0) premier = y;
                dernier = y;
            }
        return {premier, dernier};
    }

    static fw::Color selection() { return dict::couleurSelection(); }
    // A colour drawn at that opacity (0 to 100) over white.
    static fw::Color surBlanc(const fw::Color& c, int opacite)
    {
        const auto m = [&](int v) { return int(std::lround(v * opacite / 100.0 + 255 * (100 - opacite) / 100.0)); };
        return fw::Color::RGB(m(c.Red()), m(c.Green()), m(c.Blue()));
    }
    // Whether two paints show the same pixels.
    static bool memes(const std::shared_ptr<fw::Picture>& a, const std::shared_ptr<fw::Picture>& b)
    {
        for (int y = 0; y < a->Height(); ++y)
            for (int x = 0; x < a->Width(); ++x)
                if (!(pixel(a, x, y) == pixel(b, x, y))) return false;
        return true;
    }
};

}  // namespace scenariotest
