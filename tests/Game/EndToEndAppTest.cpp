// End to end through the real application: start, loading, Play, the setup screen with its
// layout names and best times, Start with and without the rules, leaving mid-game (menu and
// close request) and resuming in a fresh application, and the options dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/App/GameLayer_Login.h"
#include "Game/Board/Block.h"
#include "Game/Data/BestTimes.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "Game/Screens/LoginWnd.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"

namespace {

using pw::test::EndToEndHarness;

// What identifies a game in progress: every tile's cell, picture and removed flag, the time and
// the undo history (as cells).
struct GameSnapshot {
    std::vector<std::vector<int>> tiles;
    int seconds = 0;
    std::vector<std::vector<int>> undo;
    int tileSet = 0;
    int layout = 0;
    bool operator==(const GameSnapshot&) const = default;
};

GameSnapshot Snapshot(GameLayer_Game& game)
{
    GameSnapshot snap;
    BlockBord& board = game.GetBoard();
    for (const auto& row : board.GetRows()) {
        for (const CBlock* pBlock : row) {
            if (pBlock != nullptr) {
                snap.tiles.push_back({pBlock->m_nCol, pBlock->m_nRow, pBlock->m_nType, pBlock->m_bRemoved});
            }
        }
    }
    snap.seconds = board.GetClock().GetSeconds();
    for (const auto& step : board.GetUndo()) {
        std::vector<int> cells;
        for (const LineBlock& pair : step) {
            cells.insert(cells.end(),
                         {pair.pBlock1->m_nCol, pair.pBlock1->m_nRow, pair.pBlock2->m_nCol, pair.pBlock2->m_nRow});
        }
        snap.undo.push_back(cells);
    }
    snap.tileSet = board.GetTileID();
    snap.layout = board.GetLayoutID();
    return snap;
}

int RemovedCount(GameLayer_Game& game)
{
    int removed = 0;
    for (const auto& row : game.GetBoard().GetRows()) {
        for (const CBlock* pBlock : row) {
            removed += pBlock != nullptr && pBlock->m_bRemoved != 0 ? 1 : 0;
        }
    }
    return removed;
}

class EndToEndAppTest : public ::testing::Test {
protected:
    // Clicks a pair the board says can be linked, then lets the removal effect play.
    void RemoveOnePair()
    {
        GameLayer_Game& game = *h.Game();
        BlockBord& board = game.GetBoard();
        ASSERT_FALSE(board.GetMatches().empty());
        const LineBlock pair = board.GetMatches().front();
        const int before = RemovedCount(game);
        ClickTile(board, *pair.pBlock1);
        ClickTile(board, *pair.pBlock2);
        h.Frames(40);
        ASSERT_EQ(before + 2, RemovedCount(game));
    }
    void ClickTile(BlockBord& board, const CBlock& block)
    {
        const BoardPoint centre = board.CellCentre(block.m_nCol, block.m_nRow);
        h.Click(centre.x, centre.y);
    }
    // A game with two pairs gone and some time on the clock, left through the menu.
    GameSnapshot PlayAndLeaveThroughMenu()
    {
        h.ToSetup();
        h.StartGameFromSetup();
        h.Frames(40);
        RemoveOnePair();
        RemoveOnePair();
        h.Frames(20);
        GameSceneWnd& scene = *h.SceneWnd();
        h.ClickCentre(scene.GetButton(GameSceneWnd::kMenum));
        h.Frames(10);
        EXPECT_TRUE(scene.GetMenumWnd().IsCreated());
        const GameSnapshot snap = Snapshot(*h.Game());
        h.ClickCentre(scene.GetMenumWnd().GetButton(MenumWnd::kNewGame));
        h.Frames(2);
        EXPECT_EQ(kLayerSet, h.CurrentLayer());
        return snap;
    }
    void ExpectResumes(const GameSnapshot& saved)
    {
        h.ToSetup();
        GameSetWnd& set = *h.SetWnd();
        ASSERT_TRUE(set.GetButton(GameSetWnd::kLoadGame).IsEnabled());
        h.ClickCentre(set.GetButton(GameSetWnd::kLoadGame));
        ASSERT_EQ(kLayerGame, h.CurrentLayer());
        EXPECT_TRUE(h.Game()->IsRunning());
        EXPECT_EQ(saved, Snapshot(*h.Game()));
    }

    // Opens the menu with its button and Options from it, and waits for both fades.
    void OpenOptions(const CGuiWnd& menuButton, MenumWnd& menu)
    {
        h.ClickCentre(menuButton);
        WaitFor([&] { return menu.IsCreated() && menu.GetFadeState() == kFadeIdle; });
        ASSERT_TRUE(menu.IsCreated());
        h.ClickCentre(menu.GetButton(MenumWnd::kOption));
        OptionDlg& options = menu.GetOptionDlg();
        WaitFor([&] { return options.IsCreated() && options.GetFadeState() == kFadeIdle; });
        ASSERT_TRUE(options.IsCreated());
    }
    // The same, then closes Options with Done.
    void OpenAndCloseOptions(const CGuiWnd& menuButton, MenumWnd& menu)
    {
        OpenOptions(menuButton, menu);
        OptionDlg& options = menu.GetOptionDlg();
        h.ClickCentre(options.GetDoneButton());
        WaitFor([&] { return !options.IsCreated(); });
        ASSERT_FALSE(options.IsCreated());
    }
    template <typename Done>
    void WaitFor(Done done)
    {
        for (int i = 0; i < EndToEndHarness::kWaitFrames && !done(); ++i) {
            h.Frames(1);
        }
    }
    void ExpectVolumes(int sound, int music)
    {
        EXPECT_EQ(sound, CSoundEvents::Instance().GetSoundVolume());
        EXPECT_EQ(music, CSoundEvents::Instance().GetMusicVolume());
        EXPECT_EQ(sound, h.Setting("Sound", "SoundVolume"));
        EXPECT_EQ(music, h.Setting("Sound", "MediaVolume"));
    }

    EndToEndHarness h;
};

TEST_F(EndToEndAppTest, LoadingFillsTheBarFromOneEleventhAndShowsPlayWhenDone)
{
    h.Start();
    GameLayer_Login& login = *h.Login();
    auto& wnd = dynamic_cast<LoginWnd&>(*login.GetWnd());
    const int items = login.GetItemCount();
    ASSERT_GT(items, 10);
    EXPECT_EQ(0, wnd.GetProgress().GetMin());
    EXPECT_EQ(items + items / 10, wnd.GetProgress().GetMax());
    // Every item advanced the bar by one from its starting tenth.
    EXPECT_EQ(items / 10 + items, wnd.GetProgress().GetPos());
    EXPECT_TRUE(wnd.GetPlayButton().IsCreated());
    EXPECT_EQ(kLayerLogin, h.CurrentLayer());
    h.Frames(3);
    EXPECT_GT(h.DistinctPixelCount(), 1000);  // the loading screen is drawn
}

// As at every start, frames are drawn and presented while the worker loads: the worker's
// inserts into the picture cache and each Present's ageing of it must never overlap (under
// ThreadSanitizer a race here fails the run). Game time runs on the fake clock, so pictures
// loaded evictable can also age out mid-load and come back when drawn.
TEST_F(EndToEndAppTest, FramesArePresentedWhileTheWorkerLoads)
{
    h.Start(false);
    GameLayer_Login& login = *h.Login();
    int frames = 0;
    while (!login.IsLoaded() && login.GetLoadThread()->GetState() != CMyThread::kFinished) {
        h.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(login.WaitLoaded(EndToEndHarness::kLoadTimeoutMs));
    EXPECT_TRUE(login.IsLoaded());
    EXPECT_GT(frames, 0);
    h.Frames(1);
    LoginWnd* pWnd = dynamic_cast<LoginWnd*>(login.GetWnd());
    ASSERT_NE(nullptr, pWnd);
    h.ClickCentre(pWnd->GetPlayButton());
    ASSERT_EQ(kLayerSet, h.CurrentLayer());
    h.Frames(2);
    EXPECT_GT(h.DistinctPixelCount(), 1000);
}

// With no frame waiting to draw, the worker loads step after step without pausing: the pauses
// are there only to hand the lock to the main thread.
TEST_F(EndToEndAppTest, LoadingPausesOnlyForTheMainThread)
{
    h.Start(false);
    GameLayer_Login& login = *h.Login();
    ASSERT_TRUE(login.WaitLoaded(EndToEndHarness::kLoadTimeoutMs));
    EXPECT_TRUE(login.IsLoaded());
    EXPECT_EQ(0, login.GetPausesTaken());
}

// A player who makes the window larger or smaller plays on: every click lands on the control
// drawn under it, at scales 1.5, 2 and 3.
TEST_F(EndToEndAppTest, ClicksReachTheirControlsInAResizedWindow)
{
    for (const int width : {1200, 1600, 2400}) {
        h.Start();
        h.ResizeWindow(width, width * 3 / 4);
        LoginWnd* pLogin = dynamic_cast<LoginWnd*>(h.Login()->GetWnd());
        ASSERT_NE(nullptr, pLogin);
        h.ClickCentre(pLogin->GetPlayButton());
        ASSERT_EQ(kLayerSet, h.CurrentLayer()) << width;
        h.StartGameFromSetup();
        ASSERT_EQ(kLayerGame, h.CurrentLayer()) << width;
    }
}

TEST_F(EndToEndAppTest, PlayLeadsToSetupWithLayoutNamesAndBestTimes)
{
    CBestTimes& best = CBestTimes::Instance();
    best.Load(15);
    best.Insert(0, "Ann", 3725);
    h.ToSetup();
    h.Frames(1);
    // The loading layer is gone once left.
    EXPECT_EQ(nullptr, h.App().GetLayers().GetLayer(kLayerLogin));
    GameSetWnd& set = *h.SetWnd();
    CResourceSystem& resources = CResourceSystem::Instance();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(resources.GetLayoutName(k), set.GetTypeName(k).GetText());
    }
    EXPECT_EQ("Best times 01:02:05", set.GetMaxTimer(0).GetText());
    EXPECT_EQ("", set.GetMaxTimer(1).GetText());
    EXPECT_FALSE(set.GetButton(GameSetWnd::kLoadGame).IsEnabled());
    // No stored choice: tile set 1, layout 0.
    EXPECT_EQ(1, set.GetSelectedTileSet());
    EXPECT_EQ(0, set.GetSelectedLayout());
    EXPECT_GT(h.DistinctPixelCount(), 1000);
}

// Each layout shows its best time with the holder's name, and the page its number; paging
// chooses the new page's first layout and Start plays the one chosen.
TEST_F(EndToEndAppTest, SetupShowsPageAndBestTimeHolder)
{
    CBestTimes& best = CBestTimes::Instance();
    best.Load(15);
    best.Insert(4, "Ann", 3725);
    WriteSettingInt("Pairwick.ini", "APP", "ShowRules", 0);
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    EXPECT_EQ("1 / 5", set.GetPageText().GetText());
    h.ClickCentre(set.GetButton(GameSetWnd::kTypeRight));
    EXPECT_EQ("2 / 5", set.GetPageText().GetText());
    EXPECT_EQ(3, set.GetSelectedLayout());
    EXPECT_EQ("Best times 01:02:05", set.GetMaxTimer(1).GetText());
    EXPECT_EQ("Ann", set.GetMaxPlayer(1).GetText());
    EXPECT_EQ("", set.GetMaxPlayer(0).GetText());
    h.ClickCentre(set.GetLayoutRadio(1));
    EXPECT_EQ(4, set.GetSelectedLayout());
    h.ClickCentre(set.GetButton(GameSetWnd::kTypeLeft));
    h.ClickCentre(set.GetButton(GameSetWnd::kTypeLeft));
    EXPECT_EQ("5 / 5", set.GetPageText().GetText());
    EXPECT_EQ(12, set.GetSelectedLayout());
    h.ClickCentre(set.GetButton(GameSetWnd::kTypeRight));
    h.ClickCentre(set.GetButton(GameSetWnd::kTypeRight));
    h.ClickCentre(set.GetLayoutRadio(1));
    h.ClickCentre(set.GetButton(GameSetWnd::kStart));
    ASSERT_EQ(kLayerGame, h.CurrentLayer());
    EXPECT_EQ(4, h.Game()->GetBoard().GetLayoutID());
}

// The saved game's layout and clock show beside the button that resumes it.
TEST_F(EndToEndAppTest, SetupNamesTheSavedGamesLayoutAndTime)
{
    h.ToSetup();
    EXPECT_EQ("", h.SetWnd()->GetSavedGameText().GetText());
    const GameSnapshot saved = PlayAndLeaveThroughMenu();
    const std::string expected =
        CResourceSystem::Instance().GetLayoutName(saved.layout) + ", " + GameSetWnd::ClockText(saved.seconds);
    EXPECT_EQ(expected, h.SetWnd()->GetSavedGameText().GetText());
    h.Stop();
    h.ToSetup();
    EXPECT_EQ(expected, h.SetWnd()->GetSavedGameText().GetText());
}

TEST_F(EndToEndAppTest, StartShowsTheRulesFirstAndClosingThemStartsTheChosenGame)
{
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    h.ClickCentre(set.GetTileRadio(2));
    h.ClickCentre(set.GetButton(GameSetWnd::kTypeRight));
    h.ClickCentre(set.GetLayoutRadio(1));
    EXPECT_EQ(4, set.GetSelectedLayout());
    h.ClickCentre(set.GetButton(GameSetWnd::kStart));
    ASSERT_TRUE(set.GetHelpWnd().IsCreated());
    EXPECT_EQ(kLayerSet, h.CurrentLayer());
    h.StartGameFromSetup();
    EXPECT_EQ(2, h.Game()->GetBoard().GetTileID());
    EXPECT_EQ(4, h.Game()->GetBoard().GetLayoutID());
    EXPECT_EQ(2, h.Setting("APP", "TileID"));
    EXPECT_EQ(4, h.Setting("APP", "LayoutID"));
    h.Frames(5);
    EXPECT_GT(h.DistinctPixelCount(), 1000);
}

TEST_F(EndToEndAppTest, WithShowRulesOffStartGoesStraightToTheGame)
{
    WriteSettingInt("Pairwick.ini", "APP", "ShowRules", 0);
    h.ToSetup();
    h.ClickCentre(h.SetWnd()->GetButton(GameSetWnd::kStart));
    EXPECT_FALSE(h.SetWnd()->GetHelpWnd().IsCreated());
    EXPECT_EQ(kLayerGame, h.CurrentLayer());
}

TEST_F(EndToEndAppTest, TickingDontShowInTheRulesTurnsShowRulesOff)
{
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    h.ClickCentre(set.GetButton(GameSetWnd::kRules));
    ASSERT_TRUE(set.GetHelpWnd().IsCreated());
    EXPECT_FALSE(set.GetHelpWnd().GetDontShowCheck().GetCheck());
    h.ClickCentre(set.GetHelpWnd().GetDontShowCheck());
    EXPECT_EQ(0, h.App().GetShowRules());
    EXPECT_EQ(0, h.Setting("APP", "ShowRules"));
    // Rules opened by the Rules button start nothing when closed.
    h.ClickCentre(set.GetHelpWnd().GetCloseButton());
    h.Frames(30);
    EXPECT_EQ(kLayerSet, h.CurrentLayer());
}

TEST_F(EndToEndAppTest, MenuNewGameSavesAndAFreshApplicationResumesTheSameGame)
{
    const GameSnapshot saved = PlayAndLeaveThroughMenu();
    EXPECT_EQ(4, std::count_if(saved.tiles.begin(), saved.tiles.end(), [](const auto& t) { return t[3] != 0; }));
    EXPECT_EQ(2u, saved.undo.size());
    EXPECT_GT(saved.seconds, 0);
    // The setup screen offers it at once ...
    EXPECT_TRUE(h.SetWnd()->GetButton(GameSetWnd::kLoadGame).IsEnabled());
    h.Stop();
    // ... and so does the next run of the program.
    ExpectResumes(saved);
}

TEST_F(EndToEndAppTest, CloseRequestMidGameSavesAndClosesTheWindow)
{
    h.ToSetup();
    h.StartGameFromSetup();
    h.Frames(40);
    RemoveOnePair();
    h.Frames(40);
    const GameSnapshot running = Snapshot(*h.Game());
    EXPECT_TRUE(h.RequestClose());
    h.Stop();
    ExpectResumes(running);
}

TEST_F(EndToEndAppTest, CloseWhileLoadingEndsTheProgramAndStopsTheWorker)
{
    // The worker pauses 5 ms between its hundreds of steps; the close comes in the first frame.
    h.Start(false);
    EXPECT_TRUE(h.RequestClose());
    // The layers (and with the loading layer its worker) went before the device shut down.
    EXPECT_FALSE(h.App().GetLayers().IsReady());
    EXPECT_EQ(nullptr, h.App().GetLayers().GetLayer(kLayerLogin));
}

TEST_F(EndToEndAppTest, CloseAfterLoadingGoesToSetupInsteadOfEnding)
{
    h.Start();
    EXPECT_FALSE(h.RequestClose());
    h.Frames(1);
    EXPECT_EQ(kLayerSet, h.CurrentLayer());
    EXPECT_EQ(nullptr, h.App().GetLayers().GetLayer(kLayerLogin));
    // From the setup screen a close request ends the program.
    EXPECT_TRUE(h.RequestClose());
}

// Through SDL's own queue, whatever path the rest of the suite takes: the close box's click is
// reported twice by SDL (window close, then quit), and must count once.
TEST(EndToEndSdlEventsTest, OneClickOnTheCloseBoxAfterLoadingGoesToSetup)
{
    EndToEndHarness sdl(pw::test::EventPath::Sdl);
    sdl.Start();
    EXPECT_FALSE(sdl.RequestClose());
    sdl.Frames(1);
    EXPECT_EQ(kLayerSet, sdl.CurrentLayer());
    EXPECT_TRUE(sdl.RequestClose());
}

TEST_F(EndToEndAppTest, TerminationSignalMidGameSavesLikeACloseAndEnds)
{
    h.ToSetup();
    h.StartGameFromSetup();
    h.Frames(40);
    RemoveOnePair();
    h.Frames(40);
    const GameSnapshot running = Snapshot(*h.Game());
    EXPECT_TRUE(h.RequestTerminate());
    h.Stop();
    ExpectResumes(running);
}

TEST_F(EndToEndAppTest, TerminationSignalEndsTheProgramOnEveryScreen)
{
    // After loading a close request would go on to the setup screen; a termination must end.
    h.Start();
    EXPECT_TRUE(h.RequestTerminate());
    EXPECT_FALSE(h.App().GetLayers().IsReady());
    h.Start(false);
    EXPECT_TRUE(h.RequestTerminate());
    h.ToSetup();
    EXPECT_TRUE(h.RequestTerminate());
}

TEST_F(EndToEndAppTest, ExitButtonClosesTheWindow)
{
    h.ToSetup();
    h.ClickCentre(h.SetWnd()->GetButton(GameSetWnd::kExit));
    h.Frames(1);
    EXPECT_FALSE(h.IsRunning() && h.Device().GetWindowSys()->IsQuit() == 0);
}

TEST_F(EndToEndAppTest, OptionsChangeVolumesFullScreenAndHintAndTheSettingsFileKeepsThem)
{
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    h.ClickCentre(set.GetButton(GameSetWnd::kMenu));
    h.Frames(10);
    MenumWnd& menu = set.GetMenumWnd();
    ASSERT_TRUE(menu.IsCreated());
    // No new game from the setup screen.
    EXPECT_FALSE(menu.GetButton(MenumWnd::kNewGame).IsEnabled());
    h.ClickCentre(menu.GetButton(MenumWnd::kOption));
    h.Frames(20);
    OptionDlg& options = menu.GetOptionDlg();
    ASSERT_TRUE(options.IsCreated());
    EXPECT_FALSE(menu.IsCreated());

    CSoundEvents& sounds = CSoundEvents::Instance();
    const int music = sounds.GetMusicVolume();
    const int sound = sounds.GetSoundVolume();
    EXPECT_EQ(music, options.GetMusicScrollBar().GetPos());
    // The arrows step to the next multiple of 5 up (or down).
    auto up = [](int volume) { return std::min(100, (volume / 5 + 1) * 5); };
    h.ClickCentre(options.GetMusicScrollBar().SecondArrow());
    h.ClickCentre(options.GetSoundScrollBar().SecondArrow());
    h.ClickCentre(options.GetSoundScrollBar().SecondArrow());
    EXPECT_EQ(up(music), sounds.GetMusicVolume());
    EXPECT_EQ(up(up(sound)), sounds.GetSoundVolume());
    EXPECT_EQ(up(music), h.Setting("Sound", "MediaVolume"));
    EXPECT_EQ(up(up(sound)), h.Setting("Sound", "SoundVolume"));
    h.ClickCentre(options.GetSoundScrollBar().FirstArrow());
    EXPECT_EQ(up(up(sound)) - 5, sounds.GetSoundVolume());

    // A press in the groove pages toward it: below the thumb's centre, the volume drops.
    const MRect groove = options.GetSoundScrollBar().GetRect();
    const MRect thumb = options.GetSoundScrollBar().Thumb().GetRect();
    const int before = sounds.GetSoundVolume();
    ASSERT_GT(thumb.left - groove.left, 40);
    h.Click(groove.left + 30, (groove.top + groove.bottom) / 2);
    EXPECT_LT(sounds.GetSoundVolume(), before);
    EXPECT_GE(sounds.GetSoundVolume(), before - options.GetSoundScrollBar().GetPage());
    const int soundKept = sounds.GetSoundVolume();

    // No address for more games is set, so there is no button to open one.
    EXPECT_FALSE(options.GetMoreGamesButton().IsVisible());

    ASSERT_EQ(1, h.App().GetAutoHint());
    h.ClickCentre(options.GetHintCheck());
    EXPECT_EQ(0, h.App().GetAutoHint());
    EXPECT_EQ(0, h.Setting("APP", "AutoHint"));

    // Last: in full screen the window's points map onto the screen differently.
    WindowSys& window = *h.Device().GetWindowSys();
    ASSERT_EQ(0, window.IsFullScreen());
    h.ClickCentre(options.GetFullScreenCheck());
    EXPECT_EQ(1, window.IsFullScreen());
    EXPECT_TRUE(options.GetFullScreenCheck().GetCheck());
    options.EndDialog(0);
    h.Frames(20);
    EXPECT_FALSE(options.IsCreated());
    // The window keeps its mode in the settings file when it closes.
    EXPECT_TRUE(h.RequestClose());
    EXPECT_EQ(1, h.Setting("APP", "FullScreen"));
    // The next run starts with them.
    h.Stop();
    h.Start();
    EXPECT_EQ(up(music), CSoundEvents::Instance().GetMusicVolume());
    EXPECT_EQ(soundKept, CSoundEvents::Instance().GetSoundVolume());
    EXPECT_EQ(1, h.Device().GetWindowSys()->IsFullScreen());
    EXPECT_EQ(0, h.App().GetAutoHint());
}

}  // namespace

namespace {

TEST_F(EndToEndAppTest, OpeningAndClosingOptionsFromEitherMenuKeepsTheStoredVolumes)
{
    h.UserDir().Write("Pairwick.ini", "[Sound]\nSoundVolume=40\nMediaVolume=70\n");
    h.ToSetup();
    ExpectVolumes(40, 70);
    GameSetWnd& set = *h.SetWnd();
    for (int i = 0; i < 3; ++i) {
        OpenAndCloseOptions(set.GetButton(GameSetWnd::kMenu), set.GetMenumWnd());
        ExpectVolumes(40, 70);
    }
    h.StartGameFromSetup();
    GameSceneWnd& scene = *h.SceneWnd();
    for (int i = 0; i < 3; ++i) {
        OpenAndCloseOptions(scene.GetButton(GameSceneWnd::kMenum), scene.GetMenumWnd());
        ExpectVolumes(40, 70);
    }
    EXPECT_TRUE(h.Game()->IsRunning());
    h.Stop();
    EXPECT_EQ(40, h.Setting("Sound", "SoundVolume"));
    EXPECT_EQ(70, h.Setting("Sound", "MediaVolume"));
}

}  // namespace

namespace {

// The Website button opens the address of the settings file; without one it is not shown.
TEST_F(EndToEndAppTest, TheWebsiteButtonIsShownOnlyWithAnAddress)
{
    h.UserDir().Write("Pairwick.ini", "[APP]\nMoreGamesURL=https://example.org/pairwick\n");
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    OpenOptions(set.GetButton(GameSetWnd::kMenu), set.GetMenumWnd());
    EXPECT_TRUE(set.GetMenumWnd().GetOptionDlg().GetMoreGamesButton().IsVisible());
}

// A drag reports every step to the sound system; the settings file is written when the button
// goes up, not at every step.
TEST_F(EndToEndAppTest, DraggingAVolumeStoresItOnReleaseAndAPendingChangeIsStoredOnExit)
{
    h.UserDir().Write("Pairwick.ini", "[Sound]\nSoundVolume=40\nMediaVolume=70\n");
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    OpenOptions(set.GetButton(GameSetWnd::kMenu), set.GetMenumWnd());
    OptionDlg& options = set.GetMenumWnd().GetOptionDlg();
    CSoundEvents& sounds = CSoundEvents::Instance();

    const MRect thumb = options.GetSoundScrollBar().Thumb().GetRect();
    const int x = (thumb.left + thumb.right) / 2;
    const int y = (thumb.top + thumb.bottom) / 2;
    h.PressMouse(x, y);
    int last = sounds.GetSoundVolume();
    for (int step = 1; step <= 5; ++step) {
        h.MoveMouse(x + step * 6, y);
        EXPECT_GT(sounds.GetSoundVolume(), last) << step;
        last = sounds.GetSoundVolume();
        EXPECT_EQ(40, h.Setting("Sound", "SoundVolume")) << step;
    }
    h.ReleaseMouse(x + 30, y);
    EXPECT_EQ(last, sounds.GetSoundVolume());
    EXPECT_EQ(last, h.Setting("Sound", "SoundVolume"));
    EXPECT_EQ(70, h.Setting("Sound", "MediaVolume"));

    // The program ends in the middle of a drag of the music volume: the change is kept.
    const MRect musicThumb = options.GetMusicScrollBar().Thumb().GetRect();
    const int mx = (musicThumb.left + musicThumb.right) / 2;
    const int my = (musicThumb.top + musicThumb.bottom) / 2;
    h.PressMouse(mx, my);
    h.MoveMouse(mx - 20, my);
    const int music = sounds.GetMusicVolume();
    ASSERT_LT(music, 70);
    h.Stop();
    EXPECT_EQ(last, h.Setting("Sound", "SoundVolume"));
    EXPECT_EQ(music, h.Setting("Sound", "MediaVolume"));
}

}  // namespace
