// The two-axis chart's series store as its collections fill it from the model: which items a series takes and
// in what order, the values (-1 where a kind lacks the property), the shared colour list, the maxima that never
// go below 0, and a store that never overflows.

#include "charts/GraphiquesPict.h"
#include "charts/SeriesGraphique.h"
#include "model/dict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace gp = GraphiquesPict;

namespace {

const QString kRouge = QStringLiteral("&cFF0000"), kBleu = QStringLiteral("&c0000FF"),
              kNoir = QStringLiteral("&c000000"), kBlanc = QStringLiteral("&cFFFFFF");

class SeriesGraphique : public ::testing::Test {
protected:
    void SetUp() override
    {
        dict::annoListe.clear();
        dict::curseurListe.clear();
        dict::fonctionListe.clear();
        for (auto* s : {&dict::aProprietes, &dict::dProprietes, &dict::cProprietes, &dict::fProprietes,
                        &dict::fFonctionGlobale, &dict::graphiques})
            s->clear();
        dict::dProprietes.fresh(0);
        gp::calque = {"1", "2", "3"};
    }

    // Series 3 (graphiques row 5) set to plot that code, then collected.
    static void collecter(int axe)
    {
        dict::graphiques.fresh(5).setValue(7, axe);
        gp::colectDonnees(3);
    }
    static dict::Record& annotation(int id, int diapo, double debut, const char* type = "rectangle", int calque = 1)
    {
        dict::Record& a = dict::aProprietes.fresh(id);
        a.setValue(0, diapo);
        for (int k : {4, 5, 6, 7}) a.setValue(k, 10 * k + id);
        a.setValue(8, debut);
        a.setValue(9, debut + 1.5);
        a.setValue(10, QString::fromLatin1(type));
        a.setValue(11, kRouge);
        a.setValue(12, kNoir);
        a.setValue(13, 3);
        a.setValue(14, 12);
        a.setValue(16, 40);
        a.setValue(18, 7);
        a.setValue(24, calque);
        a.setValue(29, 2);
        a.setValue(30, 4);
        a.setValue(44, 1);
        dict::annoListe.push_back(id);
        return a;
    }
    static dict::Record& curseur(int id, double date, const QString& couleur = kRouge)
    {
        dict::Record& c = dict::cProprietes.fresh(id);
        c.setValue(1, id);
        c.setValue(2, date);
        c.setValue(3, id);
        c.setValue(4, 2 * id);
        c.setValue(7, 3 * id);
        c.setValue(8, 4 * id);
        c.setValue(9, couleur);
        c.setValue(10, false);
        c.setValue(11, id % 2 == 1);
        c.setValue(12, 5 * id);
        dict::curseurListe.push_back(id);
        return c;
    }
    static dict::Record& fonction(int id, int type, double debut, double fin, const QString& t = kRouge,
                                  const QString& f = kBlanc)
    {
        dict::Record& r = dict::fProprietes.fresh(id);
        r.setValue(3, type);
        r.setValue(18, debut);
        r.setValue(19, fin);
        r.setValue(20, 100 + id);
        r.setValue(21, 200 + id);
        r.setValue(27, 0);
        r.setValue(28, t);
        r.setValue(29, f);
        r.setValue(30, true);
        r.setValue(31, type);
        dict::fonctionListe.push_back(id);
        return r;
    }
    static std::vector<int> premiers(const std::vector<int>& a)
    {
        return {a.begin(), a.begin() + gp::numValeur};
    }
    static std::vector<double> premiers(const std::vector<double>& a)
    {
        return {a.begin(), a.begin() + gp::numValeur};
    }
    static std::vector<int> maxima()
    {
        return {gp::valeurXMax,  gp::valeurYMax,  gp::valeurWMax,  gp::valeurHMax,
                gp::valeurTMax,  gp::valeurTBMax, gp::valeurTTMax, gp::valeurFDMax,
                gp::valeurFFMax, gp::valeurSTMax, gp::valeurAMax,  int(gp::valeurDMax)};
    }
};

TEST_F(SeriesGraphique, TheCodeChoosesOneKindOfItemAndAMissingKindGivesAnEmptySeries)
{
    struct Cas {
        int axe;
        bool annotations, curseurs, fonctions;
        int attendu;
    };
    // Two annotations, three cursors, four functions when present; codes below 0 count as annotation codes,
    // above 27 as function codes.
    for (const Cas c : {Cas{0, true, true, true, 2}, Cas{-4, true, false, false, 2}, Cas{14, false, true, true, 0},
                        Cas{15, true, true, true, 3}, Cas{21, false, true, false, 3}, Cas{18, true, false, true, 0},
                        Cas{22, true, true, true, 4}, Cas{40, false, false, true, 4}, Cas{27, true, true, false, 0}}) {
        SetUp();
        if (c.annotations) {
            annotation(1, 0, 1.0);
            annotation(2, 0, 2.0);
        }
        if (c.curseurs)
            for (int id : {1, 2, 3}) curseur(id, id);
        if (c.fonctions)
            for (int id : {1, 2, 3, 4}) fonction(id, 1, id, id + 1);
        // What an earlier series left must not survive the reset.
        gp::numValeur = 9;
        gp::numColor = 9;
        gp::valeurXMax = gp::valeurAMax = 77;
        gp::valeurDMax = 77;
        collecter(c.axe);
        EXPECT_EQ(gp::numValeur, c.attendu) << c.axe;
        if (c.attendu == 0) {
            EXPECT_EQ(gp::numColor, 0) << c.axe;
            EXPECT_EQ(maxima(), std::vector<int>(12, 0)) << c.axe;
        }
    }
    // No record for the series: empty, nothing read.
    dict::graphiques.clear();
    gp::colectDonnees(3);
    EXPECT_EQ(gp::numValeur, 0);
}

TEST_F(SeriesGraphique, AnnotationsInRecordingTimeOrderThroughTheLayerFilter)
{
    dict::dProprietes.fresh(4).setValue(6, 30.0);
    annotation(1, 4, 2.0);                       // 32 s on the recording
    annotation(2, 0, 31.0);                      // a sonogram annotation, its own time
    annotation(3, 0, 10.0, "oval", 2);           // layer 2
    annotation(4, 4, 0.5, "rectangle", 3).setValue(4, -50);  // 30.5 s, a negative x
    annotation(5, 0, 40.0).setValue(9, 39.0);    // ends before it starts
    gp::calque = {"1", "3"};
    collecter(0);
    ASSERT_EQ(gp::numValeur, 4);
    EXPECT_EQ(premiers(gp::valeurTime), (std::vector<double>{30.5, 31.0, 32.0, 40.0}));
    EXPECT_EQ(premiers(gp::valeurX), (std::vector<int>{-50, 42, 41, 45}));
    EXPECT_EQ(premiers(gp::valeurH), (std::vector<int>{74, 72, 71, 75}));
    EXPECT_EQ(premiers(gp::valeurD), (std::vector<double>{1.5, 1.5, 1.5, -1.0}));
    EXPECT_EQ(gp::valeurXMax, 45);
    EXPECT_DOUBLE_EQ(gp::valeurDMax, 1.5);
    EXPECT_EQ(gp::valeurTTMax, 0) << "no text annotation";

    // Every value negative leaves the maxima at 0.
    for (int id : {1, 2, 4, 5})
        for (int k : {4, 5, 6, 7, 16}) dict::aProprietes.ref(id).setValue(k, -3);
    collecter(6);
    EXPECT_EQ(gp::numValeur, 4);
    EXPECT_EQ((std::vector<int>{gp::valeurXMax, gp::valeurYMax, gp::valeurWMax, gp::valeurHMax, gp::valeurTMax}),
              std::vector<int>(5, 0));

    // A start that is not a number sorts last and raises no maximum.
    annotation(6, 0, std::nan(""));
    collecter(7);
    ASSERT_EQ(gp::numValeur, 5);
    EXPECT_TRUE(std::isnan(gp::valeurTime[4]));
    EXPECT_DOUBLE_EQ(gp::valeurDMax, 1.5);

    // A layer text that is not a whole id admits nothing; an empty filter admits none.
    gp::calque = {"01", " 3", "1,3"};
    collecter(0);
    EXPECT_EQ(gp::numValeur, 0);
    gp::calque.clear();
    collecter(0);
    EXPECT_EQ(gp::numValeur, 0);
}

TEST_F(SeriesGraphique, EachAnnotationKindGetsTheValuesItHas)
{
    struct Cas {
        const char* type;
        int cf, cb, tb, tt, fleches, a;  // -1 or the value the record holds (a colour index for cf and cb)
    };
    const std::vector<Cas> cas = {
        {"image", -1, -1, -1, -1, -1, -1},  {"texte", 0, -1, -1, 7, -1, -1},  {"ligne", 0, -1, 3, -1, 1, -1},
        {"liaison", 0, -1, 3, -1, -1, -1}, {"rectangle", 0, 1, 3, -1, -1, 12}, {"oval", 0, 1, 3, -1, -1, -1},
        {"imagePlus", 0, 1, 3, -1, -1, -1}, {"bezier", 0, 1, 3, -1, -1, -1}};
    for (const Cas& c : cas) {
        SetUp();
        annotation(1, 0, 1.0, c.type);
        collecter(14);
        ASSERT_EQ(gp::numValeur, 1) << c.type;
        EXPECT_EQ(gp::valeurTY[0], QString::fromLatin1(c.type));
        EXPECT_EQ(gp::valeurCFIndex[0], c.cf) << c.type;
        EXPECT_EQ(gp::valeurCBIndex[0], c.cb) << c.type;
        EXPECT_EQ(gp::valeurTB[0], c.tb) << c.type;
        EXPECT_EQ(gp::valeurTT[0], c.tt) << c.type;
        EXPECT_EQ(gp::valeurFD[0], c.fleches == 1 ? 2 : -1) << c.type;
        EXPECT_EQ(gp::valeurFF[0], c.fleches == 1 ? 4 : -1) << c.type;
        EXPECT_EQ(gp::valeurST[0], c.fleches) << c.type;
        EXPECT_EQ(gp::valeurA[0], c.a) << c.type;
        EXPECT_EQ(gp::numColor, (c.cf >= 0) + (c.cb >= 0)) << c.type;
        // -1 never raises a maximum.
        EXPECT_EQ((std::vector<int>{gp::valeurTBMax, gp::valeurTTMax, gp::valeurFDMax, gp::valeurFFMax,
                                    gp::valeurSTMax, gp::valeurAMax}),
                  (std::vector<int>{std::max(c.tb, 0), std::max(c.tt, 0), c.fleches == 1 ? 2 : 0,
                                    c.fleches == 1 ? 4 : 0, std::max(c.fleches, 0), std::max(c.a, 0)}))
            << c.type;
        EXPECT_EQ(gp::valeurT[0], 40);
        EXPECT_DOUBLE_EQ(gp::valeurD[0], 1.5);
    }
}

TEST_F(SeriesGraphique, ColoursShareOneListInTheOrderFirstMetAndRestartEachCollection)
{
    // Three rectangles filled red, blue, red with a black border.
    annotation(1, 0, 1.0);
    annotation(2, 0, 2.0).setValue(11, kBleu);
    annotation(3, 0, 3.0);
    collecter(4);
    EXPECT_EQ(gp::numColor, 3);
    EXPECT_EQ((std::vector<QString>{gp::valeurC[0], gp::valeurC[1], gp::valeurC[2], gp::valeurC[3]}),
              (std::vector<QString>{kRouge, kNoir, kBleu, QString()}));
    EXPECT_EQ(premiers(gp::valeurCFIndex), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(premiers(gp::valeurCBIndex), (std::vector<int>{1, 1, 1}));

    // The next collection starts again at 0 and leaves no colour of the earlier one; an empty text is a colour.
    curseur(1, 5.0, kBleu);
    curseur(2, 6.0, QString());
    curseur(3, 7.0, kBleu);
    collecter(19);
    EXPECT_EQ(gp::numColor, 2);
    EXPECT_EQ(premiers(gp::valeurCFIndex), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(gp::valeurC[0], kBleu);
    EXPECT_TRUE(gp::valeurC[1].isEmpty() && gp::valeurC[2].isEmpty());
    EXPECT_EQ(gp::valeurCBIndex[0], 1) << "cursors leave the border indexes as they were";
}

TEST_F(SeriesGraphique, EveryCursorInDateOrderWhateverTheFilter)
{
    curseur(3, 9.0).setValue(10, true);
    curseur(1, 2.0);
    curseur(2, 4.5);
    gp::calque.clear();
    collecter(21);
    ASSERT_EQ(gp::numValeur, 3);
    EXPECT_EQ(premiers(gp::valeurTime), (std::vector<double>{2.0, 4.5, 9.0}));
    EXPECT_EQ(premiers(gp::valeurIN), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(premiers(gp::valeurW), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(premiers(gp::valeurT), (std::vector<int>{5, 10, 15}));
    EXPECT_EQ((std::vector<int>{gp::valeurXMax, gp::valeurYMax, gp::valeurWMax, gp::valeurHMax, gp::valeurTMax}),
              (std::vector<int>{3, 6, 9, 12, 15}));
    EXPECT_DOUBLE_EQ(gp::valeurDMax, 0);

    for (int id : {1, 2, 3}) dict::cProprietes.ref(id).setValue(3, -id);
    collecter(15);
    EXPECT_EQ(gp::valeurXMax, 0);
    EXPECT_EQ(premiers(gp::valeurX), (std::vector<int>{-1, -2, -3}));
}

TEST_F(SeriesGraphique, FunctionsInChartTimeOrderWithAnAttachedAnnotationsTimes)
{
    dict::dProprietes.fresh(2).setValue(6, 60.0);
    annotation(7, 2, 2.5).setValue(9, 6.0);   // 62.5 s on the recording, lasting 3.5 s
    annotation(8, 0, 20.0).setValue(9, 21.0);  // on the sonogram
    fonction(1, 12, 50.0, 52.0, kRouge, kBlanc);
    fonction(2, 3, 10.0, 11.0, kBleu, kBlanc).setValue(27, 7);  // attached: its own times play no part
    fonction(3, 25, 5.0, 6.0);                                 // a kind the filter leaves out
    fonction(4, 1, 30.0, 29.0, kRouge, kBlanc).setValue(27, -1);  // not attached; ends before it starts
    fonction(5, 2, 40.0, 44.0).setValue(27, 8);
    fonction(6, 14, 70.0, 71.0).setValue(30, false);  // the style row's colours
    dict::Record& style = dict::fFonctionGlobale.fresh(14);
    style.setValue(2, kNoir);
    style.setValue(4, kBleu);
    gp::calque = {"1", "2", "12", "3", "4", "5", "11", "13", "14", "9", "10", "24", "6", "7", "17", "20", "8"};
    collecter(26);
    ASSERT_EQ(gp::numValeur, 5);
    // Ordered by the times stored, so that the line runs forward: the function attached at 62.5 s after the one
    // at 50 s, although its own start is 10 s.
    EXPECT_EQ(premiers(gp::valeurTime), (std::vector<double>{20.0, 30.0, 50.0, 62.5, 70.0}));
    EXPECT_EQ(premiers(gp::valeurD), (std::vector<double>{1.0, -1.0, 2.0, 3.5, 1.0}));
    EXPECT_EQ(premiers(gp::valeurT), (std::vector<int>{2, 1, 12, 3, 14}));
    EXPECT_EQ(premiers(gp::valeurX), (std::vector<int>{105, 104, 101, 102, 106}));
    EXPECT_EQ(premiers(gp::valeurCFIndex), (std::vector<int>{0, 0, 0, 2, 3}));
    EXPECT_EQ(premiers(gp::valeurCBIndex), (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(gp::numColor, 4);
    EXPECT_EQ((std::vector<int>{gp::valeurXMax, gp::valeurYMax, gp::valeurTMax}), (std::vector<int>{106, 206, 14}));
    EXPECT_DOUBLE_EQ(gp::valeurDMax, 3.5);
    EXPECT_EQ(gp::valeurWMax, 0);

    // What the model lacks: an attached annotation gone, a style row gone. The function keeps its own times and
    // colours.
    dict::aProprietes.remove(7);
    dict::fFonctionGlobale.remove(14);
    gp::calque = {"3", "14"};
    collecter(27);
    ASSERT_EQ(gp::numValeur, 2);
    EXPECT_EQ(premiers(gp::valeurTime), (std::vector<double>{10.0, 70.0}));
    EXPECT_EQ(premiers(gp::valeurD), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(premiers(gp::valeurCFIndex), (std::vector<int>{0, 2}));
    EXPECT_EQ(gp::valeurC[2], kRouge);

    // No kind admitted: empty.
    gp::calque = {"99"};
    collecter(22);
    EXPECT_EQ(gp::numValeur, 0);
}

TEST_F(SeriesGraphique, TheStoreGrowsWithTheSeriesAndItsColours)
{
    // 1200 cursors, the first 1100 each a colour of its own: every one is taken.
    for (int id = 1; id <= 1200; ++id) curseur(id, id, id <= 1100 ? QString::number(id) : kRouge);
    collecter(15);
    EXPECT_EQ(gp::numValeur, 1200);
    EXPECT_EQ(gp::numColor, 1101);
    EXPECT_EQ(gp::valeurXMax, 1200);
    EXPECT_DOUBLE_EQ(gp::valeurTime[1199], 1200.0);
    EXPECT_EQ(gp::valeurCFIndex[1199], 1100);
    EXPECT_EQ(gp::valeurC[1100], kRouge);

    // The next collection starts its colours again and reads what it wrote, the arrays staying as long.
    for (int id = 1; id <= 1200; ++id) dict::cProprietes.ref(id).setValue(9, kRouge);
    collecter(15);
    EXPECT_EQ(gp::numValeur, 1200);
    EXPECT_EQ(gp::numColor, 1);
    EXPECT_TRUE(gp::valeurC[1].isEmpty());

    // Rectangles bringing two new colours each.
    for (int id = 1; id <= 600; ++id) {
        annotation(id, 0, id).setValue(11, QStringLiteral("f%1").arg(id));
        dict::aProprietes.ref(id).setValue(12, QStringLiteral("b%1").arg(id));
    }
    collecter(4);
    EXPECT_EQ(gp::numValeur, 600);
    EXPECT_EQ(gp::numColor, 1200);
    EXPECT_EQ(gp::valeurCBIndex[599], 1199);
    EXPECT_EQ(gp::maximumDeAxe(5), 1200);
}

TEST_F(SeriesGraphique, EachCodeReadsItsArrayAgainstItsMaximum)
{
    annotation(1, 0, 1.0, "ligne");
    collecter(0);
    struct Cas {
        int axe;
        double valeur, maximum;
    };
    for (const Cas c : {Cas{0, 41, 41}, Cas{3, 71, 71}, Cas{4, 0, 1}, Cas{5, -1, 1}, Cas{7, 1.5, 1.5},
                        Cas{9, -1, 0}, Cas{11, 2, 2}, Cas{13, 1, 1}, Cas{14, 0, 0}, Cas{21, double(gp::valeurIN[0]), 1},
                        Cas{24, 40, 40}, Cas{-1, 0, 0}, Cas{28, 0, 0}})
        EXPECT_EQ((std::pair{gp::valeurDeAxe(c.axe, 0), gp::maximumDeAxe(c.axe)}), (std::pair{c.valeur, c.maximum}))
            << c.axe;
    // What the painter writes back takes the array's type.
    gp::poserValeurDeAxe(0, 0, 12.9);
    gp::poserValeurDeAxe(27, 0, 0.25);
    gp::poserValeurDeAxe(14, 0, 3);
    EXPECT_EQ(gp::valeurX[0], 12);
    EXPECT_DOUBLE_EQ(gp::valeurD[0], 0.25);
    EXPECT_EQ(gp::valeurTY[0], QStringLiteral("ligne"));
}

TEST(ArrondiSerie, StepsOfTheMaximumWithinZeroAndTheMaximum)
{
    struct Cas {
        double v;
        int s;
        double m, attendu;
    };
    for (const Cas c : {Cas{37, 90, 100, 40}, Cas{37, 0, 100, 37}, Cas{150, 0, 100, 100}, Cas{-5, 50, 100, 0},
                        Cas{30, 99, 100, 0}, Cas{70, 99, 100, 100}, Cas{5, 0, -2, -2}, Cas{-5, 40, -2, -2},
                        Cas{37, 50, 0, 0}, Cas{37, 1, 0, 0}, Cas{37, 0, 0, 0}})
        EXPECT_DOUBLE_EQ(gp::arrondi(c.v, c.s, c.m), c.attendu) << c.v << " " << c.s << " " << c.m;
}

}  // namespace
