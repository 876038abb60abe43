// The screen registry and the control list the data generator reads: the list is the registry's
// current output, and each table names a control once and the window's own section by the window's name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Game/Screens/ScreenRegistry.h"

namespace {

TEST(ControlList, IsWhatTheRegistryPrints)
{
    const std::string path = std::string(PAIRWICK_SOURCE_DIR) + "/tools/datagen/controls.txt";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(committed.str(), ControlListText())
        << "the screen tables changed: build the screenlist tool and run build/screenlist > " << path;
}

TEST(ScreenRegistry, NamesEachControlOnceAndTheOwnSectionByTheWindowName)
{
    std::set<std::string> windows;
    for (const ScreenInfo& screen : GameScreens()) {
        EXPECT_TRUE(windows.insert(screen.window).second) << screen.window;
        std::set<std::string> names;
        for (const ControlInfo& control : screen.controls) {
            EXPECT_TRUE(names.insert(control.name).second) << screen.window << "." << control.name;
            if (control.kind == ControlKind::Window) {
                EXPECT_STREQ(control.name, screen.window);
            }
        }
    }
}

}  // namespace
