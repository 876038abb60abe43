// The loading layer: worker-thread loading of fonts and pictures, the lock shared with the
// main thread, and the hand-over to the setup layer.
#include "Game/App/GameLayer_Login.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "Game/App/GameFactory.h"
#include "Game/App/GameWnd.h"
#include "Game/App/LayerManager.h"
#include "Game/App/GameApp.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Screens/LoginWnd.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/Core/SafeDelete.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"

namespace {
constexpr const char* kFontFile = "Font/Font.ini";
constexpr const char* kLoadingFile = "ini/Loading.ini";
constexpr const char* kLoadSection = "LoadAni";
constexpr const char* kAmountKey = "AniAmount";
constexpr const char* kPathKey = "AniPath";
constexpr size_t kPathBufferSize = 260;
// The first item of each file is loaded pinned (pin flag 0: never evicted), every further one
// evictable (pin flag 1).
constexpr int kPinned = 0;
constexpr int kEvictable = 1;
// The notice that nothing can be saved: two centred lines in the space under the Play button.
constexpr int kNoticeFirstLineY = 562;
constexpr int kNoticeLineHeight = 18;
constexpr int kNoticeMaxWidth = 780;
constexpr const char* kNoticeFirstLine = "Settings, saved games and best times cannot be kept:";
constexpr const char* kNoticeSecondLine = "%s cannot be written to.";

// The folder as the bitmap font can draw it (printable ASCII), shortened from the left so the
// line fits.
std::string DrawableFolder(const std::string& folder, size_t maxChars)
{
    std::string text;
    for (unsigned char c : folder) text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    if (text.size() > maxChars && maxChars > 3) text = "..." + text.substr(text.size() - (maxChars - 3));
    return text;
}
}  // namespace

GameLayer_Login::GameLayer_Login(const GameServices& services) : GameLayer(kLayerLogin, services), m_Handler(*this) {}

GameLayer_Login::~GameLayer_Login() { GameLayer_Login::Release(); }

namespace {
// Takes the loading lock for the main thread, telling the worker someone waits for it.
std::unique_lock<std::mutex> LockAsMain(std::mutex& lock, std::atomic<int>& waiting)
{
    waiting.fetch_add(1);
    std::unique_lock<std::mutex> guard(lock);
    waiting.fetch_sub(1);
    return guard;
}
}  // namespace

int GameLayer_Login::OnInput(int x, int y, int nEvent)
{
    // The worker adds the Play button to this window's tree: routing waits for its step.
    const std::unique_lock<std::mutex> guard = LockAsMain(m_Lock, m_nMainWaiting);
    return GameLayer::OnInput(x, y, nEvent);
}

void GameLayer_Login::OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat)
{
    // As for the mouse: the worker may be adding the Play button.
    std::lock_guard<std::mutex> guard(m_Lock);
    GameLayer::OnKeyPress(nKey, nModifiers, bRepeat);
}

void GameLayer_Login::Release()
{
    // Loading checks the flag between steps, so the thread ends within one step.
    m_bStop = true;
    SAFE_DELETE(m_pLoadThread);
    if (MGraphics* pGraphics = m_Services.graphics.GetGraphics(); pGraphics != nullptr) {
        pGraphics->ShareLoadLock(nullptr);
    }
    GameLayer::Release();
}

int GameLayer_Login::OnEnter()
{
    m_bStop = false;
    // The loading screen is shown once per run, so this is said (and logged) once.
    m_bCannotSave = !pw::IsUserDataDirWritable();
    if (m_bCannotSave) {
        m_strCannotSaveFolder = pw::UserDataDir();
        LogError("Nothing will be saved: neither the program's folder nor %s can be written to",
                 m_strCannotSaveFolder.c_str());
    }
    // The worker loads into the catalogue that each frame's Present ages: both go through the lock.
    if (MGraphics* pGraphics = m_Services.graphics.GetGraphics(); pGraphics != nullptr) {
        pGraphics->ShareLoadLock(&m_Lock);
    }
    m_pLoadThread = CMyThread::Create(&m_Handler, 0, kThreadTimeoutMs);
    ASSERT(m_pLoadThread);
    return 1;
}

void GameLayer_Login::OnLeave()
{
    // The loading screen is shown once; the manager deletes it after this call.
    if (m_pManager != nullptr) {
        m_pManager->DeleteLayer(kLayerLogin);
    }
}

void GameLayer_Login::OnFrame()
{
    // Before the lock: the report ends the program, and nothing may be holding it then.
    if (m_bFailed.load()) {
        ReportFailure();
        return;
    }
    const std::unique_lock<std::mutex> guard = LockAsMain(m_Lock, m_nMainWaiting);
    m_Services.graphics.DrawWnd(m_pWnd);
    // The fonts are loaded by then, so the notice is drawn with the Play button.
    if (m_bCannotSave && m_bLoaded.load()) {
        DrawCannotSaveNotice();
    }
    if (m_bLoaded.load() && !m_bPlayDrawnAnnounced) {
        m_bPlayDrawnAnnounced = true;
        pw::DebugOutput("loading: the Play button is drawn\n");
    }
}

int GameLayer_Login::OnClose()
{
    bool finished = false;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        // Loading is over once the Play button is up, a moment before the thread's state says so.
        finished = m_bLoaded.load() || (m_pLoadThread != nullptr && m_pLoadThread->GetState() == CMyThread::kFinished);
    }
    if (finished) {
        HandOver();
        return 0;
    }
    return 1;
}

void GameLayer_Login::HandOver()
{
    if (m_pManager == nullptr) {
        return;
    }
    m_pManager->Switch(kLayerSet);
    m_Services.sounds.PlayMusic();
}

bool GameLayer_Login::WaitLoaded(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_DoneLock);
    return m_DoneSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_bDone; });
}

CGameWnd* GameLayer_Login::MakeWnd()
{
    m_pLoginWnd = GameFactory::CreateLoginWnd(m_Services);
    m_pLoginWnd->SetLoginOwner(this);
    return m_pLoginWnd;
}

int GameLayer_Login::LoadHandler::OnThreadProcess() { return m_Layer.Load(); }

std::vector<std::string> GameLayer_Login::SectionsOf(const char* fileName) const
{
    std::vector<std::string> sections;
    MIniFile* pMIniFile = m_Services.ini.GetIniFile();
    if (pMIniFile == nullptr) {
        return sections;
    }
    for (const char* name = pMIniFile->FindFirstApp(fileName); name != nullptr; name = pMIniFile->FindNextApp()) {
        sections.emplace_back(name);
    }
    return sections;
}

void GameLayer_Login::CountItems(std::vector<std::string>& vecFonts, std::vector<std::string>& vecAniPaths)
{
    MIniFile* pMIniFile = m_Services.ini.GetIniFile();
    int total = pMIniFile != nullptr ? pMIniFile->GetAppCount(kFontFile) : 0;
    vecFonts = SectionsOf(kFontFile);
    int amount = 0;
    if (pMIniFile != nullptr) {
        pMIniFile->GetInt(kLoadingFile, kLoadSection, kAmountKey, &amount);
    }
    for (int i = 0; i < amount; ++i) {
        const std::string strAniKey = pw::Format("%s%d", kPathKey, i);
        char cBuffer[kPathBufferSize] = {};
        if (!pMIniFile->GetStr(kLoadingFile, kLoadSection, strAniKey.c_str(), cBuffer, sizeof(cBuffer))) {
            ErrorBox(PW_ASSERT_FORMAT,
                     "pMIniFile->GetStr(STR_ININAME_LOADING,STR_APPNAME_LOADANI,strAniKey.c_str(),cBuffer)", __FILE__,
                     __LINE__);
            return;
        }
        vecAniPaths.emplace_back(cBuffer);
        total += pMIniFile->GetAppCount(cBuffer);
    }
    m_nItemCount = total;
    m_nProgress = total / 10;
    if (LoginWnd* pWnd = GetLoginWnd(); pWnd != nullptr) {
        pWnd->SetProgressRange(0, total + total / 10);
        pWnd->SetProgressPos(m_nProgress);
    }
}

template <class LoadOne>
bool GameLayer_Login::Step(LoadOne&& loadOne)
{
    if (m_bStop) {
        return false;
    }
    std::lock_guard<std::mutex> guard(m_Lock);
    loadOne();
    ++m_nProgress;
    if (LoginWnd* pWnd = GetLoginWnd(); pWnd != nullptr) {
        pWnd->SetProgressPos(m_nProgress);
    }
    return true;
}

void GameLayer_Login::PauseBetweenSteps()
{
    // A mutex is not fair: a worker that took it back at once could keep a frame waiting for
    // many steps, and the bar would not move. So the worker steps aside while the main thread
    // waits (a frame to draw, input to route), at most the pause, and it is handed the lock;
    // between frames nobody waits and the steps follow each other without a pause.
    const int ms = m_nStepPauseMs.load();
    if (ms <= 0 || m_nMainWaiting.load() == 0) {
        return;
    }
    m_nPausesTaken.fetch_add(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (m_nMainWaiting.load() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int GameLayer_Login::Load()
{
    // A fatal error on this thread would end the process under the main thread's feet, and
    // the exit would wait here for this very thread to stop: the main thread reports it instead.
    std::string failure = pw::RunCatchingFatal([this] { LoadAll(); });
    if (!failure.empty()) {
        m_strFailure = std::move(failure);
        m_bFailed = true;
    }
    FinishLoading();
    return -1;
}

void GameLayer_Login::ReportFailure()
{
    std::string source = "its data folder";
    if (CGameApp* pApp = GetApp(); pApp != nullptr && pApp->GetDevice() != nullptr) {
        if (const MFile* pFiles = pApp->GetDevice()->GetMFile(); pFiles != nullptr && !pFiles->GetSource().empty()) {
            source = pFiles->GetSource();
        }
    }
    ErrorBox("The game's data in %s is damaged, so the game cannot start: %s", source.c_str(), m_strFailure.c_str());
}

void GameLayer_Login::DrawCannotSaveNotice()
{
    CGraphicsSystem& painter = m_Services.graphics;
    const char* font = BoardPainter::kTipFont;
    const int spacing = BoardPainter::kTipSpacing;
    int size[2] = {0, 0};
    painter.MeasureText(kNoticeFirstLine, font, spacing, size);
    painter.DrawText((pw::kFrameWidth - size[0]) / 2, kNoticeFirstLineY, BoardPainter::kTipColor, kNoticeFirstLine,
                     font, spacing, BoardPainter::kTipAlpha);
    // The font is fixed-width: one character's advance tells how much of the folder fits.
    int charWidth[2] = {0, 0};
    painter.MeasureText("M", font, spacing, charWidth);
    const size_t lineChars = charWidth[0] > 0 ? static_cast<size_t>(kNoticeMaxWidth / charWidth[0]) : 80;
    const size_t otherChars = std::strlen(kNoticeSecondLine) - 2;  // without the "%s"
    const std::string folder = DrawableFolder(m_strCannotSaveFolder, lineChars - otherChars);
    const std::string line = pw::Format(kNoticeSecondLine, folder.c_str());
    painter.MeasureText(line.c_str(), font, spacing, size);
    painter.DrawText((pw::kFrameWidth - size[0]) / 2, kNoticeFirstLineY + kNoticeLineHeight, BoardPainter::kTipColor,
                     line.c_str(), font, spacing, BoardPainter::kTipAlpha);
}

void GameLayer_Login::LoadAll()
{
    std::vector<std::string> vecFonts;
    std::vector<std::string> vecAniPaths;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        CountItems(vecFonts, vecAniPaths);
    }
    MGraphics* pGraphics = m_Services.graphics.GetGraphics();
    bool running = pGraphics != nullptr;
    for (size_t i = 0; running && i < vecFonts.size(); ++i) {
        if (i > 0) {
            PauseBetweenSteps();
        }
        running = Step([&] { pGraphics->LoadFont(vecFonts[i].c_str(), i == 0 ? kPinned : kEvictable); });
    }
    for (const std::string& aniPath : vecAniPaths) {
        if (!running) {
            break;
        }
        std::vector<std::string> titles;
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            titles = SectionsOf(aniPath.c_str());
        }
        for (size_t i = 0; running && i < titles.size(); ++i) {
            if (i > 0) {
                PauseBetweenSteps();
            }
            running =
                Step([&] { pGraphics->LoadAni(aniPath.c_str(), titles[i].c_str(), i == 0 ? kPinned : kEvictable); });
        }
    }
    if (running && !m_bStop) {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (LoginWnd* pWnd = GetLoginWnd(); pWnd != nullptr) {
            pWnd->ShowPlayButton();
        }
        m_bLoaded = true;
    }
}

void GameLayer_Login::FinishLoading()
{
    std::lock_guard<std::mutex> lock(m_DoneLock);
    m_bDone = true;
    m_DoneSignal.notify_all();
}
