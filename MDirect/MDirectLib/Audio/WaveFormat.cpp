// The ".WAVM" effect layout and the conversion of its PCM into the mixer's format.
#include "MDirect/MDirectLib/Audio/private/WaveFormat.h"

#include <algorithm>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"

namespace pw::audio {

namespace {

// One channel of one source frame as a 16-bit sample.
int16_t SourceSample(const WaveFormat& format, const uint8_t* frame, int channel)
{
    // 8-bit PCM is unsigned and centred on 128. Subtracting 128 and shifting left by 8 moves it
    // into the signed 16-bit range: 255 becomes 127<<8 = 32512, and 0 becomes -32768.
    if (format.bitsPerSample == 8) return static_cast<int16_t>((frame[channel] - 128) << 8);
    return static_cast<int16_t>(ReadLe16(frame + 2 * channel));
}

// Frames are blockAlign bytes apart. A mono source gives the same sample to both left and right.
void SourceFrame(const WaveFormat& format, const uint8_t* samples, size_t index, int16_t& left, int16_t& right)
{
    const uint8_t* frame = samples + index * format.blockAlign;
    left = SourceSample(format, frame, 0);
    right = format.channels == 2 ? SourceSample(format, frame, 1) : left;
}

}  // namespace

std::optional<WavmView> ParseWavm(const uint8_t* data, size_t size)
{
    if (!data || size < kWaveFormatSize) return std::nullopt;
    WavmView view;
    WaveFormat& f = view.format;
    f.formatTag = ReadLe16(data);
    f.channels = ReadLe16(data + 2);
    f.samplesPerSec = ReadLe32(data + 4);
    f.avgBytesPerSec = ReadLe32(data + 8);
    f.blockAlign = ReadLe16(data + 12);
    f.bitsPerSample = ReadLe16(data + 14);
    f.extraSize = ReadLe16(data + 16);
    // extraSize comes from the file, so the header can run past the end of the data. In that case
    // the parse is refused rather than letting sampleBytes underflow.
    const size_t header = kWaveFormatSize + f.extraSize;
    if (header > size) return std::nullopt;
    view.samples = data + header;
    view.sampleBytes = size - header;
    return view;
}

void WriteWaveFormat(const WaveFormat& format, uint8_t* out)
{
    WriteLe16(out, format.formatTag);
    WriteLe16(out + 2, format.channels);
    WriteLe32(out + 4, format.samplesPerSec);
    WriteLe32(out + 8, format.avgBytesPerSec);
    WriteLe16(out + 12, format.blockAlign);
    WriteLe16(out + 14, format.bitsPerSample);
    WriteLe16(out + 16, format.extraSize);
}

bool IsPlayableFormat(const WaveFormat& format)
{
    if (format.formatTag != kWaveFormatPcm) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    // blockAlign must be exactly one frame (for example 2 channels of 16 bits is 4 bytes), because
    // SourceFrame steps through the samples by blockAlign.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) return false;
    return format.samplesPerSec >= static_cast<uint32_t>(kMinSampleRate) &&
           format.samplesPerSec <= static_cast<uint32_t>(kMaxSampleRate);
}

std::vector<int16_t> ConvertToMixPcm(const WavmView& wavm)
{
    const WaveFormat& format = wavm.format;
    if (!IsPlayableFormat(format) || wavm.sampleBytes < kMinBufferBytes) return {};
    // Integer division drops any trailing partial frame.
    const size_t inFrames = wavm.sampleBytes / format.blockAlign;
    const uint64_t rate = format.samplesPerSec;
    // The output length is rounded up, ceil(inFrames * kMixRate / rate). For example, 100 source
    // frames at half of kMixRate give 200 output frames.
    const uint64_t outFrames = (static_cast<uint64_t>(inFrames) * kMixRate + rate - 1) / rate;
    // inFrames is zero when sampleBytes is smaller than one block.
    if (inFrames == 0 || outFrames > kMaxEffectFrames) return {};

    std::vector<int16_t> out(static_cast<size_t>(outFrames) * kMixChannels);
    // Position in the source in 32.32 fixed point; linear interpolation between neighbours.
    const uint64_t step = (rate << 32) / kMixRate;
    uint64_t position = 0;
    for (size_t i = 0; i < outFrames; ++i, position += step) {
        // Rounding outFrames up can carry the position past the last source frame, so index and
        // next are held to it.
        const size_t index = std::min<size_t>(static_cast<size_t>(position >> 32), inFrames - 1);
        const size_t next = std::min(index + 1, inFrames - 1);
        // The top 16 bits of the fractional part weight the next frame, on a scale of 0 to 65535.
        const int64_t fraction = static_cast<int64_t>((position >> 16) & 0xFFFF);
        int16_t l0, r0, l1, r1;
        SourceFrame(format, wavm.samples, index, l0, r0);
        SourceFrame(format, wavm.samples, next, l1, r1);
        // With l0 = 1000, l1 = 2000 and fraction = 32768, the result is 1000 + (1000 * 32768 >>
        // 16) = 1500. The result always lies between l0 and l1, so it fits in int16.
        out[2 * i] = static_cast<int16_t>(l0 + (((l1 - l0) * fraction) >> 16));
        out[2 * i + 1] = static_cast<int16_t>(r0 + (((r1 - r0) * fraction) >> 16));
    }
    return out;
}

}  // namespace pw::audio
