// The desktop's message box is what the engine's messages go to once the program installs it.
#include <gtest/gtest.h>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDirect/MDirectLib/Window/SystemMessageBox.h"

namespace {

TEST(SystemMessageBox, BecomesTheBoxTheEngineShowsItsMessagesIn)
{
    const pw::MessageBoxHandler before = pw::SetMessageBoxHandler(nullptr);
    pw::InstallSystemMessageBox();
    // Without a display (the dummy driver) the box is not shown and the call returns at once.
    pw::ShowMessageBox("Pairwick", "headless");
    const pw::MessageBoxHandler installed = pw::SetMessageBoxHandler(before);
    EXPECT_NE(installed, nullptr);
}

}  // namespace
