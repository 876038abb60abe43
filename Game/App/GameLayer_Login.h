// GameLayer_Login: the loading layer. A worker thread preloads the fonts and the pictures
// listed in "ini/Loading.ini" while the loading window shows the progress; then a Play button
// hands over to the setup layer.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BaseCode/MyThread.h"
#include "Game/App/GameLayer.h"
#include "Game/Screens/LoginWnd.h"

class GameLayer_Login : public GameLayer, public CLoginOwner {
public:
    // Worker time-out before loading starts, and the longest pause between two loading steps
    // (taken only while the main thread waits for the lock to draw the window or route input).
    static constexpr int kThreadTimeoutMs = 44;
    static constexpr int kStepPauseMs = 5;

    explicit GameLayer_Login(const GameServices& services);
    ~GameLayer_Login() override;

    int OnInput(int x, int y, int nEvent) override;
    void OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat) override;
    void Release() override;
    int OnEnter() override;
    void OnLeave() override;
    void OnFrame() override;
    // After loading: the hand-over, and the program stays open (0); during loading: 1.
    int OnClose() override;

    // To the setup layer, then the background music (the Play button, and a close after loading).
    void HandOver() override;

    // 1 once the worker has run the loading through.
    int IsLoaded() const { return m_bLoaded.load() ? 1 : 0; }
    // Blocks until loading has finished or stopped (tests and measurements); false when it has
    // not within timeoutMs.
    bool WaitLoaded(int timeoutMs);
    // Tests run the steps without the pause.
    void SetStepPause(int ms) { m_nStepPauseMs = ms; }
    // How many times the worker paused for the main thread so far.
    int GetPausesTaken() const { return m_nPausesTaken.load(); }
    CMyThread* GetLoadThread() const { return m_pLoadThread; }
    // The item count T the progress bar was set from (fonts plus picture titles).
    int GetItemCount() const { return m_nItemCount; }
    // Whether the loading screen tells the player that nothing can be saved.
    bool ShowsCannotSaveNotice() const { return m_bCannotSave; }

protected:
    CGameWnd* MakeWnd() override;

private:
    class LoadHandler : public CMyThreadHandler {
    public:
        explicit LoadHandler(GameLayer_Login& layer) : m_Layer(layer) {}
        int OnThreadInit() override { return 0; }
        int OnThreadExit() override { return 0; }
        int OnThreadWorkEvent() override { return 0; }
        int OnThreadProcess() override;

    private:
        GameLayer_Login& m_Layer;
    };

    // The whole loading, on the worker thread; returns -1 (one run).
    int Load();
    // Counts the items and sets the progress range; fills the lists of fonts and picture files.
    void CountItems(std::vector<std::string>& vecFonts, std::vector<std::string>& vecAniPaths);
    // The sections of an INI file, in the store's order.
    std::vector<std::string> SectionsOf(const char* fileName) const;
    // One loading step under the lock: runs the load, advances the bar. False when stopping.
    template <class LoadOne>
    bool Step(LoadOne&& loadOne);
    void PauseBetweenSteps();
    void FinishLoading();
    // The loading itself, inside Load's catch of fatal errors.
    void LoadAll();
    // On the main thread: the fatal error the worker stopped at, naming the game's data.
    void ReportFailure();
    // Two lines under the Play button in the board's message style (nothing can be saved).
    void DrawCannotSaveNotice();
    // The loading screen this layer made; null while it has none.
    LoginWnd* GetLoginWnd() const { return m_pWnd != nullptr ? m_pLoginWnd : nullptr; }

    std::mutex m_Lock;
    LoadHandler m_Handler;
    CMyThread* m_pLoadThread = nullptr;
    LoginWnd* m_pLoginWnd = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bLoaded{false};
    // Set by the worker after m_strFailure, read by the main thread before it.
    std::atomic<bool> m_bFailed{false};
    std::string m_strFailure;
    // Neither the program's folder nor the XDG data folder can be written: settings, saved
    // games and best times are lost at exit. Said once, here, and logged once.
    bool m_bCannotSave = false;
    std::string m_strCannotSaveFolder;
    // The first frame drawn with the Play button is announced once on the debug channel, so
    // start-up can be timed from outside without reading the screen.
    bool m_bPlayDrawnAnnounced = false;
    std::mutex m_DoneLock;
    std::condition_variable m_DoneSignal;
    bool m_bDone = false;
    std::atomic<int> m_nStepPauseMs{kStepPauseMs};
    // The main thread's calls waiting for m_Lock; the worker steps aside only for them.
    std::atomic<int> m_nMainWaiting{0};
    std::atomic<int> m_nPausesTaken{0};
    int m_nItemCount = 0;
    int m_nProgress = 0;
};
