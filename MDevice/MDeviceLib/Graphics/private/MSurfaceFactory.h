// Creates the objects that depend on the pixel format: surfaces, the draw buffer, primitives.
#pragma once

class MAniSurface;
class MDrawBuffer;
class MGDI;

// Operations in slot order after the destructor. Each returns a new object owned by the
// caller, or null when memory runs out.
class MSurfaceFactory {
public:
    virtual ~MSurfaceFactory() = default;
    virtual MAniSurface* CreateAniSurface() = 0;
    virtual MDrawBuffer* CreateDrawBuffer() = 0;
    virtual MGDI* CreateGDI() = 0;
};

// The 565 implementation: MAniSurface16bit, MDrawBuffer16bit, MGDI16bit.
class MSurfaceFactory16bit : public MSurfaceFactory {
public:
    MAniSurface* CreateAniSurface() override;
    MDrawBuffer* CreateDrawBuffer() override;
    MGDI* CreateGDI() override;
};

// The one factory, constructed on first call.
MSurfaceFactory* GetSurfaceFactory();
