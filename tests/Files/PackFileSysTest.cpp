// The resource pack: building, the look-up rules, compressed entries, memory mode, damaged packs
// and the fatal error for a pack that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "MDevice/MDeviceLib/File/MPackFileSys.h"
#include "MDevice/MDeviceLib/File/PackBuilder.h"
#include "MDevice/MDeviceLib/File/private/PackNames.h"
#include "Support/FatalCatcher.h"
#include "Support/TempDir.h"
#include "TestBytes.h"

using filestest::Bytes;
using filestest::NoiseBytes;
using filestest::TextBytes;
using pw::pack::PackInputFile;

namespace {

// Build checks that building succeeds and returns the pack bytes. BuildError below checks that it
// fails and returns the error text.
std::vector<uint8_t> Build(const std::vector<PackInputFile>& files)
{
    std::vector<uint8_t> pack;
    std::string error;
    EXPECT_TRUE(pw::pack::BuildPack(files, pack, error)) << error;
    return pack;
}

std::string BuildError(const std::vector<PackInputFile>& files)
{
    std::vector<uint8_t> pack;
    std::string error;
    EXPECT_FALSE(pw::pack::BuildPack(files, pack, error));
    return error;
}

// Copies exactly size bytes, so data that contains NULs is kept whole. "<missing>" means LoadFile
// failed.
std::string Load(MPackFileSys& pack, const char* name)
{
    unsigned char* data = nullptr;
    int size = -1;
    if (!pack.LoadFile(name, &data, &size)) return "<missing>";
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

// The inputs cover nested folders and root files, text of 70000 bytes that compresses and is
// longer than one 65536-byte block, noise that stays uncompressed, and an empty file.
std::vector<PackInputFile> GameLikeFiles()
{
    return {
        {"ini/Loading.ini", Bytes("[Loading]\r\nFontAmount = 2\r\n")},
        {"ini/gui/MenumWnd.ini", Bytes("[MenumWnd]\r\nRect = 0,0,800,600\r\n")},
        {"Font/Font.ini", TextBytes(5000)},
        {"Readme.txt", Bytes("root file")},
        {"Big.bin", TextBytes(70000)},
        {"Noise.bin", NoiseBytes(3000)},
        {"Empty.txt", {}},
    };
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at)
{
    // Reads a little-endian 32-bit value. The top byte is cast to uint32_t before the 24-bit shift
    // so the shift is done on an unsigned value.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

TEST(PackNames, TablesArePermutationsAndScramblingIsReversible)
{
    // For each name, the plain record survives a Scramble/Unscramble round trip, Scramble actually
    // changes it, and the name can be rebuilt from the plain record.
    for (const char* component : {"LOADING.INI", "A", "FONT", "X.Y", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345.ABCD"}) {
        const auto plain = pw::pack::PlainNameRecord(component);
        ASSERT_TRUE(plain) << component;
        const auto scrambled = pw::pack::Scramble(*plain);
        EXPECT_NE(scrambled, *plain);
        EXPECT_EQ(pw::pack::Unscramble(scrambled), *plain);
        EXPECT_EQ(pw::pack::ComponentFromRecord(*plain), component);
    }
    // Different names give different records: every table is a permutation.
    std::vector<pw::pack::NameRecord> seen;
    // The 256 records differ only in their first byte. After sorting, unique() finds no
    // duplicates, so scrambling keeps all 256 apart.
    for (int c = 0; c < 256; ++c) {
        pw::pack::NameRecord record{};
        record[0] = static_cast<uint8_t>(c);
        seen.push_back(pw::pack::Scramble(record));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST(PackNames, NameRecordKeepsTextBeforeFirstDotAndAfterLastDot)
{
    // The record keeps the text before the first dot and after the last dot, so "A.MIDDLE.INI"
    // comes back as "A.INI".
    const auto record = pw::pack::PlainNameRecord("A.MIDDLE.INI");
    ASSERT_TRUE(record);
    EXPECT_EQ(pw::pack::ComponentFromRecord(*record), "A.INI");
    // A 33-character name with no extension is refused, and so is the 5-character extension
    // "EXTRA". A 32-character base with a 4-character extension is accepted.
    EXPECT_FALSE(pw::pack::PlainNameRecord(std::string(33, 'N')));
    EXPECT_FALSE(pw::pack::PlainNameRecord("NAME.EXTRA"));
    EXPECT_TRUE(pw::pack::PlainNameRecord(std::string(32, 'N') + ".ABCD"));
}

TEST(PackNames, SplitPathHandlesSeparators)
{
    using V = std::vector<std::string>;
    // Both '/' and '\' separate parts, and a leading separator is skipped. A trailing separator,
    // an empty string or a lone "/" gives no path.
    EXPECT_EQ(*pw::pack::SplitPath("INI/LOADING.INI"), (V{"INI", "LOADING.INI"}));
    EXPECT_EQ(*pw::pack::SplitPath("\\INI\\GUI/X.INI"), (V{"INI", "GUI", "X.INI"}));
    EXPECT_FALSE(pw::pack::SplitPath("INI/"));
    EXPECT_FALSE(pw::pack::SplitPath(""));
    EXPECT_FALSE(pw::pack::SplitPath("/"));
}

TEST(PackFileSys, FindsNamesWhateverTheirCaseSeparatorsAndSurroundingSpaces)
{
    MPackFileSys pack;
    ASSERT_EQ(pack.OpenMemory(Build(GameLikeFiles())), 1);
    const std::string expected = "[Loading]\r\nFontAmount = 2\r\n";
    // Every spelling normalizes to INI/LOADING.INI: any case, either separator, surrounding
    // whitespace or a leading slash.
    for (const char* name : {"ini/Loading.ini", "INI/LOADING.INI", "ini\\loading.ini", "  ini/Loading.ini \t",
                             "/ini/Loading.ini", "Ini\\LoAdInG.InI"})
        EXPECT_EQ(Load(pack, name), expected) << name;
    EXPECT_EQ(Load(pack, "ini/gui/MenumWnd.ini"), "[MenumWnd]\r\nRect = 0,0,800,600\r\n");
    // A trailing slash makes the path invalid, and a directory entry is never returned as a file.
    EXPECT_EQ(Load(pack, "ini/Loading.ini/"), "<missing>");
    EXPECT_EQ(Load(pack, "ini"), "<missing>") << "a directory is not a file";
    EXPECT_EQ(Load(pack, ""), "<missing>");
    EXPECT_EQ(Load(pack, "ini/Missing.ini"), "<missing>");
}

TEST(PackFileSys, BareNamesAreFoundOnlyAmongRootFiles)
{
    MPackFileSys pack;
    ASSERT_EQ(pack.OpenMemory(Build(GameLikeFiles())), 1);
    EXPECT_EQ(Load(pack, "readme.txt"), "root file");
    // A bare name is looked up only at the root. It does not search subfolders, so Loading.ini
    // under ini/ is not found.
    EXPECT_EQ(Load(pack, "Loading.ini"), "<missing>");
    EXPECT_EQ(pack.IsFileExist("Loading.ini"), 0);
    EXPECT_EQ(pack.IsFileExist("ini/Loading.ini"), 1);
    EXPECT_EQ(pack.IsFileExist("INI"), 0);
}

TEST(PackFileSys, MiddlePartOfATwoDotComponentIsIgnoredOnLookUp)
{
    MPackFileSys pack;
    ASSERT_EQ(pack.OpenMemory(Build({{"ini/Scene.ini", Bytes("x")}})), 1);
    // Only the first and last parts of a name go into the record, so "Scene.anything.ini" finds
    // the same entry as "Scene.ini".
    EXPECT_EQ(Load(pack, "ini/Scene.anything.ini"), "x");
}

TEST(PackFileSys, LoadsEveryEntryWithItsBytesAndListsIt)
{
    const auto files = GameLikeFiles();
    MPackFileSys pack;
    ASSERT_EQ(pack.OpenMemory(Build(files)), 1);
    for (const PackInputFile& file : files)
        EXPECT_EQ(Load(pack, file.path.c_str()), std::string(file.bytes.begin(), file.bytes.end())) << file.path;
    // Listed paths are upper case and use '/'. Big.bin is stored compressed and smaller than 70000
    // bytes. Noise.bin is stored raw at its full 3000 bytes.
    const auto listed = pack.ListFiles();
    ASSERT_EQ(listed.size(), files.size());
    for (const MPackFileInfo& info : listed) {
        if (info.path == "BIG.BIN") {
            EXPECT_TRUE(info.compressed);
            EXPECT_EQ(info.loadedSize, 70000u);
            EXPECT_LT(info.storedSize, 70000u);
        }
        if (info.path == "NOISE.BIN") {
            EXPECT_FALSE(info.compressed);
            EXPECT_EQ(info.storedSize, 3000u);
        }
    }
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [](const MPackFileInfo& i) { return i.path == "INI/GUI/MENUMWND.INI"; }));
}

TEST(PackFileSys, CompressedEntryOfSeventyThousandBytesHoldsTwoRotatedBlocks)
{
    const std::vector<uint8_t> big = TextBytes(70000);
    const std::vector<uint8_t> bytes = Build({{"Big.bin", big}});
    // The only entry is the root's first, at offset 3.
    ASSERT_EQ(Le32(bytes, 3) & 3u, 3u);
    // The entry header is 56 bytes long. Its stored size is at +44, and the entry's data follows
    // right after the header.
    const uint32_t stored = Le32(bytes, 3 + 44);
    std::vector<uint8_t> blocks(bytes.begin() + 3 + 56, bytes.begin() + 3 + 56 + stored);
    pw::pack::RotateFromStorage(blocks.data(), blocks.size());
    // After unrotating, each block starts with a 16-bit unpacked size and a 16-bit stored size,
    // then its data. An unpacked size of 0 stands for 65536.
    EXPECT_EQ(blocks[0] | blocks[1] << 8, 0) << "first block holds 65536 bytes";
    // The second block starts right after the first block's 4-byte header plus its stored size.
    // Its unpacked size is 70000 - 65536 = 4464.
    const size_t second = 4 + (blocks[2] | blocks[3] << 8);
    EXPECT_EQ(blocks[second] | blocks[second + 1] << 8, 4464);
    std::vector<uint8_t> back(70000);
    EXPECT_EQ(UnpackBlocks(blocks.data(), blocks.size(), back.data(), back.size()), 1);
    EXPECT_EQ(back, big);
}

// 65536 bytes of 'a' fill one block that compresses. The 5000 bytes of noise fall in the second
// block, which is stored raw. Loading must copy the raw block rather than try to decompress it.
TEST(PackFileSys, RawBlocksInsideACompressedEntryAreCopied)
{
    // A compressible first block followed by a noisy one, stored raw inside the compressed entry.
    std::vector<uint8_t> bytes(65536, 'a');
    const std::vector<uint8_t> noise = NoiseBytes(5000);
    bytes.insert(bytes.end(), noise.begin(), noise.end());
    MPackFileSys pack;
    ASSERT_EQ(pack.OpenMemory(Build({{"Mixed.bin", bytes}})), 1);
    EXPECT_EQ(Load(pack, "mixed.bin"), std::string(bytes.begin(), bytes.end()));
}

TEST(PackFileSys, EmptyFileIsAnEmptyPack)
{
    pw::test::TempDir dir;
    dir.Write("Empty.qvt", "");
    MPackFileSys pack;
    // A zero-byte file opens as a pack with no entries, and opening it does not write to it.
    ASSERT_EQ(pack.OpenPath(dir.File("Empty.qvt"), false, nullptr), 1);
    EXPECT_EQ(Load(pack, "anything"), "<missing>");
    EXPECT_EQ(pack.ListFiles().size(), 0u);
    EXPECT_EQ(dir.Read("Empty.qvt"), "") << "the game never writes its pack";
    // The builder's empty pack is the bare magic.
    EXPECT_EQ(Build({}), Bytes("QVT"));
}

TEST(PackFileSys, FileAndMemoryModesReadTheSame)
{
    // The test user dir stands in for the executable's dir, so the bare name "Pairwick.qvt" is
    // found there.
    pw::test::ScopedUserDir user;
    const std::vector<uint8_t> bytes = Build(GameLikeFiles());
    ASSERT_TRUE(pw::WriteFileAtomically(user.Dir().File("Pairwick.qvt"), bytes.data(), bytes.size()));
    // Flags 0 and 1 pick the two ways of reading the pack. Both must give the same bytes.
    for (int flag : {0, 1}) {
        std::unique_ptr<MFileBase> files = CreateFileSys(kPackFileSys);
        ASSERT_EQ(files->Open("Pairwick.qvt", flag), 1) << "found beside the executable";
        unsigned char* data = nullptr;
        int size = 0;
        ASSERT_EQ(files->LoadFile("Font/Font.ini", &data, &size), 1);
        EXPECT_EQ(std::vector<uint8_t>(data, data + size), TextBytes(5000));
        // Taking the buffer over: the file object forgets it, the caller frees it.
        files->FreeFileData(0);
        delete[] data;
        // An empty entry still returns a non-null buffer, with size 0.
        EXPECT_EQ(files->LoadFile("Empty.txt", &data, &size), 1);
        EXPECT_NE(data, nullptr);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(files->SaveFile("x.txt", "x", 1), 0) << "the pack is read-only";
        files->Close();
        // After Close nothing is found, even names that existed before.
        EXPECT_EQ(files->IsFileExist("Font/Font.ini"), 0);
    }
}

TEST(PackFileSys, AnInstalledProgramOpensThePackInItsInstalledDataFolder)
{
    pw::test::ScopedUserDir user;
    const std::string exeDir = user.Dir().File("games");
    // The pack is written only to the installed data folder, not beside the executable, so the
    // successful Open below shows that the data folder is searched.
    const std::string dataDir = pw::InstalledDataDir(exeDir);
    std::filesystem::create_directories(exeDir);
    std::filesystem::create_directories(dataDir);
    pw::SetExecutableDirOverride(exeDir);
    const std::vector<uint8_t> bytes = Build(GameLikeFiles());
    ASSERT_TRUE(pw::WriteFileAtomically(dataDir + "/Pairwick.qvt", bytes.data(), bytes.size()));
    MPackFileSys pack;
    ASSERT_EQ(pack.Open("Pairwick.qvt", 0), 1);
    EXPECT_EQ(pack.IsFileExist("Font/Font.ini"), 1);
    // Through the file interface, as a message about damaged data names it.
    const MFile& files = pack;
    // GetSource returns the full path of the open pack, and an empty string once it is closed or
    // for the folder file system.
    EXPECT_EQ(files.GetSource(), pack.GetPath());
    EXPECT_NE(files.GetSource().find("Pairwick.qvt"), std::string::npos);
    pack.Close();
    EXPECT_EQ(files.GetSource(), "");
    EXPECT_EQ(CreateFileSys(kFolderFileSys)->GetSource(), "") << "the folder has nothing more telling to say";
}

TEST(PackFileSys, MissingOrForeignPackIsFatalNamingItsFullPath)
{
    pw::test::ScopedUserDir user;
    MPackFileSys pack;
    // Nothing is written first, so Open fails. The fatal message names the full path it tried
    // under the user dir.
    const std::string missing = pw::test::ExpectFatal([&] { pack.Open("Pairwick.qvt", 0); });
    EXPECT_NE(missing.find(user.Dir().File("Pairwick.qvt")), std::string::npos) << missing;
    user.Dir().Write("Foreign.qvt", "PK\x03\x04 not a pack");
    // A file that starts with the wrong magic fails with "not a resource pack" and names the file.
    const std::string foreign = pw::test::ExpectFatal([&] { pack.Open(user.Dir().File("Foreign.qvt").c_str(), 0); });
    EXPECT_NE(foreign.find("Foreign.qvt"), std::string::npos) << foreign;
    EXPECT_NE(foreign.find("not a resource pack"), std::string::npos) << foreign;
}

// A download or copy that stopped early leaves a pack whose last entries or data are missing;
// opening it says so, naming it, instead of the game failing later on some missing file.
TEST(PackFileSys, APackCutShortIsFatalNamingItAndWhy)
{
    pw::test::ScopedUserDir user;
    const std::vector<uint8_t> good = Build(GameLikeFiles());
    const std::string path = user.Dir().File("Pairwick.qvt");
    ASSERT_TRUE(pw::WriteFileAtomically(path, good.data(), good.size()));
    MPackFileSys pack;
    // ExpectFatal returns "<no fatal error>" when the call completes, so the complete pack opens
    // normally.
    EXPECT_EQ(pw::test::ExpectFatal([&] { pack.Open(path.c_str(), 0); }), "<no fatal error>");
    std::string error;
    EXPECT_TRUE(pack.CheckTree(&error)) << error;
    // The cuts fall just past the magic, right at the end of the first entry header, at the middle
    // and one byte before the end, plus a spread every 211 bytes from byte 60 on.
    std::vector<size_t> cuts = {4, 3 + 56, good.size() / 2, good.size() - 1};
    for (size_t cut = 60; cut < good.size(); cut += 211) cuts.push_back(cut);
    for (size_t cut : cuts) {
        ASSERT_TRUE(pw::WriteFileAtomically(path, good.data(), cut));
        const std::string message = pw::test::ExpectFatal([&] { pack.Open(path.c_str(), 0); });
        EXPECT_NE(message.find(path), std::string::npos) << cut << ": " << message;
        EXPECT_NE(message.find("cut short or damaged"), std::string::npos) << cut << ": " << message;
    }
    // A block header that no longer adds up (a damaged byte in a compressed file) shows too.
    MPackFileSys reader;
    ASSERT_EQ(reader.OpenMemory(good), 1);
    EXPECT_TRUE(reader.CheckTree(nullptr));
    bool found = false;
    // XORing 0x40 into one byte at a time, the loop stops at the first damaged pack that still
    // opens but fails CheckTree with an error that mentions blocks.
    for (size_t at = 3; at < good.size() && !found; ++at) {
        std::vector<uint8_t> flipped = good;
        flipped[at] ^= 0x40;
        MPackFileSys probe;
        if (probe.OpenMemory(flipped) && !probe.CheckTree(&error) && error.find("blocks") != std::string::npos)
            found = true;
    }
    EXPECT_TRUE(found) << "no damaged block header was noticed";
}

TEST(PackFileSys, DamagedPacksNeverMisbehave)
{
    const std::vector<uint8_t> good = Build(GameLikeFiles());
    // Opens the bytes and exercises every read path on them. The test passes only if every call
    // returns.
    auto probe = [](std::vector<uint8_t> bytes) {
        MPackFileSys pack;
        if (!pack.OpenMemory(std::move(bytes))) return;
        pack.CheckTree(nullptr);
        for (const MPackFileInfo& info : pack.ListFiles()) Load(pack, info.path.c_str());
        for (const char* name : {"ini/Loading.ini", "Font/Font.ini", "Big.bin", "readme.txt"}) Load(pack, name);
    };
    // Every 97th length of the good pack is tried, from 0 bytes up.
    for (size_t cut = 0; cut < good.size(); cut += 97) probe(std::vector<uint8_t>(good.begin(), good.begin() + cut));
    // The magic and the first four 56-byte entry headers each get one byte inverted in turn.
    for (size_t at = 0; at < 3 + 56 * 4; ++at) {
        std::vector<uint8_t> damaged = good;
        damaged[at] ^= 0xFF;
        probe(damaged);
    }
    // A next-entry field that points back at its own entry must not loop forever.
    std::vector<uint8_t> loop = Build({{"A/B.txt", Bytes("b")}});
    // Offset 3 is the root entry itself, so writing 3 into its next-entry field at +52 makes the
    // entry point to itself.
    loop[3 + 52] = 3;  // root entry "A" names itself as next
    // The offset of entry A's first child is read from +40.
    const size_t child = Le32(loop, 3 + 40);
    loop[child + 52] = static_cast<uint8_t>(child);  // and so does its first child
    probe(loop);
    MPackFileSys pack;
    ASSERT_EQ(pack.OpenMemory(loop), 1);
    // Even with both self-loops in place, a name that exists is found and a name that does not
    // exist fails.
    EXPECT_EQ(Load(pack, "a/b.txt"), "b");
    EXPECT_EQ(Load(pack, "a/c.txt"), "<missing>");
}

TEST(PackBuilder, RefusesNamesThatDoNotFitTheNameRecord)
{
    const std::string longName = std::string(33, 'n') + ".ini";
    // Refused names: a base over 32 characters, a 5-character extension, two dots, and two paths
    // that become the same entry once upper-cased. Each error names the path that caused it.
    EXPECT_NE(BuildError({{"ini/" + longName, Bytes("x")}}).find(longName), std::string::npos);
    EXPECT_NE(BuildError({{"sound/Click.wavmx", Bytes("x")}}).find("Click.wavmx"), std::string::npos);
    EXPECT_NE(BuildError({{"a.b.c", Bytes("x")}}).find("more than one dot"), std::string::npos);
    EXPECT_NE(BuildError({{"Dir/x.ini", Bytes("x")}, {"DIR/X.INI", Bytes("y")}}).find("same pack entry"),
              std::string::npos);
}

TEST(PackBuilder, OutputIsDeterministic)
{
    auto files = GameLikeFiles();
    const std::vector<uint8_t> first = Build(files);
    // The same files in reverse order give identical bytes, so input order does not affect the
    // output.
    std::reverse(files.begin(), files.end());
    EXPECT_EQ(Build(files), first);
}
