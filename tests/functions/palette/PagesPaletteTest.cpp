// The pages of the function palette: the vocabulary tables against what projects store (captions that differ
// from the stored texts, the glyph members, the style families, the kind chooser and the crossing of kinds 8 and
// 9); the palette as built, every member found by name and index, inside its page and alone at its place, the
// glyphs in the symbol font; every page clicked through the chooser and composed by "Ajouter"; a lit member
// pressed again; a stored function opened over an earlier use; the tool window's frame and the menu shortcuts.
// With ORV_SCREENSHOT_PALETTE naming a folder, a picture of every page is written there.

#include "functions/palette/PaletteFenetre.h"

#include "functions/Symboles.h"
#include "texts/tradWinFonction.h"

#include "framework/ui/Menu.h"
#include "support/ListeGenres.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRawFont>
#include <QWidget>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using palette::Groupe;
using Palette = palettetest::Palette;

// ---- The vocabulary.

TEST(PaletteVocabulaire, TheTermsAsProjectsStoreThem)
{
    struct Terme {
        const char* groupe;
        int i;
        const char16_t* legende;  // French caption
        const char16_t* stocke;
        const char16_t* recherche;  // nullptr: the stored text
        int style = 0;
    };
    const Terme termes[] = {
        {"S1", 0, u"1", u"1", nullptr},
        {"S1", 17, u"18", u"18", nullptr},
        {"T3d", 7, u"DO", u"DO", nullptr},
        {"T3d", 17, u"ré♯", u"ré♯", nullptr},
        {"T3d", 24, u"RE♭", u"RE♭", nullptr},
        {"T3d", 27, u"la♭", u"la♭", nullptr},
        {"A4a", 5, u"0", u"0", nullptr},
        {"A4a", 7, u"♮", u"♮", nullptr},
        {"A4c", 4, u"@", u"5", nullptr},
        {"A4d", 4, u"A", u"7", nullptr},
        {"A4e", 1, u"♭9", u"♭9", nullptr},
        {"D5d", 2, u"/", u"-", nullptr},
        {"D5f", 2, u"/", u"-", nullptr},
        {"D5b", 0, u"–", u"━", nullptr},
        {"D5b", 1, u"de", u" de ", nullptr},
        {"D5e", 1, u"↘", u"↘", nullptr},
        {"T6", 6, u"φ", u"φ", nullptr},
        {"T6", 15, u"Tx/Tn", u"Tx/Tn", nullptr},
        {"T6", 25, u"N\"", u"N''", nullptr},
        {"T6", 26, u"X\"", u"X''", nullptr},
        {"T6", 27, u"Y\"", u"Y''", nullptr},
        {"U9", 6, u"Sans direction par divergence d'information", u"Sans direction par divergence d'information",
         nullptr},
        {"U9", 18, u"Sur l'erre", u"Sur l'erre", nullptr},
        {"S8a", 1, u"I", u"I", nullptr},
        {"S8b", 0, u"→", u"→", nullptr},
        {"S8c", 11, u"12", u"12", nullptr},
        {"D9", 0, u"p", u"p", nullptr, 26},
        {"D9", 6, u"péd", u"péd", nullptr, 26},
        {"D9", 9, u"D", u"D", nullptr, 27},
        {"D9", 10, u"6nap", u"6 nap", nullptr, 28},
        {"D9", 11, u"6aug", u"6 aug", nullptr, 28},
        {"D9", 14, u"dim", u"dim", nullptr, 29},
        {"D9", 16, u"─", u"━", nullptr, 30},
        {"D9", 17, u"◡", u"◡", nullptr, 30},
        {"ST10", 8, u"sol♯8", u"8", nullptr},
        {"ST10", 10, u"la♯10", u"10", nullptr},
        {"D11", 0, u"Å", u"Å", u"1"},
        {"D11", 6, u"á", u"á", u"7"},
        {"D11", 7, u"à", u"à", u"8"},
        {"I12a", 2, u"K", u"K", u"3ce tièrce "},
        {"I12b", 0, u"Q", u"Q", u"Majeur "},
        {"C13", 0, u"1/2 cadence", u"1/2 cadence", nullptr},
        {"C13", 7, u"Tierce picarde", u"tièce picarde", nullptr},
        {"V14", 2, u"L", u"L", nullptr},
        {"P20", 2, u"Plan de demi-ensemble", u"Plan de demi ensemble", nullptr},
        {"P20", 11, u"Insert", u"Insert", nullptr},
        {"P24", 0, u"Enchaînement", u"enchaînement", nullptr},
        {"P24", 4, u"Fondu enchaîné", u"Fondu enchaîné", nullptr},
    };
    for (const Terme& t : termes) {
        SCOPED_TRACE(std::string(t.groupe) + " " + std::to_string(t.i));
        const Groupe* g = palette::groupe(t.groupe);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->contient(t.i));
        const palette::Membre& m = g->membres[std::size_t(t.i)];
        EXPECT_EQ(m.texteLegende(), QStringView(t.legende).toString());
        EXPECT_EQ(g->stocke(t.i), QStringView(t.stocke).toString());
        EXPECT_EQ(g->recherche(t.i), QStringView(t.recherche ? t.recherche : t.stocke).toString());
        if (t.style) {
            EXPECT_EQ(m.style, t.style);
        }
    }
    // The sizes of the arrays, and the captions that come from the localized tables.
    int membres = 0, traduits = 0, glyphes = 0;
    for (const Groupe& g : palette::groupes()) {
        membres += g.nombre();
        for (int i = 0; i < g.nombre(); ++i) {
            traduits += g.membres[std::size_t(i)].traduite != nullptr;
            glyphes += g.policeMembre(i) == QLatin1String("Orvalune");
        }
    }
    EXPECT_EQ(palette::groupes().size(), 29u);
    EXPECT_EQ(membres, 246);
    EXPECT_EQ(traduits, 57);
    EXPECT_EQ(glyphes, 23);
}

TEST(PaletteVocabulaire, ThePagesTheirKindsAndTheChooserRows)
{
    // Page value, kind, style family; kinds 8 and 9 crossed.
    const std::tuple<int, int, int> pages[] = {
        {1, 1, 0},    {2, 2, 19},   {3, 3, 20},   {4, 4, 21},   {5, 5, 22},   {6, 6, 23},
        {7, 7, 24},   {8, 9, 31},   {9, 8, 0},    {10, 10, 32}, {11, 11, 33}, {12, 12, 34},
        {13, 13, 35}, {14, 14, 36}, {17, 17, 37}, {20, 20, 38}, {24, 24, 40}, {25, 25, 41},
    };
    for (const auto& [valeur, genre, style] : pages) {
        const palette::Page* p = palette::page(valeur);
        ASSERT_NE(p, nullptr) << valeur;
        EXPECT_EQ(p->genre, genre) << valeur;
        EXPECT_EQ(p->style, style) << valeur;
        EXPECT_EQ(palette::pageDuGenre(genre), valeur) << "a stored kind opens its page";
    }
    const char* const lignes[] = {"Structures", "Thématique",         "Intervalle",     "Tonalité/mode",
                                  "Accord",     "Degrés",             "Degrés mélodiques", "Cadence",
                                  "Vecteur harmonique", "Sérielle",   "Théorie des ensembles", "Montage",
                                  "Typo-morphologie", "UST",          "Objet-fonction", "Plan de film",
                                  "Divers"};
    const int valeurs[] = {1, 2, 12, 3, 4, 5, 11, 13, 14, 8, 10, 24, 6, 7, 17, 20, 9};
    ASSERT_EQ(palette::choixGenres().size(), std::size(lignes));
    for (std::size_t r = 0; r < std::size(lignes); ++r) {
        EXPECT_EQ(palette::choixGenres()[r].texte(), QString::fromUtf8(lignes[r])) << r;
        EXPECT_EQ(palette::choixGenres()[r].page, valeurs[r]) << r;
    }
}

// ---- The palette as built.

// The pages' area of the window, where every page control lies.
const QRect kPages(157, 20, 368, 350);

TEST_F(Palette, EveryMemberIsFoundByNameAndIndexInsideItsPageAndAloneAtItsPlace)
{
    WinAddFonction& w = p();
    EXPECT_FALSE(w.Visible()) << "built hidden";
    EXPECT_EQ(w.PagePanel1.PageCount(), 51);
    EXPECT_EQ(w.pageAffichee(), 1);
    std::set<const fw::Control*> membres;
    for (const Groupe& g : palette::groupes()) {
        SCOPED_TRACE(g.nom);
        EXPECT_EQ(w.bouton(g.nom, -1), nullptr);
        EXPECT_EQ(w.bouton(g.nom, g.nombre()), nullptr);
        for (int i = 0; i < g.nombre(); ++i) {
            FWPushbutton* b = w.bouton(g.nom, i);
            ASSERT_NE(b, nullptr) << i;
            EXPECT_EQ(b->Name(), QString::fromLatin1(g.nom));
            EXPECT_EQ(b->Index(), i);
            EXPECT_EQ(w.control(QString::fromLatin1(g.nom), i), b) << "the window's registry finds it too";
            EXPECT_EQ(b->Parent(), &w.PagePanel1);
            EXPECT_EQ(b->PanelIndex(), g.page) << i;
            EXPECT_EQ(b->Height(), 20);
            EXPECT_TRUE(kPages.contains(QRect(b->Left(), b->Top(), b->Width(), b->Height()))) << i;
            EXPECT_EQ(b->Caption(), g.membres[std::size_t(i)].texteLegende()) << i;
            EXPECT_EQ(b->TextSize, g.tailleMembre(i)) << i;
            membres.insert(b);
        }
    }
    // No member overlaps another control of its page (the legend's boxes lie under their labels only).
    for (const fw::Control* m : membres) {
        const QRect r(m->Left(), m->Top(), m->Width(), m->Height());
        for (int k = 0; k < w.ControlCount(); ++k) {
            const fw::Control* c = w.Control(k);
            if (c == m || c->Parent() != &w.PagePanel1 || c->PanelIndex() != m->PanelIndex()) continue;
            EXPECT_FALSE(r.intersects(QRect(c->Left(), c->Top(), c->Width(), c->Height())))
                << m->Name().toStdString() << " " << m->Index() << " over " << c->Name().toStdString() << " "
                << c->Index();
        }
    }
    // Only level 1 is lit at first.
    int allumes = 0;
    for (const fw::Control* m : membres) allumes += static_cast<const FWPushbutton*>(m)->activer();
    EXPECT_EQ(allumes, 1);
    EXPECT_TRUE(w.bouton("S1", 0)->activer());

    // The glyph members in the symbol font, which draws their characters; the others in the application's.
    const QString symboles = fonctions::policeSymboles();
    const std::pair<const char*, int> glyphes[] = {{"A4c", 4}, {"A4d", 4}, {"D11", -1}, {"I12a", -1}, {"I12b", -1}};
    int vus = 0;
    for (const Groupe& g : palette::groupes())
        for (int i = 0; i < g.nombre(); ++i) {
            FWPushbutton* b = w.bouton(g.nom, i);
            bool glyphe = false;
            for (const auto& [nom, k] : glyphes) glyphe |= g.nom == std::string_view(nom) && (k < 0 || k == i);
            if (!glyphe) {
                EXPECT_EQ(b->TextFont, "System") << g.nom << " " << i;
                continue;
            }
            ++vus;
            EXPECT_EQ(b->TextFont, symboles) << g.nom << " " << i;
            const QFont f(symboles);
            EXPECT_EQ(QFontInfo(f).family(), symboles);
            EXPECT_TRUE(QFontMetrics(f).inFontUcs4(b->Caption().toUcs4().front())) << g.nom << " " << i;
        }
    EXPECT_EQ(vus, 23);
    EXPECT_EQ(w.bouton("D9", 17)->TextSize, 18);

    // The controls outside the window's area exist by name and stay out of sight.
    for (const char* nom : {"setListbox", "setListboxInvert", "Rectangle1", "StaticText327"}) {
        const fw::Control* c = w.control(QString::fromLatin1(nom));
        ASSERT_NE(c, nullptr) << nom;
        EXPECT_FALSE(QRect(0, 0, WinAddFonction::kLargeur, WinAddFonction::kHauteur)
                         .intersects(QRect(c->Left(), c->Top(), c->Width(), c->Height())))
            << nom;
    }
    // Labels the design places: a few that carry a rule of their own.
    EXPECT_EQ(w.StaticText233.TextAlign(), 2) << "centred";
    EXPECT_EQ(w.StaticText141.TextAlign(), 3) << "the right-hand legend ends over its column";
    EXPECT_EQ(w.StaticText197.Height(), 12);
    EXPECT_EQ(w.StaticText326.Text(), "IV - V - I");
    EXPECT_EQ(w.StaticText334.Height(), 34);
    EXPECT_EQ(w.EditField4.Mask(), "9999");
}

TEST_F(Palette, LightingOneMemberReleasesTheOthers)
{
    WinAddFonction& w = p();
    presser("T3d", 3);
    ASSERT_TRUE(w.allumerSeul("T3d", 20));
    EXPECT_EQ(etat("T3d"), std::make_pair(20, 3)) << "the slot is the caller's";
    ASSERT_TRUE(w.allumerSeul("T3d", -1));
    EXPECT_EQ(etat("T3d").first, -1);
    EXPECT_TRUE(w.allumerSeul("T3d", 30)) << "an index outside releases all";
    EXPECT_FALSE(w.allumerSeul("T3e", 0));
}

// ---- Pages used as a user does.

TEST_F(Palette, EveryPageClickedThroughTheChooserComposesItsFunction)
{
    struct Cas {
        int ligne;  // row of the kind chooser
        std::vector<std::pair<const char*, int>> presses;
        const char* attendu;  // kind, valeurA, valeurD, idfonction
    };
    const Cas cas[] = {
        {0, {{"S1", 9}}, "1,Motif,10,10"},
        {1, {}, "2,Motif b2,0,19"},
        {2, {{"I12a", 2}, {"I12b", 0}}, "12,KQ,2,34"},
        {3, {{"T3d", 14}}, "3,fa♯,14,20"},
        {4, {{"A4h", 0}, {"A4b", 0}}, "4,-1,-1,0,-1,0,-1,-1,-1,-1,21"},
        {5, {{"D5", 4}, {"D5b", 1}, {"D5c", 4}}, "5,V,4,22"},
        {6, {{"D11", 6}}, "11,á,6,33"},
        {7, {{"C13", 1}}, "13,cadence parfaite,1,35"},
        {8, {{"V14", 1}}, "14,P,1,36"},
        {9, {{"S8a", 1}, {"S8b", 1}, {"S8c", 4}}, "9,I5,1,31"},
        {10, {{"ST10", 0}, {"ST10", 4}, {"ST10", 7}}, "10,Accord,0,32"},
        {11, {{"P24", 3}}, "24,Fondu en fermeture,3,40"},
        {12, {{"T6", 26}}, "6,X'',26,23"},
        {13, {{"U9", 13}}, "7,Sans direction par excès d'information,13,24"},
        {14, {}, "17,Catégorie de processus Décélération,2,37"},
        {15, {{"P20", 2}}, "20,Plan de demi ensemble,2,38"},
        {16, {{"D9", 10}}, "8,6 nap,10,28"},
    };
    int lignes = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        p().position();
        p().Show();
        orvtest::cliquerLigne(p().menuFonction1, c.ligne);
        const int page = palette::choixGenres()[std::size_t(c.ligne)].page;
        ASSERT_EQ(p().pageAffichee(), page);
        for (const auto& [g, i] : c.presses) {
            FWPushbutton* b = p().bouton(g, i);
            ASSERT_TRUE(b->widget()->isVisibleTo(p().widget())) << g << " " << i << " shows on the page chosen";
            cliquer(*b);
        }
        if (page == 1) p().EditField1.setText("Motif");
        if (page == 2) {
            p().EditField2.setText("Motif");
            p().EditField3.setText("b");
            p().EditField4.setText("2");
        }
        if (page == 10) p().EditField7.setText("Accord");
        if (page == 17) {
            p().PopupMenu1.Listindex = 2;
            p().PopupMenu1.Action();
            p().PopupMenu2.Listindex = 3;
            p().PopupMenu2.Action();
        }
        cliquer(p().FWPushbutton2);
        EXPECT_FALSE(p().Visible());
        ++lignes;
        ASSERT_EQ(compte("fonctions"), lignes);
        EXPECT_EQ(valeur("select fonction||','||valeurA||','||valeurD||','||idfonction from fonctions order by id desc "
                         "limit 1"),
                  QString::fromUtf8(c.attendu));
    }
    // The spectral page has no row: a stored function of its kind opens it, and it composes again.
    WinGen::instance().fonctionSelect =
        stocker({.fonction = 25, .valeurA = "0,3,0,0,0,0,0,0,0,0,0,0,0,0", .idfonction = 41});
    WinGen::instance().affFonction(false);
    ASSERT_EQ(p().pageAffichee(), 25);
    EXPECT_EQ(p().popupSpectral(2).Listindex, 3);
    p().popupSpectral(5).Listindex = 2;
    p().popupSpectral(5).Action();
    cliquer(p().FWPushbutton2);
    EXPECT_EQ(valeur("select valeurA from fonctions order by id desc limit 1"), "0,3,0,0,2,0,0,0,0,0,0,0,0,0");
    // The page without row nor kind: its category pop-up chooses for the object page.
    p().PopupMenu110.Listindex = 4;
    p().PopupMenu110.Action();
    EXPECT_EQ(p().fonction[palette::kSlotCategorie], 4);
    EXPECT_EQ(p().fonction[palette::kSlotMembre], 0);
    EXPECT_EQ(palette::texteMembreObjet(p().etat, 0), tradWinFonction::TofE1()) << "the member list follows";
}

TEST_F(Palette, ALitMemberPressedAgainStaysLitAndAStoredOneOpensAlone)
{
    // Level, series and melodic degree: what shows is what the function stores.
    for (const auto& [g, i] : std::vector<std::pair<const char*, int>>{
             {"S1", 0}, {"S8a", 1}, {"S8b", 0}, {"S8c", 6}, {"D11", 3}}) {
        presser(g, i);
        presser(g, i);
        EXPECT_EQ(etat(g), std::make_pair(i, i)) << g;
    }
    ouvrirAjout(8);
    cliquer(p().FWPushbutton2);
    EXPECT_EQ(valeur("select valeurA||','||valeurB||','||recherche from fonctions"), "I7,o,I7")
        << "the series name, as the label box is measured from it";

    // A level used before goes out when a stored one opens.
    presser("S1", 4);
    WinGen::instance().fonctionSelect = stocker({.fonction = 1, .valeurA = "B", .valeurD = 10, .idfonction = 10});
    WinGen::instance().affFonction(false);
    EXPECT_EQ(etat("S1"), std::make_pair(9, 9));
    EXPECT_FALSE(p().bouton("S1", 4)->activer());
}

// ---- The window on Linux.

TEST_F(Palette, AFramelessToolWindowThatPassesTheMenuShortcuts)
{
    ouvrirAjout(2);
    const Qt::WindowFlags f = p().widget()->windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(f & Qt::FramelessWindowHint);
    EXPECT_EQ(p().menuBar(), nullptr) << "no menu bar shows in it";

    // Paste in a field of the palette: the clipboard's text goes into it.
    QGuiApplication::clipboard()->setText(QStringLiteral("Refrain"));
    p().EditField2.setText(QString());
    orvtest::cliquerSur(p().EditField2.lineEdit());  // the field takes the keyboard
    orvtest::frapper(p().EditField2.lineEdit(), Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
    EXPECT_EQ(p().EditField2.Text(), "Refrain");

    // A shortcut of the main window's menus pressed on the palette runs its command there.
    bool lance = false;
    fw::MenuHandlers::bind(QStringLiteral("Mnouveau"), [&] {
        lance = true;
        return true;
    });
    orvtest::frapper(p().widget(), Qt::Key_N, QStringLiteral("n"), Qt::ControlModifier);
    EXPECT_TRUE(lance);
}

// ---- Pictures for a look at every page.

TEST_F(Palette, PicturesOfEveryPage)
{
    const char* dossier = std::getenv("ORV_SCREENSHOT_PALETTE");
    if (!dossier || !*dossier) GTEST_SKIP() << "ORV_SCREENSHOT_PALETTE names no folder";
    std::filesystem::create_directories(dossier);
    p().Show();
    for (const palette::Page& page : palette::pages()) {
        p().afficherPage(page.page);
        p().DoRefresh(true);
        ASSERT_TRUE(orvtest::runPosted());
        const QString nom = QStringLiteral("%1/palette-%2.png").arg(QString::fromLocal8Bit(dossier)).arg(page.page, 2, 10,
                                                                                                  QLatin1Char('0'));
        EXPECT_TRUE(p().widget()->grab().save(nom)) << nom.toStdString();
    }
}

}  // namespace
