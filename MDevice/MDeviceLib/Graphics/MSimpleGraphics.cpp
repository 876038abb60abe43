// The graphics system: display and draw buffer, the picture cache with its idle budgets, and the
// frame catalogue read from image definition files. Fonts are in Font/MSimpleGraphicsFont.cpp.
#include "MDevice/MDeviceLib/Graphics/MSimpleGraphics.h"

#include <iterator>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer.h"
#include "MDevice/MDeviceLib/Graphics/private/MGDI.h"
#include "MDevice/MDeviceLib/Graphics/private/MSimpleGraphicsBackSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceFactory.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "MDirect/MDirectLib/Display/MDDraw.h"
#include "MDirect/MDirectLib/Display/MDirectFactory.h"

using pw::graphics::MakeUpper;

namespace {

// The message of a missing key in an image definition file.
constexpr const char* kMissingAniKey = "%s : %s : %s  not find";
constexpr int kDisplayBitsPerPixel = 16;
constexpr int kPaletteDepth = 8;

// Reads a required int of a definition; a missing key ends the program.
int ReadRequiredInt(MIniFile* pIniFile, const char* pAniPath, const char* pTitle, const char* pKey)
{
    int value = 0;
    if (!pIniFile->GetInt(pAniPath, pTitle, pKey, &value)) ErrorBox(kMissingAniKey, pAniPath, pTitle, pKey);
    return value;
}

}  // namespace

MSimpleGraphics::MSimpleGraphics() = default;

MSimpleGraphics::~MSimpleGraphics()
{
    Shutdown();
}

int MSimpleGraphics::Init(MDevice* pDevice, void* pWindow, int nWidth, int nHeight, int bGDIPresent, int bFullScreen)
{
    m_pMDevice = pDevice;
    m_hWnd = pWindow;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bGDIPresent = bGDIPresent;

    m_pMDDraw.reset(MDirectFactory::Instance().CreateDDraw(pWindow));
    if (!m_pMDDraw) return 0;
    if (!m_pMDDraw->Init(pWindow, nWidth, nHeight, kDisplayBitsPerPixel, bFullScreen)) {
        m_pMDDraw.reset();
        return 0;
    }
    m_pMDrawBuffer.reset(GetSurfaceFactory()->CreateDrawBuffer());
    ASSERT(m_pMDrawBuffer);
    m_pBackSurface = std::make_unique<MSimpleGraphicsBackSurface>(m_pMDDraw->GetBackSurface());
    if (!m_pMDrawBuffer->Attach(m_pBackSurface.get())) return 0;
    if (!m_pMGDI) m_pMGDI.reset(GetSurfaceFactory()->CreateGDI());
    ASSERT(m_pMGDI);

    // A 16-bit display lets the draw buffer draw straight into the back surface; any other depth
    // makes it draw into memory and convert when presenting. On an 8-bit desktop the window
    // system switches to full screen after reading Is8BitDesktop.
    const int depth = m_pMDDraw->GetBitDepth();
    m_pMDrawBuffer->SetBitDepth(depth);
    m_b8BitDesktop = depth == kPaletteDepth ? 1 : 0;
    return 1;
}

void MSimpleGraphics::Shutdown()
{
    if (m_pMDrawBuffer) m_pMDrawBuffer->FreeMemoryBuffer();
    m_pMDrawBuffer.reset();
    m_pBackSurface.reset();
    if (m_pMDDraw) m_pMDDraw->ReleaseSurfaces();
    m_pMDDraw.reset();
    ReleaseAll();
    ReleaseFonts();
}

int MSimpleGraphics::ChangeDisplayMode()
{
    ASSERT(m_pMDDraw);
    if (!m_pMDDraw->ToggleFullScreen()) return 0;
    const int depth = m_pMDDraw->GetBitDepth();
    if (m_pMDrawBuffer) m_pMDrawBuffer->SetBitDepth(depth);
    m_b8BitDesktop = depth == kPaletteDepth ? 1 : 0;
    return 1;
}

void MSimpleGraphics::UpdateWindowRect()
{
    if (m_pMDDraw) m_pMDDraw->UpdateWindowRects();
}

void MSimpleGraphics::Present()
{
    // Our displays have one path: the back surface is uploaded whole, so the GDI flag needs no
    // path of its own.
    if (m_pMDDraw) {
        if (m_pMDrawBuffer) m_pMDrawBuffer->PrepareFlush();
        if (m_pMDDraw->IsBackLocked()) m_pMDDraw->UnlockBack();
        m_pMDDraw->Present();
    }
    // Showing reads only the draw buffer, which a loading thread never touches; the ageing
    // changes the catalogue that thread inserts into.
    if (m_pLoadLock != nullptr) {
        std::lock_guard<std::mutex> guard(*m_pLoadLock);
        AgePictures();
    } else {
        AgePictures();
    }
}

void MSimpleGraphics::AgePictures()
{
    for (auto it = m_mapMAniSurfaces.begin(); it != m_mapMAniSurfaces.end();) {
        const int budget = it->second->GetIdleBudget() - m_nFrameIntervalMs;
        if (budget < 0) {
            it = m_mapMAniSurfaces.erase(it);  // the surface detaches its frames as it goes
        } else {
            it->second->SetIdleBudget(budget);
            ++it;
        }
    }
}

MAniSurface* MSimpleGraphics::FindCachedPicture(const char* pFileName) const
{
    const auto it = m_mapMAniSurfaces.find(std::string_view(pFileName));
    return it == m_mapMAniSurfaces.end() ? nullptr : it->second.get();
}

MAniSurface* MSimpleGraphics::LoadSurface(const char* pFileName, int nPinFlag)
{
    if (MAniSurface* pCached = FindCachedPicture(pFileName)) return pCached;
    std::unique_ptr<MAniSurface> pMAniSurface(GetSurfaceFactory()->CreateAniSurface());
    ASSERT(pMAniSurface);
    pMAniSurface->SetDevice(m_pMDevice);
    if (!pMAniSurface->Load(pFileName)) return nullptr;
    if (nPinFlag == 0) pMAniSurface->SetIdleBudget(pw::kPinnedSurfaceBudgetMs);
    MAniSurface* pLoaded = pMAniSurface.get();
    m_mapMAniSurfaces.emplace(MakeUpper(pFileName), std::move(pMAniSurface));
    return pLoaded;
}

int MSimpleGraphics::LoadAni(const char* pAniPath, const char* pTitle, int nPinFlag)
{
    auto MAniFileIter = m_mapMAniFiles.find(std::string_view(pAniPath));
    if (MAniFileIter == m_mapMAniFiles.end()) {
        MAniFileIter = m_mapMAniFiles.emplace(MakeUpper(pAniPath), TitleMap{}).first;
    }
    ASSERT(MAniFileIter != m_mapMAniFiles.end());
    TitleMap& mapMAniIndexs = MAniFileIter->second;
    if (auto old = mapMAniIndexs.find(std::string_view(pTitle)); old != mapMAniIndexs.end()) {
        DestroyFrames(old->second, nullptr);
        mapMAniIndexs.erase(old);
    }
    auto MAniIndexIter = mapMAniIndexs.emplace(MakeUpper(pTitle), FrameList{}).first;
    ASSERT(MAniIndexIter != mapMAniIndexs.end());
    ParseAniTitle(pAniPath, pTitle, MAniIndexIter->second, nPinFlag);
    return 1;
}

void MSimpleGraphics::ParseAniTitle(const char* pAniPath, const char* pTitle, FrameList& frames, int nPinFlag)
{
    ASSERT(m_pMDevice);
    MIniFile* pIniFile = m_pMDevice->GetIniFile();
    ASSERT(pIniFile);
    const int nFrameAmount = ReadRequiredInt(pIniFile, pAniPath, pTitle, "FrameAmount");
    ASSERT(nFrameAmount);
    // A negative amount is as meaningless as 0 and would make the frame loop below empty.
    ASSERT(nFrameAmount > 0);

    char value[pw::graphics::kMaxIniValueLength + 1] = {};
    const bool bSheet = pIniFile->GetStr(pAniPath, pTitle, "Image", value, sizeof value) != 0;
    MAniSurface* pSheet = nullptr;
    int nCellWidth = 0;
    int nCellHeight = 0;
    if (bSheet) {
        MAniSurface* pMAniSurface = LoadSurface(value, nPinFlag);
        ASSERT(pMAniSurface);
        pSheet = pMAniSurface;
        nCellWidth = ReadRequiredInt(pIniFile, pAniPath, pTitle, "Width");
        nCellHeight = ReadRequiredInt(pIniFile, pAniPath, pTitle, "Height");
    }
    for (int n = 0; n < nFrameAmount; ++n) {
        const std::string frameKey = "Frame" + std::to_string(n);
        auto pMAniFrame = std::make_unique<MAniFrame>();
        ASSERT(pMAniFrame);
        if (bSheet) {
            const int nCell = ReadRequiredInt(pIniFile, pAniPath, pTitle, frameKey.c_str());
            pMAniFrame->CutCell(pSheet, nCell, nCellWidth, nCellHeight);
        } else {
            if (!pIniFile->GetStr(pAniPath, pTitle, frameKey.c_str(), value, sizeof value)) {
                ErrorBox(kMissingAniKey, pAniPath, pTitle, frameKey.c_str());
            }
            MAniSurface* pMAniSurface = LoadSurface(value, nPinFlag);
            ASSERT(pMAniSurface);
            pMAniFrame->SetRect(pMAniSurface, nullptr);
        }
        const std::string offsetKey = "FrameOffset" + std::to_string(n);
        if (pIniFile->GetStr(pAniPath, pTitle, offsetKey.c_str(), value, sizeof value)) {
            int x = 0;
            int y = 0;
            pw::graphics::ParsePoint(value, x, y);
            pMAniFrame->SetOffset(x, y);
        }
        frames.push_back(std::move(pMAniFrame));
    }
}

MSimpleGraphics::FrameList& MSimpleGraphics::FindFrameList(const char* pAniPath, const char* pTitle)
{
    auto MAniFileIter = m_mapMAniFiles.find(std::string_view(pAniPath));
    if (MAniFileIter == m_mapMAniFiles.end()) {
        LoadAni(pAniPath, pTitle, 1);
        MAniFileIter = m_mapMAniFiles.find(std::string_view(pAniPath));
    }
    ASSERT(MAniFileIter != m_mapMAniFiles.end());
    TitleMap& mapMAniIndex = MAniFileIter->second;
    auto MAniIndexIter = mapMAniIndex.find(std::string_view(pTitle));
    if (MAniIndexIter == mapMAniIndex.end()) {
        LoadAni(pAniPath, pTitle, 1);
        MAniIndexIter = mapMAniIndex.find(std::string_view(pTitle));
    }
    ASSERT(MAniIndexIter != mapMAniIndex.end());
    return MAniIndexIter->second;
}

MAniFrame* MSimpleGraphics::FindFrame(const char* pAniPath, const char* pTitle, int nFrame)
{
    FrameList& frames = FindFrameList(pAniPath, pTitle);
    return frames[static_cast<unsigned int>(nFrame) % frames.size()].get();
}

void MSimpleGraphics::EnsureSurface(MAniFrame* pFrame)
{
    if (pFrame->GetSurface() != nullptr) return;
    MAniSurface* pAniSurface = LoadSurface(pFrame->GetFileName().c_str(), 1);
    ASSERT(pAniSurface);
    pFrame->AttachSurface(pAniSurface);
}

int MSimpleGraphics::DrawAni(int x, int y, const char* pAniPath, const char* pTitle, int nFrame,
                             const MRect* pSrcRect, MColor color, MColor light)
{
    MAniFrame* pFrame = FindFrame(pAniPath, pTitle, nFrame);
    EnsureSurface(pFrame);
    return pFrame->Draw(m_pMDrawBuffer.get(), x, y, pSrcRect, color, light);
}

void MSimpleGraphics::DrawAniList(const MAniList* pList, int x, int y)
{
    if (pList == nullptr) return;
    for (const MAniListPart& part : pList->parts) {
        if (!part.bActive) continue;
        DrawAni(x + part.nX, y + part.nY, pList->strAniPath.c_str(), part.strTitle.c_str(), part.nFrame, nullptr,
                part.color, 0);
    }
}

void MSimpleGraphics::DrawLine(int x1, int y1, int x2, int y2, MColor color)
{
    ASSERT(m_pMGDI);
    m_pMGDI->DrawLine(m_pMDrawBuffer.get(), x1, y1, x2, y2, color);
}

void MSimpleGraphics::DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill)
{
    ASSERT(m_pMGDI);
    m_pMGDI->DrawRect(m_pMDrawBuffer.get(), x1, y1, x2, y2, color, bFill);
}

void MSimpleGraphics::DrawPolygon(const MPoint* pPoints, int nCount, MColor color, int bFill)
{
    ASSERT(m_pMGDI);
    m_pMGDI->DrawPolygon(m_pMDrawBuffer.get(), pPoints, nCount, color, bFill);
}

void MSimpleGraphics::DrawEllipse(int nCenterX, int nCenterY, int nRadiusX, int nRadiusY, MColor color, int bFill)
{
    ASSERT(m_pMGDI);
    m_pMGDI->DrawEllipse(m_pMDrawBuffer.get(), nCenterX, nCenterY, nRadiusX, nRadiusY, color, bFill);
}

void MSimpleGraphics::Clear(MColor color)
{
    ASSERT(m_pMDrawBuffer);
    m_pMDrawBuffer->Clear(color);
}

int MSimpleGraphics::GetFrameCount(const char* pAniPath, const char* pTitle)
{
    return static_cast<int>(FindFrameList(pAniPath, pTitle).size());
}

int MSimpleGraphics::GetFrameSize(const char* pAniPath, const char* pTitle, int nFrame, int size[2])
{
    const MAniFrame* pFrame = FindFrame(pAniPath, pTitle, nFrame);
    size[0] = pFrame->GetWidth();
    size[1] = pFrame->GetHeight();
    return 1;
}

int MSimpleGraphics::GetFramePixel(const char* pAniPath, const char* pTitle, int nFrame, int x, int y,
                                   std::uint8_t out[4])
{
    MAniFrame* pFrame = FindFrame(pAniPath, pTitle, nFrame);
    EnsureSurface(pFrame);
    return pFrame->GetPixel(x, y, out);
}

int MSimpleGraphics::SetFramePixel(const char* pAniPath, const char* pTitle, int nFrame, int x, int y, MColor color)
{
    MAniFrame* pFrame = FindFrame(pAniPath, pTitle, nFrame);
    EnsureSurface(pFrame);
    return pFrame->SetPixel(x, y, color);
}

void MSimpleGraphics::DestroyFrames(FrameList& frames, PictureSet* pUsed)
{
    if (pUsed != nullptr) {
        for (const auto& frame : frames) {
            if (frame->GetSurface() != nullptr) pUsed->insert(frame->GetSurface());
        }
    }
    frames.clear();
}

void MSimpleGraphics::FreePictures(const PictureSet& pictures)
{
    if (pictures.empty()) return;
    for (auto it = m_mapMAniSurfaces.begin(); it != m_mapMAniSurfaces.end();) {
        it = pictures.count(it->second.get()) != 0 ? m_mapMAniSurfaces.erase(it) : std::next(it);
    }
}

void MSimpleGraphics::UnloadAni(const char* pAniPath)
{
    const auto fileIt = m_mapMAniFiles.find(std::string_view(pAniPath));
    if (fileIt == m_mapMAniFiles.end()) return;
    PictureSet used;
    for (auto& [title, frames] : fileIt->second) DestroyFrames(frames, &used);
    m_mapMAniFiles.erase(fileIt);
    FreePictures(used);
}

void MSimpleGraphics::UnloadAniTitle(const char* pAniPath, const char* pTitle)
{
    const auto fileIt = m_mapMAniFiles.find(std::string_view(pAniPath));
    if (fileIt == m_mapMAniFiles.end()) return;
    TitleMap& titles = fileIt->second;
    const auto titleIt = titles.find(std::string_view(pTitle));
    if (titleIt == titles.end()) return;
    PictureSet used;
    DestroyFrames(titleIt->second, &used);
    titles.erase(titleIt);
    // A title left behind must not lose its pictures under it: titles sharing one go as well
    // and reload on their next use.
    for (auto it = titles.begin(); it != titles.end();) {
        bool shares = false;
        for (const auto& frame : it->second) {
            if (frame->GetSurface() != nullptr && used.count(frame->GetSurface()) != 0) {
                shares = true;
                break;
            }
        }
        if (shares) {
            DestroyFrames(it->second, nullptr);
            it = titles.erase(it);
        } else {
            ++it;
        }
    }
    FreePictures(used);
}

void MSimpleGraphics::ReleaseAll()
{
    m_mapMAniSurfaces.clear();
    m_mapMAniFiles.clear();
}
