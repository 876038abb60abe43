// CBlock: selection colours and the hint flash of one tile.
#include "Game/Board/Block.h"

#include "Game/Board/BlockBord.h"
#include "Game/Board/BoardTypes.h"
#include "MDevice/MDeviceLib/Core/Constants.h"

using namespace pw::board;

void CBlock::Init(int nType, BlockBord* pBord)
{
    m_nType = nType;
    m_nState = 0;
    m_bRemoved = 0;
    m_bVisible = 1;
    m_pBord = pBord;
    // Without a board the selection colours keep whatever they held before (zero on a fresh tile),
    // so Select(1) would then paint with that colour.
    if (pBord) {
        m_dwSelectColor = pBord->GetSelectColor();
        m_dwSelLightColor = pBord->GetSelLightColor();
    }
}

void CBlock::SetCell(int nCol, int nRow)
{
    m_nCol = nCol;
    m_nRow = nRow;
}

void CBlock::Select(int n)
{
    m_nState = n;
    // Any value other than 1 counts as deselected and leaves the colour unchanged.
    m_dwColor = n == 1 ? m_dwSelectColor : kColorUnchanged;
    StopFlash();
}

void CBlock::Flash(int nMode)
{
    m_nFlashMode = nMode;
    m_nFlashCount = 0;
}

void CBlock::StopFlash()
{
    m_nFlashMode = kFlashModeNone;
    m_nFlashCount = 0;
    // Only the alpha byte is forced to full, so the colour under it is kept.
    m_dwColor |= kColorAlphaMask;
}

// With the default step 0x11000000 and alpha 0xFF, fifteen subtractions reach alpha 0 (0x00FFFFFF
// is below the step), ending one half cycle; fifteen additions bring it back to 0xFF.
void CBlock::UpdateFlash()
{
    if (m_nFlashMode != kFlashModeHint) return;
    if (m_nFlashCount % 2 == 0) {
        m_dwColor -= m_dwColorStep;
        if (m_dwColor < m_dwColorStep) ++m_nFlashCount;
    } else {
        m_dwColor += m_dwColorStep;
        if (kColorAlphaMask - (m_dwColor & kColorAlphaMask) < m_dwColorStep) ++m_nFlashCount;
    }
    if (m_nFlashCount >= kFlashHalfCycles) StopFlash();
}

const std::string& CBlock::GetTitle() const
{
    // A static string lets the returned reference outlive the call.
    static const std::string kNoTitle;
    return m_pBord ? m_pBord->GetTileTitle() : kNoTitle;
}
