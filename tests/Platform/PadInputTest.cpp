// Game controllers as keys: what each button stands for, when the stick counts as pushed, and how
// a held direction repeats, with the times fed in.
#include <gtest/gtest.h>

#include <vector>

#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDirect/MDirectLib/Window/private/PadInput.h"

namespace {

using pw::PadButton;
using pw::PadInput;
using pw::PadKey;

// A key as the tests write it: '+' pressed, '-' released, '*' repeated.
struct Seen {
    // '+' is a press, '-' a release and '*' a repeat.
    char what;
    int key;
    // Defaults to no modifiers, so most expectations give only the kind and the key.
    unsigned modifiers = pw::kKeyModNone;
    bool operator==(const Seen& other) const
    {
        return what == other.what && key == other.key && modifiers == other.modifiers;
    }
};

// Lets gtest print a mismatched Seen as its kind, its key, a slash and its modifiers.
std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << seen.what << seen.key << "/" << seen.modifiers;
}

// Drains every key that is ready at nowMs. Take returns false once nothing is due, so repeats that
// fall due later stay pending. The cap of 64 stops a source that never runs dry from hanging the
// test.
std::vector<Seen> TakeAll(PadInput& pad, int64_t nowMs)
{
    std::vector<Seen> seen;
    PadKey key;
    while (pad.Take(nowMs, key)) {
        // A repeat is marked '*' before down is checked, and the check below requires that every
        // repeat is also a down.
        seen.push_back(Seen{key.repeat ? '*' : (key.down ? '+' : '-'), key.key, key.modifiers});
        EXPECT_TRUE(!key.repeat || key.down);
        if (seen.size() > 64) break;
    }
    return seen;
}

TEST(PadInputTest, EachButtonStandsForTheKeyAKeyboardPlayerWouldPress)
{
    struct Case {
        PadButton button;
        int key;
        unsigned modifiers;
    };
    const Case cases[] = {
        {PadButton::A, pw::kVkReturn, pw::kKeyModNone},
        {PadButton::B, pw::kVkEscape, pw::kKeyModNone},
        {PadButton::X, 'H', pw::kKeyModNone},
        {PadButton::Y, 'U', pw::kKeyModNone},
        {PadButton::Back, pw::kVkEscape, pw::kKeyModNone},
        {PadButton::Start, 'P', pw::kKeyModNone},
        {PadButton::LeftShoulder, pw::kVkTab, pw::kKeyModShift},
        {PadButton::RightShoulder, pw::kVkTab, pw::kKeyModNone},
        {PadButton::DpadUp, pw::kVkUp, pw::kKeyModNone},
        {PadButton::DpadDown, pw::kVkDown, pw::kKeyModNone},
        {PadButton::DpadLeft, pw::kVkLeft, pw::kKeyModNone},
        {PadButton::DpadRight, pw::kVkRight, pw::kKeyModNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        PadInput pad;
        pad.OnButton(7, c.button, true, 1000);
        // SDL may report the state a button already has; that is no second press.
        pad.OnButton(7, c.button, true, 1010);
        EXPECT_EQ((std::vector<Seen>{{'+', c.key, c.modifiers}}), TakeAll(pad, 1010));
        // The release is reported once, with the same key and modifiers as the press, so
        // LeftShoulder's Shift comes with its release too.
        pad.OnButton(7, c.button, false, 1020);
        pad.OnButton(7, c.button, false, 1030);
        EXPECT_EQ((std::vector<Seen>{{'-', c.key, c.modifiers}}), TakeAll(pad, 1030));
        // With nothing held and nothing queued, MsUntilNextKey returns -1: no key is scheduled.
        EXPECT_EQ(-1, pad.MsUntilNextKey(5000));
    }
}

TEST(PadInputTest, TheStickCountsAsPushedPastTheThresholdAndLetGoInsideTheDeadZone)
{
    // Each step moves the stick to (x, y); the keys it makes follow.
    struct Step {
        int x;
        int y;
        std::vector<Seen> keys;
    };
    // push is one past the threshold, the smallest value that counts as pushed. rest is the edge
    // of the dead zone, which still counts as let go.
    const int push = pw::kPadStickPushThreshold + 1;
    const int rest = pw::kPadStickDeadZone;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"jitter around the centre is nothing",
         {{3000, -2500, {}}, {-rest, rest, {}}, {pw::kPadStickPushThreshold, 0, {}}, {0, 0, {}}}},
        {"one push is one press, however the stick wavers before it is let go",
         {{push, 0, {{'+', pw::kVkRight}}},
          {32767, 0, {}},
          {rest + 1, 0, {}},
          {push + 5000, 0, {}},
          {rest, 0, {{'-', pw::kVkRight}}},
          {0, 0, {}}}},
        {"up is negative",
         {{0, -push, {{'+', pw::kVkUp}}}, {0, 0, {{'-', pw::kVkUp}}}, {0, push, {{'+', pw::kVkDown}}}}},
        {"a diagonal goes the way of its larger axis",
         {{-push, -push - 100, {{'+', pw::kVkUp}}}, {0, 0, {{'-', pw::kVkUp}}}, {-30000, 20000, {{'+', pw::kVkLeft}}}}},
        {"flicked across the centre in one report",
         {{push, 0, {{'+', pw::kVkRight}}}, {-push, 0, {{'-', pw::kVkRight}, {'+', pw::kVkLeft}}}}},
        {"turned from one direction to the next",
         {{push, 0, {{'+', pw::kVkRight}}},
          // Leaning across past the threshold but less than along is still the first direction.
          {30000, push + 100, {}},
          {push, 30000, {{'-', pw::kVkRight}, {'+', pw::kVkDown}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadInput pad;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            // Each step reports pad 1 at time 0, so no repeat ever falls due within these cases.
            pad.OnStick(1, step.x, step.y, 0);
            EXPECT_EQ(step.keys, TakeAll(pad, 0));
        }
    }
}

TEST(PadInputTest, AHeldDirectionRepeatsLikeAKeyboardsArrow)
{
    PadInput pad;
    pad.OnButton(1, PadButton::DpadRight, true, 1000);
    // A fresh press is due at once, so the wait is 0.
    EXPECT_EQ(0, pad.MsUntilNextKey(1000));
    EXPECT_EQ((std::vector<Seen>{{'+', pw::kVkRight}}), TakeAll(pad, 1000));
    // Once the press is taken, the first repeat is kPadRepeatDelayMs away; one ms before that,
    // nothing comes.
    EXPECT_EQ(pw::kPadRepeatDelayMs, pad.MsUntilNextKey(1000));
    EXPECT_TRUE(TakeAll(pad, 1000 + pw::kPadRepeatDelayMs - 1).empty());
    const int64_t first = 1000 + pw::kPadRepeatDelayMs;
    EXPECT_EQ((std::vector<Seen>{{'*', pw::kVkRight}}), TakeAll(pad, first));
    EXPECT_EQ(pw::kPadRepeatIntervalMs, pad.MsUntilNextKey(first));
    // Taken a little late, the next repeat still comes on the beat.
    EXPECT_EQ((std::vector<Seen>{{'*', pw::kVkRight}}), TakeAll(pad, first + pw::kPadRepeatIntervalMs + 30));
    EXPECT_EQ(pw::kPadRepeatIntervalMs - 30, pad.MsUntilNextKey(first + pw::kPadRepeatIntervalMs + 30));
    // Asked very late, it repeats once and counts the next interval from then: no burst.
    const int64_t late = first + 10 * pw::kPadRepeatIntervalMs;
    EXPECT_EQ((std::vector<Seen>{{'*', pw::kVkRight}}), TakeAll(pad, late));
    EXPECT_EQ(pw::kPadRepeatIntervalMs, pad.MsUntilNextKey(late));
    pad.OnButton(1, PadButton::DpadRight, false, late + 1);
    EXPECT_EQ((std::vector<Seen>{{'-', pw::kVkRight}}), TakeAll(pad, late + 1000));
    // After the release and its '-' are taken, no repeat remains, so the wait is -1.
    EXPECT_EQ(-1, pad.MsUntilNextKey(late + 1000));

    // The stick repeats the same way.
    pad.OnStick(1, 0, 30000, 5000);
    // A stick pushed to 30000 down presses Down and repeats after the same delay as the d-pad.
    EXPECT_EQ((std::vector<Seen>{{'+', pw::kVkDown}}), TakeAll(pad, 5000));
    EXPECT_EQ((std::vector<Seen>{{'*', pw::kVkDown}}), TakeAll(pad, 5000 + pw::kPadRepeatDelayMs));
}

TEST(PadInputTest, OnlyTheLastDirectionPushedRepeatsAndOtherPressesOrAFocusLossEndIt)
{
    // The first press happens at time 0, so the first repeat falls due at exactly the delay.
    const int64_t due = pw::kPadRepeatDelayMs;
    struct Case {
        const char* name;
        void (*then)(PadInput&);
        int repeats;  // the key still repeating afterwards, 0 for none
    };
    const Case cases[] = {
        {"another pad's direction takes over", [](PadInput& pad) { pad.OnButton(2, PadButton::DpadUp, true, 0); },
         pw::kVkUp},
        {"letting go of a direction that no longer repeats changes nothing",
         [](PadInput& pad) {
             // Pad 2's Up takes the repeat, so releasing pad 1's Left no longer affects it.
             pad.OnButton(2, PadButton::DpadUp, true, 0);
             pad.OnButton(1, PadButton::DpadLeft, false, 0);
         },
         pw::kVkUp},
        {"the same pad's stick takes over from its d-pad", [](PadInput& pad) { pad.OnStick(1, 32767, 0, 0); },
         pw::kVkRight},
        {"any other button ends it", [](PadInput& pad) { pad.OnButton(2, PadButton::A, true, 0); }, 0},
        {"the window lost the focus", [](PadInput& pad) { pad.StopRepeat(); }, 0},
        {"the pad went", [](PadInput& pad) { pad.RemovePad(1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadInput pad;
        pad.OnButton(1, PadButton::DpadLeft, true, 0);
        c.then(pad);
        // This first drain removes the presses at time 0, so the second drain sees only the
        // repeats due at the delay.
        TakeAll(pad, 0);
        const std::vector<Seen> later = TakeAll(pad, due);
        if (c.repeats == 0) {
            EXPECT_TRUE(later.empty());
            EXPECT_EQ(-1, pad.MsUntilNextKey(due));
        } else {
            EXPECT_EQ((std::vector<Seen>{{'*', c.repeats}}), later);
        }
    }
}

TEST(PadInputTest, APadThatGoesReleasesWhatItHeldAndLeavesTheOthersAlone)
{
    PadInput pad;
    pad.OnButton(1, PadButton::A, true, 0);
    pad.OnStick(1, -30000, 0, 0);
    pad.OnButton(2, PadButton::DpadDown, true, 0);
    // PadCount counts the pads that have reported: here pads 1 and 2.
    EXPECT_EQ(2, pad.PadCount());
    TakeAll(pad, 0);
    pad.RemovePad(1);
    // Removing pad 1 releases its A (Return) and then its stick's Left; pad 2's Down is not
    // released.
    EXPECT_EQ((std::vector<Seen>{{'-', pw::kVkReturn}, {'-', pw::kVkLeft}}), TakeAll(pad, 0));
    EXPECT_EQ(1, pad.PadCount());
    // Removing a pad that is already gone releases nothing.
    pad.RemovePad(1);
    EXPECT_TRUE(TakeAll(pad, 0).empty());
    // Pad 2 still holds its direction, but the press of pad 1's stick came later and took the
    // repeat; the next press of pad 2 repeats again.
    pad.OnButton(2, PadButton::DpadDown, false, 0);
    pad.OnButton(2, PadButton::DpadDown, true, 0);
    // Releasing and pressing Down again gives pad 2 the repeat back, and it repeats after the
    // usual delay.
    EXPECT_EQ((std::vector<Seen>{{'-', pw::kVkDown}, {'+', pw::kVkDown}}), TakeAll(pad, 0));
    EXPECT_EQ((std::vector<Seen>{{'*', pw::kVkDown}}), TakeAll(pad, pw::kPadRepeatDelayMs));
}

}  // namespace
