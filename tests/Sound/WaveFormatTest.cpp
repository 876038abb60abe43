// The ".WAVM" layout and the conversion of its samples into the mix format.
#include <gtest/gtest.h>

#include "MDirect/MDirectLib/Audio/private/WaveFormat.h"
#include "SoundTestKit.h"

namespace pw::audio {
namespace {

using test::Bytes;
using test::MakeWavm;
using test::WavmSpec;

// Two extra bytes move the samples from offset 18 to 20 and shrink the sample bytes by 2. The 8
// mono frames come out as 16 samples because each one is doubled.
TEST(WaveFormat, ExtraSizeMovesTheSamplesBehindTheExtraBytes)
{
    WavmSpec spec;
    spec.extra = {0x00, 0x40};
    const Bytes file = MakeWavm(spec, test::FlatPcm16(8, 1, 1000));
    const auto view = ParseWavm(file.data(), file.size());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->format.extraSize, 2);
    EXPECT_EQ(view->samples, file.data() + 20);
    EXPECT_EQ(view->sampleBytes, file.size() - 18 - 2);
    const std::vector<int16_t> pcm = ConvertToMixPcm(*view);
    ASSERT_EQ(pcm.size(), 16u);
    for (int16_t s : pcm) EXPECT_EQ(s, 1000);
}

// The record alone, with nothing after it, parses with zero sample bytes, and its fields read back
// as written.
TEST(WaveFormat, RecordRoundTrips)
{
    WaveFormat format{1, 2, 22050, 88200, 4, 16, 0};
    uint8_t bytes[kWaveFormatSize];
    WriteWaveFormat(format, bytes);
    const auto view = ParseWavm(bytes, sizeof bytes);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->format.channels, 2);
    EXPECT_EQ(view->format.samplesPerSec, 22050u);
    EXPECT_EQ(view->format.avgBytesPerSec, 88200u);
    EXPECT_EQ(view->format.blockAlign, 4);
    EXPECT_EQ(view->sampleBytes, 0u);
}

// Unsigned 8-bit samples are centred on 128 and shifted up 8 bits: 255 gives 127<<8, 0 gives
// -32768 and 192 gives 64<<8. Each sample lands in both channels.
TEST(WaveFormat, MonoIsDoubledAndEightBitWidened)
{
    WavmSpec spec;
    spec.bits = 8;
    const Bytes file = MakeWavm(spec, Bytes{128, 255, 0, 192});
    const std::vector<int16_t> pcm = ConvertToMixPcm(*ParseWavm(file.data(), file.size()));
    const std::vector<int16_t> expected{0, 0, 127 << 8, 127 << 8, -32768, -32768, 64 << 8, 64 << 8};
    EXPECT_EQ(pcm, expected);
}

// Samples are little-endian pairs: 0x10 0x00 is 16 and 0xF0 0xFF is -16, and two stereo frames
// stay four samples.
TEST(WaveFormat, StereoKeepsItsChannels)
{
    WavmSpec spec;
    spec.channels = 2;
    const Bytes file = MakeWavm(spec, Bytes{0x10, 0x00, 0xF0, 0xFF, 0x20, 0x00, 0xE0, 0xFF});
    const std::vector<int16_t> pcm = ConvertToMixPcm(*ParseWavm(file.data(), file.size()));
    EXPECT_EQ(pcm, (std::vector<int16_t>{16, -16, 32, -32}));
}

// Output frames are the input frames times 44100/rate: 2205 frames at 22050 Hz give 4410, and 3
// frames at 8000 Hz give 16.54, which the case expects as 17. A flat input must stay flat.
TEST(WaveFormat, OtherRatesAreResampledToTheMixRate)
{
    const struct {
        uint32_t rate;
        int inFrames;
        size_t outFrames;
    } cases[] = {
        {22050, 2205, 4410},
        {11025, 100, 400},
        {48000, 4800, 4410},
        {8000, 3, 17},
    };
    for (const auto& c : cases) {
        WavmSpec spec;
        spec.rate = c.rate;
        const Bytes file = MakeWavm(spec, test::FlatPcm16(c.inFrames, 1, -1234));
        const std::vector<int16_t> pcm = ConvertToMixPcm(*ParseWavm(file.data(), file.size()));
        ASSERT_EQ(pcm.size(), c.outFrames * 2) << c.rate;
        for (int16_t s : pcm) ASSERT_EQ(s, -1234) << c.rate;
    }
}

TEST(WaveFormat, DamagedOrUnplayableFilesGiveNothing)
{
    const Bytes good = MakeWavm(WavmSpec{}, test::FlatPcm16(100, 1, 5));
    // 17 bytes cannot hold the 18-byte record.
    EXPECT_FALSE(ParseWavm(good.data(), 17));
    Bytes extraTooLong = good;
    // An extra size of 0xFFFF at offsets 16 and 17 runs past the end of the file.
    extraTooLong[16] = 0xFF;
    extraTooLong[17] = 0xFF;
    EXPECT_FALSE(ParseWavm(extraTooLong.data(), extraTooLong.size()));

    // A parse failure and a refused conversion both come out empty.
    const auto convert = [](Bytes file) {
        const auto view = ParseWavm(file.data(), file.size());
        return view ? ConvertToMixPcm(*view) : std::vector<int16_t>();
    };
    const struct {
        size_t offset;
        uint8_t value;
        const char* what;
    } damage[] = {
        {0, 2, "format tag"}, {2, 0, "no channels"},        {2, 3, "three channels"},        {12, 3, "block alignment"},
        {14, 12, "bits"},     {4, 50, "rate below 100 Hz"}, {6, 0xFF, "rate above 200 kHz"},
    };
    for (const auto& d : damage) {
        Bytes file = good;
        // The default rate of 44100 fills offsets 4 to 7. Clearing 5 and 6 leaves only the byte at
        // offset 4, so the rate becomes exactly 50.
        if (d.offset == 4) file[5] = 0, file[6] = 0;
        file[d.offset] = d.value;
        EXPECT_TRUE(convert(file).empty()) << d.what;
    }
    EXPECT_TRUE(convert(MakeWavm(WavmSpec{}, Bytes{1, 2})).empty()) << "fewer than 4 sample bytes";
    WavmSpec slow;
    slow.rate = 100;
    slow.bits = 8;
    // At 100 Hz, 70000 one-byte mono frames last 700 s, which is over ten minutes.
    EXPECT_TRUE(convert(MakeWavm(slow, Bytes(70000, 128))).empty()) << "over ten minutes once converted";
}

}  // namespace
}  // namespace pw::audio
