// The end-to-end harness over the real device, application and pack.
#include "EndToEndHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Game/App/GameLayer_Game.h"
#include "Game/Board/BlockBord.h"
#include "Game/Definitions/IniReader.h"
#include "Game/App/GameLayer_Login.h"
#include "Game/App/GameLayer_Set.h"
#include "Game/Screens/LoginWnd.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/ProfileFile.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"
#include "MDirect/MDirectLib/Display/Letterbox.h"
#include "MDirect/MDirectLib/Display/private/MMemoryDDraw.h"
#include "MDirect/MDirectLib/Window/private/SdlKeys.h"

namespace pw::test {

// Picks how input reaches the device. Only the environment variable set exactly to "sdl" selects
// real SDL events pushed onto SDL's queue; unset or any other value keeps the scripted source,
// which takes events directly.
EventPath EndToEndHarness::DefaultEventPath()
{
    const char* path = std::getenv("PAIRWICK_E2E_EVENTS");
    return path != nullptr && std::strcmp(path, "sdl") == 0 ? EventPath::Sdl : EventPath::Scripted;
}

EndToEndHarness::EndToEndHarness(EventPath path) : m_Path(path)
{
    // The last argument 0 leaves a driver already chosen in the environment in place; otherwise
    // SDL runs with its dummy video and audio drivers, so no real window or sound device is
    // needed.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The program finds its pack beside itself: the user folder stands in for that folder.
    std::filesystem::create_symlink(PAIRWICK_BINARY_DIR "/Pairwick.qvt", UserDir().File("Pairwick.qvt"));
}

EndToEndHarness::~EndToEndHarness() { Stop(); }

void EndToEndHarness::Start(bool bWaitForLoading)
{
    // Any earlier run is torn down first, so Start can be called again on the same harness, as
    // ToSetup does after CloseAndLoadSavedGame.
    Stop();
    m_pDevice = std::make_unique<MSimpleDevice>();
    // Frames are drawn into memory; ShownFrame reads them back through the MMemoryDDraw display.
    m_pDevice->UseMemoryDisplay(true);
    // The event source is attached before the device's Init, and the one chosen here must match
    // the path Send and PressKey use.
    if (m_Path == EventPath::Sdl) {
        m_pDevice->SetEventSource(&m_SdlEvents);
    } else {
        m_pDevice->SetEventSource(&m_Events);
    }
    m_pApp = std::make_unique<CGameApp>();
    // A failed ASSERT returns from Start only. m_bWindowOpen then stays false, so later Frames
    // calls step nothing.
    ASSERT_EQ(1, m_pDevice->Init(nullptr, "Pairwick", 107, m_pApp.get(), 60, 1, 0, 0));
    m_bWindowOpen = true;
    ASSERT_EQ(1, m_pApp->Init(m_pDevice.get()));
    GameLayer_Login* pLogin = Login();
    ASSERT_NE(nullptr, pLogin);
    // Returning here leaves the login layer as Init left it, without waiting for the loading
    // worker.
    if (!bWaitForLoading) {
        return;
    }
    pLogin->SetStepPause(0);
    // The worker runs on real time; nothing else moves until it is done.
    ASSERT_TRUE(pLogin->WaitLoaded(kLoadTimeoutMs));
}

// Each step is skipped when its object is absent, so Stop serves Start, the tests' TearDown and
// the destructor alike. The app is shut down before the device it was initialised with.
void EndToEndHarness::Stop()
{
    if (m_pApp) {
        m_pApp->Shutdown();
    }
    if (m_pDevice) {
        m_pDevice->Shutdown();
    }
    m_pApp.reset();
    m_pDevice.reset();
    // The sound events outlive the device whose sound system they were given: tests that run
    // after this one in the same executable must not reach the freed one.
    CSoundEvents::Instance().Init(nullptr, CIniReader::Instance());
    m_bWindowOpen = false;
}

// For example, n = 2 at time T steps the device until GetTime() reaches T + 2·kFrameIntervalMs. If
// Step reports the window closed, the loop ends early, and every later call does nothing.
void EndToEndHarness::Frames(int n)
{
    // A still screen runs two frames on one wake: the count is of game time, so it may end one
    // frame past n, never more.
    const int target = m_pDevice->GetTime() + n * kFrameIntervalMs;
    while (m_bWindowOpen && m_pDevice->GetTime() < target) {
        m_bWindowOpen = m_pDevice->Step();
    }
}

// Gives 0 when no device is running.
Uint32 EndToEndHarness::WindowId() const { return m_pDevice ? WindowIdOf(m_pDevice->GetWindowSys()->GetHwnd()) : 0; }

// Maps a point in the logical frame (kFrameWidth by kFrameHeight) into the letterboxed box inside
// the real window. With no device or window, the point passes through unchanged.
void EndToEndHarness::WindowPoint(int x, int y, int* windowX, int* windowY) const
{
    *windowX = x;
    *windowY = y;
    WindowSys* pWindow = m_pDevice ? m_pDevice->GetWindowSys() : nullptr;
    if (pWindow == nullptr || pWindow->GetHwnd() == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(pWindow->GetHwnd()), &width, &height);
    const MRect box = pw::PlacePicture(width, height, pw::kFrameWidth, pw::kFrameHeight).rect;
    // Rounded up, so that mapping back (rounded down) lands on the same logical point.
    const int spanX = box.right - box.left;
    // For example, a frame 4 wide shown in a box 6 wide at left 0: x = 1 gives (6 + 3) / 4 = 2,
    // and 2·4/6 rounded down gives 1 again.
    const int spanY = box.bottom - box.top;
    *windowX = box.left + (x * spanX + pw::kFrameWidth - 1) / pw::kFrameWidth;
    *windowY = box.top + (y * spanY + pw::kFrameHeight - 1) / pw::kFrameHeight;
}

// On the scripted path the point is mapped and the event is handed to the scripted source. On the
// SDL path it becomes a native SDL event for this window's id. Nothing is processed until frames
// run.
void EndToEndHarness::Send(const pw::WindowEvent& event)
{
    if (m_Path == EventPath::Scripted) {
        pw::WindowEvent mapped = event;
        WindowPoint(event.x, event.y, &mapped.x, &mapped.y);
        m_Events.Now(mapped);
        return;
    }
    const Uint32 id = WindowId();
    int x = 0;
    int y = 0;
    WindowPoint(event.x, event.y, &x, &y);
    bool pushed = false;
    switch (event.type) {
    case pw::WindowEventType::MouseMove: pushed = PushMouseMotion(id, x, y); break;
    case pw::WindowEventType::MouseDown:
    case pw::WindowEventType::MouseUp:
        pushed = PushMouseButton(id, event.type == pw::WindowEventType::MouseDown, x, y);
        break;
    case pw::WindowEventType::TextInput: pushed = PushText(id, event.text); break;
    case pw::WindowEventType::KeyDown:
    case pw::WindowEventType::KeyUp: {
        int scancodes[2] = {0, 0};
        pw::ScancodesFromVirtualKey(event.key, scancodes);
        // Only the first scancode of the pair is used; the keycode is then taken from SDL for that
        // scancode.
        const auto scancode = static_cast<SDL_Scancode>(scancodes[0]);
        pushed = PushKey(id, event.type == pw::WindowEventType::KeyDown, SDL_GetKeyFromScancode(scancode), scancode);
        break;
    }
    case pw::WindowEventType::CloseRequest: pushed = PushCloseBoxClick(id); break;
    case pw::WindowEventType::FocusLost: pushed = PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST); break;
    case pw::WindowEventType::FocusGained: pushed = PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED); break;
    // An event type with no SDL form fails the test and pushes nothing.
    default: ADD_FAILURE() << "the harness has no SDL form for this event"; return;
    }
    // The push helpers leave their reason in SDL_GetError, which is added to the failure message.
    EXPECT_TRUE(pushed) << SDL_GetError();
}

void EndToEndHarness::MoveMouse(int x, int y)
{
    Send(MouseEvent(pw::WindowEventType::MouseMove, x, y));
    Frames(1);
}

// A move to the same point is sent before the press, and one frame runs with the button held.
// ReleaseMouse ends the press, possibly at another point, so a drag can span frames.
void EndToEndHarness::PressMouse(int x, int y)
{
    Send(MouseEvent(pw::WindowEventType::MouseMove, x, y));
    Send(MouseEvent(pw::WindowEventType::MouseDown, x, y, pw::MouseButton::Left));
    Frames(1);
}

void EndToEndHarness::ReleaseMouse(int x, int y)
{
    Send(MouseEvent(pw::WindowEventType::MouseUp, x, y, pw::MouseButton::Left));
    Frames(1);
}

void EndToEndHarness::Type(const std::string& text)
{
    pw::WindowEvent event;
    event.type = pw::WindowEventType::TextInput;
    // At most sizeof text − 1 characters are copied, so longer text is cut off.
    text.copy(event.text, sizeof event.text - 1);
    Send(event);
    Frames(1);
}

void EndToEndHarness::PressKey(int virtualKey)
{
    Send(KeyEvent(pw::WindowEventType::KeyDown, virtualKey));
    Send(KeyEvent(pw::WindowEventType::KeyUp, virtualKey));
    Frames(1);
}

// Unlike the virtual-key overload, this one runs no frames; TapKey adds one. The scripted path
// turns SDL modifier masks into pw flags and the keycode into a virtual key.
void EndToEndHarness::PressKey(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod)
{
    if (m_Path == EventPath::Scripted) {
        unsigned modifiers = pw::kKeyModNone;
        if (mod & KMOD_SHIFT) modifiers |= pw::kKeyModShift;
        if (mod & KMOD_CTRL) modifiers |= pw::kKeyModCtrl;
        if (mod & KMOD_ALT) modifiers |= pw::kKeyModAlt;
        const int key = pw::VirtualKeyFromKey(keycode, scancode);
        m_Events.Now(KeyEvent(pw::WindowEventType::KeyDown, key, modifiers));
        m_Events.Now(KeyEvent(pw::WindowEventType::KeyUp, key, modifiers));
        return;
    }
    const Uint32 id = WindowId();
    EXPECT_TRUE(PushKey(id, true, keycode, scancode, mod)) << SDL_GetError();
    EXPECT_TRUE(PushKey(id, false, keycode, scancode, mod)) << SDL_GetError();
}

// The move, press and release are all queued before the single frame runs, so one frame delivers
// the whole click.
void EndToEndHarness::Click(int x, int y)
{
    Send(MouseEvent(pw::WindowEventType::MouseMove, x, y));
    Send(MouseEvent(pw::WindowEventType::MouseDown, x, y, pw::MouseButton::Left));
    Send(MouseEvent(pw::WindowEventType::MouseUp, x, y, pw::MouseButton::Left));
    Frames(1);
}

// Clicks the integer midpoint of the control's logical rect; for example, left 10 and right 21
// give x = 15.
void EndToEndHarness::ClickCentre(const CGuiWnd& control)
{
    const MRect& rect = control.GetRect();
    Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Returns true only when the window closed during that frame, which happens when the app lets the
// close go through.
bool EndToEndHarness::RequestClose()
{
    Send(SimpleEvent(pw::WindowEventType::CloseRequest));
    Frames(1);
    return !m_bWindowOpen;
}

bool EndToEndHarness::RequestTerminate()
{
    if (m_Path == EventPath::Sdl) {
        m_SdlEvents.PostTerminateRequest();
    } else {
        m_Events.PostTerminateRequest();
    }
    Frames(1);
    return !m_bWindowOpen;
}

// Both events arrive within the same single frame.
void EndToEndHarness::LoseAndRegainFocus()
{
    Send(SimpleEvent(pw::WindowEventType::FocusLost));
    Send(SimpleEvent(pw::WindowEventType::FocusGained));
    Frames(1);
}

// Later WindowPoint calls read the new size, so clicks follow the new letterbox.
void EndToEndHarness::ResizeWindow(int width, int height)
{
    SDL_SetWindowSize(static_cast<SDL_Window*>(m_pDevice->GetWindowSys()->GetHwnd()), width, height);
    Frames(1);
}

// Restarts the whole application through Start, runs two frames, then presses Play on the login
// window and expects the setup layer.
void EndToEndHarness::ToSetup()
{
    Start();
    Frames(2);
    LoginWnd* pLogin = dynamic_cast<LoginWnd*>(Login()->GetWnd());
    ASSERT_NE(nullptr, pLogin);
    ClickCentre(pLogin->GetPlayButton());
    ASSERT_EQ(kLayerSet, CurrentLayer());
}

void EndToEndHarness::StartGameFromSetup()
{
    GameSetWnd* pSet = SetWnd();
    ASSERT_NE(nullptr, pSet);
    ClickCentre(pSet->GetButton(GameSetWnd::kStart));
    // Start may first show the rules window. Once it is closed, the game layer is awaited for up
    // to kWaitFrames frames.
    if (pSet->GetHelpWnd().IsCreated()) {
        Frames(1);
        ClickCentre(pSet->GetHelpWnd().GetCloseButton());
        for (int i = 0; i < kWaitFrames && CurrentLayer() != kLayerGame; ++i) {
            Frames(1);
        }
    }
    ASSERT_EQ(kLayerGame, CurrentLayer());
    WaitDealt();
    ASSERT_TRUE(Game()->IsRunning());
}

void EndToEndHarness::WaitDealt()
{
    // Gives up after kWaitFrames frames even if still dealing, leaving it to the caller's next
    // check to fail.
    for (int i = 0; i < kWaitFrames && Game() != nullptr && Game()->IsDealing(); ++i) {
        Frames(1);
    }
}

void EndToEndHarness::WaitFadedIn(const CGuiDialog& dialog)
{
    WaitFor([&] { return dialog.GetFadeState() == kFadeIdle; });
}

bool EndToEndHarness::WaitOpen(const CGuiDialog& dialog)
{
    // A dialog counts as open only once it is created and its fade has settled to idle.
    return WaitFor([&] { return dialog.IsCreated() && dialog.GetFadeState() == kFadeIdle; });
}

void EndToEndHarness::WaitEffects()
{
    WaitFor([&] { return Board().GetEffects().empty(); });
}

BlockBord& EndToEndHarness::Board() const { return Game()->GetBoard(); }

// Scans every pair of live tiles in row order and returns the first pair of the same type that
// CanLink joins; turns is reused as scratch space. On false, pFirst and pSecond are left as they
// were.
bool EndToEndHarness::FindLinkablePair(CBlock*& pFirst, CBlock*& pSecond) const
{
    std::vector<CBlock*> live;
    for (const auto& row : Board().GetRows())
        for (CBlock* pBlock : row)
            if (pBlock && !pBlock->m_bRemoved) live.push_back(pBlock);
    std::vector<BoardPoint> turns;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
            if (live[i]->m_nType == live[j]->m_nType && Board().CanLink(live[i], live[j], turns)) {
                pFirst = live[i];
                pSecond = live[j];
                return true;
            }
    return false;
}

void EndToEndHarness::ClickCell(int x, int y)
{
    const BoardPoint centre = Board().CellCentre(x, y);
    Click(centre.x, centre.y);
}

// Clears the grid at its current size and places each (x, y, type) tile. For example,
// {{0,0,0},{1,0,0}} leaves one pair side by side. The matches are then recomputed so that the next
// lookups see the new layout.
void EndToEndHarness::Rig(const std::vector<std::tuple<int, int, int>>& tiles)
{
    const BoardSize size = Board().GetBoardSize();
    Board().ResetGrid(size.w, size.h);
    for (const auto& [x, y, type] : tiles) {
        ASSERT_NE(nullptr, Board().PlaceBlock(x, y, type));
    }
    Board().FindMatches();
}

void EndToEndHarness::TapKey(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod)
{
    PressKey(keycode, scancode, mod);
    Frames(1);
}

// Sends one arrow key per cell without running frames, so all of them arrive in the single frame
// that follows. For example, going from (2,1) to (0,3) sends Left twice and Down twice.
void EndToEndHarness::MoveCursorTo(int x, int y)
{
    const BoardPoint from = Board().GetCursor();
    for (int i = from.x; i < x; ++i) PressKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    for (int i = x; i < from.x; ++i) PressKey(SDLK_LEFT, SDL_SCANCODE_LEFT);
    for (int i = from.y; i < y; ++i) PressKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
    for (int i = y; i < from.y; ++i) PressKey(SDLK_UP, SDL_SCANCODE_UP);
    Frames(1);
    ASSERT_EQ((BoardPoint{x, y}), Board().GetCursor());
}

void EndToEndHarness::CloseAndLoadSavedGame()
{
    // Closing must succeed before the full restart. An enabled Load Game button afterwards shows
    // that a saved game was found.
    EXPECT_TRUE(RequestClose());
    Stop();
    ToSetup();
    ASSERT_TRUE(SetWnd()->GetButton(GameSetWnd::kLoadGame).IsEnabled());
    ClickCentre(SetWnd()->GetButton(GameSetWnd::kLoadGame));
    ASSERT_EQ(kLayerGame, CurrentLayer());
}

// Gives −1 when no application is running.
int EndToEndHarness::CurrentLayer() const { return m_pApp ? m_pApp->GetLayers().GetCurrentIndex() : -1; }

GameLayer_Login* EndToEndHarness::Login() const
{
    return dynamic_cast<GameLayer_Login*>(m_pApp->GetLayers().GetLayer(kLayerLogin));
}

GameLayer_Game* EndToEndHarness::Game() const
{
    return dynamic_cast<GameLayer_Game*>(m_pApp->GetLayers().GetLayer(kLayerGame));
}

GameSetWnd* EndToEndHarness::SetWnd() const
{
    GameLayer* pLayer = m_pApp->GetLayers().GetLayer(kLayerSet);
    return pLayer != nullptr ? dynamic_cast<GameSetWnd*>(pLayer->GetWnd()) : nullptr;
}

GameSceneWnd* EndToEndHarness::SceneWnd() const
{
    GameLayer* pLayer = m_pApp->GetLayers().GetLayer(kLayerGame);
    return pLayer != nullptr ? dynamic_cast<GameSceneWnd*>(pLayer->GetWnd()) : nullptr;
}

int EndToEndHarness::Setting(const char* section, const char* key) const
{
    // Starts at 0 and returns whatever ReadSettingInt leaves in it.
    int value = 0;
    ReadSettingInt("Pairwick.ini", section, key, value);
    return value;
}

const std::vector<uint16_t>& EndToEndHarness::ShownFrame() const
{
    // The cast relies on the memory display that Start turns on.
    auto* pDisplay = static_cast<MMemoryDDraw*>(m_pDevice->GetSimpleGraphics().GetDisplay());
    return pDisplay->GetShownFrame();
}

// Counts the pixels that differ from the first pixel of the shown frame, so a frame of one colour
// gives 0.
int EndToEndHarness::DistinctPixelCount() const
{
    const std::vector<uint16_t>& frame = ShownFrame();
    int count = 0;
    for (uint16_t pixel : frame) {
        count += pixel != frame.front() ? 1 : 0;
    }
    return count;
}

}  // namespace pw::test
