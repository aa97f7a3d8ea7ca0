#pragma once
// Annotation records straight into the model, built with dict::createAnno, and the groups read back; a picture to
// render groups into for pixel checks.

#include "model/DictTestFixture.h"

#include "framework/graphics/Picture.h"
#include "framework/shapes/Shapes.h"
#include "model/shapes/AnnoBuilder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace shapestest {

using Col = std::pair<int, fw::Variant>;

class ShapesTest : public dicttest::DictModelTest {
protected:
    void SetUp() override
    {
        DictModelTest::SetUp();
        dict::optionsAnno() = dict::OptionsAnno{};
        diapo(2, 0.0, 50);
    }
    void TearDown() override
    {
        dict::optionsAnno() = dict::OptionsAnno{};
        DictModelTest::TearDown();
    }

    // A record of a kind with a 200 x 100 box at (100, 50), green fill, red border, opacity 80, and the columns
    // given over these defaults.
    static dict::Record& record(int id, int slide, const QString& type, std::initializer_list<Col> cols = {})
    {
        anno(id, slide, 0, 10);
        dict::Record& r = dict::aProprietes.ref(id);
        r.setValue(2, QStringLiteral("nom"));
        r.setValue(3, 0);
        r.setValue(4, 100);
        r.setValue(5, 50);
        r.setValue(6, 200);
        r.setValue(7, 100);
        r.setValue(10, type);
        r.setValue(11, QStringLiteral("&h00FF00"));
        r.setValue(12, QStringLiteral("&hFF0000"));
        r.setValue(13, 2);
        r.setValue(14, 0);
        r.setValue(15, 0);
        r.setValue(16, 80);
        r.setValue(22, false);
        r.setValue(40, 0);
        for (const Col& c : cols) r.setValue(c.first, c.second);
        return r;
    }

    // Builds on slide 2 (or the sonogram) at zoom 50 with the default 1024 x 768 plan: drawing factor 1.
    static fw::Group2DPtr build(int id, int slide = 2, int zoom = 50, bool cm = false, bool tm = false, int w = -1,
                                int h = -1, int variante = -1)
    {
        dict::createAnno(slide, id, zoom, cm, tm, w, h, variante);
        const dict::ShapeStore& store = variante == 0   ? dict::aFlashShape
                                        : variante == 1 ? dict::aFlashMaskShape
                                        : (cm || tm)    ? dict::aShapeMasque
                                                        : dict::aShape;
        const dict::ShapeDict* d = store.at(slide);
        return d ? d->Value(id) : nullptr;
    }

    template <class T>
    static std::shared_ptr<T> item(const fw::Group2DPtr& g, int i)
    {
        EXPECT_TRUE(g);
        if (!g || i >= g->Count()) return nullptr;
        auto s = std::dynamic_pointer_cast<T>(g->Item(i));
        EXPECT_TRUE(s) << "item " << i << " has another class";
        return s;
    }

    // The group drawn with its origin at (ox, oy) on a white picture.
    static std::shared_ptr<fw::Picture> render(const fw::Object2DPtr& g, int w, int h, double ox, double oy)
    {
        auto pic = std::make_shared<fw::Picture>(w, h);
        pic->Graphics().DrawObject(g, ox, oy);
        return pic;
    }
    static fw::Color px(const std::shared_ptr<fw::Picture>& p, int x, int y) { return p->RGBSurface().Pixel(x, y); }
};

inline const fw::Color kVert = fw::Color::RGB(0, 255, 0);
inline const fw::Color kRouge = fw::Color::RGB(255, 0, 0);

}  // namespace shapestest
