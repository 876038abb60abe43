// The loading layer: worker-thread loading of fonts and pictures, the lock shared with the
// main thread, and the hand-over to the setup layer.
#include "Game/App/GameLayer_Login.h"

#include <chrono>
#include <thread>

#include "Game/App/GameWnd.h"
#include "Game/App/LayerManager.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Screens/LoginWnd.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/SafeDelete.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"

namespace {
constexpr const char* kFontFile = "Font/Font.ini";
constexpr const char* kLoadingFile = "ini/Loading.ini";
constexpr const char* kLoadSection = "LoadAni";
constexpr const char* kAmountKey = "AniAmount";
constexpr const char* kPathKey = "AniPath";
constexpr size_t kPathBufferSize = 260;
// The first item of each file is loaded unpinned, every further one pinned.
constexpr int kPinFirst = 0;
constexpr int kPinRest = 1;
}  // namespace

GameLayer_Login::GameLayer_Login() : GameLayer(kLayerLogin), m_Handler(*this) {}

GameLayer_Login::~GameLayer_Login() { GameLayer_Login::Release(); }

int GameLayer_Login::OnInput(int x, int y, int nEvent)
{
    // The worker adds the Play button to this window's tree: routing waits for its step.
    std::lock_guard<std::mutex> guard(m_Lock);
    return GameLayer::OnInput(x, y, nEvent);
}

void GameLayer_Login::Release()
{
    // Loading checks the flag between steps, so the thread ends within one step.
    m_bStop = true;
    SAFE_DELETE(m_pLoadThread);
    GameLayer::Release();
}

int GameLayer_Login::OnEnter()
{
    m_bStop = false;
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
    std::lock_guard<std::mutex> guard(m_Lock);
    CGraphicsSystem::Instance().DrawWnd(m_pWnd);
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
        finished = m_bLoaded.load() ||
                   (m_pLoadThread != nullptr && m_pLoadThread->GetState() == CMyThread::kFinished);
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
    CSoundEvents::Instance().PlayMusic();
}

bool GameLayer_Login::WaitLoaded(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_DoneLock);
    return m_DoneSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_bDone; });
}

LoginWnd* GameLayer_Login::GetLoginWnd() const { return dynamic_cast<LoginWnd*>(m_pWnd); }

int GameLayer_Login::LoadHandler::OnThreadProcess() { return m_Layer.Load(); }

std::vector<std::string> GameLayer_Login::SectionsOf(const char* fileName)
{
    std::vector<std::string> sections;
    MIniFile* pMIniFile = CIniReader::Instance().GetIniFile();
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
    MIniFile* pMIniFile = CIniReader::Instance().GetIniFile();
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
    if (const int ms = m_nStepPauseMs.load(); ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

int GameLayer_Login::Load()
{
    std::vector<std::string> vecFonts;
    std::vector<std::string> vecAniPaths;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        CountItems(vecFonts, vecAniPaths);
    }
    MGraphics* pGraphics = CGraphicsSystem::Instance().GetGraphics();
    bool running = pGraphics != nullptr;
    for (size_t i = 0; running && i < vecFonts.size(); ++i) {
        if (i > 0) {
            PauseBetweenSteps();
        }
        running = Step([&] { pGraphics->LoadFont(vecFonts[i].c_str(), i == 0 ? kPinFirst : kPinRest); });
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
            running = Step([&] {
                pGraphics->LoadAni(aniPath.c_str(), titles[i].c_str(), i == 0 ? kPinFirst : kPinRest);
            });
        }
    }
    if (running && !m_bStop) {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (LoginWnd* pWnd = GetLoginWnd(); pWnd != nullptr) {
            pWnd->ShowPlayButton();
        }
        m_bLoaded = true;
    }
    FinishLoading();
    return -1;
}

void GameLayer_Login::FinishLoading()
{
    std::lock_guard<std::mutex> lock(m_DoneLock);
    m_bDone = true;
    m_DoneSignal.notify_all();
}
