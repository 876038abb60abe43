// The format readers behind MPicture, and the limits every one of them enforces.
#pragma once

#include <cstddef>
#include <cstdint>

class MPicture;

namespace pw::picture {

// Pictures of the game are at most a few thousand pixels a side (font strips are the widest);
// anything far beyond that is damaged data, refused before any large allocation.
inline constexpr int kMaxSide = 16384;
inline constexpr std::size_t kMaxPixels = std::size_t{16} << 20;
// libjpeg's working memory (progressive streams buffer whole coefficient planes).
inline constexpr long kMaxJpegWorkMemory = 256L << 20;

// Bytes per row of a 24-bit picture: three per pixel, padded to a multiple of 4.
inline int RowStride24(int width) { return (width * 3 + 3) & ~3; }

// True when a picture of this size may be decoded.
inline bool SizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= kMaxPixels;
}

// How a four-component JPEG stream is read. A ".JPG" with four components is a CMYK photo; the
// colour stream of an ".MJPG" with four components carries YCbCr plus an alpha channel, which is
// premultiplied into the colours.
enum class FourComponents { Cmyk, YccAlphaPremultiplied };

[[nodiscard]] bool DecodeJpegStream(const std::uint8_t* data, std::size_t size, FourComponents rule, MPicture& out);
[[nodiscard]] bool DecodeGifStream(const std::uint8_t* data, std::size_t size, MPicture& out);
[[nodiscard]] bool DecodeBmpStream(const std::uint8_t* data, std::size_t size, MPicture& out);
[[nodiscard]] bool DecodeMjpgFile(const std::uint8_t* data, std::size_t size, MPicture& out);

}  // namespace pw::picture
