// The resource pack's layout and constants, shared by the reader and the pack builder so that
// both scramble names and rotate data the same way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pw::pack {

// The first three bytes of every pack.
inline constexpr uint8_t kMagic[3] = {'Q', 'V', 'T'};
inline constexpr uint32_t kRootOffset = 3;

// One entry of the directory tree: 56 bytes, little-endian 32-bit fields.
inline constexpr size_t kEntrySize = 56;
inline constexpr size_t kFlagsField = 0;
inline constexpr size_t kNameField = 4;
inline constexpr size_t kSizeField = 40;        // file: loaded size; directory: first entry
inline constexpr size_t kStoredSizeField = 44;  // file: stored size
inline constexpr size_t kParentField = 48;
inline constexpr size_t kNextField = 52;

inline constexpr uint32_t kFlagFile = 1;
inline constexpr uint32_t kFlagCompressed = 2;

// The name record: the name before the first dot in bytes 0..31, the extension after the last
// dot in bytes 32..35, unused bytes zero.
inline constexpr size_t kNameRecordSize = 36;
inline constexpr size_t kNamePartSize = 32;
inline constexpr size_t kExtensionSize = 4;
using NameRecord = std::array<uint8_t, kNameRecordSize>;

// Scrambling and rotation constants. Changing any of them makes every existing pack unreadable.
inline constexpr uint32_t kScrambleSeed = 0x51A7C0DEu;
inline constexpr uint8_t kInitialTableIndex = 0x5B;
inline constexpr unsigned kRotateBits = 3;  // stored bytes are rotated right by this on writing

// Offsets are 32-bit, so a pack cannot grow beyond this.
inline constexpr uint64_t kMaxPackSize = 0xFFFFFFFFu;

}  // namespace pw::pack
