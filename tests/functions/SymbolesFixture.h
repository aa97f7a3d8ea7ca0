#pragma once
// Function records and style rows made the way the model loads them, for the symbol builders' tests.

#include "model/DictTestFixture.h"

#include "functions/Symboles.h"

#include "framework/shapes/Shapes.h"

#include <gtest/gtest.h>

namespace symtest {

// A style row as a new project writes it (red text, grey background off, frame 1 on, sizes 50, opaque).
inline dict::Record& style(int id)
{
    dict::Record& st = dict::fFonctionGlobale.fresh(id);
    const fw::Variant v[] = {id, "&hFF0000", false, "&hDCDCDC", true, 1, 50, 100, 50};
    for (int c = 1; c <= 9; ++c) st.setValue(c, v[c - 1]);
    return st;
}

// A function record of a kind and style on a slide, with a label box of w x h.
inline dict::Record& fct(int id, int genre, int idStyle, int diapo = 1, int w = 40, int h = 20,
                              const QString& valeurA = QStringLiteral("V"))
{
    dict::Record& r = dict::fProprietes.fresh(id);
    r.setValue(1, id);
    r.setValue(3, genre);
    r.setValue(4, valeurA);
    r.setValue(22, w);
    r.setValue(23, h);
    r.setValue(26, diapo);
    r.setValue(27, -1);
    r.setValue(28, "&h0000FF");
    r.setValue(29, "&h00FF00");
    r.setValue(30, false);
    r.setValue(31, idStyle);
    dict::fonctionListe.push_back(id);
    return r;
}

template <class T>
std::shared_ptr<T> membre(const fw::Group2DPtr& g, int i)
{
    return g && i < g->Count() ? std::dynamic_pointer_cast<T>(g->Item(i)) : nullptr;
}

class SymbolesTest : public dicttest::DictModelTest {
protected:
    void SetUp() override
    {
        DictModelTest::SetUp();
        dict::vueGen().taillePlan = [this] { return plan; };
    }
    QSize plan{1024, 768};
};

}  // namespace symtest
