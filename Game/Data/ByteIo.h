// Little-endian reading and writing of the game's data-file contents, with every read bounded
// by the data so that damaged files cannot reach past their end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"

namespace pw::data {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void Int32(int32_t value)
    {
        uint8_t bytes[4];
        WriteLe32(bytes, static_cast<uint32_t>(value));
        m_out.insert(m_out.end(), bytes, bytes + 4);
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
        if (Remaining() < 4) return false;
        value = ReadLeInt32(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool Byte(uint8_t& value)
    {
        if (Remaining() < 1) return false;
        value = m_data[m_pos++];
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace pw::data
