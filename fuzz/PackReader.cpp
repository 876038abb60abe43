// Fuzzes the pack reader: a pack made of arbitrary bytes is opened, listed, and its names looked
// up and loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/File/MPackFileSys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MPackFileSys pack;
    if (!pack.OpenMemory(std::vector<uint8_t>(data, data + size))) return 0;
    std::string problem;
    pack.CheckTree(&problem);
    unsigned char* loaded = nullptr;
    int loadedSize = 0;
    for (const MPackFileInfo& file : pack.ListFiles()) {
        pack.IsFileExist(file.path.c_str());
        pack.LoadFile(file.path.c_str(), &loaded, &loadedSize);
    }
    static const char* const kNames[] = {"ini/Loading.ini", "A", "A.B", "/a/b/c.d", "x\\y.ini", "A/B", "dir/", ""};
    for (const char* name : kNames) {
        pack.IsFileExist(name);
        if (pack.LoadFile(name, &loaded, &loadedSize) && loadedSize > 0) {
            volatile unsigned char touch = loaded[loadedSize - 1];
            (void)touch;
        }
    }
    pack.FreeFileData(1);
    return 0;
}
