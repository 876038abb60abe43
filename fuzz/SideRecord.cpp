// Fuzz target: the records beside a saved game ("Deal.dat" and "Redo.dat"), of arbitrary
// contents, read with a well-formed saved game. The first byte chooses the record: even the deal
// record, followed by Restart; odd the redo record, followed by every redo made and undone again.
// The second byte chooses the form: odd takes the rest as the file's bytes; even wraps the rest
// as the plain data of a well-formed data file, and with the third byte odd also puts the saved
// game's own digest into it, so that records that pass the format's checks reach the checks
// against the board.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Data/private/SideRecord.h"
#include "Game/Definitions/Layout.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "FuzzScratch.h"

namespace {

// Where each record keeps the saved game's digest in its plain data.
constexpr size_t kDealDigestOffset = 12;
constexpr size_t kRedoDigestOffset = 4;

// A saved game dealt with only winnable deals (so it has a deal number) with a removal taken
// back (so it has something to redo).
struct Harness {
    Harness()
    {
        pw::fuzz::UseScratchUserDir("side");
        CLayout layout;
        layout.nWidth = 6;
        layout.nHeight = 4;
        layout.vecCells.assign(24, 1);
        layout.strName = "Fuzz";
        layouts.Add(layout);
        board.SetGeometry({0, 0}, {40, 50}, {2, 2}, {0, 0});
        board.SetTileSets({{"N0", "S0"}});
        board.SetBlockStyleAmount(36);
        board.SetLayouts(&layouts);
        board.SetWinnableOnly(1);
        board.NewGame(0, 0, 1234);
        board.FindMatches();
        if (!board.GetMatches().empty()) {
            const LineBlock pair = board.GetMatches().front();
            std::vector<BoardPoint> turns;
            if (board.CanLink(pair.pBlock1, pair.pBlock2, turns)) board.RemovePair(pair.pBlock1, pair.pBlock2, turns);
            board.Undo();
        }
        board.SaveGame();
        ReadDataFile(BlockBord::SaveFilePath().c_str(), save);
        digest = pw::data::DigestOf(save.data(), save.size());
    }
    CLayoutList layouts;
    CRandom random;
    BlockBord board{random};
    std::vector<uint8_t> save;
    uint64_t digest = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    if (size < 3) return 0;
    const bool redo = (data[0] & 1) != 0;
    const std::string path = redo ? BlockBord::RedoFilePath() : BlockBord::DealFilePath();
    const size_t digestOffset = redo ? kRedoDigestOffset : kDealDigestOffset;
    if (data[1] & 1) {
        pw::fuzz::WriteBytes(path, data + 2, size - 2);
    } else {
        std::vector<uint8_t> plain(data + 3, data + size);
        if ((data[2] & 1) && plain.size() >= digestOffset + 8) {
            for (int i = 0; i < 8; ++i)
                plain[digestOffset + static_cast<size_t>(i)] = static_cast<uint8_t>(harness.digest >> (8 * i));
        }
        std::vector<uint8_t> file;
        if (!pw::fuzz::RawDataFile(plain.data(), plain.size(), file)) return 0;
        pw::fuzz::WriteBytes(path, file.data(), file.size());
    }
    BlockBord& board = harness.board;
    if (!board.LoadGame()) return 0;
    board.ResumeGame();
    if (redo) {
        int redone = 0;
        while (board.Redo()) ++redone;
        for (int i = 0; i < redone; ++i) board.Undo();
    } else if (board.HasDealNumber()) {
        board.Restart();
    }
    return 0;
}
