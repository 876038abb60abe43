// Small value types and the named constants of the board and its rules.
#pragma once

#include <cstdint>

// A cell (x = column, y = row) or a screen point (x, y) in the 800 by 600 space.
struct BoardPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// A width and a height, in cells or in pixels.
struct BoardSize {
    int w = 0;
    int h = 0;
    friend bool operator==(const BoardSize&, const BoardSize&) = default;
};

namespace pw::board {

// Directions of the link search; each step moves one cell.
inline constexpr int kDirNone = 0;
inline constexpr int kDirUp = 1;
inline constexpr int kDirDown = 2;
inline constexpr int kDirLeft = 3;
inline constexpr int kDirRight = 4;

// A link is at most three straight segments: two turns.
inline constexpr int kMaxTurns = 2;

// Every picture is dealt this many times.
inline constexpr int kTilesPerPicture = 4;

// A shuffle repeats until a movable pair exists. Only a freak cell shape (every pair of live
// cells separated by more than two turns) could make that impossible while two tiles share a
// picture; this bound keeps such a layout from freezing the game.
inline constexpr int kMaxShuffleAttempts = 10000;

// Only winnable deals: the solver's budget for one arrangement, in positions so that a deal
// number gives the same board on every machine, and the arrangements drawn at most before the
// closest is taken. A full board is decided in a few dozen positions as a rule and in a few
// hundred at worst over thousands of deals; one deal in ten or so of the fullest layout is
// lost, so twenty draws all failing is out of reach in practice.
inline constexpr int64_t kWinnableNodesPerDraw = 2000;
inline constexpr int kWinnableMaxDraws = 20;
// The slice in which a shuffle that runs to the end steps its search; any slice gives the same
// board.
inline constexpr int64_t kWinnableSlice = 1000;

// Tile colours and the hint flash.
inline constexpr uint32_t kFlashColorStep = 0x11000000u;
inline constexpr int kFlashModeNone = 0;
inline constexpr int kFlashModeHint = 2;
inline constexpr int kFlashHalfCycles = 4;

// The hover lift stops once the tile stands this far (plus one step) from home in both axes.
inline constexpr int kFocusMaxOffset = 3;

// The sounds the board asks its owner to play; the game maps them onto its sound events
// (CSoundEvents::ForBoard).
enum class BoardSound { RemoveBlock, SelectBlock, NoRemove };

// Milliseconds per counted second of the game clock.
inline constexpr int kClockSecondMs = 1000;

}  // namespace pw::board
