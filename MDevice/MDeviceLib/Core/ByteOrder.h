// Reading and writing fixed-size integers at a byte address, in the byte order a file format
// fixes, whatever the machine's own order and alignment. Callers check the bounds first.
#pragma once

#include <cstdint>

namespace pw {

inline std::uint16_t ReadLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Exactly three bytes, for packed 24-bit pixels whose last one may end where the data ends.
inline std::uint32_t ReadLe24(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}

inline std::uint32_t ReadLe32(const std::uint8_t* p) { return ReadLe24(p) | std::uint32_t{p[3]} << 24; }

// Two's complement, as the formats store signed sizes and offsets.
inline std::int32_t ReadLeInt32(const std::uint8_t* p) { return static_cast<std::int32_t>(ReadLe32(p)); }

inline std::uint16_t ReadBe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

inline std::uint32_t ReadBe32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

inline void WriteLe16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void WriteLe32(std::uint8_t* p, std::uint32_t value)
{
    WriteLe16(p, static_cast<std::uint16_t>(value));
    WriteLe16(p + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace pw
