// Redo: an undone removal made again with its effect and sound, free of any time change; the
// history is forgotten by a new removal, a shuffle, a restart or a new game; it is kept with the
// saved game in its own record beside "Save.dat", which only that saved game can use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "Game/Data/private/SideRecord.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "Support/TempDir.h"

using pw::test::TestBoard;

namespace {

// ReadDataFile's return status is ignored; the tests look only at the bytes it leaves in the
// vector.
std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::vector<uint8_t> plain;
    ReadDataFile(path.c_str(), plain);
    return plain;
}

// Removes whichever linkable pair FindMatches lists first. It is used on boards dealt by NewGame,
// whose cells the test does not place by hand. An ASSERT failing here returns only from this
// helper.
void RemoveFirst(TestBoard& b)
{
    b.board.FindMatches();
    ASSERT_FALSE(b.board.GetMatches().empty());
    const LineBlock pair = b.board.GetMatches().front();
    std::vector<BoardPoint> turns;
    ASSERT_TRUE(b.board.CanLink(pair.pBlock1, pair.pBlock2, turns));
    b.board.RemovePair(pair.pBlock1, pair.pBlock2, turns);
}

// A row of three pairs: pictures 0 0 1 1 2 2.
class RedoTest : public ::testing::Test {
public:
    // FindMatches runs once the row is placed, so the board's match list reflects the hand-built
    // tiles before any test removes a pair.
    RedoTest()
    {
        t.Grid(6, 1);
        for (int x = 0; x < 6; ++x) t.Put(x, 0, x / 2);
        t.board.FindMatches();
    }
    // Removes the tiles at columns x1 and x2 of row 0 after asserting that they link. The turns
    // CanLink fills in are handed to RemovePair. The overload taking a TestBoard lets the case
    // lambdas reach the fixture's board.
    void RemoveAt(TestBoard& b, int x1, int x2)
    {
        std::vector<BoardPoint> turns;
        CBlock* p1 = b.board.GetBlock(x1, 0);
        CBlock* p2 = b.board.GetBlock(x2, 0);
        ASSERT_TRUE(b.board.CanLink(p1, p2, turns));
        b.board.RemovePair(p1, p2, turns);
    }
    void RemoveAt(int x1, int x2) { RemoveAt(t, x1, x2); }
    // Dereferences the cell's block without a check; every column of the fixture's row holds a
    // tile.
    bool Removed(int x) const { return t.board.GetBlock(x, 0)->m_bRemoved != 0; }

    // Declared before t, so the clock is built before the board and destroyed after it.
    pw::FakeClock clock{100};
    TestBoard t;
};

TEST_F(RedoTest, RedoRemovesTheUndonePairAgainWithItsEffectAndCostsNoTime)
{
    // Two removals and two undos leave the clock at 10, so each undo here adds 5 seconds; the undo
    // at the end of the test brings it to 15.
    RemoveAt(0, 1);
    RemoveAt(4, 5);
    t.board.Undo();
    t.board.Undo();
    ASSERT_EQ(t.board.GetClock().GetSeconds(), 10);
    ASSERT_EQ(t.board.GetBlockAmount(), 6);
    // Only one entry after two undos: the test expects the owner to hear when redo becomes
    // available, not once per undo.
    EXPECT_EQ(t.owner.redoCalls, (std::vector<int>{1}));
    ASSERT_EQ(t.board.GetRedo().size(), 2u);

    // The owner's logs are emptied so the checks that follow see only what Redo reports.
    t.owner.sounds.clear();
    t.owner.effectPaths.clear();
    t.owner.removals.clear();
    // Newest undone first: the first pair comes off again, then the second.
    EXPECT_EQ(t.board.Redo(), 1);
    EXPECT_TRUE(Removed(0) && Removed(1));
    EXPECT_FALSE(Removed(4) || Removed(5));
    EXPECT_EQ(t.board.GetBlockAmount(), 4);
    EXPECT_EQ(t.board.GetUndo().size(), 1u);
    EXPECT_EQ(t.owner.LastUndo(), 1);
    // One effect path per redo: the stored pair is linked and drawn again, as a first removal
    // would be.
    ASSERT_EQ(t.owner.effectPaths.size(), 1u);
    EXPECT_EQ(t.owner.effectPaths[0], (std::vector<BoardPoint>{{120, 75}, {162, 75}})) << "the link line";
    EXPECT_EQ(t.owner.sounds, (std::vector<pw::board::BoardSound>{pw::board::BoardSound::RemoveBlock}));
    EXPECT_TRUE(t.owner.removals.empty()) << "a redone pair earns no series text";
    EXPECT_EQ(t.owner.redone.size(), 1u);

    EXPECT_EQ(t.board.Redo(), 1);
    EXPECT_TRUE(Removed(4) && Removed(5));
    EXPECT_EQ(t.board.GetBlockAmount(), 2);
    EXPECT_EQ(t.owner.redoCalls.back(), 0) << "nothing left to redo";
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 10) << "the undo penalty stays; redo neither refunds nor charges";
    // A third Redo with nothing left returns 0 and leaves the count at 2.
    EXPECT_EQ(t.board.Redo(), 0);
    EXPECT_EQ(t.board.GetBlockAmount(), 2);

    // Undo takes a redone removal back as it would the original one, penalty and all.
    t.board.Undo();
    // The redone (4,5) is now the newest undo entry, so this undo restores it and charges 5 more
    // seconds, from 10 to 15.
    EXPECT_FALSE(Removed(4) || Removed(5));
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 15);
}

TEST_F(RedoTest, RedoOfTheLastPairCompletesTheGame)
{
    // All three pairs are gone, then the last one is undone and redone, so completion must also
    // come through Redo.
    RemoveAt(0, 1);
    RemoveAt(2, 3);
    RemoveAt(4, 5);
    t.board.Undo();
    ASSERT_EQ(t.board.Redo(), 1);
    // Three updates let the removal run its course before completion is reported; the 5 seconds
    // are the one undo's charge.
    for (int i = 0; i < 3; ++i) t.board.Update();
    EXPECT_EQ(t.owner.completedSeconds, (std::vector<int>{5}));
}

TEST_F(RedoTest, ARedoneTileThatWasSelectedIsNoLongerSelected)
{
    RemoveAt(0, 1);
    t.board.Undo();
    // The click at (110, 60) lands on tile (0, 0) and selects it, as the next assertion checks.
    t.board.OnMouse(110, 60, 1);
    ASSERT_EQ(t.board.GetSelBlock(), t.board.GetBlock(0, 0));
    ASSERT_EQ(t.board.Redo(), 1);
    // Redo drops the selection of a tile it removes and resets the tile's m_nState to 0.
    EXPECT_EQ(t.board.GetSelBlock(), nullptr);
    EXPECT_EQ(t.board.GetBlock(0, 0)->m_nState, 0);
}

TEST_F(RedoTest, HistoryIsForgottenByEveryChangeThatIsNotAnUndo)
{
    // Two of the cases call NewGame(0, 0), which deals from the layout added here.
    t.layouts.Add(pw::test::FullLayout(4, 2, 8));
    struct Case {
        const char* what;
        std::function<void(RedoTest&)> change;
    };
    const std::vector<Case> cases = {
        {"a removal", [](RedoTest& f) { f.RemoveAt(2, 3); }},
        {"a shuffle", [](RedoTest& f) { f.t.board.Shuffle(); }},
        {"a new game", [](RedoTest& f) { f.t.board.NewGame(0, 0); }},
        {"a restart",
         [](RedoTest& f) {
             // A fresh deal gives Restart a game to return to, and the removal and undo on it give
             // that game its own redo history; NewGame alone would already have emptied the
             // history the loop built.
             f.t.board.NewGame(0, 0, 99);
             RemoveFirst(f.t);
             f.t.board.Undo();
             ASSERT_FALSE(f.t.board.GetRedo().empty());
             f.t.board.Restart();
         }},
    };
    // The row is rebuilt for every case, because the previous case may have dealt a new board or
    // shuffled this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.Grid(6, 1);
        for (int x = 0; x < 6; ++x) t.Put(x, 0, x / 2);
        t.board.FindMatches();
        RemoveAt(0, 1);
        t.board.Undo();
        ASSERT_EQ(t.board.GetRedo().size(), 1u);
        c.change(*this);
        EXPECT_TRUE(t.board.GetRedo().empty());
        EXPECT_EQ(t.owner.redoCalls.back(), 0);
        // On an emptied history, Redo must return 0 without touching the tile count.
        const int amount = t.board.GetBlockAmount();
        EXPECT_EQ(t.board.Redo(), 0);
        EXPECT_EQ(t.board.GetBlockAmount(), amount);
    }
}

// The history is kept aside while the computer plays and given back with the board.
TEST_F(RedoTest, HistoryCanBeSetAsideAndGivenBack)
{
    // After (0,1) and (2,3) are removed and the second is undone, the undo depth is 1 and the redo
    // history holds (2,3).
    RemoveAt(0, 1);
    RemoveAt(2, 3);
    t.board.Undo();
    const RedoHistory kept = t.board.GetRedo();
    const size_t depth = t.board.GetUndo().size();
    RemoveAt(4, 5);
    ASSERT_TRUE(t.board.GetRedo().empty());
    // RewindTo goes back to one undo entry, which takes (4,5) back. SetRedo then restores the kept
    // history and tells the owner that redo is available again.
    t.board.RewindTo(depth, 7);
    t.board.SetRedo(kept);
    EXPECT_EQ(t.owner.redoCalls.back(), 1);
    ASSERT_EQ(t.board.Redo(), 1);
    EXPECT_TRUE(Removed(2) && Removed(3));
}

// ---------------------------------------------------------------- saved with the game

class RedoSaveTest : public RedoTest {
protected:
    // Both boards get the same one-row layout and three pictures, so other can load what t saves.
    RedoSaveTest()
    {
        for (TestBoard* b : {&t, &other}) {
            b->layouts.Add(pw::test::FullLayout(6, 1, 6));
            b->board.SetBlockStyleAmount(3);
        }
        // NewGame gives t a real game on layout 0 for the save to refer to; the grid is then
        // rebuilt with known pictures.
        t.board.NewGame(0, 0);
        t.Grid(6, 1);
        // Layout 0 is the full row, so the hand-made row above is what the file describes.
        for (int x = 0; x < 6; ++x) t.Put(x, 0, x / 2);
        t.board.FindMatches();
    }
    // Declared before the boards, so it is built before them and destroyed after them.
    pw::test::ScopedUserDir userDir;
    // A second board loads the files t writes, so each round trip goes through the files and not
    // through t's memory.
    TestBoard other;
};

TEST_F(RedoSaveTest, SavedAndResumedGameCanStillRedo)
{
    // After removals (0,1), (4,5) and (2,3) and two undos, the redo history holds (2,3) and (4,5).
    // (4,5), the pair undone last, is the first to be redone after the load.
    RemoveAt(0, 1);
    RemoveAt(4, 5);
    RemoveAt(2, 3);
    t.board.Undo();
    t.board.Undo();
    ASSERT_EQ(t.board.SaveOrClear(1), 1);
    ASSERT_EQ(other.board.LoadGame(), 1);
    ASSERT_EQ(other.board.GetRedo().size(), 2u);
    other.board.ResumeGame();
    EXPECT_EQ(other.owner.redoCalls.back(), 1);
    // 10 seconds: two undos at 5 each, carried through the save.
    EXPECT_EQ(other.board.GetClock().GetSeconds(), 10);
    ASSERT_EQ(other.board.Redo(), 1);
    EXPECT_TRUE(other.board.GetBlock(4, 0)->m_bRemoved && other.board.GetBlock(5, 0)->m_bRemoved);
    ASSERT_EQ(other.board.Redo(), 1);
    EXPECT_TRUE(other.board.GetBlock(2, 0)->m_bRemoved && other.board.GetBlock(3, 0)->m_bRemoved);
    // (0,1) was never undone, so the two redos leave no tile.
    EXPECT_EQ(other.board.GetBlockAmount(), 0);
    EXPECT_EQ(other.board.GetClock().GetSeconds(), 10);

    // Without a redo history the record is left empty, and so is it when the save is cleared.
    RemoveAt(2, 3);
    ASSERT_EQ(t.board.SaveOrClear(1), 1);
    EXPECT_TRUE(FileBytes(BlockBord::RedoFilePath()).empty());
    t.board.Undo();
    ASSERT_EQ(t.board.SaveOrClear(1), 1);
    EXPECT_FALSE(FileBytes(BlockBord::RedoFilePath()).empty());
    // Passing 0 clears the saved game, and the redo record with it.
    t.board.SaveOrClear(0);
    EXPECT_TRUE(FileBytes(BlockBord::RedoFilePath()).empty());
}

// Whatever is wrong with the record, the saved game loads as it is, with nothing to redo.
TEST_F(RedoSaveTest, ForeignOrDamagedRecordsLeaveNothingToRedo)
{
    // Here (4,5) is the pair left removed, which the "a removed pair" case points at.
    RemoveAt(4, 5);
    RemoveAt(0, 1);
    RemoveAt(2, 3);
    t.board.Undo();
    t.board.Undo();
    // SaveGame writes the save and the redo record. Only the record is rewritten below, so every
    // case loads the same saved game.
    ASSERT_EQ(t.board.SaveGame(), 1);
    const std::vector<uint8_t> good = FileBytes(BlockBord::RedoFilePath());
    // Version, digest (two words), then the entries oldest first, each a count of 1 and its pair:
    // (2, 0)-(3, 0) at 16, (0, 0)-(1, 0) at 24. Cells 4 and 5 hold a removed pair.
    ASSERT_EQ(good.size(), 12u + 2u * 8u);
    const std::string path = BlockBord::RedoFilePath();
    struct Case {
        const char* what;
        size_t entries;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Byte 12 is the first entry's count. Bytes 16 to 19 hold its first cell's column and row,
    // then its second cell's. So 6 is one column past the grid, row 1 is one row past it, and
    // column 1 pairs picture 0 at (1,0) with picture 1 at (3,0).
    const std::vector<Case> cases = {
        {"intact", 2, [](std::vector<uint8_t>&) {}},
        {"missing", 0, [](std::vector<uint8_t>& r) { r.clear(); }},
        {"cut in a pair", 0, [](std::vector<uint8_t>& r) { r.pop_back(); }},
        {"other version", 0, [](std::vector<uint8_t>& r) { r[0] = 2; }},
        {"another save's digest", 0, [](std::vector<uint8_t>& r) { r[4] ^= 1; }},
        {"empty entry", 0, [](std::vector<uint8_t>& r) { r[12] = 0; }},
        {"column outside the grid", 0, [](std::vector<uint8_t>& r) { r[16] = 6; }},
        {"row outside the grid", 0, [](std::vector<uint8_t>& r) { r[17] = 1; }},
        {"two pictures", 0, [](std::vector<uint8_t>& r) { r[18] = 1; }},
        {"a removed pair", 0,
         [](std::vector<uint8_t>& r) {
             // Points the first entry at (4,0)-(5,0), a pair already removed in the saved game.
             r[16] = 4;
             r[18] = 5;
         }},
        {"a tile twice", 0,
         [](std::vector<uint8_t>& r) {
             // Points the second entry at (2,0)-(3,0), the same pair the first entry holds.
             r[24] = 2;
             r[26] = 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> record = good;
        c.damage(record);
        // Only the record is overwritten; Save.dat stays as SaveGame wrote it.
        ASSERT_EQ(WriteDataFile(path.c_str(), record.data(), static_cast<int>(record.size())), 1);
        ASSERT_EQ(other.board.LoadGame(), 1) << "the saved game itself is sound";
        EXPECT_EQ(other.board.GetRedo().size(), c.entries);
        // Four tiles in every case: (4,5) stays removed whatever the record holds.
        EXPECT_EQ(other.board.GetBlockAmount(), 4);
    }
}

TEST(RedoRecordFormat, RoundTripsAndRefusesWhatItCannotHold)
{
    pw::data::RedoRecord record;
    // A digest with distinct bytes, so the expected bytes show the order in which its words are
    // written.
    record.nSaveDigest = 0x0123456789ABCDEFull;
    // Two entries, of one pair and of two pairs, so the written counts differ.
    record.vecEntries = {{{1, 2, 3, 4}}, {{5, 6, 7, 8}, {9, 10, 11, 12}}};
    const std::vector<uint8_t> data = pw::data::Encode(record);
    // Version, digest low word then high word, then each entry's pair count and its cells.
    const std::vector<uint8_t> expected = {0x01, 0x00, 0x00, 0x00, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23,
                                           0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x02, 0x00,
                                           0x00, 0x00, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C};
    EXPECT_EQ(expected, data);
    pw::data::RedoRecord back;
    ASSERT_TRUE(pw::data::Decode(data.data(), data.size(), back));
    EXPECT_EQ(back.nSaveDigest, record.nSaveDigest);
    EXPECT_EQ(back.vecEntries, record.vecEntries);
    // Decode refuses no data, 11 bytes (one short of the 12-byte header), and the full record less
    // its last byte.
    EXPECT_FALSE(pw::data::Decode(nullptr, 0, back));
    EXPECT_FALSE(pw::data::Decode(data.data(), 11, back));
    EXPECT_FALSE(pw::data::Decode(data.data(), data.size() - 1, back));
    std::vector<uint8_t> negative = data;
    // Bytes 12 to 15 are the first entry's count; all 0xFF makes it negative, and Decode refuses
    // it.
    negative[12] = 0xFF;
    negative[13] = negative[14] = negative[15] = 0xFF;
    EXPECT_FALSE(pw::data::Decode(negative.data(), negative.size(), back));
}

}  // namespace
