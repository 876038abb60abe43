// Pairwick's entry point: the command line, the device, the cursor, the application, the main loop.
#include <cstdio>
#include <string>

#include "Game/App/CommandLine.h"
#include "Game/App/GameApp.h"
#include "Game/App/SettingsFile.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/InstanceLock.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Device/TerminationSignals.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"
#include "MDirect/MDirectLib/Window/SystemMessageBox.h"

namespace {
// The folder of the player's files and the logs inside the XDG folders.
constexpr const char* kAppFolderName = "pairwick";
constexpr int kIconId = 107;
constexpr int kPackFileSys = 1;
constexpr int kPackOpenFlag = 0;
constexpr int kGdiFlag = 0;
constexpr const char* kCursorFile = "cur.ani";
// The built-in pointer used when the cursor file cannot be read.
constexpr const char* kFallbackCursor = "130";
constexpr int kFromFile = 1;
constexpr int kFromResource = 0;
// The exit code of a copy that found another one running on the same files.
constexpr int kAlreadyRunningExit = 1;
// The exit code of a start that failed before the game could run (no window, no display).
constexpr int kStartFailedExit = 1;

// A start that fails quietly looks to the player like a program that never started; the
// details are in the log the failing step wrote.
int StartFailed(const char* what)
{
    std::string where = pw::LogDir();
    if (where.empty()) where = "the current folder";
    pw::ShowMessageBox(pw::kGameName,
                       pw::Format("Pairwick cannot start: %s. The log in %s says why.", what, where.c_str()));
    return kStartFailedExit;
}

// Two copies on the same files would overwrite each other's saved game and best times: the
// second one says so and leaves before it opens a window or writes anything.
bool ClaimUserFiles(pw::InstanceLock& lock)
{
    const std::string folder = pw::UserDataDir();
    switch (lock.Acquire(folder)) {
    case pw::InstanceLock::Result::HeldElsewhere:
        pw::ShowMessageBox(pw::kGameName,
                           pw::Format("Pairwick is already running with its files in %s.", folder.c_str()));
        return false;
    case pw::InstanceLock::Result::Unavailable:
        // Nothing can be written there, so no file needs guarding; the game tells the player
        // that nothing will be saved.
        LogError("No lock file can be made in %s; a second copy would not be stopped", folder.c_str());
        return true;
    case pw::InstanceLock::Result::Acquired: break;
    }
    return true;
}
// A logout or shutdown sends a termination signal and kills what is left a few seconds later:
// the game must have saved and gone by then.
constexpr int kTerminationGraceMs = 1800;
}  // namespace

int main(int argc, char** argv)
{
    pw::SetAppFolderName(kAppFolderName);
    pw::InstallSystemMessageBox();
    // Help, version and refusals are answered before anything opens a window or touches a file.
    const pw::CommandLine commandLine = pw::ParseCommandLine(argc, argv);
    if (commandLine.action != pw::StartAction::Play) {
        return pw::RunCommandLineAction(commandLine, argc > 0 ? argv[0] : nullptr, stdout, stderr);
    }
    pw::InstanceLock userFilesLock;
    if (!ClaimUserFiles(userFilesLock)) {
        return kAlreadyRunningExit;
    }
    // Before SDL starts, so that nothing else claims the signals.
    pw::TerminationSignals signals;
    signals.Install(kTerminationGraceMs);
    MDevice* pDevice = GetMDevice();
    pDevice->GetWindowSys()->SetFullScreenOverride(pw::FullScreenOverride(commandLine.mode));
    CGameApp& app = CGameApp::Instance();
    if (!pDevice->Init(nullptr, pw::kGameName, kIconId, &app, pw::kFrameIntervalMs, kPackFileSys, kPackOpenFlag,
                       kGdiFlag)) {
        return StartFailed("its window, display or data could not be opened");
    }
    WindowSys* pWindowSys = pDevice->GetWindowSys();
    pWindowSys->WatchTerminationSignals(&signals);
    if (signals.Requested() != 0) {
        // Asked to end while starting: nothing has been played, so nothing needs saving.
        pWindowSys->WatchTerminationSignals(nullptr);
        return 0;
    }
    // Beside the program or in its installed data folder, wherever it was started from.
    if (!pWindowSys->LoadCursor(pw::GameDataFile(kCursorFile).c_str(), kFromFile)) {
        pWindowSys->LoadCursor(kFallbackCursor, kFromResource);
    }
    const bool started = app.Init(pDevice) != 0;
    if (started) {
        pDevice->Run();
    }
    app.Shutdown();
    // The window system outlives this function (the device is static); the signals do not.
    pWindowSys->WatchTerminationSignals(nullptr);
    return started ? 0 : StartFailed("the game could not be set up");
}
