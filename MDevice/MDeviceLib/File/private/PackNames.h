// Pack path handling shared by the reader and the builder: splitting a path into components,
// building a component's name record and scrambling it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MDevice/MDeviceLib/File/PackFormat.h"

namespace pw::pack {

// The components of a normalized path; both "/" and "\" separate, leading and repeated
// separators are skipped. Returns nothing for an empty path and for a path ending in a
// separator (it names no file).
std::optional<std::vector<std::string>> SplitPath(std::string_view normalizedPath);

// Why a component cannot become a name record.
enum class NameFit {
    kFits,
    kNameTooLong,       // more than 32 bytes before the first dot
    kExtensionTooLong,  // more than 4 bytes after the last dot
    kMiddleLost,        // more than one dot: the text between the first and last dot is not stored
};
NameFit CheckComponent(std::string_view component);

// The plain (unscrambled) name record of a component: the text before the first dot, then the
// text after the last dot at byte 32. Nothing for a component that does not fit the record,
// which therefore cannot name any entry (a middle part between dots is dropped, not refused).
std::optional<NameRecord> PlainNameRecord(std::string_view component);

// The chained substitution applied to stored names.
NameRecord Scramble(const NameRecord& plain);

// PlainNameRecord then Scramble.
std::optional<NameRecord> ScrambledNameRecord(std::string_view component);

// Rotation of compressed entry data: the builder rotates right, the reader back left.
void RotateForStorage(uint8_t* bytes, size_t size);
void RotateFromStorage(uint8_t* bytes, size_t size);

}  // namespace pw::pack

namespace pw::pack {
// The inverse of Scramble, for listing a pack's contents.
NameRecord Unscramble(const NameRecord& scrambled);
// The component a plain name record stands for: the name, then "." and the extension if any.
std::string ComponentFromRecord(const NameRecord& plain);
}  // namespace pw::pack
