// The end-to-end harness: the real application object on a real device with the memory display,
// silent audio, the fake clock and the real resource pack; mouse events and close requests go
// through the window system and the input dispatcher, frames through the device's loop. Events
// either come from a scripted queue or are pushed into SDL's own queue and taken from there by
// the program's SDL event source, so that what SDL really reports for an action is what the
// game sees.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Game/App/GameApp.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Device/MSimpleDevice.h"
#include "Support/FakeEventSource.h"
#include "Support/SdlTestEvents.h"
#include "Support/TempDir.h"

class BlockBord;
class CBlock;
class CGuiDialog;
class CGuiWnd;
class GameLayer_Game;
class GameLayer_Login;
class GameSetWnd;
class GameSceneWnd;

namespace pw::test {

// Where the harness's events come from.
enum class EventPath {
    Scripted,  // the scripted queue: the window system's events exactly as written
    Sdl,       // SDL's queue, through the program's SDL event source
};

class EndToEndHarness {
public:
    // Frames the harness runs at most while waiting for something (a dialog's fade, say).
    static constexpr int kWaitFrames = 200;
    // Real time the loading worker may take before a test gives up on it.
    static constexpr int kLoadTimeoutMs = 60000;

    // A temporary user folder holding the pack; nothing runs until Start. By default the events
    // take the path that PAIRWICK_E2E_EVENTS names ("sdl" or scripted), so a whole suite can
    // run both ways.
    explicit EndToEndHarness(EventPath path = DefaultEventPath());
    static EventPath DefaultEventPath();
    ~EndToEndHarness();

    // A fresh device and application over the same user folder (settings, saves and best times
    // of an earlier run stay); waits for the loading worker to finish unless told not to.
    void Start(bool bWaitForLoading = true);
    // The application lets go, the device shuts down (as when the program ends).
    void Stop();
    bool IsRunning() const { return m_pDevice != nullptr; }

    // Runs n frames through the device's loop (the fake clock moves 60 ms each); one more when
    // the last wake, on a still screen, runs two.
    void Frames(int n);
    // Left click at a point of the 800x600 screen: press, release, then a frame.
    void Click(int x, int y);
    void ClickCentre(const CGuiWnd& control);
    void MoveMouse(int x, int y);
    // The left button pressed or released at a point, then a frame (for drags).
    void PressMouse(int x, int y);
    void ReleaseMouse(int x, int y);
    // Typed text, as SDL delivers it to the window while a text field has the focus, then a frame.
    void Type(const std::string& text);
    // A key pressed and released (an engine key code), then a frame.
    void PressKey(int virtualKey);
    // A key pressed and released as SDL reports it (what it means in the layout, where it sits,
    // the modifiers held), without a frame: several keys can go into one frame.
    void PressKey(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod = KMOD_NONE);
    // One click on the window's close box (through SDL: its window close and its quit). True
    // when the window closed.
    bool RequestClose();
    // What a termination signal (SIGTERM, SIGINT, SIGHUP) makes the program post. True when the
    // window closed.
    bool RequestTerminate();
    // The window loses the keyboard focus (another window is picked) and gets it back, as SDL
    // reports it; then a frame. An inactive window runs no frames, so both come together.
    void LoseAndRegainFocus();
    // The window takes a new size, as when the player drags its border (SDL reports the change
    // in its queue), then a frame.
    void ResizeWindow(int width, int height);
    EventPath GetEventPath() const { return m_Path; }

    // Start -> loading done -> Play: the setup screen is current.
    void ToSetup();
    // From the setup screen, Start (closing the rules when they open): a game is running.
    void StartGameFromSetup();
    // Frames until a winnable deal searched across frames has begun its game.
    void WaitDealt();
    // Frames (at most the given number, while the program runs) until pred holds; whether it does.
    template <class Pred>
    bool WaitFor(Pred pred, int frames = kWaitFrames)
    {
        for (int i = 0; i < frames && IsRunning(); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // Frames until the dialog has faded in and takes clicks.
    void WaitFadedIn(const CGuiDialog& dialog);
    // The same for a dialog that may not be open yet: whether it opened and faded in.
    bool WaitOpen(const CGuiDialog& dialog);
    // Frames until the board's removal effects have played.
    void WaitEffects();

    // The running game's board.
    BlockBord& Board() const;
    // A linkable pair of live tiles, found from the board model; false when there is none.
    bool FindLinkablePair(CBlock*& pFirst, CBlock*& pSecond) const;
    // Left click at the centre of the board's cell (column, row).
    void ClickCell(int x, int y);
    // Tiles (column, row, picture) in the top-left cells of the game's own grid, the rest empty,
    // so that the game still saves and loads as its layout.
    void Rig(const std::vector<std::tuple<int, int, int>>& tiles);
    // A key as SDL reports it, pressed and released, then a frame.
    void TapKey(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod = KMOD_NONE);
    // Arrow presses from the board's cursor to the cell, all in one frame, as a quick player
    // makes them.
    void MoveCursorTo(int x, int y);
    // The program closed with a game running and started again: the setup screen's Load Game
    // brings the saved game back.
    void CloseAndLoadSavedGame();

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
    // The memory display's picture as last presented: 800x600 RGB565 pixels, rows from the top.
    const std::vector<uint16_t>& ShownFrame() const;

private:
    // The window's own coordinates of a point of the 800x600 screen (through the picture's place
    // in the window, whatever its size).
    void WindowPoint(int x, int y, int* windowX, int* windowY) const;
    // Hands an event to the window system along the harness's path.
    void Send(const pw::WindowEvent& event);
    Uint32 WindowId() const;

    ScopedUserDir m_UserDir;
    EventPath m_Path;
    pw::FakeClock m_Clock{1000};
    FakeEventSource m_Events{m_Clock};
    ClockedSdlEventSource m_SdlEvents{m_Clock};
    std::unique_ptr<MSimpleDevice> m_pDevice;
    std::unique_ptr<CGameApp> m_pApp;
    bool m_bWindowOpen = false;
};

}  // namespace pw::test
