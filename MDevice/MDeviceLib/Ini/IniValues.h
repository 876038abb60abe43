// How definition values are read as numbers and points, and what a missing required key does:
// one reading for the INI store, the game's reader and the picture and font definitions.
#pragma once

#include <string_view>

namespace pw {

// atol as the data files rely on it: leading whitespace, optional sign, decimal digits up to
// the first other character; 32-bit wrap-around instead of undefined overflow.
int ParseIniDecimal(std::string_view text);

// "x, y": x from the text before the first comma, y from the text after it, each read with
// ParseIniDecimal. False, with x and y untouched, when the text has no comma.
bool ParseIniPoint(std::string_view text, int& x, int& y);

// Ends the program with "%s : %s : %s  not find!!" (file, section, key); null names print empty.
[[noreturn]] void ReportMissingIniKey(const char* fileName, const char* appName, const char* keyName);

}  // namespace pw
