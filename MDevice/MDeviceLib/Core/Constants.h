// The values every layer shares, named once: the frame's size and pace, the settings section,
// and the colours whose meaning the drawing interfaces fix.
#pragma once

#include <cstdint>

namespace pw {

// Every frame is drawn at this logical size, whatever the window's; mouse positions are mapped
// into it and the full-screen controls cover it.
inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;
// A frame every 60 ms, and game time advances by as much per frame.
inline constexpr int kFrameIntervalMs = 60;

// The section of the settings file (the application name followed by ".ini") that holds the
// window's and the player's settings.
inline constexpr const char* kAppSettingsSection = "APP";

}  // namespace pw

// Colours are 0xAARRGGBB: 0xFFFFFFFF draws a picture unchanged, otherwise the top byte is the
// opacity and the low 24 bits a tint. Callers often pass -1 for "unchanged".
using MColor = std::uint32_t;

inline constexpr MColor kColorUnchanged = 0xFFFFFFFFu;
inline constexpr MColor kColorAlphaMask = 0xFF000000u;
inline constexpr MColor kColorTintMask = 0x00FFFFFFu;
// No tint and nothing of it shows: the start of a fade in, the end of a fade out.
inline constexpr MColor kColorTransparent = 0x00FFFFFFu;
inline constexpr MColor kColorBlack = 0xFF000000u;
// The gold of the board's cursor and of the keyboard focus frame.
inline constexpr MColor kColorFocus = 0xFFF0B030u;
