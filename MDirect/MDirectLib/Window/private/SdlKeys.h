// SDL's keys in the engine's virtual-key codes (VirtualKeys.h), both ways.
#pragma once

namespace pw {

// The virtual key of an SDL scancode, 0 when the engine has no code for it.
int VirtualKeyFromScancode(int scancode);
// The virtual key of a key as SDL reports it: its keycode (what it means in the current layout)
// and its scancode (where it sits).
int VirtualKeyFromKey(int keycode, int scancode);
// The SDL scancodes that make the virtual key count as down (both Shift keys for kVkShift, and
// so on); fills at most two, returns how many.
int ScancodesFromVirtualKey(int virtualKey, int scancodes[2]);

}  // namespace pw
