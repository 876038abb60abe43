// Builds small picture files in memory for the graphics tests: JPEG, GIF, BMP and ".MJPG".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pw::test {

using Bytes = std::vector<std::uint8_t>;

// A JPEG of the given components (1 grey, 3 RGB, 4 raw four-channel) from interleaved samples,
// top row first. For four components no Adobe marker is written, so a reader sees raw channels.
Bytes EncodeJpeg(int width, int height, int components, const Bytes& samples, int quality = 100);

// A GIF from palette indexes (top row first) and an RGB palette of 2^bits entries; with a
// transparent index (>= 0) a graphics control extension is written. Interlaced on request.
Bytes EncodeGif(int width, int height, const Bytes& indexes, const std::vector<std::uint32_t>& palette,
                int transparentIndex = -1, bool interlaced = false);

// A bottom-up 24-bit BMP from 0xRRGGBB colours, top row first.
Bytes EncodeBmp24(int width, int height, const std::vector<std::uint32_t>& colors);
// A bottom-up 8-bit palette BMP.
Bytes EncodeBmp8(int width, int height, const Bytes& indexes, const std::vector<std::uint32_t>& palette);

// The codec block sequence of data (compressed where that is smaller).
Bytes PackToBlocks(const Bytes& data);

// An ".MJPG" file: the JPEG stream with its first packedPrefix bytes stored as blocks (the rest as
// the unchanged tail), and an optional alpha section of the given type stored as blocks.
struct MjpgParts {
    Bytes jpeg;
    std::size_t packedPrefix = 0;
    Bytes alphaPlane;  // already in the alpha type's packing; empty: no alpha section
    int alphaType = 0;
};
Bytes BuildMjpg(const MjpgParts& parts);

// Writes bytes to a file; false on failure.
bool WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace pw::test
