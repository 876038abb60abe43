// The statistics per layout: what each moment of a game counts, and their file: written through
// the codec, read back, and refused (treated as missing, logged) whenever it is damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Game/Data/GameStats.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "Support/TempDir.h"

namespace {

using Record = CGameStats::Record;

// Each test gets its own user folder and statistics loaded for three layouts. The helpers read and
// write the statistics file's plain bytes through the data-file codec, and collect the error logs.
class GameStatsTest : public ::testing::Test {
protected:
    GameStatsTest() { stats.Load(3); }

    // The text of every log file written in the user folder.
    std::string LogText() const
    {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(userDir.Dir().Path()))
            if (entry.path().filename().string().rfind("error", 0) == 0)
                text += userDir.Dir().Read(entry.path().filename().string());
        return text;
    }
    std::vector<uint8_t> PlainOfFile() const
    {
        std::vector<uint8_t> data;
        // ReadDataFile returns 1 when it decodes the file.
        EXPECT_EQ(ReadDataFile(CGameStats::StatsFilePath().c_str(), data), 1);
        return data;
    }
    void WritePlain(const std::vector<uint8_t>& data) const
    {
        ASSERT_EQ(WriteDataFile(CGameStats::StatsFilePath().c_str(), data.data(), static_cast<int>(data.size())), 1);
    }

    pw::test::ScopedUserDir userDir;
    CGameStats stats;
};

// Finished times 300, 200, 251 and 400 sum to 1151, with best 200 and last 400. The first three
// finishes in a row set the best streak to 3, the abandon ends that streak, and the last finish
// starts a new streak of 1.
TEST_F(GameStatsTest, EachMomentOfAGameCounts)
{
    stats.OnStarted(1);
    stats.OnHint(1);
    stats.OnHint(1);
    stats.OnShuffle(1);
    stats.OnUndo(1);
    stats.OnFinished(1, 300);
    stats.OnStarted(1);
    stats.OnFinished(1, 200);
    stats.OnStarted(1);
    stats.OnFinished(1, 251);
    stats.OnStarted(1);
    stats.OnAbandoned(1);
    stats.OnStarted(1);
    stats.OnFinished(1, 400);

    Record expected;
    expected.nStarted = 5;
    expected.nFinished = 4;
    expected.nAbandoned = 1;
    expected.nBestSeconds = 200;
    expected.nLastSeconds = 400;
    expected.nTotalSeconds = 1151;
    expected.nStreak = 1;
    expected.nBestStreak = 3;
    expected.nHints = 2;
    expected.nShuffles = 1;
    expected.nUndos = 1;
    EXPECT_EQ(stats.Get(1), expected);
    EXPECT_EQ(stats.Get(1).AverageSeconds(), 288) << "1151 / 4 = 287.75, rounded";
    EXPECT_EQ(stats.Get(0), Record{}) << "other layouts are untouched";
    // Layout 4 of 3 records wraps to 4 mod 3 = 1.
    EXPECT_EQ(stats.Get(4), expected) << "layout numbers wrap as the best times' do";
    EXPECT_EQ(Record{}.AverageSeconds(), 0);

    CGameStats again;
    // A second object loading the file sees the same record, so starts and finishes write the file
    // as they happen.
    again.Load(3);
    EXPECT_EQ(again.Get(1), expected) << "the moments and the tools used reach the file";
}

TEST_F(GameStatsTest, ToolsAreWrittenWithTheNextWrite)
{
    stats.OnStarted(0);
    stats.OnUndo(0);
    {
        CGameStats other;
        other.Load(3);
        EXPECT_EQ(other.Get(0).nUndos, 0) << "a click on Undo does not write the file";
    }
    // Save writes the pending undo count and returns 1.
    EXPECT_EQ(stats.Save(), 1);
    CGameStats other;
    other.Load(3);
    EXPECT_EQ(other.Get(0).nUndos, 1);
}

TEST_F(GameStatsTest, AMissingFileGivesZeroRecordsQuietly)
{
    EXPECT_EQ(stats.GetRecordCount(), 3);
    for (int layout = 0; layout < 3; ++layout) EXPECT_EQ(stats.Get(layout), Record{});
    EXPECT_EQ(LogText(), "");
    // Loading when no file exists creates nothing.
    EXPECT_FALSE(std::filesystem::exists(CGameStats::StatsFilePath())) << "reading writes nothing";
}

TEST_F(GameStatsTest, RecordsOfLayoutsNoLongerConfiguredAreKept)
{
    CGameStats wide;
    wide.Load(5);
    // This start writes a file of five records.
    wide.OnStarted(4);
    stats.Load(3);
    // The count becomes the larger of the file's records and the layouts asked for, so the two
    // extra records survive.
    EXPECT_EQ(stats.GetRecordCount(), 5);
    stats.OnStarted(0);
    CGameStats again;
    again.Load(2);
    // Layout 4's record is still in the file after a load asking for only two layouts and a write
    // through that object.
    EXPECT_EQ(again.Get(4).nStarted, 1);
    EXPECT_EQ(again.Get(0).nStarted, 1);
    CGameStats more;
    more.Load(7);
    EXPECT_EQ(more.GetRecordCount(), 7) << "added layouts start from zero";
    EXPECT_EQ(more.Get(6), Record{});
}

// Every way a file can be damaged: the statistics start from zero as if there were no file, the
// log says why, and the next write replaces the file.
TEST_F(GameStatsTest, DamagedFilesAreRefusedAndLogged)
{
    stats.OnStarted(2);
    stats.OnFinished(2, 90);
    const std::vector<uint8_t> good = PlainOfFile();
    // A good file is a header followed by one fixed-size record per layout.
    ASSERT_EQ(good.size(), CGameStats::kHeaderBytes + 3 * CGameStats::kRecordBytes);
    const size_t record2 = CGameStats::kHeaderBytes + 2 * CGameStats::kRecordBytes;
    // The at helper builds a damage that overwrites one byte at the given offset.
    auto at = [](size_t offset, uint8_t value) { return [=](std::vector<uint8_t>& d) { d[offset] = value; }; };
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"wrong tag", at(0, 'X')},
        {"older version", at(4, 0)},
        {"no records",
         [](std::vector<uint8_t>& d) {
             d.resize(CGameStats::kHeaderBytes);
             d[8] = 0;
         }},
        {"count beyond the data", at(8, 4)},
        {"one byte short", [](std::vector<uint8_t>& d) { d.pop_back(); }},
        {"one byte more", [](std::vector<uint8_t>& d) { d.push_back(0); }},
        {"negative count of starts", at(record2 + 3, 0x80)},
        {"best time above the last", at(record2 + 12, 91)},
        {"finished, total below the best", at(record2 + 20, 10)},
        {"best streak above the finished games", at(record2 + 32, 2)},
        {"streak above the best streak", at(record2 + 28, 2)},
        {"a time with no finished game", at(CGameStats::kHeaderBytes + 16, 5)},
        {"short header", [](std::vector<uint8_t>& d) { d.resize(6); }},
    };
    // Each case starts from the good bytes and changes one thing, so every case is refused on its
    // own account.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        WritePlain(bad);
        const std::string logBefore = LogText();
        CGameStats loaded;
        loaded.Load(3);
        EXPECT_EQ(loaded.Get(2), Record{});
        // Every refusal adds to the log and names the statistics file.
        EXPECT_GT(LogText().size(), logBefore.size());
        EXPECT_NE(LogText().find("Stats.dat"), std::string::npos);
        // This start writes over the damaged file, and a fresh load then reads it back.
        loaded.OnStarted(0);
        CGameStats reread;
        reread.Load(3);
        EXPECT_EQ(reread.Get(0).nStarted, 1) << "the next write replaces the damaged file";
    }

    // Bytes that are not a data file at all, and an empty file.
    for (const std::string& bytes : {std::string("qvt\0garbage", 11), std::string()}) {
        // These bytes are written raw, bypassing the codec, so the file fails to decode at all.
        userDir.Dir().Write("Stats.dat", bytes);
        CGameStats loaded;
        loaded.Load(3);
        EXPECT_EQ(loaded.Get(0), Record{});
    }
}

TEST_F(GameStatsTest, AFileOfALaterVersionIsNeverOverwritten)
{
    stats.OnStarted(0);
    std::vector<uint8_t> later = PlainOfFile();
    // Raising the version byte and appending a byte makes the file look like a later version.
    later[4] = 2;
    later.push_back(7);  // a later version may hold more
    WritePlain(later);
    CGameStats loaded;
    loaded.Load(3);
    EXPECT_EQ(loaded.Get(0), Record{});
    EXPECT_NE(LogText().find("newer"), std::string::npos);
    loaded.OnStarted(0);
    loaded.OnFinished(0, 50);
    // Save refuses with 0, and the file's bytes stay exactly as written.
    EXPECT_EQ(loaded.Save(), 0);
    EXPECT_EQ(PlainOfFile(), later);
}

TEST_F(GameStatsTest, EncodeDecodeRoundTrip)
{
    stats.OnStarted(0);
    stats.OnFinished(0, 0x7FFFFFFF);
    stats.OnStarted(0);
    stats.OnFinished(0, 0x7FFFFFFF);
    // Two maximal 32-bit times sum to 4294967294, which fits only in the 64-bit total.
    EXPECT_EQ(stats.Get(0).nTotalSeconds, int64_t{2} * 0x7FFFFFFF) << "the total does not overflow";
    CGameStats copy;
    copy.Load(1);
    // Decode returns true when it accepts the bytes. Encoding the copy again must give identical
    // bytes.
    ASSERT_TRUE(copy.Decode(stats.Encode()));
    EXPECT_EQ(copy.Get(0), stats.Get(0));
    EXPECT_EQ(copy.Encode(), stats.Encode());
}

}  // namespace
