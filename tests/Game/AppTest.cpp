// The application's own pieces: the settings (AutoHint, ShowRules), the "more games" launcher
// (an argument vector, no shell), mouse codes to layer events and the factory's fatal type.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "Game/App/GameApp.h"
#include "Game/App/GameFactory.h"
#include "Game/App/GameServices.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/Input/MInputSys.h"
#include "Support/FatalCatcher.h"
#include "Support/TempDir.h"

namespace {

// Each test gets its own ScopedUserDir, and Settings replaces the Pairwick.ini inside it with the
// given text, so every case starts from exactly the file it names.
class AppSettingsTest : public ::testing::Test {
protected:
    void Settings(const std::string& text) { userDir.Dir().Write("Pairwick.ini", text); }
    pw::test::ScopedUserDir userDir;
};

TEST_F(AppSettingsTest, MissingSectionMeansOnAndAnyNonZeroValueIsOn)
{
    struct Case {
        const char* file;
        int autoHint;
        int showRules;
    };
    // Neither an empty file nor one without an [APP] section sets anything, so both values read 1.
    // A non-zero value is read as 1, not kept: AutoHint=5 gives 1 and ShowRules=-2 gives 1, while
    // 0 gives 0.
    const Case cases[] = {
        {"", 1, 1},
        {"[Sound]\nSoundVolume=3\n", 1, 1},
        {"[APP]\nAutoHint=5\nShowRules=0\n", 1, 0},
        {"[APP]\nAutoHint=0\nShowRules=-2\n", 0, 1},
    };
    // Each case rewrites the file and builds a fresh CGameApp, so no value can carry over from the
    // case before; the file text labels any failure.
    for (const Case& c : cases) {
        Settings(c.file);
        CGameApp app;
        app.ReadSettings();
        EXPECT_EQ(c.autoHint, app.GetAutoHint()) << c.file;
        EXPECT_EQ(c.showRules, app.GetShowRules()) << c.file;
    }
}

// The setters write Pairwick.ini with no separate save call. This is checked twice: by reading the
// file directly, and by a second app that reads its settings afresh.
TEST_F(AppSettingsTest, SettersStoreAtOnce)
{
    CGameApp app;
    app.SetAutoHint(0);
    app.SetShowRules(0);
    // Starts at 1, so a read that leaves value untouched cannot pass as the stored 0.
    int value = 1;
    ASSERT_EQ(1, ReadSettingInt("Pairwick.ini", "APP", "AutoHint", value));
    EXPECT_EQ(0, value);
    ASSERT_EQ(1, ReadSettingInt("Pairwick.ini", "APP", "ShowRules", value));
    EXPECT_EQ(0, value);
    CGameApp next;
    next.ReadSettings();
    EXPECT_EQ(0, next.GetAutoHint());
    EXPECT_EQ(0, next.GetShowRules());
}

// With no MoreGamesURL in the settings, OpenMoreGames starts no process and the pid stays 0.
TEST_F(AppSettingsTest, MoreGamesOpensNothingWithoutAnAddress)
{
    CGameApp app;
    app.OpenMoreGames();
    EXPECT_EQ(0, app.GetMoreGamesPid());
}

TEST_F(AppSettingsTest, MoreGamesHandsTheAddressToXdgOpenAsOneArgumentWithoutAShell)
{
    // A stand-in xdg-open that records its arguments, one per line.
    const std::string record = userDir.Dir().File("args.txt");
    // The script prints each argument on its own line into args.txt. The URL holds a space and a
    // semicolon: split into words, it would give more than one line, and passed to a shell, "touch
    // pwned" would create the file pwned.
    userDir.Dir().Write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\n");
    ASSERT_EQ(0, ::chmod(userDir.Dir().File("xdg-open").c_str(), 0755));
    const std::string url = "https://example.invalid/a b;touch pwned";
    Settings("[APP]\nMoreGamesURL=" + url + "\n");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The script's directory goes first on PATH so it is found before any system xdg-open. PATH is
    // put back as soon as OpenMoreGames returns.
    setenv("PATH", (userDir.Dir().Path() + ":" + oldPath).c_str(), 1);
    CGameApp app;
    EXPECT_EQ(url, app.GetMoreGamesUrl());
    app.OpenMoreGames();
    setenv("PATH", oldPath.c_str(), 1);
    const int pid = app.GetMoreGamesPid();
    ASSERT_GT(pid, 0);
    int status = 0;
    // Reaping the child also waits until the script has finished writing args.txt, before the file
    // is read.
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_EQ(url + "\n", userDir.Dir().Read("args.txt"));
    EXPECT_FALSE(std::ifstream(userDir.Dir().File("pwned")).good());
}

TEST(AppInputTest, MouseCodesBecomeLayerEventsAndOthersNone)
{
    // Move, left down, left up and right down map to 0 to 3. Right up and any other code, here
    // 255, 261 and -1, give -1.
    const std::pair<int, int> table[] = {
        {kMouseMove, 0},     {kMouseLeftDown, 1}, {kMouseLeftUp, 2}, {kMouseRightDown, 3},
        {kMouseRightUp, -1}, {255, -1},           {261, -1},         {-1, -1},
    };
    for (const auto& [code, event] : table) {
        EXPECT_EQ(event, CGameApp::LayerEventOf(code)) << code;
    }
    // Before Init there is nothing to route to, and nothing breaks.
    CGameApp app;
    app.OnMouse(kMouseLeftDown);
    app.OnFrame();
    // Even on an app that was never initialised, OnClose returns 1.
    EXPECT_EQ(1, app.OnClose());
}

TEST(AppFactoryTest, UnknownLayerTypeIsAFatalAssertion)
{
    // Neither -1 nor 3 names a type the factory builds. Both CreateLayer and CreateWnd must end in
    // the fatal ASSERT(0), and its message is searched for that text.
    for (int type : {-1, 3}) {
        const GameServices services = GameServices::FromInstances();
        EXPECT_NE(std::string::npos,
                  pw::test::ExpectFatal([&] { GameFactory::CreateLayer(type, services); }).find("ASSERT(0)"));
        EXPECT_NE(std::string::npos,
                  pw::test::ExpectFatal([&] { GameFactory::CreateWnd(type, services); }).find("ASSERT(0)"));
    }
}

}  // namespace
