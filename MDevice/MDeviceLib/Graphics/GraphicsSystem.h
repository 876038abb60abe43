// The game's graphics facade: the painter every control draws through, forwarding to MGraphics.
#pragma once

#include "MDevice/MDeviceLib/Graphics/MGraphics.h"
#include "MDevice/MDeviceLib/Graphics/Painter.h"

class CGraphicsSystem : public CPainter {
public:
    // The single object, constructed on first call.
    static CGraphicsSystem& Instance();

    // The engine's graphics system, set once at start-up. Returns 0 for null, else 1.
    int SetGraphics(MGraphics* pGraphics);
    // Game code (the board and its effects) draws through it directly, with light values.
    MGraphics* GetGraphics() const { return m_pMGraphics; }

    int DrawAni(int x, int y, const CToyAniData* pAniData, const MRect* pSrcRect, int nAlpha, MColor color) override;
    int DrawText(int x, int y, MColor color, const char* pText, const char* pFontName, int nSpacing,
                 int nAlpha) override;
    int DrawLine(int x1, int y1, int x2, int y2, MColor color, int nAlpha) override;
    int DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill, int nAlpha) override;
    int MeasureText(const char* pText, const char* pFontName, int nSpacing, int size[2]) override;

    // The full frame draw of MGraphics, forwarded unchanged.
    int DrawAni(int x, int y, const char* pAniPath, const char* pTitle, int nFrame, const MRect* pSrcRect, MColor color,
                MColor light);
    int GetFrameCount(const char* pAniPath, const char* pTitle);
    int GetFrameSize(const char* pAniPath, const char* pTitle, int nFrame, int size[2]);

    // Lets a control or window draw itself (and its children) through this painter; null is ignored.
    template <class TDrawable>
    void DrawWnd(TDrawable* pDrawable)
    {
        if (pDrawable != nullptr) pDrawable->Draw(this);
    }

    // The painter's alpha merge: alpha 255 keeps the colour, any other alpha replaces its top byte.
    static MColor MergeAlpha(int nAlpha, MColor color);

private:
    CGraphicsSystem() = default;

    MGraphics* m_pMGraphics = nullptr;
};
