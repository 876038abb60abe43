// Little-endian reading and writing of the game's data-file contents, with every read bounded
// by the data so that damaged files cannot reach past their end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw::data {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void Int32(int32_t value)
    {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_out.push_back(static_cast<uint8_t>(bits >> shift));
    }
    void Byte(uint8_t value) { m_out.push_back(value); }

private:
    std::vector<uint8_t>& m_out;
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    size_t Remaining() const { return m_size - m_pos; }
    bool AtEnd() const { return m_pos == m_size; }
    // False (reading nothing) when fewer than four bytes remain.
    bool Int32(int32_t& value)
    {
        if (Remaining() < 4)
            return false;
        const uint8_t* p = m_data + m_pos;
        value = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
        m_pos += 4;
        return true;
    }
    bool Byte(uint8_t& value)
    {
        if (Remaining() < 1)
            return false;
        value = m_data[m_pos++];
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace pw::data
