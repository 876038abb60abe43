// The audio back-end's numbers in one place: the mix format, the volume mappings and the
// limits that keep damaged effect files from asking for absurd amounts of memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pw::audio {

// The one format everything is mixed in and handed to the device: signed 16-bit stereo.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;
// Frames per device callback and per internal mixing step. A device buffer of 2048 frames is
// 46 ms: an effect starts at most that late, still heard as at once with the click that made
// it, while the mixing thread wakes half as often as with 1024 (21.5 times a second).
inline constexpr int kDeviceBufferFrames = 2048;
inline constexpr int kMixChunkFrames = 512;

// The mix's limiter: no output value goes beyond the ceiling, half a decibel below full scale
// (so nothing ever sits at the 16-bit rails), and after an overload the gain returns to unity
// with this time constant: short enough not to duck the next sound, long enough not to follow
// the waveform itself.
inline constexpr float kLimiterCeiling = 30934.0f;  // 32767 * 10^(-0.5 / 20)
inline constexpr int kLimiterReleaseMs = 50;
static_assert(kMixChannels == 2, "the limiter links the two channels of a stereo frame");

// Volumes run from 0 to 100 for effects and music alike.
inline constexpr int kMinVolume = 0;
inline constexpr int kMaxVolume = 100;

// Effects: attenuation in hundredths of a decibel is volume * 50 - 5000; volume 0 is the
// platform's floor of -10000, which means silence.
inline constexpr int kEffectCentibelsPerStep = 50;
inline constexpr int kEffectCentibelsOffset = -5000;
inline constexpr int kSilenceCentibels = -10000;
// Music: master gain volume * 50 - 3000 hundredths of a decibel (60 is unity, 100 is +20 dB).
inline constexpr int kMusicCentibelsPerStep = 50;
inline constexpr int kMusicCentibelsOffset = -3000;

// The wave-format record at the start of a ".WAVM" effect and the PCM formats it may describe.
inline constexpr size_t kWaveFormatSize = 18;
inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr int kMinSampleRate = 100;
inline constexpr int kMaxSampleRate = 200000;
// The smallest sample block a sound buffer accepts.
inline constexpr size_t kMinBufferBytes = 4;
// Ten minutes of converted audio is far beyond any effect; larger requests are damaged files.
inline constexpr size_t kMaxEffectFrames = static_cast<size_t>(kMixRate) * 600;

// ".OGGM": a 4-byte stated PCM length, then the Ogg Vorbis stream, decoded 1024 bytes a read.
inline constexpr size_t kOggmLengthFieldSize = 4;
inline constexpr int kOggReadBytes = 1024;
// The stated length is trusted only up to this many bytes of decoded PCM.
inline constexpr size_t kMaxOggmPcmBytes = 64u << 20;

// General MIDI soundfonts tried in order; the first is Debian's default-GM alternative.
inline constexpr const char* kSoundFontPaths[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

}  // namespace pw::audio
