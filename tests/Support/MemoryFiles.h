// The tests' file system in memory: code that reads through MFile finds here the files a test
// puts in, and the test sees what it loaded, freed and saved.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "MDevice/MDeviceLib/File/MFile.h"

namespace pw::test {

class MemoryFiles : public MFile {
public:
    // How a name asked for is matched with the names put in.
    enum class Match {
        Exact,    // byte for byte, so a test sees the very name the code passes
        AnyCase,  // ASCII case ignored and '\' read as '/', as the pack finds its entries
    };
    // Names missing here are asked of the fallback, when there is one, so a test can replace a
    // few files of a real file system.
    explicit MemoryFiles(Match match = Match::Exact, MFile* fallback = nullptr);

    void Put(const std::string& name, std::string_view bytes);
    void Put(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // Copies a file the game ships (path relative to data/).
    void PutData(const std::string& name);
    void Remove(const std::string& name);
    // A read-only pack refuses every save (SaveFile returns 0), which is the default; once
    // accepted, saves succeed and are kept in saved (by the name as given), not made loadable.
    void AcceptSaves() { m_acceptSaves = true; }

    int LoadFile(const char* name, unsigned char** data, int* size) override;
    void FreeFileData(int release) override;
    int SaveFile(const char* name, const void* data, int size) override;
    int IsFileExist(const char* name) override;

    int loadCalls = 0;  // every LoadFile, found or not
    int loads = 0;      // the LoadFile calls that found their file here
    int frees = 0;
    std::map<std::string, std::string> saved;

private:
    std::string Key(const char* name) const;

    Match m_match;
    MFile* m_pFallback;
    bool m_acceptSaves = false;
    std::map<std::string, std::string> m_files;
    std::vector<unsigned char> m_loaded;
};

}  // namespace pw::test
