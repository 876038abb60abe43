// A delete that logs a destructor that throws, and always clears the pointer.
#pragma once

#include <type_traits>

#include "MDevice/MDeviceLib/Core/Log.h"

namespace pw {

// What SAFE_DELETE can catch: a C++ exception leaving a destructor declared noexcept(false), and
// nothing else. A destructor without that declaration is noexcept, which is every destructor in
// this project (CMyThread's included): an exception leaving one calls std::terminate inside the
// delete, before any catch outside it is reached. Hardware faults (invalid memory access and the
// like) are not exceptions on Linux and are never caught; they end the program as any crash does.
template <class T>
inline constexpr bool SafeDeleteCanCatch = !std::is_nothrow_destructible_v<T>;

// The catch is written only where it can fire, so no reader takes it for a safety net.
template <class T>
void SafeDelete(T*& p, const char* file, int line)
{
    if constexpr (SafeDeleteCanCatch<T>) {
        try {
            delete p;
        } catch (...) {
            LogError("CATCH: *** SAFE_DELETE() crash! *** at %s, %d", file, line);
        }
    } else {
        delete p;
    }
    p = nullptr;
}

}  // namespace pw

#define SAFE_DELETE(p) ::pw::SafeDelete((p), __FILE__, __LINE__)
