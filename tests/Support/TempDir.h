// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace pw::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

// Points the executable and user-data folders (settings, saves, best times) and the log folder
// at a temporary folder for the length of a test.
class ScopedUserDir {
public:
    ScopedUserDir();
    ~ScopedUserDir();
    const TempDir& Dir() const { return m_dir; }

private:
    TempDir m_dir;
};

}  // namespace pw::test
