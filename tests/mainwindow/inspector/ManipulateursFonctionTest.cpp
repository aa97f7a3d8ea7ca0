// The function page's local part on a fixture project: the time fields store their text while the start stays
// before the end (long recordings included) and the arrows step them; "↓" takes the exact play position; "↳"
// and "↵" take the neighbours' times over the whole project; the position fields keep the far edges with the
// sizes; the own-colour box and wells rebuild the symbol. Nothing is written while the page fills, while the
// project is locked, without a selected function or its row, and a refused write changes neither the model nor
// the history.

#include "mainwindow/inspector/InspecteurAnnoFixture.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/ManipulateursFonction.h"
#include "model/dict.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class ManipulateursFonctionTest : public orvtest::InspecteurAnnoTest {
protected:
    void SetUp() override
    {
        InspecteurAnnoTest::SetUp();
        // The sonogram page: 10 s long, the third one shown (20 to 30 s), on a canvas of 1024 pixels (scale 1).
        app().SonnaTaillePage = 10;
        g().cSonagramme.setBounds(0, 0, 1024, 768);
        g().SonagrammeEnCours = 3;
        g().datesSonaEnCours = {20.0, 30.0, 0.0};
    }
    InspecteurFonction& p() { return g().inspecteurFonction; }
    // A function of `diapo` with its own colours (blue on green), plan box 100, 200, 40 x 20 and sonogram box
    // 7, 300, 50 x 30.
    int fct(int id, double debut, double fin, int diapo = 1)
    {
        executer(QStringLiteral("insert into fonctions (id,nom,fonction,valeurA,x,y,w,h,x2,y2,diapositive,annotation,"
                                "couleurT,couleurF,couleurAc,idfonction,debut,fin,xS,yS,wS,hS,x2S,y2S,sona) values "
                                "(%1,'f',1,'Exposition',100,200,40,20,140,220,%4,-1,'&h0000FF','&h00FF00','true',1,%2,"
                                "%3,7,300,50,30,57,330,'false')")
                     .arg(id).arg(debut).arg(fin).arg(diapo));
        recharger();
        return id;
    }
    // The function selected and its page filled as the program does it.
    void montrer(int id, bool sona = false)
    {
        app().sonnaAffichage = sona;
        g().fonctionSelect = id;
        g().AffproprFonctions(id, false);
    }
    // The function's times in its row and its record, then its page filled.
    void poserTemps(int id, double debut, double fin)
    {
        executer(QStringLiteral("update fonctions set debut=%1,fin=%2 where id=%3").arg(debut).arg(fin).arg(id));
        rec(id).setValue(18, fw::Variant(debut));
        rec(id).setValue(19, fw::Variant(fin));
        montrer(id);
    }
    double col(int id, const char* c) { return reel("fonctions", id, c); }
    QString texte(int id, const char* c) { return colonne("fonctions", id, c); }
    dict::Record& rec(int id) { return dict::fProprietes.ref(id); }
};

TEST_F(ManipulateursFonctionTest, TheTimeFieldsStoreTheirTextOnlyWhileTheStartStaysBeforeTheEnd)
{
    const struct {
        const char* nom;
        double debut, fin;  // stored before
        bool champDebut;
        const char* texte;
        double attendu;  // NAN: nothing stored
    } cas[] = {
        {"start inside", 0, 100, true, "00:05:50", 5.5},
        {"start at the end", 0, 100, true, "01:40:00", NAN},
        {"end inside", 10, 100, false, "00:15:00", 15.0},
        {"end at the start", 10, 100, false, "00:10:00", NAN},
        {"start of a long recording", 0, 7000, true, "101:05:50", 6065.5},
        {"end not set: the empty end reads 0", 0, -1, true, "00:05:00", NAN},
        {"start not set: any end above 0", -1, 50, false, "00:00:01", 0.01},
    };
    const int id = fct(1, 0, 100);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        poserTemps(id, c.debut, c.fin);
        const int avant = instantanes();
        (c.champDebut ? p().EditField422 : p().EditField431).setText(c.texte);
        const char* nom = c.champDebut ? "debut" : "fin";
        const int cle = c.champDebut ? 18 : 19;
        const double garde = c.champDebut ? c.debut : c.fin;
        if (std::isnan(c.attendu)) {
            EXPECT_DOUBLE_EQ(col(id, nom), garde);
            EXPECT_DOUBLE_EQ(rec(id).real(cle), garde);
            EXPECT_EQ(instantanes(), avant);
            EXPECT_EQ((c.champDebut ? p().EditField422 : p().EditField431).Text(), c.texte) << "the text stays";
        } else {
            EXPECT_DOUBLE_EQ(col(id, nom), c.attendu);
            EXPECT_DOUBLE_EQ(rec(id).real(cle), c.attendu);
            EXPECT_EQ(instantanes(), avant + 1);
        }
    }
}

TEST_F(ManipulateursFonctionTest, TheArrowsStepTheSelectedPartAndItIsStoredUpToTheEnd)
{
    const int id = fct(1, 10, 12);
    montrer(id);
    temps& debut = p().EditField422;
    debut.setSelStart(3);
    debut.setSelLength(2);
    int avant = instantanes();
    p().UpDownArrows6.Up();
    EXPECT_EQ(debut.Text(), "00:11:00");
    EXPECT_DOUBLE_EQ(col(id, "debut"), 11.0);
    EXPECT_EQ(instantanes(), avant + 1);
    // At the end's time: shown, not stored; one step back stores what is shown.
    p().UpDownArrows6.Up();
    EXPECT_EQ(debut.Text(), "00:12:00");
    EXPECT_DOUBLE_EQ(col(id, "debut"), 11.0);
    EXPECT_EQ(instantanes(), avant + 1);
    p().UpDownArrows6.Down();
    EXPECT_DOUBLE_EQ(col(id, "debut"), 11.0);
    EXPECT_EQ(instantanes(), avant + 2);
    // The end's hundredths, down with a borrow.
    temps& fin = p().EditField431;
    fin.setSelStart(6);
    fin.setSelLength(2);
    p().UpDownArrows7.Down();
    EXPECT_EQ(fin.Text(), "00:11:99");
    EXPECT_DOUBLE_EQ(col(id, "fin"), 11.99);
    // No part selected: nothing.
    avant = instantanes();
    fin.setSelStart(0);
    p().UpDownArrows7.Up();
    EXPECT_EQ(fin.Text(), "00:11:99");
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(ManipulateursFonctionTest, OnTheSonogramANewStartMovesTheBoxOnThePageWithoutWritingIt)
{
    const int id = fct(1, 22, 28);
    montrer(id, true);
    EXPECT_FALSE(p().EditField19.Enabled());
    EXPECT_EQ(p().EditField19.Text(), "7");
    const int avant = instantanes();
    p().EditField422.setText("00:25:00");
    EXPECT_DOUBLE_EQ(col(id, "debut"), 25.0);
    // 5 s into a 10 s page of 1024 pixels at scale 1.
    EXPECT_DOUBLE_EQ(rec(id).real(33), 512.0);
    EXPECT_EQ(p().EditField19.Text(), "512");
    EXPECT_DOUBLE_EQ(col(id, "xS"), 7.0);
    EXPECT_DOUBLE_EQ(col(id, "x"), 100.0) << "the x field's handler wrote nothing";
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_FALSE(g().affBlock);
}

TEST_F(ManipulateursFonctionTest, ThePlayPositionIsStoredExactlyOnlyOnTheRightSideOfTheOtherRow)
{
    const std::filesystem::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton, {.seconds = 90.0, .sampleRate = 8000});
    const int id = fct(1, 10, 60);
    // Without a movie the buttons do nothing.
    montrer(id);
    int avant = instantanes();
    p().BevelButton52.Action();
    EXPECT_DOUBLE_EQ(col(id, "debut"), 10.0);
    EXPECT_EQ(instantanes(), avant);

    app().m = fw::Movie::Open(orvtest::q(ton));
    ASSERT_TRUE(app().m);
    const double echelle = app().m->TimeScaleMBS();
    const struct {
        const char* nom;
        double debut, fin;
        bool boutonDebut;
        double horloge;
        int pas;  // undo steps; 0: nothing stored
    } cas[] = {
        {"start with the end not set: the button's own step only", 10, -1, true, 12.345, 1},
        {"start before the end: the field's step, then the exact time", 10, 60, true, 12.345, 2},
        {"start at the end", 10, 60, true, 60.0, 0},
        {"end after the start", 10, 60, false, 45.678, 2},
        {"end at the start", 10, 60, false, 10.0, 0},
        {"end with the start not set", -1, 60, false, 3.0, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        poserTemps(id, c.debut, c.fin);
        app().m->TimeMBS(std::int32_t(std::llround(c.horloge * echelle)));
        const double pos = WinGen::SoundPlayerPosition(-1);
        avant = instantanes();
        (c.boutonDebut ? p().BevelButton52 : p().BevelButton53).Action();
        const char* nom = c.boutonDebut ? "debut" : "fin";
        const int cle = c.boutonDebut ? 18 : 19;
        EXPECT_EQ(instantanes(), avant + c.pas);
        if (c.pas == 0) {
            EXPECT_DOUBLE_EQ(col(id, nom), c.boutonDebut ? c.debut : c.fin);
            continue;
        }
        EXPECT_DOUBLE_EQ(col(id, nom), pos) << "the movie's own precision";
        EXPECT_DOUBLE_EQ(rec(id).real(cle), pos);
        EXPECT_EQ((c.boutonDebut ? p().EditField422 : p().EditField431).Text(), WinGen::timeDoubleString(pos));
        EXPECT_TRUE((c.boutonDebut ? p().UpDownArrows6 : p().UpDownArrows7).Enabled());
    }
    // A field left empty is given its time and its arrows.
    executer("update fonctions set debut=-1,fin=60 where id=1");
    rec(id).setValue(18, fw::Variant(-1.0));
    montrer(id);
    EXPECT_FALSE(p().EditField422.Enabled());
    p().BevelButton52.Action();
    EXPECT_TRUE(p().EditField422.Enabled());
    EXPECT_TRUE(p().UpDownArrows6.Enabled());
    app().m->StopMBS();
}

TEST_F(ManipulateursFonctionTest, TheSnapsTakeTheNeighboursOverTheWholeProject)
{
    // The neighbours: on this slide, on another one, just after the start, later, and one without times.
    fct(2, 2, 8);
    fct(3, 5, 9, 2);
    fct(4, 10.005, 30);
    fct(5, 15, 40);
    fct(6, -1, -1);
    const int id = fct(1, 10, 20);
    const struct {
        const char* nom;
        const char* avant;  // SQL run first
        double debut, fin;  // of function 1
        bool precedent;
        double attendu;  // NAN: nothing changes
        int pas;
    } cas[] = {
        {"↳: the latest end starting before, another slide's", "", 10, 20, true, 9.0, 2},
        {"↵: passes over a start less than 0.01 s after", "", 10, 20, false, 15.0, 2},
        {"↵: none after", "", 41, 50, false, NAN, 0},
        {"↵ with the start not set: the earliest set start", "", -1, 20, false, 2.0, 2},
        {"↳ with the start not set: none before", "", -1, 20, true, NAN, 0},
        {"↳: only a neighbour without an end", "update fonctions set debut=-2 where id=6", 1, 20, true, NAN, 0},
        {"↳: a neighbour ending after the function's own end", "update fonctions set fin=25 where id=3", 10, 20,
         true, NAN, 0},
        {"↳ with the end not set: the button's own step only", "", 10, -1, true, 25.0, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (*c.avant) executer(QString::fromUtf8(c.avant));
        poserTemps(id, c.debut, c.fin);
        const int avant = instantanes();
        (c.precedent ? p().BevelButton54 : p().BevelButton55).Action();
        const char* nom = c.precedent ? "debut" : "fin";
        const double garde = c.precedent ? c.debut : c.fin;
        EXPECT_DOUBLE_EQ(col(id, nom), std::isnan(c.attendu) ? garde : c.attendu);
        EXPECT_DOUBLE_EQ(rec(id).real(c.precedent ? 18 : 19), std::isnan(c.attendu) ? garde : c.attendu);
        EXPECT_EQ(instantanes(), avant + c.pas);
        if (!std::isnan(c.attendu)) {
            EXPECT_EQ((c.precedent ? p().EditField422 : p().EditField431).Text(), WinGen::timeDoubleString(c.attendu));
        }
    }
    EXPECT_DOUBLE_EQ(col(3, "fin"), 25.0) << "the neighbours stay";
}

TEST_F(ManipulateursFonctionTest, ThePositionFieldsKeepTheFarEdgesWithTheStoredSizes)
{
    const int id = fct(1, 0, 10);
    montrer(id);
    // Typed digit by digit: one write and one undo step each; the painters place the same symbol.
    const fw::Group2DPtr symbole = dict::fShape.Value(id);
    ASSERT_TRUE(symbole);
    const int avant = instantanes();
    const struct {
        const char* texte;
        int x, x2;
    } frappes[] = {{"1", 1, 41}, {"12", 12, 52}, {"125", 125, 165}};
    for (const auto& f : frappes) {
        p().EditField19.setText(f.texte);
        EXPECT_DOUBLE_EQ(col(id, "x"), f.x);
        EXPECT_DOUBLE_EQ(col(id, "x2"), f.x2);
    }
    EXPECT_EQ(instantanes(), avant + 3);
    EXPECT_EQ(rec(id).Value(20).Type(), fw::Variant::TypeDouble);
    EXPECT_DOUBLE_EQ(rec(id).real(20), 125.0);
    EXPECT_EQ(rec(id).integer(24), 165);
    EXPECT_EQ(dict::fShape.Value(id), symbole);
    // Emptied: 0, the far edge at the size.
    p().EditField20.setText("");
    EXPECT_DOUBLE_EQ(col(id, "y"), 0);
    EXPECT_DOUBLE_EQ(col(id, "y2"), 20);
    EXPECT_EQ(rec(id).integer(25), 20);

    // On the sonogram the y field moves the sonogram box only.
    montrer(id, true);
    p().EditField20.setText("77");
    EXPECT_DOUBLE_EQ(col(id, "yS"), 77);
    EXPECT_DOUBLE_EQ(col(id, "y2S"), 107);
    EXPECT_DOUBLE_EQ(rec(id).real(34), 77);
    EXPECT_EQ(rec(id).integer(38), 107);
    EXPECT_DOUBLE_EQ(col(id, "y"), 0);
    EXPECT_DOUBLE_EQ(col(id, "w"), 40);
    EXPECT_DOUBLE_EQ(col(id, "hS"), 30);
}

TEST_F(ManipulateursFonctionTest, TheOwnColoursSwitchTheWellsAndRebuildTheSymbol)
{
    const int id = fct(1, 0, 10);
    montrer(id);
    ASSERT_TRUE(p().SmartColorWell13.Enabled());
    const fw::Group2DPtr avant = dict::fShape.Value(id);
    int pas = instantanes();

    p().CheckBox1.setValue(false);
    EXPECT_FALSE(p().SmartColorWell13.Enabled());
    EXPECT_FALSE(p().SmartColorWell8.Enabled());
    EXPECT_EQ(texte(id, "couleurAc"), "0");
    EXPECT_FALSE(rec(id).boolean(30));
    EXPECT_NE(dict::fShape.Value(id), avant) << "rebuilt";
    EXPECT_EQ(instantanes(), ++pas);
    p().CheckBox1.setValue(true);
    EXPECT_TRUE(p().SmartColorWell8.Enabled());
    EXPECT_TRUE(rec(id).boolean(30));
    EXPECT_EQ(texte(id, "couleurT"), "&h0000FF") << "the own colours were kept";
    EXPECT_EQ(instantanes(), ++pas);

    p().SmartColorWell13.setColor(fw::Color(255, 0, 0));
    EXPECT_EQ(texte(id, "couleurT"), "&hFF0000");
    EXPECT_EQ(rec(id).Value(28).Type(), fw::Variant::TypeColor);
    EXPECT_EQ(instantanes(), ++pas);
    p().SmartColorWell8.setColor(fw::Color(0, 0, 0));
    EXPECT_EQ(texte(id, "couleurF"), "&h000000");
    EXPECT_EQ(rec(id).Value(29).ColorValue(), fw::Color(0, 0, 0));
    EXPECT_EQ(instantanes(), ++pas);
    // The same colour given by code: nothing; confirmed in the picker: written again.
    p().SmartColorWell8.setColor(fw::Color(0, 0, 0));
    EXPECT_EQ(instantanes(), pas);
    fw::DialogService::answerNext(fw::DialogAnswer::chooseColor(QColor(0, 0, 0)));
    p().SmartColorWell8.pickColor();
    EXPECT_EQ(instantanes(), ++pas);
}

TEST_F(ManipulateursFonctionTest, NothingIsWrittenWhileFillingLockedWithoutAFunctionOrItsRowOrWhenRefused)
{
    const std::filesystem::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton, {.seconds = 30.0, .sampleRate = 8000});
    app().m = fw::Movie::Open(orvtest::q(ton));
    ASSERT_TRUE(app().m);
    fct(2, 1, 3);
    fct(3, 30, 40);
    const int id = fct(1, 10, 20);
    const auto ligne = [&] {
        return valeur("select debut||'/'||fin||'/'||x||'/'||x2||'/'||y||'/'||couleurT||'/'||couleurF||'/'||couleurAc "
                      "from fonctions where id=1");
    };
    const std::function<void()> gestes[] = {
        [&] { p().EditField422.setText("00:11:00"); },
        [&] { p().EditField431.setText("00:19:00"); },
        [&] { p().BevelButton52.Action(); },
        [&] { p().BevelButton53.Action(); },
        [&] { p().BevelButton54.Action(); },
        [&] { p().BevelButton55.Action(); },
        [&] { p().EditField19.setText("5"); },
        [&] { p().EditField20.setText("6"); },
        [&] { p().SmartColorWell13.setColor(fw::Color(1, 2, 3)); },
        [&] { p().SmartColorWell8.setColor(fw::Color(4, 5, 6)); },
        [&] { p().CheckBox1.setValue(!p().CheckBox1.Value()); },
        [&] {
            p().EditField422.setSelStart(3);
            p().EditField422.setSelLength(2);
            p().UpDownArrows6.Up();
        },
    };
    const struct {
        const char* nom;
        std::function<void()> avant, apres;
        bool boutons = true;  // the buttons' clicks do not test the filling flag
    } cas[] = {
        {"filling", [&] { g().affBlock = true; }, [&] { g().affBlock = false; }, false},
        {"locked", [&] { app().Verouillage = true; }, [&] { app().Verouillage = false; }},
        {"no function", [&] { g().inspecteurFonction.fonctionAffichee = 0; }, [] {}},
        {"an id without a record", [&] { g().inspecteurFonction.fonctionAffichee = 77; }, [] {}},
        {"a record without its row",
         [&] {
             g().inspecteurFonction.fonctionAffichee = 2;
             executer("delete from fonctions where id=2");
         },
         [] {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (std::size_t i = 0; i < std::size(gestes); ++i) {
            SCOPED_TRACE(i);
            if (!c.boutons && i >= 2 && i <= 5) continue;
            montrer(id);
            app().m->TimeMBS(std::int32_t(15 * app().m->TimeScaleMBS()));
            const QString avantLigne = ligne();
            const int avant = instantanes();
            c.avant();
            gestes[i]();
            c.apres();
            EXPECT_EQ(ligne().toStdString(), avantLigne.toStdString());
            EXPECT_EQ(instantanes(), avant);
            EXPECT_FALSE(dict::fProprietes.has(77)) << "no record made";
        }
    }
    EXPECT_DOUBLE_EQ(dict::fProprietes[2].real(18), 1.0);

    // Refused by the database: told, and the model and the history keep what the table holds.
    montrer(id);
    executer("create trigger refus before update on fonctions begin select raise(abort, 'plein'); end");
    const int avant = instantanes();
    for (const auto& geste : {gestes[0], gestes[6]}) {
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        geste();
        EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "the failure is told";
    }
    EXPECT_DOUBLE_EQ(rec(id).real(18), 10.0);
    EXPECT_DOUBLE_EQ(rec(id).real(20), 100.0);
    EXPECT_EQ(instantanes(), avant);
    app().m->StopMBS();
}

}  // namespace

namespace {

// Another function selected, or its page asked for while the arrows are held: the page writes the function it was
// filled with until the press ends, then shows the one asked for.
TEST_F(ManipulateursFonctionTest, ThePageWritesTheFunctionItWasFilledWithAndARefillWaitsForTheArrowsRelease)
{
    fct(1, 10.0, 20.0);
    fct(2, 30.0, 40.0);
    g().Show();
    montrer(1);
    ASSERT_TRUE(orvtest::runUntil([&] { return p().UpDownArrows6.upButton()->isVisible(); }));
    g().fonctionSelect = 2;
    p().SmartColorWell13.setColor(fw::Color(0x12, 0x34, 0x56));
    EXPECT_EQ(texte(1, "couleurT"), "&h123456");
    EXPECT_EQ(texte(2, "couleurT"), "&h0000FF");

    p().EditField422.setSelStart(3);
    p().EditField422.setSelLength(2);
    orvtest::pointeur(p().UpDownArrows6.upButton(), QEvent::MouseButtonPress, QPoint(3, 3));
    g().AffproprFonctions(2, true);
    EXPECT_EQ(p().fonctionAffichee, 1) << "refilled under the held arrows";
    orvtest::pointeur(p().UpDownArrows6.upButton(), QEvent::MouseButtonRelease, QPoint(3, 3));
    EXPECT_DOUBLE_EQ(col(1, "debut"), 11.0);
    EXPECT_DOUBLE_EQ(col(2, "debut"), 30.0);
    ASSERT_TRUE(orvtest::runUntil([&] { return p().fonctionAffichee == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(p().EditField422.Text(), WinGen::timeDoubleString(30.0));
}

}  // namespace
