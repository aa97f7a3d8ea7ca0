// The palette window on an open project: presses on the toggle groups with what shows and what is recorded
// compared after each, the kind chooser, Return, Escape and the close controls, a stored function opened for
// editing (its page's other choices released), the focus codes, the placement and the pictures it paints.

#include "functions/palette/PaletteFenetre.h"
#include "support/ReleveControles.h"

#include "dialogs/Centrage.h"
#include "functions/OperationsFonctions.h"
#include "functions/palette/WinAddFonction.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"
#include "support/ListeGenres.h"
#include "support/Souris.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using palette::Groupe;

using Palette = palettetest::Palette;

// Every control's place, page, caption and text as the palette's layout sets them (the palette made, not shown).
TEST_F(Palette, LayoutAsRecorded) { orvtest::compareReleve(p(), "WinAddFonction.txt"); }

TEST_F(Palette, EachPressShowsWhatItRecords)
{
    struct Pas {
        const char* groupe;
        int membre;
        int allume, slot;
    };
    const Pas pas[] = {
        {"T3d", 3, 3, 3},  {"T3d", 5, 5, 5},
        // The lit key pressed again stays lit and chosen: the screen and the slot never disagree.
        {"T3d", 5, 5, 5},
        {"A4a", 2, 2, 2},  {"A4a", 2, -1, -1}, {"A4a", 7, 7, 7},
        {"C13", 9, 9, 9},  {"C13", 9, 9, 9},   {"S1", 16, 16, 16},
        {"D5", 4, 4, 4},   {"D5", 4, -1, -1},
    };
    for (const Pas& s : pas) {
        const auto autres = etat(s.groupe == std::string_view("T3d") ? "C13" : "T3d");
        presser(s.groupe, s.membre);
        SCOPED_TRACE(std::string(s.groupe) + " " + std::to_string(s.membre));
        EXPECT_EQ(etat(s.groupe), std::make_pair(s.allume, s.slot));
        EXPECT_EQ(etat(s.groupe == std::string_view("T3d") ? "C13" : "T3d"), autres) << "another group untouched";
    }
    // Pitch classes switch one by one and run the set chain.
    presser("ST10", 0);
    presser("ST10", 5);
    presser("ST10", 7);
    EXPECT_EQ(p().ECH.Text(), "[5,7,0]");
    EXPECT_EQ(p().PFORM.Text(), "(027)");
    presser("ST10", 5);
    EXPECT_FALSE(p().bouton("ST10", 5)->activer());
    EXPECT_EQ(p().fonction[32], 0);
    EXPECT_EQ(p().ECH.Text(), "[7,0]");
}

TEST_F(Palette, StructureButtonsAreCaptionedWithTheirLevel)
{
    EXPECT_EQ(etat("S1"), std::make_pair(0, 0)) << "level 1 chosen and shown at first";
    // The second row reads 10 to 18 from the left, and each stores the level it shows.
    for (int c = 0; c < 9; ++c) {
        FWPushbutton* b = p().bouton("S1", 9 + c);
        EXPECT_EQ(b->Caption(), QString::number(10 + c));
        EXPECT_EQ(b->Left(), 172 + 38 * c);
        EXPECT_EQ(b->Top(), 83);
    }
    presser("S1", 9);
    ouvrirAjout(1);
    p().EditField1.setText("Pont");
    p().ajout();
    EXPECT_EQ(valeur("select valeurD||','||idfonction||','||valeurA from fonctions"), "10,10,Pont");
}

TEST_F(Palette, TheKindChooserShowsThePageOfTheRowClicked)
{
    WinGen& w = WinGen::instance();
    ASSERT_EQ(w.fonctionDepart, 1);
    p().position();
    EXPECT_EQ(p().pageAffichee(), 1) << "the first add shows the structures";
    // One click each, the list scrolling with the pointer on its way there: "Tonalité/mode", "Degrés", "Cadence".
    for (const int ligne : {3, 5, 7}) {
        orvtest::cliquerLigneParLaFenetre(p().menuFonction1, ligne);
        EXPECT_EQ(p().pageAffichee(), palette::choixGenres()[std::size_t(ligne)].page) << ligne;
    }
    // Row 9 is "Sérielle", page 8; row 16 "Divers", page 9.
    orvtest::cliquerLigne(p().menuFonction1, 9);
    EXPECT_EQ(p().pageAffichee(), 8);
    EXPECT_EQ(w.fonctionDepart, 8);
    orvtest::cliquerLigne(p().menuFonction1, 16);
    EXPECT_EQ(p().pageAffichee(), 9);
    p().afficherPage(3);
    p().position();
    EXPECT_EQ(p().pageAffichee(), 9) << "a new add shows the page last chosen";
}

TEST_F(Palette, ReturnComposesAndEscapeHides)
{
    ouvrirAjout(13);
    presser("C13", 3);
    touche(p().content(), Qt::Key_Escape, QString(QChar(27)));
    EXPECT_FALSE(p().Visible());
    EXPECT_EQ(compte("fonctions"), 0) << "Escape composes nothing";

    ouvrirAjout(13);
    touche(p().content(), Qt::Key_Return, QString(QChar(13)));
    EXPECT_FALSE(p().Visible());
    EXPECT_EQ(valeur("select fonction||','||valeurA||','||valeurD||','||idfonction from fonctions"),
              "13,cadence imparfaite,3,35");

    // From a text field, Return composes once.
    ouvrirAjout(1);
    p().EditField1.setText("Coda");
    orvtest::cliquerSur(p().EditField1.lineEdit());  // the field takes the keyboard
    touche(p().EditField1.lineEdit(), Qt::Key_Return, QString(QChar(13)));
    EXPECT_FALSE(p().Visible());
    EXPECT_EQ(compte("fonctions"), 2);

    // "Fermer" and the close box hide and compose nothing.
    ouvrirAjout(13);
    cliquer(p().FWPushbutton1);
    EXPECT_FALSE(p().Visible());
    ouvrirAjout(13);
    cliquer(p().Canvas28);
    EXPECT_FALSE(p().Visible());
    EXPECT_EQ(compte("fonctions"), 2);
}

TEST_F(Palette, TheHandOverAddsOrEditsAndShowsTheFunction)
{
    ouvrirAjout(8, 1);
    presser("S8a", 1);
    presser("S8c", 11);
    cliquer(p().FWPushbutton2);
    EXPECT_EQ(valeur("select fonction||','||valeurA||','||valeurB||','||x||','||y from fonctions"), "9,I12,o,100,50");
    const int id = valeur("select id from fonctions").toInt();
    EXPECT_EQ(WinGen::instance().fonctionSelect, id);
    EXPECT_EQ(gen::pagePanel1(), 7) << "the function page of the inspector";
    EXPECT_TRUE(dict::fShape.HasKey(id)) << "its symbol is built";

    // Edited: the same row, its place kept.
    WinGen::instance().affFonction(false);
    EXPECT_TRUE(p().Visible());
    EXPECT_EQ(p().pageAffichee(), 8);
    EXPECT_EQ(p().FWPushbutton2.Caption(), "Modifier");
    EXPECT_EQ(p().Title(), "Modifier une fonction");
    presser("S8a", 0);
    cliquer(p().FWPushbutton2);
    EXPECT_EQ(compte("fonctions"), 1);
    EXPECT_EQ(valeur("select valeurA||','||x||','||y from fonctions"), "O12,100,50");
}

TEST_F(Palette, OpeningAStoredFunctionShowsOnlyItsChoices)
{
    // The palette used before: a key, a level, pitch classes and a transition lit.
    presser("T3d", 7);
    presser("S1", 4);
    for (int pc : {1, 3, 8}) presser("ST10", pc);
    presser("P24", 2);
    struct Cas {
        fonctions::ValeursFonction f;
        int page;
        const char* groupe;
        std::vector<int> allumes;
    };
    const Cas cas[] = {
        {{.fonction = 3, .valeurA = "la", .valeurD = 5, .idfonction = 20, .recherche = "la"}, 3, "T3d", {5}},
        {{.fonction = 3, .valeurD = -1, .idfonction = 20}, 3, "T3d", {}},
        {{.fonction = 1, .valeurA = "A", .valeurD = 10, .idfonction = 10, .recherche = "A"}, 1, "S1", {9}},
        {{.fonction = 10, .valeurB = "[0,4,7]@@@(4,3,5)@", .valeurC = "0,4,7", .idfonction = 32}, 10, "ST10", {0, 4, 7}},
        {{.fonction = 24, .valeurA = "Superposition", .valeurD = 1, .idfonction = 40}, 24, "P24", {1}},
        {{.fonction = 8, .valeurA = "SD", .valeurD = 8, .idfonction = 27}, 9, "D9", {8}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.f.fonction);
        WinGen::instance().fonctionSelect = stocker(c.f);
        WinGen::instance().affFonction(false);
        ASSERT_TRUE(p().Visible());
        EXPECT_EQ(p().pageAffichee(), c.page);
        EXPECT_EQ(p().type, 3);
        const Groupe& g = *palette::groupe(c.groupe);
        std::vector<int> allumes;
        for (int i = 0; i < g.nombre(); ++i)
            if (p().bouton(c.groupe, i)->activer()) allumes.push_back(i);
        EXPECT_EQ(allumes, c.allumes) << "the stored members alone are lit";
        const int choisi = p().menuFonction1.selection;
        EXPECT_EQ(palette::choixGenres()[std::size_t(choisi)].page, c.page) << "its row of the kind chooser";
        p().Hide();
    }
    EXPECT_EQ(p().ECH.Text(), "[0,4,7]") << "the set page computed again from the stored choice";
    // Nothing selected: nothing opens.
    WinGen::instance().fonctionSelect = 0;
    WinGen::instance().affFonction(false);
    EXPECT_FALSE(p().Visible());
}

TEST_F(Palette, AnEditedFunctionOfTheSelectedAnnotation)
{
    executer("insert into d1 (id,nom,type,fonction) values (5,'r','rectangle',0)");
    WinGen::instance().fonctionSelect = stocker({.fonction = 14, .valeurA = "R", .valeurD = 0, .idfonction = 36});
    const int id = WinGen::instance().fonctionSelect;
    executer(QStringLiteral("update d1 set fonction=%1 where id=5").arg(id));
    WinGen::instance().fonctionSelect = 0;
    WinGen::instance().annoSelect = 5;
    WinGen::instance().affFonction(true);
    ASSERT_TRUE(p().Visible());
    EXPECT_EQ(p().type, 4);
    EXPECT_EQ(etat("V14"), std::make_pair(0, 0));
    presser("V14", 2);
    p().ajout();
    EXPECT_EQ(valeur(QStringLiteral("select valeurA||','||valeurD from fonctions where id=%1").arg(id)), "L,2");
    EXPECT_EQ(WinGen::instance().fonctionSelect, id);
}

TEST_F(Palette, TheSetNameHasAFocusCodeOfItsOwn)
{
    const std::pair<fw::EditField*, int> champs[] = {{&p().EditField1, 19}, {&p().EditField2, 20},
                                                     {&p().EditField3, 21}, {&p().EditField4, 22},
                                                     {&p().EditField7, 23}};
    for (const auto& [champ, code] : champs) {
        app().quiALeFocus = 0;
        ASSERT_TRUE(champ->GotFocus);
        champ->GotFocus();
        EXPECT_EQ(app().quiALeFocus, code) << champ->Name().toStdString();
    }
}

TEST_F(Palette, AnExcerptPlaysItsSpanOfTheProjectSound)
{
    fw::PlayClock::setForceWallClock(true);
    palette::ExtraitSon extrait;
    EXPECT_FALSE(extrait.jouer(0.0, 1.0)) << "a project without its sound plays nothing";
    palette::ExtraitSon avecSon;
    orvtest::writeWavTone(paquet / "SONS" / "projetSon.aif", {.seconds = 2.0});
    ASSERT_TRUE(avecSon.jouer(0.5, 0.3));
    EXPECT_TRUE(avecSon.joue());
    ASSERT_TRUE(orvtest::runUntil([&] { return !avecSon.joue(); }));
    // Stopped at the span's end, not before, and long before the sound's own end (however late a busy machine
    // runs the watch).
    EXPECT_GE(avecSon.film()->Time(), 0.8 - 1e-6);
    EXPECT_LT(avecSon.film()->Time(), 1.9) << "stopped at the span's end";
    EXPECT_FALSE(avecSon.jouer(0.5, 0.0));
    fw::PlayClock::setForceWallClock(false);
}

TEST(PalettePlacement, ThePaletteStaysOnTheScreenUnderThePointer)
{
    const QSize taille(525, 370);
    const QRect droite(1680, 0, 1280, 1024);  // a second screen right of the first
    EXPECT_EQ(placementAuPointeur(droite, taille, {1800, 200}, 10), QPoint(1810, 200));
    EXPECT_EQ(placementAuPointeur(droite, taille, {2900, 900}, 10), QPoint(2960 - 525, 1024 - 370))
        << "flush with that screen's right and bottom edges, not the first screen's";
    const QRect principal(0, 0, 1680, 1050);
    EXPECT_EQ(placementAuPointeur(principal, taille, {1500, 10}, 10), QPoint(1680 - 525, 10));
}

TEST_F(Palette, ItsPicturesShow)
{
    // The close box's face, the object function's pictogram in white, a plain white square outside the
    // vocabulary, and the set's polygon in blue on the clock.
    EXPECT_NE(pixel(p().Canvas28, 6, 6), fw::Color(0, 0, 0));
    p().Canvas1.setVisible(true);
    bool blanc = false;
    for (int x = 0; x < 128 && !blanc; x += 2)
        for (int y = 0; y < 64 && !blanc; y += 2) blanc = pixel(p().Canvas1, x, y) == fw::Color(255, 255, 255);
    EXPECT_TRUE(blanc) << "the pictogram C1-01 drawn white";
    p().PopupMenu2.Listindex = 30;
    EXPECT_EQ(pixel(p().Canvas1, 100, 50), fw::Color(255, 255, 255));
    for (int pc : {0, 6}) presser("ST10", pc);
    EXPECT_EQ(pixel(p().horloge, 67, 68), fw::Color(0, 0, 255)) << "the segment from 0 to 6 crosses the centre";
}

}  // namespace

namespace {

// The object page's member pop-up and the theme page's number field, reached with the pointer and the keys
// through the palette's window.
TEST_F(Palette, ThePopUpsAndFieldsTakeWhatThePointerAndTheKeysGive)
{
    ouvrirAjout(17);
    ASSERT_TRUE(orvtest::runPosted());
    fw::ContextualMenu::setTestMode(0);
    const bool vu = orvtest::choisirDansMenu(p().widget(), orvtest::dansFenetre(p().PopupMenu2.widget()), "Conclusion");
    fw::ContextualMenu::setTestMode(-1);
    ASSERT_TRUE(vu);
    EXPECT_EQ(p().PopupMenu2.Listindex, 3);
    EXPECT_EQ(p().fonction[palette::kSlotMembre], 3);

    ouvrirAjout(2);
    ASSERT_TRUE(orvtest::runPosted());
    // Clicked in its middle, past the mask's blanks: the digits typed all land.
    orvtest::cliquer(p().widget(), orvtest::dansFenetre(p().EditField4.widget()));
    orvtest::taper(p().widget(), "12");
    EXPECT_EQ(p().EditField4.Text(), "12");
    orvtest::cliquer(p().widget(), orvtest::dansFenetre(p().EditField4.widget()));
    orvtest::taper(p().widget(), "4");
    EXPECT_EQ(p().EditField4.Text(), "124") << "a second click goes on after what is typed";
}

}  // namespace
