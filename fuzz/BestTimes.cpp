// Fuzz target: the best-times table loaded from a "Score.dat" of arbitrary contents, then used.
// The first byte chooses the form: odd takes the rest as the file's bytes; even wraps the
// rest as the plain data of a well-formed data file (blocks stored raw) so the table layout itself is exercised.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Data/BestTimes.h"
#include "MDevice/MDeviceLib/Core/Paths.h"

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

// The data-file container with every block stored raw: a well-formed file around any plain
// data, built without the encoder (whose 512 KiB tables would dominate each run).
bool RawDataFile(const uint8_t* plain, size_t n, std::vector<uint8_t>& file)
{
    constexpr size_t kBlock = 65536;
    const size_t blocks = n == 0 ? 0 : (n + kBlock - 1) / kBlock;
    const size_t sequence = n + 4 * blocks;
    if (n >= 65536 || sequence >= 65536)
        return false;
    auto put16 = [&file](size_t v) {
        file.push_back(static_cast<uint8_t>(v & 0xFF));
        file.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    file = {'q', 'v', 't', 0};
    put16(sequence);
    put16(n);
    for (size_t at = 0; at < n; at += kBlock) {
        const size_t len = n - at < kBlock ? n - at : kBlock;
        put16(len);
        put16(len);
        file.insert(file.end(), plain + at, plain + at + len);
    }
    return true;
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
        if (!RawDataFile(plain.data(), plain.size(), file))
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
    // Insert saves (and so encodes) every time: only one input in eight tries it.
    if ((data[0] & 0x1C) == 0)
        times.Insert(static_cast<int>(size), std::string(reinterpret_cast<const char*>(data), size > 40 ? 40 : size), 90);
    return 0;
}
