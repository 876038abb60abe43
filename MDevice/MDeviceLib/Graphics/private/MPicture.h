// A decoded picture: 24-bit pixels (blue, green, red) top row first, optionally with an alpha plane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The header of a decoded picture, laid out like a bitmap info header.
struct MPictureHeader {
    std::uint32_t biSize = 0;         // 40
    std::int32_t biWidth = 0;         // > 0
    std::int32_t biHeight = 0;        // > 0, rows are stored top row first
    std::uint16_t biPlanes = 0;       // 1
    std::uint16_t biBitCount = 0;     // always 24 after a successful decode
    std::uint32_t biCompression = 0;  // 0, uncompressed
    std::uint32_t biSizeImage = 0;    // row stride x height
};

// Decodes ".JPG", ".GIF", ".BMP" and our own ".MJPG" from bytes held in memory. Every successful
// decode yields 24 bits per pixel (grey JPEGs, palette GIFs and bitmaps of any depth are converted),
// rows padded to a multiple of 4 bytes. Only ".MJPG" pictures carry an alpha plane. Every decoder
// frees what the picture held before and returns 1 on success, 0 on damaged or unsupported bytes
// (then the picture is empty). Nothing here reads outside the given bytes.
class MPicture {
public:
    MPicture();
    virtual ~MPicture();
    MPicture(const MPicture&) = delete;
    MPicture& operator=(const MPicture&) = delete;

    int DecodeJPG(const void* pData, std::size_t nSize);
    int DecodeGIF(const void* pData, std::size_t nSize);
    int DecodeBMP(const void* pData, std::size_t nSize);
    int DecodeMJPG(const void* pData, std::size_t nSize);

    // Chooses the decoder from the file name's extension: white space trimmed at both ends, ASCII
    // letters upper-cased, then ".JPG", ".GIF", ".MJPG" or ".BMP". Any other extension gives 0.
    int DecodeByExtension(const char* pFileName, const void* pData, std::size_t nSize);

    // Releases everything and clears every member.
    void Free();

    bool IsEmpty() const { return m_pPixels == nullptr; }
    const MPictureHeader* GetHeader() const { return IsEmpty() ? nullptr : &m_header; }
    int GetWidth() const { return m_header.biWidth; }
    int GetHeight() const { return m_header.biHeight; }
    int GetBitCount() const { return m_header.biBitCount; }
    // First byte of the top row; three bytes per pixel in the order blue, green, red.
    const std::uint8_t* GetPixels() const { return m_pPixels.get(); }
    std::uint8_t* GetPixels() { return m_pPixels.get(); }
    // Bytes from one row to the next (image size / height).
    int GetRowStride() const { return m_nRowStride; }
    // One byte per pixel, width bytes per row, top row first, 0 transparent .. 255 opaque; null
    // for every picture but an ".MJPG" with alpha.
    const std::uint8_t* GetAlpha() const { return m_pAlpha.get(); }

    // Takes an already decoded 24-bit image (used by the decoders, and by tests that build
    // pictures directly). The stride must be at least width x 3.
    void Adopt(std::unique_ptr<std::uint8_t[]> pixels, int nWidth, int nHeight, int nRowStride,
               std::unique_ptr<std::uint8_t[]> alpha);
    // Gives a decoded picture its alpha plane (width x height bytes), replacing any earlier one.
    void SetAlphaPlane(std::unique_ptr<std::uint8_t[]> alpha) { m_pAlpha = std::move(alpha); }

private:
    MPictureHeader m_header;
    std::unique_ptr<std::uint8_t[]> m_pPixels;
    int m_nRowStride = 0;
    std::unique_ptr<std::uint8_t[]> m_pAlpha;
};
