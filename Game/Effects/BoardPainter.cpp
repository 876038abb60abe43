// BoardPainter: the board's picture, composed in a fixed order each frame without allocating.
#include "Game/Effects/BoardPainter.h"

#include <cstdio>

#include "Game/Board/BlockBord.h"
#include "Game/Effects/CoolText.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Graphics/MGraphics.h"
#include "MDevice/MDeviceLib/Graphics/Painter.h"

namespace {
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr size_t kTextBuffer = 32;
}  // namespace

// Hidden tiles skip the message line, tiles, cursor, effects and floating texts, leaving only the
// time and count. Otherwise graphics draws tiles, effects, texts and floating texts in that order,
// each over the earlier.
void BoardPainter::Draw(const BlockBord& board, const CoolText& coolText, MGraphics* pGraphics, CPainter* pPainter,
                        bool bHideTiles)
{
    if (pPainter != nullptr && !bHideTiles) {
        DrawTipText(board, *pPainter);
    }
    if (pGraphics == nullptr) {
        return;
    }
    if (bHideTiles) {
        DrawTexts(board, *pGraphics);
        return;
    }
    DrawTiles(board, *pGraphics);
    if (pPainter != nullptr) {
        DrawCursor(board, *pPainter);
    }
    for (const auto& pEffect : board.GetEffects()) {
        pEffect->Draw(pGraphics);
    }
    DrawTexts(board, *pGraphics);
    coolText.Draw(pGraphics);
}

void BoardPainter::DrawTipText(const BlockBord& board, CPainter& painter)
{
    const CTipText& tip = board.GetTipText();
    if (tip.GetShown() == CTipText::kNone) {
        return;
    }
    DrawCaption(tip.GetShownText(), painter);
}

// Centred across the frame: in a frame 800 wide, a text 200 wide starts at x = (800 - 200) / 2 =
// 300.
void BoardPainter::DrawCaption(const char* pText, CPainter& painter)
{
    int size[2] = {0, 0};
    painter.MeasureText(pText, kTipFont, kTipSpacing, size);
    painter.DrawText((pw::kFrameWidth - size[0]) / 2, kTipY, kTipColor, pText, kTipFont, kTipSpacing, kTipAlpha);
}

void BoardPainter::DrawBlock(const BlockBord& board, const CBlock& block, int x, int y, MGraphics& graphics)
{
    // The tile's type picks the frame of the board's animation, while its colour and light colour
    // tint that frame.
    graphics.DrawAni(x, y, board.GetAniPath().c_str(), block.GetTitle().c_str(), block.m_nType, nullptr,
                     block.m_dwColor, block.GetLightColor());
}

void BoardPainter::DrawTiles(const BlockBord& board, MGraphics& graphics)
{
    const BoardPoint offset = board.GetOffsetPos();
    const auto& focus = board.GetBlockFocus();
    for (const auto& row : board.GetRows()) {
        // Right to left, so that a tile's left neighbour overlaps it the same way every frame.
        for (auto it = row.rbegin(); it != row.rend(); ++it) {
            const CBlock* pBlock = *it;
            // Empty cells and removed tiles leave gaps.
            if (pBlock == nullptr || pBlock->m_bRemoved) {
                continue;
            }
            // A visible tile is drawn at its cell. A tile that is not visible is drawn only
            // through a hover entry in the focus map, at that effect's position, so it never
            // appears twice.
            if (pBlock->m_bVisible) {
                const BoardPoint pt = board.CellToScreen(pBlock);
                DrawBlock(board, *pBlock, pt.x + offset.x, pt.y + offset.y, graphics);
                continue;
            }
            // A hovered tile is drawn once, lifted, by its hover effect.
            if (auto found = focus.find(const_cast<CBlock*>(pBlock)); found != focus.end()) {
                const BoardPoint pos = found->second->GetPos();
                DrawBlock(board, *pBlock, pos.x + offset.x, pos.y + offset.y, graphics);
            }
        }
    }
}

void BoardPainter::DrawCursor(const BlockBord& board, CPainter& painter)
{
    if (!board.IsCursorShown()) {
        return;
    }
    const BoardPoint cell = board.GetCursor();
    const BoardPoint offset = board.GetOffsetPos();
    const BoardPoint pt = board.CellToScreen(cell.x, cell.y);
    const BoardSize size = board.GetBlockSize();
    const int left = pt.x + offset.x;
    const int top = pt.y + offset.y;
    // Each pass widens the rectangle by one pixel on every side, so a thickness of 2 gives a frame
    // two pixels thick hugging the cell.
    for (int i = 0; i < kCursorThickness; ++i) {
        painter.DrawRect(left - i, top - i, left + size.w + i, top + size.h + i, kColorFocus, 0, kTipAlpha);
    }
}

// Hours are not wrapped into days. 3725 seconds give 1 hour and 3725 / 60 - 60 = 2 minutes, with 5
// seconds left, so the text is "01:02:05"; %.2d pads each part to two digits.
void BoardPainter::FormatTime(int nSeconds, char* pBuffer, size_t nSize)
{
    const int nHours = nSeconds / kSecondsPerHour;
    const int nMinutes = nSeconds / kSecondsPerMinute - nHours * kSecondsPerMinute;
    std::snprintf(pBuffer, nSize, "%.2d:%.2d:%.2d", nHours, nMinutes, nSeconds % kSecondsPerMinute);
}

void BoardPainter::FormatAmount(int nAmount, char* pBuffer, size_t nSize)
{
    // Pads with spaces to three places: 7 becomes "  7", 42 becomes " 42", and 144 or more get no
    // padding.
    const char* pPad = nAmount < 10 ? "  " : (nAmount < 100 ? " " : "");
    std::snprintf(pBuffer, nSize, "%s%d", pPad, nAmount);
}

void BoardPainter::DrawTexts(const BlockBord& board, MGraphics& graphics)
{
    // One buffer serves both texts; each DrawText call is made before the next format overwrites
    // it.
    char text[kTextBuffer];
    FormatTime(board.GetClock().GetSeconds(), text, sizeof(text));
    const BoardTextStyle& timer = board.GetTimerText();
    graphics.DrawText(timer.ptPos.x, timer.ptPos.y, text, timer.strFont.c_str(), timer.nSpacing, kColorUnchanged, 0);

    FormatAmount(board.GetBlockAmount(), text, sizeof(text));
    const BoardTextStyle& amount = board.GetAmountText();
    graphics.DrawText(amount.ptPos.x, amount.ptPos.y, text, amount.strFont.c_str(), amount.nSpacing, kColorUnchanged,
                      0);
}
