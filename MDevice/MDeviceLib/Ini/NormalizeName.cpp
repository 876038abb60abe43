// The key form of names: ASCII letters upper-cased, surrounding whitespace removed.
#include "MDevice/MDeviceLib/Ini/NormalizeName.h"

namespace pw {

bool IsIniSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Scans inward from both ends. An empty or all-whitespace text ends with begin equal to end and
// gives an empty view. Example: "  ab\t" stops at begin 2 and end 4, giving "ab".
std::string_view TrimIniSpace(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsIniSpace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && IsIniSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace pw

std::string NormalizeName(std::string_view name)
{
    std::string result(pw::TrimIniSpace(name));
    // Only a-z pass the range test, so bytes from 0x80 on stay as they are, whether char is signed
    // or not. Example: " mix.wav " becomes "MIX.WAV".
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string NormalizeName(const char* name) { return name ? NormalizeName(std::string_view(name)) : std::string(); }
