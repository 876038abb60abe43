// The built-in icon and cursor pictures, drawn as character art with a small palette.
#include "MDevice/MDeviceLib/Window/private/BuiltinImages.h"

#include <cstring>

namespace pw {

namespace {

// Maps one art character to one 0xAARRGGBB pixel; a character found in no palette, such as the
// space, keeps the 0 that Paint fills in first, which is fully transparent.
struct PaletteEntry {
    char symbol;
    uint32_t argb;
};

// Window icon: two matching picture tiles, the game in a nutshell.
constexpr const char* kIconArt[32] = {
    "                                ", "                                ", "  kkkkkkkkkkkk    kkkkkkkkkkkk  ",
    " kwwwwwwwwwwwwk  kwwwwwwwwwwwwk ", " kwccccccccccwkg kwccccccccccwkg", " kwccccccccccwkg kwccccccccccwkg",
    " kwcccrrrrcccwkg kwcccrrrrcccwkg", " kwccrrrrrrccwkg kwccrrrrrrccwkg", " kwcrrrrrrrrcwkg kwcrrrrrrrrcwkg",
    " kwcrrryyrrrcwkg kwcrrryyrrrcwkg", " kwcrryyyyrrcwkg kwcrryyyyrrcwkg", " kwcrryyyyrrcwkg kwcrryyyyrrcwkg",
    " kwcrrryyrrrcwkg kwcrrryyrrrcwkg", " kwcrrrrrrrrcwkg kwcrrrrrrrrcwkg", " kwccrrrrrrccwkg kwccrrrrrrccwkg",
    " kwcccrrrrcccwkg kwcccrrrrcccwkg", " kwccccggccccwkg kwccccggccccwkg", " kwccccggccccwkg kwccccggccccwkg",
    " kwcccggggcccwkg kwcccggggcccwkg", " kwccccccccccwkg kwccccccccccwkg", " kwccccccccccwkg kwccccccccccwkg",
    " kwwwwwwwwwwwwkg kwwwwwwwwwwwwkg", "  kkkkkkkkkkkkgg  kkkkkkkkkkkkgg", "   ggggggggggggg   gggggggggggg ",
    "                                ", "      bbbbbbbbbbbbbbbbbbbb      ", "      b                  b      ",
    "      b                  b      ", "     bbb                bbb     ", "      b                  b      ",
    "                                ", "                                ",
};

// Paint checks every entry against each character and keeps the last match, so a symbol listed
// twice would take its later colour.
constexpr PaletteEntry kIconPalette[] = {
    {'k', 0xFF202020u}, {'w', 0xFFFFFFFFu}, {'c', 0xFFF4E9C8u}, {'r', 0xFFD03028u},
    {'y', 0xFFF8D030u}, {'g', 0xFF60A040u}, {'b', 0xFF3070E0u},
};

// Fallback mouse pointer: a black-outlined white arrow, hotspot at its tip.
constexpr const char* kCursorArt[21] = {
    "k           ", "kk          ", "kwk         ", "kwwk        ", "kwwwk       ", "kwwwwk      ", "kwwwwwk     ",
    "kwwwwwwk    ", "kwwwwwwwk   ", "kwwwwwwwwk  ", "kwwwwwwwwwk ", "kwwwwwwkkkkk", "kwwwkwwk    ", "kwwkkwwk    ",
    "kwk  kwwk   ", "kk   kwwk   ", "k     kwwk  ", "      kwwk  ", "       kwwk ", "       kwwk ", "        kk  ",
};

// Only the two symbols of kCursorArt are listed; the spaces around the arrow stay transparent.
constexpr PaletteEntry kCursorPalette[] = {{'k', 0xFF000000u}, {'w', 0xFFFFFFFFu}};

// Paints character art into a top-down pixel buffer; the width comes from the first row's length,
// so every row is expected to be that long.
template <size_t Rows, size_t Colours>
void Paint(const char* const (&art)[Rows], const PaletteEntry (&palette)[Colours], CursorImage& out)
{
    out.width = static_cast<int>(std::strlen(art[0]));
    out.height = static_cast<int>(Rows);
    // Filling with 0 clears any earlier contents and makes transparency the default for unknown
    // symbols.
    out.argb.assign(size_t(out.width) * Rows, 0);
    for (size_t y = 0; y < Rows; ++y) {
        // The terminator check stops a short row at its end; the rest of that row stays
        // transparent.
        for (int x = 0; x < out.width && art[y][x]; ++x) {
            for (const PaletteEntry& entry : palette) {
                // Rows go top-down, as CursorImage expects; for the 12-wide cursor, row 2 column 1
                // lands at 2 * 12 + 1 = 25.
                if (entry.symbol == art[y][x]) out.argb[y * size_t(out.width) + size_t(x)] = entry.argb;
            }
        }
    }
}

}  // namespace

// out is reset first, so an unknown id returns false with an empty image of width 0.
bool BuiltinIcon(int id, CursorImage& out)
{
    out = CursorImage{};
    if (id != kBuiltinIconId) return false;
    Paint(kIconArt, kIconPalette, out);
    return true;
}

// Paint sets no hotspot, so it stays at 0,0 from the reset: the top-left 'k' of kCursorArt, the
// arrow's tip.
bool BuiltinCursor(int id, CursorImage& out)
{
    out = CursorImage{};
    if (id != kBuiltinCursorId) return false;
    Paint(kCursorArt, kCursorPalette, out);
    return true;
}

}  // namespace pw
