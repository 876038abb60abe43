// BoardPainter: draws the board each frame: the message line, the tiles (hover lifts
// included), the keyboard cursor, the removal effects, the elapsed time, the tile count and the
// floating texts.
#pragma once

#include <cstddef>

class BlockBord;
class CBlock;
class CoolText;
class CPainter;
class MGraphics;

class BoardPainter {
public:
    // The message line's place and look.
    static constexpr const char* kTipFont = "Fixedsys11";
    static constexpr int kTipSpacing = 1;
    static constexpr int kTipY = 533;
    static constexpr unsigned kTipColor = 0xFFADDBFFu;
    static constexpr int kTipAlpha = 255;

    // pGraphics draws tiles, effects and texts; pPainter the message line. Either may be null
    // (then that part is not drawn). With bHideTiles only the time and the tile count are
    // drawn over the board's background.
    static void Draw(const BlockBord& board, const CoolText& coolText, MGraphics* pGraphics, CPainter* pPainter,
                     bool bHideTiles = false);

    static void DrawTipText(const BlockBord& board, CPainter& painter);
    // A text of the game's own on the message line, in the message line's look.
    static void DrawCaption(const char* pText, CPainter& painter);
    static void DrawTiles(const BlockBord& board, MGraphics& graphics);
    static void DrawBlock(const BlockBord& board, const CBlock& block, int x, int y, MGraphics& graphics);
    static void DrawTexts(const BlockBord& board, MGraphics& graphics);
    // The keyboard cursor's frame around its cell once it is shown: the gold of the setup
    // screen's chosen frame, which stands out on the tiles' cream and on the table alike.
    static void DrawCursor(const BlockBord& board, CPainter& painter);
    static constexpr int kCursorThickness = 2;

    // "hh:mm:ss" of the seconds, and the tile count right-aligned to three places.
    static void FormatTime(int nSeconds, char* pBuffer, size_t nSize);
    static void FormatAmount(int nAmount, char* pBuffer, size_t nSize);
};
