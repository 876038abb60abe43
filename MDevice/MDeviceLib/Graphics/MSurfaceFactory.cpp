// The 565 surface factory and its single instance.
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceFactory.h"

#include "MDevice/MDeviceLib/Graphics/private/MAniSurface16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MGDI16bit.h"

// Each Create returns a new 16-bit object as a raw pointer; the factory keeps no pointer to it, so
// the caller owns it.
MAniSurface* MSurfaceFactory16bit::CreateAniSurface() { return new MAniSurface16bit; }

MDrawBuffer* MSurfaceFactory16bit::CreateDrawBuffer() { return new MDrawBuffer16bit; }

MGDI* MSurfaceFactory16bit::CreateGDI() { return new MGDI16bit; }

MSurfaceFactory* GetSurfaceFactory()
{
    // A function-local static is built once, on the first call, so every caller gets the same
    // factory for the rest of the program.
    static MSurfaceFactory16bit factory;
    return &factory;
}
