// The back-surface side both displays share: forwards to the surface kept in our memory.
#include "MDirect/MDirectLib/Display/private/MOwnedBackDDraw.h"

#include <new>

int MOwnedBackDDraw::BltToBack(int x, int y, const MDDrawSurface* source, const MRect* sourceRect)
{
    return m_back.BltFrom(x, y, source, sourceRect);
}

int MOwnedBackDDraw::TouchBack(int a, int b, int c)
{
    return m_back.Touch(a, b, c);
}

void MOwnedBackDDraw::FillBack(uint16_t pixel)
{
    m_back.Fill(pixel);
}

MDDrawSurface* MOwnedBackDDraw::CreateOffscreenSurface(int width, int height)
{
    MDDrawSurface* surface = new (std::nothrow) MDDrawSurface(width, height);
    if (surface && surface->Width() == 0) {
        delete surface;
        return nullptr;
    }
    return surface;
}
