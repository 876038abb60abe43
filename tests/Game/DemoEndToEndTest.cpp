// Watching the computer play, through the real application: from the game menu it clears the
// whole board with link lines and effects while the clock stands still, records nothing (no
// best time, no statistics, no saved game), and a key or a click gives the player the board
// back as it was; from the rules opened in the game menu it starts the same way, and on the
// setup screen there is no game to watch; closing the program during a demo saves the player's
// game, not the demo's.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/App/LayerManager.h"
#include "Game/Board/Block.h"
#include "Game/Data/BestTimes.h"
#include "Game/Data/GameStats.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "Support/TempDir.h"

namespace {

using pw::test::EndToEndHarness;

class DemoEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (h.IsRunning()) h.Stop();
    }

    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }

    // The player's own move: a linkable pair clicked, its effect played.
    void PlayOnePair()
    {
        CBlock* pFirst = nullptr;
        CBlock* pSecond = nullptr;
        ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond)) << "no move on a fresh board";
        h.ClickCell(pFirst->m_nCol, pFirst->m_nRow);
        h.ClickCell(pSecond->m_nCol, pSecond->m_nRow);
        ASSERT_TRUE(h.WaitFor([&] { return Board().GetEffects().empty(); }));
    }
    // Each tile's picture and removed flag in reading order, the history's length and the time.
    struct Position {
        std::vector<int> tiles;
        size_t undo = 0;
        int seconds = 0;
        int amount = 0;
        bool operator==(const Position&) const = default;
    };
    Position Now()
    {
        Position p;
        for (const auto& row : Board().GetRows())
            for (const CBlock* pBlock : row) p.tiles.push_back(pBlock ? pBlock->m_nType * 2 + pBlock->m_bRemoved : -1);
        p.undo = Board().GetUndo().size();
        p.seconds = Board().GetClock().GetSeconds();
        p.amount = Board().GetBlockAmount();
        return p;
    }
    std::string FileBytes(const std::string& path)
    {
        return std::filesystem::exists(path) ? h.UserDir().Read(std::filesystem::path(path).filename().string())
                                             : "(none)";
    }
    void OpenMenu()
    {
        h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
        MenumWnd& menu = Scene().GetMenumWnd();
        ASSERT_TRUE(h.WaitFor([&] { return menu.IsCreated() && menu.GetFadeState() == kFadeIdle; }));
    }

    EndToEndHarness h;
};

TEST_F(DemoEndToEndTest, TheDemoClearsTheWholeBoardRecordsNothingAndAKeyGivesTheBoardBack)
{
    h.ToSetup();
    h.StartGameFromSetup();
    PlayOnePair();
    h.Frames(40);
    OpenMenu();
    const Position before = Now();
    ASSERT_GT(before.amount, 0);
    const std::string stats = FileBytes(CGameStats::StatsFilePath());
    const std::string scores = FileBytes(CBestTimes::ScoreFilePath());
    const std::string save = FileBytes(BlockBord::SaveFilePath());
    h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kWatch));
    ASSERT_TRUE(Game().GetDemo().IsOn());
    EXPECT_FALSE(Game().IsPaused());

    // The whole board, pair by pair, each with its removal effect; the clock does not move.
    int most = 0;
    bool effects = false;
    for (int i = 0; i < 20000 && Game().GetDemo().GetState() != CDemoPlayer::State::Ended; ++i) {
        h.Frames(1);
        effects = effects || !Board().GetEffects().empty();
        most = std::max(most, static_cast<int>(Board().GetEffects().size()));
        ASSERT_EQ(before.seconds, Board().GetClock().GetSeconds());
    }
    ASSERT_EQ(CDemoPlayer::State::Ended, Game().GetDemo().GetState());
    EXPECT_TRUE(Game().GetDemo().HasLine()) << "a dealt board with a line found by the solver";
    EXPECT_EQ(0, Board().GetBlockAmount());
    EXPECT_EQ(before.amount / 2, Game().GetDemo().GetPairsPlayed());
    EXPECT_TRUE(effects);
    EXPECT_EQ(1, most) << "one pair at a time";
    h.Frames(100);
    EXPECT_FALSE(Scene().GetGameCompleteWnd().IsCreated()) << "no celebration, no best time";
    EXPECT_FALSE(Scene().GetHighScoresDlg().IsCreated());
    EXPECT_TRUE(Game().IsRunning());
    EXPECT_EQ(stats, FileBytes(CGameStats::StatsFilePath()));
    EXPECT_EQ(scores, FileBytes(CBestTimes::ScoreFilePath()));
    EXPECT_EQ(save, FileBytes(BlockBord::SaveFilePath()));

    // Any key: the player's board, history and time come back and the game runs on.
    h.PressKey(pw::kVkSpace);
    EXPECT_FALSE(Game().GetDemo().IsOn());
    EXPECT_EQ(before, Now());
    EXPECT_TRUE(Board().GetClock().IsRunning());
    EXPECT_TRUE(Scene().GetButton(GameSceneWnd::kUndo).IsEnabled()) << "the player's move can be undone";

    // Leaving now saves the player's game, as before the demo.
    h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
    MenumWnd& menu = Scene().GetMenumWnd();
    ASSERT_TRUE(h.WaitFor([&] { return menu.IsCreated() && menu.GetFadeState() == kFadeIdle; }));
    h.ClickCentre(menu.GetButton(MenumWnd::kNewGame));
    ASSERT_EQ(kLayerSet, h.CurrentLayer());
    ASSERT_EQ(1, Game().LoadGame());
    EXPECT_EQ(before.amount, Board().GetBlockAmount());
    const CGameStats::Record record = CGameStats::Instance().Get(Game().GetLayoutID());
    EXPECT_EQ(0, record.nFinished);
    EXPECT_EQ(0, record.nAbandoned);
}

TEST_F(DemoEndToEndTest, AClickStopsTheDemoFromTheRulesMidWay)
{
    h.ToSetup();
    // On the setup screen the rules have no game to watch.
    h.ClickCentre(h.SetWnd()->GetButton(GameSetWnd::kRules));
    ASSERT_TRUE(h.SetWnd()->GetHelpWnd().IsCreated());
    EXPECT_FALSE(h.SetWnd()->GetHelpWnd().GetWatchButton().IsEnabled());
    h.ClickCentre(h.SetWnd()->GetHelpWnd().GetCloseButton());
    ASSERT_TRUE(h.WaitFor([&] { return !h.SetWnd()->GetHelpWnd().IsCreated(); }));

    h.StartGameFromSetup();
    OpenMenu();
    const Position before = Now();
    h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kRules));
    HelpWnd& rules = Scene().GetMenumWnd().GetHelpWnd();
    ASSERT_TRUE(h.WaitFor([&] { return rules.IsCreated() && rules.GetFadeState() == kFadeIdle; }));
    ASSERT_TRUE(rules.GetWatchButton().IsEnabled());
    h.ClickCentre(rules.GetWatchButton());
    ASSERT_TRUE(Game().GetDemo().IsOn());
    ASSERT_TRUE(h.WaitFor([&] { return Game().GetDemo().GetPairsPlayed() >= 3; }, 2000));
    EXPECT_LT(Board().GetBlockAmount(), before.amount);

    // A click on the board (on a tile even) only hands it back.
    const CBlock* pLive = nullptr;
    for (const auto& row : Board().GetRows())
        for (const CBlock* pBlock : row)
            if (pBlock && !pBlock->m_bRemoved && !pLive) pLive = pBlock;
    ASSERT_NE(nullptr, pLive);
    const BoardPoint centre = Board().CellCentre(pLive->m_nCol, pLive->m_nRow);
    h.Click(centre.x, centre.y);
    EXPECT_FALSE(Game().GetDemo().IsOn());
    EXPECT_EQ(before, Now());
    EXPECT_EQ(nullptr, Board().GetSelBlock()) << "the click did not select the tile under it";
    EXPECT_TRUE(h.WaitFor([&] { return !rules.IsCreated(); }));
    EXPECT_FALSE(Game().IsPaused());
}

TEST_F(DemoEndToEndTest, ClosingDuringTheDemoSavesThePlayersGame)
{
    h.ToSetup();
    h.StartGameFromSetup();
    PlayOnePair();
    OpenMenu();
    const Position before = Now();
    h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kWatch));
    ASSERT_TRUE(h.WaitFor([&] { return Game().GetDemo().GetPairsPlayed() >= 2; }, 2000));
    ASSERT_LT(Board().GetBlockAmount(), before.amount);

    ASSERT_NO_FATAL_FAILURE(h.CloseAndLoadSavedGame());
    EXPECT_EQ(before, Now()) << "the saved game is the player's, not the demo's";
}

TEST_F(DemoEndToEndTest, WatchWaitsForThePlayersLastRemovalToPlay)
{
    h.ToSetup();
    h.StartGameFromSetup();
    // The menu opens while the player's pair is still going: its end is the player's to see.
    CBlock* pFirst = nullptr;
    CBlock* pSecond = nullptr;
    ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond));
    h.ClickCell(pFirst->m_nCol, pFirst->m_nRow);
    h.ClickCell(pSecond->m_nCol, pSecond->m_nRow);
    ASSERT_FALSE(Board().GetEffects().empty());
    OpenMenu();
    h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kWatch));
    EXPECT_FALSE(Game().GetDemo().IsOn());
    EXPECT_FALSE(Game().IsPaused()) << "the game goes on rather than staying paused with no dialog";
    EXPECT_TRUE(h.WaitFor([&] { return Board().GetEffects().empty(); }));
}

}  // namespace
