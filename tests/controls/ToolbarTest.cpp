// The three toolbars: items at their fixed positions, replacement in place, the export and import windows'
// handling by name, and the main window's search field.
#include "controls/Toolbars.h"
#include "export/WinExporter.h"
#include "import/WinImage.h"
#include "support/Souris.h"
#include "support/TestEnv.h"
#include "texts/tradExporter.h"
#include "texts/tradMenu.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinImage.h"

#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include <QLineEdit>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Toolbars : public orvtest::TempHomeTest {};

// One expected toolbar item; verifier compares entry i with the bar's item at position i.
struct Attendu {
    const char* nom;
    int style;
    // A null string means the caption is not checked, as for the export bar's first button; an
    // empty but non-null string would still be compared.
    QString caption;
};

// Returns void because gtest's ASSERT macros need it. A wrong count ends this helper alone: the
// calling test goes on with its next line, so code after a call cannot assume that the bar
// matched.
void verifier(const fw::Toolbar& bar, const std::vector<Attendu>& attendus)
{
    // Checked before the loop, which runs to bar.Count() and uses the same index into attendus:
    // with more items than entries it would read past the vector's end.
    ASSERT_EQ(bar.Count(), int(attendus.size()));
    for (int i = 0; i < bar.Count(); ++i) {
        SCOPED_TRACE(i);
        const fw::ToolItem* it = bar.Item(i);
        EXPECT_EQ(it->Name(), attendus[std::size_t(i)].nom);
        EXPECT_EQ(it->Style(), attendus[std::size_t(i)].style);
        if (!attendus[std::size_t(i)].caption.isNull()) {
            EXPECT_EQ(it->Caption(), attendus[std::size_t(i)].caption);
        }
        EXPECT_TRUE(it->Enabled());
        EXPECT_TRUE(it->HelpTag().isEmpty());
        const bool bouton = it->Style() == fw::ToolStyleButton || it->Style() == fw::ToolStyleToggleButton ||
                            it->Style() == fw::ToolStyleDropDown;
        // Tests both directions at once: the three button styles must carry a picture, a separator
        // or flexible space must not.
        EXPECT_EQ(!it->Icon().isNull(), bouton);
    }
}

TEST_F(Toolbars, MainToolbarHoldsItsItemsInOrderWithTheViewDropDownAndTheSearchField)
{
    tbWinGen bar;
    const int B = fw::ToolStyleButton, S = fw::ToolStyleSeparator;
    // Expected caption of the separators and the flexible space; being non-null, it is compared,
    // not skipped.
    const QString u = QStringLiteral("Untitled");
    verifier(bar, {{"ToolItem1", B, tradMenu::Tnouveau()},
                   {"ToolItem4", S, u},
                   {"ToolItem2", B, tradWinGen::Tmarqueur()},
                   {"ToolItem10", S, u},
                   {"ToolItem3", B, tradMenu::Timage()},
                   {"ToolItem8", B, tradWinGen::Tcurseur()},
                   {"ToolItem19", B, tradMenu::Tinterpolation()},
                   {"ToolItem6", S, u},
                   {"ToolItem5", B, tradMenu::Tnav()},
                   {"ToolItem17", B, tradMenu::Tbiblio()},
                   {"ToolItem7", B, tradMenu::Taffichage()},
                   {"ToolItem15", B, tradMenu::TpleinEcran()},
                   {"ToolItem9", fw::ToolStyleFlexibleSpace, u}});

    // The window's additions: the view drop-down at 8, the search field at the end.
    fw::ToolItem* vue = vueDeroulante(bar, false, false);
    // The bar goes from 13 items to 15. What stood at 8 or later has moved up by one, so
    // ToolItem17 is now at 10 instead of 9.
    bar.Append(champRecherche());
    const char* ordre[] = {"ToolItem1", "ToolItem4", "ToolItem2", "ToolItem10", "ToolItem3", "ToolItem8",
                           "ToolItem19", "ToolItem6", "ToolItem21", "ToolItem5", "ToolItem17", "ToolItem7",
                           "ToolItem15", "ToolItem9", "SearchFieldToolbarItem1"};
    ASSERT_EQ(bar.Count(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(bar.Item(i)->Name(), ordre[i]) << i;
    EXPECT_EQ(vue->Style(), fw::ToolStyleDropDown);
    EXPECT_EQ(vue->Caption(), tradMenu::Tplan1());
    ASSERT_NE(vue->DropDownMenu(), nullptr);
    EXPECT_EQ(vue->DropDownMenu()->Count(), 2);
    // Rebuilt with the sonogram item, in place.
    vue = vueDeroulante(bar, true, true);
    // A second insertion would give 16 items; the count and the pointer at position 8 show that
    // the new drop-down took the old one's place.
    EXPECT_EQ(bar.Count(), 15);
    EXPECT_EQ(bar.Item(8), vue);
    EXPECT_EQ(vue->DropDownMenu()->Count(), 3);
    EXPECT_EQ(vue->DropDownMenu()->Item(1)->Text(), tradMenu::Tplan3());

    // Replacing a picture keeps the name, caption and every other position; a click is still recognised.
    QString clique;
    bar.Action = [&](fw::ToolItem& it) { clique = it.Name(); };
    const QImage avant = bar.Item(10)->Icon();
    // The constant counts the view drop-down: it names position 10, which is right for the library
    // button only once vueDeroulante has inserted its item at 8.
    fw::ToolItem* neuf = bar.changerImage(tbWinGen::kPositionBibliotheque, QStringLiteral("library2"));
    ASSERT_NE(neuf, nullptr);
    EXPECT_EQ(bar.Item(10), neuf);
    // The bar's named member has to follow the replacement as well, or code using ToolItem17 would
    // reach an item that is no longer in the bar.
    EXPECT_EQ(bar.ToolItem17, neuf);
    EXPECT_EQ(neuf->Name(), "ToolItem17");
    EXPECT_EQ(neuf->Caption(), tradMenu::Tbiblio());
    EXPECT_NE(neuf->Icon(), avant);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(bar.Item(i)->Name(), ordre[i]) << i;
    // Pushes the new item, not the old one, to show that it is wired to the bar's Action, which
    // tells buttons apart by name.
    bar.Item(10)->push();
    EXPECT_EQ(clique, "ToolItem17");
    // The same picture name gives the same picture.
    EXPECT_EQ(imageOutil("library"), avant);
    // Position 40 lies past the 15 items, and the answer is a null pointer, so a caller with a
    // computed position has to test the result.
    EXPECT_EQ(bar.changerImage(40, QStringLiteral("x")), nullptr);
}

// Every picture the main toolbar shows once a project opened (its buttons, the view drop-down, the
// interpolation button either way) is one the window draws ahead of its build, at the size shown.
TEST_F(Toolbars, TheMainToolbarsPicturesAtAnOpeningAreNamedAhead)
{
    const std::vector<images::Demande> prevues = tbWinGen::imagesPrevues();
    // Name, width and height must all agree: a picture announced at another size does not count as
    // named ahead.
    const auto prevue = [&](const QString& nom) {
        return std::any_of(prevues.begin(), prevues.end(), [&](const images::Demande& d) {
            return d.nom == nom && d.largeur == kTailleOutil && d.hauteur == kTailleOutil;
        });
    };
    // The interpolation button shows one of two pictures depending on the state, so both are
    // tried, each on a fresh bar.
    for (const bool interpolation : {true, false}) {
        tbWinGen bar;
        vueDeroulante(bar, false, true);
        bar.changerImage(tbWinGen::kPositionInterpolation,
                         interpolation ? QStringLiteral("interpo2") : QStringLiteral("interpo3"));
        int boutons = 0;
        for (int i = 0; i < bar.Count(); ++i) {
            const fw::ToolItem* it = bar.Item(i);
            // The tag holds the name of the item's picture; separators and the flexible space have
            // none and are passed over.
            if (it->Tag.IsNull()) continue;
            ++boutons;
            EXPECT_TRUE(prevue(it->Tag.StringValue())) << it->Name().toStdString() << " " << it->Tag.StringValue().toStdString();
        }
        // Nine buttons plus the view drop-down. Without this count, items that lost their tag
        // would be skipped and the loop would pass having checked nothing.
        EXPECT_EQ(boutons, 10);
    }
}

TEST_F(Toolbars, ExportAndImportToolbarsStartWithTheFirstButtonPressedAndWindowsKnowButtonsByName)
{
    const int T = fw::ToolStyleToggleButton;
    tbExporter ex;
    // The names do not follow the positions: ToolItem5 stands before ToolItem4. This matters for
    // the page numbers checked further down.
    verifier(ex, {{"ToolItem1", T, QString()},
                  {"ToolItem2", T, tradExporter::TE12()},
                  {"ToolItem3", T, tradExporter::TE13()},
                  {"ToolItem5", T, tradExporter::TE22()},
                  {"ToolItem4", T, tradExporter::TE21()},
                  {"ToolItem6", T, tradExporter::TE54()},
                  {"ToolItem7", T, tradExporter::TE55()}});
    tbImage im;
    verifier(im, {{"ToolItem1", T, QStringLiteral("Importer une image")},
                  {"ToolItem2", T, tradWinImage::Ti21()},
                  {"ToolItem3", T, tradWinImage::Ti22()},
                  {"ToolItem4", T, tradWinImage::Ti23()}});
    // The two bars have different types, so the casts give the braced list one element type to
    // deduce.
    for (const fw::Toolbar* b : {static_cast<const fw::Toolbar*>(&ex), static_cast<const fw::Toolbar*>(&im)})
        for (int i = 0; i < b->Count(); ++i) EXPECT_EQ(b->Item(i)->Pushed(), i == 0) << i;

    // The export window keeps every kind, Flash and OpenMusic included.
    WinExporter& w = WinExporter::instance();
    ASSERT_EQ(w.tbExporter1.Count(), 7);
    const char* restants[] = {"ToolItem1", "ToolItem2", "ToolItem3", "ToolItem5", "ToolItem4", "ToolItem6", "ToolItem7"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w.tbExporter1.Item(i)->Name(), restants[i]);
    w.tbExporter1.Item(5)->push();
    EXPECT_EQ(w.PagePanel2.Value(), 5);
    // The page's item alone stays pressed.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w.tbExporter1.Item(i)->Pushed(), i == 5) << i;
    // Position 4 holds ToolItem4, which opens page 3. A handler going by position would open page
    // 4; the push on Item(5) cannot show this, since ToolItem6 gives page 5 either way.
    w.tbExporter1.Item(4)->push();
    EXPECT_EQ(w.PagePanel2.Value(), 3);
    w.Close();

    WinImage& wi = WinImage::instance();
    wi.tbImage1.Item(3)->push();
    EXPECT_EQ(wi.PagePanel1.Value(), 3);
    wi.Close();
}

TEST_F(Toolbars, TheSearchFieldTakesTheWindowsSettingsAndRaisesItsEvents)
{
    fw::Window w;
    tbWinGen bar;
    w.setToolbar(&bar);
    // Append returns the item as its base type. The cast is unchecked at run time and holds
    // because champRecherche makes a search field.
    auto& champ = static_cast<fw::SearchFieldItem&>(bar.Append(champRecherche()));
    EXPECT_EQ(champ.Caption(), tradWinGen::Trecherche());
    EXPECT_EQ(champ.MinWidth(), 85);
    EXPECT_EQ(champ.MaxWidth(), 240);
    EXPECT_TRUE(champ.CancelButton());
    EXPECT_TRUE(champ.Text().isEmpty());
    EXPECT_TRUE(champ.DescriptiveText().isEmpty());
    EXPECT_TRUE(champ.Enabled());
    // Wide enough for the bar to show the field (narrower, it goes into the bar's overflow pop-up).
    w.setSize(1024, 300);
    w.Show();
    QLineEdit* e = champ.lineEdit();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isClearButtonEnabled()) << "the clear button comes with the first text";
    EXPECT_EQ(e->minimumWidth(), 85);
    EXPECT_EQ(e->maximumWidth(), 240);

    int acceptes = 0, annules = 0, changes = 0;
    champ.TextAccepted = [&] { ++acceptes; };
    champ.Cancel = [&] { ++annules; };
    champ.TextChanged = [&] { ++changes; };
    const auto touche = [e](int cle, const QString& texte) { orvtest::frapper(e, cle, texte); };
    orvtest::cliquerSur(e);  // the field takes the keyboard
    touche(Qt::Key_D, "d");
    touche(Qt::Key_O, "o");
    EXPECT_EQ(champ.Text(), "do");
    EXPECT_TRUE(e->isClearButtonEnabled());
    // One TextChanged for each character typed, not one for the finished word.
    EXPECT_EQ(changes, 2);
    touche(Qt::Key_Return, "\r");
    EXPECT_EQ(acceptes, 1);
    // Qt offers no accessor for the clear button's action, so it is looked up among the line
    // edit's children by the object name Qt gives it. It is searched for after typing, once the
    // clear button is enabled.
    QAction* effacer = nullptr;
    for (QAction* a : e->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("_q_qlineeditclearaction")) effacer = a;
    ASSERT_NE(effacer, nullptr);
    effacer->trigger();
    EXPECT_EQ(annules, 1);
    EXPECT_TRUE(champ.Text().isEmpty());
    // The bar is declared after the window and so is destroyed first; detaching it here keeps the
    // window from holding a pointer to a dead bar.
    w.setToolbar(nullptr);
    w.Close();
}

}  // namespace
