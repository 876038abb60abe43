// Fuzz target: the deal record beside a saved game, of arbitrary contents, read with a
// well-formed saved game and followed by Restart. The first byte chooses the form: odd takes the
// rest as the file's bytes; even wraps the rest as the plain data of a well-formed data file, and
// with the second byte odd also puts the saved game's own digest into it, so that records that
// pass every other check are reached.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Data/private/DealRecord.h"
#include "Game/Definitions/Layout.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "FuzzScratch.h"

namespace {

struct Harness {
    Harness()
    {
        pw::fuzz::UseScratchUserDir("deal");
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
        board.SetRandom(&random);
        board.SetWinnableOnly(1);
        board.NewGame(0, 0, 1234);
        board.SaveGame();
        ReadDataFile(BlockBord::SaveFilePath().c_str(), save);
        digest = pw::data::DigestOf(save.data(), save.size());
        path = BlockBord::DealFilePath();
    }
    CLayoutList layouts;
    CRandom random;
    BlockBord board;
    std::vector<uint8_t> save;
    uint64_t digest = 0;
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    if (size < 2)
        return 0;
    if (data[0] & 1) {
        pw::fuzz::WriteBytes(harness.path, data + 1, size - 1);
    } else {
        std::vector<uint8_t> plain(data + 2, data + size);
        if ((data[1] & 1) && plain.size() >= 20) {
            for (int i = 0; i < 8; ++i)
                plain[12 + static_cast<size_t>(i)] = static_cast<uint8_t>(harness.digest >> (8 * i));
        }
        std::vector<uint8_t> file;
        if (!pw::fuzz::RawDataFile(plain.data(), plain.size(), file))
            return 0;
        pw::fuzz::WriteBytes(harness.path, file.data(), file.size());
    }
    BlockBord& board = harness.board;
    if (!board.LoadGame())
        return 0;
    board.ResumeGame();
    if (board.HasDealNumber())
        board.Restart();
    return 0;
}
