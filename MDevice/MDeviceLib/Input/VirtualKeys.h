// Key codes of the engine (the classic virtual-key numbering, below 256). The platform layer's
// event source maps the desktop's keys onto them.
#pragma once

namespace pw {

// The engine registers and reports keys by these codes; letters and digits are their upper-case
// ASCII values ('A' = 0x41, '0' = 0x30).
enum VirtualKey : int {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,  // Alt
    kVkPause = 0x13,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkF1 = 0x70,  // F1..F12 are consecutive
    kVkF11 = 0x7A,
    kVkF12 = 0x7B,
};

// Every code below this is a key; from it on the codes name mouse events.
inline constexpr int kVirtualKeyLimit = 256;

}  // namespace pw
