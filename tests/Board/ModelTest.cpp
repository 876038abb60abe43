// The board model: hit testing, screen points, tile colours and the hint flash, hover lifts
// and the message line.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"

using pw::test::TestBoard;

namespace {

// Geometry of TestBoard: cell (0, 0) at (100, 50), tiles 40 x 50, gaps 2 x 3: pitch 42 x 53.
struct HitCase {
    // Screen pixel to hit-test.
    int px, py;
    int col, row;  // -1: no tile
};

// With the 42 x 53 pitch, offsets 0..40 across and 0..50 down are inside a tile, so both edges
// count. At 141 the x offset is 41 and falls in the gap. At 142 it is 0 of column 1.
TEST(Model, BlockAtFollowsCellsGapsAndEdges)
{
    TestBoard t;
    t.Grid(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t.Put(x, y, 0);
    // The tile at cell (2,1) is marked removed, so a press on it must find no tile.
    t.board.GetBlock(2, 1)->m_bRemoved = 1;
    const HitCase cases[] = {
        {100, 50, 0, 0},                          // top-left pixel of the first cell
        {140, 100, 0, 0},                         // offset equal to the tile size still hits
        {141, 60, -1, -1},                        // horizontal gap
        {120, 101, -1, -1},                       // vertical gap
        {142, 50, 1, 0},                          // next cell begins after the gap
        {99, 60, -1, -1},                         // left of the board
        {120, 49, -1, -1},                        // above the board
        {100 + 3 * 42, 60, -1, -1},               // past the last column
        {110, 50 + 2 * 53, -1, -1},               // past the last row
        {100 + 2 * 42 + 5, 50 + 53 + 5, -1, -1},  // a removed tile is not hit
        {100 + 42 + 5, 50 + 53 + 5, 1, 1},
    };
    for (const HitCase& c : cases) {
        CBlock* pBlock = t.board.BlockAt(c.px, c.py);
        if (c.col < 0) {
            EXPECT_EQ(pBlock, nullptr) << c.px << "," << c.py;
        } else {
            ASSERT_NE(pBlock, nullptr) << c.px << "," << c.py;
            EXPECT_EQ(pBlock->m_nCol, c.col);
            EXPECT_EQ(pBlock->m_nRow, c.row);
        }
    }
}

TEST(Model, CellPointsAndCentres)
{
    TestBoard t;
    t.Grid(3, 3);
    // The screen point is origin plus cell times pitch: (100 + 2 × 42, 50 + 1 × 53). The centre
    // adds half a tile, (20, 25).
    EXPECT_EQ(t.board.CellToScreen(2, 1), (BoardPoint{100 + 84, 50 + 53}));
    EXPECT_EQ(t.board.CellCentre(2, 1), (BoardPoint{100 + 84 + 20, 50 + 53 + 25}));
}

// Odd tile sizes: the half sizes are truncated, and the link path runs through those centres.
TEST(Model, CentresOfOddSizedTilesTruncateTheHalves)
{
    struct Case {
        BoardSize block;
        BoardPoint centreOffset;
    };
    // Half sizes use integer division: 41/2 = 20, 51/2 = 25, 3/2 = 1, 7/2 = 3.
    const Case cases[] = {{{41, 51}, {20, 25}}, {{1, 1}, {0, 0}}, {{3, 7}, {1, 3}}, {{40, 50}, {20, 25}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.block.w << "x" << c.block.h);
        TestBoard t;
        t.board.SetGeometry({100, 50}, c.block, {2, 3}, {0, 0});
        t.Grid(3, 2);
        const BoardPoint cell = t.board.CellToScreen(2, 1);
        EXPECT_EQ(t.board.CellCentre(2, 1), (BoardPoint{cell.x + c.centreOffset.x, cell.y + c.centreOffset.y}));

        CBlock* a = t.Put(0, 0, 4);
        CBlock* b = t.Put(2, 1, 4);
        std::vector<BoardPoint> turns;
        // From (0,0) to (2,1) the one-turn path goes right before down and turns at (2,0). The
        // effect path is the centres of start, turn and end.
        ASSERT_TRUE(t.board.CanLink(a, b, turns));
        t.board.RemovePair(a, b, turns);
        ASSERT_EQ(t.owner.effectPaths.size(), 1u);
        const std::vector<BoardPoint> expected{t.board.CellCentre(0, 0), t.board.CellCentre(2, 0),
                                               t.board.CellCentre(2, 1)};
        EXPECT_EQ(t.owner.effectPaths[0], expected);
        EXPECT_EQ(expected[0], (BoardPoint{100 + c.centreOffset.x, 50 + c.centreOffset.y}));
    }
}

// A new tile takes its colours from the board. The light colour is 0 until the tile is selected,
// and then it becomes the selection light colour.
TEST(Model, NewTileCopiesTheBoardColours)
{
    TestBoard t;
    t.Grid(1, 1);
    CBlock* pBlock = t.Put(0, 0, 7);
    EXPECT_EQ(pBlock->m_nType, 7);
    EXPECT_EQ(pBlock->m_dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(pBlock->m_dwSelectColor, 0xFF80C0FFu);
    EXPECT_EQ(pBlock->m_dwSelLightColor, 0x00202020u);
    EXPECT_EQ(pBlock->GetTitle(), "Normal0");
    EXPECT_EQ(pBlock->GetLightColor(), 0u);
    pBlock->Select(1);
    EXPECT_EQ(pBlock->GetLightColor(), 0x00202020u);
}

// The hint flash runs exactly 60 UpdateFlash frames. Its alpha dips to 0 along the way, and it
// ends on opaque white. The cap of 1000 frames ends the loop if the flash never stops.
TEST(Model, HintFlashLastsSixtyFramesAndEndsPlain)
{
    CBlock block;
    block.Flash(2);
    int frames = 0;
    uint32_t lowest = 0xFFFFFFFFu;
    while (block.m_nFlashMode == 2 && frames < 1000) {
        block.UpdateFlash();
        lowest = std::min(lowest, block.m_dwColor >> 24);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(lowest, 0u);
    EXPECT_EQ(block.m_dwColor, 0xFFFFFFFFu);
}

// Selecting in the middle of a flash ends it. The colour becomes the selection colour with its
// alpha forced to FF, so 0x33 becomes 0xFF. Deselecting gives opaque white.
TEST(Model, SelectStopsAFlash)
{
    CBlock block;
    block.m_dwSelectColor = 0x3380C0FFu;
    block.Flash(2);
    for (int i = 0; i < 7; ++i) block.UpdateFlash();
    block.Select(1);
    EXPECT_EQ(block.m_nFlashMode, 0);
    EXPECT_EQ(block.m_dwColor, 0xFF80C0FFu) << "SelectColor at full alpha";
    block.Select(0);
    EXPECT_EQ(block.m_dwColor, 0xFFFFFFFFu);
}

// Hovering without a press hides the tile and adds a focus entry, which moves 4 right and 4 up
// over the updates. Moving onto b makes a's entry slide back. It reaches home after four updates
// and is removed on the fifth, when a shows again.
TEST(Model, HoverLiftsAndSlidesBack)
{
    TestBoard t;
    t.Grid(2, 1);
    CBlock* a = t.Put(0, 0, 0);
    CBlock* b = t.Put(1, 0, 1);
    t.board.OnMouse(110, 60, 0);
    ASSERT_EQ(t.board.GetBlockFocus().size(), 1u);
    EXPECT_EQ(a->m_bVisible, 0);
    const CBlockFocus& focus = *t.board.GetBlockFocus().at(a);
    for (int i = 0; i < 10; ++i) t.board.Update();
    EXPECT_EQ(focus.GetPos(), (BoardPoint{100 + 4, 50 - 4})) << "stops 4 right and 4 up";

    t.board.OnMouse(150, 60, 0);  // onto b: a slides back
    ASSERT_EQ(t.board.GetBlockFocus().size(), 2u);
    for (int i = 0; i < 4; ++i) t.board.Update();
    EXPECT_EQ(t.board.GetBlockFocus().count(a), 1u) << "home but not yet deleted";
    t.board.Update();
    EXPECT_EQ(t.board.GetBlockFocus().count(a), 0u);
    EXPECT_EQ(a->m_bVisible, 1);
    EXPECT_EQ(b->m_bVisible, 0);
}

// Clear empties the rows, the tip, the undo history and the pair list, and clears the owner's
// floating effects.
TEST(Model, ClearDeletesTilesAndForgetsWhatPointsAtThem)
{
    TestBoard t;
    t.Grid(2, 1);
    CBlock* a = t.Put(0, 0, 0);
    CBlock* b = t.Put(1, 0, 0);
    t.board.FindMatches();
    t.board.PushUndo(a, b);
    t.board.GetTipText().Show(1);
    t.board.Clear();
    EXPECT_TRUE(t.board.GetRows().empty());
    EXPECT_EQ(t.board.GetTipText().GetShown(), 0);
    EXPECT_EQ(t.owner.floatingClears, 2);  // ResetGrid and Clear
    EXPECT_TRUE(t.board.GetUndo().empty());
    EXPECT_TRUE(t.board.GetMatches().empty());
}

// Each step is a Show argument and the text number expected to be shown. A failure repeated after
// the last failure, even across a Show(0), shows text 3 in its place. The next repeat shows the
// failure's own text again.
TEST(TipText, RepeatedFailureShowsTheRulesReminder)
{
    CTipText tip;
    const std::vector<std::pair<int, int>> steps = {
        {1, 1}, {0, 0}, {1, 3}, {1, 1},  // same failure twice, then the failure text again
        {2, 2}, {1, 1},                  // different failures show both texts
    };
    for (const auto& [show, shown] : steps) {
        tip.Show(show);
        EXPECT_EQ(tip.GetShown(), shown) << "Show(" << show << ")";
    }
    // After Clear the earlier failure is forgotten, so Show(1) shows text 1, not the reminder.
    tip.Clear();
    tip.Show(1);
    EXPECT_EQ(tip.GetShown(), 1) << "Clear forgets the last failure";
    EXPECT_STREQ(CTipText::GetText(1), "Can't connect the tiles!");
    EXPECT_STREQ(CTipText::GetText(2), "Tiles are not the same!");
    EXPECT_STREQ(CTipText::GetText(3), "Choose 'Rules' from menu for matching rules.");
    EXPECT_STREQ(CTipText::GetText(0), "");
}

}  // namespace
