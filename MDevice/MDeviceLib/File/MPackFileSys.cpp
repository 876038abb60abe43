// The pack file system: root indexes, path look-up through the entry tree, entry loading.
#include "MDevice/MDeviceLib/File/MPackFileSys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "MDevice/MDeviceLib/File/private/PackNames.h"
#include "MDevice/MDeviceLib/Ini/NormalizeName.h"

namespace {

using namespace pw::pack;

// Directories nest at most this deep when listing, so a damaged tree cannot recurse forever.
constexpr int kMaxListDepth = 64;

// Loops until size bytes are read, retrying on EINTR; an end of file (0) or any other error fails
// the whole read. pread leaves the descriptor's position alone, so reads at different offsets do
// not disturb each other.
bool ReadFully(int fd, uint64_t offset, uint8_t* out, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<size_t>(got);
    }
    return true;
}

// Sum of the blocks' loaded lengths, checking every header lies inside the stored bytes; the
// entry's loaded size must match before anything that large is allocated.
bool BlocksAddUpTo(const uint8_t* blocks, size_t stored, uint64_t loaded)
{
    // Each header holds two little-endian 16-bit counts, loaded then stored, and 0 in either means
    // a full kCodecBlockSize; e.g. headers (0, 100) and (10, 10) give total kCodecBlockSize + 10
    // and used 2 * kBlockHeaderSize + 110.
    uint64_t total = 0;
    size_t used = 0;
    while (used < stored) {
        if (stored - used < pw::kBlockHeaderSize) return false;
        const uint32_t plain = pw::ReadLe16(blocks + used);
        const uint32_t packed = pw::ReadLe16(blocks + used + 2);
        total += plain == 0 ? pw::kCodecBlockSize : plain;
        used += pw::kBlockHeaderSize + (packed == 0 ? pw::kCodecBlockSize : packed);
        // Stopping as soon as total passes loaded keeps a damaged header run from adding up far
        // past the size.
        if (used > stored || total > loaded) return false;
    }
    // The loop only ends with used equal to stored, so both the stored bytes and the loaded length
    // must match exactly.
    return total == loaded;
}

}  // namespace

MPackFileSys::MPackFileSys() = default;

MPackFileSys::~MPackFileSys() { Close(); }

MPackFileSys::RecordKey MPackFileSys::KeyOf(const NameRecord& record)
{
    RecordKey key{};
    // Each word is read little-endian from consecutive bytes of the record, so the map orders
    // records by their first word, then the next.
    for (size_t i = 0; i < key.size(); ++i) key[i] = pw::ReadLe32(record.data() + i * 4);
    return key;
}

int MPackFileSys::Open(const char* name, int flag)
{
    const std::string packName = name ? name : "";
    // A name starting with '/' is used as it is; any other is turned into a path by
    // pw::GameDataFile.
    const std::string path = !packName.empty() && packName[0] == '/' ? packName : pw::GameDataFile(packName);
    std::string error;
    // CheckTree runs only when OpenPath succeeded, and error holds the reason from whichever step
    // failed.
    if (!OpenPath(path, (flag & 1) != 0, &error) || !CheckTree(&error)) {
        ErrorBox("Cannot open the resource pack %s: %s", path.c_str(), error.c_str());
    }
    return 1;
}

int MPackFileSys::OpenPath(const std::string& path, bool inMemory, std::string* error)
{
    // Closing first means a failed open leaves no state from an earlier pack.
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Only a failed open reports its own errno; a failed fstat or a path that is not a regular
        // file is reported as EISDIR.
        const int reason = fd < 0 ? errno : EISDIR;
        if (error) *error = std::strerror(reason);
        if (fd >= 0) ::close(fd);
        return 0;
    }
    // An oversized file is refused before anything is read or allocated.
    if (static_cast<uint64_t>(info.st_size) > kMaxPackSize) {
        if (error) *error = "larger than a pack can be";
        ::close(fd);
        return 0;
    }
    m_fd = fd;
    m_path = path;
    m_size = static_cast<uint64_t>(info.st_size);
    // In-memory mode reads the file once; later ReadAt calls copy from m_memory, while m_fd stays
    // open until Close.
    if (inMemory) {
        m_memory.resize(m_size);
        if (!ReadFully(m_fd, 0, m_memory.data(), m_memory.size())) {
            // errno can still be 0 when ReadFully stopped at an early end of file, which is then
            // reported as EIO.
            if (error) *error = std::strerror(errno ? errno : EIO);
            Close();
            return 0;
        }
        m_inMemory = true;
    }
    if (!AcceptPackBytes(error)) {
        Close();
        return 0;
    }
    return 1;
}

int MPackFileSys::OpenMemory(std::vector<uint8_t> bytes)
{
    Close();
    // A pack served from memory has no descriptor and an empty m_path, so GetSource returns an
    // empty string.
    if (bytes.size() > kMaxPackSize) return 0;
    m_memory = std::move(bytes);
    m_size = m_memory.size();
    m_inMemory = true;
    if (!AcceptPackBytes(nullptr)) {
        Close();
        return 0;
    }
    return 1;
}

// An empty file is an empty pack; anything else must start with the magic.
bool MPackFileSys::AcceptPackBytes(std::string* error)
{
    uint8_t magic[sizeof kMagic] = {};
    // A zero-byte pack is accepted without reading; a non-empty one shorter than the magic fails
    // in ReadAt.
    if (m_size != 0 && (!ReadAt(0, magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)) {
        if (error) *error = "not a resource pack (wrong magic)";
        return false;
    }
    BuildRootIndexes();
    return true;
}

void MPackFileSys::Close()
{
    // Freeing the buffer here invalidates any pointer from LoadFile that was not taken over with
    // FreeFileData(0).
    m_buffer.Free(true);
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_memory.clear();
    // shrink_to_fit gives back the memory of an in-memory pack, which clear alone would keep.
    m_memory.shrink_to_fit();
    m_inMemory = false;
    m_path.clear();
    m_rootFiles.clear();
    m_rootDirectories.clear();
}

bool MPackFileSys::ReadAt(uint64_t offset, void* out, size_t size) const
{
    // Written so nothing overflows: the offset is checked first, then size against what remains;
    // e.g. m_size 100, offset 90, size 20 fails because only 10 bytes remain.
    if (offset > m_size || size > m_size - offset) return false;
    if (size == 0) return true;
    if (m_inMemory) {
        std::memcpy(out, m_memory.data() + offset, size);
        return true;
    }
    return m_fd >= 0 && ReadFully(m_fd, offset, static_cast<uint8_t*>(out), size);
}

bool MPackFileSys::ReadEntry(uint32_t offset, Entry& entry) const
{
    uint8_t raw[kEntrySize];
    // Offsets below kRootOffset are refused, so 0 (the end of a chain) and the bytes before the
    // first entry are never read as an entry.
    if (offset < kRootOffset || !ReadAt(offset, raw, sizeof raw)) return false;
    entry.offset = offset;
    entry.flags = pw::ReadLe32(raw + kFlagsField);
    std::memcpy(entry.name.data(), raw + kNameField, kNameRecordSize);
    entry.size = pw::ReadLe32(raw + kSizeField);
    entry.storedSize = pw::ReadLe32(raw + kStoredSizeField);
    entry.next = pw::ReadLe32(raw + kNextField);
    return true;
}

// 0 here means the pack has no entries, which ends every walk at once.
uint32_t MPackFileSys::RootFirstEntry() const { return m_size > kRootOffset ? kRootOffset : 0; }

// Every entry occupies kEntrySize bytes, so a pack holds at most m_size / kEntrySize of them; a
// walk taking more steps must be revisiting entries.
uint64_t MPackFileSys::MaxChainLength() const { return m_size / kEntrySize + 1; }

void MPackFileSys::BuildRootIndexes()
{
    Entry entry;
    uint64_t steps = 0;
    // A read failure ends indexing but keeps the root entries already found.
    for (uint32_t offset = RootFirstEntry(); offset != 0 && steps < MaxChainLength(); offset = entry.next, ++steps) {
        if (!ReadEntry(offset, entry)) break;
        // Entries with kFlagFile go to the file index; every other entry goes to the directory
        // index.
        auto& index = (entry.flags & kFlagFile) ? m_rootFiles : m_rootDirectories;
        // emplace keeps the first entry under a key, so a later duplicate record in the root chain
        // is ignored.
        index.emplace(KeyOf(entry.name), entry);
    }
}

bool MPackFileSys::Lookup(const char* name, Entry& found) const
{
    const std::string normalized = NormalizeName(name);
    const auto components = SplitPath(normalized);
    // SplitPath yields nothing for a name that is not a usable path, which is "not found".
    if (!components) return false;
    std::vector<NameRecord> records;
    for (const std::string& component : *components) {
        // Each component becomes the scrambled record form stored in entries, so matching compares
        // those bytes directly.
        const auto record = ScrambledNameRecord(component);
        if (!record) return false;
        records.push_back(*record);
    }
    // One-component names are answered from the root file index without reading the pack.
    if (records.size() == 1) {
        const auto it = m_rootFiles.find(KeyOf(records[0]));
        if (it == m_rootFiles.end()) return false;
        found = it->second;
        return true;
    }
    uint32_t directory = RootFirstEntry();
    for (size_t i = 0; i < records.size(); ++i) {
        const bool last = i + 1 == records.size();
        Entry entry;
        uint64_t steps = 0;
        uint32_t offset = directory;
        for (; offset != 0 && steps < MaxChainLength(); offset = entry.next, ++steps) {
            if (!ReadEntry(offset, entry)) return false;
            // The last component must be a file entry; every earlier one must have flags exactly
            // 0, so entries with any other flag value never match a directory step.
            const bool kindMatches = last ? (entry.flags & kFlagFile) != 0 : entry.flags == 0;
            if (kindMatches && entry.name == records[i]) break;
        }
        // Reaching the end of the chain or the step limit both mean the name is not in the pack.
        if (offset == 0 || steps >= MaxChainLength()) return false;
        if (last) {
            found = entry;
            return true;
        }
        // A directory's size field holds the offset of its first child, where the next component
        // is searched.
        directory = entry.size;
    }
    // Reached only when the name produced no components.
    return false;
}

int MPackFileSys::LoadFile(const char* name, unsigned char** data, int* size)
{
    Entry entry;
    // The lookup comes before freeing, so a name not in the pack leaves the previous buffer in
    // place; a failed load after it frees it.
    if (!Lookup(name, entry)) return 0;
    m_buffer.Free(true);
    // Sizes above INT_MAX are refused so the int size output can hold them.
    if (entry.size > INT_MAX || !LoadEntry(entry)) {
        m_buffer.Free(true);
        return 0;
    }
    if (data) *data = m_buffer.Get();
    if (size) *size = static_cast<int>(entry.size);
    return 1;
}

bool MPackFileSys::LoadEntry(const Entry& entry)
{
    // A file's data starts right after its entry.
    const uint64_t dataOffset = uint64_t{entry.offset} + kEntrySize;
    if (!(entry.flags & kFlagCompressed)) {
        // The data must lie inside the pack before a buffer of entry.size bytes is allocated.
        if (dataOffset > m_size || entry.size > m_size - dataOffset) return false;
        return ReadAt(dataOffset, m_buffer.Allocate(entry.size), entry.size);
    }
    if (dataOffset > m_size || entry.storedSize > m_size - dataOffset) return false;
    std::vector<uint8_t> stored(entry.storedSize);
    if (!ReadAt(dataOffset, stored.data(), stored.size())) return false;
    // The stored bytes are rotated back before any block header is parsed.
    RotateFromStorage(stored.data(), stored.size());
    if (!BlocksAddUpTo(stored.data(), stored.size(), entry.size)) return false;
    unsigned char* out = m_buffer.Allocate(entry.size);
    return UnpackBlocks(stored.data(), stored.size(), out, entry.size) == 1;
}

void MPackFileSys::FreeFileData(int release) { m_buffer.Free(release != 0); }

int MPackFileSys::SaveFile(const char*, const void*, int) { return 0; }

int MPackFileSys::IsFileExist(const char* name)
{
    Entry entry;
    return Lookup(name, entry) ? 1 : 0;
}

std::vector<MPackFileInfo> MPackFileSys::ListFiles() const
{
    std::vector<MPackFileInfo> files;
    // One budget is shared by the whole recursive walk, not reset per directory.
    uint64_t budget = MaxChainLength();
    ListDirectory(RootFirstEntry(), std::string(), 0, budget, files);
    return files;
}

// budget counts the entries still allowed over the whole walk: a sound pack has no more entries
// than fit in it, so a damaged tree that points back into itself is cut off.
void MPackFileSys::ListDirectory(uint32_t first, const std::string& prefix, int depth, uint64_t& budget,
                                 std::vector<MPackFileInfo>& out) const
{
    if (depth > kMaxListDepth) return;
    Entry entry;
    for (uint32_t offset = first; offset != 0 && budget > 0; offset = entry.next) {
        --budget;
        if (!ReadEntry(offset, entry)) return;
        // Paths are built from the unscrambled records, with "/" added for each directory level.
        const std::string path = prefix + ComponentFromRecord(Unscramble(entry.name));
        if (entry.flags & kFlagFile) {
            out.push_back({path, entry.size, entry.storedSize, (entry.flags & kFlagCompressed) != 0});
        } else if (entry.flags == 0) {
            // Only entries with flags 0 are entered as directories; entries with other flag values
            // are skipped.
            ListDirectory(entry.size, path + "/", depth + 1, budget, out);
        }
    }
}

bool MPackFileSys::CheckTree(std::string* error) const
{
    uint64_t budget = MaxChainLength();
    return CheckDirectory(RootFirstEntry(), std::string(), 0, budget, error);
}

namespace {
bool Damaged(std::string* error, const std::string& what)
{
    if (error) *error = "it is cut short or damaged: " + what;
    return false;
}
}  // namespace

// budget counts the entries still allowed over the whole walk, as in ListDirectory: running out
// means a chain points back into itself.
bool MPackFileSys::CheckDirectory(uint32_t first, const std::string& prefix, int depth, uint64_t& budget,
                                  std::string* error) const
{
    if (depth > kMaxListDepth) return Damaged(error, "its folders nest deeper than any pack's");
    Entry entry;
    for (uint32_t offset = first; offset != 0; offset = entry.next) {
        // Running out of budget while a chain still continues means some chain points back into
        // itself.
        if (budget == 0) return Damaged(error, "its entries point back into themselves");
        --budget;
        // The bounds are checked here, before ReadEntry, so the message can name the offset and
        // the pack size.
        if (offset < kRootOffset || uint64_t{offset} + kEntrySize > m_size) {
            return Damaged(error, pw::Format("an entry at byte %u lies beyond its end (%llu bytes)", offset,
                                             static_cast<unsigned long long>(m_size)));
        }
        if (!ReadEntry(offset, entry)) return Damaged(error, pw::Format("the entry at byte %u cannot be read", offset));
        const std::string path = prefix + ComponentFromRecord(Unscramble(entry.name));
        if (entry.flags & kFlagFile) {
            if (!CheckFileData(entry, path, error)) return false;
        } else if (entry.flags == 0) {
            if (!CheckDirectory(entry.size, path + "/", depth + 1, budget, error)) return false;
        }
    }
    return true;
}

bool MPackFileSys::CheckFileData(const Entry& entry, const std::string& path, std::string* error) const
{
    const uint64_t dataOffset = uint64_t{entry.offset} + kEntrySize;
    const bool compressed = (entry.flags & kFlagCompressed) != 0;
    const uint64_t stored = compressed ? entry.storedSize : entry.size;
    // min keeps the subtraction from wrapping: with dataOffset past the end the room is 0, so any
    // non-zero stored size fails.
    if (stored > m_size - std::min(dataOffset, m_size)) {
        return Damaged(error, pw::Format("the data of %s runs to byte %llu, past its end (%llu bytes)", path.c_str(),
                                         static_cast<unsigned long long>(dataOffset + stored),
                                         static_cast<unsigned long long>(m_size)));
    }
    if (!compressed) return true;
    // Only the block headers are read (each byte is rotated on its own), not the data.
    uint64_t total = 0;
    uint64_t used = 0;
    while (used < stored) {
        uint8_t header[pw::kBlockHeaderSize];
        // A short tail or a failed read ends the loop early; the check below then reports the file
        // as damaged.
        if (stored - used < sizeof header || !ReadAt(dataOffset + used, header, sizeof header)) break;
        RotateFromStorage(header, sizeof header);
        const uint32_t plain = pw::ReadLe16(header);
        const uint32_t packed = pw::ReadLe16(header + 2);
        total += plain == 0 ? pw::kCodecBlockSize : plain;
        used += sizeof header + (packed == 0 ? pw::kCodecBlockSize : packed);
        if (total > entry.size) break;
    }
    // As in BlocksAddUpTo, both the stored bytes and the loaded total must match exactly.
    if (used != stored || total != entry.size) {
        return Damaged(error,
                       pw::Format("the stored blocks of %s do not make up its %u bytes", path.c_str(), entry.size));
    }
    return true;
}
