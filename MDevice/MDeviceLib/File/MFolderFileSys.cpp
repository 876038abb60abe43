// The folder file system: loads and saves ordinary files, finding them whatever their case.
#include "MDevice/MDeviceLib/File/private/MFolderFileSys.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "MDevice/MDeviceLib/Core/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Compares byte by byte and folds only 'a'..'z' to upper case, so "Map.INI" equals "map.ini",
// while any other byte, including every byte of a multi-byte UTF-8 character, must match exactly;
// different lengths never match.
bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// The entry of dir whose name equals component ignoring case; the exact name is preferred.
bool FindInFolder(const fs::path& dir, const std::string& component, fs::path& found)
{
    std::error_code error;
    // The exact name is tried first, so a direct hit costs one check and wins over any sibling
    // that differs only in case.
    if (fs::exists(dir / component, error)) {
        found = dir / component;
        return true;
    }
    // The error_code overloads end the scan quietly on a missing or unreadable folder; the first
    // match in listing order is taken, so which of two names differing only in case is found
    // depends on that order.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (EqualIgnoringAsciiCase(it->path().filename().string(), component)) {
            found = it->path();
            return true;
        }
    }
    return false;
}

}  // namespace

std::string MFolderFileSys::ResolvePath(const char* name)
{
    // A null or empty name gives an empty string, which every caller here treats as "no such
    // file".
    if (!name || !*name) return std::string();
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    std::error_code error;
    if (fs::exists(path, error)) return path;

    // Resolves one component at a time from "/" or "."; e.g. "DATA\Map.ini" against data/map.ini:
    // "DATA" finds ./data, then "Map.ini" finds ./data/map.ini.
    fs::path current = path[0] == '/' ? fs::path("/") : fs::path(".");
    for (const fs::path& part : fs::path(path).relative_path()) {
        const std::string component = part.string();
        if (component.empty()) continue;
        fs::path next;
        // When a component matches nothing, the slash-converted name is returned as given, so
        // SaveFile still gets a path for a file that does not exist yet.
        if (!FindInFolder(current, component, next)) return path;
        current = next;
    }
    return current.string();
}

int MFolderFileSys::LoadFile(const char* name, unsigned char** data, int* size)
{
    // The previous buffer is freed before anything else, so a failed load leaves no buffer at all.
    m_buffer.Free(true);
    const std::string path = ResolvePath(name);
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) return 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    // A failed ftell gives -1, and the length must fit the int size output, so both fail here.
    ok = ok && length >= 0 && length <= INT_MAX && std::fseek(file, 0, SEEK_SET) == 0;
    unsigned char* buffer = nullptr;
    if (ok) {
        // Allocate gives at least one byte, so an empty file still hands out a non-null pointer.
        buffer = m_buffer.Allocate(static_cast<size_t>(length));
        ok = std::fread(buffer, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    }
    std::fclose(file);
    if (!ok) {
        m_buffer.Free(true);
        return 0;
    }
    if (data) *data = buffer;
    if (size) *size = static_cast<int>(length);
    return 1;
}

void MFolderFileSys::FreeFileData(int release) { m_buffer.Free(release != 0); }

int MFolderFileSys::SaveFile(const char* name, const void* data, int size)
{
    const std::string path = ResolvePath(name);
    // A negative size, or null data with a non-zero size, is refused; zero bytes with null data is
    // allowed.
    if (path.empty() || size < 0 || (size > 0 && !data)) return 0;
    return pw::WriteFileAtomically(path, data, static_cast<size_t>(size)) ? 1 : 0;
}

int MFolderFileSys::IsFileExist(const char* name)
{
    const std::string path = ResolvePath(name);
    std::error_code error;
    return !path.empty() && fs::exists(path, error) ? 1 : 0;
}

int MFolderFileSys::Open(const char*, int) { return 1; }

// Closing the folder file system only frees the loaded buffer.
void MFolderFileSys::Close() { m_buffer.Free(true); }
