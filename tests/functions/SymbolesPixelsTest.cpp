// The chord, degree, series and pitch-class-set symbols of both families (the analysis builders and the main
// window's), drawn from a table of inputs onto one sheet each and compared pixel for pixel with the sheets
// committed under tests/fixtures/symboles. ORVTEST_REFAIRE_SYMBOLES=1 writes the sheets anew (from code whose
// drawing is known right) instead of comparing.

#include "app/MenuFixture.h"

#include "functions/Symboles.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QImage>

#include <functional>

namespace {

constexpr int kCelluleL = 200, kCelluleH = 320, kColonnes = 8;
// Where a symbol's origin stands in its cell: its texts are centred on x, and its clock too.
constexpr int kOrigineX = 80, kOrigineY = 12;

using Builder = std::function<fw::Group2DPtr()>;

class SymbolesPixels : public orvtest::MenuProjetTest {
protected:
    // The project's set-theory switches (varA .. varH), in its row and in the model, as the settings window
    // saves them.
    void interrupteurs(std::array<bool, 8> v)
    {
        QStringList s;
        for (int i = 0; i < 8; ++i) s << QStringLiteral("var%1='%2'").arg(QChar('A' + i)).arg(v[i] ? "true" : "false");
        executer("update fctAvancees set " + s.join(',') + " where id=0");
        dict::Record& r = dict::fFctAvancees.ref(0);
        for (int i = 0; i < 8; ++i) r.setValue(i + 2, fw::Variant(v[std::size_t(i)]));
    }

    // The symbols drawn in cells, row by row, on white.
    static QImage planche(const std::vector<Builder>& symboles)
    {
        const int lignes = (int(symboles.size()) + kColonnes - 1) / kColonnes;
        fw::Picture pic(kCelluleL * kColonnes, kCelluleH * lignes, 32);
        fw::Graphics& g = pic.Graphics();
        g.ForeColor = fw::Color(255, 255, 255);
        g.FillRect(0, 0, pic.Width(), pic.Height());
        for (std::size_t i = 0; i < symboles.size(); ++i) {
            const int x = kCelluleL * int(i % kColonnes), y = kCelluleH * int(i / kColonnes);
            g.DrawObject(symboles[i](), x + kOrigineX, y + kOrigineY);
        }
        g.end();
        return pic.image().convertToFormat(QImage::Format_RGB32);
    }

    static void comparer(const QImage& faite, const char* nom)
    {
        const auto chemin = orvtest::fixturesDir() / "symboles" / nom;
        const QString fichier = QString::fromStdString(chemin.string());
        if (qEnvironmentVariableIsSet("ORVTEST_REFAIRE_SYMBOLES")) {
            std::filesystem::create_directories(chemin.parent_path());
            ASSERT_TRUE(faite.save(fichier, "PNG"));
            return;
        }
        QImage attendue(fichier);
        ASSERT_FALSE(attendue.isNull()) << chemin;
        attendue = attendue.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(faite.size(), attendue.size());
        int differents = 0;
        for (int y = 0; y < faite.height(); ++y)
            for (int x = 0; x < faite.width(); ++x)
                if (faite.pixel(x, y) != attendue.pixel(x, y) && differents++ == 0)
                    ADD_FAILURE() << "first different pixel at " << x << ", " << y << " (cell " << x / kCelluleL
                                  << ", " << y / kCelluleH << ")";
        EXPECT_EQ(differents, 0) << nom;
    }

    // Set-theory inputs: name, derived texts, pitch classes (the third's normal form is not its prime form).
    struct Ensemble {
        const char *nom, *donnees, *hauteurs;
    };
    static constexpr Ensemble kEnsembles[] = {
        {"abc", "[0,4,7]@3-11@@(4,3,5)@(001110)", "0,4,7"},
        {"x", "[0,1,4,6]@4-Z15@4-Z29@(1,3,2,6)@(111111)", "0,1,4,6"},
        {"", "[5,7,0]@3-9@@(2,5,5)@(010020)", "0,5,7"},
    };
    // The switches: a new project's, every one, the clock alone, the texts without the clock.
    static constexpr std::array<bool, 8> kInterrupteurs[] = {
        {true, false, false, true, true, false, false, true},
        {true, true, true, true, true, true, true, true},
        {false, false, false, false, false, false, false, true},
        {false, true, true, true, false, true, true, false},
    };
    static constexpr const char* kAccords[] = {"-1,0,-1,0,-1,-1,-1,-1", "-1,3,-1,-1,-1,-1,1,-1", "0,1,-1,4,-1,4,-1,-1",
                                               "1,7,3,2,3,3,0,-1",      "0,5,1,1,2,1,-1,-1",     "0,1"};
    struct Degre {
        const char *a, *lien, *b;
    };
    static constexpr Degre kDegres[] = {{"-V↗", "━", "V"},     {"", "━", "II"},      {"♯IV", " de ", "V"},
                                        {"-V↘", " de ", "-V"}, {"VII", "", ""},      {"-X", "━", "-III"},
                                        {"♭II↘", "━", "♯IV"}, {"-I", "", "VI"}};
    struct Serie {
        int a, b, numero;  // form and direction for the analysis builder, direction and form for the window's
    };
    static constexpr Serie kSeries[] = {{0, 0, 0}, {1, 1, 11}, {2, 5, -1}, {0, 1, 5}};
};

TEST_F(SymbolesPixels, BothFamiliesDrawAsBefore)
{
    const fw::Variant rouge(fw::Color(200, 30, 40)), bleu(fw::Color(20, 60, 190));
    for (int famille = 0; famille < 2; ++famille) {
        const bool gen = famille == 1;
        std::vector<Builder> symboles;
        for (const char* a : kAccords)
            for (const int taille : {16, 22}) {
                const QString c = QString::fromUtf8(a);
                symboles.push_back([=] {
                    return gen ? WinGen::objetAccord(c, taille, 80, rouge, taille == 16 ? 1 : 2)
                               : dict::objetAccord(c, taille / 2, 80, rouge, 1, taille, taille + 6);
                });
            }
        for (const Degre& d : kDegres)
            for (const int taille : {15, 20}) {
                const QString a = QString::fromUtf8(d.a), l = QString::fromUtf8(d.lien), b = QString::fromUtf8(d.b);
                symboles.push_back([=] {
                    return gen ? WinGen::objetDegre(a, l, b, taille, 100, bleu)
                               : dict::objetDegres(a, l, b, taille / 2, 100, bleu, taille, taille + 5);
                });
            }
        for (const Serie& s : kSeries)
            for (const int taille : {12, 24})
                symboles.push_back([=] {
                    return gen ? WinGen::objetSerielle(s.a, s.b, s.numero, taille, 70, rouge)
                               : dict::objetSerielle(s.a, s.b, s.numero, taille / 2, 70, rouge, taille, taille + 7);
                });
        // The set symbols read the switches when they are built: each group of them is drawn at once.
        QImage planches[1 + std::size(kInterrupteurs)];
        planches[0] = planche(symboles);
        int n = 1;
        for (const auto& v : kInterrupteurs) {
            interrupteurs(v);
            std::vector<Builder> ensembles;
            for (const Ensemble& e : kEnsembles)
                for (const int taille : {11, 22})
                    ensembles.push_back([=] {
                        return gen ? WinGen::objetSetTheory(e.nom, e.donnees, e.hauteurs, taille, 90, bleu)
                                   : dict::objetSetTheory(e.nom, e.donnees, e.hauteurs, taille, 90, bleu, taille + 4,
                                                          taille + 10);
                    });
            planches[n++] = planche(ensembles);
        }
        // One sheet per family: the text symbols, then one row of sets per set of switches.
        int hauteur = 0;
        for (const QImage& p : planches) hauteur += p.height();
        QImage tout(kCelluleL * kColonnes, hauteur, QImage::Format_RGB32);
        tout.fill(Qt::white);
        int y = 0;
        for (const QImage& p : planches) {
            for (int l = 0; l < p.height(); ++l)
                std::copy_n(reinterpret_cast<const QRgb*>(p.constScanLine(l)), p.width(),
                            reinterpret_cast<QRgb*>(tout.scanLine(y + l)));
            y += p.height();
        }
        comparer(tout, gen ? "fenetre.png" : "analyse.png");
    }
}

}  // namespace
