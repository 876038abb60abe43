// The draw buffer's view of the display's back surface: lockable memory of the display's
// format, and a colour fill. The display back-ends implement it.
#pragma once

#include <cstdint>

class MBackSurface {
public:
    virtual ~MBackSurface() = default;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // Locks the whole surface for direct access; 1 on success.
    virtual int Lock() = 0;
    virtual void Unlock() = 0;
    virtual int IsLocked() = 0;
    // Pixel address and pitch of the current lock; null and 0 when not locked.
    virtual void* GetBits() = 0;
    virtual int GetPitch() = 0;
    // Fills the whole surface with a pixel value of its format.
    virtual void Fill(std::uint32_t pixel) = 0;
};
