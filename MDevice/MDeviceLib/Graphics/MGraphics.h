// The engine's graphics interface: frames from the picture catalogue, bitmap text, primitives.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

// One sprite of a list drawn with DrawAniList (the animation player fills these).
struct MAniListPart {
    int bActive = 0;
    std::string strTitle;
    int nFrame = 0;
    int nX = 0;
    int nY = 0;
    MColor color = kColorUnchanged;
};

// A set of sprites that all show frames of one image definition file.
struct MAniList {
    std::string strAniPath;
    std::vector<MAniListPart> parts;
};

// Frames are named by an image definition file (an ".Ani" INI file), a title (a section of it)
// and a frame index taken modulo the title's frame count; a title is loaded on its first use.
// Positions are draw-buffer pixels, (0, 0) top left. Colour 0xFFFFFFFF draws unchanged; otherwise
// the top byte is the opacity (0 draws nothing) and the low bytes a tint. Light 0x00RRGGBB
// brightens (0: none). Pin flag: 0 pinned (never evicted), 1 evictable. Operations keep this order.
class MGraphics {
public:
    virtual ~MGraphics() = default;

    // pSrcRect, when given, is relative to the frame's top-left corner. Returns non-zero.
    virtual int DrawAni(int x, int y, const char* pAniPath, const char* pTitle, int nFrame, const MRect* pSrcRect,
                        MColor color, MColor light) = 0;
    // Returns 0 for a null text.
    virtual int DrawText(int x, int y, const char* pText, const char* pFontName, int nSpacing, MColor color,
                         MColor light) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, MColor color) = 0;
    virtual void DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill) = 0;
    virtual void DrawPolygon(const MPoint* pPoints, int nCount, MColor color, int bFill) = 0;
    virtual void DrawEllipse(int nCenterX, int nCenterY, int nRadiusX, int nRadiusY, MColor color, int bFill) = 0;
    // Draws each active part at (x + part x, y + part y). A null list does nothing.
    virtual void DrawAniList(const MAniList* pList, int x, int y) = 0;
    // Fills the whole draw buffer with the colour 0x00RRGGBB.
    virtual void Clear(MColor color) = 0;
    virtual int GetFrameCount(const char* pAniPath, const char* pTitle) = 0;
    // 1 and size = {width, height} of the frame.
    virtual int GetFrameSize(const char* pAniPath, const char* pTitle, int nFrame, int size[2]) = 0;
    // 1 and size = {width, height}; 0 for a null text.
    virtual int MeasureText(const char* pText, const char* pFontName, int nSpacing, int size[2]) = 0;
    // Reads the pixel at (x, y) inside the frame: out = {blue, green, red, mask} with each channel
    // in the top bits of its byte. 0 outside the picture.
    virtual int GetFramePixel(const char* pAniPath, const char* pTitle, int nFrame, int x, int y,
                              std::uint8_t out[4]) = 0;
    // Writes the pixel at (x, y) inside the frame (and its mask byte when it has a mask).
    virtual int SetFramePixel(const char* pAniPath, const char* pTitle, int nFrame, int x, int y, MColor color) = 0;
    // (Re)loads one title; returns 1.
    virtual int LoadAni(const char* pAniPath, const char* pTitle, int nPinFlag) = 0;
    // (Re)loads one font of "Font\Font.ini"; returns 1.
    virtual int LoadFont(const char* pFontName, int nPinFlag) = 0;
    // Frees every cached picture and every catalogued frame; fonts stay.
    virtual void ReleaseAll() = 0;
    // Drops every title of the file and frees the pictures its frames used.
    virtual void UnloadAni(const char* pAniPath) = 0;
    // Drops the title, every other title of the file that shares a picture with it, and those pictures.
    virtual void UnloadAniTitle(const char* pAniPath, const char* pTitle) = 0;
    virtual void ReleaseFonts() = 0;
    // A thread other than the frame's may load titles and fonts while frames run, holding this
    // lock for each load; Present then ages and evicts cached pictures under the same lock, so
    // the catalogue is never changed by both threads at once. Null (the start) when one thread
    // does everything. The lock must outlive its sharing; the frame's thread sets and clears it.
    virtual void ShareLoadLock(std::mutex* pLock) = 0;
};
