// Constants shared by the vector blit kernels: exact reciprocal multipliers of the blend formula.
#pragma once

#include <cstdint>

namespace pw::blit {

// For every y the red and blue sums can reach (16..977), (y * 2113) >> 16 equals
// (y + (y >> 5)) >> 5, so one high multiply replaces two shifts and an add.
inline constexpr std::uint16_t kRedBlueReciprocal = 2113;
// The same without the "+ 16": for every sum y0 = s * a + d * (31 - a), the rounding high
// multiply (y0 * 1057 + 0x4000) >> 15 equals (y + (y >> 5)) >> 5 with y = y0 + 16.
inline constexpr std::int16_t kRedBlueRoundingReciprocal = 1057;
// The green sum x = 16 * (t + 32); ((x * 2080) >> 16) & 0x07E0 equals ((x + (x >> 6)) >> 5) & 0x07E0
// for every reachable x, and (x * 2080) >> 16 = ((t + 32) * 33280) >> 16, so the "* 16" vanishes.
inline constexpr std::uint16_t kGreenReciprocal = 33280;
// Both multipliers were checked over every (source, destination, opacity) combination; the
// kernel tests confirm it against the reference.

}  // namespace pw::blit
