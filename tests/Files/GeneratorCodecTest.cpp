// The data generator's own encoder of the block codec (tools/datagen/pwgen/blockcodec.py, which
// packs the .MJPG pictures' alpha planes) read back by the engine's decoder: every block sequence
// the generator writes must be one the game reads, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/File/Compress.h"
#include "Support/TempDir.h"
#include "TestBytes.h"

namespace {

using filestest::NoiseBytes;
using filestest::TextBytes;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GeneratorCodec, EngineDecodesWhatTheGeneratorEncodes)
{
    // The test is skipped where python3 cannot run.
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // 40000 text bytes then 30000 noise bytes, 70000 in all. That makes a full block of all the
    // text plus 25536 noise bytes, then a block of 4464 noise bytes.
    std::vector<uint8_t> mixed = TextBytes(40000);
    const std::vector<uint8_t> noise = NoiseBytes(30000);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    const struct {
        const char* name;
        std::vector<uint8_t> plain;
    } cases[] = {
        {"one byte", {0x41}},
        {"a run", std::vector<uint8_t>(200, 0x55)},
        {"text", TextBytes(5000)},
        {"noise, stored raw", NoiseBytes(3000)},
        {"a full block", TextBytes(65536)},
        {"two blocks, the second raw in part", mixed},
    };
    pw::test::TempDir dir;
    for (const auto& c : cases) {
        std::ofstream(dir.File("plain"), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.plain.data()), static_cast<std::streamsize>(c.plain.size()));
        // The generator script reads the plain file and writes the block sequence, with both paths
        // single-quoted for the shell.
        const std::string command = "python3 '" PAIRWICK_SOURCE_DIR "/tools/datagen/encode_blocks.py' '" +
                                    dir.File("plain") + "' '" + dir.File("blocks") + "'";
        ASSERT_EQ(0, std::system(command.c_str())) << c.name;
        const std::vector<uint8_t> blocks = ReadBytes(dir.File("blocks"));
        // The output is sized to the exact plain length, which UnpackBlocks requires.
        std::vector<uint8_t> back(c.plain.size());
        ASSERT_EQ(1, UnpackBlocks(blocks.data(), blocks.size(), back.data(), back.size())) << c.name;
        EXPECT_EQ(c.plain, back) << c.name;
    }
}

}  // namespace
