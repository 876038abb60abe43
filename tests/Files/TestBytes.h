// Sample byte patterns shared by the files tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace filestest {

// Deterministic pseudo-random bytes (xorshift), incompressible in practice.
inline std::vector<uint8_t> NoiseBytes(size_t size, uint32_t seed = 12345)
{
    std::vector<uint8_t> bytes(size);
    uint32_t x = seed ? seed : 1;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

// Text-like bytes with plenty of repeats, as INI and layout files are.
inline std::vector<uint8_t> TextBytes(size_t size)
{
    static const std::string words[] = {"[Block]\r\n", "Width = ",         "40",     "Height = ", "0x1F",
                                        "\r\n",        "Image = ini/gui/", "Button", ".Ani",      "; note\r\n"};
    std::vector<uint8_t> bytes;
    uint32_t x = 7;
    while (bytes.size() < size) {
        x = x * 1103515245u + 12345u;
        const std::string& w = words[(x >> 16) % 10];
        bytes.insert(bytes.end(), w.begin(), w.end());
    }
    bytes.resize(size);
    return bytes;
}

inline std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace filestest
