// A small program on the real device and window: draws a fixed picture every frame, for the
// screenshot test under Xvfb and for measuring the frame loop's idle CPU use.
// PAIRWICK_DEMO_SECONDS=n closes the window after n seconds (0 or unset: runs until closed).
#include <cstdlib>

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Device/MApplication.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Graphics/MGraphics.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"

namespace {

class DemoApplication : public MApplication {
public:
    explicit DemoApplication(int64_t closeAtMs) : m_closeAtMs(closeAtMs) {}

    void OnEditChange() override {}
    void OnActivate(int) override {}
    void OnMouse(int) override {}
    void OnKeyDown(int) override {}
    void OnKeyUp(int) override {}
    int OnClose() override { return 1; }

    // Draws the whole picture every frame, as the game's screens do.
    void OnFrame() override
    {
        MDevice* device = GetMDevice();
        MGraphics* graphics = device->GetGraphics();
        graphics->Clear(0x00203048);
        graphics->DrawRect(40, 40, 380, 560, 0xFFC03020, 1);
        graphics->DrawRect(420, 40, 760, 560, 0xFF20A040, 1);
        graphics->DrawEllipse(400, 300, 120, 90, 0xFFF0D020, 1);
        graphics->DrawLine(0, 0, 799, 599, 0xFFFFFFFF);
        graphics->DrawLine(799, 0, 0, 599, 0xFFFFFFFF);
        if (m_closeAtMs > 0 && pw::NowMs() >= m_closeAtMs && !m_closing) {
            m_closing = true;
            device->GetWindowSys()->Close();
        }
    }

private:
    int64_t m_closeAtMs;
    bool m_closing = false;
};

}  // namespace

int main()
{
    const char* seconds = std::getenv("PAIRWICK_DEMO_SECONDS");
    const int64_t closeAt = seconds ? std::atoll(seconds) * 1000 : 0;
    static DemoApplication application(closeAt);
    MDevice* device = GetMDevice();
    // The folder file system: the demo needs no resource pack.
    if (!device->Init(nullptr, "PairwickDemo", 107, &application, 60, 0, 0, 0)) return 0;
    WindowSys* window = device->GetWindowSys();
    if (!window->LoadCursor("cur.ani", 1)) window->LoadCursor("130", 0);
    device->Run();
    return 0;
}
