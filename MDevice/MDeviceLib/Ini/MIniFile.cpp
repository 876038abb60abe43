// The INI store: parse on first use, cache for the run, look-ups, section enumeration, writing.
#include "MDevice/MDeviceLib/Ini/MIniFile.h"

#include <cstring>
#include <string_view>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/Ini/IniValues.h"

namespace {

// GetInt reads the value text through a buffer of this size.
constexpr size_t kIntTextRoom = 260;

// The hexadecimal digits after "0x", as sscanf's "%x" reads them; no digit gives 0.
int ParseHexAfterPrefix(std::string_view text)
{
    // The digits gather in an unsigned 32-bit value, so any overflow wraps instead of being
    // undefined.
    uint32_t value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            break;
        // Each digit shifts the earlier ones up four bits: "0x1F" gives 1, then (1 << 4) | 15 =
        // 31. Past eight digits, the oldest ones fall off the top.
        value = (value << 4) | digit;
    }
    // The int conversion keeps the bit pattern, so "0xFFFFFFFF" comes back as -1.
    return static_cast<int>(value);
}

int ParseIntValue(std::string_view text)
{
    // Only a lowercase x after a leading 0 counts as hexadecimal. "0X10" and "0x" alone go to
    // ParseIniDecimal, which reads the 0, stops at the letter and gives 0.
    if (text.size() > 2 && text[0] == '0' && text[1] == 'x') return ParseHexAfterPrefix(text);
    return pw::ParseIniDecimal(text);
}

}  // namespace

MIniFile::MIniFile() = default;

MIniFile::~MIniFile() = default;

MIniFile::ParsedFile MIniFile::Parse(const char* text, size_t size)
{
    ParsedFile file;
    Section* current = nullptr;
    // A null text parses as empty, giving a file with no sections.
    const std::string_view all(text ? text : "", text ? size : 0);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = pw::TrimIniSpace(all.substr(start, end - start));
        // The next line starts past the newline. For the last line without one, this steps past
        // the end and ends the loop.
        start = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            std::string name = NormalizeName(line.substr(1, line.size() - 2));
            if (!name.empty()) {
                // A repeated section header lands on the same map entry, so its keys merge with
                // the earlier ones. The pointer stays valid because std::map does not move nodes
                // on later inserts.
                current = &file[std::move(name)];
                continue;
            }
        }
        const size_t equals = line.find('=');
        // Key lines before the first section header are dropped. So are lines without '=', which
        // includes a header whose name normalizes to empty.
        if (equals == std::string_view::npos || !current) continue;
        std::string key = NormalizeName(line.substr(0, equals));
        if (key.empty()) continue;
        // emplace keeps the first value of a key that appears twice in one section.
        current->emplace(std::move(key), std::string(pw::TrimIniSpace(line.substr(equals + 1))));
    }
    return file;
}

// Output follows map order (sections and keys ascending in normalized form), so comments, blank
// lines and the original order of the file are not reproduced.
std::string MIniFile::Format(const ParsedFile& file)
{
    std::string text;
    for (const auto& [sectionName, section] : file) {
        text += "[" + sectionName + "]\r\n";
        for (const auto& [key, value] : section) text += key + " = " + value + "\r\n";
        text += "\r\n";
    }
    return text;
}

bool MIniFile::LoadAndCache(const std::string& normalizedName)
{
    if (!m_pMFile) return false;
    unsigned char* data = nullptr;
    int size = 0;
    if (!m_pMFile->LoadFile(normalizedName.c_str(), &data, &size)) return false;
    // A negative or zero size is read as empty text.
    ParsedFile parsed = Parse(reinterpret_cast<const char*>(data), size > 0 ? static_cast<size_t>(size) : 0);
    // The parse has copied every name and value into its own strings, so nothing refers to data
    // once it returns.
    m_pMFile->FreeFileData(1);
    // A file that yields no sections is not cached, so each later look-up tries to load it again.
    if (parsed.empty()) return false;
    m_mapIniFileName.emplace(normalizedName, std::move(parsed));
    return true;
}

MIniFile::ParsedFile* MIniFile::FindFileForUpdate(const std::string& normalizedName)
{
    if (normalizedName.empty()) return nullptr;
    auto IniFileNameIter = m_mapIniFileName.find(normalizedName);
    if (IniFileNameIter == m_mapIniFileName.end()) {
        // A successful load has just entered the file under this name.
        if (!LoadAndCache(normalizedName)) return nullptr;
        // Look the name up again to get an iterator to the entry LoadAndCache has just added.
        IniFileNameIter = m_mapIniFileName.find(normalizedName);
    }
    return &IniFileNameIter->second;
}

const MIniFile::ParsedFile* MIniFile::FindFile(const char* fileName)
{
    return FindFileForUpdate(NormalizeName(fileName));
}

const std::string* MIniFile::FindValue(const char* fileName, const char* appName, const char* keyName)
{
    const ParsedFile* file = FindFile(fileName);
    if (!file) return nullptr;
    const auto section = file->find(NormalizeName(appName));
    if (section == file->end()) return nullptr;
    const auto value = section->second.find(NormalizeName(keyName));
    return value == section->second.end() ? nullptr : &value->second;
}

int MIniFile::GetValue(const char* fileName, const char* appName, const char* keyName, std::string& value)
{
    const std::string* found = FindValue(fileName, appName, keyName);
    if (!found) return 0;
    value = *found;
    return 1;
}

int MIniFile::GetInt(const char* fileName, const char* appName, const char* keyName, int* value)
{
    char text[kIntTextRoom];
    // The value text is cut to 259 characters before it is parsed.
    if (!GetStr(fileName, appName, keyName, text, sizeof text)) return 0;
    if (value) *value = ParseIntValue(text);
    return 1;
}

int MIniFile::GetStr(const char* fileName, const char* appName, const char* keyName, char* buffer, size_t bufferSize)
{
    const std::string* found = FindValue(fileName, appName, keyName);
    if (!found) return 0;
    if (buffer && bufferSize > 0) {
        const size_t length = std::min(found->size(), bufferSize - 1);
        std::memcpy(buffer, found->data(), length);
        buffer[length] = '\0';
    }
    return 1;
}

void MIniFile::WriteInt(const char* fileName, const char* appName, const char* keyName, int value)
{
    WriteStr(fileName, appName, keyName, std::to_string(value).c_str());
}

void MIniFile::WriteStr(const char* fileName, const char* appName, const char* keyName, const char* value)
{
    ParsedFile* file = FindFileForUpdate(NormalizeName(fileName));
    const bool bIsSuccess = file != nullptr;
    ASSERT(bIsSuccess);
    (*file)[NormalizeName(appName)][NormalizeName(keyName)] = value ? value : "";
    ASSERT(m_pMFile);
    const std::string text = Format(*file);
    // The text is saved under the caller's file name, while the cache stays keyed by the
    // normalized name.
    m_pMFile->SaveFile(fileName, text.data(), static_cast<int>(text.size()));
}

int MIniFile::GetAppCount(const char* fileName)
{
    const ParsedFile* file = FindFile(fileName);
    return file ? static_cast<int>(file->size()) : 0;
}

const char* MIniFile::FindFirstApp(const char* fileName)
{
    // FindFile has loaded the file under its normalized name, so the look-up finds it.
    if (!FindFile(fileName)) return nullptr;
    m_FindFileNameMapIter = m_mapIniFileName.find(NormalizeName(fileName));
    // A cached file always has at least one section, because LoadAndCache refuses empty parses and
    // writes only add entries. So begin() can be dereferenced.
    m_FindAppIter = m_FindFileNameMapIter->second.begin();
    m_bFinding = true;
    return m_FindAppIter->first.c_str();
}

const char* MIniFile::FindNextApp()
{
    // m_bFinding stops FindNextApp from using iterators before FindFirstApp has set them, or after
    // ClearAll has emptied the cache they point into.
    if (!m_bFinding || m_FindAppIter == m_FindFileNameMapIter->second.end()) return nullptr;
    if (++m_FindAppIter == m_FindFileNameMapIter->second.end()) return nullptr;
    return m_FindAppIter->first.c_str();
}

void MIniFile::SetIniFileName(const char* fileName)
{
    if (fileName) m_strIniFileName = fileName;
}

void MIniFile::SetAppName(const char* appName)
{
    if (appName) m_strAppName = appName;
}

int MIniFile::ReadInt(const char* keyName, int mustExist, int defaultValue)
{
    return ReadInt(m_strAppName.c_str(), keyName, mustExist, defaultValue);
}

int MIniFile::ReadInt(const char* appName, const char* keyName, int mustExist, int defaultValue)
{
    // The value starts as the default because GetInt leaves it untouched when the key is not
    // found.
    int value = defaultValue;
    if (!GetInt(m_strIniFileName.c_str(), appName, keyName, &value) && mustExist)
        pw::ReportMissingIniKey(m_strIniFileName.c_str(), appName, keyName);
    return value;
}

int MIniFile::ReadBool(const char* keyName, int mustExist, int defaultValue)
{
    return ReadBool(m_strAppName.c_str(), keyName, mustExist, defaultValue);
}

int MIniFile::ReadBool(const char* appName, const char* keyName, int mustExist, int defaultValue)
{
    // Any nonzero reading counts as true, so "-1" and "0x10" both give 1.
    return ReadInt(appName, keyName, mustExist, defaultValue) != 0 ? 1 : 0;
}

std::string MIniFile::ReadStr(const char* keyName, int mustExist, const char* defaultValue)
{
    return ReadStr(m_strAppName.c_str(), keyName, mustExist, defaultValue);
}

std::string MIniFile::ReadStr(const char* appName, const char* keyName, int mustExist, const char* defaultValue)
{
    // ReadStr reads the stored string directly rather than through GetStr, so it has no length
    // limit.
    const std::string* found = FindValue(m_strIniFileName.c_str(), appName, keyName);
    if (found) return *found;
    if (mustExist) pw::ReportMissingIniKey(m_strIniFileName.c_str(), appName, keyName);
    return defaultValue ? defaultValue : "";
}

MIniPoint MIniFile::ReadPoint(const char* keyName, int mustExist, int defaultX, int defaultY)
{
    return ReadPoint(m_strAppName.c_str(), keyName, mustExist, defaultX, defaultY);
}

MIniPoint MIniFile::ReadPoint(const char* appName, const char* keyName, int mustExist, int defaultX, int defaultY)
{
    MIniPoint point{defaultX, defaultY};
    // A missing optional key reads as "", which has no comma, so the defaults stay in place. "10,
    // 20" gives (10, 20).
    pw::ParseIniPoint(ReadStr(appName, keyName, mustExist, ""), point.x, point.y);
    return point;
}

int MIniFile::SetMFile(MFile* file)
{
    m_pMFile = file;
    return 1;
}

void MIniFile::ClearAll()
{
    m_mapIniFileName.clear();
    // Ending the enumeration here keeps FindNextApp from stepping through iterators into the
    // cleared cache.
    m_bFinding = false;
}
