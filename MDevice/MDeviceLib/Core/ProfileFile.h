// A Windows-style profile (INI) file read and written with the semantics of the classic
// profile functions: leading-integer parse, in-place value replacement keeping comments and
// the order of lines, new sections and keys appended.
#pragma once

#include <string>
#include <vector>

namespace pw {

class ProfileFile {
public:
    // Loads the file; a missing file is an empty profile.
    explicit ProfileFile(std::string path);

    // GetPrivateProfileInt: the leading (optionally signed) decimal integer of the value, 0
    // when the value has no digits, the default when the key or section is missing.
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    bool GetString(const std::string& section, const std::string& key, std::string& value) const;

    // WritePrivateProfileString: replaces the value in place or appends the key (and section).
    void SetString(const std::string& section, const std::string& key, const std::string& value);

    // Writes the whole file atomically. Returns false when it cannot.
    bool Save() const;

private:
    int FindSection(const std::string& section) const;
    int FindKey(int sectionLine, const std::string& key) const;

    std::string m_path;
    std::vector<std::string> m_lines;
};

}  // namespace pw
