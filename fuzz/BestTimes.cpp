// Fuzz target: the best-times table loaded from a "Score.dat" of arbitrary contents, then used.
// The first byte chooses the form: odd takes the rest as the file's bytes; even wraps the
// rest as the plain data of a well-formed data file so the table layout itself is exercised.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Data/BestTimes.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/File/Compress.h"

namespace {

// The scratch folder goes when the process ends, so replays leave nothing behind.
std::string g_scratchDir;
void RemoveScratchDir()
{
    std::error_code ignored;
    if (!g_scratchDir.empty())
        std::filesystem::remove_all(g_scratchDir, ignored);
}

// Three layouts: the plain data of a well-formed file is 1200 bytes.
constexpr int kTables = 3;

std::string PrepareFolder()
{
    // Replacing the file flushes it to disk; in memory-backed storage that costs nothing.
    char dirTemplate[] = "/dev/shm/pairwick-fuzz-score-XXXXXX";
    char fallback[] = "/tmp/pairwick-fuzz-score-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir)
        dir = mkdtemp(fallback);
    if (dir) {
        g_scratchDir = dir;
        std::atexit(RemoveScratchDir);
    }
    pw::SetUserDataDirOverride(dir ? dir : "/tmp");
    return CBestTimes::ScoreFilePath();
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    if (size)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = PrepareFolder();
    if (size == 0)
        return 0;
    if (data[0] & 1) {
        WriteBytes(path, data + 1, size - 1);
    } else {
        // Short inputs are stretched to the table size so that well-formed files are common.
        std::vector<uint8_t> plain(data + 1, data + size);
        if (plain.size() < kTables * CBestTimes::kTableBytes && (data[0] & 2))
            plain.resize(kTables * CBestTimes::kTableBytes, 0);
        std::vector<uint8_t> file;
        if (!EncodeDataFile(plain.data(), plain.size(), file))
            return 0;
        WriteBytes(path, file.data(), file.size());
    }
    CBestTimes times;
    times.Load(kTables);
    for (int layout = 0; layout < kTables; ++layout) {
        for (int i = 0; i < times.GetEntryCount(); ++i) {
            const CBestTimes::Entry& entry = times.GetEntry(layout, i);
            if (entry.strName.size() > CBestTimes::kNameLength)
                std::abort();
        }
        (void)times.Qualifies(layout, 100);
    }
    // Insert saves every time: keep it to one per input.
    times.Insert(static_cast<int>(size), std::string(reinterpret_cast<const char*>(data), size > 40 ? 40 : size), 90);
    return 0;
}
