// The options dialog on its own, over its shipped definition held in memory and a sound system
// that records what it is asked: what opening it does to the volumes and the sample sound.
#include <gtest/gtest.h>

#include <vector>

#include "Game/App/GameServices.h"
#include "Game/Resource/ResourceSystem.h"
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
        OptionDlg dialog{GameServices::FromInstances()};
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

// Every step of a drag takes effect at once; the settings are saved when the button goes up and
// when the dialog closes.
TEST_F(OptionDlgTest, VolumesAreSavedOnReleaseAndCloseNotAtEveryStep)
{
    OptionDlg dialog{GameServices::FromInstances()};
    dialog.Create(&root);
    const int savesAtOpening = services.sound.saves;
    const MRect thumb = dialog.GetSoundScrollBar().Thumb().GetRect();
    const int x = (thumb.left + thumb.right) / 2;
    const int y = (thumb.top + thumb.bottom) / 2;
    root.DispatchMouse(x, y, kGuiMouseMove);
    root.DispatchMouse(x, y, kGuiMouseLDown);
    for (int step = 1; step <= 5; ++step) root.DispatchMouse(x + 6 * step, y, kGuiMouseMove);
    EXPECT_EQ(6u, services.sound.soundVolumeSets.size());
    EXPECT_GT(services.sound.soundVolume, kSound);
    EXPECT_EQ(savesAtOpening, services.sound.saves);
    root.DispatchMouse(x + 30, y, kGuiMouseLUp);
    EXPECT_EQ(savesAtOpening + 1, services.sound.saves);

    dialog.Close(0);
    EXPECT_EQ(savesAtOpening + 2, services.sound.saves);
}

}  // namespace
