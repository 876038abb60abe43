// The end-to-end harness: the real application object on a real device with the memory display,
// silent audio, the fake clock and the real resource pack; mouse events and close requests go
// through the window system and the input dispatcher, frames through the device's loop.
#pragma once

#include <memory>
#include <string>

#include "../Platform/FakeEventSource.h"
#include "Game/App/GameApp.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Device/MSimpleDevice.h"
#include "Support/TempDir.h"

class CGuiWnd;
class GameLayer_Game;
class GameLayer_Login;
class GameSetWnd;
class GameSceneWnd;

namespace pw::test {

class EndToEndHarness {
public:
    // Frames the harness runs at most while waiting for something (a dialog's fade, say).
    static constexpr int kWaitFrames = 200;
    // Real time the loading worker may take before a test gives up on it.
    static constexpr int kLoadTimeoutMs = 60000;

    // A temporary user folder holding the pack; nothing runs until Start.
    EndToEndHarness();
    ~EndToEndHarness();

    // A fresh device and application over the same user folder (settings, saves and best times
    // of an earlier run stay); waits for the loading worker to finish unless told not to.
    void Start(bool bWaitForLoading = true);
    // The application lets go, the device shuts down (as when the program ends).
    void Stop();
    bool IsRunning() const { return m_pDevice != nullptr; }

    // Runs n frames through the device's loop (the fake clock moves 60 ms each).
    void Frames(int n);
    // Left click at a point of the 800x600 screen: press, release, then a frame.
    void Click(int x, int y);
    void ClickCentre(const CGuiWnd& control);
    void MoveMouse(int x, int y);
    // Typed text, as SDL delivers it to the window while a text field has the focus, then a frame.
    void Type(const std::string& text);
    // The window's close request, as the window manager sends it. True when the window closed.
    bool RequestClose();

    // Start -> loading done -> Play: the setup screen is current.
    void ToSetup();
    // From the setup screen, Start (closing the rules when they open): a game is running.
    void StartGameFromSetup();

    CGameApp& App() { return *m_pApp; }
    MSimpleDevice& Device() { return *m_pDevice; }
    pw::FakeClock& Clock() { return m_Clock; }
    const TempDir& UserDir() const { return m_UserDir.Dir(); }
    int CurrentLayer() const;
    GameLayer_Login* Login() const;
    GameLayer_Game* Game() const;
    GameSetWnd* SetWnd() const;
    GameSceneWnd* SceneWnd() const;
    // A value of section "APP"/"Sound" of the settings file, or the sentinel when missing.
    int Setting(const char* section, const char* key) const;
    // The memory display's picture: how many of its pixels differ from the first one.
    int DistinctPixelCount() const;

private:
    ScopedUserDir m_UserDir;
    pw::FakeClock m_Clock{1000};
    FakeEventSource m_Events{m_Clock};
    std::unique_ptr<MSimpleDevice> m_pDevice;
    std::unique_ptr<CGameApp> m_pApp;
    bool m_bWindowOpen = false;
};

}  // namespace pw::test
