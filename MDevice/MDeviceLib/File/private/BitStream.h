// Most-significant-bit-first bit writer and bounded bit reader for the block codec's streams.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pw {

// Writes bits into consecutive bytes, bit 7 of byte 0 first. The caller guarantees room.
class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : m_out(out) {}

    void WriteBit(unsigned bit)
    {
        const size_t byte = m_bitPos >> 3;
        const unsigned shift = 7 - static_cast<unsigned>(m_bitPos & 7);
        if (shift == 7) m_out[byte] = 0;
        m_out[byte] = static_cast<uint8_t>(m_out[byte] | ((bit & 1u) << shift));
        ++m_bitPos;
    }
    // Writes the low count bits of value, most significant first.
    void WriteBits(uint32_t value, unsigned count)
    {
        while (count > 0) {
            --count;
            WriteBit((value >> count) & 1u);
        }
    }
    size_t WholeBytes() const { return m_bitPos >> 3; }
    // Whole bytes plus one for a partly written byte.
    size_t TouchedBytes() const { return (m_bitPos + 7) >> 3; }

private:
    uint8_t* m_out;
    size_t m_bitPos = 0;
};

// Reads bits in the same order; every read checks that the stream has the bits.
class BitReader {
public:
    BitReader(const uint8_t* in, size_t size) : m_in(in), m_bitCount(size * 8) {}

    bool ReadBit(unsigned& bit)
    {
        if (m_bitPos >= m_bitCount) return false;
        bit = (m_in[m_bitPos >> 3] >> (7 - (m_bitPos & 7))) & 1u;
        ++m_bitPos;
        return true;
    }
    // count is at most 32.
    bool ReadBits(unsigned count, uint32_t& value)
    {
        if (m_bitCount - m_bitPos < count) return false;
        uint32_t result = 0;
        for (unsigned i = 0; i < count; ++i) {
            unsigned bit = 0;
            ReadBit(bit);
            result = (result << 1) | bit;
        }
        value = result;
        return true;
    }

private:
    const uint8_t* m_in;
    size_t m_bitCount;
    size_t m_bitPos = 0;
};

// The width of a copy's offset field after `produced` bytes: the smallest w with 2^w >= produced.
inline unsigned OffsetBits(uint32_t produced)
{
    unsigned w = 0;
    while ((uint64_t{1} << w) < produced) ++w;
    return w;
}

}  // namespace pw
