// The file interface every engine service reads its data through, and the factory that makes
// the folder or the resource-pack file system.
#pragma once

#include <memory>
#include <string>

// Operations in slot order. A file object holds at most one loaded buffer: every LoadFile frees
// the previous one, so callers release or take over the data before their next LoadFile.
class MFile {
public:
    virtual ~MFile() = default;
    // Reads the whole named file into a buffer owned by this object. Returns 1 with the data and
    // its size, 0 when the file is missing or cannot be read (the outputs are then untouched).
    // The buffer is never null on success, even for an empty file.
    virtual int LoadFile(const char* name, unsigned char** data, int* size) = 0;
    // release 1: frees the buffer of the last LoadFile. release 0: forgets it without freeing;
    // the caller has taken it over and frees it with delete[].
    virtual void FreeFileData(int release) = 0;
    // Writes the whole data under the name. Returns 1 when everything was written.
    virtual int SaveFile(const char* name, const void* data, int size) = 0;
    // 1 when the name can be found.
    virtual int IsFileExist(const char* name) = 0;
    // Where the files come from, for a message about them: the pack's path; empty when there is
    // nothing more telling to say than "the data folder".
    virtual std::string GetSource() const { return std::string(); }
};

// What the folder and pack file systems share: opening and closing.
class MFileBase : public MFile {
public:
    int LoadFile(const char* name, unsigned char** data, int* size) override;
    void FreeFileData(int release) override;
    int SaveFile(const char* name, const void* data, int size) override;
    int IsFileExist(const char* name) override;
    // Folder: does nothing, returns 1. Pack: opens the pack (see MPackFileSys::Open).
    virtual int Open(const char* name, int flag);
    // Releases the loaded buffer (and for the pack, the pack itself).
    virtual void Close();
};

// The file-system types the device chooses between.
enum MFileSysType : int {
    kFolderFileSys = 0,  // ordinary files relative to the current directory
    kPackFileSys = 1,    // entries of the resource pack beside the executable
};

// Makes the folder file system for kFolderFileSys and the pack file system for anything else.
// The result is not opened yet: call Open(name, flag) on it.
std::unique_ptr<MFileBase> CreateFileSys(int fileSysType);
