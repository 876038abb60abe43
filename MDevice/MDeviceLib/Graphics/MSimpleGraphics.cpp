// The graphics system: display and draw buffer, the picture cache with its idle budgets, and the
// frame catalogue read from image definition files. Fonts are in Font/MSimpleGraphicsFont.cpp.
#include "MDevice/MDeviceLib/Graphics/MSimpleGraphics.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer.h"
#include "MDevice/MDeviceLib/Graphics/private/MGDI.h"
#include "MDevice/MDeviceLib/Graphics/private/MSimpleGraphicsBackSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceBand.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceFactory.h"
#include "MDevice/MDeviceLib/Ini/IniValues.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "MDirect/MDirectLib/Display/MDDraw.h"
#include "MDirect/MDirectLib/Display/MDirectFactory.h"

using pw::graphics::MakeUpper;

namespace {

// The message of a missing key in an image definition file.
constexpr const char* kMissingAniKey = "%s : %s : %s  not find";
constexpr int kDisplayBitsPerPixel = 16;
constexpr int kPaletteDepth = 8;

// A rectangle worked out in 64 bits, brought back into int range.
MRect ClampRect(long long left, long long top, long long right, long long bottom)
{
    const auto clamp = [](long long v) {
        return static_cast<int>(
            std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    return MRect{clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

// Reads a required int of a definition; a missing key ends the program.
int ReadRequiredInt(MIniFile* pIniFile, const char* pAniPath, const char* pTitle, const char* pKey)
{
    int value = 0;
    if (!pIniFile->GetInt(pAniPath, pTitle, pKey, &value)) ErrorBox(kMissingAniKey, pAniPath, pTitle, pKey);
    return value;
}

}  // namespace

MSimpleGraphics::MSimpleGraphics() = default;

MSimpleGraphics::~MSimpleGraphics() { Shutdown(); }

int MSimpleGraphics::Init(MDevice* pDevice, void* pWindow, int nWidth, int nHeight, int bGDIPresent, int bFullScreen)
{
    m_pMDevice = pDevice;
    m_hWnd = pWindow;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bGDIPresent = bGDIPresent;

    m_bShownListValid = false;
    m_pMDDraw.reset(MDirectFactory::Instance().CreateDDraw(pWindow));
    if (!m_pMDDraw) return 0;
    if (!m_pMDDraw->Init(pWindow, nWidth, nHeight, kDisplayBitsPerPixel, bFullScreen)) {
        m_pMDDraw.reset();
        return 0;
    }
    m_pMDrawBuffer.reset(GetSurfaceFactory()->CreateDrawBuffer());
    m_pBackSurface = std::make_unique<MSimpleGraphicsBackSurface>(m_pMDDraw->GetBackSurface());
    if (!m_pMDrawBuffer->Attach(m_pBackSurface.get())) return 0;
    if (!m_pMGDI) m_pMGDI.reset(GetSurfaceFactory()->CreateGDI());

    // A 16-bit display lets the draw buffer draw straight into the back surface; any other depth
    // makes it draw into memory and convert when presenting. Every display here reports 16 bits
    // (SDL converts for the desktop), so the 8-bit flag stays 0 and nothing acts on it.
    const int depth = m_pMDDraw->GetBitDepth();
    m_pMDrawBuffer->SetBitDepth(depth);
    m_b8BitDesktop = depth == kPaletteDepth ? 1 : 0;
    return 1;
}

void MSimpleGraphics::Shutdown()
{
    m_frameState = FrameState::Direct;
    m_bShownListValid = false;
    m_drawLists[0].Clear();
    m_drawLists[1].Clear();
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
    // A draw buffer that moved between memory and the display holds nothing worth keeping.
    m_bShownListValid = false;
    return 1;
}

void MSimpleGraphics::UpdateWindowRect()
{
    if (m_pMDDraw) m_pMDDraw->UpdateWindowRects();
}

void MSimpleGraphics::BeginFrame()
{
    m_nWriting ^= 1;
    m_drawLists[m_nWriting].Clear();
    m_frameThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    m_frameState = FrameState::Writing;
}

bool MSimpleGraphics::Writing()
{
    if (m_frameState == FrameState::Writing) return true;
    m_bShownListValid = false;
    return false;
}

void MSimpleGraphics::CatalogueChanging()
{
    if (std::this_thread::get_id() != m_frameThread.load(std::memory_order_relaxed)) {
        // A loading thread (under the load lock): what the frame being written holds may be
        // gone by the time it is shown.
        m_bCatalogueChanged = true;
        return;
    }
    m_bShownListValid = false;
    if (m_frameState != FrameState::Writing) return;
    if (!m_pMDrawBuffer || !m_pMGDI) {
        m_frameState = FrameState::Direct;
        return;
    }
    // The frames written so far may be about to go: they are drawn now, and the rest directly.
    Replay(m_drawLists[m_nWriting], m_pMDrawBuffer.get(), 0);
    m_frameState = FrameState::Spilled;
    m_bShownListValid = false;
}

void MSimpleGraphics::Replay(const MDrawList& list, MSurfaceBase* pTarget, int top)
{
    for (const MDrawCommand& command : list.Commands()) {
        switch (command.kind) {
        case MDrawCommand::Kind::Ani: {
            const MRect source = MDrawList::Source(command);
            DrawAniNow(pTarget, command.pFrame, command.a, command.b - top, command.flag ? &source : nullptr,
                       command.color, command.light);
            break;
        }
        case MDrawCommand::Kind::Text:
            DrawTextNow(pTarget, command.a, command.b - top, list.Text(command), list.FontName(command),
                        command.spacing, command.color, command.light);
            break;
        case MDrawCommand::Kind::Line:
            m_pMGDI->DrawLine(pTarget, command.a, command.b - top, command.c, command.d - top, command.color);
            break;
        case MDrawCommand::Kind::Rect:
            m_pMGDI->DrawRect(pTarget, command.a, command.b - top, command.c, command.d - top, command.color,
                              command.flag);
            break;
        case MDrawCommand::Kind::Polygon:
            // Written down with their corners as given: only ever replayed whole.
            m_pMGDI->DrawPolygon(pTarget, command.c != 0 ? nullptr : list.Points(command), command.d, command.color,
                                 command.flag);
            break;
        case MDrawCommand::Kind::Ellipse:
            m_pMGDI->DrawEllipse(pTarget, command.a, command.b - top, command.c, command.d, command.color,
                                 command.flag);
            break;
        case MDrawCommand::Kind::Clear: m_pMDrawBuffer->Clear(command.color); break;
        }
    }
}

MRect MSimpleGraphics::Bounds(const MDrawList& list, const MDrawCommand& command)
{
    switch (command.kind) {
    case MDrawCommand::Kind::Ani: {
        const MAniFrame* pFrame = command.pFrame;
        const int width = command.flag ? command.sourceRight - command.sourceLeft : pFrame->GetWidth();
        const int height = command.flag ? command.sourceBottom - command.sourceTop : pFrame->GetHeight();
        const long long left = static_cast<long long>(command.a) + pFrame->GetOffsetX();
        const long long top = static_cast<long long>(command.b) + pFrame->GetOffsetY();
        return ClampRect(left, top, left + width + 1, top + height);
    }
    case MDrawCommand::Kind::Text: {
        class Measure final : public GlyphVisitor {
        public:
            void Visit(MAniFrame* pGlyph, int x, int y) override
            {
                const long long left = static_cast<long long>(x) + pGlyph->GetOffsetX();
                const long long top = static_cast<long long>(y) + pGlyph->GetOffsetY();
                const MRect glyph = ClampRect(left, top, left + pGlyph->GetWidth() + 1, top + pGlyph->GetHeight());
                if (glyph.right <= glyph.left || glyph.bottom <= glyph.top) return;
                if (bounds.right <= bounds.left) {
                    bounds = glyph;
                    return;
                }
                bounds = MRect{std::min(bounds.left, glyph.left), std::min(bounds.top, glyph.top),
                               std::max(bounds.right, glyph.right), std::max(bounds.bottom, glyph.bottom)};
            }
            MRect bounds;
        } measure;
        VisitGlyphs(command.a, command.b, list.Text(command), list.FontName(command), command.spacing, measure);
        return measure.bounds;
    }
    case MDrawCommand::Kind::Rect:
        return ClampRect(std::min(command.a, command.c), std::min(command.b, command.d),
                         std::max(command.a, command.c) + 1LL, std::max(command.b, command.d) + 1LL);
    default: return MRect{0, 0, m_nWidth, m_nHeight};
    }
}

bool MSimpleGraphics::FindChangedBands(const MDrawList& written, const MDrawList& shown)
{
    m_nBands = 0;
    const std::vector<MDrawCommand>& now = written.Commands();
    const std::vector<MDrawCommand>& before = shown.Commands();
    if (now.size() != before.size()) return false;
    // Pictures, texts and filled rectangles draw the same pixels in a band as on the whole
    // buffer; lines, outlines, polygons and ellipses step through their pixels from where they
    // are cut, and a clear fills everything.
    const auto exact = [](const MDrawCommand& command) {
        return command.kind == MDrawCommand::Kind::Ani || command.kind == MDrawCommand::Kind::Text ||
               (command.kind == MDrawCommand::Kind::Rect && command.flag != 0);
    };
    bool allExact = true;
    for (std::size_t i = 0; i < now.size(); ++i) {
        allExact = allExact && exact(now[i]);
        if (written.SameAt(shown, i)) continue;
        if (!exact(now[i]) || !exact(before[i])) return false;
        AddBand(Bounds(written, now[i]));
        AddBand(Bounds(shown, before[i]));
    }
    return allExact || m_nBands == 0;
}

void MSimpleGraphics::AddBand(const MRect& rect)
{
    MRect band{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, m_nWidth),
               std::min(rect.bottom, m_nHeight)};
    if (band.right <= band.left || band.bottom <= band.top) return;
    // Bands are kept apart by rows, so that the display compares each row once; a band reaches
    // across the columns of everything it took in.
    const auto join = [](const MRect& a, const MRect& b) {
        return MRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
    };
    for (;;) {
        int overlapping = -1;
        int nearest = -1;
        int nearestGap = 0;
        for (int i = 0; i < m_nBands; ++i) {
            const MRect& other = m_bands[size_t(i)];
            const int gap = std::max(other.top - band.bottom, band.top - other.bottom);
            if (gap <= 0) {
                overlapping = i;
                break;
            }
            if (nearest < 0 || gap < nearestGap) {
                nearest = i;
                nearestGap = gap;
            }
        }
        // Bands that touch become one; with no room left, the nearest one takes the new band in.
        const int merge = overlapping >= 0 ? overlapping : (m_nBands == kMaxBands ? nearest : -1);
        if (merge < 0) break;
        band = join(band, m_bands[size_t(merge)]);
        m_bands[size_t(merge)] = m_bands[size_t(m_nBands - 1)];
        --m_nBands;
    }
    m_bands[size_t(m_nBands++)] = band;
}

void MSimpleGraphics::Present()
{
    // A loading thread changes the catalogue under the lock: held through the whole Present,
    // nothing a written frame holds goes while it is drawn.
    std::unique_lock<std::mutex> loadGuard;
    if (m_pLoadLock != nullptr) loadGuard = std::unique_lock<std::mutex>(*m_pLoadLock);
    bool drawn = true;
    bool unchanged = false;
    if (m_frameState == FrameState::Writing) {
        const MDrawList& written = m_drawLists[m_nWriting];
        const MDrawList& shown = m_drawLists[m_nWriting ^ 1];
        if (m_bCatalogueChanged.exchange(false)) {
            // A title or font the frame drew may have been reloaded since it was written: the
            // frame is not shown, and the next one is drawn whole.
            m_bShownListValid = false;
            drawn = false;
            ++m_nSkippedFrames;
        } else if (m_bShownListValid && written == shown) {
            // The list on screen stays the one to compare with: the next frame is written over
            // this one's copy of it.
            m_nWriting ^= 1;
            drawn = false;
            unchanged = true;
            ++m_nSkippedFrames;
        } else if (!m_pMDrawBuffer) {
            m_bShownListValid = false;
            ++m_nDrawnFrames;
        } else if (m_bShownListValid && FindChangedBands(written, shown)) {
            // Only some places changed: each band is drawn again from the whole list, cut to
            // it, and the display compares only those places.
            long area = 0;
            for (int i = 0; i < m_nBands; ++i) {
                const MRect& band = m_bands[size_t(i)];
                MSurfaceBand target(*m_pMDrawBuffer, band.top, band.bottom, band.left, band.right);
                Replay(written, &target, band.top);
                area += long(band.right - band.left) * long(band.bottom - band.top);
            }
            if (m_nBands > 0) {
                if (m_pMDDraw) m_pMDDraw->LimitChanges(m_bands.data(), m_nBands);
                m_nLastDrawnArea = area;
                ++m_nDrawnFrames;
            } else {
                // The same drawing, only kept elsewhere in the list.
                drawn = false;
                unchanged = true;
                ++m_nSkippedFrames;
            }
        } else {
            Replay(written, m_pMDrawBuffer.get(), 0);
            m_bShownListValid = true;
            m_nLastDrawnArea = long(m_nWidth) * long(m_nHeight);
            ++m_nDrawnFrames;
        }
    } else if (m_frameState == FrameState::Spilled) {
        m_nLastDrawnArea = long(m_nWidth) * long(m_nHeight);
        ++m_nDrawnFrames;
    }
    m_frameState = FrameState::Direct;
    // Something drew into the back surface past the graphics system's lists.
    if (!drawn && m_pMDDraw && m_pMDDraw->IsBackLocked()) {
        drawn = true;
        unchanged = false;
        m_bShownListValid = false;
    }
    m_bLastFrameUnchanged = unchanged;
    // Our displays have one path: the back surface is uploaded whole, so the GDI flag needs no
    // path of its own.
    if (m_pMDDraw) {
        if (drawn && m_pMDrawBuffer) m_pMDrawBuffer->PrepareFlush();
        if (m_pMDDraw->IsBackLocked()) m_pMDDraw->UnlockBack();
        if (drawn) {
            m_pMDDraw->Present();
        } else {
            m_pMDDraw->PresentUnchanged();
        }
    }
    // The ageing changes the catalogue a loading thread inserts into (under the lock held).
    AgePictures();
}

void MSimpleGraphics::RedrawShown()
{
    // After Present the list on screen is the one the next frame will not write into.
    if (!m_bShownListValid || !m_pMDrawBuffer || !m_pMDDraw || m_frameState != FrameState::Direct) return;
    Replay(m_drawLists[m_nWriting], m_pMDrawBuffer.get(), 0);
    m_pMDrawBuffer->PrepareFlush();
    if (m_pMDDraw->IsBackLocked()) m_pMDDraw->UnlockBack();
    m_pMDDraw->Present();
}

void MSimpleGraphics::AgePictures()
{
    // Every budget falls by the frame interval as the clock moves; the cache is looked through
    // only once the earliest of them may have run out, not at every frame.
    const long long now = m_ageClock.nowMs.load(std::memory_order_relaxed) + m_nFrameIntervalMs;
    m_ageClock.nowMs.store(now, std::memory_order_relaxed);
    if (now <= m_ageClock.earliestRunOutMs.load(std::memory_order_relaxed)) return;
    long long earliest = std::numeric_limits<long long>::max();
    for (auto it = m_mapMAniSurfaces.begin(); it != m_mapMAniSurfaces.end();) {
        if (it->second->GetIdleBudget() < 0) {
            // A picture still on screen may go when nothing drew it for its whole budget; the
            // next frame is drawn and loads it again.
            m_bShownListValid = false;
            it = m_mapMAniSurfaces.erase(it);  // the surface detaches its frames as it goes
        } else {
            earliest = std::min(earliest, it->second->GetRunOutMs());
            ++it;
        }
    }
    m_ageClock.earliestRunOutMs.store(earliest, std::memory_order_relaxed);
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
    pMAniSurface->SetDevice(m_pMDevice);
    if (!pMAniSurface->Load(pFileName)) return nullptr;
    pMAniSurface->SetAgeClock(&m_ageClock);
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
    TitleMap& mapMAniIndexs = MAniFileIter->second;
    if (auto old = mapMAniIndexs.find(std::string_view(pTitle)); old != mapMAniIndexs.end()) {
        CatalogueChanging();
        DestroyFrames(old->second, nullptr);
        mapMAniIndexs.erase(old);
    }
    auto MAniIndexIter = mapMAniIndexs.emplace(MakeUpper(pTitle), FrameList{}).first;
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
            pw::ParseIniPoint(value, x, y);
            pMAniFrame->SetOffset(x, y);
        }
        frames.push_back(std::move(pMAniFrame));
    }
}

MSimpleGraphics::FrameList& MSimpleGraphics::FindFrameList(const char* pAniPath, const char* pTitle)
{
    auto MAniFileIter = m_mapMAniFiles.find(std::string_view(pAniPath));
    if (MAniFileIter == m_mapMAniFiles.end()) {
        // LoadAni enters the file and the title (or ends the program), so the look-up finds them.
        LoadAni(pAniPath, pTitle, 1);
        MAniFileIter = m_mapMAniFiles.find(std::string_view(pAniPath));
    }
    TitleMap& mapMAniIndex = MAniFileIter->second;
    auto MAniIndexIter = mapMAniIndex.find(std::string_view(pTitle));
    if (MAniIndexIter == mapMAniIndex.end()) {
        LoadAni(pAniPath, pTitle, 1);
        MAniIndexIter = mapMAniIndex.find(std::string_view(pTitle));
    }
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

int MSimpleGraphics::DrawAni(int x, int y, const char* pAniPath, const char* pTitle, int nFrame, const MRect* pSrcRect,
                             MColor color, MColor light)
{
    MAniFrame* pFrame = FindFrame(pAniPath, pTitle, nFrame);
    EnsureSurface(pFrame);
    if (!Writing()) return DrawAniNow(m_pMDrawBuffer.get(), pFrame, x, y, pSrcRect, color, light);
    // Asked for, the picture stays cached as if drawn, whether or not the frame is drawn.
    pFrame->KeepSurface();
    m_drawLists[m_nWriting].AddAni(pFrame, x, y, pSrcRect, color, light);
    return pw::kSurfaceIdleBudgetMs;
}

int MSimpleGraphics::DrawAniNow(MSurfaceBase* pTarget, const MAniFrame* pFrame, int x, int y, const MRect* pSrcRect,
                                MColor color, MColor light)
{
    auto* pDrawn = const_cast<MAniFrame*>(pFrame);
    EnsureSurface(pDrawn);
    return pDrawn->Draw(pTarget, x, y, pSrcRect, color, light);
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
    if (Writing()) {
        m_drawLists[m_nWriting].AddLine(x1, y1, x2, y2, color);
        return;
    }
    m_pMGDI->DrawLine(m_pMDrawBuffer.get(), x1, y1, x2, y2, color);
}

void MSimpleGraphics::DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill)
{
    ASSERT(m_pMGDI);
    if (Writing()) {
        m_drawLists[m_nWriting].AddRect(x1, y1, x2, y2, color, bFill);
        return;
    }
    m_pMGDI->DrawRect(m_pMDrawBuffer.get(), x1, y1, x2, y2, color, bFill);
}

void MSimpleGraphics::DrawPolygon(const MPoint* pPoints, int nCount, MColor color, int bFill)
{
    ASSERT(m_pMGDI);
    if (Writing()) {
        m_drawLists[m_nWriting].AddPolygon(pPoints, nCount, color, bFill);
        return;
    }
    m_pMGDI->DrawPolygon(m_pMDrawBuffer.get(), pPoints, nCount, color, bFill);
}

void MSimpleGraphics::DrawEllipse(int nCenterX, int nCenterY, int nRadiusX, int nRadiusY, MColor color, int bFill)
{
    ASSERT(m_pMGDI);
    if (Writing()) {
        m_drawLists[m_nWriting].AddEllipse(nCenterX, nCenterY, nRadiusX, nRadiusY, color, bFill);
        return;
    }
    m_pMGDI->DrawEllipse(m_pMDrawBuffer.get(), nCenterX, nCenterY, nRadiusX, nRadiusY, color, bFill);
}

void MSimpleGraphics::Clear(MColor color)
{
    ASSERT(m_pMDrawBuffer);
    if (Writing()) {
        m_drawLists[m_nWriting].AddClear(color);
        return;
    }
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
    CatalogueChanging();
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
    CatalogueChanging();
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
    CatalogueChanging();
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
    CatalogueChanging();
    m_mapMAniSurfaces.clear();
    m_mapMAniFiles.clear();
}
