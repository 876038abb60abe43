// The key form of the names the INI store, the sound system and the pack look up: INI files,
// sections and keys, sounds and pack paths. Pictures, frame titles and fonts are keyed by
// pw::graphics::MakeUpper instead, which trims nothing.
#pragma once

#include <string>
#include <string_view>

// Upper-cases the ASCII letters a-z (bytes from 0x80 on, such as GBK text, are left alone) and
// removes leading and trailing space, tab, line feed, vertical tab, form feed and carriage return.
std::string NormalizeName(std::string_view name);
// Null gives an empty string.
std::string NormalizeName(const char* name);

namespace pw {
// The whitespace NormalizeName and the INI parser trim.
bool IsIniSpace(unsigned char c);
// Removes leading and trailing IsIniSpace bytes.
std::string_view TrimIniSpace(std::string_view text);
}  // namespace pw
