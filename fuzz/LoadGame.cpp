// Fuzz target: a saved game of arbitrary contents read into a configured board, then played on.
// The first byte chooses the form: odd takes the rest as the file's bytes; even wraps the
// rest as the plain data of a well-formed data file (blocks stored raw), so the board's own checks are reached.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Definitions/Layout.h"
#include "FuzzScratch.h"

namespace {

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
        pw::fuzz::UseScratchUserDir("save");
        layouts.Add(Layout(4, 2));
        layouts.Add(Layout(18, 8));
        layouts.Add(Layout(1, 1));
        board.SetGeometry({0, 0}, {40, 50}, {2, 2}, {0, 0});
        board.SetTileSets({{"N0", "S0"}, {"N1", "S1"}});
        board.SetBlockStyleAmount(36);
        board.SetLayouts(&layouts);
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
    BlockBord board{random};
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    if (size == 0) return 0;
    if (data[0] & 1) {
        pw::fuzz::WriteBytes(harness.path, data + 1, size - 1);
    } else {
        std::vector<uint8_t> file;
        if (!pw::fuzz::RawDataFile(data + 1, size - 1, file)) return 0;
        pw::fuzz::WriteBytes(harness.path, file.data(), file.size());
    }
    BlockBord& board = harness.board;
    if (!board.LoadGame()) return 0;
    board.ResumeGame();
    board.Hint(0);
    for (int i = 0; i < 200 && !board.GetUndo().empty(); ++i) board.Undo();
    board.FindMatches();
    // Each removal settles at once (no game layer) and rebuilds the pair list: work on a copy.
    const std::vector<LineBlock> pairs = board.GetMatches();
    for (const LineBlock& pair : pairs) {
        std::vector<BoardPoint> turns;
        if (board.CanLink(pair.pBlock1, pair.pBlock2, turns)) board.RemovePair(pair.pBlock1, pair.pBlock2, turns);
    }
    board.Shuffle();
    (void)board.GetSaveSize();
    return 0;
}
