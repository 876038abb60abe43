// Fuzz target: the best-times table loaded from a "Score.dat" of arbitrary contents, then used.
// The first byte chooses the form: odd takes the rest as the file's bytes; even wraps the
// rest as the plain data of a well-formed data file (blocks stored raw) so the table layout itself is exercised.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Data/BestTimes.h"
#include "FuzzScratch.h"

namespace {

// Three layouts: the plain data of a well-formed file is 1200 bytes.
constexpr int kTables = 3;

std::string PrepareFolder()
{
    pw::fuzz::UseScratchUserDir("score");
    return CBestTimes::ScoreFilePath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = PrepareFolder();
    if (size == 0) return 0;
    if (data[0] & 1) {
        pw::fuzz::WriteBytes(path, data + 1, size - 1);
    } else {
        // Short inputs are stretched to the table size so that well-formed files are common.
        std::vector<uint8_t> plain(data + 1, data + size);
        if (plain.size() < kTables * CBestTimes::kTableBytes && (data[0] & 2))
            plain.resize(kTables * CBestTimes::kTableBytes, 0);
        std::vector<uint8_t> file;
        if (!pw::fuzz::RawDataFile(plain.data(), plain.size(), file)) return 0;
        pw::fuzz::WriteBytes(path, file.data(), file.size());
    }
    CBestTimes times;
    times.Load(kTables);
    for (int layout = 0; layout < kTables; ++layout) {
        for (int i = 0; i < times.GetEntryCount(); ++i) {
            const CBestTimes::Entry& entry = times.GetEntry(layout, i);
            if (entry.strName.size() > CBestTimes::kNameLength) std::abort();
        }
        (void)times.Qualifies(layout, 100);
    }
    // Insert saves (and so encodes) every time: only one input in eight tries it.
    if ((data[0] & 0x1C) == 0)
        times.Insert(static_cast<int>(size), std::string(reinterpret_cast<const char*>(data), size > 40 ? 40 : size),
                     90);
    return 0;
}
