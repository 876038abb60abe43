// The application's own pieces: the control loaders with every key and default, the settings
// (AutoHint, ShowRules), mouse codes to layer events, the factory's fatal type, the "more games"
// launcher (an argument vector, no shell), and the setup screen's pages, stored choice and best
// times, including data with fewer than three layout pictures.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Game/App/GameApp.h"
#include "Game/App/GameFactory.h"
#include "Game/App/GameLayer_Set.h"
#include "Game/Data/BestTimes.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Definitions/ResourceSystem.h"
#include "Game/Screens/GameSetWnd.h"
#include "Game/Screens/SelectRadio.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/File/MPackFileSys.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"
#include "MDevice/MDeviceLib/Gui/GuiProgress.h"
#include "MDevice/MDeviceLib/Gui/GuiScrollBar.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"
#include "MDevice/MDeviceLib/Input/MInputSys.h"
#include "Support/FatalCatcher.h"
#include "Support/TempDir.h"

namespace {

// Files held in memory (found whatever the case of their names); anything else comes from the
// fallback, so a test can replace one screen file of the real pack.
class OverlayFiles : public MFile {
public:
    explicit OverlayFiles(MFile* fallback = nullptr) : m_pFallback(fallback) {}
    void Put(const std::string& name, const std::string& bytes) { m_files[Key(name)] = bytes; }
    int LoadFile(const char* name, unsigned char** data, int* size) override
    {
        auto found = m_files.find(Key(name));
        if (found == m_files.end()) {
            return m_pFallback != nullptr ? m_pFallback->LoadFile(name, data, size) : 0;
        }
        m_buffer.assign(found->second.begin(), found->second.end());
        m_buffer.push_back(0);
        *data = m_buffer.data();
        *size = static_cast<int>(found->second.size());
        return 1;
    }
    void FreeFileData(int release) override
    {
        m_buffer.clear();
        if (m_pFallback != nullptr) m_pFallback->FreeFileData(release);
    }
    int SaveFile(const char*, const void*, int) override { return 0; }
    int IsFileExist(const char* name) override
    {
        return m_files.count(Key(name)) != 0 || (m_pFallback != nullptr && m_pFallback->IsFileExist(name));
    }

private:
    static std::string Key(std::string name)
    {
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c == '\\' ? '/' : c)));
        return name;
    }
    MFile* m_pFallback;
    std::map<std::string, std::string> m_files;
    std::vector<unsigned char> m_buffer;
};

class ControlLoaderTest : public ::testing::Test {
protected:
    ControlLoaderTest() : resources(reader)
    {
        store.SetMFile(&files);
        reader.SetIniFile(&store);
    }
    void Screen(const std::string& text) { files.Put("ini/gui/W.ini", text); }

    OverlayFiles files;
    MIniFile store;
    CIniReader reader;
    CResourceSystem resources;
};

TEST_F(ControlLoaderTest, CommonKeysAndTheirDefaults)
{
    Screen("[Full]\nPosX=10\nPosY=20\nWidth=30\nHeight=40\nAniOffsetX=-2\nAniOffsetY=3\nTextColor=0x80FF0000\n"
           "FontSize=2\nFontName=Normal\nAniPath=ani/a.Ani\nTitle=Back\n"
           "[Bare]\n[TitleOnly]\nTitle=Back\n[PathOnly]\nAniPath=ani/a.Ani\n[White]\nTextColor=-1\n");
    CGuiStatic full;
    resources.LoadStatic("W", "Full", &full);
    EXPECT_EQ(10, full.GetRect().left);
    EXPECT_EQ(20, full.GetRect().top);
    EXPECT_EQ(40, full.GetRect().right);
    EXPECT_EQ(60, full.GetRect().bottom);
    EXPECT_EQ(8, full.GetDrawPos().x);
    EXPECT_EQ(23, full.GetDrawPos().y);
    EXPECT_EQ(0x80FF0000u, full.GetTextColor());
    EXPECT_EQ(2, full.GetFontSize());
    EXPECT_EQ("Normal", full.GetFontName());
    ASSERT_NE(nullptr, full.GetImage());
    EXPECT_EQ("ani/a.Ani", full.GetImage()->m_strAniPath);
    EXPECT_EQ("Back", full.GetImage()->m_strTitle);

    CGuiStatic bare;
    bare.SetFontName("Kept");
    resources.LoadStatic("W", "Bare", &bare);
    EXPECT_EQ(0, bare.GetRect().right);
    EXPECT_EQ(0, bare.GetFontSize());  // not the constructor's 12
    EXPECT_EQ("Kept", bare.GetFontName());
    EXPECT_EQ(0xFFFFFFFFu, bare.GetTextColor());
    EXPECT_EQ(nullptr, bare.GetImage());
    for (const char* section : {"TitleOnly", "PathOnly"}) {
        CGuiStatic control;
        resources.LoadStatic("W", section, &control);
        EXPECT_EQ(nullptr, control.GetImage()) << section;
    }
    CGuiStatic white;
    resources.LoadStatic("W", "White", &white);
    EXPECT_EQ(0xFFFFFFFFu, white.GetTextColor());
    // A null control is left alone.
    resources.LoadStatic("W", "Full", nullptr);
    resources.LoadWindow("W", nullptr);
}

TEST_F(ControlLoaderTest, WindowReadsItsOwnSection)
{
    Screen("[W]\nPosX=200\nPosY=104\nWidth=400\nHeight=392\nAniPath=ani/p.Ani\nTitle=Panel\n");
    CGuiWnd wnd;
    resources.LoadWindow("W", &wnd);
    EXPECT_EQ(200, wnd.GetRect().left);
    EXPECT_EQ(496, wnd.GetRect().bottom);
    ASSERT_NE(nullptr, wnd.GetImage());
    EXPECT_EQ("Panel", wnd.GetImage()->m_strTitle);
}

TEST_F(ControlLoaderTest, ButtonStatesAndItsRequiredAniPath)
{
    Screen("[B]\nAniPath=ani/b.Ani\nTitleNormal=N\nTitleDown=D\nTitleFocus=F\n[NoPath]\nTitleNormal=N\n");
    CGuiButton button;
    resources.LoadButton("W", "B", &button);
    EXPECT_EQ("N", button.GetStateImage(kButtonNormal)->m_strTitle);
    EXPECT_EQ("D", button.GetStateImage(kButtonDown)->m_strTitle);
    EXPECT_EQ("F", button.GetStateImage(kButtonHover)->m_strTitle);
    // An empty title leaves the slot empty.
    EXPECT_EQ(nullptr, button.GetStateImage(kButtonDisabled));
    EXPECT_EQ("ani/b.Ani", button.GetStateImage(kButtonDown)->m_strAniPath);
    const std::string message = pw::test::ExpectFatal([&] { resources.LoadButton("W", "NoPath", &button); });
    EXPECT_EQ("ini/gui/W.ini : NoPath : AniPath  not find!!", message);
}

TEST_F(ControlLoaderTest, CheckBoxProgressAndStatic)
{
    Screen("[C]\nAniPath=ani/c.Ani\nTitleCheck=On\nTitleUnCheck=Off\n[P]\nAniPath=ani/c.Ani\nTitleProgress=Bar\n"
           "[S]\nTextOffsetX=4\nTextOffsetY=5\nText=Hello\n[NoPath]\nTitleCheck=On\n");
    CGuiCheckBox check;
    resources.LoadCheckBox("W", "C", &check);
    CGuiProgress progress;
    resources.LoadProgress("W", "P", &progress);
    CGuiStatic text;
    resources.LoadStatic("W", "S", &text);
    EXPECT_EQ("Hello", text.GetText());
    EXPECT_EQ("ini/gui/W.ini : NoPath : AniPath  not find!!",
              pw::test::ExpectFatal([&] { resources.LoadCheckBox("W", "NoPath", &check); }));
    EXPECT_EQ("ini/gui/W.ini : NoPath : AniPath  not find!!",
              pw::test::ExpectFatal([&] { resources.LoadProgress("W", "NoPath", &progress); }));
}

TEST_F(ControlLoaderTest, ScrollBarRangeThumbAndArrows)
{
    Screen("[S]\nAniPath=ani/s.Ani\nScrollBarType=1\nScrollRangeMin=5\nScrollRangeMax=50\nTrackWidth=20\n"
           "TrackHeight=24\nTitleTrack=Thumb\nButtonWidth=24\nButtonHeight=22\nTitleButton1=L\nTitleButton2=R\n"
           "[NoTrack]\nAniPath=ani/s.Ani\nScrollRangeMin=0\nScrollRangeMax=9\nTrackWidth=0\nTrackHeight=24\n"
           "[NoRange]\nAniPath=ani/s.Ani\nScrollRangeMin=0\n");
    CGuiScrollBar bar;
    resources.LoadScrollBar("W", "S", &bar);
    EXPECT_EQ(5, bar.GetMin());
    EXPECT_EQ(50, bar.GetMax());
    EXPECT_EQ("Thumb", bar.Thumb().GetImage()->m_strTitle);
    EXPECT_EQ("L", bar.FirstArrow().GetImage()->m_strTitle);
    EXPECT_EQ("R", bar.SecondArrow().GetImage()->m_strTitle);
    // TrackWidth 0: no thumb, and TitleTrack is not even asked for.
    CGuiScrollBar plain;
    resources.LoadScrollBar("W", "NoTrack", &plain);
    EXPECT_EQ(nullptr, plain.Thumb().GetImage());
    EXPECT_EQ(9, plain.GetMax());
    EXPECT_EQ("ini/gui/W.ini : NoRange : ScrollRangeMax  not find!!",
              pw::test::ExpectFatal([&] { resources.LoadScrollBar("W", "NoRange", &plain); }));
}

TEST_F(ControlLoaderTest, EditKeysAndImageList)
{
    Screen("[E]\nMaxCharCount=8\nLimitChar=0123456789\nPassowrd=1\n"
           "[L]\nAniPath=ani/l.Ani\nImageAmount=3\nTitleCheckImage0=A\nTitleCheckImage1=B\nTitleCheckImage2=C\n"
           "TitleCheckImage3=NotRead\n[Short]\nAniPath=ani/l.Ani\nImageAmount=2\nTitleCheckImage0=A\n");
    CGuiEdit edit;
    resources.LoadEdit("W", "E", &edit);
    edit.SetText("12345678901");
    EXPECT_EQ("12345678901", edit.GetText());  // limits apply to typing, not to SetText
    std::string path;
    std::vector<std::string> titles{"Earlier"};
    resources.LoadImageList("W", "L", path, titles);
    EXPECT_EQ("ani/l.Ani", path);
    EXPECT_EQ((std::vector<std::string>{"Earlier", "A", "B", "C"}), titles);
    EXPECT_EQ("ini/gui/W.ini : Short : TitleCheckImage1  not find!!",
              pw::test::ExpectFatal([&] { resources.LoadImageList("W", "Short", path, titles); }));
}

class AppSettingsTest : public ::testing::Test {
protected:
    void Settings(const std::string& text) { userDir.Dir().Write("Pairwick.ini", text); }
    pw::test::ScopedUserDir userDir;
};

TEST_F(AppSettingsTest, MissingSectionMeansOnAndAnyNonZeroValueIsOn)
{
    struct Case {
        const char* file;
        int autoHint;
        int showRules;
    };
    const Case cases[] = {
        {"", 1, 1},
        {"[Sound]\nSoundVolume=3\n", 1, 1},
        {"[APP]\nAutoHint=5\nShowRules=0\n", 1, 0},
        {"[APP]\nAutoHint=0\nShowRules=-2\n", 0, 1},
    };
    for (const Case& c : cases) {
        Settings(c.file);
        CGameApp app;
        app.ReadSettings();
        EXPECT_EQ(c.autoHint, app.GetAutoHint()) << c.file;
        EXPECT_EQ(c.showRules, app.GetShowRules()) << c.file;
    }
}

TEST_F(AppSettingsTest, SettersStoreAtOnce)
{
    CGameApp app;
    app.SetAutoHint(0);
    app.SetShowRules(0);
    int value = 1;
    ASSERT_EQ(1, ReadSettingInt("Pairwick.ini", "APP", "AutoHint", value));
    EXPECT_EQ(0, value);
    ASSERT_EQ(1, ReadSettingInt("Pairwick.ini", "APP", "ShowRules", value));
    EXPECT_EQ(0, value);
    CGameApp next;
    next.ReadSettings();
    EXPECT_EQ(0, next.GetAutoHint());
    EXPECT_EQ(0, next.GetShowRules());
}

TEST_F(AppSettingsTest, MoreGamesOpensNothingWithoutAnAddress)
{
    CGameApp app;
    app.OpenMoreGames();
    EXPECT_EQ(0, app.GetMoreGamesPid());
}

TEST_F(AppSettingsTest, MoreGamesHandsTheAddressToXdgOpenAsOneArgumentWithoutAShell)
{
    // A stand-in xdg-open that records its arguments, one per line.
    const std::string record = userDir.Dir().File("args.txt");
    userDir.Dir().Write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\n");
    ASSERT_EQ(0, ::chmod(userDir.Dir().File("xdg-open").c_str(), 0755));
    const std::string url = "https://example.invalid/a b;touch pwned";
    Settings("[APP]\nMoreGamesURL=" + url + "\n");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (userDir.Dir().Path() + ":" + oldPath).c_str(), 1);
    CGameApp app;
    EXPECT_EQ(url, app.GetMoreGamesUrl());
    app.OpenMoreGames();
    setenv("PATH", oldPath.c_str(), 1);
    const int pid = app.GetMoreGamesPid();
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_EQ(url + "\n", userDir.Dir().Read("args.txt"));
    EXPECT_FALSE(std::ifstream(userDir.Dir().File("pwned")).good());
}

TEST(AppInputTest, MouseCodesBecomeLayerEventsAndOthersNone)
{
    const std::pair<int, int> table[] = {
        {kMouseMove, 0}, {kMouseLeftDown, 1}, {kMouseLeftUp, 2}, {kMouseRightDown, 3},
        {kMouseRightUp, -1}, {255, -1}, {261, -1}, {-1, -1},
    };
    for (const auto& [code, event] : table) {
        EXPECT_EQ(event, CGameApp::LayerEventOf(code)) << code;
    }
    // Before Init there is nothing to route to, and nothing breaks.
    CGameApp app;
    app.OnMouse(kMouseLeftDown);
    app.OnFrame();
    EXPECT_EQ(1, app.OnClose());
}

TEST(AppFactoryTest, UnknownLayerTypeIsAFatalAssertion)
{
    for (int type : {-1, 3}) {
        EXPECT_NE(std::string::npos, pw::test::ExpectFatal([&] { GameFactory::CreateLayer(type); }).find("ASSERT(0)"));
        EXPECT_NE(std::string::npos, pw::test::ExpectFatal([&] { GameFactory::CreateWnd(type); }).find("ASSERT(0)"));
    }
}

TEST(AppSetupTextTest, BestTimeTextIsHoursMinutesSecondsOrEmpty)
{
    EXPECT_EQ("", GameSetWnd::BestTimeText(0));
    EXPECT_EQ("Best times 00:00:07", GameSetWnd::BestTimeText(7));
    EXPECT_EQ("Best times 01:02:05", GameSetWnd::BestTimeText(3725));
}

TEST(AppSelectRadioTest, MarkAlternatesItsTwoFramesEveryHundredMilliseconds)
{
    pw::FakeClock clock{500};
    CSelectRadio radio;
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
    SetupWindowTest() : files(&pack)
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
    OverlayFiles files;
    MIniFile store;
    GameSetWnd wnd;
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
        GameSetWnd setup;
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
    GameLayer_Set layer;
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
        GameSetWnd setup;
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
