// Number and point reading of definition values, and the fatal report of a missing key.
#include "MDevice/MDeviceLib/Ini/IniValues.h"

#include <cstdint>
#include <cstdlib>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Ini/NormalizeName.h"

namespace pw {

int ParseIniDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsIniSpace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

bool ParseIniPoint(std::string_view text, int& x, int& y)
{
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    // Blanks before the comma end the first number anyway, and leading ones are skipped.
    x = ParseIniDecimal(text.substr(0, comma));
    y = ParseIniDecimal(text.substr(comma + 1));
    return true;
}

void ReportMissingIniKey(const char* fileName, const char* appName, const char* keyName)
{
    ErrorBox("%s : %s : %s  not find!!", fileName ? fileName : "", appName ? appName : "", keyName ? keyName : "");
    // ErrorBox does not return; this keeps the promise should a test's handler ever do so.
    std::abort();
}

}  // namespace pw
