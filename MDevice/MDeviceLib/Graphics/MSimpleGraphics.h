// The engine's graphics system: display, draw buffer, picture cache with idle budgets, frame
// catalogue of image definition files, and bitmap fonts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/MGraphics.h"
#include "MDevice/MDeviceLib/Graphics/MGraphicsNames.h"

class MDevice;
class MDDraw;
class MGDI;
class MDrawBuffer;
class MBackSurface;
class MAniSurface;
class MAniFrame;

// Limits of the graphics system. The idle budgets of pictures are pw::kSurfaceIdleBudgetMs and
// pw::kPinnedSurfaceBudgetMs (MAniSurface.h).
namespace pw::graphics {
// Game time per frame unless the device says otherwise.
inline constexpr int kDefaultFrameIntervalMs = 60;
// The font definitions.
inline constexpr const char* kFontIniFile = "Font\\Font.ini";
// Definition values (file names, pairs) longer than this are cut; "Text" of a font longer than
// kMaxFontTextLength likewise.
inline constexpr std::size_t kMaxIniValueLength = 259;
inline constexpr std::size_t kMaxFontTextLength = 1023;
}  // namespace pw::graphics

class MSimpleGraphics : public MGraphics {
public:
    MSimpleGraphics();
    ~MSimpleGraphics() override;
    MSimpleGraphics(const MSimpleGraphics&) = delete;
    MSimpleGraphics& operator=(const MSimpleGraphics&) = delete;

    int DrawAni(int x, int y, const char* pAniPath, const char* pTitle, int nFrame, const MRect* pSrcRect,
                MColor color, MColor light) override;
    int DrawText(int x, int y, const char* pText, const char* pFontName, int nSpacing, MColor color,
                 MColor light) override;
    void DrawLine(int x1, int y1, int x2, int y2, MColor color) override;
    void DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill) override;
    void DrawPolygon(const MPoint* pPoints, int nCount, MColor color, int bFill) override;
    void DrawEllipse(int nCenterX, int nCenterY, int nRadiusX, int nRadiusY, MColor color, int bFill) override;
    void DrawAniList(const MAniList* pList, int x, int y) override;
    void Clear(MColor color) override;
    int GetFrameCount(const char* pAniPath, const char* pTitle) override;
    int GetFrameSize(const char* pAniPath, const char* pTitle, int nFrame, int size[2]) override;
    int MeasureText(const char* pText, const char* pFontName, int nSpacing, int size[2]) override;
    int GetFramePixel(const char* pAniPath, const char* pTitle, int nFrame, int x, int y,
                      std::uint8_t out[4]) override;
    int SetFramePixel(const char* pAniPath, const char* pTitle, int nFrame, int x, int y, MColor color) override;
    int LoadAni(const char* pAniPath, const char* pTitle, int nPinFlag) override;
    int LoadFont(const char* pFontName, int nPinFlag) override;
    void ReleaseAll() override;
    void UnloadAni(const char* pAniPath) override;
    void UnloadAniTitle(const char* pAniPath, const char* pTitle) override;
    void ReleaseFonts() override;
    void ShareLoadLock(std::mutex* pLock) override { m_pLoadLock = pLock; }

    // Shows the frame (the draw buffer reaches the display) and ages the picture cache by one
    // frame interval, evicting pictures whose budget falls below zero (under the shared load
    // lock, when there is one). Once per frame.
    virtual void Present();

    // device: gives the INI store and the file interface. window: the platform window (null for
    // the memory display: tests, benchmarks). fullScreen: the window system's current mode.
    // Returns 1 when the display, the draw buffer and the primitive object are ready, else 0.
    int Init(MDevice* pDevice, void* pWindow, int nWidth, int nHeight, int bGDIPresent, int bFullScreen);
    // Releases the display, the draw buffer, all pictures, frames and fonts.
    void Shutdown();
    // Switches the display between window and full screen; 1 on success. The window system calls
    // it and changes the window around it.
    int ChangeDisplayMode();
    // Lets the display recompute where the frame lies in the window.
    void UpdateWindowRect();
    // The game time one Present stands for; the device sets it with its frame interval.
    void SetFrameInterval(int nMilliseconds) { m_nFrameIntervalMs = nMilliseconds; }

    // 1 when the display reported 8 bits per pixel (the window system then switches to full screen).
    int Is8BitDesktop() const { return m_b8BitDesktop; }
    MDDraw* GetDisplay() const { return m_pMDDraw.get(); }
    MDrawBuffer* GetDrawBuffer() const { return m_pMDrawBuffer.get(); }

    // The cached picture of that file name, or null (for tools and tests).
    MAniSurface* FindCachedPicture(const char* pFileName) const;
    std::size_t GetCachedPictureCount() const { return m_mapMAniSurfaces.size(); }

private:
    using FrameList = std::vector<std::unique_ptr<MAniFrame>>;
    using TitleMap = std::map<std::string, FrameList, pw::graphics::UpperCaseLess>;
    struct Glyph {
        std::unique_ptr<MAniFrame> frame;
        int nOffsetX = 0;
        int nOffsetY = 0;
    };
    using CharacterMap = std::map<std::uint16_t, Glyph>;
    using PictureSet = std::set<MAniSurface*>;

    MAniSurface* LoadSurface(const char* pFileName, int nPinFlag);
    void AgePictures();
    void ParseAniTitle(const char* pAniPath, const char* pTitle, FrameList& frames, int nPinFlag);
    FrameList& FindFrameList(const char* pAniPath, const char* pTitle);
    MAniFrame* FindFrame(const char* pAniPath, const char* pTitle, int nFrame);
    // Reattaches a frame whose picture was evicted.
    void EnsureSurface(MAniFrame* pFrame);
    void FreePictures(const PictureSet& pictures);
    static void DestroyFrames(FrameList& frames, PictureSet* pUsed);
    // The loaded font of that name, loading it (evictable) on first use.
    CharacterMap& FindFont(const char* pFontName, int& nMissingWidth);
    void ReadFontGlyphs(const char* pFontName, CharacterMap& characters, MAniSurface* pPicture, int nHeight);
    static void DestroyGlyphs(CharacterMap& characters);

    std::unique_ptr<MDDraw> m_pMDDraw;
    MDevice* m_pMDevice = nullptr;
    std::unique_ptr<MGDI> m_pMGDI;  // made by the first Init; Shutdown keeps it
    int m_nWidth = 0;
    int m_nHeight = 0;
    void* m_hWnd = nullptr;
    std::unique_ptr<MDrawBuffer> m_pMDrawBuffer;
    // The display's back surface as the draw buffer sees it.
    std::unique_ptr<MBackSurface> m_pBackSurface;
    int m_nFrameIntervalMs = pw::graphics::kDefaultFrameIntervalMs;
    std::mutex* m_pLoadLock = nullptr;

    std::map<std::string, std::unique_ptr<MAniSurface>, pw::graphics::UpperCaseLess> m_mapMAniSurfaces;
    std::map<std::string, TitleMap, pw::graphics::UpperCaseLess> m_mapMAniFiles;
    std::map<std::string, CharacterMap, pw::graphics::UpperCaseLess> m_mapMFontIndexs;
    std::map<std::string, int, pw::graphics::UpperCaseLess> m_mapMFontWidthInfo;
    int m_b8BitDesktop = 0;
    int m_bGDIPresent = 0;
};
