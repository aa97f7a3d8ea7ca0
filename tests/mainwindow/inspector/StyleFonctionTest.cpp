// The display style part of the function page: each control stores its column of the style row the page shows,
// mirrors it in the model and rebuilds the symbols of every function of that style (each at its own slide's
// zoom, and none of another style); the wells, the boxes and the shape chooser take an undo step at once, the
// sliders and the size button one per gesture. Nothing is written while the page fills (but the chooser and
// the size button), on a locked project, for a style row the project lacks, or when the database refuses.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/StyleFonction.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

constexpr int kStyle = 3, kAutre = 4;

class StyleFonctionTest : public orvtest::PlanEditionTest {
protected:
    void SetUp() override
    {
        PlanEditionTest::SetUp();
        // Slide 2 at zoom 60 (twice the size of slide 1's 50).
        executer("insert into diapositives (id,nom,zoom,debut) values (2,'b',60,50)");
        // Functions 11 (slide 1) and 12 (slide 2) share a style row; 13 has another.
        const struct {
            int id, diapo, style;
        } fs[] = {{11, 1, kStyle}, {12, 2, kStyle}, {13, 1, kAutre}};
        for (const auto& f : fs)
            executer(QStringLiteral("insert into fonctions (id,nom,fonction,valeurA,x,y,w,h,diapositive,annotation,"
                                    "idfonction,couleurT,couleurF,couleurAc,debut,fin) values (%1,'f',1,'A',100,100,"
                                    "40,20,%2,-1,%3,'&h000000','&hFFFFFF','false',0,10)")
                         .arg(f.id).arg(f.diapo).arg(f.style));
        recharger();
        for (int id : {11, 12, 13}) dict::createFonction(id, dict::zoomDiapo(dict::fProprietes[id].integer(26)), -1, -1, -1, 0);
        g().AffproprFonctions(11, false);
        ASSERT_EQ(g().fonctionGlobaleClic, kStyle);
        ASSERT_EQ(g().inspecteur.PagePanel1.Value(), 7);
        instantanes = app().historiquePosition;
        retenirSymboles();
    }
    InspecteurFonction& p() { return g().inspecteurFonction; }
    QString ligne(int id)
    {
        return valeur(QStringLiteral("select couleurT||'/'||fondAc||'/'||couleurF||'/'||formeAc||'/'||forme||'/'||"
                                     "taille||'/'||transparence||'/'||tailleSona from fonctionGlobale where id=%1")
                          .arg(id));
    }
    QString col(const char* c, int id = kStyle)
    {
        return valeur(QStringLiteral("select %1 from fonctionGlobale where id=%2").arg(QLatin1String(c)).arg(id));
    }
    void retenirSymboles()
    {
        for (int id : {11, 12, 13}) symboles[id] = dict::fShape.Value(id);
    }
    // The style's two functions got new symbols, the other style's did not.
    void attendreReconstruits(const char* cas)
    {
        EXPECT_NE(dict::fShape.Value(11), symboles[11]) << cas;
        EXPECT_NE(dict::fShape.Value(12), symboles[12]) << cas;
        EXPECT_EQ(dict::fShape.Value(13), symboles[13]) << cas;
        retenirSymboles();
    }
    // The gesture's single undo step, once the timer has seen the button up.
    void finDuGeste()
    {
        ASSERT_TRUE(orvtest::runUntil([&] { return g().palette.tHistoAnno.mode() == 0; }));
    }
    int instantanes = 0;
    std::map<int, fw::Group2DPtr> symboles;
};

TEST_F(StyleFonctionTest, EachControlStoresItsColumnOfTheStyleRowAndRebuildsTheStylesSymbols)
{
    const fw::Color bleu(1, 2, 200), jaune(250, 240, 3);
    struct Cas {
        const char* nom;
        bool sona;
        std::function<void()> changer;
        const char* colonne;
        int cle;
        QString texte;       // the column in the table
        fw::Variant modele;  // the model key after the edit
        bool geste;          // undo step at the end of the gesture
    };
    const Cas cas[] = {
        {"line colour", false, [&] { p().SmartColorWell12.setColor(bleu); }, "couleurT", 2, bleu.ToText(), fw::Variant(bleu), false},
        {"fill colour", false, [&] { p().SmartColorWell11.setColor(jaune); }, "couleurF", 4, jaune.ToText(), fw::Variant(jaune), false},
        {"background", false, [&] { p().CheckBox44.setValue(true); }, "fondAc", 3, "1", fw::Variant(true), false},
        {"frame", false, [&] { p().CheckBox45.setValue(false); }, "formeAc", 5, "0", fw::Variant(false), false},
        {"shape", false, [&] { p().Canvas11.MouseDown(25, 5); }, "forme", 6, "2", fw::Variant(2), false},
        {"size on the slides", false, [&] { p().SuperSlider11.SetValue(70); }, "taille", 7, "70", fw::Variant(70), true},
        {"size on the sonogram", true, [&] { p().SuperSlider11.SetValue(30); }, "tailleSona", 9, "30", fw::Variant(30), true},
        {"transparency", true, [&] { p().SuperSlider12.SetValue(40); }, "transparence", 8, "40", fw::Variant(40), true},
        {"size button on the slides", false, [&] { g().inspecteur.AquaButton49.Action(); }, "taille", 7, "50", fw::Variant(50), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        app().sonnaAffichage = c.sona;
        const int avant = app().historiquePosition;
        const QString autre = ligne(kAutre);
        c.changer();
        EXPECT_EQ(col(c.colonne), c.texte);
        EXPECT_TRUE(dict::fFonctionGlobale[kStyle][c.cle] == c.modele) << dict::fFonctionGlobale[kStyle][c.cle].StringValue().toStdString();
        EXPECT_EQ(ligne(kAutre), autre);
        attendreReconstruits(c.nom);
        if (c.geste) {
            EXPECT_EQ(g().palette.tHistoAnno.mode(), 2);
            EXPECT_EQ(app().historiquePosition, avant);
            finDuGeste();
        }
        EXPECT_EQ(app().historiquePosition, avant + 1);
    }
    // Each view kept the size given in it.
    EXPECT_EQ(col("taille"), "50");
    EXPECT_EQ(col("tailleSona"), "30");
    app().sonnaAffichage = false;
}

TEST_F(StyleFonctionTest, ASizeScalesEveryFunctionOfTheStyleAtItsOwnSlidesZoom)
{
    const auto largeur = [](int id) { return dict::fShape.Value(id)->paintBounds().width(); };
    const double un = largeur(11), autre = largeur(13);
    ASSERT_GT(un, 0.0);
    EXPECT_NEAR(largeur(12), 2 * un, 0.1 * un) << "slide 2 at zoom 60";
    // A drag from 50 to 53: every value written, committed and built; one undo step once the button is up.
    for (int v : {51, 52, 53}) {
        p().SuperSlider11.SetValue(v);
        EXPECT_EQ(col("taille"), QString::number(v));
        attendreReconstruits("drag");
    }
    EXPECT_EQ(app().historiquePosition, instantanes);
    finDuGeste();
    EXPECT_EQ(app().historiquePosition, instantanes + 1);

    // 100 makes the symbols five times as large, each at its own slide's zoom; the other style stays.
    p().SuperSlider11.SetValue(100);
    finDuGeste();
    EXPECT_NEAR(largeur(11), 5 * un, 0.5 * un);
    EXPECT_NEAR(largeur(12), 10 * un, 1.0 * un);
    EXPECT_DOUBLE_EQ(largeur(13), autre);

    // The size button puts 50 back on the slider and in the row, and writes 50 again when it is there already.
    for (int fois = 1; fois <= 2; ++fois) {
        g().inspecteur.AquaButton49.Action();
        EXPECT_EQ(p().SuperSlider11.value, 50);
        EXPECT_EQ(col("taille"), "50");
        attendreReconstruits("size button");
        finDuGeste();
        EXPECT_EQ(app().historiquePosition, instantanes + 2 + fois);
    }
    EXPECT_DOUBLE_EQ(largeur(11), un);
}

TEST_F(StyleFonctionTest, TheShapeChooserTakesTheCellUnderTheClick)
{
    const struct {
        int x, y, forme;
    } cas[] = {{0, 0, 1}, {25, 5, 2}, {179, 19, 9}, {0, 20, 10}, {179, 39, 18}, {179, 39, 18}};
    int pas = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_FALSE(p().Canvas11.MouseDown(c.x, c.y));
        EXPECT_EQ(p().Canvas11.choix, c.forme);
        EXPECT_EQ(col("forme"), QString::number(c.forme));
        EXPECT_EQ(dict::fFonctionGlobale[kStyle].integer(6), c.forme);
        // The same shape again is a step of its own too.
        EXPECT_EQ(app().historiquePosition, instantanes + ++pas);
    }
    // Right of the nine columns the strip shows no shape: a click there chooses none.
    EXPECT_FALSE(p().Canvas11.MouseDown(185, 5));
    EXPECT_EQ(p().Canvas11.choix, 18);
    EXPECT_EQ(col("forme"), "18");
    EXPECT_EQ(app().historiquePosition, instantanes + pas);
}

TEST_F(StyleFonctionTest, TheBoxesOfferTheFillColourAndTheShapeOnlyWhileTheyAreTicked)
{
    p().CheckBox44.setValue(true);
    EXPECT_TRUE(p().SmartColorWell11.Enabled());
    p().CheckBox44.setValue(false);
    EXPECT_EQ(col("fondAc"), "0");
    EXPECT_FALSE(p().SmartColorWell11.Enabled());
    ASSERT_TRUE(p().CheckBox45.Value());
    p().CheckBox45.setValue(false);
    EXPECT_EQ(col("formeAc"), "0");
    EXPECT_FALSE(p().Canvas11.Enabled());
    p().CheckBox45.setValue(true);
    EXPECT_TRUE(p().Canvas11.Enabled());
    EXPECT_EQ(app().historiquePosition, instantanes + 4);
}

TEST_F(StyleFonctionTest, WhileThePageFillsOnlyTheChooserAndTheSizeButtonWrite)
{
    WinGen& w = g();
    const QString avant = ligne(kStyle);
    w.affBlock = true;
    p().SmartColorWell12.setColor(fw::Color(9, 9, 9));
    p().SmartColorWell11.setColor(fw::Color(8, 8, 8));
    p().CheckBox44.setValue(true);
    p().SuperSlider11.SetValue(80);
    p().SuperSlider12.SetValue(20);
    p().CheckBox45.setValue(false);
    EXPECT_FALSE(p().Canvas11.Enabled()) << "the chooser follows its box all the same";
    EXPECT_EQ(ligne(kStyle), avant);
    EXPECT_EQ(app().historiquePosition, instantanes);
    EXPECT_EQ(w.palette.tHistoAnno.mode(), 0);
    EXPECT_EQ(dict::fShape.Value(11), symboles[11]);

    p().Canvas11.MouseDown(45, 5);
    EXPECT_EQ(col("forme"), "3");
    EXPECT_EQ(app().historiquePosition, instantanes + 1);
    w.inspecteur.AquaButton49.Action();
    EXPECT_EQ(col("taille"), "50");
    EXPECT_EQ(p().SuperSlider11.value, 50);
    EXPECT_EQ(w.palette.tHistoAnno.mode(), 2);
    w.affBlock = false;
    finDuGeste();
}

TEST_F(StyleFonctionTest, ALockAMissingRowOrARefusedWriteChangesNothing)
{
    WinGen& w = g();
    int n = 0;
    const auto toutFaire = [&] {
        // Each time values that differ from those shown and last reported.
        ++n;
        p().SmartColorWell12.setColor(fw::Color(7, 7, n));
        p().CheckBox44.setValue(!p().CheckBox44.Value());
        p().SuperSlider11.SetValue(60 + n);
        p().SuperSlider12.SetValue(60 + n);
        p().Canvas11.MouseDown(65, 5);
        w.inspecteur.AquaButton49.Action();
    };
    const auto rien = [&](const char* cas) {
        SCOPED_TRACE(cas);
        EXPECT_EQ(ligne(kStyle), QString("&hFF0000/0/&hDCDCDC/1/1/50/100/50"));
        EXPECT_EQ(dict::fFonctionGlobale[kStyle].integer(7), 50);
        EXPECT_EQ(dict::fShape.Value(11), symboles[11]);
        EXPECT_EQ(app().historiquePosition, instantanes);
        EXPECT_EQ(w.palette.tHistoAnno.mode(), 0);
    };

    // A locked project takes nothing, not even the size button's reset of its slider.
    p().SuperSlider11.value = 70;
    app().Verouillage = true;
    ASSERT_TRUE(app().editionVerrouillee());
    w.inspecteur.AquaButton49.Action();
    EXPECT_EQ(p().SuperSlider11.value, 70);
    toutFaire();
    app().Verouillage = false;
    rien("locked");

    // No style row (none chosen yet, or one the project lacks): no write and no record made in the model.
    for (int style : {0, 77}) {
        w.fonctionGlobaleClic = style;
        toutFaire();
        EXPECT_FALSE(dict::fFonctionGlobale.has(style)) << style;
        rien("no row");
    }
    EXPECT_EQ(p().SuperSlider11.value, 50) << "the size button's slider shows 50 all the same";

    // The database refuses: told once per control, the model and the history as the table is.
    w.fonctionGlobaleClic = kStyle;
    executer("create trigger refus before update on fonctionGlobale begin select raise(abort, 'plein'); end");
    for (int i = 0; i < 6; ++i) fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    toutFaire();
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "every refusal is told";
    rien("refused");
}

}  // namespace

namespace {

TEST_F(StyleFonctionTest, AKindWithoutAFrameKeepsTheChooserOffWhateverItsStyleSays)
{
    // A chord on a style that draws frames, shown after a function whose style draws none: the box's change
    // while the page fills must not leave the chooser on.
    executer("update fonctionGlobale set formeAc=0 where id=3");
    executer("insert into fonctions (id,nom,fonction,valeurA,x,y,w,h,diapositive,annotation,idfonction,couleurT,"
             "couleurF,couleurAc,debut,fin) values (14,'c',4,'-1,3,-1,0,-1,1,-1,-1',300,100,20,21,1,-1,5,'&h000000',"
             "'&hFFFFFF','false',0,10)");
    recharger();
    g().AffproprFonctions(11, false);
    ASSERT_FALSE(p().CheckBox45.Value());
    g().AffproprFonctions(14, false);
    EXPECT_TRUE(p().CheckBox45.Value());
    EXPECT_FALSE(p().CheckBox45.Enabled());
    EXPECT_FALSE(p().Canvas11.Enabled());
    EXPECT_EQ(app().historiquePosition, instantanes);
}

}  // namespace
