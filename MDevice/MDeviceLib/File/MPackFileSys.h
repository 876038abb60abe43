// The pack file system: reads the entries of one resource pack (the game's "Pairwick.qvt").
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/File/LoadedBuffer.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/File/PackFormat.h"

// One file entry as `qvtpack list` shows it.
struct MPackFileInfo {
    std::string path;  // components joined with "/", as stored (upper case)
    uint32_t loadedSize = 0;
    uint32_t storedSize = 0;
    bool compressed = false;
};

// Reads only: the pack is never created or written. Names are found whatever their case, with
// "/" or "\" between components and spaces around them. Every offset and size read from the
// pack is checked against its size, so a damaged pack gives "not found", never a bad access.
class MPackFileSys : public MFileBase {
public:
    MPackFileSys();
    ~MPackFileSys() override;

    int LoadFile(const char* name, unsigned char** data, int* size) override;
    void FreeFileData(int release) override;
    // The pack is read-only: always 0.
    int SaveFile(const char* name, const void* data, int size) override;
    int IsFileExist(const char* name) override;
    // Opens the pack: an absolute name is used as it is, any other is looked for beside the
    // executable, then in the installed data folder (GameDataFile). flag bit 0 set reads the whole pack into memory and
    // serves every later read from there. A pack that is missing, unreadable, not a pack (wrong magic) or cut short or
    // damaged (CheckTree) is fatal: ErrorBox names its full path and the reason. Returns 1.
    int Open(const char* name, int flag) override;
    void Close() override;

    // Open without the fatal error: 0 with the reason in error (when given).
    int OpenPath(const std::string& path, bool inMemory, std::string* error);
    // Serves the pack from the given bytes (fuzzing, tests). 0 when they are not a pack.
    int OpenMemory(std::vector<uint8_t> bytes);
    // Every file entry of the tree, depth first in stored order.
    std::vector<MPackFileInfo> ListFiles() const;
    // Walks the whole tree: every entry, every file's stored data and every compressed file's
    // block headers must lie inside the pack, and no chain may loop. False with the first
    // problem found in error (a pack cut short by a failed download or copy shows here, not as
    // a missing file somewhere later). Reads only entry and block headers.
    bool CheckTree(std::string* error) const;
    // The path the pack was opened from; empty for a pack served from memory.
    const std::string& GetPath() const { return m_path; }
    std::string GetSource() const override { return m_path; }

private:
    struct Entry {
        uint32_t offset = 0;
        uint32_t flags = 0;
        pw::pack::NameRecord name{};
        uint32_t size = 0;  // loaded size, or a directory's first entry
        uint32_t storedSize = 0;
        uint32_t next = 0;
    };
    // Name records compare as nine 32-bit words, first word first.
    using RecordKey = std::array<uint32_t, pw::pack::kNameRecordSize / 4>;
    static RecordKey KeyOf(const pw::pack::NameRecord& record);

    bool ReadAt(uint64_t offset, void* out, size_t size) const;
    bool ReadEntry(uint32_t offset, Entry& entry) const;
    uint32_t RootFirstEntry() const;
    // The most entries any chain can hold; a longer walk means the chain loops.
    uint64_t MaxChainLength() const;
    bool AcceptPackBytes(std::string* error);
    void BuildRootIndexes();
    bool Lookup(const char* name, Entry& entry) const;
    bool LoadEntry(const Entry& entry);
    void ListDirectory(uint32_t first, const std::string& prefix, int depth, uint64_t& budget,
                       std::vector<MPackFileInfo>& out) const;
    bool CheckDirectory(uint32_t first, const std::string& prefix, int depth, uint64_t& budget,
                        std::string* error) const;
    bool CheckFileData(const Entry& entry, const std::string& path, std::string* error) const;

    int m_fd = -1;
    std::string m_path;
    uint64_t m_size = 0;
    std::vector<uint8_t> m_memory;
    bool m_inMemory = false;
    std::map<RecordKey, Entry> m_rootFiles;
    std::map<RecordKey, Entry> m_rootDirectories;
    pw::LoadedBuffer m_buffer;
};
