// Sets or removes one environment variable for the length of a test.
#include "Support/ScopedEnv.h"

#include <cstdlib>

namespace pw::test {

namespace {
void Apply(const std::string& name, const char* value)
{
    if (value) {
        ::setenv(name.c_str(), value, 1);
    } else {
        ::unsetenv(name.c_str());
    }
}
}  // namespace

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    if (const char* previous = std::getenv(name)) m_previous = previous;
    Apply(m_name, value);
}

ScopedEnv::~ScopedEnv() { Apply(m_name, m_previous ? m_previous->c_str() : nullptr); }

}  // namespace pw::test
