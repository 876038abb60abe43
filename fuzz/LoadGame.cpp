// Fuzz target: a saved game of arbitrary contents read into a configured board, then played on.
// The first byte chooses the form: odd takes the rest as the file's bytes; even wraps the
// rest as the plain data of a well-formed data file (blocks stored raw), so the board's own checks are reached.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Definitions/Layout.h"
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

CLayout Layout(int w, int h)
{
    CLayout layout;
    layout.nWidth = w;
    layout.nHeight = h;
    layout.vecCells.assign(static_cast<size_t>(w) * h, 1);
    layout.strName = "Fuzz";
    return layout;
}

struct Harness {
    Harness()
    {
        // Saves land in memory-backed storage so each run costs no disk flush.
        char dirTemplate[] = "/dev/shm/pairwick-fuzz-save-XXXXXX";
        char fallback[] = "/tmp/pairwick-fuzz-save-XXXXXX";
        const char* dir = mkdtemp(dirTemplate);
        if (!dir)
            dir = mkdtemp(fallback);
        if (dir) {
            g_scratchDir = dir;
            std::atexit(RemoveScratchDir);
        }
        pw::SetUserDataDirOverride(dir ? dir : "/tmp");
        layouts.Add(Layout(4, 2));
        layouts.Add(Layout(18, 8));
        layouts.Add(Layout(1, 1));
        board.SetGeometry({0, 0}, {40, 50}, {2, 2}, {0, 0});
        board.SetTileSets({{"N0", "S0"}, {"N1", "S1"}});
        board.SetBlockStyleAmount(36);
        board.SetLayouts(&layouts);
        board.SetRandom(&random);
        GameTimers timers;
        timers.nUndoTimer = 5;
        timers.nHintTimer = 15;
        timers.nShuffleTimer = 30;
        timers.nAutoHintTimerMs = 10000;
        board.SetTimers(timers);
        path = BlockBord::SaveFilePath();
    }
    CLayoutList layouts;
    CRandom random;
    BlockBord board;
    std::string path;
};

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
    static Harness harness;
    if (size == 0)
        return 0;
    if (data[0] & 1) {
        WriteBytes(harness.path, data + 1, size - 1);
    } else {
        std::vector<uint8_t> file;
        if (!RawDataFile(data + 1, size - 1, file))
            return 0;
        WriteBytes(harness.path, file.data(), file.size());
    }
    BlockBord& board = harness.board;
    if (!board.LoadGame())
        return 0;
    board.ResumeGame();
    board.Hint(0);
    for (int i = 0; i < 200 && !board.GetUndo().empty(); ++i)
        board.Undo();
    board.FindMatches();
    // Each removal settles at once (no game layer) and rebuilds the pair list: work on a copy.
    const std::vector<LineBlock> pairs = board.GetMatches();
    for (const LineBlock& pair : pairs) {
        std::vector<BoardPoint> turns;
        if (board.CanLink(pair.pBlock1, pair.pBlock2, turns))
            board.RemovePair(pair.pBlock1, pair.pBlock2, turns);
    }
    board.Shuffle();
    (void)board.GetSaveSize();
    return 0;
}
