// Writing resource packs: the tree of entries, scrambled names and compressed, rotated data,
// laid out exactly as MPackFileSys reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pw::pack {

// One file to pack: its path relative to the pack root ("/" or "\" between components) and bytes.
struct PackInputFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

// Builds the bytes of a pack holding the files. Entries of a directory are ordered by their name
// records, so the same files always give the same bytes whatever order they are passed in. Each
// file is compressed when that makes it smaller. Returns false with a message naming the file
// when a name does not fit the name record (more than 32 bytes before the first dot, more than 4
// after the last, or more than one dot), when two names become the same entry (names are
// upper-cased), or when the pack would outgrow its 32-bit offsets.
bool BuildPack(const std::vector<PackInputFile>& files, std::vector<uint8_t>& pack, std::string& error);

// Reads every regular file under dir (skipping hidden files and folders, whose names start with
// a dot) with its path relative to dir. false with a message when dir cannot be read.
bool CollectFolder(const std::string& dir, std::vector<PackInputFile>& files, std::string& error);

}  // namespace pw::pack
