// The ".WAVM" effect layout (an 18-byte wave-format record, its extra bytes, then the samples)
// and the conversion of its PCM into the mixer's format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "MDirect/MDirectLib/Audio/AudioMixer.h"

namespace pw::audio {

struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// A ".WAVM" file split into its format record and its sample bytes (pointing into the data).
struct WavmView {
    WaveFormat format;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;  // file size - 18 - extra size
};

// Splits the bytes; empty when the record or its extra bytes do not fit.
std::optional<WavmView> ParseWavm(const uint8_t* data, size_t size);

// Writes the 18-byte record (little-endian) at out, which must hold kWaveFormatSize bytes.
void WriteWaveFormat(const WaveFormat& format, uint8_t* out);

// True when a sound buffer can be made for this format: integer PCM, 1 or 2 channels of 8 or
// 16 bits, a consistent block alignment, a rate of 100 to 200000 Hz.
bool IsPlayableFormat(const WaveFormat& format);

// The samples as interleaved stereo 16-bit frames at kMixRate (mono doubled, 8-bit widened,
// other rates resampled linearly); a trailing partial frame is dropped. Empty when the format
// is not playable, the samples are fewer than kMinBufferBytes or the result would exceed
// kMaxEffectFrames.
std::vector<int16_t> ConvertToMixPcm(const WavmView& wavm);

}  // namespace pw::audio
