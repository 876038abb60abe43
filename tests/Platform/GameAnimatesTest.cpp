// The animation player on game time: start times, frame speed, loops with EndShow, moves, fades,
// group loops, pause and resume, total time, and loading a script through the INI store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Animation/private/MGameAnimates.h"
#include "MDevice/MDeviceLib/File/private/MFolderFileSys.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "Support/FatalCatcher.h"
#include "Support/TempDir.h"

namespace {

using Script = MGameAnimates::Script;
using Sprite = MGameAnimates::SpriteScript;

// Game time moved by hand in 60 ms frames, as the device does.
class AnimatesTest : public ::testing::Test {
protected:
    // Replaces m_animates with a new player, so a pointer returned by an earlier Make must not be
    // used after the next call. The clock lambda reads gameTime on every call, so moving gameTime
    // afterwards is seen by Start, Update and Pause.
    MGameAnimates* Make(const Script& script)
    {
        m_animates = std::make_unique<MGameAnimates>([this] { return gameTime; });
        m_animates->SetScript(script);
        return m_animates.get();
    }
    // One frame later, then Update.
    int Frame(MGameAnimates* animates)
    {
        // Time moves before Update, so each call sees exactly 60 ms more. The loops read Update's
        // result as non-zero while the player still runs and 0 once it has finished.
        gameTime += 60;
        return animates->Update();
    }
    // Wraps one sprite in a script with a fixed ani path. groupLoops becomes the script's
    // loopCount, the number of times the whole group plays; the total-time test treats 0 as
    // endless.
    static Script OneSprite(const Sprite& sprite, int groupLoops = 1)
    {
        Script script;
        script.aniPath = "ani/Test.ani";
        script.loopCount = groupLoops;
        script.sprites.push_back(sprite);
        return script;
    }

    // Starts well above zero, so the expected timings hold only if the player measures from the
    // time it reads at Start, not from a clock origin.
    int gameTime = 6000;
    std::unique_ptr<MGameAnimates> m_animates;
};

TEST_F(AnimatesTest, SpritesBecomeVisibleAtTheirStartTimes)
{
    Sprite early;
    early.frameCount = 4;
    early.loopCount = 0;
    // late copies early's frame count and endless loop and differs only in startMs, so any
    // difference in visibility comes from the start time.
    Sprite late = early;
    late.startMs = 500;
    Script script = OneSprite(early);
    script.sprites.push_back(late);
    MGameAnimates* animates = Make(script);
    animates->Start();
    const MAniList& list = animates->GetAniList();
    EXPECT_EQ(1, list.parts[0].bActive);
    EXPECT_EQ(0, list.parts[1].bActive);
    int frames = 0;
    // The cap of 20 frames stops the loop if the sprite never activates, so a failure shows as a
    // wrong count instead of a hang.
    while (!list.parts[1].bActive && frames < 20) {
        Frame(animates);
        ++frames;
    }
    EXPECT_EQ(9, frames);  // 9 x 60 = 540 is the first frame at or past 500 ms
    // The sprite activates on its first frame, not on one already advanced by the time since
    // Start.
    EXPECT_EQ(0, list.parts[1].nFrame);
}

TEST_F(AnimatesTest, FrameSpeedZeroAdvancesOneFramePerUpdate)
{
    Sprite sprite;
    sprite.frameCount = 4;
    sprite.loopCount = 0;
    MGameAnimates* animates = Make(OneSprite(sprite));
    animates->Start();
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        Frame(animates);
        seen.push_back(animates->GetAniList().parts[0].nFrame);
    }
    // No frameSpeedMs is set, so each Update steps exactly one frame. loopCount 0 keeps the four
    // frames wrapping from 3 back to 0.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 0, 1, 2}), seen);
}

TEST_F(AnimatesTest, LoopCountTwoPlaysTwiceThenKeepsOrHidesTheLastFrame)
{
    // The same sprite runs twice, once keeping its last frame (endShow 1) and once hiding it
    // (endShow 0); only the final bActive should differ.
    for (int endShow : {1, 0}) {
        Sprite sprite;
        sprite.frameCount = 4;
        sprite.loopCount = 2;
        sprite.endShow = endShow;
        MGameAnimates* animates = Make(OneSprite(sprite));
        animates->Start();
        // The frame shown at Start is recorded first, so the sequence begins with 0 before any
        // Update.
        std::vector<int> seen = {animates->GetAniList().parts[0].nFrame};
        int result = 1;
        // Updates until the player reports its end (result 0); the 20-entry cap keeps a player
        // that never ends from looping forever.
        while (result && seen.size() < 20) {
            result = Frame(animates);
            seen.push_back(animates->GetAniList().parts[0].nFrame);
        }
        // Two passes of 0 to 3 take seven Updates. The eighth returns 0 with the frame left at 3,
        // which gives nine entries.
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 3}), seen) << endShow;
        EXPECT_EQ(endShow, animates->GetAniList().parts[0].bActive);
        // IsActive drops to 0 in both cases, so endShow governs only the sprite's bActive, not the
        // player's state.
        EXPECT_EQ(0, animates->IsActive());
    }
}

TEST_F(AnimatesTest, MoveStepsComeEveryStepTimeFromTheMoveStart)
{
    Sprite sprite;
    sprite.frameCount = 1;
    sprite.loopCount = 0;
    sprite.position = MPoint{100, 50};
    // Move{0, 120, steps}: the move begins at 0 ms, steps every 120 ms and adds (10, 0) at each
    // step.
    sprite.moves.push_back(MGameAnimates::Move{0, 120, {{10, 0}, {10, 0}, {10, 0}}});
    MGameAnimates* animates = Make(OneSprite(sprite));
    animates->Start();
    std::vector<int> xs;
    for (int i = 0; i < 7; ++i) {
        Frame(animates);
        xs.push_back(animates->GetAniList().parts[0].nX);
    }
    // Steps fall due at 0, 120 and 240 ms. The first lands on the Update at 60 ms, the second at
    // 120 and the third at 240, after which x holds at 130.
    EXPECT_EQ((std::vector<int>{110, 120, 120, 130, 130, 130, 130}), xs);
    EXPECT_EQ(50, animates->GetAniList().parts[0].nY);
}

std::vector<int> AlphaSequence(MGameAnimates* animates, const std::function<int()>& frame, int count)
{
    std::vector<int> alphas;
    for (int i = 0; i < count; ++i) {
        frame();
        // The top byte of the packed color is the alpha; the low 24 bits are checked separately in
        // the fade test.
        alphas.push_back(static_cast<int>(animates->GetAniList().parts[0].color >> 24));
    }
    return alphas;
}

TEST_F(AnimatesTest, FadesStepByAnEqualShareOf255)
{
    for (int type : {1, 0}) {
        Sprite sprite;
        sprite.frameCount = 1;
        sprite.loopCount = 0;
        // Fade{type, 0, 60, 5}: type 1 fades in and 0 fades out. The fade starts at 0 ms, steps
        // every 60 ms and takes 5 steps, so each step is 255 / 5 = 51.
        sprite.fades.push_back(MGameAnimates::Fade{type, 0, 60, 5});
        MGameAnimates* animates = Make(OneSprite(sprite));
        animates->Start();
        const std::vector<int> alphas = AlphaSequence(
            animates, [&] { return Frame(animates); }, 7);
        if (type) {
            // The fade-in reads 0 at the first Update and reaches full 255 on the fifth. The
            // fade-out starts at 255 and falls by 51 each time until it reaches 0 on the sixth.
            EXPECT_EQ((std::vector<int>{0, 51, 102, 153, 255, 255, 255}), alphas);
        } else {
            EXPECT_EQ((std::vector<int>{255, 204, 153, 102, 51, 0, 0}), alphas);
        }
        // The colour bits stay white throughout, so a fade changes only the alpha byte.
        EXPECT_EQ(0xFFFFFFu, animates->GetAniList().parts[0].color & 0xFFFFFFu);
    }
}

TEST_F(AnimatesTest, GroupLoopCountTwoRestartsOnceThenEnds)
{
    Sprite sprite;
    sprite.frameCount = 2;
    sprite.loopCount = 1;
    MGameAnimates* animates = Make(OneSprite(sprite, 2));
    animates->Start();
    std::vector<int> results;
    for (int i = 0; i < 6; ++i) results.push_back(Frame(animates));
    // Frames 0,1 / done -> restart / 0,1 / done -> end.
    EXPECT_EQ((std::vector<int>{1, 1, 1, 0, 0, 0}), results);
    // After the last group pass the player is neither active nor running, and further Updates keep
    // returning 0.
    EXPECT_EQ(0, animates->IsActive());
    EXPECT_EQ(0, animates->IsRunning());
}

TEST_F(AnimatesTest, PausedTimeDoesNotCount)
{
    Sprite sprite;
    sprite.frameCount = 10;
    // At 100 ms a frame with 60 ms Updates, a frame steps only once enough time has built up, and
    // the excess carries over to the next step.
    sprite.frameSpeedMs = 100;
    sprite.loopCount = 0;
    MGameAnimates* animates = Make(OneSprite(sprite));
    animates->Start();
    Frame(animates);
    Frame(animates);  // 120 ms: frame 1, 20 ms carried
    ASSERT_EQ(1, animates->GetAniList().parts[0].nFrame);
    gameTime += 30;
    // Pause is expected to return 30, the game time since the last Update.
    EXPECT_EQ(30, animates->Pause());
    EXPECT_EQ(0, animates->IsRunning());
    EXPECT_EQ(1, animates->IsActive());
    // The 2000 ms spent paused must not count toward the next frame step.
    gameTime += 2000;
    EXPECT_EQ(1, animates->Update());  // paused: still active, nothing moves
    EXPECT_EQ(1, animates->GetAniList().parts[0].nFrame);
    animates->Resume();
    gameTime += 30;  // 20 + 30 + 30 = 80 ms since the last counted step
    animates->Update();
    EXPECT_EQ(1, animates->GetAniList().parts[0].nFrame);
    // 80 ms is short of the 100 ms frame speed, so frame 1 still shows. Another 20 ms makes 100
    // and steps to frame 2.
    gameTime += 20;
    animates->Update();
    EXPECT_EQ(2, animates->GetAniList().parts[0].nFrame);
}

TEST_F(AnimatesTest, TotalTimeAddsMovesStartFramesAndFades)
{
    Sprite sprite;
    sprite.startMs = 100;
    sprite.frameCount = 4;
    sprite.frameSpeedMs = 50;
    sprite.loopCount = 2;
    sprite.moveLoopCount = 2;
    sprite.moves.push_back(MGameAnimates::Move{10, 120, {{1, 0}, {1, 0}, {1, 0}}});
    sprite.fades.push_back(MGameAnimates::Fade{1, 20, 60, 5});
    MGameAnimates* animates = Make(OneSprite(sprite, 3));
    // M = (3*120+10)*2 = 740, frames = 50*2*4 = 400, A = 20+5*60 = 320; 3 x (740+100+400+320).
    EXPECT_EQ(3 * (740 + 100 + 400 + 320), animates->GetTotalTime());

    // Setting any one of the four loop counts to 0 (group, sprite frames, moves or fades) makes
    // the total endless, which is reported as -1.
    for (int which = 0; which < 4; ++which) {
        Sprite endless = sprite;
        Script script = OneSprite(endless, 3);
        if (which == 0) script.loopCount = 0;
        if (which == 1) script.sprites[0].loopCount = 0;
        if (which == 2) script.sprites[0].moveLoopCount = 0;
        if (which == 3) script.sprites[0].fadeLoopCount = 0;
        EXPECT_EQ(-1, Make(script)->GetTotalTime()) << which;
    }
}

TEST_F(AnimatesTest, NotStartedGroupDoesNothing)
{
    Sprite sprite;
    MGameAnimates* animates = Make(OneSprite(sprite));
    EXPECT_EQ(0, animates->IsActive());
    EXPECT_EQ(0, animates->Update());
    EXPECT_EQ(0, animates->Pause());
}

TEST(AnimatesLoading, ScriptIsReadThroughTheIniStore)
{
    pw::test::TempDir dir;
    dir.Write("Intro.ani",
              "[Group]\nAniPath=ani/Stars.ani\nLoopCount=2\nAnimateCount=1\nAnimate0=Star\nAniBeginTime0=120\n"
              "[Star]\nAniTitle=Twinkle\nShowPos=40, 30\nFrameSpeed=90\nLoopCount=3\nEndShow=1\n"
              "MoveLoop=2\nMoveInfoCount=1\nMoveInfo0=Slide\nMoveBeginTime0=60\n"
              "AlphaInfoCount=1\nAlphaInfo0=FadeIn\nAlphaBeginTime0=0\n"
              "[Slide]\nFrameSpeed=60\nMovePosCount=2\nMovePos0=5,0\nMovePos1=0,-5\n"
              "[FadeIn]\nFrameSpeed=60\nAlphaType=1\nAlphaFrameCount=4\n");
    const std::string intro = dir.File("Intro.ani");
    // MIniFile reads the temporary script by its full path through the folder file system.
    MFolderFileSys files;
    MIniFile ini;
    ini.SetMFile(&files);
    std::vector<std::string> asked;
    int time = 0;
    MGameAnimates animates([&] { return time; });
    // The callback is asked for the frame count of each sprite, by ani path and title. Returning 6
    // supplies the frame count used in the total-time check below.
    animates.Load(
        &ini,
        [&](const char* path, const char* title) {
            asked.push_back(std::string(path) + "|" + title);
            return 6;
        },
        intro.c_str(), "Group");
    EXPECT_EQ((std::vector<std::string>{"ani/Stars.ani|Twinkle"}), asked);
    const MAniList& list = animates.GetAniList();
    EXPECT_EQ("ani/Stars.ani", list.strAniPath);
    ASSERT_EQ(1, animates.GetSpriteCount());
    EXPECT_EQ("Twinkle", list.parts[0].strTitle);
    // "ShowPos=40, 30" still parses to x 40 and y 30, despite the space after the comma.
    EXPECT_EQ(40, list.parts[0].nX);
    EXPECT_EQ(30, list.parts[0].nY);
    // M = (2*60+60)*2 = 360; start 120; frames 90*3*6 = 1620; A = 0+4*60 = 240; twice.
    EXPECT_EQ(2 * (360 + 120 + 1620 + 240), animates.GetTotalTime());

    pw::test::TempDir broken;
    // The group names one sprite but has no Animate0 key.
    broken.Write("Bad.ani", "[Group]\nAnimateCount=1\n");
    const std::string bad = broken.File("Bad.ani");
    MGameAnimates missing([&] { return time; });
    // Loading it ends in a fatal error whose message contains "not find!!"; ExpectFatal catches it
    // and returns the message text.
    const std::string message = pw::test::ExpectFatal([&] { missing.Load(&ini, nullptr, bad.c_str(), "Group"); });
    EXPECT_NE(std::string::npos, message.find("not find!!")) << message;

    MGameAnimates empty([&] { return time; });
    // An empty path with a null callback is expected to load nothing, not to fail.
    empty.Load(&ini, nullptr, "", "Group");
    EXPECT_EQ(0, empty.GetSpriteCount());
}

}  // namespace
