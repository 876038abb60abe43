// Helpers the fuzz targets that read the game's own files share: a throw-away user folder and
// well-formed data files built around arbitrary bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/File/CodecLimits.h"

namespace pw::fuzz {

// The scratch folder goes when the process ends, so replays leave nothing behind.
inline std::string& ScratchDir()
{
    static std::string dir;
    return dir;
}

inline void RemoveScratchDir()
{
    std::error_code ignored;
    if (!ScratchDir().empty()) std::filesystem::remove_all(ScratchDir(), ignored);
}

// Points the user data folder at a fresh folder named after tag. Each run replaces a file there,
// which flushes it to disk: memory-backed storage makes that cost nothing, /tmp is the fallback.
inline void UseScratchUserDir(const std::string& tag)
{
    std::string dirTemplate = "/dev/shm/pairwick-fuzz-" + tag + "-XXXXXX";
    std::string fallback = "/tmp/pairwick-fuzz-" + tag + "-XXXXXX";
    const char* dir = mkdtemp(dirTemplate.data());
    if (!dir) dir = mkdtemp(fallback.data());
    if (dir) {
        ScratchDir() = dir;
        std::atexit(RemoveScratchDir);
    }
    pw::SetUserDataDirOverride(dir ? dir : "/tmp");
}

// The data-file container with every block stored raw: a well-formed file around any plain
// data, built without the encoder (whose 512 KiB tables would dominate each run).
// False when the data or its block sequence is too long for the header's 16-bit lengths.
inline bool RawDataFile(const uint8_t* plain, size_t n, std::vector<uint8_t>& file)
{
    constexpr size_t kBlock = pw::kCodecBlockSize;
    const size_t blocks = n == 0 ? 0 : (n + kBlock - 1) / kBlock;
    const size_t sequence = n + pw::kBlockHeaderSize * blocks;
    if (n > pw::kDataFileMaxPlain || sequence > pw::kDataFileMaxPlain) return false;
    auto put16 = [&file](size_t v) {
        file.push_back(static_cast<uint8_t>(v & 0xFF));
        file.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    file.assign(std::begin(pw::kDataFileMagic), std::end(pw::kDataFileMagic));
    put16(sequence);
    put16(n);
    for (size_t at = 0; at < n; at += kBlock) {
        const size_t len = n - at < kBlock ? n - at : kBlock;
        put16(len);
        put16(len);
        file.insert(file.end(), plain + at, plain + at + len);
    }
    return true;
}

// Replaces the file at path with the given bytes; a file that cannot be opened is left alone.
inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

}  // namespace pw::fuzz
