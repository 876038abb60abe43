// The device: start-up and shut-down order, the frame loop, and the services it hands out.
#include "MDevice/MDeviceLib/Device/MSimpleDevice.h"

#include <string>

#include "MDevice/MDeviceLib/Animation/private/MGameAnimates.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Device/MApplication.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDirect/MDirectLib/Display/MDDraw.h"

MDevice* GetMDevice()
{
    static MSimpleDevice device;
    return &device;
}

MSimpleDevice::MSimpleDevice() = default;

MSimpleDevice::~MSimpleDevice()
{
    // Reaching the destructor from inside the loop means the process is exiting from within a
    // frame (a fatal error, or Xlib ending the process when the display connection broke). The
    // display may be gone then, and tearing the window down would wait on it forever; the
    // system reclaims everything anyway, so the members only forget their platform objects.
    if (m_bInLoop) {
        if (MDDraw* display = m_Graphics.GetDisplay()) display->AbandonPlatform();
        m_WindowSys.AbandonPlatform();
        return;
    }
    Shutdown();
}

int MSimpleDevice::Init(void* instance, const char* appName, int iconId, MApplication* application, int frameIntervalMs,
                        int fileSysType, int packOpenFlag, int gdiFlag)
{
    m_pApplication = application;
    if (!m_WindowSys.Init(this, instance, appName, iconId, application)) {
        LogError("device: the window could not be created");
        return 0;
    }
    void* window = m_bMemoryDisplay ? nullptr : m_WindowSys.GetHwnd();
    if (!m_Graphics.Init(this, window, pw::kFrameWidth, pw::kFrameHeight, gdiFlag, m_WindowSys.IsFullScreen())) {
        LogError("device: the display could not be started");
        return 0;
    }
    m_InputSys.Init(&m_WindowSys, application);
    const std::string packName = std::string(appName ? appName : "") + ".qvt";
    if (!OpenFileSys(fileSysType, packName.c_str(), packOpenFlag)) return 0;
    // The game runs silently when sound cannot start.
    m_SoundSys.Init(m_pFile.get(), appName);
    SetFrameInterval(frameIntervalMs);
    m_Pacer.Reset(frameIntervalMs);
    return 1;
}

MFile* MSimpleDevice::GetMFile() { return m_pFile.get(); }

int MSimpleDevice::OpenFileSys(int fileSysType, const char* packName, int openFlag)
{
    // The INI store must not keep reading through a file system that is about to go.
    if (m_pFile) {
        m_IniFile.SetMFile(nullptr);
        m_pFile->Close();
    }
    m_pFile = CreateFileSys(fileSysType);
    if (!m_pFile) return 0;
    if (!m_pFile->Open(packName, openFlag)) return 0;
    m_IniFile.SetMFile(m_pFile.get());
    return 1;
}

void MSimpleDevice::SetFrameInterval(int ms)
{
    m_Pacer.SetInterval(ms);
    m_Graphics.SetFrameInterval(ms);
}

void MSimpleDevice::Run()
{
    m_bInLoop = true;
    pw::DebugOutput("device: the frame loop runs\n");
    while (Step()) {
    }
    m_bInLoop = false;
    Shutdown();
}

bool MSimpleDevice::Step()
{
    int frames = FramesPerWake();
    const unsigned long eventsBefore = m_WindowSys.GetHandledEventCount();
    if (!m_WindowSys.PumpMessages(m_Pacer.MsUntilDue(frames))) return false;
    // Input is answered by the next due frame, as on a screen that moves.
    if (m_WindowSys.GetHandledEventCount() != eventsBefore) {
        m_bScreenStill = false;
        frames = 1;
    }
    for (int due = m_Pacer.DueFrames(frames); due > 0; --due) RunFrame();
    return true;
}

int MSimpleDevice::FramesPerWake() const
{
    // A screen left standing still costs mostly the wakes themselves, so while nothing moves the
    // loop sleeps through two intervals and runs both frames on waking. Every frame still runs
    // with its interval of game time; a change that comes by itself (a timer, an animation's
    // next step) shows at most one interval later, and the screen moving again ends it. A frame
    // already due (the last one took long) is not put off: it runs at once and alone, so missed
    // intervals are still never made up.
    return m_bScreenStill && m_Pacer.MsUntilDue() > 0 ? 2 : 1;
}

void MSimpleDevice::RunFrame()
{
    m_Pacer.BeginFrame();
    m_Graphics.BeginFrame();
    if (m_pApplication) m_pApplication->OnFrame();
    m_Graphics.Present();
    m_bScreenStill = m_Graphics.WasLastFrameUnchanged();
    m_InputSys.Poll();
    m_SoundSys.Update();
    m_Pacer.EndFrame();
}

void MSimpleDevice::Shutdown()
{
    if (m_pFile) {
        m_pFile->Close();
        m_pFile.reset();
    }
    m_Graphics.Shutdown();
    m_IniFile.ClearAll();
    m_InputSys.Clear();
    m_SoundSys.Release();
    // The display's renderer drew into the window, so the window goes after it.
    m_WindowSys.DestroyPlatformWindow();
}

MGameAnimates* MSimpleDevice::CreateGameAnimates(const char* scriptFile, const char* section)
{
    MGameAnimates* pGameAnimates = new MGameAnimates(this);
    pGameAnimates->Load(&m_IniFile, &m_Graphics, scriptFile, section);
    return pGameAnimates;
}

int MSimpleDevice::ChangeDisplayMode() { return m_Graphics.ChangeDisplayMode(); }

void MSimpleDevice::UpdateWindowRect() { m_Graphics.UpdateWindowRect(); }

void MSimpleDevice::OnSoundActivate(int active) { m_SoundSys.OnActivate(active); }
