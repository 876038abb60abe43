// The animation player: loading scripts and advancing sprites frame by frame on game time.
#include "MDevice/MDeviceLib/Animation/private/MGameAnimates.h"

#include <algorithm>

#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"

namespace {

// The top of the alpha byte's range: fades climb to it or fall from it, and each fade's alpha step
// is derived from it.
constexpr int kFullAlpha = 255;

int AlphaOf(MColor colour) { return static_cast<int>(colour >> 24); }
// Builds an untinted colour with the given opacity, clamped to 0..255 first, so 300 gives
// 0xFFFFFFFF and -5 gives 0x00FFFFFF.
MColor WithAlpha(int alpha) { return (MColor(std::clamp(alpha, 0, kFullAlpha)) << 24) | 0x00FFFFFFu; }

// A loop count of 0 or less plays forever.
bool Endless(int loopCount) { return loopCount <= 0; }

}  // namespace

// Captures the device, which must outlive this object; a null device gives a clock stuck at 0.
MGameAnimates::MGameAnimates(MDevice* device) : m_clock([device] { return device ? device->GetTime() : 0; }) {}

MGameAnimates::MGameAnimates(GameClock clock) : m_clock(std::move(clock)) {}

MGameAnimates::~MGameAnimates() = default;

int MGameAnimates::Now() const { return m_clock ? m_clock() : 0; }

int MGameAnimates::IsActive() { return m_active; }

int MGameAnimates::IsRunning() { return m_running; }

// The object must have been created with new, and nothing may touch it after this call.
void MGameAnimates::Release() { delete this; }

void MGameAnimates::Load(MIniFile* ini, MGraphics* graphics, const char* scriptFile, const char* section)
{
    // Without graphics every sprite counts as a single frame.
    Load(
        ini,
        [graphics](const char* path, const char* title) { return graphics ? graphics->GetFrameCount(path, title) : 1; },
        scriptFile, section);
}

void MGameAnimates::Load(MIniFile* ini, const FrameCounter& frameCount, const char* scriptFile, const char* section)
{
    // Returns before SetScript, so the previous script and playback state stay as they were.
    if (!ini || !scriptFile || !*scriptFile || !section || !*section) return;
    Script script;
    ini->SetIniFileName(scriptFile);
    ini->SetAppName(section);
    // ReadStr hands back one shared buffer, so every string is copied before the next read.
    script.aniPath = ini->ReadStr("AniPath", pw::kIniRequired, "");
    script.loopCount = ini->ReadInt("LoopCount", pw::kIniOptional, 1);
    const int spriteCount = ini->ReadInt("AnimateCount", pw::kIniRequired, 0);
    for (int n = 0; n < spriteCount; ++n) {
        SpriteScript sprite;
        // Reselected each pass: the reads below switch to the sprite's, the move and the fade
        // sections.
        ini->SetAppName(section);
        // The sprite's section name is copied into a string before any other read replaces the
        // shared buffer.
        const std::string spriteSection = ini->ReadStr(pw::Format("Animate%d", n).c_str(), pw::kIniRequired, "");
        sprite.startMs = ini->ReadInt(pw::Format("AniBeginTime%d", n).c_str(), pw::kIniOptional, 0);
        ini->SetAppName(spriteSection.c_str());
        sprite.title = ini->ReadStr("AniTitle", pw::kIniRequired, "");
        const MIniPoint position = ini->ReadPoint("ShowPos", pw::kIniOptional, 0, 0);
        sprite.position = MPoint{position.x, position.y};
        sprite.frameSpeedMs = ini->ReadInt("FrameSpeed", pw::kIniOptional, 0);
        sprite.loopCount = ini->ReadInt("LoopCount", pw::kIniOptional, 1);
        sprite.endShow = ini->ReadInt("EndShow", pw::kIniOptional, 0);
        // Frame counts come from the graphics catalogue (path plus title), not from the script; no
        // counter means 1.
        sprite.frameCount = frameCount ? frameCount(script.aniPath.c_str(), sprite.title.c_str()) : 1;
        sprite.moveLoopCount = ini->ReadInt("MoveLoop", pw::kIniOptional, 1);
        sprite.fadeLoopCount = ini->ReadInt("AlphaLoop", pw::kIniOptional, 1);

        const int moveCount = ini->ReadInt("MoveInfoCount", pw::kIniOptional, 0);
        for (int m = 0; m < moveCount; ++m) {
            Move move;
            ini->SetAppName(spriteSection.c_str());
            const std::string moveSection = ini->ReadStr(pw::Format("MoveInfo%d", m).c_str(), pw::kIniRequired, "");
            move.startMs = ini->ReadInt(pw::Format("MoveBeginTime%d", m).c_str(), pw::kIniOptional, 0);
            ini->SetAppName(moveSection.c_str());
            move.stepMs = ini->ReadInt("FrameSpeed", pw::kIniOptional, 0);
            // Each step is a displacement added to the current position, not an absolute point.
            const int steps = ini->ReadInt("MovePosCount", pw::kIniRequired, 0);
            for (int s = 0; s < steps; ++s) {
                const MIniPoint step = ini->ReadPoint(pw::Format("MovePos%d", s).c_str(), pw::kIniRequired, 0, 0);
                move.steps.push_back(MPoint{step.x, step.y});
            }
            sprite.moves.push_back(std::move(move));
        }

        // The last move's section is still current here, so the sprite's is reselected before its
        // fade count is read.
        ini->SetAppName(spriteSection.c_str());
        const int fadeCount = ini->ReadInt("AlphaInfoCount", pw::kIniOptional, 0);
        for (int f = 0; f < fadeCount; ++f) {
            Fade fade;
            ini->SetAppName(spriteSection.c_str());
            const std::string fadeSection = ini->ReadStr(pw::Format("AlphaInfo%d", f).c_str(), pw::kIniRequired, "");
            fade.startMs = ini->ReadInt(pw::Format("AlphaBeginTime%d", f).c_str(), pw::kIniOptional, 0);
            ini->SetAppName(fadeSection.c_str());
            fade.stepMs = ini->ReadInt("FrameSpeed", pw::kIniOptional, 0);
            fade.type = ini->ReadInt("AlphaType", pw::kIniRequired, 0);
            fade.stepCount = ini->ReadInt("AlphaFrameCount", pw::kIniRequired, 0);
            sprite.fades.push_back(fade);
        }
        script.sprites.push_back(std::move(sprite));
    }
    SetScript(script);
}

void MGameAnimates::SetScript(const Script& script)
{
    m_script = script;
    m_aniList.strAniPath = script.aniPath;
    // Parts and states are indexed like the script's sprites.
    m_aniList.parts.assign(script.sprites.size(), MAniListPart{});
    m_states.assign(script.sprites.size(), SpriteState{});
    for (size_t i = 0; i < script.sprites.size(); ++i) {
        const SpriteScript& sprite = script.sprites[i];
        MAniListPart& part = m_aniList.parts[i];
        part.strTitle = sprite.title;
        part.nX = sprite.position.x;
        part.nY = sprite.position.y;
        part.color = kColorUnchanged;
        SpriteState& state = m_states[i];
        state.moves.assign(sprite.moves.size(), MoveState{});
        state.fades.assign(sprite.fades.size(), FadeState{});
        for (size_t f = 0; f < sprite.fades.size(); ++f) {
            const int count = sprite.fades[f].stepCount;
            // The alpha change per fade step: 10 steps give 255 / 10 = 25; a count of 0 or less
            // gives one full step of 255.
            state.fades[f].alphaStep = count > 0 ? std::max(kFullAlpha / count, 0) : kFullAlpha;
        }
    }
    // A new script always stops the group; Start is needed before Update does anything.
    m_active = m_running = 0;
}

void MGameAnimates::RestartMoves(size_t index)
{
    const SpriteScript& sprite = m_script.sprites[index];
    SpriteState& state = m_states[index];
    // Moves are relative, so each move loop starts again from the script's position.
    m_aniList.parts[index].nX = sprite.position.x;
    m_aniList.parts[index].nY = sprite.position.y;
    for (size_t m = 0; m < sprite.moves.size(); ++m) {
        // Each accumulator starts at its step time, so a move's first step fires on the first
        // update after its start time.
        state.moves[m] = MoveState{sprite.moves[m].stepMs, 0, false};
    }
    state.movesDone = 0;
}

void MGameAnimates::RestartFades(size_t index)
{
    const SpriteScript& sprite = m_script.sprites[index];
    SpriteState& state = m_states[index];
    m_aniList.parts[index].color = kColorUnchanged;
    for (size_t f = 0; f < sprite.fades.size(); ++f) {
        // Starting at the step time makes the first firing come on the first update past the
        // fade's start.
        state.fades[f].accumulatorMs = sprite.fades[f].stepMs;
        state.fades[f].done = false;
    }
    state.fadesDone = 0;
    // No fade current: the next fade to fire sets its starting colour before any alpha step.
    state.currentFade = -1;
}

void MGameAnimates::Restart()
{
    for (size_t i = 0; i < m_script.sprites.size(); ++i) {
        const SpriteScript& sprite = m_script.sprites[i];
        SpriteState& state = m_states[i];
        MAniListPart& part = m_aniList.parts[i];
        part.nFrame = 0;
        // A sprite with a start delay stays hidden until UpdateFrames sees the group's elapsed
        // time reach it.
        part.bActive = sprite.startMs == 0 ? 1 : 0;
        state.loopsLeft = sprite.loopCount;
        state.accumulatorMs = 0;
        state.finished = false;
        state.moveLoopsLeft = sprite.moveLoopCount;
        state.fadeLoopsLeft = sprite.fadeLoopCount;
        RestartMoves(i);
        RestartFades(i);
    }
    // The next Update measures its delta from here, with elapsed time counted again from zero.
    m_lastUpdateMs = Now();
    m_elapsedMs = 0;
}

int MGameAnimates::Start()
{
    Restart();
    // Group loops are set only here; the Restart that Update does between group loops keeps
    // counting them down.
    m_groupLoopsLeft = m_script.loopCount;
    m_active = m_running = 1;
    return 1;
}

int MGameAnimates::Pause()
{
    if (!m_active || !m_running) return 0;
    m_running = 0;
    m_pauseOffsetMs = Now() - m_lastUpdateMs;
    return m_pauseOffsetMs;
}

void MGameAnimates::Resume()
{
    if (!m_active || m_running) return;
    m_running = 1;
    // Moves the last-update time forward by the paused span: last update at 1000, paused at 1040,
    // resumed at 5000 gives 4960, so an Update at 5020 advances by 60.
    m_lastUpdateMs = Now() - m_pauseOffsetMs;
}

bool MGameAnimates::IsSpriteDone(size_t index) const
{
    const SpriteState& state = m_states[index];
    // Moves or fades that loop again never count as done, since their restart empties the done
    // counters.
    return state.finished && state.movesDone >= state.moves.size() && state.fadesDone >= state.fades.size();
}

void MGameAnimates::UpdateFrames(size_t index, int delta)
{
    const SpriteScript& sprite = m_script.sprites[index];
    SpriteState& state = m_states[index];
    MAniListPart& part = m_aniList.parts[index];
    if (!part.bActive) {
        // A hidden sprite waits for its start time; a finished one stays hidden. The update that
        // shows it does not advance its frame.
        if (!state.finished && m_elapsedMs >= sprite.startMs) {
            part.bActive = 1;
            part.nFrame = 0;
        }
        return;
    }
    if (state.finished) return;
    // At most one frame per update, the remainder carried: speed 100 with updates 60 ms apart
    // advances at 120 ms with 20 left.
    state.accumulatorMs += delta;
    if (state.accumulatorMs < sprite.frameSpeedMs) return;
    state.accumulatorMs -= sprite.frameSpeedMs;
    // A frame count of 0 or less is treated as one frame.
    const int lastFrame = std::max(sprite.frameCount, 1) - 1;
    if (++part.nFrame <= lastFrame) return;
    // 1 marks the last loop; endless counts never reach it, as only positive counts go down. A
    // count of 3 plays three times.
    if (state.loopsLeft == 1) {
        state.finished = true;
        // With EndShow set, the last frame stays on screen after the sprite finishes.
        part.bActive = sprite.endShow ? 1 : 0;
        part.nFrame = lastFrame;
    } else {
        part.nFrame = 0;
        if (state.loopsLeft > 0) --state.loopsLeft;
    }
}

void MGameAnimates::UpdateMoves(size_t index)
{
    const SpriteScript& sprite = m_script.sprites[index];
    SpriteState& state = m_states[index];
    MAniListPart& part = m_aniList.parts[index];
    const int sinceSpriteStart = m_elapsedMs - sprite.startMs;
    for (size_t m = 0; m < sprite.moves.size(); ++m) {
        const Move& move = sprite.moves[m];
        MoveState& moveState = state.moves[m];
        if (moveState.done || sinceSpriteStart < move.startMs) continue;
        moveState.accumulatorMs += m_deltaMs;
        if (moveState.accumulatorMs < move.stepMs) continue;
        moveState.accumulatorMs -= move.stepMs;
        // A move is marked done one firing after its last displacement: 3 steps take 4 firings.
        if (moveState.next < move.steps.size()) {
            part.nX += move.steps[moveState.next].x;
            part.nY += move.steps[moveState.next].y;
            ++moveState.next;
        } else {
            moveState.done = true;
            ++state.movesDone;
        }
    }
    // All moves done and loops left: count down a positive count and replay from the script
    // position.
    if (state.movesDone >= sprite.moves.size() && state.moveLoopsLeft != 1) {
        if (state.moveLoopsLeft > 0) --state.moveLoopsLeft;
        RestartMoves(index);
    }
}

void MGameAnimates::UpdateFades(size_t index)
{
    const SpriteScript& sprite = m_script.sprites[index];
    SpriteState& state = m_states[index];
    MColor& colour = m_aniList.parts[index].color;
    const int sinceSpriteStart = m_elapsedMs - sprite.startMs;
    for (size_t f = 0; f < sprite.fades.size(); ++f) {
        const Fade& fade = sprite.fades[f];
        FadeState& fadeState = state.fades[f];
        if (fadeState.done || sinceSpriteStart < fade.startMs) continue;
        fadeState.accumulatorMs += m_deltaMs;
        if (fadeState.accumulatorMs < fade.stepMs) continue;
        fadeState.accumulatorMs -= fade.stepMs;
        const int step = fadeState.alphaStep;
        // A new fade's first firing ends the previous one if still running and sets the start
        // colour: transparent to fade in, opaque to fade out.
        if (state.currentFade != static_cast<int>(f)) {
            if (state.currentFade >= 0 && !state.fades[size_t(state.currentFade)].done) {
                state.fades[size_t(state.currentFade)].done = true;
                ++state.fadesDone;
            }
            colour = fade.type != 0 ? kColorTransparent : kColorUnchanged;
            state.currentFade = static_cast<int>(f);
        } else if (fade.type != 0) {
            // Fade in: with step 25, alpha goes 25, 50, ... 250, where 255 - 250 <= 25 ends it on
            // full opacity after 10 steps.
            const int alpha = AlphaOf(colour) + step;
            colour = WithAlpha(alpha);
            if (kFullAlpha - alpha <= step) {
                colour = kColorUnchanged;
                fadeState.done = true;
                ++state.fadesDone;
            }
        } else {
            // Fade out: with step 25, alpha goes 230, 205, ... 5, where 5 < 25 ends it fully
            // transparent after 10 steps.
            const int alpha = AlphaOf(colour) - step;
            colour = WithAlpha(alpha);
            if (alpha < step) {
                colour = kColorTransparent;
                fadeState.done = true;
                ++state.fadesDone;
            }
        }
    }
    // Same loop rule as for moves, restarting from the unchanged colour.
    if (state.fadesDone >= sprite.fades.size() && state.fadeLoopsLeft != 1) {
        if (state.fadeLoopsLeft > 0) --state.fadeLoopsLeft;
        RestartFades(index);
    }
}

int MGameAnimates::Update()
{
    // 0 only when stopped; a paused group reports 1 and leaves every state untouched.
    if (!m_active) return 0;
    if (!m_running) return 1;
    const int now = Now();
    m_deltaMs = now - m_lastUpdateMs;
    m_lastUpdateMs = now;
    m_elapsedMs += m_deltaMs;
    m_doneCount = 0;
    for (size_t i = 0; i < m_script.sprites.size(); ++i) {
        // Done sprites are skipped, so a finished sprite's part keeps its last frame, position and
        // colour.
        if (IsSpriteDone(i)) {
            ++m_doneCount;
            continue;
        }
        UpdateFrames(i, m_deltaMs);
        UpdateMoves(i);
        UpdateFades(i);
        if (IsSpriteDone(i)) ++m_doneCount;
    }
    if (m_doneCount < static_cast<int>(m_script.sprites.size())) return 1;
    // After the last group loop the group stops, leaving the parts as last drawn; otherwise every
    // sprite restarts.
    if (m_groupLoopsLeft == 1) {
        m_active = m_running = 0;
        return 0;
    }
    if (m_groupLoopsLeft > 0) --m_groupLoopsLeft;
    Restart();
    return 1;
}

int MGameAnimates::GetTotalTime()
{
    if (Endless(m_script.loopCount)) return -1;
    long long longest = 0;
    for (const SpriteScript& sprite : m_script.sprites) {
        // Any endless sprite, move or fade loop makes the length unbounded, even for a sprite with
        // no moves or fades.
        if (Endless(sprite.loopCount) || Endless(sprite.moveLoopCount) || Endless(sprite.fadeLoopCount)) return -1;
        long long moves = 0;
        for (const Move& move : sprite.moves) {
            moves = std::max(
                moves, (static_cast<long long>(move.steps.size()) * move.stepMs + move.startMs) * sprite.moveLoopCount);
        }
        long long fades = 0;
        for (const Fade& fade : sprite.fades) {
            fades = std::max(
                fades, (static_cast<long long>(fade.startMs) + static_cast<long long>(fade.stepCount) * fade.stepMs) *
                           sprite.fadeLoopCount);
        }
        // Start delay, frame time and the longest move and fade are added, not overlapped.
        // Example: start 100, speed 50, 8 frames, 2 loops, one 4-step 30 ms move: 100 + 800 + 120
        // = 1020.
        const long long length = moves + sprite.startMs +
                                 static_cast<long long>(sprite.frameSpeedMs) * sprite.loopCount * sprite.frameCount +
                                 fades;
        longest = std::max(longest, length);
    }
    // Multiplied by the group loops and clamped so the result fits in an int.
    return static_cast<int>(std::clamp<long long>(longest * m_script.loopCount, -1, 0x7FFFFFFF));
}
