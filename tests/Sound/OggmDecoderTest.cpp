// ".OGGM" decoding: the wave-format record from the stream, the stated length, decoder errors.
#include <gtest/gtest.h>

#include "MDirect/MDirectLib/Audio/OggmDecoder.h"
#include "MDirect/MDirectLib/Audio/private/WaveFormat.h"
#include "SoundTestKit.h"

namespace pw::audio {
namespace {

using test::Bytes;

// All tests share one encoded tone, built once for the whole suite because the tests only read it.
class OggmDecoder : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Half a second of a 440 Hz tone, mono at 22050 Hz.
        s_pcm = new Bytes(test::SinePcm16(11025, 1, 22050, 440.0, 12000.0));
        s_ogg = new Bytes(test::EncodeOggVorbis(*s_pcm, 1, 22050));
    }
    static void TearDownTestSuite()
    {
        delete s_pcm;
        delete s_ogg;
    }
    // Owned by the suite: created in SetUpTestSuite and freed in TearDownTestSuite.
    static Bytes* s_pcm;
    static Bytes* s_ogg;
};
Bytes* OggmDecoder::s_pcm = nullptr;
Bytes* OggmDecoder::s_ogg = nullptr;

TEST_F(OggmDecoder, MonoAt22050GivesTheMatchingWaveRecord)
{
    ASSERT_FALSE(s_ogg->empty());
    // The length passed is the Vorbis stream plus the four bytes in front of it that state the
    // length. The temporary buffer lives until the end of this full expression, so its data stays
    // valid while it is decoded.
    const Bytes wave =
        DecodeOggm(test::MakeOggm(static_cast<uint32_t>(s_pcm->size()), *s_ogg).data(), s_ogg->size() + 4);
    const auto view = ParseWavm(wave.data(), wave.size());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->format.formatTag, 1);
    EXPECT_EQ(view->format.channels, 1);
    EXPECT_EQ(view->format.samplesPerSec, 22050u);
    // 22050 frames a second times 2 bytes per mono 16-bit frame gives 44100.
    EXPECT_EQ(view->format.avgBytesPerSec, 44100u);
    EXPECT_EQ(view->format.blockAlign, 2);
    EXPECT_EQ(view->format.bitsPerSample, 16);
    EXPECT_EQ(view->format.extraSize, 0);
    // The encoder keeps the exact sample count; the decoded tone is close to the original.
    ASSERT_EQ(view->sampleBytes, s_pcm->size());
    const auto* decoded = reinterpret_cast<const int16_t*>(view->samples);
    const auto* original = reinterpret_cast<const int16_t*>(s_pcm->data());
    double error = 0;
    for (size_t i = 0; i < s_pcm->size() / 2; ++i) error += std::abs(decoded[i] - original[i]);
    // The mean absolute error per sample must stay under 600, about 5 % of the tone's 12000 peak.
    EXPECT_LT(error / (s_pcm->size() / 2), 600.0);
}

TEST_F(OggmDecoder, AStreamLongerThanItsStatedLengthIsCut)
{
    const Bytes oggm = test::MakeOggm(1000, *s_ogg);
    const Bytes wave = DecodeOggm(oggm.data(), oggm.size());
    // 18 bytes of wave record followed by exactly the 1000 stated bytes, even though the stream
    // decodes to 22050.
    ASSERT_EQ(wave.size(), 18u + 1000u);
}

TEST_F(OggmDecoder, AShorterStreamGivesWhatItDecoded)
{
    // A stated length far above what the stream holds gives the whole decoded tone, with nothing
    // added.
    const Bytes oggm = test::MakeOggm(0xFFFFFFF0u, *s_ogg);
    const Bytes wave = DecodeOggm(oggm.data(), oggm.size());
    EXPECT_EQ(wave.size(), 18u + s_pcm->size());
}

TEST_F(OggmDecoder, DamagedStreamsFailTheLoad)
{
    // No input at all, a stated length with no stream after it, and 500 bytes that are not Ogg all
    // give an empty result.
    EXPECT_TRUE(DecodeOggm(nullptr, 0).empty());
    EXPECT_TRUE(DecodeOggm(test::MakeOggm(100, {}).data(), 4).empty());
    const Bytes junk = test::MakeOggm(100, Bytes(500, 0x5A));
    EXPECT_TRUE(DecodeOggm(junk.data(), junk.size()).empty());

    // Bytes changed inside the audio pages break their checksums: the decoder reports a hole.
    Bytes damaged = test::MakeOggm(static_cast<uint32_t>(s_pcm->size()), *s_ogg);
    // XOR with 0xA5 changes every one of the 40 bytes, starting two thirds of the way into the
    // file.
    for (size_t i = damaged.size() * 2 / 3; i < damaged.size() * 2 / 3 + 40; ++i) damaged[i] ^= 0xA5;
    EXPECT_TRUE(DecodeOggm(damaged.data(), damaged.size()).empty());
}

TEST_F(OggmDecoder, TruncatedStreamsNeverReadPastTheirEnd)
{
    const Bytes oggm = test::MakeOggm(static_cast<uint32_t>(s_pcm->size()), *s_ogg);
    // A 97-byte step puts the cuts at many offsets that do not line up with pages, starting at the
    // empty buffer.
    for (size_t size = 0; size < oggm.size(); size += 97) {
        const Bytes cut(oggm.begin(), oggm.begin() + static_cast<long>(size));
        const Bytes wave = DecodeOggm(cut.data(), cut.size());
        // Only an upper bound is checked: a cut stream may decode to nothing or to part of the
        // tone, but never to more than the whole.
        EXPECT_LE(wave.size(), 18u + s_pcm->size());
    }
}

}  // namespace
}  // namespace pw::audio
