// Fuzz target: the statistics loaded from a "Stats.dat" of arbitrary contents, then updated and
// written. The first byte chooses the form: odd takes the rest as the file's bytes; even wraps
// the rest, behind the statistics' own tag and version, as the plain data of a well-formed data
// file (blocks stored raw) so that the records and their checks are exercised.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Game/Data/GameStats.h"
#include "FuzzScratch.h"

namespace {

constexpr int kLayouts = 3;

std::string PrepareFolder()
{
    pw::fuzz::UseScratchUserDir("stats");
    return CGameStats::StatsFilePath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = PrepareFolder();
    if (size == 0) return 0;
    if (data[0] & 1) {
        pw::fuzz::WriteBytes(path, data + 1, size - 1);
    } else {
        std::vector<uint8_t> plain(std::begin(CGameStats::kTag), std::end(CGameStats::kTag));
        if (data[0] & 2) {
            // The version and a record count that matches the length, so that most inputs reach
            // the records' own checks.
            const size_t records = (size - 1) / CGameStats::kRecordBytes;
            const uint8_t head[8] = {
                static_cast<uint8_t>(CGameStats::kVersion), 0, 0, 0, static_cast<uint8_t>(records & 0xFF),
                static_cast<uint8_t>(records >> 8),         0, 0};
            plain.insert(plain.end(), head, head + 8);
        }
        plain.insert(plain.end(), data + 1, data + size);
        std::vector<uint8_t> file;
        if (!pw::fuzz::RawDataFile(plain.data(), plain.size(), file)) return 0;
        pw::fuzz::WriteBytes(path, file.data(), file.size());
    }
    CGameStats stats;
    stats.Load(kLayouts);
    if (stats.GetRecordCount() < kLayouts || stats.GetRecordCount() > CGameStats::kMaxRecords) std::abort();
    for (int layout = 0; layout < stats.GetRecordCount(); ++layout) {
        const CGameStats::Record& r = stats.Get(layout);
        if (r.nStarted < 0 || r.nFinished < 0 || r.AverageSeconds() < 0 || r.nBestSeconds > r.nLastSeconds)
            std::abort();
    }
    // Updates write the file: only one input in eight tries them.
    if ((data[0] & 0x1C) == 0) {
        const int layout = static_cast<int>(size);
        stats.OnStarted(layout);
        stats.OnHint(layout);
        stats.OnFinished(layout, static_cast<int>(data[size - 1]) * 7);
        stats.OnAbandoned(layout + 1);
        const CGameStats::Record before = stats.Get(layout);
        CGameStats reread;
        reread.Load(kLayouts);
        // What was written reads back, unless the file was of a later version and kept.
        if (stats.Save() == 1 && !(reread.Get(layout) == before)) std::abort();
    }
    return 0;
}
