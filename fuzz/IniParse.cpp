// Fuzzes the INI parser and the store's look-ups on arbitrary file contents, and checks that a
// file saved from the parse reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"

namespace {

// Serves the fuzz input as the only file.
class InputFile : public MFile {
public:
    InputFile(const uint8_t* data, size_t size) : m_bytes(reinterpret_cast<const char*>(data), size) {}
    int LoadFile(const char*, unsigned char** data, int* size) override
    {
        m_copy = m_bytes;
        *data = reinterpret_cast<unsigned char*>(m_copy.data());
        *size = static_cast<int>(m_copy.size());
        return 1;
    }
    void FreeFileData(int) override { m_copy.clear(); }
    int SaveFile(const char*, const void*, int) override { return 1; }
    int IsFileExist(const char*) override { return 1; }

private:
    std::string m_bytes;
    std::string m_copy;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MIniFile::ParsedFile parsed = MIniFile::Parse(reinterpret_cast<const char*>(data), size);
    const std::string saved = MIniFile::Format(parsed);
    // Parsed names and values are already trimmed, so a saved file must read back exactly.
    if (MIniFile::Parse(saved.data(), saved.size()) != parsed) std::abort();

    InputFile file(data, size);
    MIniFile store;
    store.SetMFile(&file);
    char buffer[16];
    int value = 0;
    for (const char* section = store.FindFirstApp("f.ini"); section; section = store.FindNextApp()) {
        store.GetStr("f.ini", section, "KEY", buffer, sizeof buffer);
        store.GetInt("f.ini", section, "X", &value);
    }
    store.SetIniFileName("f.ini");
    store.ReadPoint("A", "P", 0, 1, 2);
    store.ReadStr("A", "S", 0, "d");
    store.GetAppCount("f.ini");
    return 0;
}
