// Fixtures for the sound tests: builders of ".WAVM", ".OGGM" and MIDI files, and helpers
// that render the offline mix and measure it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MDevice/MDeviceLib/Ini/NormalizeName.h"
#include "MDevice/MDeviceLib/Sound/MSimpleSoundSys.h"
#include "MDirect/MDirectLib/Audio/MDAudioFactory.h"
#include "Support/MemoryFiles.h"
#include "Support/TempDir.h"

namespace pw::test {

using Bytes = std::vector<uint8_t>;

struct WavmSpec {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    Bytes extra;  // extra format bytes; their count is the extra size
};

// The 18-byte record, the extra bytes and the sample bytes as given.
Bytes MakeWavm(const WavmSpec& spec, const Bytes& sampleBytes);
// frames 16-bit samples per channel, all equal to value (a flat signal is easy to measure).
Bytes FlatPcm16(int frames, int channels, int16_t value);
// A 16-bit mono 44.1 kHz ".WAVM" of the given length in milliseconds at a flat level.
Bytes FlatWavm(int milliseconds, int16_t value);
// A sine wave as 16-bit little-endian samples.
Bytes SinePcm16(int frames, int channels, int rate, double hertz, double amplitude);

// Encodes raw 16-bit little-endian PCM with oggenc; fails the test when it cannot.
Bytes EncodeOggVorbis(const Bytes& pcm, int channels, int rate);
// ".OGGM": the stated PCM length (little-endian) followed by the stream.
Bytes MakeOggm(uint32_t statedLength, const Bytes& oggStream);

// A format-0 Standard MIDI File at 120 beats a minute (division 480, so 1 ms = 0.96 ticks):
// a piano note of noteMs at the start, then silence until the track ends at lengthMs.
Bytes MakeMidi(int noteMs, int lengthMs);

// Renders the next milliseconds of the mix (interleaved stereo).
std::vector<int16_t> RenderMs(class MDSound* sound, int milliseconds);
double Rms(const std::vector<int16_t>& samples, size_t begin = 0, size_t end = SIZE_MAX);
int Peak(const std::vector<int16_t>& samples);
double DecibelsBetween(double louder, double quieter);

// A sound system on the offline mixer with its settings in a temporary folder.
class SoundSysFixture : public ::testing::Test {
protected:
    void SetUp() override { MDAudioFactory::Instance().SetOutput(AudioOutput::Memory); }
    void TearDown() override
    {
        sys.Release();
        MDAudioFactory::Instance().SetOutput(AudioOutput::Device);
    }
    void Start() { ASSERT_EQ(sys.Init(&files, "Pairwick"), 1); }
    // Files go in under their normalized names, which is how the sound system asks for them.
    void AddFile(const std::string& name, const Bytes& bytes) { files.Put(NormalizeName(name), bytes); }
    std::vector<int16_t> Render(int milliseconds) { return RenderMs(sys.GetMDSound(), milliseconds); }
    // Frames of the game loop: 60 ms of sound, then the sound system's Update. Returns the RMS
    // of each frame's sound.
    std::vector<double> RunFrames(int frames, std::vector<int16_t>* all = nullptr);
    std::string SettingsText() const { return userDir.Dir().Read("Pairwick.ini"); }

    ScopedUserDir userDir;
    MemoryFiles files;
    MSimpleSoundSys sys;
};

}  // namespace pw::test
