// The folder file system: ordinary files relative to the current directory.
#pragma once

#include <string>

#include "MDevice/MDeviceLib/File/LoadedBuffer.h"
#include "MDevice/MDeviceLib/File/MFile.h"

// Names may use "/" or "\" and any letter case (the INI store asks for upper-case names): a name
// that does not exist as written is matched component by component ignoring ASCII case.
class MFolderFileSys : public MFileBase {
public:
    MFolderFileSys() = default;
    ~MFolderFileSys() override = default;

    int LoadFile(const char* name, unsigned char** data, int* size) override;
    void FreeFileData(int release) override;
    // Replaces the file only once the new contents are complete on disk.
    int SaveFile(const char* name, const void* data, int size) override;
    int IsFileExist(const char* name) override;
    int Open(const char* name, int flag) override;
    void Close() override;

    // The path the name reaches: the existing file in any letter case, or the name itself with
    // "\" turned into "/" when nothing exists yet. Empty for an empty name.
    static std::string ResolvePath(const char* name);

private:
    pw::LoadedBuffer m_buffer;
};
