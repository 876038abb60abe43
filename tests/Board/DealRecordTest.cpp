// The deal number of a saved game, kept in its record beside "Save.dat", and Restart: a record
// belongs to one saved game only, damaged or foreign records leave the game without a number, and
// Restart deals the same board again from the start.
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

// An 8 x 6 grid whose inner 6 x 4 block holds 24 tiles, with empty cells all around the border.
CLayout SmallLayout()
{
    return pw::test::LayoutFromRows({"........", ".######.", ".######.", ".######.", ".######.", "........"});
}

// The picture in every cell, -1 for an empty cell, -2 for a removed tile.
std::vector<int> Pictures(const BlockBord& board)
{
    // Reads the grid row by row, so two boards compare equal only if every cell holds the same
    // picture or is empty or removed in the same way.
    std::vector<int> pictures;
    for (const auto& row : board.GetRows())
        for (const CBlock* pBlock : row) pictures.push_back(!pBlock ? -1 : pBlock->m_bRemoved ? -2 : pBlock->m_nType);
    return pictures;
}

// The return value of ReadDataFile is ignored; the tests use an empty result to mean the record is
// absent or cleared.
std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::vector<uint8_t> plain;
    ReadDataFile(path.c_str(), plain);
    return plain;
}

class DealRecordTest : public ::testing::Test {
protected:
    DealRecordTest()
    {
        // Both boards use the same layout, so `other` can load what `t` saved in the shared user
        // directory.
        for (TestBoard* b : {&t, &other}) b->layouts.Add(SmallLayout());
    }
    // Assumes the first listed match can be linked. OnEffectsDone is needed because the fake
    // owner's removal effect would otherwise hold the removal unsettled.
    void RemoveFirstPair(TestBoard& b)
    {
        ASSERT_FALSE(b.board.GetMatches().empty());
        const LineBlock pair = b.board.GetMatches().front();
        std::vector<BoardPoint> turns;
        ASSERT_TRUE(b.board.CanLink(pair.pBlock1, pair.pBlock2, turns));
        b.board.RemovePair(pair.pBlock1, pair.pBlock2, turns);
        b.board.OnEffectsDone();
    }

    pw::test::ScopedUserDir userDir;
    pw::FakeClock clock{1000};
    TestBoard t;
    TestBoard other;
};

TEST_F(DealRecordTest, SavedGameKeepsItsNumberAndHowItWasDealt)
{
    // The loading board is set to the opposite setting, so the flag it reports must come from the
    // record and not from its own setting.
    for (int winnable : {0, 1}) {
        t.board.SetWinnableOnly(winnable);
        t.board.NewGame(1, 0, 4242);
        RemoveFirstPair(t);
        ASSERT_EQ(1, t.board.SaveGame());
        other.board.SetWinnableOnly(1 - winnable);
        ASSERT_EQ(1, other.board.LoadGame());
        EXPECT_EQ(1, other.board.HasDealNumber());
        EXPECT_EQ(4242u, other.board.GetDealNumber());
        EXPECT_EQ(winnable, other.board.IsDealWinnable());
        // Restarted, the loaded game is the deal as first dealt.
        other.board.ResumeGame();
        ASSERT_EQ(1, other.board.Restart());
        // A fresh board dealt with the same number and flag gives the reference; Restart on the
        // loaded game must match it cell for cell.
        TestBoard fresh;
        fresh.layouts.Add(SmallLayout());
        fresh.board.SetWinnableOnly(winnable);
        fresh.board.NewGame(1, 0, 4242);
        EXPECT_EQ(Pictures(fresh.board), Pictures(other.board)) << "winnable " << winnable;
        EXPECT_EQ(1 - winnable, other.board.IsWinnableOnly()) << "the setting itself is left alone";
    }
}

// Whatever is wrong with the record, the saved game still loads, without a number; Restart then
// does nothing.
TEST_F(DealRecordTest, ForeignOrDamagedRecordsLeaveTheGameWithoutANumber)
{
    t.board.NewGame(0, 0, 77);
    ASSERT_EQ(1, t.board.SaveGame());
    // Kept so the end of the test can show that saving again leaves "Save.dat" unchanged.
    const std::vector<uint8_t> save = FileBytes(BlockBord::SaveFilePath());
    const std::vector<uint8_t> good = FileBytes(BlockBord::DealFilePath());
    // 4 bytes version, 4 bytes deal number, 4 bytes flag and an 8-byte digest, as the format test
    // below lays out.
    ASSERT_EQ(20u, good.size());
    const std::string dealPath = BlockBord::DealFilePath();
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> record;
    };
    // Each case changes a single property: the size by one byte, the version byte, the flag at
    // offset 8, or one bit of the digest at offset 12.
    const std::vector<Case> cases = {
        {"missing", [] { return std::vector<uint8_t>(); }},
        {"short", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 1); }},
        {"long",
         [&] {
             auto r = good;
             r.push_back(0);
             return r;
         }},
        {"other version",
         [&] {
             auto r = good;
             r[0] = 2;
             return r;
         }},
        {"flag not 0 or 1",
         [&] {
             auto r = good;
             r[8] = 2;
             return r;
         }},
        {"another save's digest",
         [&] {
             auto r = good;
             r[12] ^= 1;
             return r;
         }},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> record = c.record();
        // Each round writes its record beside the unchanged save and loads again, so only the
        // record differs between rounds.
        ASSERT_EQ(1, WriteDataFile(dealPath.c_str(), record.data(), static_cast<int>(record.size()))) << c.what;
        ASSERT_EQ(1, other.board.LoadGame()) << c.what;
        EXPECT_EQ(0, other.board.HasDealNumber()) << c.what;
        other.board.ResumeGame();
        const std::vector<int> before = Pictures(other.board);
        // Restart refuses without a number and leaves the position as it was.
        EXPECT_EQ(0, other.board.Restart()) << c.what;
        EXPECT_EQ(before, Pictures(other.board)) << c.what;
    }
    // A game saved again without a number writes no record that could be taken for another's.
    ASSERT_EQ(1, other.board.SaveGame());
    EXPECT_TRUE(FileBytes(dealPath).empty());
    EXPECT_EQ(save, FileBytes(BlockBord::SaveFilePath()));
}

TEST_F(DealRecordTest, ClearingTheSaveClearsTheRecord)
{
    t.board.NewGame(0, 0, 5);
    ASSERT_EQ(1, t.board.SaveGame());
    ASSERT_FALSE(FileBytes(BlockBord::DealFilePath()).empty());
    // With 0, SaveOrClear removes the save (LoadGame then fails) along with its record.
    t.board.SaveOrClear(0);
    EXPECT_TRUE(FileBytes(BlockBord::DealFilePath()).empty());
    EXPECT_EQ(0, other.board.LoadGame());
}

TEST_F(DealRecordTest, RestartDealsTheSameBoardWithAFreshClockAndNoHistory)
{
    t.board.SetWinnableOnly(1);
    // No number is given here, so the board picks one; it is read back for comparison after the
    // restart.
    t.board.NewGame(0, 0);
    const uint32_t number = t.board.GetDealNumber();
    const std::vector<int> dealt = Pictures(t.board);
    RemoveFirstPair(t);
    RemoveFirstPair(t);
    // The hint and five seconds on the fake clock leave state behind that Restart must reset:
    // elapsed time and two undo steps.
    t.board.Hint(0);
    clock.Advance(5000);
    t.board.Update();
    ASSERT_GT(t.board.GetClock().GetSeconds(), 0);
    ASSERT_EQ(2u, t.board.GetUndo().size());
    t.board.SetWinnableOnly(0);  // changed during the game: the deal is still the one dealt
    ASSERT_EQ(1, t.board.Restart());
    EXPECT_EQ(dealt, Pictures(t.board));
    EXPECT_EQ(number, t.board.GetDealNumber());
    EXPECT_EQ(0, t.board.GetClock().GetSeconds());
    EXPECT_TRUE(t.board.GetClock().IsRunning());
    EXPECT_TRUE(t.board.GetUndo().empty());
    // Restart also tells the game layer that undo is off, since the history is now empty.
    EXPECT_EQ(0, t.owner.undoCalls.back());
    EXPECT_EQ(0, t.board.IsWinnableOnly());
}

TEST(DealRecordFormat, RoundTripsAndRefusesOtherSizes)
{
    // The largest deal number and a digest with a distinct value in every byte, so any byte out of
    // place shows in the comparison.
    const pw::data::DealRecord record{0xFFFFFFFFu, 1, 0x0123456789ABCDEFull};
    const std::vector<uint8_t> data = pw::data::Encode(record);
    // Version, deal number, winnable flag, digest low word then high word, all little-endian.
    const std::vector<uint8_t> expected = {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                           0x00, 0x00, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
    EXPECT_EQ(expected, data);
    pw::data::DealRecord back;
    ASSERT_TRUE(pw::data::Decode(data.data(), data.size(), back));
    EXPECT_EQ(record.nDealNumber, back.nDealNumber);
    EXPECT_EQ(record.bWinnableOnly, back.bWinnableOnly);
    EXPECT_EQ(record.nSaveDigest, back.nSaveDigest);
    // Both a null buffer and a record one byte short are refused.
    EXPECT_FALSE(pw::data::Decode(nullptr, 0, back));
    EXPECT_FALSE(pw::data::Decode(data.data(), data.size() - 1, back));
}

}  // namespace
