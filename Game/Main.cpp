// Pairwick's entry point: the command line, the device, the cursor, the application, the main loop.
#include <cstdio>

#include "Game/App/CommandLine.h"
#include "Game/App/GameApp.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"

namespace {
constexpr const char* kAppName = "Pairwick";
constexpr int kIconId = 107;
constexpr int kFrameIntervalMs = 60;
constexpr int kPackFileSys = 1;
constexpr int kPackOpenFlag = 0;
constexpr int kGdiFlag = 0;
constexpr const char* kCursorFile = "cur.ani";
// The built-in pointer used when the cursor file cannot be read.
constexpr const char* kFallbackCursor = "130";
constexpr int kFromFile = 1;
constexpr int kFromResource = 0;
}  // namespace

int main(int argc, char** argv)
{
    // Help, version and refusals are answered before anything opens a window or touches a file.
    const pw::CommandLine commandLine = pw::ParseCommandLine(argc, argv);
    if (commandLine.action != pw::StartAction::Play) {
        return pw::RunCommandLineAction(commandLine, argc > 0 ? argv[0] : nullptr, stdout, stderr);
    }
    MDevice* pDevice = GetMDevice();
    pDevice->GetWindowSys()->SetFullScreenOverride(pw::FullScreenOverride(commandLine.mode));
    CGameApp& app = CGameApp::Instance();
    if (!pDevice->Init(nullptr, kAppName, kIconId, &app, kFrameIntervalMs, kPackFileSys, kPackOpenFlag, kGdiFlag)) {
        return 0;
    }
    WindowSys* pWindowSys = pDevice->GetWindowSys();
    // Beside the program or in its installed data folder, wherever it was started from.
    if (!pWindowSys->LoadCursor(pw::GameDataFile(kCursorFile).c_str(), kFromFile)) {
        pWindowSys->LoadCursor(kFallbackCursor, kFromResource);
    }
    if (app.Init(pDevice)) {
        pDevice->Run();
    }
    app.Shutdown();
    return 0;
}
