// Turns fatal errors into exceptions for the length of a test.
#include "Support/FatalCatcher.h"

namespace pw::test {
namespace {
[[noreturn]] void ThrowFatal(const std::string& message, int exitCode) { throw FatalError(message, exitCode); }
}  // namespace

FatalCatcher::FatalCatcher() : m_previous(SetFatalHandler(&ThrowFatal)) {}
FatalCatcher::~FatalCatcher() { SetFatalHandler(m_previous); }

}  // namespace pw::test
