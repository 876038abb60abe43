// The shared base of the file systems and the factory the device uses.
#include "MDevice/MDeviceLib/File/MFile.h"

#include "MDevice/MDeviceLib/File/private/MFolderFileSys.h"
#include "MDevice/MDeviceLib/File/MPackFileSys.h"

// The base answers as a file system that holds nothing: every implementation overrides these.
int MFileBase::LoadFile(const char*, unsigned char**, int*) { return 1; }
void MFileBase::FreeFileData(int) {}
int MFileBase::SaveFile(const char*, const void*, int) { return 1; }
int MFileBase::IsFileExist(const char*) { return 0; }
int MFileBase::Open(const char*, int) { return 0; }
void MFileBase::Close() {}

std::unique_ptr<MFileBase> CreateFileSys(int fileSysType)
{
    if (fileSysType == kFolderFileSys) return std::make_unique<MFolderFileSys>();
    return std::make_unique<MPackFileSys>();
}
