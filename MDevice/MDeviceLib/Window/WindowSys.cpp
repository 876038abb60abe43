// The window: placement and full screen, the "FullScreen" setting, cursor, event pump. The desktop
// carries it out through the platform layer's window.
#include "MDevice/MDeviceLib/Window/WindowSys.h"

#include <algorithm>
#include <cstdlib>

#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/Device/MApplication.h"
#include "MDevice/MDeviceLib/Device/TerminationSignals.h"
#include "MDevice/MDeviceLib/Input/MInputSys.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDevice/MDeviceLib/Window/private/BuiltinImages.h"
#include "MDirect/MDirectLib/Window/PlatformWindow.h"
#include "MDirect/MDirectLib/Window/SystemClipboard.h"

namespace {

constexpr const char* kFullScreenKey = "FullScreen";
// The window as the player left it: its place and size as an ordinary window.
constexpr const char* kWindowXKey = "WindowX";
constexpr const char* kWindowYKey = "WindowY";
constexpr const char* kWindowWidthKey = "WindowWidth";
constexpr const char* kWindowHeightKey = "WindowHeight";
// A stored size beyond this is not a window anyone made.
constexpr int kMaxWindowSide = 16384;
// The desktop's width when it cannot be told.
constexpr int kUnknownDesktopWidth = 1024;
// A screen may answer a close by moving on instead (the finished loading screen goes to setup);
// a terminate request asks this often before it ends the program anyway.
constexpr int kTerminateCloseAsks = 2;

// Cut, copy and paste of the text field go through the desktop's clipboard.
class DesktopClipboard : public pw::TextClipboard {
public:
    std::string GetText() override { return pw::GetClipboardText(); }
    void SetText(const std::string& text) override { pw::SetClipboardText(text); }
};

// The editing keys of the text field, by engine key code.
bool EditKeyOf(int virtualKey, pw::EditKey* key)
{
    switch (virtualKey) {
    case pw::kVkLeft: *key = pw::EditKey::Left; return true;
    case pw::kVkRight: *key = pw::EditKey::Right; return true;
    case pw::kVkHome: *key = pw::EditKey::Home; return true;
    case pw::kVkEnd: *key = pw::EditKey::End; return true;
    case pw::kVkBack: *key = pw::EditKey::Backspace; return true;
    case pw::kVkDelete: *key = pw::EditKey::Delete; return true;
    case pw::kVkInsert: *key = pw::EditKey::Insert; return true;
    case 'A': *key = pw::EditKey::A; return true;
    case 'C': *key = pw::EditKey::C; return true;
    case 'X': *key = pw::EditKey::X; return true;
    case 'V': *key = pw::EditKey::V; return true;
    default: return false;
    }
}

unsigned EditModifiersOf(unsigned modifiers)
{
    unsigned result = pw::kEditModNone;
    if (modifiers & pw::kKeyModShift) result |= pw::kEditModShift;
    if (modifiers & pw::kKeyModCtrl) result |= pw::kEditModCtrl;
    return result;
}

}  // namespace

WindowSys::WindowSys() : m_pPlatform(pw::CreatePlatformWindow()) {}

WindowSys::~WindowSys()
{
    m_cursor.Clear();
    DestroyPlatformWindow();
}

void* WindowSys::GetHwnd() { return m_pPlatform->NativeHandle(); }

pw::TextEditModel* WindowSys::GetEditHwnd() { return &m_edit; }

int WindowSys::IsFullScreen() { return m_fullScreen; }

int WindowSys::DesktopWidth() const
{
    if (m_desktopWidthOverride > 0) return m_desktopWidthOverride;
    const int width = m_pPlatform->DesktopWidth();
    return width > 0 ? width : kUnknownDesktopWidth;
}

int WindowSys::Init(MWindowHost* host, void*, const char* appName, int iconId, MApplication* application)
{
    m_pHost = host;
    m_pInputSys = host ? host->GetInputSys() : nullptr;
    m_appName = appName ? appName : "";
    m_settingsFile = m_appName + ".ini";
    m_pApplication = application;
    m_quit = 0;

    // Termination signals are the program's own business (TerminationSignals): the desktop would
    // turn them into a quit that the application may refuse. Pads play only while the window is
    // there.
    if (!m_pPlatform->StartVideo()) return 0;
    m_largeScreen = DesktopWidth() > pw::kSmallDesktopWidth ? 1 : 0;
    int setting = -1;
    ReadSettingInt(m_settingsFile.c_str(), pw::kAppSettingsSection, kFullScreenKey, setting);
    m_fullScreen = (setting == 0 || setting == 1) ? setting : (m_largeScreen ? 0 : 1);
    if (m_fullScreenOverride == 0 || m_fullScreenOverride == 1) m_fullScreen = m_fullScreenOverride;
    m_clientWidth = m_largeScreen ? pw::kFrameWidth : pw::kSmallClientWidth;
    m_clientHeight = m_largeScreen ? pw::kFrameHeight : pw::kSmallClientHeight;
    ReadPlacement();

    if (!CreatePlatformWindow(iconId)) return 0;

    if (m_pInjectedSource) {
        m_pSource = m_pInjectedSource;
    } else {
        m_pPlatformSource = m_pPlatform->CreateEventSource();
        m_pSource = m_pPlatformSource.get();
    }
    // The desktop starts with text input on; typed text is only wanted while the text field has focus.
    m_pSource->SetTextInput(false);
    m_pClipboard = std::make_unique<DesktopClipboard>();
    m_edit.SetClipboard(m_pClipboard.get());
    m_edit.SetChangeHandler([this] {
        if (m_pApplication) m_pApplication->OnEditChange();
    });
    m_edit.SetFocusHandler([this](bool focused) {
        if (m_pSource) m_pSource->SetTextInput(focused);
    });

    m_active = 1;
    m_customCursor = 0;
    ApplyCursor();
    return 1;
}

void WindowSys::ReadPlacement()
{
    m_placement = Placement{};
    m_placement.width = m_clientWidth;
    m_placement.height = m_clientHeight;
    const char* file = m_settingsFile.c_str();
    int width = 0;
    int height = 0;
    if (!ReadSettingInt(file, pw::kAppSettingsSection, kWindowWidthKey, width) ||
        !ReadSettingInt(file, pw::kAppSettingsSection, kWindowHeightKey, height) || width < pw::kSmallClientWidth ||
        height < pw::kSmallClientHeight || width > kMaxWindowSide || height > kMaxWindowSide) {
        return;
    }
    // A screen smaller than last time: the window shrinks to the largest one there is.
    int widest = 0;
    int tallest = 0;
    for (int display = 0; display < m_pPlatform->DisplayCount(); ++display) {
        pw::ScreenRect usable;
        if (!m_pPlatform->DisplayUsableBounds(display, usable)) continue;
        widest = std::max(widest, usable.width);
        tallest = std::max(tallest, usable.height);
    }
    if (widest > 0) width = std::max(pw::kSmallClientWidth, std::min(width, widest));
    if (tallest > 0) height = std::max(pw::kSmallClientHeight, std::min(height, tallest));
    m_placement.width = width;
    m_placement.height = height;
    int x = 0;
    int y = 0;
    if (!ReadSettingInt(file, pw::kAppSettingsSection, kWindowXKey, x) ||
        !ReadSettingInt(file, pw::kAppSettingsSection, kWindowYKey, y)) {
        return;
    }
    // The place is kept when the middle of the window's top edge is on a display (the window can
    // be taken there and moved); a display that has gone leaves it centred.
    const int gripX = x + width / 2;
    for (int display = 0; display < m_pPlatform->DisplayCount(); ++display) {
        pw::ScreenRect bounds;
        if (m_pPlatform->DisplayBounds(display, bounds) && bounds.Contains(gripX, y)) {
            m_placement.x = x;
            m_placement.y = y;
            m_placement.positioned = true;
            return;
        }
    }
}

bool WindowSys::CreatePlatformWindow(int iconId)
{
    // Hidden and centred at first; it is shown at the first pump (FinishPlatformWindow), in its
    // stored place or in full screen.
    if (!m_pPlatform->Create(m_appName.c_str(), m_placement.width, m_placement.height)) return false;
    m_finishPending = true;
    m_pPlatform->SetDisplayLostHandler([this] { OnDisplayLost(); });
    pw::CursorImage icon;
    if (pw::BuiltinIcon(iconId, icon)) m_pPlatform->SetIcon(icon.argb.data(), icon.width, icon.height);
    return true;
}

void WindowSys::WatchTerminationSignals(pw::TerminationSignals* signals)
{
    if (m_pSignals) m_pSignals->SetWakeHandler(nullptr);
    m_pSignals = signals;
    if (!m_pSignals) return;
    // Runs on the signals' watcher thread; posting into the event queue is safe from there.
    m_pSignals->SetWakeHandler([this] {
        if (m_pSource) m_pSource->PostTerminateRequest();
    });
}

void WindowSys::DestroyPlatformWindow()
{
    // No wake-up may reach the event source while it goes.
    WatchTerminationSignals(nullptr);
    m_pPlatform->SetDisplayLostHandler(nullptr);
    m_pPlatform->Destroy();
    m_edit.SetClipboard(nullptr);
    m_edit.SetChangeHandler(nullptr);
    m_edit.SetFocusHandler(nullptr);
    m_pSource = nullptr;
    m_pPlatformSource.reset();
    // The controller service closes whatever pads are still open, so that the event queue goes
    // with the video below.
    m_pPlatform->StopControllers();
    if (m_pPlatform->OwnsVideo()) {
        m_cursor.Clear();
        m_pPlatform->StopVideo();
    }
}

void WindowSys::AbandonPlatform()
{
    WatchTerminationSignals(nullptr);
    m_pPlatform->SetDisplayLostHandler(nullptr);
    m_cursor.Abandon();
    m_pPlatform->Abandon();
    m_pSource = nullptr;
}

void WindowSys::ApplyWindowPlacement()
{
    if (!m_pPlatform->NativeHandle()) return;
    m_pPlatform->SetSize(m_placement.width, m_placement.height);
    if (m_placement.positioned) {
        PlaceWindow();
    } else {
        m_pPlatform->Center();
    }
}

void WindowSys::NotePlacement()
{
    if (!m_pPlatform->NativeHandle() || m_fullScreen) return;
    if (!m_pPlatform->IsOrdinary()) return;
    Placement now;
    m_pPlatform->GetPosition(now.x, now.y);
    m_pPlatform->GetSize(now.width, now.height);
    now.positioned = true;
    if (now.x == m_placement.x && now.y == m_placement.y && now.width == m_placement.width &&
        now.height == m_placement.height && m_placement.positioned) {
        return;
    }
    m_previousPlacement = m_placement;
    m_placement = now;
    m_placementSerial = m_pumpSerial;
}

bool WindowSys::EnterFullScreen()
{
    // The desktop reports the display's size for a window in desktop full screen, but without a
    // window manager to carry the request out (a bare X server) the window keeps its size and
    // the picture is cut off. The window covers its display first, so that its real size is the
    // one reported either way.
    const int display = m_pPlatform->DisplayIndex();
    pw::ScreenRect bounds;
    if (display >= 0 && m_pPlatform->DisplayBounds(display, bounds)) {
        m_pPlatform->SetPosition(bounds.x, bounds.y);
        m_pPlatform->SetSize(bounds.width, bounds.height);
    }
    if (!m_pPlatform->SetFullScreen(true)) {
        // The desktop refused: stay a window rather than end the game.
        LogError("window: full-screen switch failed: %s", m_pPlatform->LastError());
        ApplyWindowPlacement();
        return false;
    }
    return true;
}

void WindowSys::FinishPlatformWindow()
{
    m_finishPending = false;
    if (!m_pPlatform->NativeHandle()) return;
    // On the screen before it is placed: a window manager frames it only then, and a full-screen
    // switch of a hidden window keeps its windowed place without one.
    m_pPlatform->Show();
    m_pPlatform->SetMinimumSize(pw::kSmallClientWidth, pw::kSmallClientHeight);
    if (m_placement.positioned) {
        PlaceWindow();
    } else {
        m_pPlatform->GetPosition(m_placement.x, m_placement.y);
        m_placement.positioned = true;
    }
    if (m_fullScreen && !EnterFullScreen()) m_fullScreen = 0;
    if (m_pHost) m_pHost->UpdateWindowRect();
}

void WindowSys::PlaceWindow()
{
    const int x = m_placement.x;
    const int y = m_placement.y;
    m_pPlatform->SetPosition(x, y);
    // The place asked for is the window's inside; a window manager whose frame the desktop has
    // not measured yet puts the frame there instead, and the window would creep down by its
    // title bar at every restore. Reading back where the inside went and moving once more by
    // the difference lands it where it was asked.
    int gotX = x;
    int gotY = y;
    m_pPlatform->GetPosition(gotX, gotY);
    if (gotX != x || gotY != y) m_pPlatform->SetPosition(x - (gotX - x), y - (gotY - y));
}

int WindowSys::ToggleFullScreen() { return SwitchFullScreen(true); }

int WindowSys::SwitchFullScreen(bool takePlacement)
{
    // The graphics system follows every switch; the host stands for it here.
    MWindowHost* pMGraphics = m_pHost;
    ASSERT(pMGraphics);
    if (!m_pPlatform->NativeHandle() || m_quit) return 1;
    const int goingFull = !m_fullScreen;
    if (goingFull) {
        if (takePlacement) NotePlacement();
        if (!EnterFullScreen()) return 1;
    } else if (!m_pPlatform->SetFullScreen(false)) {
        // The desktop refused: stay as we are rather than end the game.
        LogError("window: full-screen switch failed: %s", m_pPlatform->LastError());
        return 1;
    }
    m_fullScreen = goingFull;
    if (!m_fullScreen) ApplyWindowPlacement();
    VERIFY(pMGraphics->ChangeDisplayMode());
    // Either way the window's real size now decides where the picture goes (the mouse reads it
    // with every event).
    pMGraphics->UpdateWindowRect();
    m_pPlatform->Raise();
    return 1;
}

void WindowSys::Close()
{
    if (m_pSource) m_pSource->PostCloseRequest();
}

int WindowSys::PumpMessages() { return PumpMessages(0); }

int WindowSys::PumpMessages(int waitMs)
{
    if (m_quit || !m_pSource) return 0;
    // An animated cursor steps on these wakes too: the frames come often enough for its steps,
    // and a wake of its own between two frames would cost as much as a frame left undrawn.
    const int wait = m_active ? std::max(waitMs, 0) : -1;
    ++m_pumpSerial;
    if (m_finishPending) FinishPlatformWindow();
    pw::WindowEvent event;
    bool got = m_pSource->WaitEvent(event, wait);
    while (got && !m_quit) {
        HandleEvent(event);
        if (m_quit) break;
        got = m_pSource->WaitEvent(event, 0);
    }
    if (m_customCursor) m_cursor.Animate(pw::NowMs());
    return m_quit ? 0 : 1;
}

void WindowSys::HandleEvent(const pw::WindowEvent& event)
{
    ++m_handledEvents;
    switch (event.type) {
    case pw::WindowEventType::CloseRequest: OnCloseRequest(); break;
    case pw::WindowEventType::TerminateRequest: OnTerminateRequest(); break;
    case pw::WindowEventType::MouseMove:
    case pw::WindowEventType::MouseDown:
    case pw::WindowEventType::MouseUp: OnMouseEvent(event); break;
    case pw::WindowEventType::KeyDown:
    case pw::WindowEventType::KeyUp: OnKeyEvent(event); break;
    case pw::WindowEventType::TextInput:
        if (m_edit.IsFocused()) m_edit.OnTextInput(event.text);
        break;
    case pw::WindowEventType::FocusGained: OnActivate(1); break;
    case pw::WindowEventType::FocusLost: OnActivate(0); break;
    case pw::WindowEventType::Maximized:
        // The maximize box asks for the largest picture there is: full screen. Once in full
        // screen a repeated report of the same state (some window managers call a full-screen
        // window maximized) is not a new request.
        if (!m_fullScreen) {
            // The window manager may have given the window its maximized size in the same batch
            // of events: that is not a size the player chose.
            if (m_placementSerial == m_pumpSerial) m_placement = m_previousPlacement;
            m_pPlatform->Restore();
            SwitchFullScreen(false);
        }
        break;
    case pw::WindowEventType::Restored:
        // Back from minimized (or a maximize the window manager carried out): the size may have
        // changed with it.
        NotePlacement();
        if (m_pHost) m_pHost->UpdateWindowRect();
        break;
    case pw::WindowEventType::Moved:
        NotePlacement();
        if (!m_fullScreen && m_pHost) m_pHost->UpdateWindowRect();
        break;
    case pw::WindowEventType::Resized:
        NotePlacement();
        if (m_pHost) m_pHost->UpdateWindowRect();
        break;
    case pw::WindowEventType::Exposed:
        // The window's pixels were lost or resized: the display must draw the frame anew.
        if (m_pHost) m_pHost->UpdateWindowRect();
        break;
    case pw::WindowEventType::None: break;
    }
}

void WindowSys::OnCloseRequest()
{
    if (m_quit) return;
    if (!m_pApplication || m_pApplication->OnClose() != 0) DestroyWindow();
}

void WindowSys::OnTerminateRequest()
{
    if (m_quit) return;
    for (int ask = 0; ask < kTerminateCloseAsks && m_pApplication; ++ask) {
        if (m_pApplication->OnClose() != 0) break;
    }
    DestroyWindow();
}

void WindowSys::OnDisplayLost()
{
    // The window went with the display: only what the application keeps can still be saved.
    if (m_pApplication) m_pApplication->OnDisplayLost();
}

void WindowSys::DestroyWindow()
{
    // The window leaves the screen now; the desktop's window itself goes after the display has
    // let go of it (DestroyPlatformWindow), because the display's renderer draws into it.
    NotePlacement();
    WriteSettingInts(m_settingsFile.c_str(), pw::kAppSettingsSection,
                     {{kFullScreenKey, m_fullScreen},
                      {kWindowXKey, m_placement.x},
                      {kWindowYKey, m_placement.y},
                      {kWindowWidthKey, m_placement.width},
                      {kWindowHeightKey, m_placement.height}});
    m_pPlatform->Hide();
    m_quit = 1;
}

pw::MouseMapping WindowSys::CurrentMouseMapping() const
{
    // The real size, asked at every event: a window manager, a full-screen switch or a desktop
    // without either may have made it anything.
    pw::MouseMapping mapping;
    mapping.windowWidth = m_clientWidth;
    mapping.windowHeight = m_clientHeight;
    m_pPlatform->GetSize(mapping.windowWidth, mapping.windowHeight);
    return mapping;
}

void WindowSys::OnMouseEvent(const pw::WindowEvent& event)
{
    int code = 0;
    if (event.type == pw::WindowEventType::MouseMove) {
        code = kMouseMove;
    } else if (event.button == pw::MouseButton::Left) {
        code = event.type == pw::WindowEventType::MouseDown ? kMouseLeftDown : kMouseLeftUp;
    } else if (event.button == pw::MouseButton::Right) {
        code = event.type == pw::WindowEventType::MouseDown ? kMouseRightDown : kMouseRightUp;
    } else {
        return;
    }
    int x = 0;
    int y = 0;
    pw::MapMouseToLogical(CurrentMouseMapping(), event.x, event.y, &x, &y);
    if (m_pInputSys) m_pInputSys->OnMouseMessage(x, y, code);
}

void WindowSys::OnKeyEvent(const pw::WindowEvent& event)
{
    if (event.type != pw::WindowEventType::KeyDown) return;
    // While a name is typed every key belongs to the edit field: Alt+Enter there must not throw
    // the player out of the window mid-word.
    if (m_edit.IsFocused()) {
        pw::EditKey key;
        if (EditKeyOf(event.key, &key)) {
            m_edit.OnKey(key, EditModifiersOf(event.modifiers));
        } else if ((event.key == pw::kVkReturn && !(event.modifiers & pw::kKeyModAlt)) || event.key == pw::kVkEscape ||
                   event.key == pw::kVkTab) {
            // Keys that type nothing: Enter confirms, Escape cancels and Tab leaves the field,
            // as in any dialog, so the application has them.
            if (m_pApplication) m_pApplication->OnKeyPress(event.key, event.modifiers, event.repeat);
        }
        return;
    }
    const bool altEnter = event.key == pw::kVkReturn && (event.modifiers & pw::kKeyModAlt);
    if (altEnter || event.key == pw::kVkF11) {
        // Once per press: the keyboard's auto-repeat does not toggle back and forth.
        if (!event.repeat) ToggleFullScreen();
        return;
    }
    if (event.key != 0 && m_pApplication) m_pApplication->OnKeyPress(event.key, event.modifiers, event.repeat);
}

void WindowSys::OnActivate(int active)
{
    m_active = active;
    if (m_pHost) m_pHost->OnSoundActivate(active);
    if (m_pApplication) m_pApplication->OnActivate(active);
}

int WindowSys::IsGameKeyDown(int virtualKey)
{
    if (!m_pSource || m_edit.IsFocused()) return 0;
    return m_pSource->IsKeyDown(virtualKey) ? 1 : 0;
}

void WindowSys::ApplyCursor()
{
    // Without a cursor of our own the pointer is hidden over the window: the game draws none.
    if (m_customCursor && m_cursor.IsLoaded()) {
        m_cursor.Show();
        m_pPlatform->ShowPointer(true);
    } else {
        m_pPlatform->ShowPointer(false);
    }
}

int WindowSys::LoadCursor(const char* name, int fromFile)
{
    m_cursor.Clear();
    m_customCursor = 0;
    pw::CursorAnimation animation;
    bool parsed = false;
    if (name && fromFile) {
        std::string bytes;
        if (pw::ReadWholeFile(name, bytes)) {
            parsed = pw::ParseCursorFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), animation);
        }
    } else if (name) {
        char* end = nullptr;
        const long id = std::strtol(name, &end, 10);
        pw::CursorImage image;
        if (end != name && *end == '\0' && pw::BuiltinCursor(static_cast<int>(id), image)) {
            animation.frames.push_back(std::move(image));
            animation.steps.push_back(pw::CursorStep{0, 0});
            parsed = true;
        }
    }
    if (parsed && m_cursor.Load(animation, pw::NowMs())) m_customCursor = 1;
    ApplyCursor();
    return m_customCursor;
}
