// The display back-end interface: puts the finished 800x600 16-bit frame on the screen.
#pragma once

#include <cstdint>

#include "MDirect/MDirectLib/Display/MDDrawSurface.h"

// What the graphics system needs from a display: a back surface the draw buffer draws into
// (lock, unlock, fill), a present that shows the whole back surface in the window or on the
// screen, a window/full-screen switch that keeps the same back-surface object (the draw buffer
// holds its address), and the bit depth (16: the draw buffer draws directly into the back surface).
//
// Two implementations, picked by MDirectFactory: the SDL display (a window) and the memory
// display (no window; tests and benchmarks), which keeps the last presented frame for reading.
//
// Two kinds of answer, kept apart by name: RestoreSurfaces, Present and PresentUnchanged answer
// as the platform's blits do (an MDDrawResult, kDDrawOk for done); every other operation that
// answers a number gives 1 for done and 0 for not.
enum MDDrawResult : int {
    kDDrawFailed = -1,
    kDDrawOk = 0,
    // The surfaces were lost and are back; this frame is not shown, the next one is.
    kDDrawFrameSkipped = 1,
};

class MDDraw {
public:
    // Releases the surfaces.
    virtual ~MDDraw() = default;

    // window: the platform window (WindowSys::GetHwnd), ignored by the memory display.
    // Returns 1 when the display is ready; 0 (with a log line) when it cannot be created.
    virtual int Init(void* window, int width, int height, int bitsPerPixel, int fullScreen) = 0;
    // Lets go of everything tied to the screen; the back-surface object stays valid.
    virtual void ReleaseSurfaces() = 0;
    // Recreates what ReleaseSurfaces or a lost device took: kDDrawOk or kDDrawFailed.
    virtual int RestoreSurfaces() = 0;
    // Shows the whole back surface: kDDrawOk, kDDrawFrameSkipped or kDDrawFailed (the frame is
    // not shown).
    virtual int Present() = 0;
    // Present for a frame that drew nothing since the last one: the screen is only put right
    // where it needs it (a resized window, a lost framebuffer, the back surface written through
    // this interface), and nothing is compared or uploaded otherwise. Answers as Present does.
    virtual int PresentUnchanged() = 0;
    // Says that since the last Present the back surface changed only within these rectangles
    // (left, top, right, bottom; any order; no two sharing a row): the next Present looks for
    // changes there alone. More than the display keeps, or none said, and it looks everywhere.
    virtual void LimitChanges(const MRect* bands, int count) = 0;

    virtual int BltToBack(int x, int y, const MDDrawSurface* source, const MRect* sourceRect) = 0;
    virtual int TouchBack(int a, int b, int c) = 0;
    virtual void FillBack(uint16_t pixel) = 0;

    // Switches between window and full screen; the back-surface object and its pixels stay.
    // The window system changes the window itself around this call. Returns 1.
    virtual int ToggleFullScreen() = 0;
    virtual int IsFullScreen() = 0;

    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // Recomputes where the frame lies in the window (after a move, resize or mode switch).
    virtual void UpdateWindowRects() = 0;
    // A new off-screen surface of the given size, or null.
    virtual MDDrawSurface* CreateOffscreenSurface(int width, int height) = 0;

    virtual int LockBack() = 0;
    virtual void UnlockBack() = 0;
    virtual int IsBackLocked() = 0;
    virtual void* GetBackBits() = 0;
    virtual int GetBackPitch() = 0;
    // The back-surface object; its address stays the same for the display's whole life.
    virtual MDDrawSurface* GetBackSurface() = 0;
    // Bits per pixel of the back surface as the screen takes it: always 16 here.
    virtual int GetBitDepth() = 0;
    // Forgets every platform object without releasing it, for a process ending from inside a
    // frame whose display may be gone (releasing would wait on it). Only destruction follows.
    virtual void AbandonPlatform() = 0;
};
