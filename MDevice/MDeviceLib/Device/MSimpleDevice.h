// The engine root: owns every engine service, starts and stops them in order, runs the frame loop.
#pragma once

#include <memory>

#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Device/FramePacer.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Graphics/MSimpleGraphics.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "MDevice/MDeviceLib/Input/MInputSys.h"
#include "MDevice/MDeviceLib/Sound/MSimpleSoundSys.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"

class MFileBase;

class MSimpleDevice : public MDevice, public MWindowHost {
public:
    MSimpleDevice();
    // Runs Shutdown (unless the process is exiting from inside Run), then the members go in
    // reverse order.
    ~MSimpleDevice() override;
    MSimpleDevice(const MSimpleDevice&) = delete;
    MSimpleDevice& operator=(const MSimpleDevice&) = delete;

    // Starts, in order: window, graphics (800x600), input, file system ("<appName>.qvt" for the
    // pack), sound (its failure is tolerated). Returns 1, or 0 at the first step that fails,
    // leaving the earlier steps in place.
    int Init(void* instance, const char* appName, int iconId, MApplication* application, int frameIntervalMs,
             int fileSysType, int packOpenFlag, int gdiFlag) override;
    MGraphics* GetGraphics() override { return &m_Graphics; }
    MFile* GetMFile() override;
    MIniFile* GetIniFile() override { return &m_IniFile; }
    MInputSys* GetInputSys() override { return &m_InputSys; }
    WindowSys* GetWindowSys() override { return &m_WindowSys; }
    MSoundSys* GetSoundSys() override { return &m_SoundSys; }
    // Pumps events and runs frames until the window is gone, then Shutdown.
    void Run() override;
    // Type 0: the folder file system, any other: the resource pack. 1 when opened.
    int OpenFileSys(int fileSysType, const char* packName, int openFlag) override;
    // Game time in ms: the frame interval times the frames run since Init.
    int GetTime() override { return m_Pacer.GetGameTime(); }
    MGameAnimates* CreateGameAnimates(const char* scriptFile, const char* section) override;
    // Takes effect from the next due check; the frame clock restarts now.
    void SetFrameInterval(int ms) override;

    int GetFrameInterval() const { return m_Pacer.GetInterval(); }
    // Closes the file system, releases graphics, empties the INI cache, drops input
    // registrations, releases sound, then frees the window. Running it twice is harmless.
    void Shutdown();

    // One turn of the loop: pump events (waiting until the next frame is due, or while the
    // window is inactive until an event comes), then the frames that are due: one, or two
    // while the screen stands still. false once the window is gone. Run repeats it; tests call
    // it directly.
    bool Step();
    // One frame: OnFrame, Present, key poll, sound update, game time.
    void RunFrame();
    // The frames one wake runs: 2 while the screen stands still, else 1.
    int FramesPerWake() const;

    // Before Init: show frames in memory instead of the window (tests, headless runs), and take
    // window events from this source instead of the desktop's.
    void UseMemoryDisplay(bool memory) { m_bMemoryDisplay = memory; }
    void SetEventSource(pw::MEventSource* source) { m_WindowSys.SetEventSource(source); }
    MSimpleGraphics& GetSimpleGraphics() { return m_Graphics; }

    // MWindowHost
    int ChangeDisplayMode() override;
    void UpdateWindowRect() override;
    void OnSoundActivate(int active) override;

private:
    MSimpleGraphics m_Graphics;
    WindowSys m_WindowSys;
    std::unique_ptr<MFileBase> m_pFile;
    MIniFile m_IniFile;
    MInputSys m_InputSys;
    MSimpleSoundSys m_SoundSys;
    MApplication* m_pApplication = nullptr;
    MFramePacer m_Pacer;
    bool m_bScreenStill = false;  // the last frame changed nothing on screen
    bool m_bMemoryDisplay = false;
    bool m_bInLoop = false;
};
