// Fixtures for the sound tests: format builders, offline rendering.
#include "SoundTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDirect/MDirectLib/Audio/AudioLimits.h"
#include "MDirect/MDirectLib/Audio/AudioMixer.h"
#include "MDirect/MDirectLib/Audio/MDSound.h"
#include "Support/TempDir.h"

namespace pw::test {

namespace {

// Writes little-endian, low byte first; only the low 16 bits of v are written.
void PutU16(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(Bytes& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// Writes most significant byte first, as the MIDI chunk lengths need.
void PutU32Be(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
// Builds the variable-length quantity from the lowest seven bits up, putting each higher group in
// front with its continuation bit set: 200 gives 0x81 0x48, and 0 gives the single byte 0x00
// because the loop never runs.
void PutVarLen(Bytes& out, uint32_t v)
{
    Bytes groups{static_cast<uint8_t>(v & 0x7F)};
    while (v >>= 7) groups.insert(groups.begin(), static_cast<uint8_t>(0x80 | (v & 0x7F)));
    out.insert(out.end(), groups.begin(), groups.end());
}

}  // namespace

// The field order and widths make up the 18-byte record. With the default spec the block alignment
// is 1*16/8 = 2 and the byte rate 88200. The extra size is written from the count of extra bytes.
Bytes MakeWavm(const WavmSpec& spec, const Bytes& sampleBytes)
{
    Bytes out;
    const uint16_t blockAlign = static_cast<uint16_t>(spec.channels * spec.bits / 8);
    PutU16(out, spec.formatTag);
    PutU16(out, spec.channels);
    PutU32(out, spec.rate);
    PutU32(out, spec.rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, spec.bits);
    PutU16(out, static_cast<uint32_t>(spec.extra.size()));
    out.insert(out.end(), spec.extra.begin(), spec.extra.end());
    out.insert(out.end(), sampleBytes.begin(), sampleBytes.end());
    return out;
}

// Writes frames*channels samples; a negative value goes in as its two's complement bytes.
Bytes FlatPcm16(int frames, int channels, int16_t value)
{
    Bytes out;
    for (int i = 0; i < frames * channels; ++i) PutU16(out, static_cast<uint16_t>(value));
    return out;
}

// Uses the default spec, so 100 ms gives 44100*100/1000 = 4410 mono frames, or 8820 sample bytes.
Bytes FlatWavm(int milliseconds, int16_t value)
{
    return MakeWavm(WavmSpec{}, FlatPcm16(44100 * milliseconds / 1000, 1, value));
}

Bytes SinePcm16(int frames, int channels, int rate, double hertz, double amplitude)
{
    Bytes out;
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hertz * i / rate)));
        for (int c = 0; c < channels; ++c) PutU16(out, static_cast<uint16_t>(value));
    }
    return out;
}

Bytes EncodeOggVorbis(const Bytes& pcm, int channels, int rate)
{
    TempDir dir;
    dir.Write("in.raw", std::string(pcm.begin(), pcm.end()));
    const std::string command = "oggenc -Q -r -B 16 -C " + std::to_string(channels) + " -R " + std::to_string(rate) +
                                " --raw-endianness 0 -q 3 -o '" + dir.File("out.ogg") + "' '" + dir.File("in.raw") +
                                "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "oggenc (package vorbis-tools) is needed to make the fixture: " << command;
    // A failing encoder only marks the test failed; the caller still gets an empty stream back.
    const std::string ogg = status == 0 ? dir.Read("out.ogg") : std::string();
    return Bytes(ogg.begin(), ogg.end());
}

// statedLength is written as given and is not checked against what the stream holds.
Bytes MakeOggm(uint32_t statedLength, const Bytes& oggStream)
{
    Bytes out;
    PutU32(out, statedLength);
    out.insert(out.end(), oggStream.begin(), oggStream.end());
    return out;
}

// The track holds the tempo, the program, a note on at tick 0, a note off after ticks(noteMs), and
// the end of track after the rest of lengthMs. Ticks truncate, so MakeMidi(150, 400) turns the
// note off at 144 ticks and ends 384 - 144 = 240 ticks later.
Bytes MakeMidi(int noteMs, int lengthMs)
{
    // 120 beats a minute with 480 ticks a beat: 960 ticks a second.
    const auto ticks = [](int ms) { return static_cast<uint32_t>(ms * 960 / 1000); };
    Bytes track;
    PutVarLen(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // tempo 500000 us a beat
    PutVarLen(track, 0);
    track.insert(track.end(), {0xC0, 0x00});  // acoustic grand piano
    PutVarLen(track, 0);
    track.insert(track.end(), {0x90, 60, 110});
    PutVarLen(track, ticks(noteMs));
    track.insert(track.end(), {0x80, 60, 0});
    PutVarLen(track, ticks(lengthMs) - ticks(noteMs));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    Bytes out{'M', 'T', 'h', 'd'};
    PutU32Be(out, 6);
    out.insert(out.end(), {0, 0, 0, 1, 0x01, 0xE0});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutU32Be(out, static_cast<uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

std::vector<int16_t> RenderMs(MDSound* sound, int milliseconds)
{
    // The frame count truncates. The buffer starts zeroed, so with no sound object or no mixer the
    // result is silence of the full length.
    const int frames = audio::kMixRate * milliseconds / 1000;
    std::vector<int16_t> out(static_cast<size_t>(frames) * audio::kMixChannels);
    if (sound && sound->GetMixer()) sound->GetMixer()->Render(out.data(), frames);
    return out;
}

double Rms(const std::vector<int16_t>& samples, size_t begin, size_t end)
{
    // Clamping end lets the default SIZE_MAX mean the whole vector, and an empty range returns 0
    // instead of dividing by zero. Squares are summed in double so they cannot overflow.
    end = std::min(end, samples.size());
    if (begin >= end) return 0.0;
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

int Peak(const std::vector<int16_t>& samples)
{
    int peak = 0;
    // Widening to int first lets -32768 count as 32768.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

std::vector<double> SoundSysFixture::RunFrames(int frames, std::vector<int16_t>* all)
{
    std::vector<double> levels;
    for (int i = 0; i < frames; ++i) {
        // Each frame's sound is rendered before that frame's Update, so the first level measures
        // what was started before the loop.
        const std::vector<int16_t> sound = Render(kFrameIntervalMs);
        levels.push_back(Rms(sound));
        if (all) all->insert(all->end(), sound.begin(), sound.end());
        sys.Update();
    }
    return levels;
}

// Compares amplitudes in decibels: a ratio of 10 gives 20 dB.
double DecibelsBetween(double louder, double quieter) { return 20.0 * std::log10(louder / quieter); }

}  // namespace pw::test
