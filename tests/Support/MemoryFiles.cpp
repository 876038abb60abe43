// The tests' file system in memory.
#include "Support/MemoryFiles.h"

#include <fstream>
#include <iterator>

namespace pw::test {

MemoryFiles::MemoryFiles(Match match, MFile* fallback) : m_match(match), m_pFallback(fallback) {}

// Names are stored under their Key, so with Match::AnyCase putting "a.txt" and then "A.TXT"
// replaces one entry instead of adding a second.
void MemoryFiles::Put(const std::string& name, std::string_view bytes) { m_files[Key(name.c_str())] = bytes; }

void MemoryFiles::Put(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    m_files[Key(name.c_str())].assign(bytes.begin(), bytes.end());
}

void MemoryFiles::PutData(const std::string& name)
{
    // A missing or unreadable file gives an empty stream, so the entry is put with no bytes
    // instead of failing.
    std::ifstream in(std::string(PAIRWICK_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    Put(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void MemoryFiles::Remove(const std::string& name) { m_files.erase(Key(name.c_str())); }

int MemoryFiles::LoadFile(const char* name, unsigned char** data, int* size)
{
    ++loadCalls;
    const auto found = m_files.find(Key(name));
    if (found == m_files.end()) {
        // A name not put here goes to the fallback, if there is one; without one the load fails
        // with 0 and loads stays uncounted.
        return m_pFallback != nullptr ? m_pFallback->LoadFile(name, data, size) : 0;
    }
    // The single m_loaded buffer holds one file at a time: a later LoadFile replaces it, so the
    // data pointer from an earlier call must not be used after the next one.
    ++loads;
    // One byte more than the file, so the buffer is never null, even for an empty file.
    m_loaded.assign(found->second.begin(), found->second.end());
    m_loaded.push_back(0);
    *data = m_loaded.data();
    *size = static_cast<int>(found->second.size());
    return 1;
}

void MemoryFiles::FreeFileData(int release)
{
    ++frees;
    // Giving the memory back lets the address sanitizer catch a read of freed file data.
    std::vector<unsigned char>().swap(m_loaded);
    if (m_pFallback != nullptr) m_pFallback->FreeFileData(release);
}

int MemoryFiles::SaveFile(const char* name, const void* data, int size)
{
    if (!m_acceptSaves) return 0;
    // A null name is kept under the empty string, and a second save of a name replaces the first.
    saved[name != nullptr ? name : ""] = std::string(static_cast<const char*>(data), static_cast<size_t>(size));
    return 1;
}

int MemoryFiles::IsFileExist(const char* name)
{
    // Entries put here are checked first, so they hide the fallback's file of the same name.
    if (m_files.count(Key(name)) != 0) return 1;
    return m_pFallback != nullptr && m_pFallback->IsFileExist(name) ? 1 : 0;
}

std::string MemoryFiles::Key(const char* name) const
{
    std::string key = name != nullptr ? name : "";
    if (m_match == Match::AnyCase) {
        // Example with AnyCase: data\Menu.ani becomes DATA/MENU.ANI. Only ASCII a to z change
        // case; other bytes stay as they are.
        for (char& c : key) {
            if (c == '\\') c = '/';
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

}  // namespace pw::test
