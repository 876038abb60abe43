// A delete that survives a destructor that throws, logging the failure.
#pragma once

#include "MDevice/MDeviceLib/Core/Log.h"

// A hardware fault inside a destructor cannot be recovered safely on Linux, so only C++
// exceptions are caught here; a fault ends the program as any other crash would.
#define SAFE_DELETE(p)                                                              \
    do {                                                                            \
        if (p) {                                                                    \
            try { delete (p); }                                                     \
            catch (...) { LogError("CATCH: *** SAFE_DELETE() crash! *** at %s, %d", \
                                   __FILE__, __LINE__); }                           \
        }                                                                           \
        (p) = nullptr;                                                              \
    } while (0)
