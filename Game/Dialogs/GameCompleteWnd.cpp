// GameCompleteWnd: the phases of the completion celebration, driven by the millisecond clock.
#include "Game/Dialogs/GameCompleteWnd.h"

#include <algorithm>

#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"

namespace {
// Names both the definition file given to GameFile and its section that holds the shared settings
// and the list of letter sections.
constexpr const char* kDefinition = "CompleteAni";
// Section of the closing animation, read with the same keys and the same offset as each letter
// section.
constexpr const char* kClosingSection = "Complete";
// Every animation of the window plays once and stays on its last frame.
constexpr int kPlayOnce = 1;
}  // namespace

const ControlRow<GameCompleteWnd> GameCompleteWnd::kControls[kControlCount] = {
    {kWindowName, ControlKind::Window},
};

GameCompleteWnd::GameCompleteWnd(const GameServices& services) : m_Services(services) {}

bool GameCompleteWnd::OnCreate()
{
    // The base result is kept and returned last, after the definition is read and the timers are
    // set.
    const bool bCreated = CGuiDialog::OnCreate();
    LoadOwnWindow(m_Services.resources, *this, kControls[kOwnWindow]);
    // One clock reading serves every player and timer started here, so they all count from the
    // same moment.
    const int64_t now = pw::NowMs();
    ReadDefinition(now);
    // The first letter is out as soon as the wait is over (when there is one at all).
    m_nShownLetters = std::min(1, GetLetterCount());
    m_nPhase = kPhaseLetters;
    m_LetterTimer.Start(m_nCharInterval, now);
    // Stopping the closing and end timers and clearing m_bDone lets a window created again replay
    // the whole celebration; the letter timer counts the gap to the second letter.
    m_ClosingDelay.Stop();
    m_EndWait.Stop();
    m_bDone = false;
    m_Services.sounds.Play(CSoundEvents::kWin, 1);
    return bCreated;
}

void GameCompleteWnd::ReadDefinition(int64_t nNow)
{
    CIniReader& reader = m_Services.resources.GetReader();
    CGraphicsSystem& graphics = m_Services.graphics;
    // Every read below takes its key from the file and section set here, until readPlayer switches
    // the section.
    reader.SetIniFileName(CResourceSystem::GameFile(kDefinition).c_str());
    reader.SetAppName(kDefinition);
    m_strAniPath = reader.ReadStr("AniPath", pw::kIniRequired, "");
    m_nCharInterval = reader.ReadInt("CharInterval", pw::kIniRequired, 0);
    m_nCompleteInterval = reader.ReadInt("CompleteInterval", pw::kIniRequired, 0);
    const int nBeginWait = reader.ReadInt("BeginWaitTimer", pw::kIniRequired, 0);
    m_nEndWaitTimer = reader.ReadInt("EndWaitTimer", pw::kIniRequired, 0);
    const MIniPoint offset = reader.ReadPoint("OffsetPos", pw::kIniRequired, 0, 0);
    // Letters beyond the slots the word has are not shown; fewer make a shorter word.
    const int nLetters = std::clamp(reader.ReadInt("CharAniCount", pw::kIniRequired, 0), 0, kLetterSlots);
    std::vector<std::string> vecSections;
    for (int i = 0; i < nLetters; ++i) {
        // Letter sections are named by the keys CharAniName0, CharAniName1 and so on, one per
        // letter.
        vecSections.push_back(
            reader.ReadStr(pw::Format("CharAniName%ld", static_cast<long>(i)).c_str(), pw::kIniRequired, ""));
    }
    // Reads one animation section into a player: its place is ShowPos shifted by the shared
    // OffsetPos, and its frame count comes from the graphics data for its title under AniPath.
    // ShowPos (100, 50) with OffsetPos (10, -5) draws at (110, 45).
    auto readPlayer = [&](const std::string& section, CompleteAniPlayer& player) {
        reader.SetAppName(section.c_str());
        const MIniPoint pos = reader.ReadPoint("ShowPos", pw::kIniRequired, 0, 0);
        const std::string title = reader.ReadStr("AniTitle", pw::kIniRequired, "");
        const int nSpeed = reader.ReadInt("FrameSpeed", pw::kIniRequired, 0);
        const int nFrames = graphics.GetFrameCount(m_strAniPath.c_str(), title.c_str());
        player.Init(title, nFrames, nSpeed, kPlayOnce, nNow);
        player.m_ptPos = {pos.x + offset.x, pos.y + offset.y};
    };
    // Sized before the loop so each player is filled in place; assign also drops the letters of an
    // earlier creation.
    m_vecLetters.assign(vecSections.size(), CompleteAniPlayer());
    for (size_t i = 0; i < vecSections.size(); ++i) {
        readPlayer(vecSections[i], m_vecLetters[i]);
    }
    readPlayer(kClosingSection, m_Closing);
    // The begin wait starts last; until it is over Update steps nothing and Draw draws no
    // animation.
    m_BeginWait.Start(nBeginWait, nNow);
}

int GameCompleteWnd::Update()
{
    // The base update runs on every frame, also during the begin wait and after the celebration is
    // done, and its result is passed through.
    const int nResult = CGuiDialog::Update();
    if (m_bDone) {
        return nResult;
    }
    const int64_t now = pw::NowMs();
    // Once stopped, the begin wait is not checked again, so the phases then step on every frame.
    if (m_BeginWait.IsOn()) {
        if (!m_BeginWait.HasElapsed(now)) {
            return nResult;
        }
        m_BeginWait.Stop();
    }
    if (m_nPhase == kPhaseLetters) {
        UpdateLetters(now);
    } else if (m_nPhase == kPhaseClosing) {
        UpdateClosing(now);
    }
    // m_EndWait is started only when the closing animation finishes, and NotifyOwner sets m_bDone,
    // which stops all further stepping, so the owner is told once per creation.
    if (m_EndWait.HasElapsed(now)) {
        m_EndWait.Stop();
        NotifyOwner();
    }
    return nResult;
}

void GameCompleteWnd::UpdateLetters(int64_t nNow)
{
    const int nLetters = GetLetterCount();
    // With no letters at all there is nothing to wait for: the word is "finished" at once.
    bool bLastFinished = nLetters == 0;
    // Only letters already shown step, each on its own FrameSpeed.
    for (int i = 0; i < m_nShownLetters; ++i) {
        CompleteAniPlayer& letter = m_vecLetters[static_cast<size_t>(i)];
        // With kPlayOnce, Advance returns 0 each time a letter already on its last frame is due,
        // so the finish of the last letter can be reported on any such frame.
        if (letter.IsDue(nNow) && letter.Advance(nNow) == 0 && i == nLetters - 1) {
            bLastFinished = true;
        }
    }
    if (m_nShownLetters >= nLetters) {
        m_LetterTimer.Stop();
        // The IsOn test keeps a later finish report from restarting the delay.
        if (!m_ClosingDelay.IsOn() && bLastFinished) {
            m_ClosingDelay.Start(m_nCompleteInterval, nNow);
        }
    } else if (m_LetterTimer.HasElapsed(nNow)) {
        ++m_nShownLetters;
        m_LetterTimer.Start(m_nCharInterval, nNow);
    }
    // Checked in the same call that started the delay, so a CompleteInterval of 0 moves to the
    // closing phase at once.
    if (m_ClosingDelay.HasElapsed(nNow)) {
        m_ClosingDelay.Stop();
        m_nPhase = kPhaseClosing;
    }
}

void GameCompleteWnd::UpdateClosing(int64_t nNow)
{
    // Once the closing animation reports finished it stays on its last frame and the end wait
    // starts; the end-wait phase has no step of its own.
    if (m_Closing.IsDue(nNow) && m_Closing.Advance(nNow) == 0) {
        m_nPhase = kPhaseEndWait;
        m_EndWait.Start(m_nEndWaitTimer, nNow);
    }
}

void GameCompleteWnd::NotifyOwner()
{
    m_bDone = true;
    // Without an owner the window only marks itself done.
    if (m_pOwner != nullptr) {
        m_pOwner->OnGameCompleteDone();
    }
}

void GameCompleteWnd::Draw(CPainter* painter)
{
    CGuiDialog::Draw(painter);
    // The base dialog is drawn in any case; the animations are not drawn while hidden or during
    // the begin wait.
    if (painter == nullptr || !IsShown() || m_BeginWait.IsOn()) {
        return;
    }
    CGraphicsSystem& graphics = m_Services.graphics;
    auto draw = [&](const CompleteAniPlayer& player) {
        graphics.DrawAni(player.m_ptPos.x, player.m_ptPos.y, m_strAniPath.c_str(), player.GetTitle().c_str(),
                         player.GetFrame(), nullptr, kColorUnchanged, 0);
    };
    // Letters are drawn only in the letter phase; the closing and end-wait phases both draw the
    // closing animation, held on its last frame during the end wait.
    if (m_nPhase == kPhaseLetters) {
        for (int i = 0; i < m_nShownLetters; ++i) {
            draw(m_vecLetters[static_cast<size_t>(i)]);
        }
    } else {
        draw(m_Closing);
    }
}
