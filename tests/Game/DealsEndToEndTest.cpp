// Deals through the real application: the "only winnable deals" option in Options, boards dealt
// with it proven winnable by a search of this test's own, deal numbers on the game screen,
// Restart, a typed deal number, and the warning when a move leaves the board unwinnable.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/Board/Block.h"
#include "Game/Board/Solver.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"

namespace {

using pw::test::EndToEndHarness;

// A plain depth-first search over removals that shares nothing with the game's solver or its
// link search: its own test of the link rule (a middle segment on some row or column, joined to
// both tiles by straight lines through empty cells), and every position reached remembered.
// A picture with two tiles left that link loses them without a choice: removing tiles never
// blocks a path, so such a removal can always be put first in any line that clears the board.
class SimpleSearch {
public:
    static constexpr int64_t kMaxPositions = 300000;

    explicit SimpleSearch(const BlockBord& board) : m_w(board.GetBoardSize().w), m_h(board.GetBoardSize().h)
    {
        m_cell.assign(static_cast<size_t>(m_w * m_h), -1);
        for (const auto& row : board.GetRows())
            for (const CBlock* pBlock : row)
                if (pBlock && !pBlock->m_bRemoved) {
                    m_cell[static_cast<size_t>(pBlock->m_nRow * m_w + pBlock->m_nCol)] =
                        static_cast<int>(m_tiles.size());
                    m_tiles.push_back({pBlock->m_nCol, pBlock->m_nRow, pBlock->m_nType});
                }
        m_live.assign(m_tiles.size(), true);
    }

    // True once a line of removals that empties the board has been found.
    bool Clears() { return Search(static_cast<int>(m_tiles.size())); }
    // True when the given line, checked move by move with this search's own link test, empties
    // the board: a line that checks out proves the board winnable whoever found it.
    bool Replays(const std::vector<SolverMove>& line)
    {
        int left = static_cast<int>(m_tiles.size());
        for (const SolverMove& move : line) {
            const int a = TileAt(move.first), b = TileAt(move.second);
            if (a < 0 || b < 0 || a == b || !m_live[static_cast<size_t>(a)] || !m_live[static_cast<size_t>(b)] ||
                m_tiles[static_cast<size_t>(a)].picture != m_tiles[static_cast<size_t>(b)].picture || !Links(a, b))
                break;
            m_live[static_cast<size_t>(a)] = m_live[static_cast<size_t>(b)] = false;
            left -= 2;
        }
        m_live.assign(m_tiles.size(), true);
        return left == 0;
    }
    int64_t Positions() const { return m_nPositions; }

private:
    struct Tile {
        int x, y, picture;
    };

    int TileAt(BoardPoint cell) const
    {
        if (cell.x < 0 || cell.y < 0 || cell.x >= m_w || cell.y >= m_h) return -1;
        return m_cell[static_cast<size_t>(cell.y * m_w + cell.x)];
    }
    bool Empty(int x, int y, int a, int b) const
    {
        const int t = m_cell[static_cast<size_t>(y * m_w + x)];
        return t < 0 || !m_live[static_cast<size_t>(t)] || t == a || t == b;
    }
    bool LineClear(int x1, int y1, int x2, int y2, int a, int b) const
    {
        const int dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
        for (int x = x1, y = y1;; x += dx, y += dy) {
            if (!Empty(x, y, a, b)) return false;
            if (x == x2 && y == y2) return true;
        }
    }
    bool Links(int a, int b) const
    {
        const Tile& p = m_tiles[static_cast<size_t>(a)];
        const Tile& q = m_tiles[static_cast<size_t>(b)];
        for (int r = 0; r < m_h; ++r)
            if (LineClear(p.x, p.y, p.x, r, a, b) && LineClear(p.x, r, q.x, r, a, b) &&
                LineClear(q.x, r, q.x, q.y, a, b))
                return true;
        for (int c = 0; c < m_w; ++c)
            if (LineClear(p.x, p.y, c, p.y, a, b) && LineClear(c, p.y, c, q.y, a, b) &&
                LineClear(c, q.y, q.x, q.y, a, b))
                return true;
        return false;
    }
    std::vector<uint64_t> Key() const
    {
        std::vector<uint64_t> key((m_live.size() + 63) / 64, 0);
        for (size_t i = 0; i < m_live.size(); ++i)
            if (m_live[i]) key[i / 64] |= uint64_t{1} << (i % 64);
        return key;
    }
    struct KeyHash {
        size_t operator()(const std::vector<uint64_t>& key) const
        {
            uint64_t h = 1469598103934665603ull;
            for (uint64_t w : key) h = (h ^ w) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    bool Search(int left)
    {
        if (left == 0) return true;
        if (++m_nPositions > kMaxPositions || !m_seen.insert(Key()).second) return false;
        std::vector<std::pair<int, int>> choices;
        for (size_t a = 0; a < m_tiles.size(); ++a) {
            if (!m_live[a]) continue;
            std::vector<int> same;
            for (size_t b = 0; b < m_tiles.size(); ++b)
                if (m_live[b] && m_tiles[b].picture == m_tiles[a].picture) same.push_back(static_cast<int>(b));
            if (same.front() != static_cast<int>(a)) continue;  // each picture once, from its first live tile
            for (size_t i = 0; i < same.size(); ++i)
                for (size_t j = i + 1; j < same.size(); ++j)
                    if (Links(same[i], same[j])) {
                        if (same.size() == 2) return Take(same[i], same[j], left);
                        choices.push_back({same[i], same[j]});
                    }
        }
        for (const auto& [a, b] : choices)
            if (Take(a, b, left)) return true;
        return false;
    }
    bool Take(int a, int b, int left)
    {
        m_live[static_cast<size_t>(a)] = m_live[static_cast<size_t>(b)] = false;
        const bool clears = Search(left - 2);
        m_live[static_cast<size_t>(a)] = m_live[static_cast<size_t>(b)] = true;
        return clears;
    }

    int m_w, m_h;
    std::vector<int> m_cell;
    std::vector<Tile> m_tiles;
    std::vector<bool> m_live;
    std::unordered_set<std::vector<uint64_t>, KeyHash> m_seen;
    int64_t m_nPositions = 0;
};

class DealsEndToEndTest : public ::testing::Test {
protected:
    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }

    template <typename Done>
    void WaitFor(Done done)
    {
        for (int i = 0; i < EndToEndHarness::kWaitFrames && !done(); ++i) h.Frames(1);
    }
    // Menu and then Options from it, each faded in.
    OptionDlg& OpenOptions(const CGuiWnd& menuButton, MenumWnd& menu)
    {
        h.ClickCentre(menuButton);
        WaitFor([&] { return menu.IsCreated() && menu.GetFadeState() == kFadeIdle; });
        h.ClickCentre(menu.GetButton(MenumWnd::kOption));
        OptionDlg& options = menu.GetOptionDlg();
        WaitFor([&] { return options.IsCreated() && options.GetFadeState() == kFadeIdle; });
        EXPECT_TRUE(options.IsCreated());
        return options;
    }
    // Pages to the layout's page, picks its picture and presses Start, as a player does.
    void StartLayoutFromSetup(int layout)
    {
        GameSetWnd& set = *h.SetWnd();
        while (set.GetPage() != layout / GameSetWnd::kPerPage) h.ClickCentre(set.GetButton(GameSetWnd::kTypeRight));
        h.ClickCentre(set.GetLayoutRadio(layout % GameSetWnd::kPerPage));
        ASSERT_EQ(layout, set.GetSelectedLayout());
        ASSERT_NO_FATAL_FAILURE(h.StartGameFromSetup());
    }

    // The board in play proven winnable by this test's own means: its plain search, or, on the
    // rare board too big for the search's budget, the game solver's line checked move by move
    // with the search's own link test (a line that checks out is a proof, whoever found it).
    bool ProvenWinnable()
    {
        SimpleSearch search(Board());
        if (search.Clears()) return true;
        std::vector<SolverTile> tiles;
        Board().CollectSolverTiles(tiles);
        CSolver solver;
        const BoardSize size = Board().GetBoardSize();
        return solver.Solve(size.w, size.h, tiles, 50000000) == CSolver::Result::Winnable &&
               search.Replays(solver.GetMoves());
    }

    // The picture in every cell, -1 for an empty cell, -2 for a removed tile.
    std::vector<int> Pictures()
    {
        std::vector<int> pictures;
        for (const auto& row : Board().GetRows())
            for (const CBlock* pBlock : row)
                pictures.push_back(!pBlock ? -1 : pBlock->m_bRemoved ? -2 : pBlock->m_nType);
        return pictures;
    }
    void ClickTile(const CBlock& block)
    {
        const BoardPoint centre = Board().CellCentre(block.m_nCol, block.m_nRow);
        h.Click(centre.x, centre.y);
    }
    // Clicks a pair the board offers and lets its removal effect play.
    void RemoveOnePair()
    {
        ASSERT_FALSE(Board().GetMatches().empty());
        const LineBlock pair = Board().GetMatches().front();
        const int before = Board().GetBlockAmount();
        ClickTile(*pair.pBlock1);
        ClickTile(*pair.pBlock2);
        WaitFor([&] { return Board().GetEffects().empty(); });
        ASSERT_EQ(before - 2, Board().GetBlockAmount());
    }
    MenumWnd& OpenGameMenu()
    {
        GameSceneWnd& scene = *h.SceneWnd();
        MenumWnd& menu = scene.GetMenumWnd();
        h.ClickCentre(scene.GetButton(GameSceneWnd::kMenum));
        WaitFor([&] { return menu.IsCreated() && menu.GetFadeState() == kFadeIdle; });
        EXPECT_TRUE(menu.IsCreated());
        return menu;
    }
    std::string DealShown() { return h.SceneWnd()->GetDealText().GetText(); }

    EndToEndHarness h;
};

TEST_F(DealsEndToEndTest, WinnableOptionStartsOnIsStoredAndDealsThatWay)
{
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    OptionDlg& options = OpenOptions(set.GetButton(GameSetWnd::kMenu), set.GetMenumWnd());
    EXPECT_TRUE(options.GetWinnableCheck().GetCheck());
    EXPECT_EQ(1, h.App().GetWinnableOnly());
    h.ClickCentre(options.GetWinnableCheck());
    EXPECT_FALSE(options.GetWinnableCheck().GetCheck());
    EXPECT_EQ(0, h.App().GetWinnableOnly());
    EXPECT_EQ(0, h.Setting("APP", "WinnableOnly"));
    h.ClickCentre(options.GetDoneButton());
    WaitFor([&] { return !options.IsCreated(); });
    ASSERT_NO_FATAL_FAILURE(h.StartGameFromSetup());
    EXPECT_EQ(0, Board().IsWinnableOnly());

    // The next run reads it back; turned on again from the game's menu, the next shuffle obeys.
    h.Stop();
    h.ToSetup();
    EXPECT_EQ(0, h.App().GetWinnableOnly());
    ASSERT_NO_FATAL_FAILURE(h.StartGameFromSetup());
    GameSceneWnd& scene = *h.SceneWnd();
    OptionDlg& inGame = OpenOptions(scene.GetButton(GameSceneWnd::kMenum), scene.GetMenumWnd());
    EXPECT_FALSE(inGame.GetWinnableCheck().GetCheck());
    h.ClickCentre(inGame.GetWinnableCheck());
    EXPECT_EQ(1, h.Setting("APP", "WinnableOnly"));
    h.ClickCentre(inGame.GetDoneButton());
    WaitFor([&] { return !inGame.IsCreated() && !Game().IsPaused(); });
    h.ClickCentre(scene.GetButton(GameSceneWnd::kShuffle));
    EXPECT_EQ(1, Board().IsWinnableOnly());
    EXPECT_TRUE(Game().GetShuffleSearch().IsProven());
}

// With the option on (as it starts), every layout's deals are boards this test's own search
// clears. Each layout is entered from the setup screen, and then fifty fixed deal numbers are
// dealt through the start operation a typed deal number uses: a number names its board, so the
// run is the same every time (random deals would now and then bring a board too big for the
// plain search's budget, and fail on no fault of the game's). Seven hundred and fifty winnable
// deals take a while: they are dealt once, in the run whose events come through SDL's own queue.
TEST_F(DealsEndToEndTest, FiftyDealsOfEveryLayoutAreWinnable)
{
    if (h.GetEventPath() != pw::test::EventPath::Sdl) GTEST_SKIP() << "dealt in the run through SDL's event queue";
    constexpr int kDealsPerLayout = 50;
    constexpr uint32_t kFirstDeal = 1000;
    h.ToSetup();
    const int layouts = h.SetWnd()->GetPageCount() * GameSetWnd::kPerPage;
    ASSERT_GE(layouts, 15);
    for (int layout = 0; layout < layouts; ++layout) {
        ASSERT_NO_FATAL_FAILURE(StartLayoutFromSetup(layout));
        ASSERT_EQ(layout, Board().GetLayoutID());
        for (int deal = 0; deal < kDealsPerLayout; ++deal) {
            const uint32_t number = kFirstDeal + static_cast<uint32_t>(layout * kDealsPerLayout + deal);
            Game().StartDeal(Board().GetTileID(), layout, number);
            h.WaitDealt();
            ASSERT_TRUE(Game().IsRunning());
            ASSERT_EQ(number, Board().GetDealNumber());
            ASSERT_EQ(1, Board().IsWinnableOnly());
            EXPECT_TRUE(ProvenWinnable()) << "layout " << layout << " deal " << number;
        }
        Game().LeaveToSetup();
        ASSERT_EQ(kLayerSet, h.CurrentLayer());
    }
}

TEST_F(DealsEndToEndTest, RestartDealsTheSameBoardAgainWithAFreshClock)
{
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    h.ClickCentre(set.GetButton(GameSetWnd::kMenu));
    WaitFor([&] { return set.GetMenumWnd().IsCreated() && set.GetMenumWnd().GetFadeState() == kFadeIdle; });
    EXPECT_FALSE(set.GetMenumWnd().GetButton(MenumWnd::kRestart).IsEnabled()) << "nothing to restart on setup";
    h.ClickCentre(set.GetMenumWnd().GetButton(MenumWnd::kCancel));
    WaitFor([&] { return !set.GetMenumWnd().IsCreated(); });

    ASSERT_NO_FATAL_FAILURE(h.StartGameFromSetup());
    const std::vector<int> dealt = Pictures();
    const uint32_t number = Board().GetDealNumber();
    EXPECT_EQ(GameSceneWnd::DealText(number), DealShown());
    EXPECT_EQ("Deal " + std::to_string(number), DealShown());
    RemoveOnePair();
    RemoveOnePair();
    h.Frames(40);
    ASSERT_GT(Board().GetClock().GetSeconds(), 0);
    GameSceneWnd& scene = *h.SceneWnd();
    ASSERT_TRUE(scene.GetButton(GameSceneWnd::kUndo).IsEnabled());

    MenumWnd& menu = OpenGameMenu();
    ASSERT_TRUE(menu.GetButton(MenumWnd::kRestart).IsEnabled());
    h.ClickCentre(menu.GetButton(MenumWnd::kRestart));
    EXPECT_FALSE(menu.IsCreated());
    h.WaitDealt();
    EXPECT_EQ(dealt, Pictures());
    EXPECT_EQ(number, Board().GetDealNumber());
    EXPECT_EQ(0, Board().GetClock().GetSeconds());
    EXPECT_TRUE(Board().GetUndo().empty());
    EXPECT_FALSE(scene.GetButton(GameSceneWnd::kUndo).IsEnabled());
    EXPECT_TRUE(Game().IsRunning());
    EXPECT_FALSE(Game().IsPaused());
    h.Frames(20);
    EXPECT_EQ(1, Board().GetClock().GetSeconds()) << "the clock runs from zero";
    RemoveOnePair();  // and the board takes clicks again
}

// The number survives leaving and resuming the game; a saved game without its record (as older
// versions write it) resumes without a number and cannot be restarted.
TEST_F(DealsEndToEndTest, ResumedGamesKeepTheirNumberOrHaveNone)
{
    h.ToSetup();
    ASSERT_NO_FATAL_FAILURE(h.StartGameFromSetup());
    const uint32_t number = Board().GetDealNumber();
    RemoveOnePair();
    const int amount = Board().GetBlockAmount();
    MenumWnd& menu = OpenGameMenu();
    h.ClickCentre(menu.GetButton(MenumWnd::kNewGame));
    ASSERT_EQ(kLayerSet, h.CurrentLayer());
    h.Stop();

    h.ToSetup();
    h.ClickCentre(h.SetWnd()->GetButton(GameSetWnd::kLoadGame));
    ASSERT_EQ(kLayerGame, h.CurrentLayer());
    EXPECT_EQ(number, Board().GetDealNumber());
    EXPECT_EQ(GameSceneWnd::DealText(number), DealShown());
    EXPECT_TRUE(OpenGameMenu().GetButton(MenumWnd::kRestart).IsEnabled());
    h.Stop();

    ASSERT_EQ(1, WriteDataFile(h.UserDir().File("Deal.dat").c_str(), nullptr, 0));
    h.ToSetup();
    h.ClickCentre(h.SetWnd()->GetButton(GameSetWnd::kLoadGame));
    ASSERT_EQ(kLayerGame, h.CurrentLayer());
    EXPECT_EQ(amount, Board().GetBlockAmount()) << "the saved game itself resumes";
    EXPECT_EQ("", DealShown());
    EXPECT_FALSE(OpenGameMenu().GetButton(MenumWnd::kRestart).IsEnabled());
}

// A number typed on the setup screen plays the board that number names: here the number a game
// showed, typed after leaving it, with the same tile set and layout.
TEST_F(DealsEndToEndTest, TypedDealNumberPlaysTheBoardItNames)
{
    h.ToSetup();
    ASSERT_NO_FATAL_FAILURE(StartLayoutFromSetup(4));
    const uint32_t number = Board().GetDealNumber();
    const std::vector<int> dealt = Pictures();
    const int tileSet = Board().GetTileID();
    RemoveOnePair();
    h.ClickCentre(OpenGameMenu().GetButton(MenumWnd::kNewGame));
    ASSERT_EQ(kLayerSet, h.CurrentLayer());
    h.ClickCentre(h.SetWnd()->GetButton(GameSetWnd::kStart));  // another game in between
    if (h.SetWnd()->GetHelpWnd().IsCreated()) h.ClickCentre(h.SetWnd()->GetHelpWnd().GetCloseButton());
    WaitFor([&] { return h.CurrentLayer() == kLayerGame; });
    h.WaitDealt();
    ASSERT_NE(number, Board().GetDealNumber());
    h.ClickCentre(OpenGameMenu().GetButton(MenumWnd::kNewGame));

    GameSetWnd& set = *h.SetWnd();
    ASSERT_EQ(tileSet, set.GetSelectedTileSet());
    ASSERT_EQ(4, set.GetSelectedLayout());
    CGuiEdit& edit = set.GetDealEdit();
    h.ClickCentre(edit);
    h.Type("12");
    h.Type("x");  // only digits are taken
    EXPECT_EQ("12", edit.GetText());
    h.ClickCentre(edit);
    edit.SetText("");
    h.Type("4294967296");  // ten digits, one past the largest number
    h.ClickCentre(set.GetButton(GameSetWnd::kPlayDeal));
    EXPECT_EQ(kLayerSet, h.CurrentLayer()) << "no deal has that number";
    EXPECT_FALSE(set.GetHelpWnd().IsCreated());

    h.ClickCentre(edit);
    edit.SetText("");
    h.Type(std::to_string(number));
    EXPECT_EQ(std::to_string(number), edit.GetText());
    h.ClickCentre(set.GetButton(GameSetWnd::kPlayDeal));
    if (set.GetHelpWnd().IsCreated()) h.ClickCentre(set.GetHelpWnd().GetCloseButton());
    WaitFor([&] { return h.CurrentLayer() == kLayerGame; });
    ASSERT_EQ(kLayerGame, h.CurrentLayer());
    h.WaitDealt();
    EXPECT_EQ(number, Board().GetDealNumber());
    EXPECT_EQ(dealt, Pictures());
    EXPECT_EQ(GameSceneWnd::DealText(number), DealShown());
    EXPECT_EQ(0, Board().GetClock().GetSeconds());
}

// A board of five by four cells on which the first removal (the E pair) keeps it winnable and
// leaves four removals that keep it so and one (the A pair at (1,1) and (4,3)) that does not.
constexpr const char* kRig[] = {".BBBD", "EACAC", ".BAD.", "..E.A"};

TEST_F(DealsEndToEndTest, HintKeepsTheBoardWinnableAndALosingMoveIsWarnedOf)
{
    h.ToSetup();
    ASSERT_NO_FATAL_FAILURE(h.StartGameFromSetup());
    Game().GetBoardCheck().WaitIdle();
    h.Frames(1);
    Board().ResetGrid(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            if (kRig[y][x] != '.') Board().PlaceBlock(x, y, kRig[y][x] - 'A');
    ASSERT_EQ(1, Board().FindMatches());

    auto removePair = [&](int x1, int y1, int x2, int y2) {
        ClickTile(*Board().GetBlock(x1, y1));
        ClickTile(*Board().GetBlock(x2, y2));
        ASSERT_TRUE(Board().GetBlock(x1, y1)->m_bRemoved && Board().GetBlock(x2, y2)->m_bRemoved);
        Game().GetBoardCheck().WaitIdle();
        WaitFor([&] { return Board().GetEffects().empty(); });
    };
    removePair(0, 1, 2, 3);
    EXPECT_EQ(CSolver::Result::Winnable, Game().GetBoardVerdict());
    EXPECT_FALSE(Game().GetCoolText().IsWarningShown());

    GameSceneWnd& scene = *h.SceneWnd();
    for (int hint = 0; hint < 3; ++hint) {
        h.ClickCentre(scene.GetButton(GameSceneWnd::kHint));
        std::vector<CBlock*> flashed;
        for (const auto& row : Board().GetRows())
            for (CBlock* pBlock : row)
                if (pBlock && !pBlock->m_bRemoved && pBlock->m_nFlashMode != 0) flashed.push_back(pBlock);
        ASSERT_EQ(2u, flashed.size());
        for (CBlock* pBlock : flashed) pBlock->m_bRemoved = 1;
        EXPECT_TRUE(SimpleSearch(Board()).Clears()) << "the hinted pair keeps the board winnable";
        for (CBlock* pBlock : flashed) pBlock->m_bRemoved = 0;
        WaitFor([&] { return flashed[0]->m_nFlashMode == 0 && flashed[1]->m_nFlashMode == 0; });
    }

    removePair(1, 1, 4, 3);
    EXPECT_EQ(CSolver::Result::Unwinnable, Game().GetBoardVerdict());
    EXPECT_TRUE(Game().GetCoolText().IsWarningShown());
    EXPECT_FALSE(scene.GetNoMoreDlg().IsCreated()) << "a move is left, though it cannot win";
    EXPECT_FALSE(SimpleSearch(Board()).Clears());

    // Undo gives the winnable board back, and the warning is not repeated while it fades.
    h.ClickCentre(scene.GetButton(GameSceneWnd::kUndo));
    Game().GetBoardCheck().WaitIdle();
    h.Frames(1);
    EXPECT_EQ(CSolver::Result::Winnable, Game().GetBoardVerdict());
    WaitFor([&] { return !Game().GetCoolText().IsWarningShown(); });
    EXPECT_FALSE(Game().GetCoolText().IsWarningShown()) << "the warning fades like the other texts";
}

// A winnable shuffle whose search is long runs across frames; until it is applied the board takes
// no move, and then it is the shuffle the rules make.
TEST_F(DealsEndToEndTest, ALongWinnableShuffleRunsAcrossFramesWithTheBoardHeld)
{
    h.ToSetup();
    ASSERT_NO_FATAL_FAILURE(h.StartGameFromSetup());
    RemoveOnePair();
    ASSERT_FALSE(Board().GetUndo().empty());
    // Every draw's budget spent at once: thousands of draws, far more than one frame searches.
    constexpr int kDraws = 20000;
    Board().SetWinnableLimits({1, kDraws});
    const int seconds = Board().GetClock().GetSeconds();
    GameSceneWnd& scene = *h.SceneWnd();
    h.ClickCentre(scene.GetButton(GameSceneWnd::kShuffle));
    ASSERT_TRUE(Game().IsShuffling());
    const std::vector<int> held = Pictures();
    const LineBlock pair = Board().GetMatches().front();
    ClickTile(*pair.pBlock1);
    ClickTile(*pair.pBlock2);
    EXPECT_EQ(held, Pictures()) << "no move while the shuffle is searched";
    EXPECT_FALSE(pair.pBlock1->m_bRemoved);
    int frames = 0;
    for (; Game().IsShuffling() && frames < EndToEndHarness::kWaitFrames; ++frames) h.Frames(1);
    EXPECT_FALSE(Game().IsShuffling());
    EXPECT_GT(frames, 1);
    EXPECT_EQ(kDraws, Game().GetShuffleSearch().GetDraws());
    EXPECT_TRUE(Board().GetUndo().empty());
    EXPECT_FALSE(Board().GetMatches().empty());
    EXPECT_GE(Board().GetClock().GetSeconds(), seconds + Board().GetTimers().nShuffleTimer);
    RemoveOnePair();
}

// A clock whose every reading is later than the one before by a step: work that watches the
// time finds it running out.
class SteppingClock : public pw::ClockSource {
public:
    SteppingClock(int64_t startMs, int64_t stepMs)
        : m_now(startMs), m_step(stepMs), m_previous(pw::SetClockSource(this))
    {
    }
    ~SteppingClock() override { pw::SetClockSource(m_previous); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;
    int64_t NowMs() const override { return m_now += m_step; }

private:
    mutable int64_t m_now;
    int64_t m_step;
    pw::ClockSource* m_previous;
};

// A winnable deal whose search is long runs across frames: no frame searches more than its share
// (a thousand positions, or 20 ms), the board is hidden and takes no click while the screen goes
// on, the game and its clock begin when the board is dealt, and the board is the one its number
// names however its search was spread.
TEST_F(DealsEndToEndTest, ALongWinnableDealRunsAcrossFramesAndGivesTheBoardItsNumberNames)
{
    h.ToSetup();
    ASSERT_NO_FATAL_FAILURE(h.StartGameFromSetup());
    constexpr int kDraws = 20000;
    constexpr uint32_t kNumber = 4242;
    Board().SetWinnableLimits({1, kDraws});
    const int layout = Game().GetLayoutID();
    const int tileSet = Board().GetTileID();
    Game().StartDeal(tileSet, layout, kNumber);
    ASSERT_TRUE(Game().IsDealing());
    EXPECT_FALSE(Game().IsRunning()) << "the game begins when its board is dealt";
    EXPECT_EQ(GameSceneWnd::DealText(kNumber), DealShown());
    EXPECT_EQ(0, Board().GetClock().GetSeconds());

    const CWinnableShuffle& search = Game().GetShuffleSearch();
    int64_t nodes = search.GetNodes();
    Game().OnFrame();
    EXPECT_EQ(1000, search.GetNodes() - nodes) << "on a clock that stands still, the position bound";
    nodes = search.GetNodes();
    {
        SteppingClock running(h.Clock().NowMs(), 7);
        Game().OnFrame();
    }
    EXPECT_GT(search.GetNodes() - nodes, 0);
    EXPECT_LE(search.GetNodes() - nodes, 3 * 16) << "on a running clock, the time bound";

    const std::vector<int> held = Pictures();
    std::vector<const CBlock*> tiles;
    for (const auto& row : Board().GetRows())
        for (const CBlock* pBlock : row)
            if (pBlock != nullptr) tiles.push_back(pBlock);
    ASSERT_GE(tiles.size(), 2u);
    ClickTile(*tiles[0]);
    EXPECT_EQ(nullptr, Board().GetSelBlock());
    ClickTile(*tiles[1]);
    ASSERT_TRUE(Game().IsDealing());
    EXPECT_EQ(held, Pictures());
    EXPECT_EQ(nullptr, Board().GetSelBlock());
    EXPECT_GT(h.DistinctPixelCount(), 1000) << "the screen is drawn";

    int frames = 0;
    for (; Game().IsDealing() && frames < EndToEndHarness::kWaitFrames; ++frames) h.Frames(1);
    ASSERT_FALSE(Game().IsDealing());
    EXPECT_GT(frames, 1);
    EXPECT_EQ(kDraws, search.GetDraws());
    EXPECT_TRUE(Game().IsRunning());
    EXPECT_EQ(kNumber, Board().GetDealNumber());
    EXPECT_EQ(0, Board().GetClock().GetSeconds());
    h.Frames(20);
    EXPECT_EQ(1, Board().GetClock().GetSeconds()) << "the clock runs from the deal";

    // Dealt at once, with nothing between its draws, the number gives the same board.
    const std::vector<int> dealt = Pictures();
    Board().NewGame(tileSet, layout, kNumber);
    EXPECT_EQ(dealt, Pictures());
    RemoveOnePair();
}

TEST(DealNumberText, DigitsOnlyAndWithinThirtyTwoBits)
{
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},           {"42", true, 42}, {"0042", true, 42}, {"4294967295", true, 4294967295u},
        {"4294967296", false, 0}, {"", false, 0},   {"12a", false, 0},  {"-1", false, 0},
        {"00000000001", false, 0}};
    for (const Case& c : cases) {
        uint32_t value = 7;
        EXPECT_EQ(c.ok, GameSetWnd::ParseDealNumber(c.text, value)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
}

}  // namespace
