// The circle-of-fifths chart: the key of the first Tonalité/mode function in the function list whose span
// (its own, or that of the annotation it labels, on the sound's time line) holds the play time, drawn as that
// key's circle picture placed by the key pictures' size; the bare circle centred by its own size when none
// holds; nothing for a key index past the table; always the grey border over it.

#include "app/MenuFixture.h"

#include "charts/GraphiquesPict.h"
#include "controls/Images.h"
#include "model/dict.h"

#include "framework/graphics/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QRgb kBlanc = qRgb(255, 255, 255), kGris = qRgb(150, 150, 150);

class GraphiqueQuintes : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        dict::fonctionListe.clear();
    }
    // A function of that kind and key index, on its own span or labelling annotation `anno`.
    void fonction(int id, int genre, int cle, double debut, double fin, int anno = 0)
    {
        dict::Record& f = dict::fProprietes.fresh(id);
        f.setValue(1, id);
        f.setValue(3, genre);
        f.setValue(7, cle);
        f.setValue(18, debut);
        f.setValue(19, fin);
        f.setValue(27, anno);
        dict::fonctionListe.push_back(id);
    }
    void annotation(int id, int diapo, double debut, double fin)
    {
        dict::Record& a = dict::aProprietes.fresh(id);
        a.setValue(0, diapo);
        a.setValue(8, debut);
        a.setValue(9, fin);
    }
    static QImage rgb(const std::shared_ptr<fw::Picture>& p) { return p->toQImage().convertToFormat(QImage::Format_RGB32); }
    // How many pixels of `im` inside its border differ from picture `n` laid at (x0, y0) on white.
    static int ecarts(const QImage& im, int n, int x0, int y0)
    {
        const QImage modele =
            images::picture(QStringLiteral("cycle%1").arg(n))->composite().convertToFormat(QImage::Format_RGB32);
        int differents = 0;
        for (int y = 1; y < im.height() - 1; ++y)
            for (int x = 1; x < im.width() - 1; ++x) {
                const int mx = x - x0, my = y - y0;
                const bool dedans = mx >= 0 && my >= 0 && mx < modele.width() && my < modele.height();
                if (im.pixel(x, y) != (dedans ? modele.pixel(mx, my) : kBlanc)) ++differents;
            }
        return differents;
    }
};

TEST_F(GraphiqueQuintes, TheFirstKeyFunctionWhoseHalfOpenSpanHoldsTheTimeDecides)
{
    fonction(1, 3, 11, 10.0, 20.0);   // SOL
    fonction(2, 1, 4, 0.0, 100.0);    // a Structures function: never a key
    fonction(3, 3, 7, 0.0, 10.0);     // DO, ending where the SOL starts
    fonction(4, 3, 5, 10.0, 10.0);    // empty span
    fonction(5, 3, 6, 30.0, 25.0);    // backwards span
    fonction(6, 3, 12, 15.0, 18.0);   // later in the list, overlapping the SOL
    annotation(50, 2, 5.0, 12.0);     // on a slide starting at 60 s: 65 to 72 s
    dict::dProprietes.fresh(2).setValue(6, 60.0);
    fonction(7, 3, 5, 200.0, 300.0, 50);  // own span ignored once attached
    annotation(51, 0, 80.0, 90.0);        // of the sonogram: its own times
    fonction(8, 3, 29, 0.0, 0.0, 51);
    fonction(9, 3, 8, 400.0, 500.0, -1);  // a negative annotation is none

    struct Cas {
        double t;
        int cle;
    };
    for (const Cas c : {Cas{9.99, 7}, Cas{10.0, 11}, Cas{16.0, 11}, Cas{19.99, 11}, Cas{20.0, -1}, Cas{26.0, -1},
                        Cas{64.99, -1}, Cas{65.0, 5}, Cas{71.99, 5}, Cas{72.0, -1}, Cas{250.0, -1}, Cas{85.0, 29},
                        Cas{450.0, 8}, Cas{-1.0, -1}})
        EXPECT_EQ(GraphiquesPict::cleA(c.t), c.cle) << c.t;

    // Every key index to its circle picture: n from 1 to 16 has (n − 1) div 2 sharps, from 17 (n − 15) div 2
    // flats, odd the major key.
    const int images[30] = {22, 18, 4, 24, 20, 2, 6, 1, 5, 9, 17, 3, 7, 11, 8,
                            10, 12, 14, 16, 15, 13, 19, 21, 23, 25, 27, 29, 30, 28, 26};
    for (int k = 0; k < 30; ++k) EXPECT_EQ(GraphiquesPict::imageDeCle(k), images[k]) << k;
    EXPECT_EQ(GraphiquesPict::imageDeCle(-1), -1);
    EXPECT_EQ(GraphiquesPict::imageDeCle(30), -1);
}

TEST_F(GraphiqueQuintes, TheKeyPictureIsPlacedByItsSizeTheBareCircleByItsOwnAndTheBorderOverBoth)
{
    ASSERT_FALSE(app().m) << "no movie: the play time reads 0";
    for (int n = 0; n <= 30; ++n) {
        const auto p = images::picture(QStringLiteral("cycle%1").arg(n));
        ASSERT_TRUE(p) << n;
        EXPECT_EQ(p->Width(), 401) << n;
        EXPECT_EQ(p->Height(), 410) << n;
    }
    EXPECT_TRUE(images::manquants().isEmpty());

    // No function: the bare circle centred (the half pixel dropped).
    QImage im = rgb(GraphiquesPict::graphique05(802, 811));
    EXPECT_EQ(ecarts(im, 0, 200, 200), 0);
    EXPECT_EQ(im.pixel(0, 0), kGris);
    EXPECT_EQ(im.pixel(801, 810), kGris);

    // A key from 0 s: its picture at ((W − 401) / 2, (H − 410) / 2); the key picture differs from the bare one.
    fonction(1, 3, 12, 0.0, 5.0);  // LA: cycle7
    im = rgb(GraphiquesPict::graphique05(801, 810));
    EXPECT_EQ(ecarts(im, 7, 200, 200), 0);
    EXPECT_GT(ecarts(im, 0, 200, 200), 1000);

    // Printing's size: cut at top and bottom, the border drawn over the picture.
    im = rgb(GraphiquesPict::graphique05(495, 371));
    ASSERT_EQ(im.size(), QSize(495, 371));
    EXPECT_EQ(ecarts(im, 7, 47, -19), 0);
    for (int x = 0; x < 495; x += 7) {
        EXPECT_EQ(im.pixel(x, 0), kGris) << x;
        EXPECT_EQ(im.pixel(x, 370), kGris) << x;
    }

    // A key index past the table: no picture; a negative one: the bare circle. Either way the later function
    // that also holds is not used.
    fonction(2, 3, 7, 0.0, 5.0);
    dict::fProprietes.ref(1).setValue(7, 30);
    EXPECT_EQ(ecarts(rgb(GraphiquesPict::graphique05(801, 810)), 0, 10000, 10000), 0) << "only white";
    dict::fProprietes.ref(1).setValue(7, -2);
    EXPECT_EQ(ecarts(rgb(GraphiquesPict::graphique05(801, 810)), 0, 200, 200), 0);
}

}  // namespace
