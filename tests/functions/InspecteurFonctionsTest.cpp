// Inspector page 8 filled from a function's row and its style row: what each kind may change, the heading,
// slide and sonogram positions, times, own colours, the functions track's lock, and the rows left untouched.

#include "app/MenuFixture.h"
#include "support/ControlHost.h"

#include "functions/InspecteurFonctions.h"
#include "functions/palette/WinAddFonction.h"

namespace {

// Gives each test an open project, a way to add function rows and a way to take a picture of the
// tables. The page belongs to a shared window, so what one filling leaves there is still present
// at the next.
class PageFonction : public orvtest::MenuProjetTest {
protected:
    InspecteurFonction& p() { return WinGen::instance().inspecteurFonction; }
    // A function row of a kind with its style, its times and its own colours.
    int inserer(int genre, double debut = 1.5, double fin = 75.5, bool propres = false, int style = 19)
    {
        const int id = ++dernier_;
        // The plain position (120, 80) and the sonogram one (300, 200) differ on purpose, so a
        // test can tell which pair the page has read. The flag for own colours is stored as the
        // text true or false, hence the inner quotes.
        executer(QStringLiteral("insert into fonctions (id,nom,fonction,debut,fin,x,y,xS,yS,couleurT,couleurF,"
                                "couleurAc,idfonction,valeurA) values (%1,'f',%2,%3,%4,120,80,300,200,'&h112233',"
                                "'&h445566',%5,%6,'')")
                     .arg(id).arg(genre).arg(debut).arg(fin).arg(propres ? "'true'" : "'false'").arg(style));
        return id;
    }
    // Joins every field of both tables, in id order, into one text. Comparing it before and after
    // a call reveals a change in any column without naming the columns. The order by clause
    // matters: without it the same rows could come back in another order.
    QString lignes()
    {
        auto rs = db().SQLSelect("select * from fonctions order by id");
        QString t;
        while (rs && !rs->EOF_()) {
            // Fields count from 1, so the loop includes FieldCount. The bar after each value keeps
            // "1" and "23" from reading like "12" and "3".
            for (int i = 1; i <= rs->FieldCount(); ++i) t += rs->IdxField(i).StringValue() + '|';
            rs->MoveNext();
        }
        auto s = db().SQLSelect("select * from fonctionGlobale order by id");
        while (s && !s->EOF_()) {
            for (int i = 1; i <= s->FieldCount(); ++i) t += s->IdxField(i).StringValue() + '|';
            s->MoveNext();
        }
        return t;
    }
    // The counter is raised before use, so the first row of a test gets id 101.
    int dernier_ = 100;
};

TEST(PageFonctionGenres, WhatEachKindMayChange)
{
    // kind, background, frame, transparency, advanced, heading suffix
    const struct {
        int genre;
        bool fond, forme, transparence, avancees;
        // Null stands for a kind without a heading suffix. Kinds 15 and 0 have none, yet they
        // still get a full set of permissions.
        const char* suffixe;
    } cas[] = {
        {1, true, true, true, false, " : STRUCTURE"},      {2, true, true, true, false, " : THÉMATIQUE"},
        {3, true, false, true, false, " : TONALITÉ"},      {4, false, false, true, false, " : ACCORD"},
        {5, false, false, true, false, " : DEGRES"},       {6, true, false, true, false, " : TYPO-MORPHOLOGIE"},
        {7, true, true, true, false, " : UST"},            {8, true, false, true, false, " : DIVERS"},
        {9, false, false, true, false, " : SERIELLE"},     {10, false, false, true, true, " : SET-THEORY"},
        {11, true, false, true, false, " : DEGRES MELODIQUE"}, {12, true, false, true, false, " : INTERVALLE"},
        {13, true, true, true, false, " : CADENCE"},       {14, true, false, true, false, " : VECTEUR HARMONIQUE"},
        {17, false, false, false, false, " : OBJET-FONCTION"}, {24, true, true, false, false, " : MONTAGE"},
        {20, true, true, true, false, " : PLAN DE FILM"},  {25, true, true, true, false, " : TYPOLOGIE SPECTRALE"},
        {15, true, true, true, false, nullptr},            {0, true, true, true, false, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.genre);
        const fonctions::PageFonctionGenre r = fonctions::pageFonctionGenre(c.genre);
        EXPECT_EQ(r.fond, c.fond);
        EXPECT_EQ(r.forme, c.forme);
        EXPECT_EQ(r.transparence, c.transparence);
        EXPECT_EQ(r.avancees, c.avancees);
        const auto s = fonctions::suffixeTitreFonction(c.genre);
        EXPECT_EQ(s.has_value(), c.suffixe != nullptr);
        if (s) {
            EXPECT_EQ(*s, QString::fromUtf8(c.suffixe));
        }
    }
}

TEST_F(PageFonction, EachKindEnablesWhatItMayChangeAndWritesNothing)
{
    // There is no where clause, so all style rows get these values, including row 19, which
    // inserer uses by default. The two sizes differ (30 and 60) to show which one the page takes.
    executer("update fonctionGlobale set fondAc='true',formeAc='true',forme=4,taille=30,transparence=20,"
             "tailleSona=60,couleurT='&h0000FF',couleurF='&h00FF00'");
    WinGen& w = WinGen::instance();
    // The five kinds cover the different mixes: 2 allows all but the advanced button, 4
    // transparency alone, 10 adds the advanced button to that, 17 allows nothing, and 24 allows
    // all but transparency and the advanced button.
    for (int genre : {2, 4, 10, 17, 24}) {
        SCOPED_TRACE(genre);
        const int id = inserer(genre);
        // Taken after the insert, so the new row is already part of the picture.
        const QString avant = lignes();
        w.AffproprFonctions(id, genre % 2 == 0);
        EXPECT_EQ(lignes(), avant) << "the filling only reads";
        EXPECT_FALSE(w.affBlock);
        EXPECT_EQ(gen::pagePanel1(), 7);
        EXPECT_EQ(w.fonctionGlobaleClic, 19);
        const fonctions::PageFonctionGenre r = fonctions::pageFonctionGenre(genre);
        // The suffix is used without a test, which holds because these five kinds all have one.
        EXPECT_EQ(p().StaticText30.Text(), "FONCTION" + *fonctions::suffixeTitreFonction(genre));
        EXPECT_EQ(p().AquaButton41.IsEnabled(), genre == 10);
        EXPECT_EQ(p().CheckBox44.Enabled(), r.fond);
        EXPECT_EQ(p().SmartColorWell11.Enabled(), r.fond) << "ticked in the style: enabled where allowed";
        EXPECT_EQ(p().CheckBox45.Enabled(), r.forme);
        EXPECT_EQ(p().Canvas11.Enabled(), r.forme);
        EXPECT_EQ(p().Canvas11.choix, 4);
        EXPECT_TRUE(p().CheckBox44.Value());
        EXPECT_EQ(p().SuperSlider12.Enabled(), r.transparence);
        // Where transparency may not change, the slider stands at 100 whatever the style says. For
        // 17 and 24 the stored 20 is therefore not what the page shows, and the check after the
        // loop makes sure it was not overwritten.
        EXPECT_EQ(p().SuperSlider12.value, r.transparence ? 20 : 100);
        EXPECT_EQ(p().SuperSlider11.value, 30);
        EXPECT_EQ(p().SmartColorWell12.getColor(), fw::Color(0, 0, 255));
        EXPECT_EQ(p().SmartColorWell11.getColor(), fw::Color(0, 255, 0));
    }
    EXPECT_EQ(valeur("select transparence from fonctionGlobale where id=19"), "20") << "kept for 17 and 24";
}

TEST_F(PageFonction, PositionTimesOwnColoursAndTheLock)
{
    WinGen& w = WinGen::instance();
    App& a = app();
    // A start of -1 means no time: its field is empty and disabled, together with its arrows. The
    // end of 75.5 seconds reads 01:15:50, as minutes, seconds and hundredths.
    const int id = inserer(2, -1, 75.5);
    w.AffproprFonctions(id, true);
    EXPECT_EQ(p().EditField19.Text(), "120");
    EXPECT_EQ(p().EditField20.Text(), "80");
    EXPECT_TRUE(p().EditField19.Enabled());
    EXPECT_EQ(p().EditField422.Text(), "");
    EXPECT_FALSE(p().EditField422.Enabled());
    EXPECT_FALSE(p().UpDownArrows6.Enabled());
    EXPECT_EQ(p().EditField431.Text(), "01:15:50");
    EXPECT_TRUE(p().EditField431.Enabled());
    EXPECT_TRUE(p().BevelButton52.Enabled());
    EXPECT_FALSE(p().CheckBox1.Value());
    EXPECT_FALSE(p().SmartColorWell13.Enabled());
    EXPECT_EQ(p().SmartColorWell13.getColor(), fw::Color(0x11, 0x22, 0x33)) << "shown though not used";

    // Sonogram: its box and its size.
    executer("update fonctionGlobale set taille=30,tailleSona=60 where id=19");
    // With the sonogram shown, the page reads the second position and the sonogram size. The
    // position fields are then disabled, though they still show 300 and 200.
    a.sonnaAffichage = true;
    const int propre = inserer(2, 1.5, 75.5, true);
    w.AffproprFonctions(propre, false);
    EXPECT_EQ(p().EditField19.Text(), "300");
    EXPECT_EQ(p().EditField20.Text(), "200");
    EXPECT_FALSE(p().EditField19.Enabled());
    EXPECT_EQ(p().SuperSlider11.value, 60);
    EXPECT_TRUE(p().SmartColorWell8.Enabled());
    // The flag belongs to the application, not to the page. Left on, it would make the later
    // fillings read the sonogram position, and the last check on 120 would fail.
    a.sonnaAffichage = false;

    // The functions track locked: no time can change.
    a.lockScenario[1] = true;
    w.AffproprFonctions(propre, true);
    // The lock disables the field but does not hide its value: 1.5 seconds still reads 00:01:50.
    EXPECT_EQ(p().EditField422.Text(), "00:01:50");
    for (fw::Control* c : std::initializer_list<fw::Control*>{&p().EditField422, &p().EditField431, &p().UpDownArrows6,
                                                               &p().UpDownArrows7, &p().BevelButton52, &p().BevelButton55})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    a.lockScenario[1] = false;
    // The page is filled again after the unlocking, before its controls are looked at.
    w.AffproprFonctions(propre, true);
    EXPECT_TRUE(p().BevelButton54.Enabled());
    EXPECT_TRUE(p().EditField422.Enabled());

    // An id without a row leaves the page as it was.
    w.AffproprFonctions(0, true);
    // The 120 comes from the previous filling; id 0 has no row to replace it with.
    EXPECT_EQ(p().EditField19.Text(), "120");
    EXPECT_FALSE(w.affBlock);
}

TEST_F(PageFonction, ModifierReopensTheSelectedFunction)
{
    WinGen& w = WinGen::instance();
    w.fonctionSelect = inserer(13);
    // inserer does not set valeurD, so it is written here, before the page is filled and the
    // button pressed.
    executer(QStringLiteral("update fonctions set valeurD=3 where id=%1").arg(w.fonctionSelect));
    w.AffproprFonctions(w.fonctionSelect, true);
    // Runs the button's action directly. The palette is a single shared window, so the instance
    // read below is the one the button has opened.
    p().AquaButton40.Action();
    WinAddFonction& pal = WinAddFonction::instance();
    EXPECT_TRUE(pal.Visible());
    EXPECT_EQ(pal.type, 3);
    EXPECT_EQ(pal.pageAffichee(), 13);
    EXPECT_EQ(pal.fonction[42], 3);
}

}  // namespace
