/*
 * Saves a full set of dialog settings through a running App, then checks the same values in three
 * places: the preferences file read over a second connection, the App's in-memory entries, and a
 * second App started from that file. The conversions from settings to row texts and back are then
 * pinned on their own, with the row ids they cover. Row ids count from 1 and the in-memory entries
 * from 0, so row n is compared with entry n - 1 throughout.
 */
#include "stores/StoresFixture.h"

#include "stores/PreferencesSave.h"
#include "stores/PrefsStore.h"

namespace {

using orvtest::StoresTest;

// Inside this namespace the fixture hides the namespace of the same name, so calls to the code
// under test need the leading ::.
class PreferencesSave : public StoresTest {};

::PreferencesSave::Reglages changed()
{
    ::PreferencesSave::Reglages r;
    r.selection = fw::Color(1, 2, 3);
    r.teteLecture = fw::Color(10, 20, 30);
    r.diapositives = fw::Color(0xAB, 0xCD, 0xEF);
    r.videoPleinEcran = false;
    r.invisiblesEnGris = false;
    r.importBibliotheque = true;
    r.fonctionsLiees = false;
    // The divisor 100.0 keeps the fraction: 60 + 2 + 0.5 gives 62.5, the text expected in row 8,
    // where an integer division would drop the half second.
    r.dureeAnnotation = 1 * 60 + 2 + 50 / 100.0;  // 01:02:50 on the time-code field
    r.fondAnnotation = fw::Color(4, 5, 6);
    r.bordureAnnotation = fw::Color(7, 8, 9);
    r.texteAnnotation = fw::Color(255, 255, 255);
    r.transparenceAnnotation = "";
    r.verifierMiseAJour = false;
    r.guides = fw::Color(0, 0, 1);
    r.interpolationEnLecture = false;
    r.iconeNote = false;
    r.copierNote = true;
    r.fondDiapositive = fw::Color(9, 9, 9);
    r.curseur = fw::Color(16, 32, 64);
    r.transparenceCurseur = "30";
    r.marqueur = fw::Color(128, 0, 0);
    r.nomOpaque = false;
    r.sonaPageAuto = false;
    return r;
}

TEST_F(PreferencesSave, EveryRowIsWrittenCommittedAndMirroredAndComesBackAtTheNextStart)
{
    App& a = start();
    ASSERT_TRUE(PrefsStore::ecrire(a, 24, "2"));  // rows the dialog does not own keep their values
    ASSERT_TRUE(::PreferencesSave::enregistrer(a, changed()));

    // Rows 22, 24 to 28 and 30 have no field in changed(). Row 24 must show the "2" written above
    // and the others their first-start texts.
    const std::map<int, QString> expected = {
        {1, "&h010203"},  {2, "&h0A141E"},  {3, "&hABCDEF"},  {4, "false"},     {5, "false"},     {6, "true"},
        {7, "false"},     {8, "62.5"},      {9, "&h040506"},  {10, "&h070809"}, {11, "&hFFFFFF"}, {12, ""},
        {13, "false"},    {14, "&h000001"}, {15, "false"},    {16, "false"},    {17, "true"},     {18, "&h090909"},
        {19, "&h102040"}, {20, "30"},       {21, "&h800000"}, {22, ""},         {23, "false"},    {24, "2"},
        {25, "15"},       {26, "0"},        {27, "60"},       {28, "0"},        {29, "false"},    {30, "15"},
    };
    EXPECT_FALSE(a.dbPref->InTransaction());
    // Ordering by rowid reveals a row that was deleted and inserted again, since it would move to
    // the end.
    const auto stored = rows(*open(data() / "preferences"), "select id,valeur from pref order by rowid");
    ASSERT_EQ(stored.size(), 30u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i][0].toInt(), int(i) + 1) << "rows keep their places";
        EXPECT_EQ(stored[i][1], expected.at(int(i) + 1)) << "row " << i + 1;
        EXPECT_EQ(a.preferences[int(i)], expected.at(int(i) + 1)) << "entry " << i;
    }
    quit();

    App& b = start();
    for (const auto& [id, v] : expected) EXPECT_EQ(b.preferences[id - 1], v) << "entry of row " << id;
    const auto back = ::PreferencesSave::depuisPreferences(b);
    EXPECT_EQ(::PreferencesSave::textes(back), ::PreferencesSave::textes(changed()));
}

TEST_F(PreferencesSave, TheRowsAndTextsFollowTheDialogsOrder)
{
    // Rows 22, 24 to 28 and 30 are absent from the list, so a save cannot overwrite them.
    std::vector<int> ids;
    for (const auto& [id, text] : ::PreferencesSave::textes({})) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 29}));

    const std::pair<double, const char*> durations[] = {
        {62.5, "62.5"}, {5.0, "5"}, {0.07, "0.07"}, {60 + 0.07, "60.07"}, {59 * 60 + 59 + 0.99, "3599.99"}, {0, "0"}};
    for (const auto& [seconds, text] : durations) EXPECT_EQ(::PreferencesSave::texteDuree(seconds), text) << seconds;
    EXPECT_EQ(::PreferencesSave::texteCase(true), "true");
    EXPECT_EQ(::PreferencesSave::texteCouleur(fw::Color(79, 128, 255)), "&h4F80FF");
}

// Compared as values because the texts differ: the default duration is stored as "5.0", while
// texteDuree writes 5 as "5".
TEST_F(PreferencesSave, TheDefaultsReadBackAsTheSameValues)
{
    App& a = start();
    const auto r = ::PreferencesSave::depuisPreferences(a);
    EXPECT_EQ(r.selection, fw::Color(79, 128, 255));
    EXPECT_EQ(r.marqueur, fw::Color(255, 153, 0));
    EXPECT_DOUBLE_EQ(r.dureeAnnotation, 5.0);
    EXPECT_FALSE(r.copierNote);
    EXPECT_TRUE(r.sonaPageAuto);
    EXPECT_EQ(r.transparenceCurseur, "100");
}

}  // namespace
