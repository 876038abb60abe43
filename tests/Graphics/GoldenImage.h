// Stored reference images for the golden-image tests: reading, writing and comparing 565
// frames. The file format is described in golden/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pw::test {

struct GoldenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;  // row after row, no padding
};

// "PWG1", width and height as 16-bit little-endian, then the pixels as 16-bit little-endian.
std::vector<std::uint8_t> EncodeGolden(const GoldenImage& image);
// False for a file that is not in the format or whose size does not match its header.
bool DecodeGolden(const std::vector<std::uint8_t>& bytes, GoldenImage& image);

// Where the reference of a scene lives in the source tree.
std::string GoldenPath(const std::string& scene);
// True when PAIRWICK_UPDATE_GOLDEN is set: the tests then rewrite the references instead of
// comparing with them.
bool UpdatingGoldens();

// Compares with the stored reference (or rewrites it when updating). On a difference the
// result says how many pixels differ and where the first one is, and the actual frame is
// written beside the build for inspection. Empty on success.
std::string CompareWithGolden(const std::string& scene, const GoldenImage& actual);

}  // namespace pw::test
