// Sets or removes one environment variable for the length of a test and restores it afterwards.
#pragma once

#include <optional>
#include <string>

namespace pw::test {

class ScopedEnv {
public:
    // value null: the variable is removed.
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

}  // namespace pw::test
