// Limits of the block codec and of the data-file container, named once for the whole library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pw {

// A block holds at most this many plain bytes; it is also the matcher's window.
inline constexpr size_t kCodecBlockSize = 65536;
// Each block of a block sequence starts with two 16-bit little-endian lengths.
inline constexpr size_t kBlockHeaderSize = 4;
// Room Encode may use beyond the plain length before it gives up (one token is at most 6 bytes).
inline constexpr size_t kEncodeSlack = 8;
// The data-file header: "qvt", a zero byte, then the 16-bit lengths E and N.
inline constexpr size_t kDataFileHeaderSize = 8;
inline constexpr uint8_t kDataFileMagic[4] = {'q', 'v', 't', 0};
// E and N are 16-bit, so a data file carries less than this many bytes.
inline constexpr size_t kDataFileMaxPlain = 65535;

}  // namespace pw
