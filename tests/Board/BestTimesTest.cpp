// The best-times tables: ordering, equal times, a full table, clearing, names and the file.
#include <gtest/gtest.h>

#include "Game/Data/BestTimes.h"
#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "Support/TempDir.h"

namespace {

// Gathers the seconds of every slot of one layout's table in slot order, so empty slots show as 0
// and the vector always has GetEntryCount() items (ten in these tests).
std::vector<int> Times(const CBestTimes& times, int layout)
{
    std::vector<int> result;
    for (int i = 0; i < times.GetEntryCount(); ++i) result.push_back(times.GetEntry(layout, i).nSeconds);
    return result;
}

// Each test gets its own user directory, so no score file is left over from another test, and a
// table loaded for three layouts.
class BestTimesTest : public ::testing::Test {
protected:
    BestTimesTest() { times.Load(3); }
    pw::test::ScopedUserDir userDir;
    CBestTimes times;
};

TEST_F(BestTimesTest, EntriesAreKeptFastestFirst)
{
    // Insert returns the position taken: 300 goes to slot 0, 200 pushes it down to slot 0, and 250
    // falls between them at slot 1.
    EXPECT_EQ(times.Insert(1, "A", 300), 0);
    EXPECT_EQ(times.Insert(1, "B", 200), 0);
    EXPECT_EQ(times.Insert(1, "C", 250), 1);
    EXPECT_EQ(Times(times, 1), (std::vector<int>{200, 250, 300, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(times.GetEntry(1, 0).strName, "B");
    // The index 11 wraps to 11 mod 10 = 1, and layout 4 wraps to 4 mod 3 = 1; likewise -2 becomes
    // 1 (-2 + 3) and entry -9 becomes 1 (-9 + 10).
    EXPECT_EQ(times.GetEntry(1, 11).strName, "C") << "entry numbers wrap at 10";
    EXPECT_EQ(times.GetEntry(4, 0).strName, "B") << "layout numbers wrap at the table count";
    EXPECT_EQ(times.GetEntry(-2, 0).strName, "B") << "negative layout numbers wrap from the end";
    EXPECT_EQ(times.GetEntry(1, -9).strName, "C") << "negative entry numbers too";
    // Layout -1 wraps to the last table, 2, which the next line reads back.
    EXPECT_EQ(times.Insert(-1, "E", 400), 0);
    EXPECT_EQ(times.GetEntry(2, 0).strName, "E");
    // D's 250 equals C's 250, so D lands after C at slot 2 and C stays at slot 1.
    EXPECT_EQ(times.Insert(1, "D", 250), 2) << "an equal time goes after";
    EXPECT_EQ(times.GetEntry(1, 1).strName, "C");
}

TEST_F(BestTimesTest, AFullTableTakesOnlyFasterTimes)
{
    // Fills the table with 100, 110, ... 190, so the slowest slot holds 190.
    for (int i = 0; i < 10; ++i) times.Insert(0, "P" + std::to_string(i), 100 + 10 * i);
    // A time equal to the slowest does not qualify; Insert then returns 10, one past the last
    // slot, meaning nothing was entered.
    EXPECT_EQ(times.Qualifies(0, 190), 0);
    EXPECT_EQ(times.Insert(0, "Same", 190), 10);
    EXPECT_EQ(times.Qualifies(0, 189), 1);
    // 189 beats 190, so it drops 190 off the end and takes slot 9, while slot 8 still holds 180.
    EXPECT_EQ(times.Insert(0, "Faster", 189), 9);
    EXPECT_EQ(times.GetEntry(0, 9).strName, "Faster");
    EXPECT_EQ(times.GetEntry(0, 8).nSeconds, 180);
    EXPECT_EQ(times.Qualifies(1, 100000), 1) << "an empty last entry always qualifies";
}

TEST_F(BestTimesTest, ClearTableLeavesOtherLayouts)
{
    times.Insert(0, "A", 10);
    times.Insert(2, "B", 20);
    // Clearing also writes the file, which the reload shows: layout 2 keeps B while layout 0 stays
    // empty.
    times.ClearTable(0);
    EXPECT_EQ(times.GetEntry(0, 0).nSeconds, 0);
    EXPECT_EQ(times.GetEntry(0, 0).strName, "");
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(reloaded.GetEntry(2, 0).strName, "B");
    EXPECT_EQ(reloaded.GetEntry(0, 0).nSeconds, 0);
}

TEST_F(BestTimesTest, LongNamesAreCutTo32Characters)
{
    const std::string name(40, 'n');
    times.Insert(0, name, 50);
    // The name is cut to 32 characters both in memory and in the saved file.
    EXPECT_EQ(times.GetEntry(0, 0).strName, std::string(32, 'n'));
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(reloaded.GetEntry(0, 0).strName, std::string(32, 'n'));
}

TEST_F(BestTimesTest, FileLayoutIsFortyBytesPerEntry)
{
    // 0x050403 is 328707 seconds, under the limit, and makes the little-endian byte order visible.
    // Layout 1's first entry starts at 400 because each table is 10 entries of 40 bytes.
    times.Insert(1, "Ann", 0x050403);
    std::vector<uint8_t> plain;
    ASSERT_EQ(ReadDataFile(CBestTimes::ScoreFilePath().c_str(), plain), 1);
    ASSERT_EQ(plain.size(), 3u * 400u);
    const uint8_t* entry = plain.data() + 400;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry)), "Ann");
    // The name field fills bytes 0 to 35 and is zero-padded after "Ann"; the time takes bytes 36
    // to 39.
    for (int i = 3; i < 36; ++i) EXPECT_EQ(entry[i], 0) << i;
    EXPECT_EQ(entry[36], 0x03);
    EXPECT_EQ(entry[38], 0x05);
    EXPECT_EQ(entry[39], 0x00);
}

TEST_F(BestTimesTest, WrongSizeFileIsReplacedByEmptyTables)
{
    // The file holds three tables (1200 bytes); loading for four expects 1600 bytes, so the size
    // check fails and empty tables are loaded and written back.
    times.Insert(0, "A", 10);
    CBestTimes moreLayouts;
    moreLayouts.Load(4);
    EXPECT_EQ(moreLayouts.GetTableCount(), 4);
    EXPECT_EQ(moreLayouts.GetEntry(0, 0).nSeconds, 0);
    std::vector<uint8_t> plain;
    ASSERT_EQ(ReadDataFile(CBestTimes::ScoreFilePath().c_str(), plain), 1);
    EXPECT_EQ(plain.size(), 4u * 400u) << "rewritten with empty tables";
    EXPECT_EQ(plain[36], 0);
}

TEST_F(BestTimesTest, UnreadableFileGivesEmptyTables)
{
    times.Insert(0, "A", 10);
    // Eleven arbitrary bytes are written around the data-file reader, so that ReadDataFile rejects
    // them.
    ASSERT_TRUE(pw::WriteFileAtomically(CBestTimes::ScoreFilePath(), "qvt\0garbage", 11));
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(reloaded.GetEntry(0, 0).nSeconds, 0);
}

TEST_F(BestTimesTest, NameFieldWithoutTerminatorStaysInside)
{
    // Every byte before the time is a letter; the times themselves are sound.
    std::vector<uint8_t> plain(3 * 400, 0);
    // The first 36 bytes of each 40-byte entry become 'x' with no terminator. The last four stay
    // zero, so every time is 0 and in range.
    for (size_t entry = 0; entry < plain.size(); entry += 40)
        std::fill_n(plain.begin() + static_cast<long>(entry), 36, 'x');
    ASSERT_EQ(WriteDataFile(CBestTimes::ScoreFilePath().c_str(), plain.data(), static_cast<int>(plain.size())), 1);
    CBestTimes reloaded;
    reloaded.Load(3);
    // The reader stops at 32 characters instead of running on into the time bytes.
    EXPECT_EQ(reloaded.GetEntry(0, 0).strName, std::string(32, 'x'));
}

// Collects names only up to the first slot whose time is 0, so the result lists the filled entries
// alone.
std::vector<std::string> Names(const CBestTimes& times, int layout)
{
    std::vector<std::string> result;
    for (int i = 0; i < times.GetEntryCount() && times.GetEntry(layout, i).nSeconds != 0; ++i)
        result.push_back(times.GetEntry(layout, i).strName);
    return result;
}

// Two tables over one file, each loaded before the other wrote: what either enters survives.
TEST_F(BestTimesTest, TwoWritersKeepEachOthersEntries)
{
    // Both objects are loaded before either one writes, so each starts from an empty file.
    CBestTimes other;
    other.Load(3);
    EXPECT_EQ(times.Insert(1, "Ann", 300), 0);
    EXPECT_EQ(other.Insert(1, "Bob", 200), 0);
    EXPECT_EQ(other.Insert(2, "Cy", 50), 0);
    // Insert reads the file before it writes, so Bob's 200 from the other object ranks ahead of
    // Dee's 250.
    EXPECT_EQ(times.Insert(1, "Dee", 250), 1) << "the position counts the other writer's faster time";
    // Entries are not matched by name and time: the second Bob is added next to the first.
    EXPECT_EQ(times.Insert(1, "Bob", 200), 1) << "the same name and time entered again is a new entry";
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(Names(reloaded, 1), (std::vector<std::string>{"Bob", "Bob", "Dee", "Ann"}));
    EXPECT_EQ(Times(reloaded, 1), (std::vector<int>{200, 200, 250, 300, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Names(reloaded, 2), (std::vector<std::string>{"Cy"}));
    // times never inserted into layout 2, but its own write merged in Cy from the file.
    EXPECT_EQ(Names(times, 2), (std::vector<std::string>{"Cy"})) << "a write also refreshes the table in memory";
}

TEST_F(BestTimesTest, AClearByOneWriterIsNotUndoneByTheOther)
{
    times.Insert(0, "A", 10);
    times.Insert(0, "B", 20);
    CBestTimes other;
    other.Load(3);
    // The clear and C's insert come after times loaded, so if times wrote its stale memory on the
    // next line, A and B would come back.
    other.ClearTable(0);
    other.Insert(0, "C", 30);
    times.Insert(2, "D", 40);
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(Names(reloaded, 0), (std::vector<std::string>{"C"}));
    EXPECT_EQ(Names(reloaded, 2), (std::vector<std::string>{"D"}));
}

TEST_F(BestTimesTest, MergedEntriesStillKeepOnlyTheTenFastest)
{
    CBestTimes other;
    other.Load(3);
    for (int i = 0; i < 10; ++i) {
        // times enters the even values 100 to 118 and other the odd values 101 to 119. Merging the
        // twenty keeps 100 to 109.
        times.Insert(0, "T" + std::to_string(i), 100 + 2 * i);
        other.Insert(0, "O" + std::to_string(i), 101 + 2 * i);
    }
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(Times(reloaded, 0), (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
}

TEST_F(BestTimesTest, ADamagedFileAtWriteTimeIsReplacedByTheTableInMemory)
{
    times.Insert(0, "A", 10);
    // The file is damaged between two writes, so the second Insert finds nothing to merge with and
    // writes its memory (A) plus B.
    ASSERT_TRUE(pw::WriteFileAtomically(CBestTimes::ScoreFilePath(), "qvt\0garbage", 11));
    times.Insert(0, "B", 20);
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(Names(reloaded, 0), (std::vector<std::string>{"A", "B"}));
}

// The largest time the table can show is 99:59:59.
constexpr int32_t kLongestTime = 99 * 3600 + 59 * 60 + 59;

// A well-formed file whose one entry of layout 1 holds the given time.
void WriteFileWithTime(int32_t seconds)
{
    // Encodes a well-formed table with "Kept" in layout 0, then edits layout 1's first entry at
    // offset 400: its name becomes 'X' and its time is written to bytes 36 to 39.
    CBestTimes writer;
    writer.Load(3);
    writer.Insert(0, "Kept", 10);
    std::vector<uint8_t> plain = writer.Encode();
    uint8_t* entry = plain.data() + 400;
    entry[0] = 'X';
    // Converting to uint32_t first makes the shifts well defined for negative values: -1 becomes
    // the bytes FF FF FF FF.
    for (int i = 0; i < 4; ++i) entry[36 + i] = static_cast<uint8_t>(static_cast<uint32_t>(seconds) >> (8 * i));
    ASSERT_EQ(WriteDataFile(CBestTimes::ScoreFilePath().c_str(), plain.data(), static_cast<int>(plain.size())), 1);
}

class ImpossibleTime : public ::testing::TestWithParam<int32_t> {
protected:
    pw::test::ScopedUserDir userDir;
};

TEST_P(ImpossibleTime, MakesTheFileDamagedAndItIsReplacedByEmptyTables)
{
    WriteFileWithTime(GetParam());
    CBestTimes reloaded;
    reloaded.Load(3);
    // One time out of range condemns the whole file, so even layout 0's "Kept" is lost and all 30
    // slots read 0.
    for (int layout = 0; layout < 3; ++layout) EXPECT_EQ(Times(reloaded, layout), std::vector<int>(10, 0)) << layout;
    std::vector<uint8_t> plain;
    ASSERT_EQ(ReadDataFile(CBestTimes::ScoreFilePath().c_str(), plain), 1);
    EXPECT_EQ(plain, std::vector<uint8_t>(3 * 400, 0)) << "rewritten with empty tables";
}

// Two of these values lie below zero and two lie above 359999 seconds (99:59:59).
INSTANTIATE_TEST_SUITE_P(Board, ImpossibleTime, ::testing::Values(-1, INT32_MIN, kLongestTime + 1, INT32_MAX));

TEST_F(BestTimesTest, TheLongestShownTimeLoads)
{
    // The limit itself is accepted, and the rest of the file survives along with it.
    WriteFileWithTime(kLongestTime);
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(reloaded.GetEntry(1, 0).nSeconds, kLongestTime);
    EXPECT_EQ(reloaded.GetEntry(0, 0).strName, "Kept");
}

TEST_F(BestTimesTest, TimesTheTableCannotShowAreNotEntered)
{
    // -5 and 360000 both fail Qualifies, and Insert returns 10 for both, so nothing is stored.
    for (const int seconds : {-5, kLongestTime + 1}) {
        EXPECT_EQ(times.Qualifies(0, seconds), 0) << seconds;
        EXPECT_EQ(times.Insert(0, "Never", seconds), 10) << seconds;
    }
    // Slow takes slot 0 because neither rejected time was kept.
    EXPECT_EQ(times.Insert(0, "Slow", kLongestTime), 0);
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(reloaded.GetEntry(0, 0).strName, "Slow") << "the file holding it is not damaged";
}

}  // namespace
