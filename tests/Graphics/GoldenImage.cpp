// Golden reference files for composed scenes (see golden/README.md for the format).
#include "GoldenImage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pw::test {
namespace {

// The 8-byte header is the 4 magic bytes followed by the 16-bit width and the 16-bit height.
constexpr char kMagic[4] = {'P', 'W', 'G', '1'};
constexpr std::size_t kHeaderBytes = 8;

// Writes the low byte first.
void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Reads the little-endian pair at at and at + 1, so at + 1 must be inside in.
unsigned Get16(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return in[at] | static_cast<unsigned>(in[at + 1]) << 8;
}

// Returns false only when the file cannot be opened; an empty file gives true with no bytes.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// Truncates any old file; the result is the stream's state after the write.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

// Put16 keeps only the low 16 bits, so a width or height above 65535 would be stored wrapped.
std::vector<std::uint8_t> EncodeGolden(const GoldenImage& image)
{
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    Put16(out, static_cast<unsigned>(image.width));
    Put16(out, static_cast<unsigned>(image.height));
    for (std::uint16_t p : image.pixels) Put16(out, p);
    return out;
}

bool DecodeGolden(const std::vector<std::uint8_t>& bytes, GoldenImage& image)
{
    if (bytes.size() < kHeaderBytes || !std::equal(kMagic, kMagic + 4, bytes.begin())) return false;
    image.width = static_cast<int>(Get16(bytes, 4));
    image.height = static_cast<int>(Get16(bytes, 6));
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    // The size must match exactly: a 2 x 3 image needs 8 + 2 * 6 = 20 bytes, and a file with extra
    // or missing bytes is refused.
    if (bytes.size() != kHeaderBytes + 2 * count) return false;
    image.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        image.pixels[i] = static_cast<std::uint16_t>(Get16(bytes, kHeaderBytes + 2 * i));
    return true;
}

std::string GoldenPath(const std::string& scene)
{
    return std::string(PAIRWICK_SOURCE_DIR) + "/tests/Graphics/golden/" + scene + ".pwg";
}

// Updating is on when the variable is set, not empty and not "0".
bool UpdatingGoldens()
{
    const char* flag = std::getenv("PAIRWICK_UPDATE_GOLDEN");
    return flag && *flag && std::string(flag) != "0";
}

// An empty result means the frame matches, or in update mode that the reference was written.
std::string CompareWithGolden(const std::string& scene, const GoldenImage& actual)
{
    const std::string path = GoldenPath(scene);
    if (UpdatingGoldens()) return WriteFile(path, EncodeGolden(actual)) ? "" : "cannot write " + path;

    std::vector<std::uint8_t> bytes;
    GoldenImage expected;
    if (!ReadFile(path, bytes) || !DecodeGolden(bytes, expected))
        return "missing or damaged reference " + path + " (run with PAIRWICK_UPDATE_GOLDEN=1 to create it)";
    std::ostringstream report;
    if (expected.width != actual.width || expected.height != actual.height) {
        report << "size " << actual.width << "x" << actual.height << " differs from the reference's " << expected.width
               << "x" << expected.height;
    } else {
        std::size_t differing = 0, first = 0;
        for (std::size_t i = 0; i < actual.pixels.size(); ++i)
            if (actual.pixels[i] != expected.pixels[i] && differing++ == 0) first = i;
        if (differing == 0) return "";
        // The index splits into (i % width, i / width): with width 10, index 23 is (3, 2).
        report << differing << " pixels differ; first at (" << first % actual.width << ", " << first / actual.width
               << "): 0x" << std::hex << actual.pixels[first] << " instead of 0x" << expected.pixels[first];
    }
    // On any mismatch the actual frame is saved next to the build so it can be inspected; a failed
    // save is not reported.
    const std::string actualPath = std::string(PAIRWICK_BINARY_DIR) + "/" + scene + ".actual.pwg";
    WriteFile(actualPath, EncodeGolden(actual));
    report << " (actual frame written to " << actualPath << ")";
    return report.str();
}

}  // namespace pw::test
