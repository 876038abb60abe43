// The options dialog on its own, over its shipped definition held in memory and a sound system
// that records what it is asked: what opening it does to the volumes and the sample sound.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Definitions/ResourceSystem.h"
#include "Game/Screens/OptionDlg.h"
#include "PlayTestSupport.h"
#include "Support/TempDir.h"

namespace {

using pw::play_test::ScopedGameServices;

class OptionDlgTest : public ::testing::Test {
protected:
    OptionDlgTest()
    {
        services.files.PutData("ini/gui/OptionDlg.ini");
        CResourceSystem::Instance().Init(&services.files);
        root.Create(0, 0, 800, 600, nullptr);
        services.sound.soundVolume = kSound;
        services.sound.mediaVolume = kMusic;
    }
    int SampleCount() const
    {
        return services.sound.Count(CSoundEvents::Instance().GetSoundNames()[CSoundEvents::kSelectBlock]);
    }

    static constexpr int kSound = 40;
    static constexpr int kMusic = 70;
    pw::test::ScopedUserDir userDir;
    ScopedGameServices services;
    CGuiWnd root;
};

TEST_F(OptionDlgTest, OpeningShowsAndReappliesTheVolumesAndPlaysTheSampleOnce)
{
    for (int opening = 0; opening < 3; ++opening) {
        services.sound.sounds.clear();
        services.sound.soundVolumeSets.clear();
        services.sound.mediaVolumeSets.clear();
        OptionDlg dialog;
        dialog.Create(&root);
        ASSERT_TRUE(dialog.IsCreated());
        EXPECT_EQ(kMusic, dialog.GetMusicScrollBar().GetPos());
        EXPECT_EQ(kSound, dialog.GetSoundScrollBar().GetPos());
        EXPECT_EQ(std::vector<int>{kMusic}, services.sound.mediaVolumeSets);
        EXPECT_EQ(std::vector<int>{kSound}, services.sound.soundVolumeSets);
        EXPECT_EQ(1, SampleCount());
        EXPECT_EQ(1u, services.sound.sounds.size());
        dialog.Close(0);
    }
    EXPECT_EQ(kMusic, services.sound.mediaVolume);
    EXPECT_EQ(kSound, services.sound.soundVolume);
}

}  // namespace
