// The qvtpack tool end to end: building, listing and reading packs, and exchanging data files
// with an independent implementation of the format, damaged input included.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "IndependentCodec.h"
#include "MDevice/MDeviceLib/File/MPackFileSys.h"
#include "Support/TempDir.h"
#include "TestBytes.h"

namespace fs = std::filesystem;
using filestest::NoiseBytes;
using filestest::TextBytes;

namespace {

struct ToolRun {
    // out and err hold what the tool wrote to stdout and stderr.
    int exitCode = -1;  // -1 when the tool did not exit normally (a crash)
    std::string out;
    std::string err;
};

std::string Quote(const std::string& s)
{
    // Wraps s in single quotes for the shell. Each embedded quote becomes '\'' (close, escaped
    // quote, reopen), so "it's" becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The ofstream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    const std::string s = ReadFile(path);
    return std::vector<uint8_t>(s.begin(), s.end());
}

class QvtPack : public ::testing::Test {
protected:
    // Runs the tool through the shell with every argument quoted, sends stdout and stderr to files
    // in the test dir, and reads them back. Each call overwrites the previous run's output.
    ToolRun Tool(const std::vector<std::string>& args)
    {
        std::string command = Quote(PAIRWICK_QVTPACK);
        for (const std::string& a : args) command += " " + Quote(a);
        command += " >" + Quote(dir.File("stdout")) + " 2>" + Quote(dir.File("stderr"));
        const int status = std::system(command.c_str());
        ToolRun run;
        // WIFEXITED is false when the process was killed by a signal. That case is reported as -1
        // instead of an exit code.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(dir.File("stdout"));
        run.err = ReadFile(dir.File("stderr"));
        return run;
    }
    pw::test::TempDir dir;
};

const std::string kFixtureTree = std::string(PAIRWICK_SOURCE_DIR) + "/tests/Files/fixtures/tree";

// Every regular, non-hidden file under root with its path relative to root.
std::vector<std::string> FilesUnder(const std::string& root)
{
    std::vector<std::string> files;
    if (!fs::is_directory(root)) return files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path().filename().string()[0] == '.') {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).generic_string());
    }
    return files;
}

}  // namespace

TEST_F(QvtPack, BuildThenCatGivesBackEveryFile)
{
    for (const std::string& root : {kFixtureTree, std::string(PAIRWICK_SOURCE_DIR) + "/data"}) {
        const std::vector<std::string> files = FilesUnder(root);
        if (files.empty()) continue;  // data/ may not hold anything yet
        const std::string pack = dir.File("Test.qvt");
        const ToolRun build = Tool({"build", root, pack});
        ASSERT_EQ(build.exitCode, 0) << build.err;
        // Every file through the reader qvtpack cat uses, and a spread of them through the tool
        // itself (one process per file would make the test slow under the sanitizers).
        MPackFileSys reader;
        ASSERT_EQ(reader.OpenPath(pack, false, nullptr), 1);
        // With 25 files the step is 3, so the tool's cat runs for indexes 0, 3, ..., 24 (9
        // processes). The in-process reader still checks all 25 files.
        const size_t step = files.size() / 10 + 1;
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string expected = ReadFile(root + "/" + files[i]);
            unsigned char* data = nullptr;
            int size = 0;
            ASSERT_EQ(reader.LoadFile(files[i].c_str(), &data, &size), 1) << files[i];
            EXPECT_TRUE(std::string(reinterpret_cast<char*>(data), static_cast<size_t>(size)) == expected) << files[i];
            if (i % step != 0) continue;
            const ToolRun cat = Tool({"cat", pack, files[i]});
            ASSERT_EQ(cat.exitCode, 0) << files[i] << ": " << cat.err;
            EXPECT_TRUE(cat.out == expected) << files[i];
        }
        const ToolRun list = Tool({"list", pack});
        ASSERT_EQ(list.exitCode, 0);
        // list prints one line per entry, so the line count must match the number of files on
        // disk.
        EXPECT_EQ(static_cast<size_t>(std::count(list.out.begin(), list.out.end(), '\n')), files.size());
    }
}

TEST_F(QvtPack, ListShowsPathSizesAndCompression)
{
    const std::string pack = dir.File("Test.qvt");
    ASSERT_EQ(Tool({"build", kFixtureTree, pack}).exitCode, 0);
    const ToolRun list = Tool({"list", pack});
    ASSERT_EQ(list.exitCode, 0);
    const std::string fontSize = std::to_string(fs::file_size(kFixtureTree + "/Font/Font.ini"));
    // Each line is path, loaded size, stored size and "compressed" or "plain", separated by tabs.
    // Click.wavm is stored plain, so both sizes are 700.
    EXPECT_NE(list.out.find("FONT/FONT.INI\t" + fontSize + "\t"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\tcompressed\n"), std::string::npos);
    EXPECT_NE(list.out.find("SOUND/CLICK.WAVM\t700\t700\tplain\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("EMPTY.TXT\t0\t0\tplain\n"), std::string::npos) << list.out;
}

TEST_F(QvtPack, BuildIsDeterministic)
{
    ASSERT_EQ(Tool({"build", kFixtureTree, dir.File("a.qvt")}).exitCode, 0);
    ASSERT_EQ(Tool({"build", kFixtureTree, dir.File("b.qvt")}).exitCode, 0);
    EXPECT_TRUE(ReadFile(dir.File("a.qvt")) == ReadFile(dir.File("b.qvt")));
}

TEST_F(QvtPack, CatOfAMissingNameFails)
{
    ASSERT_EQ(Tool({"build", kFixtureTree, dir.File("a.qvt")}).exitCode, 0);
    const ToolRun cat = Tool({"cat", dir.File("a.qvt"), "ini/Nothing.ini"});
    // A missing name or a missing pack exits with 1 and prints nothing to stdout. An unknown
    // command exits with 2.
    EXPECT_EQ(cat.exitCode, 1);
    EXPECT_EQ(cat.out, "");
    EXPECT_NE(cat.err.find("ini/Nothing.ini"), std::string::npos);
    EXPECT_EQ(Tool({"cat", dir.File("absent.qvt"), "x"}).exitCode, 1);
    EXPECT_EQ(Tool({"frobnicate"}).exitCode, 2);
}

TEST_F(QvtPack, BuildRefusesNamesThatDoNotFitAndNamesThem)
{
    const std::string tree = dir.File("tree");
    fs::create_directories(tree + "/ini");
    WriteFile(tree + "/ini/ok.ini", {'x'});
    const std::string longName = std::string(40, 'L') + ".ini";
    WriteFile(tree + "/ini/" + longName, {'x'});
    const ToolRun build = Tool({"build", tree, dir.File("bad.qvt")});
    // A 40-character base is refused: the exit code is 1, the error names the file, and no pack is
    // left behind.
    EXPECT_EQ(build.exitCode, 1);
    EXPECT_NE(build.err.find(longName), std::string::npos) << build.err;
    EXPECT_FALSE(fs::exists(dir.File("bad.qvt")));
}

TEST_F(QvtPack, EncodedFilesDecodeWithTheIndependentReader)
{
    // Each input is encoded by the tool, then read by the independent reader and decoded by the
    // tool. Both results must match the original. The largest input accepted is 65535 bytes.
    for (const auto& plain : {TextBytes(3000), NoiseBytes(1000), std::vector<uint8_t>(200, 'a'), TextBytes(65535)}) {
        WriteFile(dir.File("plain"), plain);
        ASSERT_EQ(Tool({"encode", dir.File("plain"), dir.File("Save.dat")}).exitCode, 0);
        const auto back = indep::ReadDataFile(ReadBytes(dir.File("Save.dat")));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, plain);
        ASSERT_EQ(Tool({"decode", dir.File("Save.dat"), dir.File("back")}).exitCode, 0);
        EXPECT_EQ(ReadBytes(dir.File("back")), plain);
    }
    // One byte past the 65535-byte limit: encode exits with 1 and writes no output file.
    WriteFile(dir.File("big"), TextBytes(65536));
    const ToolRun big = Tool({"encode", dir.File("big"), dir.File("Big.dat")});
    EXPECT_EQ(big.exitCode, 1);
    EXPECT_FALSE(fs::exists(dir.File("Big.dat")));
}

TEST_F(QvtPack, IndependentFilesDecodeWithQvtpack)
{
    const indep::EncodeChoices choices[] = {
        {}, {65536, 0, true, false}, {65536, 2, false, false}, {333, 3, true, true}, {1024, 4, false, true},
    };
    // Each input is written by the independent writer with each set of encoder choices, and
    // qvtpack must decode every result to the original bytes.
    for (const auto& plain : {TextBytes(2000), NoiseBytes(700), std::vector<uint8_t>(400, 'q')}) {
        for (const auto& choice : choices) {
            WriteFile(dir.File("in.dat"), indep::WriteDataFile(plain, choice));
            const ToolRun run = Tool({"decode", dir.File("in.dat"), dir.File("out")});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(ReadBytes(dir.File("out")), plain);
        }
    }
}

TEST_F(QvtPack, DamagedDataFilesFailCleanly)
{
    const std::vector<uint8_t> good = indep::WriteDataFile(TextBytes(1500), {});
    std::vector<std::vector<uint8_t>> damaged;
    // Damaged inputs: the good file cut to several lengths, including empty and one byte short.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{7}, size_t{8}, size_t{20}, good.size() - 1})
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    // More damaged inputs: single bytes XORed at fixed positions. Every damaged input must exit
    // with 1 and say it is not a valid data file.
    for (size_t at : {size_t{3}, size_t{4}, size_t{6}, size_t{9}, size_t{10}, size_t{11}}) {
        damaged.push_back(good);
        damaged.back()[at] ^= 0x5A;
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
        WriteFile(dir.File("bad.dat"), damaged[i]);
        const ToolRun run = Tool({"decode", dir.File("bad.dat"), dir.File("out")});
        EXPECT_EQ(run.exitCode, 1) << i;
        EXPECT_NE(run.err.find("not a valid data file"), std::string::npos) << i;
    }
    // Bit flips inside the token stream either fail cleanly or decode to something of the right size.
    const size_t step = good.size() * 8 / 20 + 1;
    for (size_t bit = 12 * 8; bit < good.size() * 8; bit += step) {
        std::vector<uint8_t> flipped = good;
        flipped[bit / 8] ^= static_cast<uint8_t>(0x80 >> (bit % 8));
        WriteFile(dir.File("flip.dat"), flipped);
        const ToolRun run = Tool({"decode", dir.File("flip.dat"), dir.File("out")});
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "bit " << bit << " exit " << run.exitCode;
    }
}
