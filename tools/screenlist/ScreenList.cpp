// screenlist: prints the game's screen registry as the control list the data generator reads
// (tools/datagen/controls.txt): screenlist > tools/datagen/controls.txt
#include <cstdio>

#include "Game/Screens/ScreenRegistry.h"

int main()
{
    const std::string text = ControlListText();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
