// Where the game finds the files it ships with (beside itself, or in the data folder installed
// with it) and where an installed game writes the player's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MDevice/MDeviceLib/Core/Paths.h"
#include "Support/ScopedEnv.h"
#include "Support/TempDir.h"

namespace {

// An installed tree under a temporary folder: the program in games/, its data in the installed
// data folder, the executable folder pointed there for the length of a test.
class InstalledTree {
public:
    InstalledTree()
    {
        std::filesystem::create_directories(ExeDir());
        std::filesystem::create_directories(DataDir());
        pw::SetExecutableDirOverride(ExeDir());
    }
    ~InstalledTree() { pw::SetExecutableDirOverride(""); }

    std::string ExeDir() const { return m_root.File("games"); }
    std::string DataDir() const { return pw::InstalledDataDir(ExeDir()); }
    const pw::test::TempDir& Root() const { return m_root; }

private:
    pw::test::TempDir m_root;
};

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(Paths, InstalledDataFollowsTheDebianGamesLayout)
{
    EXPECT_EQ(pw::InstalledDataDir("/usr/games"), "/usr/share/games/pairwick");
    EXPECT_EQ(pw::InstalledDataDir("/home/ann/.local/games"), "/home/ann/.local/share/games/pairwick");
}

TEST(Paths, ShippedFilesAreFoundBesideTheProgramFirstThenInTheInstalledDataFolder)
{
    InstalledTree tree;
    // Found nowhere: the place a build puts it, so that a refusal names that place.
    EXPECT_EQ(pw::GameDataFile("cur.ani"), tree.ExeDir() + "/cur.ani");
    Touch(tree.DataDir() + "/cur.ani");
    EXPECT_EQ(pw::GameDataFile("cur.ani"), tree.DataDir() + "/cur.ani");
    Touch(tree.ExeDir() + "/cur.ani");
    EXPECT_EQ(pw::GameDataFile("cur.ani"), tree.ExeDir() + "/cur.ani");
}

TEST(Paths, AnInstalledGameNeverWritesIntoItsProgramFolder)
{
    InstalledTree tree;
    pw::test::ScopedEnv xdg("XDG_DATA_HOME", tree.Root().File("data").c_str());
    pw::SetAppFolderName("tilegame");
    // games/ is writable here, as /usr/games is for root: the installed data folder beside it
    // says the game is installed, so the player's files go to the XDG data folder.
    EXPECT_EQ(pw::UserDataDir(), tree.Root().File("data/tilegame"));
    EXPECT_TRUE(std::filesystem::is_directory(tree.Root().File("data/tilegame")));
    // A build or unpacked folder without the installed layout keeps them beside the program.
    std::filesystem::remove_all(tree.DataDir());
    EXPECT_EQ(pw::UserDataDir(), tree.ExeDir());
    pw::SetAppFolderName("");
}

}  // namespace
