// Statistics through the real application: what "Stats.dat" holds after a game that is left,
// resumed and won, after games given up (a dead board ended, a saved game replaced by a new
// deal) and after a game left open by closing the program; and the statistics dialog from the
// game menu.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/App/LayerManager.h"
#include "Game/Board/Block.h"
#include "Game/Data/GameStats.h"
#include "Game/Dialogs/StatisticsDlg.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"

namespace {

using pw::test::EndToEndHarness;
using Record = CGameStats::Record;

class StatsEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (h.IsRunning()) h.Stop();
    }

    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }

    // The record of a layout as the file holds it.
    static Record OnDisk(int layout)
    {
        CGameStats stats;
        stats.Load(1);
        return stats.Get(layout);
    }
    void ClickCell(const CBlock* pBlock) { h.ClickCell(pBlock->m_nCol, pBlock->m_nRow); }
    // Clicks a linkable pair and waits for its effect; false when the board has none.
    bool RemoveOnePair()
    {
        CBlock* pFirst = nullptr;
        CBlock* pSecond = nullptr;
        if (!h.FindLinkablePair(pFirst, pSecond)) return false;
        ClickCell(pFirst);
        ClickCell(pSecond);
        h.WaitFor([&] { return Board().GetEffects().empty(); });
        return true;
    }
    // Plays the board to its end by clicks, shuffling from the no-more-moves dialog when stuck;
    // returns the shuffles made.
    int ClearBoard()
    {
        int shuffles = 0;
        for (int guard = 0; guard < 400 && Board().GetBlockAmount() > 0; ++guard) {
            if (Scene().GetNoMoreDlg().IsCreated()) {
                h.WaitFadedIn(Scene().GetNoMoreDlg());
                h.ClickCentre(Scene().GetNoMoreDlg().GetButton(NoMoreDlg::kShuffle));
                h.WaitFor([&] { return !Scene().GetNoMoreDlg().IsCreated(); });
                ++shuffles;
                continue;
            }
            EXPECT_TRUE(RemoveOnePair());
        }
        h.WaitFor([&] { return Scene().GetGameCompleteWnd().IsCreated(); });
        return shuffles;
    }
    void LeaveThroughMenu()
    {
        h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
        MenumWnd& menu = Scene().GetMenumWnd();
        h.WaitFor([&] { return menu.IsCreated() && menu.GetFadeState() == kFadeIdle; });
        h.ClickCentre(menu.GetButton(MenumWnd::kNewGame));
        ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerSet; }));
    }
    // A b c / c b (b and c need three turns once a goes): one move, then no move.
    void PlayIntoADeadBoard()
    {
        Board().ResetGrid(2, 3);
        for (const auto& [x, y, type] : {std::tuple{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 2}, {0, 2, 2}, {1, 2, 1}})
            Board().PlaceBlock(x, y, type);
        Board().FindMatches();
        ClickCell(Board().GetBlock(0, 0));
        ClickCell(Board().GetBlock(1, 0));
        ASSERT_TRUE(h.WaitFor([&] { return Scene().GetNoMoreDlg().IsCreated(); }));
    }

    EndToEndHarness h;
};

TEST_F(StatsEndToEndTest, AGameLeftResumedAndWonCountsOnceWithItsToolsAndTime)
{
    h.ToSetup();
    h.StartGameFromSetup();
    const int layout = Game().GetLayoutID();
    EXPECT_EQ(1, OnDisk(layout).nStarted) << "a new deal counts at once";

    ASSERT_TRUE(RemoveOnePair());
    h.ClickCentre(Scene().GetButton(GameSceneWnd::kHint));
    h.ClickCentre(Scene().GetButton(GameSceneWnd::kUndo));
    LeaveThroughMenu();
    Record left = OnDisk(layout);
    EXPECT_EQ(1, left.nStarted);
    EXPECT_EQ(0, left.nFinished);
    EXPECT_EQ(0, left.nAbandoned) << "a game left with its board saved is still open";
    EXPECT_EQ(1, left.nHints);
    EXPECT_EQ(1, left.nUndos);

    // A fresh program resumes it: the same game, not a new start.
    h.Stop();
    h.ToSetup();
    ASSERT_TRUE(h.SetWnd()->GetButton(GameSetWnd::kLoadGame).IsEnabled());
    h.ClickCentre(h.SetWnd()->GetButton(GameSetWnd::kLoadGame));
    ASSERT_EQ(kLayerGame, h.CurrentLayer());
    EXPECT_EQ(1, OnDisk(layout).nStarted);

    const int shuffles = ClearBoard();
    ASSERT_EQ(0, Board().GetBlockAmount());
    const int seconds = Board().GetClock().GetSeconds();
    Record won = OnDisk(layout);
    EXPECT_EQ(1, won.nStarted);
    EXPECT_EQ(1, won.nFinished);
    EXPECT_EQ(0, won.nAbandoned);
    EXPECT_EQ(seconds, won.nBestSeconds);
    EXPECT_EQ(seconds, won.nLastSeconds);
    EXPECT_EQ(seconds, won.AverageSeconds());
    EXPECT_EQ(1, won.nStreak);
    EXPECT_EQ(1, won.nBestStreak);
    EXPECT_EQ(1, won.nHints);
    EXPECT_EQ(1, won.nUndos);
    EXPECT_EQ(shuffles, won.nShuffles);

    // Closing during the celebration changes nothing more.
    EXPECT_TRUE(h.RequestClose());
    EXPECT_EQ(won, OnDisk(layout));
}

TEST_F(StatsEndToEndTest, GamesGivenUpCountAsAbandonedAndBreakTheStreak)
{
    // Three games of layout 0 already won in a row.
    {
        CGameStats before;
        before.Load(1);
        for (int seconds : {500, 400, 450}) {
            before.OnStarted(0);
            before.OnFinished(0, seconds);
        }
    }
    h.ToSetup();
    ASSERT_EQ(0, h.SetWnd()->GetSelectedLayout());

    // A board with no move left, ended from the no-more-moves dialog: nothing is saved.
    h.StartGameFromSetup();
    PlayIntoADeadBoard();
    h.WaitFadedIn(Scene().GetNoMoreDlg());
    h.ClickCentre(Scene().GetNoMoreDlg().GetButton(NoMoreDlg::kEndGame));
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerSet; }));
    Record r = OnDisk(0);
    EXPECT_EQ(4, r.nStarted);
    EXPECT_EQ(3, r.nFinished);
    EXPECT_EQ(1, r.nAbandoned);
    EXPECT_EQ(0, r.nStreak);
    EXPECT_EQ(3, r.nBestStreak);
    EXPECT_EQ(400, r.nBestSeconds);
    EXPECT_EQ(450, r.nLastSeconds);

    // A game left through the menu is saved; a new deal instead of resuming it gives it up.
    h.StartGameFromSetup();
    ASSERT_TRUE(RemoveOnePair());
    LeaveThroughMenu();
    EXPECT_EQ(1, OnDisk(0).nAbandoned);
    ASSERT_TRUE(h.SetWnd()->GetButton(GameSetWnd::kLoadGame).IsEnabled());
    h.StartGameFromSetup();
    r = OnDisk(0);
    EXPECT_EQ(6, r.nStarted);
    EXPECT_EQ(2, r.nAbandoned);

    // Closing the program saves the running game: it stays open.
    ASSERT_TRUE(RemoveOnePair());
    EXPECT_TRUE(h.RequestClose());
    r = OnDisk(0);
    EXPECT_EQ(6, r.nStarted);
    EXPECT_EQ(3, r.nFinished);
    EXPECT_EQ(2, r.nAbandoned);
}

TEST_F(StatsEndToEndTest, TheStatisticsDialogShowsARecordPerLayout)
{
    {
        CGameStats before;
        before.Load(2);
        before.OnStarted(1);
        before.OnFinished(1, 3725);
        before.OnStarted(1);
        before.OnFinished(1, 130);
        before.OnHint(1);
        before.Save();
    }
    h.ToSetup();
    h.StartGameFromSetup();
    ASSERT_EQ(0, Game().GetLayoutID());
    h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
    MenumWnd& menu = Scene().GetMenumWnd();
    h.WaitFor([&] { return menu.IsCreated() && menu.GetFadeState() == kFadeIdle; });
    h.ClickCentre(menu.GetButton(MenumWnd::kStatistics));
    StatisticsDlg& dialog = menu.GetStatisticsDlg();
    ASSERT_TRUE(h.WaitFor([&] { return dialog.IsCreated() && dialog.GetFadeState() == kFadeIdle; }));
    EXPECT_TRUE(Game().IsPaused());

    // The layout being played, its game counted at once; no time before a finished game.
    auto values = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < StatisticsDlg::kValueCount; ++i) texts.push_back(dialog.GetValue(i).GetText());
        return texts;
    };
    EXPECT_EQ(0, dialog.GetLayout());
    EXPECT_EQ(CResourceSystem::Instance().GetLayoutName(0), dialog.GetStaticTypeName().GetText());
    const std::string none = StatisticsDlg::kNoTime;
    EXPECT_EQ((std::vector<std::string>{"1", "0", "0", none, none, none, "0", "0", "0", "0", "0"}), values());

    h.ClickCentre(dialog.GetButton(StatisticsDlg::kRight));
    EXPECT_EQ(1, dialog.GetLayout());
    EXPECT_EQ(CResourceSystem::Instance().GetLayoutName(1), dialog.GetStaticTypeName().GetText());
    // Average of 3725 and 130 seconds: 1927.5, rounded to 1928 = 00:32:08.
    EXPECT_EQ((std::vector<std::string>{"2", "2", "0", "00:02:10", "00:32:08", "00:02:10", "2", "2", "1", "0", "0"}),
              values());
    h.ClickCentre(dialog.GetButton(StatisticsDlg::kLeft));
    h.ClickCentre(dialog.GetButton(StatisticsDlg::kLeft));
    EXPECT_EQ(CResourceSystem::Instance().GetLayoutCount() - 1, dialog.GetLayout()) << "paging wraps";

    h.ClickCentre(dialog.GetButton(StatisticsDlg::kClose));
    ASSERT_TRUE(h.WaitFor([&] { return !dialog.IsCreated(); }));
    EXPECT_FALSE(Game().IsPaused()) << "closing it resumes the game";
}

}  // namespace
