// A Windows-style profile (INI) file with the semantics of the classic profile functions.
#include "MDevice/MDeviceLib/Core/ProfileFile.h"

#include <strings.h>

#include <cctype>
#include <climits>
#include <sstream>

#include "MDevice/MDeviceLib/Core/AtomicFile.h"

namespace pw {
namespace {

// Strips whitespace from both ends. A line of only spaces comes back empty, which SetString and
// the parsers treat as blank.
std::string Trim(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Names are matched without regard to case, so [Game] and [game] are the same section.
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// "[name]" lines, ignoring anything after the closing bracket.
bool ParseSectionLine(const std::string& line, std::string& name)
{
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] != '[') return false;
    const size_t close = trimmed.find(']');
    // With no closing bracket the rest of the line is the name. "[ Video ] x" gives "Video".
    name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

bool ParseKeyLine(const std::string& line, std::string& key, std::string& value)
{
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == ';') return false;
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". Lines starting with ';'
    // are comments and never keys.
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return false;
    key = Trim(trimmed.substr(0, equals));
    value = Trim(trimmed.substr(equals + 1));
    return true;
}

// The classic profile integer: optional sign, then decimal digits up to the first non-digit.
int LeadingInt(const std::string& value)
{
    size_t i = 0;
    bool negative = false;
    // A sign alone or no digits gives 0, and parsing stops at the first non-digit ("12ab" gives
    // 12).
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    long long result = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        result = result * 10 + (value[i] - '0');
        // Clamping keeps long runs of digits from overflowing the long long. The final casts wrap
        // through 32-bit unsigned, so "3000000000" gives -1294967296 and any larger number gives
        // -1.
        if (result > static_cast<long long>(UINT_MAX)) result = static_cast<long long>(UINT_MAX);
    }
    return static_cast<int>(static_cast<unsigned>(negative ? -result : result));
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : m_path(std::move(path))
{
    std::string text;
    // An unreadable or missing file leaves no lines. A trailing '\r' is dropped so CRLF files
    // parse, and Save writes plain '\n' endings.
    if (!ReadWholeFile(m_path, text)) return;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        m_lines.push_back(line);
    }
}

// Returns the index of the first matching header, so a later duplicate section is never read or
// written.
int ProfileFile::FindSection(const std::string& section) const
{
    std::string name;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (ParseSectionLine(m_lines[i], name) && SameName(name, section)) return static_cast<int>(i);
    return -1;
}

int ProfileFile::FindKey(int sectionLine, const std::string& key) const
{
    std::string name, k, v;
    // The search runs from the line after the header up to the next header. If a key appears
    // twice, the first one wins.
    for (size_t i = static_cast<size_t>(sectionLine) + 1; i < m_lines.size(); ++i) {
        if (ParseSectionLine(m_lines[i], name)) break;
        if (ParseKeyLine(m_lines[i], k, v) && SameName(k, key)) return static_cast<int>(i);
    }
    return -1;
}

bool ProfileFile::GetString(const std::string& section, const std::string& key, std::string& value) const
{
    const int sectionLine = FindSection(section);
    if (sectionLine < 0) return false;
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine < 0) return false;
    std::string k;
    // The result is not checked because FindKey already matched this line as a key line.
    ParseKeyLine(m_lines[static_cast<size_t>(keyLine)], k, value);
    return true;
}

int ProfileFile::GetInt(const std::string& section, const std::string& key, int defaultValue) const
{
    std::string value;
    // A key that is present but has no digits gives 0, not the default.
    return GetString(section, key, value) ? LeadingInt(value) : defaultValue;
}

void ProfileFile::SetString(const std::string& section, const std::string& key, const std::string& value)
{
    // The whole line is rewritten as key=value with no spaces, using the caller's spelling of the
    // key.
    const std::string line = key + "=" + value;
    const int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        // A new section goes at the end of the file, together with its first key.
        m_lines.push_back("[" + section + "]");
        m_lines.push_back(line);
        return;
    }
    if (const int keyLine = FindKey(sectionLine, key); keyLine >= 0) {
        m_lines[static_cast<size_t>(keyLine)] = line;
        return;
    }
    // A new key goes after the section's last key line, before any trailing blank lines.
    size_t insertAt = static_cast<size_t>(sectionLine) + 1;
    std::string name, k, v;
    // insertAt ends one past the last non-blank line, and comment lines count as non-blank.
    // Example: header at 0, then "a=1", "", "[Next]". Here insertAt becomes 2, so the blank line
    // stays before [Next].
    for (size_t i = insertAt; i < m_lines.size() && !ParseSectionLine(m_lines[i], name); ++i)
        if (!Trim(m_lines[i]).empty()) insertAt = i + 1;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
}

bool ProfileFile::Save() const
{
    std::string text;
    // Every line, including the last, gets a '\n'. An empty profile writes an empty file.
    for (const std::string& line : m_lines) text += line + "\n";
    return WriteFileAtomically(m_path, text.data(), text.size());
}

}  // namespace pw
