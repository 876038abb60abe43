// CGraphicsSystem: the painter's alpha merge and the whole-frame rectangle rule over MGraphics.
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"

#include "MDevice/MDeviceLib/Gui/ToyAniData.h"

namespace {
// Only the low byte of an alpha argument is compared with this value. A match means "keep the
// colour's own top byte".
constexpr int kOpaqueAlpha = 255;
}

CGraphicsSystem& CGraphicsSystem::Instance()
{
    static CGraphicsSystem instance;
    return instance;
}

int CGraphicsSystem::SetGraphics(MGraphics* pGraphics)
{
    if (pGraphics == nullptr) return 0;
    m_pMGraphics = pGraphics;
    return 1;
}

MColor CGraphicsSystem::MergeAlpha(int nAlpha, MColor color)
{
    // An alpha whose low byte is 255 returns the colour untouched, top byte included. Any other
    // alpha, shifted into the top byte, replaces the colour's: alpha 128 with 0xFF112233 gives
    // 0x80112233, and alpha 0 gives 0x00112233.
    if ((nAlpha & 0xFF) == kOpaqueAlpha) return color;
    return (static_cast<MColor>(nAlpha) << 24) | (color & 0x00FFFFFFu);
}

int CGraphicsSystem::DrawAni(int x, int y, const CToyAniData* pAniData, const MRect* pSrcRect, int nAlpha, MColor color)
{
    // Drawing needs both a graphics system and animation data. If either is missing, nothing is
    // drawn and 0 is returned.
    if (m_pMGraphics == nullptr || pAniData == nullptr) return 0;
    const MColor merged = MergeAlpha(nAlpha, color);
    const char* path = pAniData->m_strAniPath.c_str();
    const char* title = pAniData->m_strTitle.c_str();
    // With no source rectangle the whole frame is drawn, with the merged colour and a light of 0.
    if (pSrcRect == nullptr) return m_pMGraphics->DrawAni(x, y, path, title, pAniData->m_nFrame, nullptr, merged, 0);

    // An empty extent on an axis means the frame's whole extent on that axis.
    int size[2] = {0, 0};
    // The frame size is read only to fill empty extents. If it cannot be read, nothing is drawn.
    if (!m_pMGraphics->GetFrameSize(path, title, pAniData->m_nFrame, size)) return 0;
    // The rectangle is copied so the caller's rectangle is left as it was.
    MRect rect = *pSrcRect;
    // Only the right and bottom edges are replaced, and left and top stay. So {10,0,10,0} on a
    // 64x32 frame becomes {10,0,64,32}, drawing from column 10 to the frame's end.
    if (rect.left == rect.right) rect.right = size[0];
    if (rect.top == rect.bottom) rect.bottom = size[1];
    return m_pMGraphics->DrawAni(x, y, path, title, pAniData->m_nFrame, &rect, merged, 0);
}

int CGraphicsSystem::DrawText(int x, int y, MColor color, const char* pText, const char* pFontName, int nSpacing,
                              int nAlpha)
{
    // Each painter wrapper returns 0 while no graphics system is set.
    if (m_pMGraphics == nullptr) return 0;
    return m_pMGraphics->DrawText(x, y, pText, pFontName, nSpacing, MergeAlpha(nAlpha, color), 0);
}

int CGraphicsSystem::DrawLine(int x1, int y1, int x2, int y2, MColor color, int nAlpha)
{
    if (m_pMGraphics == nullptr) return 0;
    // The line and rectangle wrappers report 1 whenever a graphics system is set, whatever the
    // draw did.
    m_pMGraphics->DrawLine(x1, y1, x2, y2, MergeAlpha(nAlpha, color));
    return 1;
}

int CGraphicsSystem::DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill, int nAlpha)
{
    if (m_pMGraphics == nullptr) return 0;
    m_pMGraphics->DrawRect(x1, y1, x2, y2, MergeAlpha(nAlpha, color), bFill);
    return 1;
}

int CGraphicsSystem::MeasureText(const char* pText, const char* pFontName, int nSpacing, int size[2])
{
    if (m_pMGraphics == nullptr) return 0;
    return m_pMGraphics->MeasureText(pText, pFontName, nSpacing, size);
}

int CGraphicsSystem::DrawAni(int x, int y, const char* pAniPath, const char* pTitle, int nFrame, const MRect* pSrcRect,
                             MColor color, MColor light)
{
    if (m_pMGraphics == nullptr) return 0;
    // Colour and light pass straight through here. Unlike the painter draw, there is no alpha
    // merge and empty source extents are not filled.
    return m_pMGraphics->DrawAni(x, y, pAniPath, pTitle, nFrame, pSrcRect, color, light);
}

int CGraphicsSystem::GetFrameCount(const char* pAniPath, const char* pTitle)
{
    if (m_pMGraphics == nullptr) return 0;
    return m_pMGraphics->GetFrameCount(pAniPath, pTitle);
}

int CGraphicsSystem::GetFrameSize(const char* pAniPath, const char* pTitle, int nFrame, int size[2])
{
    if (m_pMGraphics == nullptr) return 0;
    return m_pMGraphics->GetFrameSize(pAniPath, pTitle, nFrame, size);
}
