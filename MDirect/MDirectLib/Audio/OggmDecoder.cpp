// Decodes a ".OGGM" effect with libvorbisfile reading from memory.
#include "MDirect/MDirectLib/Audio/OggmDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"
#include "MDirect/MDirectLib/Audio/AudioLimits.h"
#include "MDirect/MDirectLib/Audio/private/WaveFormat.h"

namespace pw::audio {

namespace {

// The stream bytes as a file for vorbisfile's callbacks.
struct MemoryStream {
    // Start of the Vorbis stream, just after the length field.
    const uint8_t* data;
    size_t size;
    // Stays within 0..size: ReadMemory never reads past size and SeekMemory refuses targets
    // outside it.
    size_t position;
};

// Works like fread: it returns whole items, as many as fit in the bytes left, e.g. itemSize 1, 10
// bytes left and 4096 asked gives 10; an item size of zero reads nothing.
size_t ReadMemory(void* out, size_t itemSize, size_t items, void* source)
{
    auto* stream = static_cast<MemoryStream*>(source);
    if (itemSize == 0) return 0;
    const size_t wanted = std::min(items, (stream->size - stream->position) / itemSize);
    std::memcpy(out, stream->data + stream->position, wanted * itemSize);
    stream->position += wanted * itemSize;
    return wanted;
}

// Returns 0 on success and -1 for an unknown whence or a target before the start or beyond the
// end; a target equal to size is allowed and leaves the stream at its end.
int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* stream = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(stream->position);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(stream->size);
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream->size)) return -1;
    stream->position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

// Closes the vorbisfile handle on every way out of the decoder.
class OpenVorbisFile {
public:
    explicit OpenVorbisFile(MemoryStream* stream)
    {
        // No close callback: the stream only points into the caller's bytes and owns nothing.
        const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        // ov_clear runs only when this open succeeded.
        m_open = ov_open_callbacks(stream, &m_file, nullptr, 0, callbacks) == 0;
    }
    ~OpenVorbisFile()
    {
        if (m_open) ov_clear(&m_file);
    }
    OpenVorbisFile(const OpenVorbisFile&) = delete;
    OpenVorbisFile& operator=(const OpenVorbisFile&) = delete;

    bool IsOpen() const { return m_open; }
    OggVorbis_File* Get() { return &m_file; }

private:
    OggVorbis_File m_file{};
    bool m_open = false;
};

// For example, 2 channels at 22050 Hz give blockAlign 4 and avgBytesPerSec 2 * 2 * 22050 = 88200.
WaveFormat Pcm16Format(int channels, long rate)
{
    WaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = static_cast<uint32_t>(rate);
    format.avgBytesPerSec = static_cast<uint32_t>(channels * 2 * rate);
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.bitsPerSample = 16;
    format.extraSize = 0;
    return format;
}

}  // namespace

std::vector<uint8_t> DecodeOggm(const uint8_t* data, size_t size)
{
    // Input too short to hold the length field gives an empty result.
    if (!data || size < kOggmLengthFieldSize) return {};
    // The stated length is capped by kMaxOggmPcmBytes before it bounds the read loop.
    const size_t statedLength = std::min<size_t>(ReadLe32(data), kMaxOggmPcmBytes);
    MemoryStream stream{data + kOggmLengthFieldSize, size - kOggmLengthFieldSize, 0};
    OpenVorbisFile file(&stream);
    if (!file.IsOpen()) return {};
    const vorbis_info* info = ov_info(file.Get(), -1);
    // The channel bound matches the record's 16-bit channel field.
    if (!info || info->channels <= 0 || info->channels > 0xFFFF || info->rate <= 0 || info->rate > kMaxSampleRate)
        return {};
    const int channels = info->channels;
    const long rate = info->rate;

    std::vector<uint8_t> out(kWaveFormatSize);
    WriteWaveFormat(Pcm16Format(channels, rate), out.data());
    // Grown as samples arrive, so a damaged stated length cannot claim memory by itself.
    size_t decoded = 0;
    while (decoded < statedLength) {
        const size_t request = std::min<size_t>(kOggReadBytes, statedLength - decoded);
        out.resize(kWaveFormatSize + decoded + request);
        int section = 0;
        // The arguments ask vorbisfile for little-endian, 2-byte, signed samples; each request is
        // at most kOggReadBytes.
        const long got = ov_read(file.Get(), reinterpret_cast<char*>(out.data() + kWaveFormatSize + decoded),
                                 static_cast<int>(request), 0, 2, 1, &section);
        // A negative count is a decoder error and discards everything; zero is the stream's end.
        if (got < 0) return {};
        if (got == 0) break;
        // A chained stream that changes its format would be read with the wrong record.
        const vorbis_info* now = ov_info(file.Get(), section);
        if (!now || now->channels != channels || now->rate != rate) return {};
        decoded += static_cast<size_t>(got);
    }
    // Trims the unused tail of the last resize, since ov_read may return fewer bytes than
    // requested.
    out.resize(kWaveFormatSize + decoded);
    return out;
}

}  // namespace pw::audio
