#pragma once
// Paints of the plan canvas from a small model put straight into the module's stores: the main window made as
// the program makes it (its painter and hooks assigned by the window itself), its plan canvas at 1024 by 768 so
// that the scale is 1 at zoom 50, a loaded project with slide 1 current, layer 1 shown and layer 2 hidden.
// The selection and view state go through selectionner(), the one place that knows where each value lives.

#include "stores/StoresFixture.h"
#include "model/DictTestFixture.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/graphics/Picture.h"
#include "framework/shapes/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

namespace plantest {

using Col = std::pair<int, fw::Variant>;

inline constexpr fw::Color kBlanc = fw::Color::RGB(255, 255, 255);
inline constexpr fw::Color kRouge = fw::Color::RGB(255, 0, 0);
inline constexpr fw::Color kVert = fw::Color::RGB(0, 160, 0);
inline constexpr fw::Color kBleu = fw::Color::RGB(0, 0, 255);
inline constexpr fw::Color kNoir = fw::Color::RGB(0, 0, 0);

inline bool proche(const fw::Color& a, const fw::Color& b, int tolerance = 12)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

inline std::string texte(const fw::Color& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.Red()).arg(c.Green()).arg(c.Blue()).toStdString();
}

// What a test sets of the window's selection and view state.
struct Selection {
    int annoSelect = 0;
    int fonctionSelect = 0;
    int curseurSelect = 0;
    int postitSelect = 0;
    bool outilsSelectionOk = false;
    std::array<int, 4> outilsSelection{};
    bool lecture = false;
    bool guides = false;
};

class PlanTest : public orvtest::FenetresDemarreesTest {
protected:
    void SetUp() override
    {
        FenetresDemarreesTest::SetUp();
        dicttest::remettreAZero();
        WinGen& w = fenetre();
        selectionner({});
        w.cPlan.setBounds(0, 0, 1024, 768);
        w.zoomDiapo.value = 50;
        App& a = app();
        a.chargement = true;
        a.eyeAnno = 1;
        a.eyeScenario = {true, true, true, true, true, true};
        a.eyeFct = 0;
        diapo(1, kBlanc);
        calque(1, true);
        calque(2, false);
        w.diapo = 1;
    }
    void TearDown() override
    {
        if (App::exists()) app().chargement = false;
        dicttest::remettreAZero();
        FenetresDemarreesTest::TearDown();
    }

    static WinGen& fenetre() { return WinGen::instance(); }

    static void selectionner(const Selection& s)
    {
        WinGen& w = fenetre();
        w.annoSelect = s.annoSelect;
        w.fonctionSelect = s.fonctionSelect;
        w.curseurSelect = s.curseurSelect;
        w.postitSelect[0] = s.postitSelect;
        w.outilsSelectionOk = s.outilsSelectionOk;
        std::copy(s.outilsSelection.begin(), s.outilsSelection.end(), w.outilsSelection.begin());
        w.lecture = s.lecture;
        // The box set as the opening sets it: nothing stored, nothing repainted.
        w.affBlock = true;
        w.inspecteur.CheckBox38.setValue(s.guides);
        w.affBlock = false;
    }

    // The slide scale: zoom 50 is 1, 55 is 1.5, 60 is 2.
    static void zoom(int valeur) { fenetre().zoomDiapo.value = valeur; }

    static dict::Record& diapo(int id, const fw::Color& fond, std::initializer_list<Col> cols = {})
    {
        dict::Record& r = fiche(dict::dProprietes, id,
                                {{3, fond}, {4, false}, {5, 0}, {6, 0.0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0},
                                 {12, 0}, {13, 50}});
        for (const Col& c : cols) r.setValue(c.first, c.second);
        dict::diapoListe.push_back(id);
        dict::aShape.ref(id);
        dict::aShapeMasque.ref(id);
        return r;
    }
    static void calque(int id, bool visible)
    {
        fiche(dict::calquePropr, id, {{2, QStringLiteral("calque")}, {3, visible}});
    }

    // A record of a store with its columns, the id in column 1.
    static dict::Record& fiche(dict::IdStore<dict::Record>& store, int id, std::initializer_list<Col> cols)
    {
        dict::Record& r = store.fresh(id);
        r.setValue(1, id);
        for (const Col& c : cols) r.setValue(c.first, c.second);
        return r;
    }
    // A square of that side in a colour, centred on its group's origin.
    static fw::Group2DPtr carre(double cote, const fw::Color& couleur)
    {
        auto g = std::make_shared<fw::Group2D>();
        auto s = std::make_shared<fw::RectShape>();
        s->Width = s->Height = cote;
        s->FillColor = couleur;
        g->Append(s);
        return g;
    }
    // A function of slide 1 of kind 1 (kind 2 is hidden), with a square of `cote` in a colour as its symbol.
    static dict::Record& fonction(int id, int x, int y, int h, int annotation = 0, double cote = 10,
                                  const fw::Color& couleur = kRouge)
    {
        dict::fFctVisible.fresh(1).setValue(2, true);
        dict::fFctVisible.fresh(2).setValue(2, false);
        dict::fShape.setValue(id, carre(cote, couleur));
        dict::fAffich.push_back(id);
        return fiche(dict::fProprietes, id, {{3, 1}, {20, x}, {21, y}, {23, h}, {26, 1}, {27, annotation}});
    }
    static dict::Record& postit(int id, int diapo, int x, int y, bool sona = false)
    {
        dict::noteListe.push_back(id);
        return fiche(dict::nProprietes, id, {{2, diapo}, {3, x}, {4, y}, {6, sona}});
    }
    static dict::Record& media(int id, int x, int y, int type, const fw::Color& couleur,
                               std::initializer_list<Col> cols = {})
    {
        dict::multiListe.push_back(id);
        dict::Record& m = fiche(dict::multiProprietes, id,
                                {{2, x}, {3, y}, {5, couleur}, {6, type}, {10, 1}, {11, QStringLiteral("Titre")},
                                 {12, 1}, {13, false}, {14, 30}});
        for (const Col& c : cols) m.setValue(c.first, c.second);
        return m;
    }
    // A cursor keyframe, shown.
    static dict::Record& cle(int id, double date, int x, int y, int w, int h, const fw::Color& couleur,
                             int transparence = 100, bool interpole = true)
    {
        dict::curseurListe.push_back(id);
        return fiche(dict::cProprietes, id,
                     {{2, date}, {3, x}, {4, y}, {7, w}, {8, h}, {9, couleur}, {10, true}, {11, interpole},
                      {12, transparence}});
    }
    static dict::Record& guide(int id, int sens, int position, bool sona = false)
    {
        dict::listeGuide.push_back(id);
        return fiche(dict::gProprietes, id, {{2, sens}, {3, position}, {4, sona}});
    }

    // An annotation of slide 1 shown at the current time, solid in its colour, without border or name; its
    // plain shape built as the program builds it, and its mask shape (in the mask colour, black here).
    static dict::Record& anno(int id, const QString& type, int x, int y, int w, int h, const fw::Color& couleur,
                              std::initializer_list<Col> cols = {})
    {
        dict::Record& r = fiche(dict::aProprietes, id,
                                {{0, 1}, {2, QStringLiteral("a%1").arg(id)}, {3, 0}, {4, x}, {5, y}, {6, w}, {7, h},
                                 {8, 0.0}, {9, 10.0}, {10, type}, {11, couleur}, {12, couleur}, {13, 0}, {14, 0},
                                 {15, 0}, {16, 100}, {22, false}, {23, true}, {24, 1}, {25, 1}, {26, 0}, {40, 0}});
        for (const Col& c : cols) r.setValue(c.first, c.second);
        dict::annoListe.push_back(id);
        dict::aAffich.push_back(id);
        construire(id);
        return r;
    }
    static void construire(int id)
    {
        const int z = fenetre().zoomDiapo.value;
        dict::createAnno(1, id, z, false, false, -1, -1, -1);
        dict::createAnno(1, id, z, true, false, -1, -1, -1);
    }

    // A canvas painted as the screen shows it: its backdrop, then its painter, over white; the plan's by default.
    static std::shared_ptr<fw::Picture> peindre(fw::Canvas& canvas)
    {
        auto pic = std::make_shared<fw::Picture>(canvas.Width(), canvas.Height());
        canvas.DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        return pic;
    }
    static std::shared_ptr<fw::Picture> peindre() { return peindre(fenetre().cPlan); }
    static fw::Color pixel(const std::shared_ptr<fw::Picture>& pic, int x, int y) { return pic->RGBSurface().Pixel(x, y); }

    static fw::Color selection() { return dict::couleurSelection(); }
};

}  // namespace plantest
