// Fuzzes the data-file reader ("Save.dat", "Score.dat") with arbitrary file contents, and checks
// that a file written from the same bytes reads back to them.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "MDevice/MDeviceLib/File/Compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Any answer will do for arbitrary bytes; what is checked is that reading them stays in bounds.
    std::vector<uint8_t> plain;
    static_cast<void>(DecodeDataFile(data, size, plain));

    std::vector<uint8_t> file;
    if (size > 0 && EncodeDataFile(data, size, file)) {
        std::vector<uint8_t> back;
        if (!DecodeDataFile(file.data(), file.size(), back) || back != std::vector<uint8_t>(data, data + size))
            std::abort();
    }
    return 0;
}
