// The best-times tables: ordering, equal times, a full table, clearing, names and the file.
#include <gtest/gtest.h>

#include "Game/Data/BestTimes.h"
#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "Support/TempDir.h"

namespace {

std::vector<int> Times(const CBestTimes& times, int layout)
{
    std::vector<int> result;
    for (int i = 0; i < times.GetEntryCount(); ++i)
        result.push_back(times.GetEntry(layout, i).nSeconds);
    return result;
}

class BestTimesTest : public ::testing::Test {
protected:
    BestTimesTest() { times.Load(3); }
    pw::test::ScopedUserDir userDir;
    CBestTimes times;
};

TEST_F(BestTimesTest, EntriesAreKeptFastestFirst)
{
    EXPECT_EQ(times.Insert(1, "A", 300), 0);
    EXPECT_EQ(times.Insert(1, "B", 200), 0);
    EXPECT_EQ(times.Insert(1, "C", 250), 1);
    EXPECT_EQ(Times(times, 1), (std::vector<int>{200, 250, 300, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(times.GetEntry(1, 0).strName, "B");
    EXPECT_EQ(times.GetEntry(1, 11).strName, "C") << "entry numbers wrap at 10";
    EXPECT_EQ(times.GetEntry(4, 0).strName, "B") << "layout numbers wrap at the table count";
    EXPECT_EQ(times.Insert(1, "D", 250), 2) << "an equal time goes after";
    EXPECT_EQ(times.GetEntry(1, 1).strName, "C");
}

TEST_F(BestTimesTest, AFullTableTakesOnlyFasterTimes)
{
    for (int i = 0; i < 10; ++i)
        times.Insert(0, "P" + std::to_string(i), 100 + 10 * i);
    EXPECT_EQ(times.Qualifies(0, 190), 0);
    EXPECT_EQ(times.Insert(0, "Same", 190), 10);
    EXPECT_EQ(times.Qualifies(0, 189), 1);
    EXPECT_EQ(times.Insert(0, "Faster", 189), 9);
    EXPECT_EQ(times.GetEntry(0, 9).strName, "Faster");
    EXPECT_EQ(times.GetEntry(0, 8).nSeconds, 180);
    EXPECT_EQ(times.Qualifies(1, 100000), 1) << "an empty last entry always qualifies";
}

TEST_F(BestTimesTest, ClearTableLeavesOtherLayouts)
{
    times.Insert(0, "A", 10);
    times.Insert(2, "B", 20);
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
    EXPECT_EQ(times.GetEntry(0, 0).strName, std::string(32, 'n'));
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(reloaded.GetEntry(0, 0).strName, std::string(32, 'n'));
}

TEST_F(BestTimesTest, FileLayoutIsFortyBytesPerEntry)
{
    times.Insert(1, "Ann", 0x01020304);
    std::vector<uint8_t> plain;
    ASSERT_EQ(ReadDataFile(CBestTimes::ScoreFilePath().c_str(), plain), 1);
    ASSERT_EQ(plain.size(), 3u * 400u);
    const uint8_t* entry = plain.data() + 400;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry)), "Ann");
    for (int i = 3; i < 36; ++i)
        EXPECT_EQ(entry[i], 0) << i;
    EXPECT_EQ(entry[36], 0x04);
    EXPECT_EQ(entry[39], 0x01);
}

TEST_F(BestTimesTest, WrongSizeFileIsReplacedByEmptyTables)
{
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
    ASSERT_TRUE(pw::WriteFileAtomically(CBestTimes::ScoreFilePath(), "qvt\0garbage", 11));
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(reloaded.GetEntry(0, 0).nSeconds, 0);
}

TEST_F(BestTimesTest, NameFieldWithoutTerminatorStaysInside)
{
    std::vector<uint8_t> plain(3 * 400, 'x');
    ASSERT_EQ(WriteDataFile(CBestTimes::ScoreFilePath().c_str(), plain.data(), static_cast<int>(plain.size())), 1);
    CBestTimes reloaded;
    reloaded.Load(3);
    EXPECT_EQ(reloaded.GetEntry(0, 0).strName, std::string(32, 'x'));
}

}  // namespace
