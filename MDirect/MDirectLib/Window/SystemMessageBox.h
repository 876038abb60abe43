// The desktop's message box for the engine's fatal and start-up messages.
#pragma once

namespace pw {

// Makes ShowMessageBox put its message into SDL's modal box when a display exists (stderr gets it
// either way). The engine core links no window system, so the program installs this box first
// thing, before any message can be shown; it stays for the whole run.
void InstallSystemMessageBox();

}  // namespace pw
