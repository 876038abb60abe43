// The folder file system: loading whatever the name's case, saving, existence and buffer hand-over.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "MDevice/MDeviceLib/File/private/MFolderFileSys.h"
#include "Support/TempDir.h"

namespace {

// Runs a test inside a folder, as the game runs inside its own.
class InFolder {
public:
    // Changes the working directory for the object's lifetime and restores the previous one on
    // destruction. Declared after the TempDir, it is destroyed first, so the old directory is back
    // before the TempDir goes.
    explicit InFolder(const std::string& path) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~InFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

}  // namespace

TEST(FolderFileSys, LoadsFilesWhateverTheCaseOrSeparatorOfTheName)
{
    pw::test::TempDir dir;
    std::filesystem::create_directories(dir.File("ini/gui"));
    dir.Write("ini/gui/MenumWnd.ini", "[A]\r\nx=1\r\n");
    // Relative names resolve from the working directory, so the test moves into the folder first.
    InFolder in(dir.Path());
    std::unique_ptr<MFileBase> files = CreateFileSys(kFolderFileSys);
    EXPECT_EQ(files->Open("ignored", 0), 1);
    // Upper case and backslash separators must reach the same file as the exact name.
    for (const char* name : {"ini/gui/MenumWnd.ini", "INI/GUI/MENUMWND.INI", "ini\\gui\\menumwnd.ini"}) {
        unsigned char* data = nullptr;
        int size = 0;
        ASSERT_EQ(files->LoadFile(name, &data, &size), 1) << name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), static_cast<size_t>(size)), "[A]\r\nx=1\r\n");
        EXPECT_EQ(files->IsFileExist(name), 1);
    }
    unsigned char* data = nullptr;
    int size = 0;
    EXPECT_EQ(files->LoadFile("ini/missing.ini", &data, &size), 0);
    // A name that matches a folder must not load.
    EXPECT_EQ(files->LoadFile("ini", &data, &size), 0) << "a folder is not a file";
    EXPECT_EQ(files->IsFileExist("nothing"), 0);
}

TEST(FolderFileSys, SavesIntoTheExistingFileOrANewOne)
{
    pw::test::TempDir dir;
    std::filesystem::create_directories(dir.File("Ini"));
    dir.Write("Ini/Options.ini", "old");
    InFolder in(dir.Path());
    MFolderFileSys files;
    EXPECT_EQ(files.SaveFile("INI/OPTIONS.INI", "new", 3), 1);
    EXPECT_EQ(dir.Read("Ini/Options.ini"), "new");
    EXPECT_EQ(files.SaveFile("Fresh.txt", "abc", 3), 1);
    EXPECT_EQ(dir.Read("Fresh.txt"), "abc");
    EXPECT_EQ(files.SaveFile(dir.File("Abs.txt").c_str(), "z", 1), 1) << "absolute paths are used as they are";
    EXPECT_EQ(dir.Read("Abs.txt"), "z");
    // A missing folder is not created.
    EXPECT_EQ(files.SaveFile("nofolder/x.txt", "abc", 3), 0);
}

TEST(FolderFileSys, TakenOverBufferSurvivesTheNextLoad)
{
    pw::test::TempDir dir;
    dir.Write("a.txt", "first");
    dir.Write("b.txt", "second");
    MFolderFileSys files;
    unsigned char* first = nullptr;
    int size = 0;
    ASSERT_EQ(files.LoadFile(dir.File("a.txt").c_str(), &first, &size), 1);
    // After FreeFileData(0) the test owns the first buffer. It must still hold its bytes after the
    // next load, and it is freed here with delete[].
    files.FreeFileData(0);
    unsigned char* second = nullptr;
    ASSERT_EQ(files.LoadFile(dir.File("b.txt").c_str(), &second, &size), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(first), 5), "first");
    delete[] first;
    files.Close();
}
