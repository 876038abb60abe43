// Replacing a file without ever leaving a half-written one behind.
#pragma once

#include <cstddef>
#include <string>

namespace pw {

// Writes the bytes to a temporary file in the same folder, flushes it to disk and renames it
// over the target. On any failure the target is left as it was and false is returned.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace pw
