// MPicture: ownership of the decoded pixels and the choice of decoder by file extension.
#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"

#include <string>

#include "MDevice/MDeviceLib/Graphics/private/MPictureDecoders.h"

namespace {

// The same six characters as isspace in the C locale, with no dependence on the current locale.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The extension from the last dot on, of the trimmed and upper-cased name.
std::string UpperExtension(const char* fileName)
{
    std::string name(fileName);
    std::size_t first = 0;
    while (first < name.size() && IsAsciiSpace(name[first])) ++first;
    std::size_t last = name.size();
    while (last > first && IsAsciiSpace(name[last - 1])) --last;
    name = name.substr(first, last - first);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

MPicture::MPicture() = default;

MPicture::~MPicture() = default;

// Every decode entry calls this first, so a failed or refused decode leaves an empty picture
// rather than the previous one.
void MPicture::Free()
{
    m_header = MPictureHeader{};
    m_pPixels.reset();
    m_nRowStride = 0;
    m_pAlpha.reset();
}

// Takes ownership of both buffers and describes them with a 40-byte bitmap info header: 24 bits
// per pixel, uncompressed, with rows of nRowStride bytes.
void MPicture::Adopt(std::unique_ptr<std::uint8_t[]> pixels, int nWidth, int nHeight, int nRowStride,
                     std::unique_ptr<std::uint8_t[]> alpha)
{
    Free();
    m_pPixels = std::move(pixels);
    m_pAlpha = std::move(alpha);
    m_nRowStride = nRowStride;
    m_header.biSize = sizeof(std::uint32_t) * 10;
    m_header.biWidth = nWidth;
    m_header.biHeight = nHeight;
    m_header.biPlanes = 1;
    m_header.biBitCount = 24;
    m_header.biCompression = 0;
    // The image size is the stride times the height, computed in unsigned 32 bits.
    m_header.biSizeImage = static_cast<std::uint32_t>(nRowStride) * static_cast<std::uint32_t>(nHeight);
}

int MPicture::DecodeJPG(const void* pData, std::size_t nSize)
{
    Free();
    if (pData == nullptr) return 0;
    // Asks the JPEG decoder to read four-component images as CMYK.
    return pw::picture::DecodeJpegStream(static_cast<const std::uint8_t*>(pData), nSize,
                                         pw::picture::FourComponents::Cmyk, *this);
}

int MPicture::DecodeGIF(const void* pData, std::size_t nSize)
{
    Free();
    if (pData == nullptr) return 0;
    return pw::picture::DecodeGifStream(static_cast<const std::uint8_t*>(pData), nSize, *this);
}

int MPicture::DecodeBMP(const void* pData, std::size_t nSize)
{
    Free();
    if (pData == nullptr) return 0;
    return pw::picture::DecodeBmpStream(static_cast<const std::uint8_t*>(pData), nSize, *this);
}

int MPicture::DecodeMJPG(const void* pData, std::size_t nSize)
{
    Free();
    if (pData == nullptr) return 0;
    return pw::picture::DecodeMjpgFile(static_cast<const std::uint8_t*>(pData), nSize, *this);
}

int MPicture::DecodeByExtension(const char* pFileName, const void* pData, std::size_t nSize)
{
    // Free comes before the name check, so a null name or an unknown extension also leaves the
    // picture empty and returns 0.
    Free();
    if (pFileName == nullptr) return 0;
    const std::string extension = UpperExtension(pFileName);
    if (extension == ".JPG") return DecodeJPG(pData, nSize);
    if (extension == ".GIF") return DecodeGIF(pData, nSize);
    if (extension == ".MJPG") return DecodeMJPG(pData, nSize);
    if (extension == ".BMP") return DecodeBMP(pData, nSize);
    return 0;
}
