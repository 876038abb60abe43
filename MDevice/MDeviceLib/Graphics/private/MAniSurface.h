// A decoded picture held in memory in 565 pixels with an optional opacity mask, the frames
// cut from it, and its idle budget in the picture cache.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"
#include "MDevice/MDeviceLib/Graphics/PictureAgeClock.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceBase.h"

class MDevice;
class MAniFrame;
class MPicture;

namespace pw {
// Idle budget of a picture when created and after every draw of one of its frames.
inline constexpr int kSurfaceIdleBudgetMs = 30000;
// Idle budget of a pinned picture (about 74 hours: never runs out in a normal run).
inline constexpr int kPinnedSurfaceBudgetMs = 0x0FFFFFFF;
}  // namespace pw

// The rows of a decoded 24-bit picture as a surface reads them: three bytes per pixel (blue,
// green, red), top row first, rowStride bytes apart, plus an optional alpha plane of width
// bytes per row.
struct MPictureView {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;
    int rowStride = 0;
    const std::uint8_t* alpha = nullptr;
};

// The view of a decoded picture; empty (null pixels) for an empty or non-24-bit picture.
MPictureView ViewOfPicture(const MPicture& picture);

class MAniSurface : public MSurfaceBase {
public:
    MAniSurface();
    ~MAniSurface() override;
    MAniSurface(const MAniSurface&) = delete;
    MAniSurface& operator=(const MAniSurface&) = delete;

    int GetWidth() override { return m_nWidth; }
    int GetHeight() override { return m_nHeight; }
    int GetPitch() override { return m_nPitch; }
    void* GetBits() override { return m_pBitData.get(); }

    // Draws the source rectangle (null: the whole picture) at (x, y) into the destination with a
    // colour 0xAARRGGBB and a light 0x00RRGGBB. The base draws nothing.
    virtual void Draw(MSurfaceBase* pDest, int x, int y, const MRect* pSrcRect, MColor color, MColor light);
    // Frees pixels (and mask), zeroes the size and detaches every frame.
    virtual void Release();
    // out = {blue byte, green byte, red byte, mask byte}; 0 outside the picture. Base: 0.
    virtual int GetPixel(int x, int y, unsigned char out[4]);
    // Writes the 565 value of the colour (and its top byte into the mask); 0 outside. Base: 0.
    virtual int SetPixel(int x, int y, MColor color);
    // Fills pixels (and the mask when the alpha flag is set) from the pictures. 1 on success,
    // 0 when the pictures do not fit the size (nothing is read out of bounds).
    virtual int CreateBits(int width, int height, const MPictureView& color, const MPictureView* pMask) = 0;

    void SetDevice(MDevice* pDevice) { m_pMDevice = pDevice; }
    // Decodes the file and its mask file (if any) through the device's file interface; ends the
    // program with the decode messages when the picture cannot be read. Returns 1.
    int Load(const char* pFileName);
    // Builds the surface from pictures already in memory (the mask flag follows them, as in
    // Load). Returns CreateBits' result.
    int CreateFromPictures(const MPictureView& color, const MPictureView* pMask);

    // Frame set: frames cut from this surface (not owned).
    void AddFrame(MAniFrame* pFrame);
    void RemoveFrame(MAniFrame* pFrame);
    std::size_t GetFrameCount() const { return m_frames.size(); }

    int HasAlpha() const { return m_bAlpha; }
    // The budget left: the time until it runs out on the clock the picture counts down with
    // (none: it never counts down). Below zero once the clock has passed it.
    int GetIdleBudget() const;
    void SetIdleBudget(int budgetMs);
    // Counts the budget down with this clock from now on, keeping what is left of it.
    void SetAgeClock(pw::PictureAgeClock* pClock);
    // The clock's time at which the budget runs out.
    long long GetRunOutMs() const { return m_runOutMs; }
    const std::string& GetFileName() const { return m_strFileName; }

protected:
    // Reads and decodes one picture file; ends the program with "File: %s Load FAILED!!" when it
    // cannot be read and "CreateBit Error! File: %s" when it cannot be decoded.
    void LoadPicture(const char* pFileName, MPicture* pPicture);
    // Frees the pixel block, zeroes the size and detaches the frames (the shared part of Release).
    void ReleaseBase();

    MDevice* m_pMDevice = nullptr;
    std::unique_ptr<std::uint8_t[]> m_pBitData;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bAlpha = 0;
    int m_nPitch = 0;
    std::set<MAniFrame*> m_frames;
    pw::PictureAgeClock* m_pAgeClock = nullptr;
    long long m_runOutMs = pw::kSurfaceIdleBudgetMs;
    std::string m_strFileName;

private:
    // The file name of the mask picture, or empty when neither candidate exists.
    std::string FindMaskFile(const std::string& fileName);
};
