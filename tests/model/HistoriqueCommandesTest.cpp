// Leaving the project for the start window, and the attention request at the end of an export.

#include "HistoriqueFixture.h"

#include "stores/DataFolders.h"
#include "model/NouveauOuvrir.h"

#include "framework/core/MemoryBlock.h"

namespace {

using orvtest::ProjetOuvertTest;

TEST_F(ProjetOuvertTest, NewOpenForgetsTheVideoPlaceRemovesTheTemporarySoundAndFadesOut)
{
    // The second pass leaves the sound file absent, so the call must also succeed with nothing to
    // remove.
    for (bool sonTemporaire : {true, false}) {
        SCOPED_TRACE(sonTemporaire);
        // The fixture lives through both passes: without this reset the second would find "fondu"
        // twice, and a leftover true in nouveau would hide a call that no longer sets it.
        appels.clear();
        app().nouveau = false;
        app().winVideoCoor = {10, 20, 300, 200, 7};
        projet::vueCommandes().fondu = [this] { appels.push_back("fondu"); };
        const fw::FolderItem son = DataFolders::dossierTemporaire().Child(DataFolders::kSonProjet);
        if (sonTemporaire) ecrire(son.path(), "aiff");
        projet::nouveauOuvrir();
        EXPECT_FALSE(son.Exists());
        // The four values start at a sum of 530; the fifth, 7, is left out of the check.
        EXPECT_EQ(app().winVideoCoor[0] + app().winVideoCoor[1] + app().winVideoCoor[2] + app().winVideoCoor[3], 0);
        EXPECT_TRUE(app().nouveau);
        // Equality with the whole list also proves that no other recorded hook ran.
        EXPECT_EQ(appels, std::vector<std::string>{"fondu"});
    }
}

TEST_F(ProjetOuvertTest, ExportEndAsksOnceUntilWithdrawnAndKeepsItsRecord)
{
    projet::ExportationTerminee(false);  // nothing installed: nothing to withdraw
    EXPECT_FALSE(app().NotificationFlag);
    EXPECT_FALSE(app().NotificationHandle);

    projet::ExportationTerminee(true);
    // Stops the test here on a null handle, since the lines below dereference it.
    ASSERT_TRUE(app().NotificationHandle);
    const fw::MemoryBlock* bloc = app().NotificationHandle.get();
    EXPECT_EQ(bloc->Size(), 36);
    EXPECT_EQ(bloc->Short(4), 8);
    EXPECT_EQ(bloc->Short(14), 1);
    EXPECT_TRUE(app().NotificationFlag);
    projet::ExportationTerminee(true);  // a second export's end while installed
    EXPECT_TRUE(app().NotificationFlag);

    // Withdrawing clears the flag but must leave the handle's block in place for the next request.
    projet::ExportationTerminee(false);
    EXPECT_FALSE(app().NotificationFlag);
    projet::ExportationTerminee(true);
    EXPECT_TRUE(app().NotificationFlag);
    EXPECT_EQ(app().NotificationHandle.get(), bloc);  // the block is reused
}

}  // namespace
