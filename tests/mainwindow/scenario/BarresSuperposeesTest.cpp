// The annotation track lays bars that lie over one another down as few fills, and keeps what it read of each
// record from one pass to the next: its pixels must stay those of one bar after the other in list order, read
// afresh. Each case is checked against pictures of its bars one at a time: every
// other annotation keeps its place in the list and its lane but is given no width (it draws nothing), and the
// expected picture takes, pixel by pixel, the last lone-bar picture that differs there from the one with no bar
// at all; that is what bars painted in their turn leave, texts and the selected one's overlay included.

#include "mainwindow/scenario/ScenarioFixture.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using namespace scenariotest;

class BarresSuperposees : public ScenarioTest {
protected:
    static QImage image(const std::shared_ptr<fw::Picture>& pic)
    {
        return pic->image().convertToFormat(QImage::Format_RGB32);
    }

    // The time line as bars drawn in their turn leave it. With texts on, a text may hide that a bar covers a
    // pixel (a glyph's solid pixel in the bar's own colour): where each bar lies is then read from paints with
    // the bars grey and the texts still in colour (the slides' annotations drawn as the other view's).
    static QImage attendue(bool texte = false)
    {
        const std::vector<int> ids = dict::annoListe;
        std::vector<std::pair<double, double>> spans;
        for (const int id : ids) spans.emplace_back(dict::aProprietes[id].real(8), dict::aProprietes[id].real(9));
        const auto seule = [&](std::size_t garde, bool gris) {
            for (std::size_t k = 0; k < ids.size(); ++k)
                if (dict::Record* r = dict::aProprietes.find(ids[k]))
                    r->setValue(9, k == garde || ids[k] == fenetre().annoSelect ? spans[k].second : spans[k].first);
            app().sonnaAffichage = gris;
            app().sonnaAffAnnoFct[0] = gris ? 1 : 0;
            QImage im = image(peindre());
            app().sonnaAffichage = false;
            app().sonnaAffAnnoFct[0] = 0;
            return im;
        };
        const QImage vide = seule(ids.size(), false), videGris = texte ? seule(ids.size(), true) : QImage();
        QImage resultat = vide;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const QImage une = seule(k, false), couverture = texte ? seule(k, true) : une;
            const QImage& sans = texte ? videGris : vide;
            for (int y = 0; y < une.height(); ++y)
                for (int x = 0; x < une.width(); ++x)
                    if (couverture.pixel(x, y) != sans.pixel(x, y)) resultat.setPixel(x, y, une.pixel(x, y));
        }
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (dict::Record* r = dict::aProprietes.find(ids[k])) r->setValue(9, spans[k].second);
        return resultat;
    }

    // Where two pictures first differ, or nothing.
    static std::string ecart(const QImage& a, const QImage& b)
    {
        int n = 0;
        std::string premier;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0)
                    premier = std::string("(").append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
        return n ? std::to_string(n) + " pixels differ, first at " + premier : std::string();
    }
};

// Deterministic spans and picks for the crowded cases.
struct Suite {
    std::uint32_t etat = 12345;
    int sous(int n) { return int((etat = etat * 1103515245u + 12345u) >> 16) % n; }
};

TEST_F(BarresSuperposees, TheTrackShowsEachBarOverTheOnesBeforeIt)
{
    const fw::Color palette[] = {kRouge, kBleu, kVert, fw::Color::RGB(90, 40, 10)};
    // Spans within the first 160 seconds (a pixel is 0.85 s), most over one another.
    const auto foule = [&](int n, int couleurs, int largeurMax, int premier = 100) {
        Suite s;
        for (int i = 0; i < n; ++i) {
            const double debut = 1 + s.sous(120) + s.sous(100) / 100.0;
            anno(premier + i, 1, debut, debut + 0.2 + s.sous(largeurMax), palette[s.sous(couleurs)]);
        }
    };
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        bool texte = false;
    } const cas[] = {
        {"overlapping, touching and nearly touching bars of one colour",
         [&] {
             foule(60, 1, 40);
             // In one lane: two bars that meet, then one a pixel or so further on.
             anno(1, 1, 200, 201.5, kBleu);
             for (int i = 2; i <= 8; ++i) anno(i, 1, 400, 401, kBleu);
             anno(9, 1, 201.5, 202.5, kBleu);
             for (int i = 10; i <= 16; ++i) anno(i, 1, 400, 401, kBleu);
             anno(17, 1, 203.6, 206, kBleu);
         }},
        {"colours taking turns in one lane and across lanes", [&] { foule(120, 4, 30); }},
        {"a search: bars 4 high over the next lane's", [&] {
             // Found ones red, the others grey; each lane shares a row with the next. The first lane's bars,
             // all found, each reach into the next one's; the second lane's, found one round in two, lie over
             // the first lane's bar of their round and under none later. The other lanes mixed.
             Suite s;
             QString trouves;
             for (int tour = 0; tour < 15; ++tour)
                 for (int voie = 0; voie < 8; ++voie) {
                     const int id = 100 + tour * 8 + voie;
                     double debut = 1 + s.sous(120), fin = debut + 1 + s.sous(30);
                     bool trouve = (tour + voie) % 3 == 0;
                     if (voie == 0) debut = 10 * tour, fin = debut + 12, trouve = true;
                     if (voie == 1) debut = 10 * tour + 2, fin = debut + 6, trouve = tour % 2 == 0;
                     anno(id, 1, debut + 1, fin + 1, kBleu);
                     if (trouve) trouves += QStringLiteral("a%1,").arg(id);
                 }
             rechercher(trouves);
         }},
        {"names drawn between the bars", [&] {
             foule(40, 3, 40);
             options().CheckBox42.setValue(true);
         },
         true},
        {"the selected one among them", [&] {
             foule(80, 2, 40);
             fenetre().annoSelect = 130;
         }},
        {"annotations of a slide that is gone take no lane", [&] {
             foule(50, 3, 40);
             for (int i = 0; i < 10; ++i) anno(300 + i, 7, 10 + i, 60 + i, kVert);
             foule(50, 2, 40, 400);
         }},
        {"grey bars of the other view", [&] {
             Suite s;
             for (int i = 0; i < 90; ++i) {
                 const double debut = 50 + s.sous(150);
                 anno(100 + i, i % 3 == 0 ? 0 : 1, debut, debut + 1 + s.sous(30), palette[s.sous(3)]);
             }
             app().sonnaAffAnnoFct[1] = 1;
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dicttest::remettreAZero();
        diapo(1, 0);
        fenetre().annoSelect = 0;
        fenetre().recherche_.recherche = false;
        options().CheckBox42.setValue(false);
        app().sonnaAffAnnoFct = {};
        c.preparer();
        const QImage ecran = image(peindre());
        EXPECT_EQ(ecart(ecran, attendue(c.texte)), "");
    }
    fenetre().recherche_.recherche = false;
    fenetre().annoSelect = 0;
    options().CheckBox42.setValue(false);
}

TEST_F(BarresSuperposees, AChangedModelIsDrawnAsReadAfresh)
{
    const auto modele = [&] {
        dicttest::remettreAZero();
        diapo(1, 0);
        diapo(2, 300);
        Suite s;
        const fw::Color palette[] = {kRouge, kBleu, kVert};
        for (int i = 0; i < 24; ++i) {
            const double debut = 1 + s.sous(100);
            anno(1 + i, i < 12 ? 1 : 2, debut, debut + 2 + s.sous(40), palette[s.sous(3)]);
        }
    };
    const auto fiche = [](int id) -> dict::Record& { return *dict::aProprietes.find(id); };
    struct Cas {
        const char* nom;
        std::function<void()> changer;
    } const cas[] = {
        {"a colour", [&] { fiche(3).setValue(11, kVert); fiche(4).setValue(11, kRouge); }},
        {"a kind", [&] { fiche(5).setValue(10, QStringLiteral("image")); }},
        {"a border colour for a fill left transparent",
         [&] {
             fiche(6).setValue(22, true);
             fiche(6).setValue(12, kNoir);
         }},
        {"times", [&] { fiche(7).setValue(8, 150.0); fiche(7).setValue(9, 190.0); }},
        {"another slide", [&] { fiche(8).setValue(0, 2); }},
        {"a slide's start", [&] { dict::dProprietes.find(2)->setValue(6, 200.0); }},
        {"the list's order", [&] { std::swap(dict::annoListe[1], dict::annoListe[4]); }},
        {"a record gone", [&] { dict::aProprietes.remove(10); }},
        {"a record made again", [&] {
             dict::aProprietes.fresh(11);
             fiche(11) = dict::Record(fiche(12));
             fiche(11).setValue(1, 11);
             fiche(11).setValue(11, kNoir);
         }},
        {"an annotation out of the list", [&] { dict::annoListe.erase(dict::annoListe.begin() + 2); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        modele();
        const QImage avant = image(peindre());
        c.changer();
        const QImage apres = image(peindre());
        EXPECT_NE(ecart(avant, apres), "") << "the change shows";
        EXPECT_EQ(ecart(apres, attendue()), "");
    }
}

}  // namespace
