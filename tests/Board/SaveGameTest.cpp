// The saved game: round trip and resume, save-or-clear, and every kind of damaged file refused.
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "BoardTestSupport.h"
#include "Game/Data/ByteIo.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "Support/TempDir.h"

using pw::test::TestBoard;

namespace {

using Cells = std::vector<std::pair<uint8_t, uint8_t>>;
using Undo = std::vector<std::vector<std::array<uint8_t, 4>>>;

// A valid save of layout 1 (4 x 2): pairs of pictures 0 and 1 live, a pair of 2 removed.
Cells ValidCells() { return {{1, 0}, {1, 0}, {0, 2}, {255, 0}, {1, 1}, {255, 9}, {0, 2}, {1, 1}}; }

// Cells run row by row over the 4 x 2 grid, each a state byte and a picture byte. The tests read
// state 1 as a live tile, 0 as removed and 255 as no tile. ValidCells therefore has picture 0 at
// (0,0) and (1,0), picture 1 at (0,1) and (3,1), and removed picture 2 at (2,0) and (2,1).
// WithCell replaces one cell of that save.
Cells WithCell(size_t index, std::pair<uint8_t, uint8_t> cell)
{
    Cells cells = ValidCells();
    cells[index] = cell;
    return cells;
}

class SaveGameTest : public ::testing::Test {
protected:
    // Layout 0 is a 6 x 3 ring of 18 grid cells with an empty middle, and layout 1 is a full 4 x 2
    // block. Pictures 0 to 3 are configured, which bounds what a saved cell may hold.
    SaveGameTest()
    {
        t.layouts.Add(pw::test::LayoutFromRows({"######", "#....#", "######"}, "Ring"));
        t.layouts.Add(pw::test::FullLayout(4, 2, 8));
        t.board.SetBlockStyleAmount(4);
    }
    // Plays a little: removes two pairs, undoes one, lets the clock run.
    void PlaySome()
    {
        // Plays tile set 1 on layout 0, the ring. Each pass removes the first listed pair and runs
        // three updates before the next FindMatches. The clock then advances twice, with an update
        // after each, so it reads a positive number of seconds.
        t.board.NewGame(1, 0);
        for (int i = 0; i < 2; ++i) {
            t.board.FindMatches();
            ASSERT_FALSE(t.board.GetMatches().empty());
            const LineBlock pair = t.board.GetMatches()[0];
            std::vector<BoardPoint> turns;
            ASSERT_TRUE(t.board.CanLink(pair.pBlock1, pair.pBlock2, turns));
            t.board.RemovePair(pair.pBlock1, pair.pBlock2, turns);
            for (int f = 0; f < 3; ++f) t.board.Update();
        }
        clock.Advance(5000);
        t.board.Update();
        clock.Advance(1000);
        t.board.Update();
    }
    // The plain data of a save as the file's format describes it.
    static std::vector<uint8_t> Plain(int tile, int layout, int seconds, int amount, const Cells& cells,
                                      const Undo& undo)
    {
        // Four 32-bit header values (16 bytes), two bytes per cell, then for each undo entry a
        // 32-bit pair count and four bytes per pair. It is written with ByteWriter and not with
        // the board's save, so files built here test the format itself.
        std::vector<uint8_t> data;
        pw::data::ByteWriter out(data);
        out.Int32(tile);
        out.Int32(layout);
        out.Int32(seconds);
        out.Int32(amount);
        for (const auto& [state, type] : cells) {
            out.Byte(state);
            out.Byte(type);
        }
        for (const auto& entry : undo) {
            out.Int32(static_cast<int32_t>(entry.size()));
            for (const auto& pair : entry)
                for (uint8_t b : pair) out.Byte(b);
        }
        return data;
    }
    void WriteSave(const std::vector<uint8_t>& plain)
    {
        // The plain data is what the tests build or damage; WriteDataFile puts the container
        // around it.
        ASSERT_EQ(WriteDataFile(BlockBord::SaveFilePath().c_str(), plain.data(), static_cast<int>(plain.size())), 1);
    }

    // Members are built in order (user directory, clock, board) and destroyed in reverse.
    pw::test::ScopedUserDir userDir;
    pw::FakeClock clock{1000};
    TestBoard t;
};

TEST_F(SaveGameTest, RoundTripRestoresTilesHistoryAndTime)
{
    PlaySome();
    // These seconds must come back exactly after the round trip.
    const int seconds = t.board.GetClock().GetSeconds();
    ASSERT_GT(seconds, 0);
    const int amount = t.board.GetBlockAmount();
    std::vector<std::tuple<int, int, int, int>> before;
    for (const auto& row : t.board.GetRows())
        for (const CBlock* b : row)
            if (b) before.emplace_back(b->m_nCol, b->m_nRow, b->m_nType, b->m_bRemoved);
    const size_t undoEntries = t.board.GetUndo().size();
    ASSERT_EQ(undoEntries, 2u);
    const int saveSize = t.board.GetSaveSize();
    // 16 header bytes, 2 bytes for each of the ring's 18 grid cells, and two undo entries, each a
    // 4-byte count and one 4-byte pair.
    EXPECT_EQ(saveSize, 16 + 2 * 18 + 2 * (4 + 4));

    t.board.SaveOrClear(1);
    std::vector<uint8_t> plain;
    ASSERT_EQ(ReadDataFile(BlockBord::SaveFilePath().c_str(), plain), 1);
    EXPECT_EQ(static_cast<int>(plain.size()), saveSize);

    // A fresh board with only the ring layout and the same four pictures, so layout 0 and the
    // saved picture numbers resolve on it.
    TestBoard other;
    other.layouts.Add(pw::test::LayoutFromRows({"######", "#....#", "######"}, "Ring"));
    other.board.SetBlockStyleAmount(4);
    ASSERT_EQ(other.board.LoadGame(), 1);
    EXPECT_EQ(other.board.IsSaveLoaded(), 1);
    EXPECT_EQ(other.board.GetTileID(), 1);
    EXPECT_EQ(other.board.GetLayoutID(), 0);
    EXPECT_EQ(other.board.GetBlockAmount(), amount);
    std::vector<std::tuple<int, int, int, int>> after;
    for (const auto& row : other.board.GetRows())
        for (const CBlock* b : row)
            if (b) after.emplace_back(b->m_nCol, b->m_nRow, b->m_nType, b->m_bRemoved);
    EXPECT_EQ(after, before);
    ASSERT_EQ(other.board.GetUndo().size(), undoEntries);
    for (size_t i = 0; i < undoEntries; ++i) {
        // Undo entries hold block pointers, so they are compared by the cells they point at on
        // each board.
        const LineBlock& was = t.board.GetUndo()[i][0];
        const LineBlock& now = other.board.GetUndo()[i][0];
        EXPECT_EQ(now.pBlock1, other.board.GetBlock(was.pBlock1->m_nCol, was.pBlock1->m_nRow));
        EXPECT_EQ(now.pBlock2, other.board.GetBlock(was.pBlock2->m_nCol, was.pBlock2->m_nRow));
    }
    EXPECT_FALSE(other.board.GetClock().IsRunning()) << "a loaded game stays frozen";

    // Resuming restarts the clock from the stored seconds and ends the loaded state.
    other.board.ResumeGame();
    EXPECT_EQ(other.board.IsSaveLoaded(), 0);
    EXPECT_EQ(other.board.GetClock().GetSeconds(), seconds);
    EXPECT_TRUE(other.board.GetClock().IsRunning());
    EXPECT_EQ(other.owner.LastUndo(), 1);
    EXPECT_FALSE(other.board.GetMatches().empty());
    // Advancing 1000 adds exactly one second to the stored count.
    clock.Advance(1000);
    other.board.Update();
    EXPECT_EQ(other.board.GetClock().GetSeconds(), seconds + 1) << "runs on from the stored seconds";
    // Undoing the newest loaded entry brings its pair back: two more tiles.
    other.board.Undo();
    EXPECT_EQ(other.board.GetBlockAmount(), amount + 2);
}

TEST_F(SaveGameTest, HistoryEmptiedByAShuffleResumesWithUndoDisabled)
{
    PlaySome();
    // Shuffle empties the undo history, so the resumed game tells the owner that undo is off.
    t.board.Shuffle();
    t.board.SaveGame();
    ASSERT_EQ(t.board.LoadGame(), 1);
    t.board.ResumeGame();
    EXPECT_EQ(t.owner.LastUndo(), 0);
}

TEST_F(SaveGameTest, LeavingWithoutAGameOrWithNoTileLeftLeavesTheFileEmpty)
{
    PlaySome();
    // SaveOrClear(0) leaves an empty file in place, and an empty file loads as no game.
    t.board.SaveOrClear(0);
    std::string bytes;
    ASSERT_TRUE(pw::ReadWholeFile(BlockBord::SaveFilePath(), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(t.board.LoadGame(), 0);

    // The last pair removed, its effect still playing: a finished game.
    t.Grid(6, 3);
    t.Put(1, 1, 1);
    t.Put(2, 1, 1);
    t.board.FindMatches();
    std::vector<BoardPoint> turns;
    ASSERT_TRUE(t.board.CanLink(t.board.GetBlock(1, 1), t.board.GetBlock(2, 1), turns));
    t.board.RemovePair(t.board.GetBlock(1, 1), t.board.GetBlock(2, 1), turns);
    ASSERT_EQ(0, t.board.GetBlockAmount());
    t.board.SaveOrClear(1);
    ASSERT_TRUE(pw::ReadWholeFile(BlockBord::SaveFilePath(), bytes));
    EXPECT_TRUE(bytes.empty()) << "a board with no tile is not saved";

    // Nor is one read back from a file that holds no tile.
    WriteSave(Plain(0, 1, 30, 0, {{0, 0}, {0, 0}, {255, 0}, {255, 0}, {255, 0}, {255, 0}, {255, 0}, {255, 0}}, {}));
    EXPECT_EQ(t.board.LoadGame(), 0);
}

TEST_F(SaveGameTest, ABoardWithoutMovesIsSavedAndResumesAtTheNoMoreMovesChoices)
{
    // A B / B A in the corner of layout 1: no pair can link.
    WriteSave(Plain(0, 1, 30, 4, {{1, 0}, {1, 1}, {255, 0}, {255, 0}, {1, 1}, {1, 0}, {255, 0}, {255, 0}}, {}));
    ASSERT_EQ(t.board.LoadGame(), 1);
    t.board.ResumeGame();
    // On resume the loaded board is found dead: the owner gets the choices and the clock stays
    // stopped.
    EXPECT_TRUE(t.board.IsDead());
    EXPECT_EQ(t.owner.deadCalls, 1) << "the no-more-moves choices are offered again";
    EXPECT_FALSE(t.board.GetClock().IsRunning());

    // Left again at those choices: still kept, with its time.
    t.board.SaveOrClear(1);
    std::vector<uint8_t> plain;
    ASSERT_EQ(ReadDataFile(BlockBord::SaveFilePath().c_str(), plain), 1);
    EXPECT_FALSE(plain.empty()) << "Undo and Shuffle can still go on with it";
    ASSERT_EQ(t.board.LoadGame(), 1);
    t.board.ResumeGame();
    // The second load offers the choices again, and 30 seconds come back unchanged because the
    // clock never ran.
    EXPECT_EQ(t.owner.deadCalls, 2);
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 30);
}

TEST_F(SaveGameTest, NumbersPastTheConfiguredCountsAreStoredAsPlayedAndLoadBack)
{
    // Two tile sets and two layouts are configured; a setup screen or a settings file may
    // still ask for others.
    struct Case {
        int nTile, nLayout, nPlayedTile, nPlayedLayout;
    };
    // Each played number matches the asked one wrapped into the two configured, negatives
    // included: 2 gives 0; 3, 5 and 7 give 1; -1 gives 1; -4 gives 0.
    const Case kCases[] = {{2, 2, 0, 0}, {1, 3, 1, 1}, {5, 7, 1, 1}, {-1, -1, 1, 1}, {0, -4, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "tile set " << c.nTile << ", layout " << c.nLayout);
        t.board.NewGame(c.nTile, c.nLayout);
        EXPECT_EQ(t.board.GetTileID(), c.nPlayedTile);
        EXPECT_EQ(t.board.GetLayoutID(), c.nPlayedLayout);
        EXPECT_EQ(t.board.GetTileTitle(), t.board.GetTileSets()[static_cast<size_t>(c.nPlayedTile)].strNormal);
        // The played numbers are what is saved, so the load passes the range checks that
        // DamagedSave's out-of-range numbers fail.
        t.board.SaveOrClear(1);
        ASSERT_EQ(t.board.LoadGame(), 1);
        EXPECT_EQ(t.board.GetTileID(), c.nPlayedTile);
        EXPECT_EQ(t.board.GetLayoutID(), c.nPlayedLayout);
    }
}

TEST_F(SaveGameTest, MissingFileLeavesTheBoardAsItWas)
{
    PlaySome();
    const int amount = t.board.GetBlockAmount();
    // With no file, LoadGame returns 0 and keeps the board in play, unlike a damaged file, which
    // clears it.
    EXPECT_EQ(t.board.LoadGame(), 0);
    EXPECT_EQ(t.board.GetBlockAmount(), amount);
    EXPECT_FALSE(t.board.GetRows().empty());
}

TEST_F(SaveGameTest, FileFromAnIndependentEncoderLoads)
{
    // ValidCells with two undo entries: (2,0)-(2,1), the removed pair of picture 2, and an entry
    // with a count of 0.
    WriteSave(Plain(0, 1, 77, 4, ValidCells(), {{{2, 0, 2, 1}}, {}}));
    ASSERT_EQ(t.board.LoadGame(), 1);
    // Layout 1 gives the 4 x 2 grid; cells marked 255 load as no block at all.
    EXPECT_EQ(t.board.GetBoardSize(), (BoardSize{4, 2}));
    EXPECT_EQ(t.board.GetBlock(3, 0), nullptr);
    EXPECT_EQ(t.board.GetBlock(1, 1), nullptr);
    EXPECT_EQ(t.board.GetBlock(2, 1)->m_bRemoved, 1);
    EXPECT_EQ(t.board.GetBlock(3, 1)->m_nType, 1);
    ASSERT_EQ(t.board.GetUndo().size(), 2u);
    EXPECT_TRUE(t.board.GetUndo()[1].empty()) << "a count of 0 holds no pair";
    t.board.ResumeGame();
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 77);
}

// One damaged save: the header numbers, cells and undo entries passed to Plain, and how many bytes
// to cut off the end.
struct DamageCase {
    const char* name;
    int tile, layout, seconds, amount;
    Cells cells;
    Undo undo;
    size_t cut;  // bytes cut off the end of the plain data
};

class DamagedSave : public SaveGameTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSave, IsRefusedWithTheBoardCleared)
{
    const DamageCase& c = GetParam();
    // A game is played first, so the checks show LoadGame clearing tiles, undo entries and matches
    // that were there.
    PlaySome();
    std::vector<uint8_t> plain = Plain(c.tile, c.layout, c.seconds, c.amount, c.cells, c.undo);
    // The cut keeps at least one byte, so the file is never empty; an empty file is the no-save
    // case tested elsewhere.
    plain.resize(plain.size() - std::min(c.cut, plain.size() - 1));
    WriteSave(plain);
    EXPECT_EQ(t.board.LoadGame(), 0);
    EXPECT_EQ(t.board.IsSaveLoaded(), 0);
    EXPECT_TRUE(t.board.GetRows().empty());
    EXPECT_EQ(t.board.GetBlockAmount(), 0);
    EXPECT_TRUE(t.board.GetUndo().empty());
    EXPECT_TRUE(t.board.GetMatches().empty());
}

// With two tile sets and two layouts, only 0 and 1 are valid, and loading does not wrap them as
// NewGame does. Picture 4 is one past the four configured. HeaderCutShort cuts 25 of the 32 bytes
// of header and cells, leaving 7 of the 16 header bytes. The undo cases cut a two-pair entry's
// second pair, or 6 of a one-pair entry's 8 bytes. They also point at (3,0), which holds no tile,
// at column 4 of 4 and at row 2 of 2.
const DamageCase kDamageCases[] = {
    {"TileSetOutOfRange", 2, 1, 5, 4, ValidCells(), {}, 0},
    {"NegativeTileSet", -1, 1, 5, 4, ValidCells(), {}, 0},
    {"LayoutOutOfRange", 0, 2, 5, 4, ValidCells(), {}, 0},
    {"NegativeLayout", 0, -1, 5, 4, ValidCells(), {}, 0},
    {"NegativeSeconds", 0, 1, -3, 4, ValidCells(), {}, 0},
    {"TileCountDisagrees", 0, 1, 5, 6, ValidCells(), {}, 0},
    {"PictureNotConfigured", 0, 1, 5, 4, WithCell(0, {1, 4}), {}, 0},
    {"RemovedPictureNotConfigured", 0, 1, 5, 4, WithCell(2, {0, 200}), {}, 0},
    {"GridCutShort", 0, 1, 5, 4, ValidCells(), {}, 1},
    {"HeaderCutShort", 0, 1, 5, 4, ValidCells(), {}, 16 + 16 - 7},
    {"UndoCountRunsPastTheEnd", 0, 1, 5, 4, ValidCells(), {{{2, 0, 2, 1}, {0, 0, 1, 0}}}, 4},
    {"UndoCountCutShort", 0, 1, 5, 4, ValidCells(), {{{2, 0, 2, 1}}}, 4 + 2},
    {"UndoPairOnAnEmptyCell", 0, 1, 5, 4, ValidCells(), {{{3, 0, 2, 1}}}, 0},
    {"UndoPairOutsideTheGrid", 0, 1, 5, 4, ValidCells(), {{{2, 0, 4, 0}}}, 0},
    {"UndoPairBelowTheGrid", 0, 1, 5, 4, ValidCells(), {{{2, 2, 2, 1}}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Board, DamagedSave, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveGameTest, DamagedContainerIsRefusedWithoutTouchingTheBoard)
{
    PlaySome();
    const int amount = t.board.GetBlockAmount();
    std::vector<uint8_t> file;
    const std::vector<uint8_t> plain = Plain(0, 1, 5, 4, ValidCells(), {});
    // EncodeDataFile builds the container and one of its bytes is changed. WriteFileAtomically
    // writes the bytes as they are, so the damage reaches the file.
    ASSERT_EQ(EncodeDataFile(plain.data(), plain.size(), file), 1);
    file[3] = 'x';
    ASSERT_TRUE(pw::WriteFileAtomically(BlockBord::SaveFilePath(), file.data(), file.size()));
    // An unreadable container is treated like a missing file: LoadGame returns 0 and the board in
    // play stays, unlike DamagedSave, where the plain data is bad.
    EXPECT_EQ(t.board.LoadGame(), 0);
    EXPECT_EQ(t.board.GetBlockAmount(), amount) << "an unreadable file is no file";
}

}  // namespace
