// The export field chooser as the exports see it: six folders of keys, every row setting its own key, and
// the states surviving collapses, other rows and other lists.

#include "export/Exportation.h"

#include "support/TestEnv.h"

#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Chooser : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fenetre = std::make_unique<fw::Window>();
        txt = std::make_unique<Exportation>(*fenetre, "ListBoxTXT");
        xml = std::make_unique<Exportation>(*fenetre, "ListboxXML");
        txt->Event_Open();
        xml->Event_Open();
    }
    void TearDown() override
    {
        txt.reset();
        xml.reset();
        fenetre.reset();
        TempHomeTest::TearDown();
    }
    // What a click on a row's box does.
    static void cliquer(Exportation& l, int row, int col = 0)
    {
        l.setCellCheck(row, 0, !l.CellCheck(row, 0));
        l.CellAction(row, col);
    }
    static int ligneDe(const Exportation& l, int cle)
    {
        for (int r = 0; r < l.ListCount(); ++r)
            if (l.cleDeLigne(r) == cle) return r;
        return -1;
    }

    std::unique_ptr<fw::Window> fenetre;
    std::unique_ptr<Exportation> txt, xml;
};

TEST_F(Chooser, OpensWithEveryKeyChosenInSixBoldFoldersEachRowItsOwnKey)
{
    ASSERT_EQ(txt->ListCount(), 80);
    for (int r = 0; r < 80; ++r) {
        SCOPED_TRACE(r);
        // Every folder is open in place, so the rows follow the keys.
        EXPECT_EQ(txt->cleDeLigne(r), r);
        EXPECT_TRUE(txt->CellCheck(r, 0));
        EXPECT_TRUE(txt->elementsBool[std::size_t(r)]);
        const bool section = exportation::estSection(r);
        EXPECT_EQ(txt->RowIsFolder(r), section);
        EXPECT_EQ(txt->CellBold(r, 1), section);
        EXPECT_EQ(txt->Cell(r, 1), section ? exportation::legende(r).toUpper() : exportation::legende(r));
        EXPECT_EQ(txt->RowDepth(r), section ? 0 : 1);
    }
    struct Cas {
        int cle;
        const char* legende;
    };
    const Cas cas[] = {
        {0, "DIAPOSITIVES"}, {7, "SONAGRAMME"}, {9, "ANNOTATIONS DES DIAPOSITIVES"},
        {37, "ANNOTATIONS DU SONAGRAMME"}, {65, "CURSEURS"}, {72, "FONCTIONS"},
        {3, "Images de fond"}, {33, "Côtés"}, {61, "Côtés"}, {36, "Note"}, {64, "Note"},
        {66, "Dates temporelles"}, {67, "Tailles (X,Y,L,H)"}, {68, "Couleur"}, {69, "Visible"},
        {70, "Interpolation"}, {71, "Transparence"}, {77, "Diapositives"}, {79, "Couleurs"},
    };
    for (const Cas& c : cas) EXPECT_EQ(txt->Cell(c.cle, 1), QString::fromUtf8(c.legende)) << c.cle;
}

TEST_F(Chooser, EachRowSetsItsOwnKeyOnlyAndTheColumnOfTextsNothing)
{
    // Shared captions: each row its own key.
    for (int cle : {8, 39, 66, 77, 0, 13, 40}) {
        SCOPED_TRACE(cle);
        auto avant = txt->elementsBool;
        cliquer(*txt, ligneDe(*txt, cle));
        avant[std::size_t(cle)] = false;
        EXPECT_EQ(txt->elementsBool, avant);
    }
    // A folder unchecked leaves its rows' boxes and keys; checked again, the section comes back as it was.
    cliquer(*txt, 65);
    EXPECT_FALSE(txt->elementsBool[65]);
    for (int k = 66; k <= 71; ++k) {
        EXPECT_EQ(txt->CellCheck(k, 0), k != 66) << k;
        EXPECT_EQ(txt->elementsBool[std::size_t(k)], k != 66) << k;
    }
    EXPECT_FALSE(exportation::ecrire(txt->elementsBool, 68));
    cliquer(*txt, 65);
    EXPECT_TRUE(exportation::ecrire(txt->elementsBool, 68));
    // The caption column changes nothing.
    const auto avant = txt->elementsBool;
    txt->CellAction(70, 1);
    EXPECT_EQ(txt->elementsBool, avant);
    // The other list keeps its own states.
    for (bool b : xml->elementsBool) EXPECT_TRUE(b);
}

TEST_F(Chooser, CollapseAndExpandKeepTheStatesAndTheRowsKeys)
{
    cliquer(*txt, 11);  // slide annotations' dates
    cliquer(*txt, 30);  // their text
    txt->setExpanded(9, false);
    EXPECT_EQ(txt->ListCount(), 80 - 27);
    EXPECT_EQ(txt->cleDeLigne(10), 37);  // the next folder moved up
    EXPECT_FALSE(txt->elementsBool[11]);
    txt->setExpanded(9, true);
    ASSERT_EQ(txt->ListCount(), 80);
    for (int r = 10; r <= 36; ++r) {
        EXPECT_EQ(txt->cleDeLigne(r), r);
        EXPECT_EQ(txt->CellCheck(r, 0), r != 11 && r != 30) << r;
    }
    // A row under a moved folder still sets its own key.
    txt->setExpanded(0, false);
    const int r = ligneDe(*txt, 74);
    cliquer(*txt, r);
    EXPECT_FALSE(txt->elementsBool[74]);
    EXPECT_TRUE(txt->elementsBool[1] && txt->elementsBool[8] && txt->elementsBool[66]);
}

TEST_F(Chooser, CaptionLookupTakesTheFirstKeyOfTheSectionOnWithoutCase)
{
    cliquer(*txt, 39);
    EXPECT_FALSE(txt->valeurCheckbox(QStringLiteral("DATES TEMPORELLES"), 37));
    EXPECT_TRUE(txt->valeurCheckbox(QStringLiteral("dates temporelles"), 9));
    EXPECT_FALSE(txt->valeurCheckbox(QStringLiteral("pas une clé"), 0));
    EXPECT_EQ(exportation::sectionDe(64), 37);
    EXPECT_EQ(exportation::derniereCle(72), 79);
    EXPECT_EQ(exportation::sectionDe(80), -1);
}

}  // namespace
