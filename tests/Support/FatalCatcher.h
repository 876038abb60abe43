// Turns ErrorBox and failed ASSERTs into a C++ exception for the length of a test, so fatal
// paths are checked without ending the test runner.
#pragma once

#include <stdexcept>
#include <string>

#include "MDevice/MDeviceLib/Core/Debug.h"

namespace pw::test {

struct FatalError : std::runtime_error {
    FatalError(const std::string& message, int code) : std::runtime_error(message), exitCode(code) {}
    int exitCode;
};

class FatalCatcher {
public:
    FatalCatcher();
    ~FatalCatcher();
    FatalCatcher(const FatalCatcher&) = delete;
    FatalCatcher& operator=(const FatalCatcher&) = delete;

private:
    FatalHandler m_previous;
};

// Runs the callable and returns the fatal message it raised; fails the test when none came.
template <typename F>
std::string ExpectFatal(F&& f)
{
    FatalCatcher catcher;
    try {
        f();
    } catch (const FatalError& error) {
        return error.what();
    }
    return "<no fatal error>";
}

}  // namespace pw::test
