// Loading a picture file (and its mask file) into a surface, and the frame set bookkeeping.
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"

#include <algorithm>
#include <limits>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"
#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"

namespace {

// A 24-bit picture row holds three bytes per pixel.
constexpr int kPictureBytesPerPixel = 3;

}  // namespace

MPictureView ViewOfPicture(const MPicture& picture)
{
    MPictureView view;
    // The view stays empty (null pixels) unless the picture is non-empty, 24-bit and of positive
    // size, with rows long enough for its width. For example, width 10 needs a stride of at least
    // 30. Callers test view.pixels for success.
    if (picture.IsEmpty() || picture.GetBitCount() != 24 || picture.GetWidth() <= 0 || picture.GetHeight() <= 0 ||
        picture.GetRowStride() < picture.GetWidth() * kPictureBytesPerPixel)
        return view;
    view.width = picture.GetWidth();
    view.height = picture.GetHeight();
    view.pixels = picture.GetPixels();
    view.rowStride = picture.GetRowStride();
    // alpha may be null. Load uses that to decide whether to look for a mask file.
    view.alpha = picture.GetAlpha();
    return view;
}

MAniSurface::MAniSurface() = default;

MAniSurface::~MAniSurface() { ReleaseBase(); }

namespace {

long long ClockNow(const pw::PictureAgeClock* pClock)
{
    // A surface without a clock measures its budget against time 0.
    return pClock ? pClock->nowMs.load(std::memory_order_relaxed) : 0;
}

}  // namespace

int MAniSurface::GetIdleBudget() const
{
    // The budget is the time left until the stored run-out, clamped to int. With run-out 5000 it
    // is 800 at clock 4200, and it goes negative (-1000) at clock 6000.
    const long long left = m_runOutMs - ClockNow(m_pAgeClock);
    return static_cast<int>(
        std::clamp<long long>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void MAniSurface::SetIdleBudget(int budgetMs)
{
    // An absolute run-out time is stored, so the budget shrinks as the shared clock advances.
    m_runOutMs = ClockNow(m_pAgeClock) + budgetMs;
    if (!m_pAgeClock) return;
    // A budget set lower than every other one moves the cache's next look forward.
    long long earliest = m_pAgeClock->earliestRunOutMs.load(std::memory_order_relaxed);
    // This is a compare-and-swap loop. A failed exchange reloads earliest, and the loop ends once
    // this run-out is no longer earlier or the store succeeds. An even earlier value written
    // concurrently is therefore never raised.
    while (m_runOutMs < earliest &&
           !m_pAgeClock->earliestRunOutMs.compare_exchange_weak(earliest, m_runOutMs, std::memory_order_relaxed)) {
    }
}

void MAniSurface::SetAgeClock(pw::PictureAgeClock* pClock)
{
    // Time left is read against the old clock and re-based on the new one, so 800 ms left stays
    // 800 ms across the change.
    const int left = GetIdleBudget();
    m_pAgeClock = pClock;
    SetIdleBudget(left);
}

// This surface has no pixel format of its own: it draws nothing, and its pixel access returns 0.
void MAniSurface::Draw(MSurfaceBase*, int, int, const MRect*, MColor, MColor) {}

void MAniSurface::Release() { ReleaseBase(); }

int MAniSurface::GetPixel(int, int, unsigned char[4]) { return 0; }

int MAniSurface::SetPixel(int, int, MColor) { return 0; }

void MAniSurface::ReleaseBase()
{
    m_pBitData.reset();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nPitch = 0;
    // Frames keep their rectangles and file name so they can be attached to a reloaded surface.
    for (MAniFrame* frame : m_frames) frame->DetachSurface();
    m_frames.clear();
}

void MAniSurface::AddFrame(MAniFrame* pFrame)
{
    // A null frame is ignored.
    if (pFrame) m_frames.insert(pFrame);
}

void MAniSurface::RemoveFrame(MAniFrame* pFrame) { m_frames.erase(pFrame); }

int MAniSurface::CreateFromPictures(const MPictureView& color, const MPictureView* pMask)
{
    // The surface needs a mask when the picture carries its own alpha or a separate mask picture
    // is given.
    m_bAlpha = (color.alpha != nullptr || pMask != nullptr) ? 1 : 0;
    // Release frees the old pixels and detaches every frame before the new size is recorded.
    Release();
    m_nWidth = color.width;
    m_nHeight = color.height;
    return CreateBits(color.width, color.height, color, pMask);
}

int MAniSurface::Load(const char* pFileName)
{
    // A null name is treated as empty.
    const std::string fileName = pFileName ? pFileName : "";
    MPicture color;
    LoadPicture(fileName.c_str(), &color);
    const MPictureView colorView = ViewOfPicture(color);
    // Without usable 24-bit pixels the load fails and the surface is left as it was.
    if (!colorView.pixels) {
        ErrorBox("CreateBit Error! File: %s", fileName.c_str());
        return 0;
    }

    MPicture mask;
    MPictureView maskView;
    // A picture with its own alpha needs no mask file. Otherwise a mask is looked for, and a
    // missing one is not an error.
    if (!colorView.alpha) {
        const std::string maskName = FindMaskFile(fileName);
        if (!maskName.empty()) {
            LoadPicture(maskName.c_str(), &mask);
            maskView = ViewOfPicture(mask);
            // A mask must cover its picture pixel for pixel; any other size is a broken data file.
            if (!maskView.pixels || maskView.width != colorView.width || maskView.height != colorView.height) {
                ErrorBox("CreateBit Error! File: %s", maskName.c_str());
                return 0;
            }
        }
    }

    // A mask is passed on only when one was loaded and passed the size check.
    if (!CreateFromPictures(colorView, maskView.pixels ? &maskView : nullptr)) {
        ErrorBox("CreateBit Error! File: %s", fileName.c_str());
        return 0;
    }
    // The file name is recorded only on success.
    m_strFileName = fileName;
    return 1;
}

void MAniSurface::LoadPicture(const char* pFileName, MPicture* pPicture)
{
    ASSERT(m_pMDevice);
    MFile* pMFile = m_pMDevice->GetMFile();
    ASSERT(pMFile);
    unsigned char* data = nullptr;
    int size = 0;
    if (!pMFile->LoadFile(pFileName, &data, &size)) {
        ErrorBox("File: %s Load FAILED!!", pFileName);
        return;
    }
    // A negative size counts as a decode failure and is never cast to a huge size_t.
    const int decoded = size >= 0 ? pPicture->DecodeByExtension(pFileName, data, static_cast<std::size_t>(size)) : 0;
    // The file data is freed right after decoding, whether or not decoding worked.
    pMFile->FreeFileData(1);
    if (!decoded) ErrorBox("CreateBit Error! File: %s", pFileName);
}

std::string MAniSurface::FindMaskFile(const std::string& fileName)
{
    ASSERT(m_pMDevice);
    MFile* pMFile = m_pMDevice->GetMFile();
    ASSERT(pMFile);
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.rfind('.');
    // "ui/btn.bmp" splits into folder "ui/", stem "btn" and extension ".bmp". A dot before the
    // last separator, as in "a.b/c", is not an extension, so the stem is "c" and the extension is
    // empty.
    const std::size_t extStart = (dot == std::string::npos || dot < fileStart) ? fileName.size() : dot;
    const std::string folder = fileName.substr(0, fileStart);
    const std::string stem = fileName.substr(fileStart, extStart - fileStart);
    const std::string extension = fileName.substr(extStart);

    // A mask sits in the same folder with an underscore before the stem. ".GIF" is tried first,
    // then the picture's own extension, for example "ui/_btn.GIF" and then "ui/_btn.bmp". If
    // neither exists, an empty name is returned.
    const std::string gifMask = folder + "_" + stem + ".GIF";
    if (pMFile->IsFileExist(gifMask.c_str())) return gifMask;
    const std::string sameTypeMask = folder + "_" + stem + extension;
    if (pMFile->IsFileExist(sameTypeMask.c_str())) return sameTypeMask;
    return std::string();
}
