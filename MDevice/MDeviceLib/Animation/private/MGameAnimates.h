// The animation player: scripted groups of sprites with delays, frame loops, moves and fades.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/MGraphics.h"

class MDevice;
class MIniFile;

// A group runs on game time (MDevice::GetTime), so it advances in frame steps and stands still
// when the frame loop does. Every Update recomputes each sprite's drawing state (visible, frame,
// position, colour), which GetAniList hands to MGraphics::DrawAniList.
class MGameAnimates {
public:
    using GameClock = std::function<int()>;
    // Frame count of a frame set (catalogue path, title), as MGraphics::GetFrameCount gives it.
    using FrameCounter = std::function<int(const char* aniPath, const char* title)>;

    // One move: every step time, the next displacement is added to the sprite's position.
    struct Move {
        int startMs = 0;  // after the sprite's start
        int stepMs = 0;
        std::vector<MPoint> steps;
    };
    // One fade: type 0 fades out (opaque to transparent), any other fades in.
    struct Fade {
        int type = 0;
        int startMs = 0;  // after the sprite's start
        int stepMs = 0;
        int stepCount = 0;
    };
    // One sprite as its script section describes it.
    struct SpriteScript {
        std::string title;
        int startMs = 0;  // after the group's start
        MPoint position;
        int frameSpeedMs = 0;
        int frameCount = 1;
        int loopCount = 1;  // 0 or negative: endless (likewise the other loop counts)
        int endShow = 0;
        int moveLoopCount = 1;
        int fadeLoopCount = 1;
        std::vector<Move> moves;
        std::vector<Fade> fades;
    };
    struct Script {
        std::string aniPath;
        int loopCount = 1;
        std::vector<SpriteScript> sprites;
    };

    // Runs on the device's game time.
    explicit MGameAnimates(MDevice* device);
    explicit MGameAnimates(GameClock clock);
    virtual ~MGameAnimates();
    MGameAnimates(const MGameAnimates&) = delete;
    MGameAnimates& operator=(const MGameAnimates&) = delete;

    // 1 from Start until the group has played its last loop.
    virtual int IsActive();
    // 1 while active and not paused.
    virtual int IsRunning();
    // When running: stops and returns how many ms ago the last update was; otherwise 0.
    virtual int Pause();
    // When paused: runs again; the paused span does not count.
    virtual void Resume();
    // Resets every sprite and starts the group; 1.
    virtual int Start();
    // Advances by the game time since the last update. 0 when not active or just ended, else 1.
    virtual int Update();
    // Planned length in ms, -1 when anything loops endlessly.
    virtual int GetTotalTime();
    // Destroys the group.
    virtual void Release();

    // Loads the group section of the script file through the INI store (must-exist keys missing
    // are fatal); an empty file or section name leaves the group empty.
    void Load(MIniFile* ini, MGraphics* graphics, const char* scriptFile, const char* section);
    void Load(MIniFile* ini, const FrameCounter& frameCount, const char* scriptFile, const char* section);
    // Takes a script already in memory.
    void SetScript(const Script& script);

    // The sprites' drawing state: path, and per sprite active (visible), title, frame, x, y, colour.
    const MAniList& GetAniList() const { return m_aniList; }
    int GetSpriteCount() const { return static_cast<int>(m_aniList.parts.size()); }

private:
    struct MoveState {
        int accumulatorMs = 0;
        size_t next = 0;
        bool done = false;
    };
    struct FadeState {
        int alphaStep = 255;
        int accumulatorMs = 0;
        bool done = false;
    };
    struct SpriteState {
        int loopsLeft = 0;
        int accumulatorMs = 0;
        bool finished = false;
        int moveLoopsLeft = 0;
        size_t movesDone = 0;
        int fadeLoopsLeft = 0;
        size_t fadesDone = 0;
        int currentFade = -1;
        std::vector<MoveState> moves;
        std::vector<FadeState> fades;
    };

    void Restart();
    void RestartMoves(size_t index);
    void RestartFades(size_t index);
    void UpdateFrames(size_t index, int delta);
    void UpdateMoves(size_t index);
    void UpdateFades(size_t index);
    bool IsSpriteDone(size_t index) const;
    int Now() const;

    GameClock m_clock;
    Script m_script;
    MAniList m_aniList;
    std::vector<SpriteState> m_states;
    int m_groupLoopsLeft = 0;
    int m_lastUpdateMs = 0;
    int m_elapsedMs = 0;
    int m_deltaMs = 0;
    int m_doneCount = 0;
    int m_pauseOffsetMs = 0;
    int m_active = 0;
    int m_running = 0;
};
