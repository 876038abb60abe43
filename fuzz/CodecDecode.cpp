// Fuzzes the block decoder and the block-sequence reader with arbitrary streams, and checks that
// whatever the encoder makes of the same bytes decodes back to them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MDevice/MDeviceLib/File/Compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    // The first two bytes choose the plain length the stream claims (0 meaning 65536).
    const size_t claimed =
        (size_t{data[0]} | (size_t{data[1]} << 8)) == 0 ? 65536 : (size_t{data[0]} | (size_t{data[1]} << 8));
    const uint8_t* stream = data + 2;
    const size_t streamSize = size - 2;

    std::vector<uint8_t> out(claimed);
    Compress::Decode(out.data(), static_cast<int>(claimed), stream, static_cast<int>(streamSize));
    UnpackBlocks(stream, streamSize, out.data(), claimed);

    static Compress encoder;
    const size_t plainSize = streamSize > 65536 ? 65536 : streamSize;
    std::vector<uint8_t> encoded(plainSize + pw::kEncodeSlack);
    const int length = encoder.Encode(stream, static_cast<int>(plainSize), encoded.data());
    if (length > 0) {
        std::vector<uint8_t> back(plainSize);
        if (!Compress::Decode(back.data(), static_cast<int>(plainSize), encoded.data(), length) ||
            std::memcmp(back.data(), stream, plainSize) != 0)
            std::abort();
    }
    return 0;
}
