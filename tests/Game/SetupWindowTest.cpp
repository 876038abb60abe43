// The setup screen: its pages, stored choice and best times, including data with fewer than
// three layout pictures, and the mark of the chosen layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/App/GameServices.h"
#include "Game/App/GameLayer_Set.h"
#include "Game/Data/BestTimes.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Screens/GameSetWnd.h"
#include "Game/Screens/SelectRadio.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/File/MPackFileSys.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "Support/MemoryFiles.h"
#include "Support/TempDir.h"

namespace {

using pw::test::MemoryFiles;

TEST(AppSetupTextTest, BestTimeTextIsHoursMinutesSecondsOrEmpty)
{
    EXPECT_EQ("", GameSetWnd::BestTimeText(0));
    EXPECT_EQ("Best times 00:00:07", GameSetWnd::BestTimeText(7));
    EXPECT_EQ("Best times 01:02:05", GameSetWnd::BestTimeText(3725));
}

TEST(AppSelectRadioTest, MarkAlternatesItsTwoFramesEveryHundredMilliseconds)
{
    pw::FakeClock clock{500};
    CSelectRadio radio{CGraphicsSystem::Instance()};
    radio.Create(0, 0, 10, 10, nullptr);
    EXPECT_EQ(0, radio.GetFrame());
    clock.Advance(99);
    radio.Update();
    EXPECT_EQ(0, radio.GetFrame());
    const int expected[] = {1, 0, 1, 0};
    for (int frame : expected) {
        clock.Advance(100);
        radio.Update();
        EXPECT_EQ(frame, radio.GetFrame());
    }
}

// The setup window over the real pack, with its screen file replaced to vary the layout pictures.
class SetupWindowTest : public ::testing::Test {
protected:
    SetupWindowTest() : files(MemoryFiles::Match::AnyCase, &pack)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        pack.Open(PAIRWICK_BINARY_DIR "/Pairwick.qvt", 0);
        store.SetMFile(&files);
        CIniReader::Instance().SetIniFile(&store);
        CResourceSystem::Instance().Init(&files);
        CBestTimes::Instance().Load(CResourceSystem::Instance().GetLayoutCount());
    }
    ~SetupWindowTest() override { CIniReader::Instance().SetIniFile(nullptr); }

    // The shipped GameSetWnd.ini with n layout pictures.
    void LayoutPictures(int n)
    {
        unsigned char* data = nullptr;
        int size = 0;
        ASSERT_EQ(1, pack.LoadFile("ini/gui/GameSetWnd.ini", &data, &size));
        std::string text(reinterpret_cast<char*>(data), static_cast<size_t>(size));
        pack.FreeFileData(1);
        const size_t start = text.find("ImageAmount=");
        const size_t end = text.find('\n', start);
        text.replace(start, end - start, "ImageAmount=" + std::to_string(n));
        files.Put("ini/gui/GameSetWnd.ini", text);
    }
    void Stored(int tile, int layout)
    {
        WriteSettingInt("Pairwick.ini", "APP", "TileID", tile);
        WriteSettingInt("Pairwick.ini", "APP", "LayoutID", layout);
    }
    void Click(CGuiWnd& control)
    {
        const MRect& r = control.GetRect();
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        wnd.DispatchMouse(x, y, kGuiMouseLDown);
        wnd.DispatchMouse(x, y, kGuiMouseLUp);
    }

    pw::test::ScopedUserDir userDir;
    MPackFileSys pack;
    MemoryFiles files;
    MIniFile store;
    GameSetWnd wnd{GameServices::FromInstances()};
};

TEST_F(SetupWindowTest, StoredChoiceIsReducedAndPagesWrap)
{
    LayoutPictures(9);
    Stored(-5, 10);
    wnd.Create(0, 0, 800, 600, nullptr);
    EXPECT_EQ(3, wnd.GetPageCount());
    EXPECT_EQ(2, wnd.GetSelectedTileSet());  // |-5| mod 3
    EXPECT_EQ(1, wnd.GetSelectedLayout());   // 10 mod 9: page 0, second radio
    // Paging wraps and chooses the new page's first layout.
    Click(wnd.GetButton(GameSetWnd::kTypeLeft));
    EXPECT_EQ(2, wnd.GetPage());
    EXPECT_EQ(6, wnd.GetSelectedLayout());
    Click(wnd.GetButton(GameSetWnd::kTypeRight));
    EXPECT_EQ(0, wnd.GetSelectedLayout());
    // Clicking the chosen layout again keeps it.
    Click(wnd.GetLayoutRadio(0));
    EXPECT_EQ(0, wnd.GetSelectedLayout());
    EXPECT_TRUE(wnd.GetLayoutRadio(0).GetCheck());
}

// A negative stored layout is used by its absolute value (4 of 9, not the 5 a wrap would give).
TEST_F(SetupWindowTest, NegativeStoredLayoutIsUsedByItsAbsoluteValue)
{
    LayoutPictures(9);
    Stored(1, -13);
    wnd.Create(0, 0, 800, 600, nullptr);
    EXPECT_EQ(1, wnd.GetSelectedTileSet());
    EXPECT_EQ(4, wnd.GetSelectedLayout());
    EXPECT_EQ(1, wnd.GetPage());
}

// With a partial last page the stored layout is reduced over the page slots (two pages: six), and
// chosen as the player would choose it: a slot without a picture chooses nothing, so layout 0 stays.
TEST_F(SetupWindowTest, StoredLayoutIsReducedOverThePageSlotsAndAnEmptySlotKeepsLayoutZero)
{
    struct Case {
        int stored;
        int layout;
        int page;
    };
    for (const Case c : {Case{7, 1, 0}, Case{10, 4, 1}, Case{5, 0, 0}, Case{11, 0, 0}, Case{-9, 3, 1}}) {
        SCOPED_TRACE(c.stored);
        LayoutPictures(5);
        Stored(0, c.stored);
        MIniFile fresh;
        fresh.SetMFile(&files);
        CIniReader::Instance().SetIniFile(&fresh);
        GameSetWnd setup{GameServices::FromInstances()};
        setup.Create(0, 0, 800, 600, nullptr);
        EXPECT_EQ(2, setup.GetPageCount());
        EXPECT_EQ(c.layout, setup.GetSelectedLayout());
        EXPECT_EQ(c.page, setup.GetPage());
        EXPECT_TRUE(setup.GetLayoutRadio(c.layout % 3).GetCheck());
        setup.Close(0);
        CIniReader::Instance().SetIniFile(&store);
    }
}

// The setup layer reaches its screen through the pointer it kept when it made it, and only while
// the screen is there.
TEST_F(SetupWindowTest, TheLayerKeepsTheScreenItMadeUntilItsRelease)
{
    LayoutPictures(9);
    GameLayer_Set layer{GameServices::FromInstances()};
    EXPECT_EQ(nullptr, layer.GetSetWnd());
    ASSERT_EQ(1, layer.Init(nullptr, nullptr));
    ASSERT_NE(nullptr, layer.GetSetWnd());
    EXPECT_EQ(static_cast<CGameWnd*>(layer.GetSetWnd()), layer.GetWnd());
    layer.Release();
    EXPECT_EQ(nullptr, layer.GetSetWnd());
}

TEST_F(SetupWindowTest, NoStoredChoiceSelectsTileSetOneAndLayoutZero)
{
    LayoutPictures(15);
    wnd.Create(0, 0, 800, 600, nullptr);
    EXPECT_EQ(1, wnd.GetSelectedTileSet());
    EXPECT_EQ(0, wnd.GetSelectedLayout());
    EXPECT_EQ(5, wnd.GetPageCount());
}

TEST_F(SetupWindowTest, FewerThanThreePicturesMakeOnePartialPage)
{
    for (int pictures : {0, 1, 2, 4}) {
        SCOPED_TRACE(pictures);
        LayoutPictures(pictures);
        Stored(0, 7);
        // A fresh store: the INI cache keeps a file once parsed.
        MIniFile fresh;
        fresh.SetMFile(&files);
        CIniReader::Instance().SetIniFile(&fresh);
        GameSetWnd setup{GameServices::FromInstances()};
        setup.Create(0, 0, 800, 600, nullptr);
        const int pages = pictures == 0 ? 1 : (pictures + 2) / 3;
        EXPECT_EQ(pages, setup.GetPageCount());
        EXPECT_LT(setup.GetSelectedLayout(), std::max(pictures, 1));
        for (int k = 0; k < 3; ++k) {
            const int layout = setup.GetPage() * 3 + k;
            EXPECT_EQ(layout < pictures, setup.GetLayoutRadio(k).IsVisible()) << k;
        }
        // Paging round the partial pages neither hangs nor leaves the range.
        for (int i = 0; i < 4; ++i) {
            const MRect& r = setup.GetButton(GameSetWnd::kTypeRight).GetRect();
            setup.DispatchMouse(r.left + 1, r.top + 1, kGuiMouseLDown);
            setup.DispatchMouse(r.left + 1, r.top + 1, kGuiMouseLUp);
            EXPECT_LT(setup.GetPage(), pages);
        }
        setup.Close(0);
        CIniReader::Instance().SetIniFile(&store);
    }
}

}  // namespace
