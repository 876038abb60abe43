// The engine's graphics system: display, draw buffer, picture cache with idle budgets, frame
// catalogue of image definition files, and bitmap fonts.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Graphics/MGraphics.h"
#include "MDevice/MDeviceLib/Graphics/MGraphicsNames.h"
#include "MDevice/MDeviceLib/Graphics/MDrawList.h"
#include "MDevice/MDeviceLib/Graphics/PictureAgeClock.h"

class MDevice;
class MDDraw;
class MGDI;
class MDrawBuffer;
class MBackSurface;
class MAniSurface;
class MAniFrame;
class MSurfaceBase;

// Limits of the graphics system. The idle budgets of pictures are pw::kSurfaceIdleBudgetMs and
// pw::kPinnedSurfaceBudgetMs (MAniSurface.h).
namespace pw::graphics {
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

    int DrawAni(int x, int y, const char* pAniPath, const char* pTitle, int nFrame, const MRect* pSrcRect, MColor color,
                MColor light) override;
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
    int GetFramePixel(const char* pAniPath, const char* pTitle, int nFrame, int x, int y, std::uint8_t out[4]) override;
    int SetFramePixel(const char* pAniPath, const char* pTitle, int nFrame, int x, int y, MColor color) override;
    int LoadAni(const char* pAniPath, const char* pTitle, int nPinFlag) override;
    int LoadFont(const char* pFontName, int nPinFlag) override;
    void ReleaseAll() override;
    void UnloadAni(const char* pAniPath) override;
    void UnloadAniTitle(const char* pAniPath, const char* pTitle) override;
    void ReleaseFonts() override;
    void ShareLoadLock(std::mutex* pLock) override { m_pLoadLock = pLock; }

    // Starts a frame whose drawing is written down rather than done at once, on the thread
    // that presents it. Present then draws it only when it differs from the frame on screen:
    // an unchanged frame costs neither drawing nor conversion nor the display's comparison.
    // A change to the catalogue (a title reloaded or unloaded, a frame's pixel set, a font
    // reloaded) made by this thread while the frame is written draws what was asked for so
    // far at once, and the rest of the frame then draws directly.
    void BeginFrame();
    // Shows the frame (the draw buffer reaches the display) and ages the picture cache by one
    // frame interval, evicting pictures whose budget falls below zero (under the shared load
    // lock, when there is one). Once per frame. Without BeginFrame, what was drawn since the
    // last Present is shown as it stands.
    virtual void Present();
    // Frames begun with BeginFrame that were drawn, and those skipped as unchanged.
    long GetDrawnFrameCount() const { return m_nDrawnFrames; }
    long GetSkippedFrameCount() const { return m_nSkippedFrames; }
    // The last Present found its frame the same as the one on screen: nothing moved.
    bool WasLastFrameUnchanged() const { return m_bLastFrameUnchanged; }
    // The pixels the last drawn frame drew (every band it drew counted once), for tests and
    // benchmarks: the whole screen when it was drawn whole.
    long GetLastDrawnArea() const { return m_nLastDrawnArea; }

    // The next frame is drawn whole even when it asks for what is on screen (the screen's
    // picture was lost, or a check wants the whole frame drawn).
    void RedrawWhole() { m_bShownListValid = false; }
    // Draws the frame on screen again at once, whole, and presents it (the same picture, when
    // its bands were drawn right). Nothing when the frame on screen was not written down.
    void RedrawShown();

    // A changed frame whose changes stay within a few bands of rows is drawn in those bands
    // only, at most this many, each cut to the columns its changes reach.
    static constexpr int kMaxBands = 4;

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

    // 1 when the display reported 8 bits per pixel. Every display here reports 16 (SDL converts
    // for the desktop), so it stays 0 and the window system never consults it; it is kept as
    // part of the graphics system's documented state.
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
    enum class FrameState { Direct, Writing, Spilled };

    // What a text's glyphs are handed to, one at a time, with where each goes.
    class GlyphVisitor {
    public:
        virtual void Visit(MAniFrame* pFrame, int x, int y) = 0;

    protected:
        ~GlyphVisitor() = default;
    };
    // The drawing itself into the target (the draw buffer or a band of it), as every draw did
    // before frames were written down.
    int DrawAniNow(MSurfaceBase* pTarget, const MAniFrame* pFrame, int x, int y, const MRect* pSrcRect, MColor color,
                   MColor light);
    int DrawTextNow(MSurfaceBase* pTarget, int x, int y, const char* pText, const char* pFontName, int nSpacing,
                    MColor color, MColor light);
    // Hands each glyph of the text to the visitor; 0 for a null text.
    int VisitGlyphs(int x, int y, const char* pText, const char* pFontName, int nSpacing, GlyphVisitor& visitor);
    // The rectangle a command of the list may draw in (a pixel wider on the right, where a
    // picture's snapped source window can reach). Only for pictures, texts and filled
    // rectangles.
    MRect Bounds(const MDrawList& list, const MDrawCommand& command);
    // Finds the bands where the written frame differs from the shown one; false when
    // the whole frame is to be drawn (a different number of draws, a change of a primitive
    // whose pixels depend on where it is cut, a clear).
    bool FindChangedBands(const MDrawList& written, const MDrawList& shown);
    void AddBand(const MRect& rect);
    // Draws the list into the target, whose row 0 is row top of the draw buffer.
    void Replay(const MDrawList& list, MSurfaceBase* pTarget, int top);
    // True while the current frame is being written down; a draw outside a written frame
    // leaves the draw buffer different from any list, so the next frame is drawn.
    bool Writing();
    // Called before the catalogue or a picture changes under frames already written down.
    void CatalogueChanging();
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
    // The window and the GDI flag Init was given. Kept as part of the graphics system's
    // documented state, though nothing reads them back: the display takes the window at its own
    // Init, and our displays have one presenting path whatever the flag says.
    void* m_hWnd = nullptr;
    std::unique_ptr<MDrawBuffer> m_pMDrawBuffer;
    // The display's back surface as the draw buffer sees it.
    std::unique_ptr<MBackSurface> m_pBackSurface;
    int m_nFrameIntervalMs = pw::kFrameIntervalMs;
    std::mutex* m_pLoadLock = nullptr;

    std::map<std::string, std::unique_ptr<MAniSurface>, pw::graphics::UpperCaseLess> m_mapMAniSurfaces;
    // The clock the cached pictures' idle budgets count down with.
    pw::PictureAgeClock m_ageClock;
    std::map<std::string, TitleMap, pw::graphics::UpperCaseLess> m_mapMAniFiles;
    std::map<std::string, CharacterMap, pw::graphics::UpperCaseLess> m_mapMFontIndexs;
    std::map<std::string, int, pw::graphics::UpperCaseLess> m_mapMFontWidthInfo;
    int m_b8BitDesktop = 0;
    int m_bGDIPresent = 0;  // see m_hWnd

    // The frame being written and the one on screen.
    MDrawList m_drawLists[2];
    int m_nWriting = 0;
    FrameState m_frameState = FrameState::Direct;
    // Whether the draw buffer holds exactly what the list on screen draws.
    bool m_bShownListValid = false;
    // Set by a loading thread that changed the catalogue; the frame being written is not shown.
    std::atomic<bool> m_bCatalogueChanged{false};
    // Written by the frame thread each frame, read by a loading thread to tell itself apart.
    std::atomic<std::thread::id> m_frameThread{};
    long m_nDrawnFrames = 0;
    long m_nSkippedFrames = 0;
    bool m_bLastFrameUnchanged = false;
    long m_nLastDrawnArea = 0;
    std::array<MRect, kMaxBands> m_bands{};
    int m_nBands = 0;
};
