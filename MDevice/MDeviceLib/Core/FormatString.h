// printf-style formatting into a std::string.
#pragma once

#include <cstdarg>
#include <string>

// Formats into a 4096-byte work buffer and assigns the result; returns its length. A null
// format returns 0 and leaves the string alone; output that does not fit is logged and 0 returned.
int FormatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

namespace pw {
inline constexpr int kFormatBufferSize = 4096;
// vsnprintf into a std::string of any length (no fixed buffer).
std::string VFormat(const char* format, va_list args);
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
}  // namespace pw
