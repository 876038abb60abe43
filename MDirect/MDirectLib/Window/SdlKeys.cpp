// The mapping between SDL scancodes and the engine's virtual-key codes.
#include "MDirect/MDirectLib/Window/private/SdlKeys.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include "MDevice/MDeviceLib/Input/VirtualKeys.h"

namespace pw {

namespace {

struct KeyPair {
    int virtualKey;
    SDL_Scancode first;
    SDL_Scancode second;
};

// Keys other than letters, digits and function keys.
constexpr KeyPair kNamedKeys[] = {
    {kVkBack, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN}, {kVkTab, SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN},
    {kVkReturn, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}, {kVkShift, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    {kVkControl, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},    {kVkMenu, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
    {kVkPause, SDL_SCANCODE_PAUSE, SDL_SCANCODE_UNKNOWN},    {kVkEscape, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    {kVkSpace, SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},    {kVkPrior, SDL_SCANCODE_PAGEUP, SDL_SCANCODE_UNKNOWN},
    {kVkNext, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_UNKNOWN},  {kVkEnd, SDL_SCANCODE_END, SDL_SCANCODE_UNKNOWN},
    {kVkHome, SDL_SCANCODE_HOME, SDL_SCANCODE_UNKNOWN},      {kVkLeft, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    {kVkUp, SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},          {kVkRight, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    {kVkDown, SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},      {kVkInsert, SDL_SCANCODE_INSERT, SDL_SCANCODE_UNKNOWN},
    {kVkDelete, SDL_SCANCODE_DELETE, SDL_SCANCODE_UNKNOWN},
};

}  // namespace

int VirtualKeyFromScancode(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return kVkF1 + (scancode - SDL_SCANCODE_F1);
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.first == scancode || (pair.second != SDL_SCANCODE_UNKNOWN && pair.second == scancode)) {
            return pair.virtualKey;
        }
    }
    return 0;
}

int VirtualKeyFromKey(int keycode, int scancode)
{
    // A shortcut names a letter, so a letter key counts as the letter it types: Ctrl+A is
    // where the player's layout has A (AZERTY, Dvorak), not where a US keyboard has it.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    const int positional = VirtualKeyFromScancode(scancode);
    // A key at a US letter position that types some other ASCII character (AZERTY's comma
    // where US has M) is not that letter. One typing a letter of another script (Cyrillic,
    // Greek) keeps its position's letter, as such layouts' shortcuts do.
    const bool letterPosition = positional >= 'A' && positional <= 'Z';
    if (letterPosition && keycode > 0 && keycode < 0x80) return 0;
    return positional;
}

int ScancodesFromVirtualKey(int virtualKey, int scancodes[2])
{
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        scancodes[0] = SDL_SCANCODE_A + (virtualKey - 'A');
        return 1;
    }
    if (virtualKey >= '1' && virtualKey <= '9') {
        scancodes[0] = SDL_SCANCODE_1 + (virtualKey - '1');
        return 1;
    }
    if (virtualKey == '0') {
        scancodes[0] = SDL_SCANCODE_0;
        return 1;
    }
    if (virtualKey >= kVkF1 && virtualKey <= kVkF12) {
        scancodes[0] = SDL_SCANCODE_F1 + (virtualKey - kVkF1);
        return 1;
    }
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.virtualKey != virtualKey) continue;
        scancodes[0] = pair.first;
        if (pair.second == SDL_SCANCODE_UNKNOWN) return 1;
        scancodes[1] = pair.second;
        return 2;
    }
    return 0;
}

}  // namespace pw
