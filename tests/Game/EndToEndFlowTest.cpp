// The game's flow between its screens and dialogs, played through the real application: every
// pause has a way out and hides the board, resuming takes the next click at once, leaving a
// finished or stuck game keeps what the player has, and the best-times screens stay current.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/Board/Block.h"
#include "Game/Data/BestTimes.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "Game/Screens/SelectRadio.h"
#include "PlayTestSupport.h"

namespace {

using pw::test::EndToEndHarness;

class EndToEndFlowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (recorder) {
            CGraphicsSystem::Instance().SetGraphics(pReal);
        }
        h.Stop();
    }

    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }

    void StartGame()
    {
        h.ToSetup();
        h.StartGameFromSetup();
        // Over a second on the clock: a time of 0 is no time.
        h.Frames(20);
    }
    // A A over B C / C B: once the A pair goes, no move is left.
    void MakeBoardDead()
    {
        h.Rig({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 2}, {0, 2, 2}, {1, 2, 1}});
        h.ClickCell(0, 0);
        h.ClickCell(1, 0);
        ASSERT_TRUE(h.WaitFor([&] { return Scene().GetNoMoreDlg().IsCreated(); }));
        h.WaitOpen(Scene().GetNoMoreDlg());
    }
    // A pair that links (first movable pair of the board).
    LineBlock MovablePair()
    {
        Board().FindMatches();
        return Board().GetMatches().front();
    }
    // A click on a tile is taken: the tile becomes the selected one.
    void ExpectClickTaken(const char* when)
    {
        const LineBlock pair = MovablePair();
        h.ClickCell(pair.pBlock1->m_nCol, pair.pBlock1->m_nRow);
        EXPECT_EQ(pair.pBlock1, Board().GetSelBlock()) << when;
        h.ClickCell(pair.pBlock1->m_nCol, pair.pBlock1->m_nRow);  // deselect
    }
    void Record()
    {
        pReal = CGraphicsSystem::Instance().GetGraphics();
        recorder = std::make_unique<pw::test::RecordingGraphics>(pReal);
        CGraphicsSystem::Instance().SetGraphics(recorder.get());
    }
    // Tile pictures drawn in the next frame.
    size_t TilesDrawn()
    {
        recorder->Reset();
        h.Frames(1);
        size_t count = 0;
        for (const auto& call : recorder->Anis()) {
            count += call.path == Board().GetAniPath() ? 1 : 0;
        }
        return count;
    }

    EndToEndHarness h;
    MGraphics* pReal = nullptr;
    std::unique_ptr<pw::test::RecordingGraphics> recorder;
};

TEST_F(EndToEndFlowTest, MenuNewGameDuringTheLastPairsEffectRecordsTheWinAndSavesNothing)
{
    StartGame();
    const int layout = Game().GetLayoutID();
    h.Rig({{0, 0, 0}, {1, 0, 0}});
    h.ClickCell(0, 0);
    h.ClickCell(1, 0);
    ASSERT_FALSE(Board().GetEffects().empty());
    h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
    h.WaitOpen(Scene().GetMenumWnd());
    const int seconds = Board().GetClock().GetSeconds();
    h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kNewGame));
    ASSERT_EQ(kLayerSet, h.CurrentLayer());
    EXPECT_FALSE(h.SetWnd()->GetButton(GameSetWnd::kLoadGame).IsEnabled());
    EXPECT_EQ(0, Game().LoadGame());
    EXPECT_EQ("Player", CBestTimes::Instance().GetEntry(layout, 0).strName);
    EXPECT_EQ(seconds, CBestTimes::Instance().GetEntry(layout, 0).nSeconds);
}

TEST_F(EndToEndFlowTest, AGameClosedAtTheNoMoreMovesChoicesResumesAtThem)
{
    StartGame();
    MakeBoardDead();
    const int seconds = Board().GetClock().GetSeconds();
    ASSERT_NO_FATAL_FAILURE(h.CloseAndLoadSavedGame());
    EXPECT_EQ(4, Board().GetBlockAmount());
    NoMoreDlg& dialog = Scene().GetNoMoreDlg();
    ASSERT_TRUE(dialog.IsCreated());
    h.WaitOpen(dialog);
    EXPECT_FALSE(Board().GetClock().IsRunning());
    EXPECT_EQ(seconds, Board().GetClock().GetSeconds());
    h.ClickCentre(dialog.GetButton(NoMoreDlg::kUndo));
    ASSERT_TRUE(h.WaitFor([&] { return !dialog.IsCreated(); }));
    EXPECT_EQ(6, Board().GetBlockAmount());
    EXPECT_TRUE(Board().GetClock().IsRunning());
}

// Losing the focus pauses a running game behind the pause dialog; whenever the game is paused
// there is a dialog to answer, and once answered the board takes clicks again.
TEST_F(EndToEndFlowTest, EveryPauseHasAWayOut)
{
    StartGame();
    const struct {
        const char* name;
        std::function<void()> before;  // what is up when the focus goes
    } cases[] = {
        {"playing", [] {}},
        {"no more moves", [&] { MakeBoardDead(); }},
        {"menu just cancelled",
         [&] {
             h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
             h.WaitOpen(Scene().GetMenumWnd());
             h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kCancel));
         }},
        {"options just closed",
         [&] {
             h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
             h.WaitOpen(Scene().GetMenumWnd());
             h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kOption));
             h.WaitOpen(Scene().GetMenumWnd().GetOptionDlg());
             h.ClickCentre(Scene().GetMenumWnd().GetOptionDlg().GetDoneButton());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        h.LoseAndRegainFocus();
        for (int frame = 0; frame < 20; ++frame) {
            // Paused means a dialog that can end the pause is up.
            if (Game().IsPaused()) {
                ASSERT_TRUE(Scene().GetPauseGameDlg().IsCreated() || Scene().GetMenumWnd().IsCreated() ||
                            Scene().GetMenumWnd().GetOptionDlg().IsCreated())
                    << "frame " << frame;
            }
            h.Frames(1);
        }
        if (Scene().GetPauseGameDlg().IsCreated()) {
            h.ClickCentre(Scene().GetPauseGameDlg().GetButtonContinue());
        }
        if (Scene().GetNoMoreDlg().IsCreated()) {
            h.ClickCentre(Scene().GetNoMoreDlg().GetButton(NoMoreDlg::kUndo));
        }
        ASSERT_TRUE(h.WaitFor([&] { return !Scene().HasDialogChild(); }));
        EXPECT_FALSE(Game().IsPaused());
        EXPECT_TRUE(Board().GetClock().IsRunning());
        ExpectClickTaken(c.name);
    }
}

// Continue, the menu's Cancel and closing a dialog opened from the menu give the board back:
// the very next click plays.
TEST_F(EndToEndFlowTest, TheFirstClickAfterResumingIsTaken)
{
    StartGame();
    MenumWnd& menu = Scene().GetMenumWnd();
    const struct {
        const char* name;
        std::function<void()> resume;
    } cases[] = {
        {"continue",
         [&] {
             h.ClickCentre(Scene().GetButton(GameSceneWnd::kPause));
             h.WaitOpen(Scene().GetPauseGameDlg());
             h.ClickCentre(Scene().GetPauseGameDlg().GetButtonContinue());
         }},
        {"menu cancel",
         [&] {
             h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
             h.WaitOpen(menu);
             h.ClickCentre(menu.GetButton(MenumWnd::kCancel));
         }},
        {"options done",
         [&] {
             h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
             h.WaitOpen(menu);
             h.ClickCentre(menu.GetButton(MenumWnd::kOption));
             h.WaitOpen(menu.GetOptionDlg());
             h.ClickCentre(menu.GetOptionDlg().GetDoneButton());
         }},
        {"rules closed",
         [&] {
             h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
             h.WaitOpen(menu);
             h.ClickCentre(menu.GetButton(MenumWnd::kRules));
             h.WaitOpen(menu.GetHelpWnd());
             h.ClickCentre(menu.GetHelpWnd().GetCloseButton());
         }},
        {"best times closed",
         [&] {
             h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
             h.WaitOpen(menu);
             h.ClickCentre(menu.GetButton(MenumWnd::kScores));
             h.WaitOpen(menu.GetHighScoresDlg());
             h.ClickCentre(menu.GetHighScoresDlg().GetButton(HighScoresDlg::kClose));
         }},
        {"no more moves undo",
         [&] {
             MakeBoardDead();
             h.ClickCentre(Scene().GetNoMoreDlg().GetButton(NoMoreDlg::kUndo));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.resume();
        EXPECT_FALSE(Game().IsPaused());
        EXPECT_TRUE(Board().GetClock().IsRunning());
        ExpectClickTaken(c.name);
        ASSERT_TRUE(h.WaitFor([&] { return !Scene().HasDialogChild(); }));
    }
}

// Paused, or with the menu open, the board's tiles are not shown (the clock is stopped, so
// the board must not be studied meanwhile); nor does the board change.
TEST_F(EndToEndFlowTest, APausedBoardIsHiddenAndStandsStill)
{
    StartGame();
    Record();
    ASSERT_GT(TilesDrawn(), 100u);

    h.ClickCentre(Scene().GetButton(GameSceneWnd::kPause));
    ASSERT_TRUE(Game().IsPaused());
    EXPECT_EQ(0u, TilesDrawn());
    h.ClickCentre(Scene().GetPauseGameDlg().GetButtonContinue());
    EXPECT_GT(TilesDrawn(), 100u);

    // With the menu up while a removal effect plays: nothing is drawn, nothing moves.
    const LineBlock pair = MovablePair();
    h.ClickCell(pair.pBlock1->m_nCol, pair.pBlock1->m_nRow);
    h.ClickCell(pair.pBlock2->m_nCol, pair.pBlock2->m_nRow);
    ASSERT_EQ(1u, Board().GetEffects().size());
    h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
    ASSERT_TRUE(Game().IsPaused());
    const int seconds = Board().GetClock().GetSeconds();
    const bool hint = Board().IsAutoHintRunning();
    h.Frames(200);
    EXPECT_EQ(0u, TilesDrawn());
    EXPECT_EQ(1u, Board().GetEffects().size());
    EXPECT_EQ(seconds, Board().GetClock().GetSeconds());
    EXPECT_FALSE(hint && Board().IsAutoHintRunning());
    h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kCancel));
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_GT(TilesDrawn(), 100u);
    ASSERT_TRUE(h.WaitFor([&] { return Board().GetEffects().empty(); }));
}

// The menu's Cancel, and closing Options, Rules or Best times opened from the game's menu,
// resume the game: the clock runs on.
TEST_F(EndToEndFlowTest, LeavingTheGameMenuAnyWayResumes)
{
    StartGame();
    MenumWnd& menu = Scene().GetMenumWnd();
    const struct {
        int button;
        CGuiDialog* dialog;
        CGuiWnd* close;
    } cases[] = {
        {MenumWnd::kCancel, nullptr, nullptr},
        {MenumWnd::kOption, &menu.GetOptionDlg(), &menu.GetOptionDlg().GetDoneButton()},
        {MenumWnd::kRules, &menu.GetHelpWnd(), &menu.GetHelpWnd().GetCloseButton()},
        {MenumWnd::kScores, &menu.GetHighScoresDlg(), &menu.GetHighScoresDlg().GetButton(HighScoresDlg::kClose)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
        h.WaitOpen(menu);
        h.ClickCentre(menu.GetButton(c.button));
        if (c.dialog != nullptr) {
            h.WaitOpen(*c.dialog);
            EXPECT_TRUE(Game().IsPaused());
            h.ClickCentre(*c.close);
        }
        ASSERT_TRUE(h.WaitFor([&] { return !Scene().HasDialogChild(); }));
        EXPECT_FALSE(Game().IsPaused());
        const int seconds = Board().GetClock().GetSeconds();
        h.Frames(40);
        EXPECT_GE(Board().GetClock().GetSeconds(), seconds + 2);
    }
}

TEST_F(EndToEndFlowTest, AWinWithoutABestTimeReturnsToSetupWithoutAnyDialog)
{
    StartGame();
    const int layout = Game().GetLayoutID();
    for (int i = 0; i < CBestTimes::kEntryCount; ++i) {
        CBestTimes::Instance().Insert(layout, "Fast", 1);
    }
    h.Rig({{0, 0, 0}, {1, 0, 0}});
    h.ClickCell(0, 0);
    h.ClickCell(1, 0);
    HighScoresDlg& scores = Scene().GetHighScoresDlg();
    ASSERT_TRUE(h.WaitFor([&] { return Scene().GetGameCompleteWnd().IsCreated(); }));
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerSet || scores.IsCreated(); }, 600));
    EXPECT_EQ(kLayerSet, h.CurrentLayer());
    EXPECT_FALSE(scores.IsCreated());
    EXPECT_FALSE(scores.GetCongratulationDlg().IsCreated());
    EXPECT_FALSE(Scene().GetGameCompleteWnd().IsCreated());
    EXPECT_EQ(1, CBestTimes::Instance().GetEntry(layout, 9).nSeconds);
}

// While the name is asked for, the celebration is gone: nothing of it shows beside the dialog.
TEST_F(EndToEndFlowTest, TheNameDialogStandsAlone)
{
    StartGame();
    h.Rig({{0, 0, 0}, {1, 0, 0}});
    h.ClickCell(0, 0);
    h.ClickCell(1, 0);
    CongratulationDlg& name = Scene().GetHighScoresDlg().GetCongratulationDlg();
    ASSERT_TRUE(h.WaitFor([&] { return name.IsCreated(); }, 600));
    Record();
    h.Frames(1);
    GameCompleteWnd& complete = Scene().GetGameCompleteWnd();
    EXPECT_TRUE(recorder->AnisOf(complete.GetClosing().GetTitle()).empty());
}

TEST_F(EndToEndFlowTest, ClearIsOfferedOnlyForTimesAndTheSetupScreenShowsTheClearedTable)
{
    CBestTimes& best = CBestTimes::Instance();
    best.Load(15);
    best.Insert(0, "Ann", 3725);
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    ASSERT_EQ("Best times 01:02:05", set.GetMaxTimer(0).GetText());
    MenumWnd& menu = set.GetMenumWnd();
    h.ClickCentre(set.GetButton(GameSetWnd::kMenu));
    h.WaitOpen(menu);
    h.ClickCentre(menu.GetButton(MenumWnd::kScores));
    HighScoresDlg& scores = menu.GetHighScoresDlg();
    h.WaitOpen(scores);
    EXPECT_TRUE(scores.GetButton(HighScoresDlg::kClear).IsEnabled());
    h.ClickCentre(scores.GetButton(HighScoresDlg::kRight));
    EXPECT_FALSE(scores.GetButton(HighScoresDlg::kClear).IsEnabled()) << "layout 1 has no time";
    h.ClickCentre(scores.GetButton(HighScoresDlg::kLeft));
    ASSERT_TRUE(scores.GetButton(HighScoresDlg::kClear).IsEnabled());
    h.ClickCentre(scores.GetButton(HighScoresDlg::kClear));
    SureDlg& sure = scores.GetSureDlg();
    h.WaitOpen(sure);
    h.ClickCentre(sure.GetButtonYes());
    ASSERT_TRUE(h.WaitFor([&] { return !sure.IsCreated(); }));
    EXPECT_FALSE(scores.GetButton(HighScoresDlg::kClear).IsEnabled());
    h.ClickCentre(scores.GetButton(HighScoresDlg::kClose));
    ASSERT_TRUE(h.WaitFor([&] { return !scores.IsCreated(); }));
    EXPECT_EQ("", set.GetMaxTimer(0).GetText());
}

// The chosen layout is marked at its own radio, 14 pixels left of and 13 above it.
TEST_F(EndToEndFlowTest, TheMarkSitsOnTheChosenLayout)
{
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    Record();
    for (int k : {1, 2, 0}) {
        SCOPED_TRACE(k);
        h.ClickCentre(set.GetLayoutRadio(k));
        recorder->Reset();
        h.Frames(1);
        const auto marks = recorder->AnisOf(CSelectRadio::kMarkTitle);
        ASSERT_EQ(1u, marks.size());
        EXPECT_EQ(set.GetLayoutRadio(k).GetRect().left + CSelectRadio::kMarkOffsetX, marks[0].x);
        EXPECT_EQ(set.GetLayoutRadio(k).GetRect().top + CSelectRadio::kMarkOffsetY, marks[0].y);
    }
}

}  // namespace
