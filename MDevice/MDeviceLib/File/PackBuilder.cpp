// Writing resource packs from a set of files.
#include "MDevice/MDeviceLib/File/PackBuilder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "MDevice/MDeviceLib/File/private/PackNames.h"
#include "MDevice/MDeviceLib/Ini/NormalizeName.h"

namespace pw::pack {
namespace {

// One directory or file of the tree built from the input paths before anything is written; bytes
// points into the caller's PackInputFile, which must outlive the writing.
struct Node {
    std::string sourcePath;  // for messages
    bool isFile = false;
    const std::vector<uint8_t>* bytes = nullptr;
    // Keyed by the plain name record, so names that would be stored alike collide here.
    std::map<std::string, std::unique_ptr<Node>> children;
    NameRecord record{};
};

// Gives the text that follows the quoted component in an AddFile error, and an empty string for
// kFits.
const char* FitProblem(NameFit fit)
{
    switch (fit) {
    case NameFit::kNameTooLong: return "has more than 32 bytes before its first dot";
    case NameFit::kExtensionTooLong: return "has more than 4 bytes after its last dot";
    case NameFit::kMiddleLost: return "has more than one dot (the part between them cannot be stored)";
    case NameFit::kFits: break;
    }
    return "";
}

// Overwrites four existing bytes at at, least significant first; the vector must already reach at
// + 4.
void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool AddFile(Node& root, const PackInputFile& file, std::string& error)
{
    // Names go through the same NormalizeName and SplitPath as MPackFileSys::Lookup, so each file
    // is stored under the components a lookup will search for.
    const auto components = SplitPath(NormalizeName(file.path));
    if (!components) {
        error = "\"" + file.path + "\" does not name a file";
        return false;
    }
    Node* directory = &root;
    for (size_t i = 0; i < components->size(); ++i) {
        const std::string& component = (*components)[i];
        const NameFit fit = CheckComponent(component);
        if (fit != NameFit::kFits) {
            error =
                "\"" + file.path + "\" does not fit the pack's name record: \"" + component + "\" " + FitProblem(fit);
            return false;
        }
        const NameRecord record = *PlainNameRecord(component);
        // The key is the plain record as bytes, so children are written in the byte order of their
        // plain records.
        const std::string key(record.begin(), record.end());
        const bool last = i + 1 == components->size();
        auto& slot = directory->children[key];
        // Refuses a second file with the same record ("a/b" then "A/B") and a file used as a
        // folder ("a" then "a/b"); "a/b" then "a" fails too, since "a" is last and its slot
        // exists.
        if (slot && (last || slot->isFile)) {
            error = "\"" + file.path + "\" and \"" + slot->sourcePath + "\" would be the same pack entry";
            return false;
        }
        if (!slot) {
            slot = std::make_unique<Node>();
            slot->sourcePath = file.path;
            // The tree keys on the plain record, but the record written to the entry is the
            // scrambled one.
            slot->record = Scramble(record);
            slot->isFile = last;
            if (last) slot->bytes = &file.bytes;
        }
        directory = slot.get();
    }
    return true;
}

class PackWriter {
public:
    explicit PackWriter(std::vector<uint8_t>& out) : m_out(out) {}

    // Writes the entries of one directory; returns the offset of its first entry (0: empty).
    uint32_t WriteDirectory(const Node& directory, uint32_t parentOffset)
    {
        uint32_t first = 0;
        size_t previous = 0;
        for (const auto& [key, child] : directory.children) {
            const size_t offset = m_out.size();
            // The entry is zero-filled, so the last sibling's next and a directory's flags stay 0,
            // which is how the reader ends chains and recognizes directories.
            m_out.resize(offset + kEntrySize, 0);
            if (previous != 0)
                PutLe32(m_out, previous + kNextField, static_cast<uint32_t>(offset));
            else
                first = static_cast<uint32_t>(offset);
            previous = offset;
            std::memcpy(m_out.data() + offset + kNameField, child->record.data(), kNameRecordSize);
            // The parent's entry offset is recorded, 0 for entries at the top level.
            PutLe32(m_out, offset + kParentField, parentOffset);
            if (child->isFile)
                WriteFileData(*child->bytes, offset);
            else
                PutLe32(m_out, offset + kSizeField, WriteDirectory(*child, static_cast<uint32_t>(offset)));
            // Writing stops once the pack passes kMaxPackSize; BuildPack then reports the size.
            if (m_out.size() > kMaxPackSize) return first;
        }
        return first;
    }

private:
    void WriteFileData(const std::vector<uint8_t>& bytes, size_t entry)
    {
        std::vector<uint8_t> blocks(PackBlocksBound(bytes.size()));
        const size_t stored = bytes.empty() ? 0 : PackBlocks(m_encoder, bytes.data(), bytes.size(), blocks.data());
        uint32_t flags = kFlagFile;
        // The packed form is kept only when strictly smaller; e.g. 1000 bytes that pack to 1000
        // are stored as they are, and an empty file is stored raw with size 0.
        if (stored > 0 && stored < bytes.size()) {
            flags |= kFlagCompressed;
            // Only packed data is rotated, matching RotateFromStorage in the reader, which is
            // applied only to compressed entries.
            RotateForStorage(blocks.data(), stored);
            m_out.insert(m_out.end(), blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(stored));
        } else {
            m_out.insert(m_out.end(), bytes.begin(), bytes.end());
        }
        PutLe32(m_out, entry + kFlagsField, flags);
        PutLe32(m_out, entry + kSizeField, static_cast<uint32_t>(bytes.size()));
        PutLe32(m_out, entry + kStoredSizeField,
                static_cast<uint32_t>((flags & kFlagCompressed) ? stored : bytes.size()));
    }

    std::vector<uint8_t>& m_out;
    Compress m_encoder;
};

}  // namespace

bool BuildPack(const std::vector<PackInputFile>& files, std::vector<uint8_t>& pack, std::string& error)
{
    Node root;
    for (const PackInputFile& file : files) {
        // Any single file over the limit is refused before the tree is built.
        if (file.bytes.size() > kMaxPackSize) {
            error = "\"" + file.path + "\" is larger than a pack can hold";
            return false;
        }
        if (!AddFile(root, file, error)) return false;
    }
    pack.assign(std::begin(kMagic), std::end(kMagic));
    PackWriter writer(pack);
    writer.WriteDirectory(root, 0);
    // The size is checked after writing, since WriteDirectory only stops early and cannot report
    // the error.
    if (pack.size() > kMaxPackSize) {
        error = "the pack would be larger than 4 GiB, beyond its 32-bit offsets";
        return false;
    }
    return true;
}

bool CollectFolder(const std::string& dir, std::vector<PackInputFile>& files, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code code;
    if (!fs::is_directory(dir, code)) {
        error = "\"" + dir + "\" is not a folder";
        return false;
    }
    // Folder symlinks are followed; any listing error ends the loop and is reported below.
    fs::recursive_directory_iterator it(dir, fs::directory_options::follow_directory_symlink, code);
    for (const fs::recursive_directory_iterator end; !code && it != end; it.increment(code)) {
        const std::string name = it->path().filename().string();
        // Names starting with a dot are skipped, and such folders are not entered.
        if (!name.empty() && name[0] == '.') {
            if (it->is_directory(code)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(code)) continue;
        PackInputFile file;
        // Stored paths are relative to dir with "/" between components, whatever the platform's
        // separator.
        file.path = fs::relative(it->path(), dir, code).generic_string();
        std::string bytes;
        if (code || !ReadWholeFile(it->path().string(), bytes)) {
            error = "cannot read \"" + it->path().string() + "\"";
            return false;
        }
        file.bytes.assign(bytes.begin(), bytes.end());
        files.push_back(std::move(file));
    }
    if (code) {
        error = "cannot list \"" + dir + "\": " + code.message();
        return false;
    }
    // Files are sorted by path, so the list does not depend on the order the folder was listed in.
    std::sort(files.begin(), files.end(),
              [](const PackInputFile& a, const PackInputFile& b) { return a.path < b.path; });
    return true;
}

}  // namespace pw::pack
