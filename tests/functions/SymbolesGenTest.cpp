// The main window's own layouts of chord, degree, series and pitch-class-set symbols, its label tab and its
// selection outline, checked shape by shape against the worked examples.

#include "app/MenuFixture.h"

#include "functions/Symboles.h"

#include "framework/shapes/Shapes.h"

#include <QStringList>

namespace {

struct Forme {
    QString texte;
    double x, y;
};

std::vector<Forme> textes(const fw::Group2D& g)
{
    std::vector<Forme> v;
    for (int i = 0; i < g.Count(); ++i)
        if (auto* s = dynamic_cast<const fw::StringShape*>(g.Item(i).get())) v.push_back({s->Text, s->X, s->Y});
    return v;
}

void comparer(const fw::Group2D& g, const std::vector<Forme>& attendu)
{
    const std::vector<Forme> v = textes(g);
    ASSERT_EQ(v.size(), attendu.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].texte, attendu[i].texte);
        EXPECT_DOUBLE_EQ(v[i].x, attendu[i].x);
        EXPECT_DOUBLE_EQ(v[i].y, attendu[i].y);
    }
}

TEST(SymbolesGen, ChordFiguresStackFromTheNinthWithTheirSignsApart)
{
    const struct {
        const char* chiffrage;
        int taille, largeur;
        std::vector<Forme> formes;
    } cas[] = {
        {"-1,-1,-1,-1,-1,-1,-1,-1", 16, 1, {}},
        {"-1,0,-1,0,-1,-1,-1,-1", 16, 1, {{"5", 11.2, 16}, {"3", 11.2, 32}}},
        {"-1,3,-1,-1,-1,-1,1,-1", 20, 2, {{"♭", 12, 20}, {"9", 28, 20}, {"♯", 12, 40}, {"3", 28, 40}}},
        {"-1,3,-1,-1,-1,-1,1,-1", 20, 1, {{"♭", 6, 20}, {"9", 14, 20}, {"♯", 6, 40}, {"3", 14, 40}}},
        {"0,1,-1,4,-1,4,-1,-1", 15, 1, {{"A", 9.8, 15}, {"@", 9.8, 30}, {"+", 9.8, 45}, {"2", 9.8, 60}}},
        {"0,1", 10, 1, {{"+", 7, 10}, {"2", 7, 20}}},  // a short text reads what it has
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chiffrage);
        auto g = WinGen::objetAccord(QString::fromUtf8(c.chiffrage), c.taille, 100, fw::Variant(fw::Color(1, 2, 3)),
                                     c.largeur);
        comparer(*g, c.formes);
        for (int i = 0; i < g->Count(); ++i) {
            auto* s = static_cast<const fw::StringShape*>(g->Item(i).get());
            EXPECT_EQ(s->TextFont, fonctions::policeSymboles());
            EXPECT_TRUE(s->Bold);
            EXPECT_DOUBLE_EQ(s->TextSize, c.taille);
        }
    }
}

TEST(SymbolesGen, DegreesOnOneLineOrStacked)
{
    const struct {
        const char *degre, *lien, *degre2;
        int taille;
        std::vector<Forme> formes;
    } cas[] = {
        {"-V↗", "━", "V", 20, {{"F↗", 14, 20}, {"━", 14, 34}, {"V", 14, 48}}},
        {"-V↗", "━", "V", 15, {{"F↗", 9.8, 15}, {"━", 9.8, 25}, {"V", 9.8, 35}}},
        {"", "━", "II", 20, {{"━", 14, 14}, {"II", 14, 28}}},
        {"♯IV", " de ", "V", 20, {{"♯IV de V", 20, 20}}},
        {"-V↘", " de ", "-V", 20, {{"F↘ de F", 20, 20}}},
        {"V", " de ", "-II", 20, {{"V de C", 20, 20}}},
        {"-X", "", "", 20, {{"-X", 14, 20}}},
        {"V↗", "", "", 20, {{"V↗", 14, 20}}},
        {"", "", "", 20, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.degre);
        comparer(*WinGen::objetDegre(QString::fromUtf8(c.degre), QString::fromUtf8(c.lien), QString::fromUtf8(c.degre2),
                                     c.taille, 100, fw::Variant(fw::Color(0, 0, 0))),
                 c.formes);
    }
}

TEST(SymbolesGen, SeriesAlwaysThreeShapes)
{
    const struct {
        int sens, forme, numero, taille;
        std::vector<Forme> formes;
        double tailleNumero;
    } cas[] = {
        {0, 0, 0, 20, {{"→", 20, 18}, {"O", 20, 32}, {"", 34, 38}}, 14},
        {1, 1, 12, 10, {{"←", 10, 9}, {"I", 10, 16}, {"12", 17, 19}}, 7},
        {2, 5, -1, 10, {{"", 10, 9}, {"I", 10, 16}, {"", 17, 19}}, 7},
    };
    for (const auto& c : cas) {
        auto g = WinGen::objetSerielle(c.sens, c.forme, c.numero, c.taille, 100, fw::Variant(fw::Color(0, 0, 0)));
        comparer(*g, c.formes);
        EXPECT_NEAR(static_cast<const fw::StringShape*>(g->Item(2).get())->TextSize, c.tailleNumero, 1e-9);
        EXPECT_EQ(static_cast<const fw::StringShape*>(g->Item(0).get())->TextFont, "Arial");
    }
}

class SymbolesGenProjet : public orvtest::MenuProjetTest {
protected:
    void drapeaux(std::initializer_list<bool> v)
    {
        QStringList s;
        char c = 'A';
        for (bool b : v) s << QStringLiteral("var%1='%2'").arg(QChar(c++)).arg(b ? "true" : "false");
        executer("update fctAvancees set " + s.join(',') + " where id=0");
        // And in the model, as the settings window saves them.
        int n = 2;
        for (bool b : v) dict::fFctAvancees.ref(0).setValue(n++, fw::Variant(b));
    }
    // The clock shape's place and scale, or nothing.
    static std::optional<std::array<double, 3>> horloge(const fw::Group2D& g)
    {
        for (int i = 0; i < g.Count(); ++i)
            if (auto* p = dynamic_cast<const fw::PixmapShape*>(g.Item(i).get())) return std::array{p->X, p->Y, p->Scale};
        return std::nullopt;
    }
};

TEST_F(SymbolesGenProjet, SetLinesAsTheProjectAsksThenTheClock)
{
    const QString parties = "P@N@Z@S@V";
    auto g = WinGen::objetSetTheory("abc", parties, "0,4,7", 22, 100, fw::Variant(fw::Color(0, 0, 0)));
    comparer(*g, {{"abc", 44, 22}, {"N | Z", 44, 44}});
    EXPECT_EQ(horloge(*g), (std::array<double, 3>{44, 114, 1}));

    g = WinGen::objetSetTheory("", parties, "0,4,7", 22, 100, fw::Variant(fw::Color(0, 0, 0)));
    comparer(*g, {{"N | Z", 44, 22}});
    EXPECT_EQ(horloge(*g), (std::array<double, 3>{44, 92, 1}));
    comparer(*WinGen::objetSetTheory("", "P@N@@S@V", "0,4,7", 22, 100, fw::Variant(fw::Color(0, 0, 0))), {{"N", 44, 22}});

    drapeaux({true, true, true, true, true, true, true, true});
    g = WinGen::objetSetTheory("abc", parties, "0,4,7", 22, 100, fw::Variant(fw::Color(0, 0, 0)));
    comparer(*g, {{"abc", 44, 22}, {"ECH : [0,4,7]", 44, 44}, {"FP : P", 44, 66}, {"N | Z", 44, 88},
                  {"SI : S", 44, 110}, {"VI : V", 44, 132}});
    EXPECT_EQ(horloge(*g), (std::array<double, 3>{44, 202, 1}));

    drapeaux({false, false, false, false, false, false, false, true});
    g = WinGen::objetSetTheory("abc", parties, "0,4,7", 11, 100, fw::Variant(fw::Color(0, 0, 0)));
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(horloge(*g), (std::array<double, 3>{22, 35, 0.5}));
    drapeaux({false, false, false, false, false, false, false, false});
    EXPECT_EQ(WinGen::objetSetTheory("abc", parties, "0,4,7", 11, 100, fw::Variant(fw::Color(0, 0, 0)))->Count(), 0);
}

TEST_F(SymbolesGenProjet, LabelTabAndSelectionOutline)
{
    const struct {
        bool selection;
        fw::Color couleur;
    } cas[] = {{true, fw::Color(79, 128, 255)}, {false, fw::Color(150, 150, 150)}};
    for (const auto& c : cas) {
        auto g = WinGen::etiquetteFonctions(c.selection);
        ASSERT_EQ(g->Count(), 2);
        auto* onglet = dynamic_cast<const fw::RoundRectShape*>(g->Item(0).get());
        auto* base = dynamic_cast<const fw::RectShape*>(g->Item(1).get());
        ASSERT_TRUE(onglet && base);
        EXPECT_EQ(onglet->FillColor, c.couleur);
        EXPECT_EQ(base->FillColor, c.couleur);
        EXPECT_EQ((std::vector<double>{onglet->Width, onglet->Height, onglet->X, onglet->Y}), (std::vector<double>{30, 14, 0, 0}));
        EXPECT_EQ((std::vector<double>{base->Width, base->Height, base->X, base->Y}), (std::vector<double>{30, 7, 0, 4}));
    }
    // A new selection colour shows in the next tab and outline.
    app().preferences.set(0, QStringLiteral("&h102030"));
    EXPECT_EQ(static_cast<const fw::RectShape*>(WinGen::etiquetteFonctions(true)->Item(0).get())->FillColor,
              fw::Color(0x10, 0x20, 0x30));

    WinGen& w = WinGen::instance();
    for (const auto& [valeur, echelle] : {std::pair{15, 1.0}, {30, 2.0}, {1, 1.0 / 15}}) {
        w.inspecteurFonction.SuperSlider11.value = valeur;
        auto g = w.dessinFonctionselection(120, 40);
        ASSERT_EQ(g->Count(), 1);
        auto* r = dynamic_cast<const fw::RoundRectShape*>(g->Item(0).get());
        ASSERT_TRUE(r);
        EXPECT_EQ((std::vector<double>{r->Width, r->Height, r->BorderWidth, r->Fill, r->Border}),
                  (std::vector<double>{120, 40, 3, 0, 100}));
        EXPECT_EQ(r->BorderColor, fw::Color(0x10, 0x20, 0x30));
        EXPECT_DOUBLE_EQ(r->Scale, echelle);
    }
}

}  // namespace
