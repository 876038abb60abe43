// How 8-bit text (GBK double-byte characters included) splits into character codes.
#pragma once

#include <cstdint>

namespace pw::font {

// A byte below 0x80 is a one-byte character (its code is the byte). A byte of 0x80 or more starts a
// two-byte character whose code is the two bytes little-endian, the first in the low half, so
// GBK 0xA1 0xEF is 0xEFA1. A lead byte followed by the terminating zero is a character of its own
// whose code is the lead byte. Returns 0 at the end of the text, else advances text past the
// character and stores its code.
inline bool NextCharacter(const char*& text, std::uint16_t& code)
{
    const auto lead = static_cast<unsigned char>(*text);
    if (lead == 0) return false;
    ++text;
    code = lead;
    if (lead >= 0x80) {
        const auto trail = static_cast<unsigned char>(*text);
        if (trail != 0) {
            code = static_cast<std::uint16_t>(lead | trail << 8);
            ++text;
        }
    }
    return true;
}

}  // namespace pw::font
