// printf-style formatting into a std::string.
#include "MDevice/MDeviceLib/Core/FormatString.h"

#include <cstdio>

#include "MDevice/MDeviceLib/Core/Log.h"

namespace pw {

// The list is copied before the first pass because vsnprintf uses up a va_list, and args is still
// needed for the second pass. Output under 512 bytes is built from the stack buffer. Example: 600
// characters give needed = 600, which does not fit, so a 601-byte string is formatted again and
// cut back to 600.
std::string VFormat(const char* format, va_list args)
{
    if (!format) return {};
    va_list copy;
    va_copy(copy, args);
    char small[512];
    const int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    // A negative count means vsnprintf failed (for example, a bad wide-character conversion), and
    // this gives an empty string.
    if (needed < 0) return {};
    if (static_cast<size_t>(needed) < sizeof small) return std::string(small, static_cast<size_t>(needed));
    // The extra byte holds the terminating null that vsnprintf always writes. The resize then
    // drops it.
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(needed));
    return out;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = VFormat(format, args);
    va_end(args);
    return out;
}

}  // namespace pw

int FormatString(std::string& out, const char* format, ...)
{
    if (!format) return 0;
    char buffer[pw::kFormatBufferSize];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A length equal to the buffer size means the output was truncated, because the null needs a
    // byte of its own. So 4095 characters fit and 4096 do not. On failure out is left unchanged.
    if (length < 0 || length >= static_cast<int>(sizeof buffer)) {
        LogError("Error: too big size of string in format.");
        return 0;
    }
    out.assign(buffer, static_cast<size_t>(length));
    return length;
}
