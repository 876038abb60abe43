// Structural check of a Standard MIDI File before it reaches the synthesizer's player.
#include "MDirect/MDirectLib/Audio/private/MidiFileCheck.h"

#include <cstring>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"

namespace pw::audio {

namespace {

constexpr size_t kChunkHeaderSize = 8;
constexpr uint32_t kMinHeaderLength = 6;
constexpr int kMaxVarLenBytes = 4;
constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kSysexEvent = 0xF0;
constexpr uint8_t kSysexContinuation = 0xF7;
constexpr uint8_t kMetaEndOfTrack = 0x2F;

// Reads within one track chunk; every read checks the chunk's end.
class TrackReader {
public:
    TrackReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_pos >= m_size; }
    bool Byte(uint8_t& value)
    {
        if (m_pos >= m_size) return false;
        value = m_data[m_pos++];
        return true;
    }
    bool Skip(uint32_t count)
    {
        if (count > m_size - m_pos) return false;
        m_pos += count;
        return true;
    }
    bool VarLen(uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < kMaxVarLenBytes; ++i) {
            uint8_t byte;
            if (!Byte(byte)) return false;
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        return false;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The synthesizer's player refuses these meta events when their length is not the standard one.
bool MetaLengthFits(uint8_t type, uint32_t length)
{
    switch (type) {
    case 0x51: return length == 3;  // set tempo
    case 0x54: return length == 5;  // SMPTE offset
    case 0x58: return length == 4;  // time signature
    case 0x59: return length == 2;  // key signature
    case kMetaEndOfTrack: return length == 0;
    default: return true;
    }
}

int ChannelDataBytes(uint8_t status)
{
    const uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

bool CheckTrack(const uint8_t* data, size_t size)
{
    TrackReader reader(data, size);
    uint8_t runningStatus = 0;
    while (true) {
        uint32_t delta;
        uint8_t first;
        if (!reader.VarLen(delta) || !reader.Byte(first)) return false;
        if (first == kMetaEvent) {
            uint8_t type;
            uint32_t length;
            if (!reader.Byte(type) || type & 0x80 || !reader.VarLen(length)) return false;
            if (!MetaLengthFits(type, length) || !reader.Skip(length)) return false;
            if (type == kMetaEndOfTrack) return true;
            continue;
        }
        if (first == kSysexEvent || first == kSysexContinuation) {
            uint32_t length;
            if (!reader.VarLen(length) || !reader.Skip(length)) return false;
            runningStatus = 0;
            continue;
        }
        int dataBytes;
        if (first & 0x80) {
            // System common and real-time messages have no place in a file.
            if (first >= 0xF0) return false;
            runningStatus = first;
            dataBytes = ChannelDataBytes(first);
        } else {
            if (!runningStatus) return false;
            // Running status: this byte is already the first data byte.
            dataBytes = ChannelDataBytes(runningStatus) - 1;
        }
        for (int i = 0; i < dataBytes; ++i) {
            uint8_t value;
            if (!reader.Byte(value) || value & 0x80) return false;
        }
    }
}

}  // namespace

bool IsPlayableMidiFile(const uint8_t* data, size_t size)
{
    if (!data || size < kChunkHeaderSize + kMinHeaderLength) return false;
    if (std::memcmp(data, "MThd", 4) != 0) return false;
    const uint32_t headerLength = ReadBe32(data + 4);
    if (headerLength < kMinHeaderLength || headerLength > size - kChunkHeaderSize) return false;
    const uint16_t format = ReadBe16(data + 8);
    const uint16_t tracks = ReadBe16(data + 10);
    const uint16_t division = ReadBe16(data + 12);
    // SMPTE time division (top bit set) is not supported by the player.
    if (format > 2 || tracks == 0 || division == 0 || (division & 0x8000)) return false;

    size_t pos = kChunkHeaderSize + headerLength;
    int found = 0;
    while (found < tracks) {
        if (size - pos < kChunkHeaderSize) return false;
        const uint32_t length = ReadBe32(data + pos + 4);
        const bool isTrack = std::memcmp(data + pos, "MTrk", 4) == 0;
        pos += kChunkHeaderSize;
        if (length > size - pos) return false;
        if (isTrack) {
            if (!CheckTrack(data + pos, length)) return false;
            ++found;
        }
        pos += length;
    }
    return true;
}

}  // namespace pw::audio
