// Reading cursor files: animated cursors (RIFF ACON, ".ani") and static cursor/icon files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

// One cursor picture: straight (not premultiplied) 0xAARRGGBB pixels, rows top-down.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> argb;
};

// One step of the animation: which frame shows and for how long.
struct CursorStep {
    int frame = 0;
    int durationMs = 0;
};

// A cursor with its frames and the order and timing they play in (looping); a static cursor has
// one frame and one step.
struct CursorAnimation {
    std::vector<CursorImage> frames;
    std::vector<CursorStep> steps;
};

// Limits that keep a hostile file from taking much memory or time.
inline constexpr int kMaxCursorSide = 256;
inline constexpr int kMaxCursorFrames = 256;
inline constexpr int kMaxCursorSteps = 4096;
inline constexpr int kMaxIconEntries = 64;
// Animated-cursor rates count in 1/60 s ("jiffies"); a rate of 0 is taken as one jiffy.
inline constexpr int kJiffiesPerSecond = 60;

// Reads an animated cursor ("RIFF" ... "ACON") or a static ".cur"/".ico" file. Frames may be
// 1, 4, 8, 24 or 32 bits per pixel with their AND masks (32-bit frames with alpha use it).
// Returns false, leaving `out` empty, for anything missing, damaged or unsupported (compressed
// frames, PNG frames, raw-bitmap animations).
bool ParseCursorFile(const uint8_t* data, size_t size, CursorAnimation& out);

// Reads one picture of a ".cur"/".ico" file: the entry nearest 32x32, deepest colour first.
bool ParseIconResource(const uint8_t* data, size_t size, CursorImage& out);

}  // namespace pw
