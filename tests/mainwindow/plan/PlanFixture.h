#pragma once
// Paints of the plan canvas from a small model put straight into the module's stores: the main window made as
// the program makes it (its painter and hooks assigned by the window itself), its plan canvas at 1024 by 768 so
// that the scale is 1 at zoom 50, a loaded project with slide 1 current, layer 1 shown and layer 2 hidden.
// The selection and view state go through selectionner(), the one place that knows where each value lives.

#include "app/StoresFixture.h"
#include "model/DictTestFixture.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/graphics/Picture.h"
#include "framework/shapes/Shapes.h"

#include <gtest/gtest.h>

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
        reinitialiserEtatGen();
        WinGen& w = fenetre();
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
        reinitialiserEtatGen();
        FenetresDemarreesTest::TearDown();
    }

    static WinGen& fenetre() { return WinGen::instance(); }

    static void selectionner(const Selection& s)
    {
        EtatGen& e = etatGen();
        e.annoSelect = s.annoSelect;
        e.fonctionSelect = s.fonctionSelect;
        e.curseurSelect = s.curseurSelect;
        e.postitSelect[0] = s.postitSelect;
        e.outilsSelectionOk = s.outilsSelectionOk;
        e.outilsSelection = s.outilsSelection;
        e.lecture = s.lecture;
        e.CheckBox38 = s.guides;
    }

    // The slide scale: zoom 50 is 1, 55 is 1.5, 60 is 2.
    static void zoom(int valeur) { fenetre().zoomDiapo.value = valeur; }

    static dict::Record& diapo(int id, const fw::Color& fond, std::initializer_list<Col> cols = {})
    {
        dict::Record& r = dict::dProprietes.fresh(id);
        r.setValue(1, id);
        r.setValue(3, fond);
        r.setValue(4, false);
        r.setValue(5, 0);
        r.setValue(6, 0.0);
        for (int k = 7; k <= 12; ++k) r.setValue(k, 0);
        r.setValue(13, 50);
        for (const Col& c : cols) r.setValue(c.first, c.second);
        dict::diapoListe.push_back(id);
        dict::aShape.ref(id);
        dict::aShapeMasque.ref(id);
        return r;
    }
    static void calque(int id, bool visible)
    {
        dict::Record& r = dict::calquePropr.fresh(id);
        r.setValue(1, id);
        r.setValue(2, QStringLiteral("calque"));
        r.setValue(3, visible);
    }

    // An annotation of slide 1 shown at the current time, solid in its colour, without border or name; its
    // plain shape built as the program builds it, and its mask shape (in the mask colour, black here).
    static dict::Record& anno(int id, const QString& type, int x, int y, int w, int h, const fw::Color& couleur,
                              std::initializer_list<Col> cols = {})
    {
        dict::Record& r = dict::aProprietes.fresh(id);
        r.setValue(0, 1);
        r.setValue(1, id);
        r.setValue(2, QStringLiteral("a%1").arg(id));
        r.setValue(3, 0);
        r.setValue(4, x);
        r.setValue(5, y);
        r.setValue(6, w);
        r.setValue(7, h);
        r.setValue(8, 0.0);
        r.setValue(9, 10.0);
        r.setValue(10, type);
        r.setValue(11, couleur);
        r.setValue(12, couleur);
        r.setValue(13, 0);
        r.setValue(14, 0);
        r.setValue(15, 0);
        r.setValue(16, 100);
        r.setValue(22, false);
        r.setValue(23, true);
        r.setValue(24, 1);
        r.setValue(25, 1);
        r.setValue(26, 0);
        r.setValue(40, 0);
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

    // The canvas painted as the screen shows it: its backdrop, then its painter, over white.
    std::shared_ptr<fw::Picture> peindre()
    {
        WinGen& w = fenetre();
        auto pic = std::make_shared<fw::Picture>(w.cPlan.Width(), w.cPlan.Height());
        w.cPlan.DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        return pic;
    }
    static fw::Color pixel(const std::shared_ptr<fw::Picture>& pic, int x, int y) { return pic->RGBSurface().Pixel(x, y); }

    static fw::Color selection() { return dict::couleurSelection(); }
};

}  // namespace plantest
