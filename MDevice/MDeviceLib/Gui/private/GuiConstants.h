// Limits, timings and defaults of the GUI controls, named in one place.
#pragma once

#include <cstdint>

#include "MDevice/MDeviceLib/Core/Constants.h"

namespace pw::gui {

// Default font of every control: the SimSun typeface's name in code page 936.
inline constexpr const char* kDefaultFontName = "\xCB\xCE\xCC\xE5";
inline constexpr int kDefaultFontSize = 12;
inline constexpr std::uint32_t kDefaultTextColor = kColorBlack;
inline constexpr std::uint8_t kOpaque = 255;

// Dialog fades: one step of kFadeStep alpha every kFadeIntervalMs, about a quarter of a second.
inline constexpr int kFadeIntervalMs = 30;
inline constexpr std::uint8_t kFadeStep = 34;

// Edit box caret blink period, and the size of the buffer its text is read back through (so the
// text holds at most kEditBufferSize - 1 characters).
inline constexpr int kCaretBlinkMs = 600;
inline constexpr int kEditBufferSize = 128;

// A character an edit box refuses: its frame flashes kEditRefuseFlashes times, kEditRefuseFlashMs
// on and as long off, kEditRefuseThickness wide in a warm red that reads as "no" on the dark
// panels.
inline constexpr int kEditRefuseFlashes = 2;
inline constexpr int kEditRefuseFlashMs = 90;
inline constexpr int kEditRefuseThickness = 2;
inline constexpr std::uint32_t kEditRefuseColor = 0xFFE8553Du;

// Scroll arrows: the first repeat decision comes after kRepeatFirstDelayMs, then one step every
// kRepeatIntervalMs while held.
inline constexpr int kRepeatFirstDelayMs = 300;
inline constexpr int kRepeatIntervalMs = 100;

// Keyboard focus: controls whose centres lie within kKeyRowTolerance pixels of a row's first
// one read as one row; the focus frame is kColorFocus, the board cursor's gold, kKeyFocusThickness
// wide.
inline constexpr int kKeyRowTolerance = 16;
inline constexpr int kKeyFocusThickness = 2;

}  // namespace pw::gui
