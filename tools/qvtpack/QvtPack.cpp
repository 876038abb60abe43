// qvtpack: builds and inspects resource packs, and writes and reads data files
// ("Save.dat", "Score.dat") so players and developers can look inside them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "MDevice/MDeviceLib/File/MPackFileSys.h"
#include "MDevice/MDeviceLib/File/PackBuilder.h"

namespace {

// Exit codes are 0 for success, 1 for a failed operation and 2 for a malformed command line.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Fail(const std::string& message)
{
    // Every error goes to stderr behind the qvtpack prefix, and the caller returns the 1 given
    // back here.
    std::fprintf(stderr, "qvtpack: %s\n", message.c_str());
    return kExitFailure;
}

int Usage()
{
    // Printed to stderr, so stdout stays empty.
    std::fputs(
        "usage: qvtpack build DIR OUT.qvt   pack every file under DIR\n"
        "       qvtpack list PACK           one line per file: path, loaded size, stored size, compressed\n"
        "       qvtpack cat PACK NAME       write an entry's bytes to stdout\n"
        "       qvtpack encode IN OUT       write IN as a data file (the format of Save.dat)\n"
        "       qvtpack decode IN OUT       write the plain contents of data file IN\n",
        stderr);
    return kExitUsage;
}

bool ReadInput(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::string text;
    // The text is copied byte for byte; a failed read leaves bytes untouched.
    if (!pw::ReadWholeFile(path, text)) return false;
    bytes.assign(text.begin(), text.end());
    return true;
}

int Build(const std::string& dir, const std::string& out)
{
    std::vector<pw::pack::PackInputFile> files;
    std::vector<uint8_t> pack;
    std::string error;
    // BuildPack runs only when CollectFolder succeeded. Either one fills error with the reason
    // that Fail prints.
    if (!pw::pack::CollectFolder(dir, files, error) || !pw::pack::BuildPack(files, pack, error)) return Fail(error);
    // Writing starts only after the whole pack is built in memory.
    if (!pw::WriteFileAtomically(out, pack.data(), pack.size())) return Fail("cannot write \"" + out + "\"");
    std::printf("qvtpack: %zu files, %zu bytes in %s\n", files.size(), pack.size(), out.c_str());
    return kExitOk;
}

bool OpenPack(MPackFileSys& pack, const std::string& path)
{
    std::string error;
    // Failure is reported here, so callers just return kExitFailure without a second message.
    if (pack.OpenPath(path, false, &error)) return true;
    Fail("cannot open the pack \"" + path + "\": " + error);
    return false;
}

int List(const std::string& path)
{
    MPackFileSys pack;
    if (!OpenPack(pack, path)) return kExitFailure;
    // Entries are listed in the order ListFiles gives them, with tabs between the four columns.
    for (const MPackFileInfo& file : pack.ListFiles())
        std::printf("%s\t%u\t%u\t%s\n", file.path.c_str(), file.loadedSize, file.storedSize,
                    file.compressed ? "compressed" : "plain");
    return kExitOk;
}

int Cat(const std::string& path, const std::string& name)
{
    MPackFileSys pack;
    if (!OpenPack(pack, path)) return kExitFailure;
    unsigned char* data = nullptr;
    int size = 0;
    // LoadFile fills data and size; a name the pack lacks fails with exit code 1, and nothing is
    // written.
    if (!pack.LoadFile(name.c_str(), &data, &size)) return Fail("\"" + name + "\" not found in " + path);
    // A short write and a failed flush both count as failure, so a closed or full stdout gives
    // exit code 1 instead of 0.
    const bool written = std::fwrite(data, 1, static_cast<size_t>(size), stdout) == static_cast<size_t>(size) &&
                         std::fflush(stdout) == 0;
    return written ? kExitOk : Fail("cannot write to stdout");
}

int Encode(const std::string& in, const std::string& out)
{
    std::vector<uint8_t> plain;
    std::vector<uint8_t> file;
    if (!ReadInput(in, plain)) return Fail("cannot read \"" + in + "\"");
    // The plain bytes must fit the data-file limits named in the message; otherwise nothing is
    // written.
    if (!EncodeDataFile(plain.data(), plain.size(), file))
        return Fail("\"" + in + "\" is too large for a data file (at most 65535 bytes, compressed below 65536)");
    if (!pw::WriteFileAtomically(out, file.data(), file.size())) return Fail("cannot write \"" + out + "\"");
    return kExitOk;
}

int Decode(const std::string& in, const std::string& out)
{
    std::vector<uint8_t> file;
    std::vector<uint8_t> plain;
    if (!ReadInput(in, file)) return Fail("cannot read \"" + in + "\"");
    // Rejected input leaves OUT unwritten.
    if (!DecodeDataFile(file.data(), file.size(), plain))
        return Fail("\"" + in + "\" is not a valid data file (empty, wrong magic, truncated or damaged)");
    if (!pw::WriteFileAtomically(out, plain.data(), plain.size())) return Fail("cannot write \"" + out + "\"");
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // Each command needs its exact argument count. Example: list a.qvt extra has argc 4, so it
    // matches no line and falls through to Usage with exit code 2.
    if (command == "build" && argc == 4) return Build(argv[2], argv[3]);
    if (command == "list" && argc == 3) return List(argv[2]);
    if (command == "cat" && argc == 4) return Cat(argv[2], argv[3]);
    if (command == "encode" && argc == 4) return Encode(argv[2], argv[3]);
    if (command == "decode" && argc == 4) return Decode(argv[2], argv[3]);
    return Usage();
}
