// The single-line text-input model: editing keys, selection, clipboard, limits and the reports
// of changes made by the user.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include "GuiTestSupport.h"
#include "MDevice/MDeviceLib/Input/TextEditModel.h"

namespace pw::test {
namespace {

// One key press. Its modifiers default to none, so a plain key is written as Key{EditKey::Left}.
struct Key {
    EditKey key;
    unsigned mods = kEditModNone;
};
struct Typed {
    std::string text;
};
using Action = std::variant<Key, Typed>;

// Starting text plus anchor and caret, the actions to replay in order, and then the expected text,
// anchor, caret and count of change reports.
struct Case {
    const char* name;
    std::string text;
    int anchor;
    int caret;
    std::vector<Action> actions;
    std::string expectedText;
    int expectedAnchor;
    int expectedCaret;
    int reports;
};

// A model wired to a fake clipboard and a counter, so each test can tell user edits from
// program-side changes.
class ModelHarness {
public:
    ModelHarness()
    {
        model.SetClipboard(&clipboard);
        // Counts each time the model reports a change made by the user. Program-side setters are
        // expected to leave this count alone.
        model.SetChangeHandler([this] { ++reports; });
    }
    // A Key goes through OnKey and anything else through OnTextInput. This matches the two ways
    // the model receives input.
    void Run(const Action& action)
    {
        if (const Key* key = std::get_if<Key>(&action)) {
            model.OnKey(key->key, key->mods);
        } else {
            model.OnTextInput(std::get<Typed>(action).text);
        }
    }
    TextEditModel model;
    StringClipboard clipboard;
    int reports = 0;
};

TEST(TextEditModel, EditingKeys)
{
    const unsigned shift = kEditModShift;
    const unsigned ctrl = kEditModCtrl;
    // Each case starts from a fresh harness. A case whose expected text matches its start text
    // expects 0 reports, because moves and selections are not edits. For the 127 limit: 126 'a'
    // plus "bcd" leaves room for only "b", so the result is 127 long with the caret at 127.
    const Case cases[] = {
        {"typing inserts at the caret", "ac", 1, 1, {Typed{"b"}}, "abc", 2, 2, 1},
        {"typing replaces the selection", "hello", 1, 4, {Typed{"ipp"}}, "hippo", 4, 4, 1},
        {"non-printable and non-ASCII are dropped",
         "",
         0,
         0,
         {Typed{"a\tb\xC3\xA9"
                "c\n"}},
         "abc",
         3,
         3,
         1},
        {"nothing printable: no change", "x", 1, 1, {Typed{"\xE4\xB8\xAD"}}, "x", 1, 1, 0},
        {"left and right move and clamp",
         "ab",
         1,
         1,
         {Key{EditKey::Left}, Key{EditKey::Left}, Key{EditKey::Right}},
         "ab",
         1,
         1,
         0},
        {"right stops at the end", "ab", 2, 2, {Key{EditKey::Right}}, "ab", 2, 2, 0},
        {"home and end", "abc", 1, 1, {Key{EditKey::Home}}, "abc", 0, 0, 0},
        {"end", "abc", 1, 1, {Key{EditKey::End}}, "abc", 3, 3, 0},
        {"shift+left selects", "abcd", 4, 4, {Key{EditKey::Left, shift}, Key{EditKey::Left, shift}}, "abcd", 4, 2, 0},
        {"shift+home selects to the start", "abcd", 2, 2, {Key{EditKey::Home, shift}}, "abcd", 2, 0, 0},
        {"shift+end selects to the end", "abcd", 1, 1, {Key{EditKey::End, shift}}, "abcd", 1, 4, 0},
        {"left collapses a selection to its start", "abcd", 1, 3, {Key{EditKey::Left}}, "abcd", 1, 1, 0},
        {"right collapses a selection to its end", "abcd", 3, 1, {Key{EditKey::Right}}, "abcd", 3, 3, 0},
        {"backspace deletes before the caret", "abc", 2, 2, {Key{EditKey::Backspace}}, "ac", 1, 1, 1},
        {"backspace at the start does nothing", "abc", 0, 0, {Key{EditKey::Backspace}}, "abc", 0, 0, 0},
        {"backspace deletes the selection", "abcd", 3, 1, {Key{EditKey::Backspace}}, "ad", 1, 1, 1},
        {"delete removes after the caret", "abc", 1, 1, {Key{EditKey::Delete}}, "ac", 1, 1, 1},
        {"delete at the end does nothing", "abc", 3, 3, {Key{EditKey::Delete}}, "abc", 3, 3, 0},
        {"delete removes the selection", "abcd", 0, 2, {Key{EditKey::Delete}}, "cd", 0, 0, 1},
        {"ctrl+a selects everything", "abc", 1, 1, {Key{EditKey::A, ctrl}}, "abc", 0, 3, 0},
        {"ctrl+a then typing replaces all", "abc", 1, 1, {Key{EditKey::A, ctrl}, Typed{"z"}}, "z", 1, 1, 1},
        {"letters without ctrl are left to text input",
         "abc",
         1,
         1,
         {Key{EditKey::A}, Key{EditKey::C}, Key{EditKey::X}, Key{EditKey::V}},
         "abc",
         1,
         1,
         0},
        {"ctrl+x cuts the selection", "abcd", 1, 3, {Key{EditKey::X, ctrl}}, "ad", 1, 1, 1},
        {"ctrl+x without selection does nothing", "abcd", 1, 1, {Key{EditKey::X, ctrl}}, "abcd", 1, 1, 0},
        {"shift+delete cuts", "abcd", 1, 3, {Key{EditKey::Delete, shift}}, "ad", 1, 1, 1},
        {"typing stops at 127 characters",
         std::string(126, 'a'),
         126,
         126,
         {Typed{"bcd"}},
         std::string(126, 'a') + "b",
         127,
         127,
         1},
        {"a full line takes no more", std::string(127, 'a'), 0, 0, {Typed{"b"}}, std::string(127, 'a'), 0, 0, 0},
        {"a full line can replace its selection",
         std::string(127, 'a'),
         0,
         2,
         {Typed{"bcd"}},
         "bc" + std::string(125, 'a'),
         2,
         2,
         1},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop. SetText runs before
    // SetSelection, so the selection is clamped to the new text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelHarness h;
        h.model.SetText(c.text);
        h.model.SetSelection(c.anchor, c.caret);
        for (const Action& action : c.actions) {
            h.Run(action);
        }
        EXPECT_EQ(h.model.GetText(), c.expectedText);
        EXPECT_EQ(h.model.Anchor(), c.expectedAnchor);
        EXPECT_EQ(h.model.Caret(), c.expectedCaret);
        EXPECT_EQ(h.reports, c.reports);
    }
}

TEST(TextEditModel, ClipboardKeys)
{
    ModelHarness h;
    h.model.SetText("hello world");
    h.model.SetSelection(0, 5);
    // Copy returns true as consumed but makes no report, because the text is unchanged.
    EXPECT_TRUE(h.model.OnKey(EditKey::C, kEditModCtrl));
    EXPECT_EQ(h.clipboard.text, "hello");
    EXPECT_EQ(h.reports, 0);
    h.model.SetSelection(6, 11);
    // Ctrl+Insert copies just as Ctrl+C does.
    h.model.OnKey(EditKey::Insert, kEditModCtrl);
    EXPECT_EQ(h.clipboard.text, "world");

    // Paste keeps the first line only and drops what is not printable ASCII.
    h.clipboard.text = "big\tger\r\nsecond line";
    h.model.SetSelection(0, 5);
    h.model.OnKey(EditKey::V, kEditModCtrl);
    // The first line of "big\tger\r\nsecond line" is cut at the line break, and the tab and
    // carriage return are dropped, leaving "bigger". That replaces the selected "hello" (0..5),
    // and the caret ends after it at 6.
    EXPECT_EQ(h.model.GetText(), "bigger world");
    EXPECT_EQ(h.model.Caret(), 6);
    EXPECT_EQ(h.reports, 1);
    h.clipboard.text = "!";
    // Shift+Insert pastes at the caret, which is still at 6 after the last paste.
    h.model.OnKey(EditKey::Insert, kEditModShift);
    EXPECT_EQ(h.model.GetText(), "bigger! world");

    // A paste longer than the room left is cut to fit.
    h.model.SetText(std::string(120, 'x'));
    h.clipboard.text = std::string(20, 'y');
    h.model.OnKey(EditKey::V, kEditModCtrl);
    EXPECT_EQ(h.model.GetText(), std::string(120, 'x') + std::string(7, 'y'));

    // Copy of an empty selection leaves the clipboard alone; an empty clipboard pastes nothing.
    h.clipboard.text = "kept";
    // After the paste the selection is empty, so this copy must leave "kept" in place.
    h.model.OnKey(EditKey::C, kEditModCtrl);
    EXPECT_EQ(h.clipboard.text, "kept");
    const int before = h.reports;
    h.clipboard.text = "";
    h.model.OnKey(EditKey::V, kEditModCtrl);
    EXPECT_EQ(h.reports, before);
}

// With no clipboard set, copy and paste do nothing. Cut still deletes the selection and reports
// once.
TEST(TextEditModel, ClipboardKeysWithoutAClipboardAreHarmless)
{
    TextEditModel model;
    int reports = 0;
    model.SetChangeHandler([&] { ++reports; });
    model.SetText("abc");
    model.SetSelection(0, 3);
    model.OnKey(EditKey::C, kEditModCtrl);
    model.OnKey(EditKey::V, kEditModCtrl);
    EXPECT_EQ(model.GetText(), "abc");
    model.OnKey(EditKey::X, kEditModCtrl);  // still cuts, nothing is kept
    EXPECT_EQ(model.GetText(), "");
    EXPECT_EQ(reports, 1);
}

// SetText truncates 200 characters to 127, moves the caret to the end and never calls the change
// handler.
TEST(TextEditModel, ProgramSideNeverReports)
{
    ModelHarness h;
    h.model.SetText("abc");
    h.model.SetSelection(0, 2);
    h.model.SetText(std::string(200, 'z'));
    EXPECT_EQ(h.model.GetText().size(), 127u);
    EXPECT_EQ(h.model.Caret(), 127);
    EXPECT_EQ(h.reports, 0);
}

TEST(TextEditModel, SetSelectionClampsLikeTheSystemField)
{
    struct Sel {
        int start, end;
        int anchor, caret;
    };
    // Each entry is start, end, then the expected anchor and caret for "abcde". An end of -1 means
    // the text end (5). A negative start collapses to the end, giving 2,2. Values past the text
    // clamp to 5.
    const Sel cases[] = {{1, 3, 1, 3}, {3, 1, 3, 1}, {0, -1, 0, 5}, {-1, 2, 2, 2}, {9, 9, 5, 5}, {2, 99, 2, 5}};
    for (const Sel& c : cases) {
        TextEditModel model;
        model.SetText("abcde");
        model.SetSelection(c.start, c.end);
        EXPECT_EQ(model.Anchor(), c.anchor) << c.start << "," << c.end;
        EXPECT_EQ(model.Caret(), c.caret) << c.start << "," << c.end;
        int start = 0;
        int end = 0;
        model.GetSelection(&start, &end);
        // GetSelection returns the ordered pair even when the anchor is after the caret, as in
        // 3,1.
        EXPECT_LE(start, end);
    }
}

TEST(TextEditModel, GetTextCopiesAtMostTheBufferAllows)
{
    TextEditModel model;
    model.SetText("abcdef");
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // A 4-byte buffer holds 3 characters and the terminator. The return value counts the
    // characters copied, not counting the terminator.
    EXPECT_EQ(model.GetText(buffer, 4), 3);
    EXPECT_STREQ(buffer, "abc");
    // A zero size or a null buffer copies nothing and returns 0.
    EXPECT_EQ(model.GetText(buffer, 0), 0);
    EXPECT_EQ(model.GetText(nullptr, 4), 0);
    char big[128];
    EXPECT_EQ(model.GetText(big, 128), 6);
    EXPECT_STREQ(big, "abcdef");
}

TEST(TextEditModel, RemembersTheSelectionBeforeTheLastEdit)
{
    ModelHarness h;
    h.model.SetText("abcd");
    h.model.SetSelection(3, 1);
    // Typing "x" over 1..3 gives "axd" with the caret at 2. The selection from before the edit,
    // (3,1), is kept.
    h.Run(Typed{"x"});
    int anchor = -1;
    int caret = -1;
    h.model.GetSelectionBeforeEdit(&anchor, &caret);
    EXPECT_EQ(anchor, 3);
    EXPECT_EQ(caret, 1);
    // Left moves the caret to 1 without changing the remembered selection. The Backspace that
    // follows is an edit, so it records (1,1).
    h.model.OnKey(EditKey::Left, kEditModNone);  // a move is not an edit
    h.model.GetSelectionBeforeEdit(&anchor, &caret);
    EXPECT_EQ(caret, 1);
    h.model.OnKey(EditKey::Backspace, kEditModNone);
    h.model.GetSelectionBeforeEdit(&anchor, &caret);
    EXPECT_EQ(anchor, 1);
    EXPECT_EQ(caret, 1);
}

TEST(TextEditModel, FocusHandlerHearsOnlyRealChanges)
{
    TextEditModel model;
    std::vector<bool> heard;
    model.SetFocusHandler([&](bool focused) { heard.push_back(focused); });
    // Repeated calls with the same value must not reach the handler again.
    model.SetFocused(true);
    model.SetFocused(true);
    model.SetFocused(false);
    model.SetFocused(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(model.IsFocused());
}

// Characters the line cannot hold (outside printable ASCII, or beyond its length) are counted as
// refused, whether or not the rest of the input went in; a refusal alone changes nothing.
TEST(TextEditModel, RefusedCharactersAreCounted)
{
    struct Step {
        std::string typed;
        int length;
        int refusals;
        int reports;
    };
    // The text starts two short of full. Trace: "é" is refused and nothing changes. "a" goes in
    // while "é" is refused, which gives one report. "b" fills the line. "c" is refused because
    // there is no room.
    constexpr int kMax = TextEditModel::kMaxChars;
    ModelHarness h;
    h.model.SetText(std::string(kMax - 2, 'x'));
    const Step steps[] = {
        {"\xC3\xA9", kMax - 2, 1, 0},
        {"a\xC3\xA9", kMax - 1, 2, 1},
        {"b", kMax, 2, 2},
        {"c", kMax, 3, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        h.model.OnTextInput(step.typed);
        EXPECT_EQ(static_cast<int>(h.model.GetText().size()), step.length);
        EXPECT_EQ(h.model.RefusalCount(), step.refusals);
        EXPECT_EQ(h.reports, step.reports);
    }
    // Ctrl+A selects all, then the paste replaces it with "1". The refused tab raises the count to
    // 4.
    h.clipboard.text = "\t1";
    h.model.OnKey(EditKey::A, kEditModCtrl);
    h.model.OnKey(EditKey::V, kEditModCtrl);
    EXPECT_EQ(h.model.GetText(), "1");
    EXPECT_EQ(h.model.RefusalCount(), 4);
}

TEST(TextEditModel, KeysReportWhetherTheyWereConsumed)
{
    TextEditModel model;
    EXPECT_TRUE(model.OnKey(EditKey::Left, kEditModNone));
    EXPECT_TRUE(model.OnKey(EditKey::Backspace, kEditModNone));
    // A plain letter is left to text input, and Insert without modifiers does nothing, so both
    // return false.
    EXPECT_FALSE(model.OnKey(EditKey::A, kEditModNone));
    EXPECT_FALSE(model.OnKey(EditKey::Insert, kEditModNone));
    EXPECT_TRUE(model.OnKey(EditKey::A, kEditModCtrl));
}

TEST(TextEditModel, RandomEditingKeepsTheLineValid)
{
    // Any mix of keys, typed bytes and clipboard contents leaves a line of at most 127 printable
    // characters with caret and anchor inside it.
    std::mt19937 random(20261212);
    ModelHarness h;
    const EditKey keys[] = {EditKey::Left,      EditKey::Right,  EditKey::Home,   EditKey::End,
                            EditKey::Backspace, EditKey::Delete, EditKey::Insert, EditKey::A,
                            EditKey::C,         EditKey::X,      EditKey::V};
    // Builds a string of 0 to maxLength bytes, with any byte value, including zero and non-ASCII.
    auto randomBytes = [&](int maxLength) {
        std::string bytes(static_cast<size_t>(random() % (maxLength + 1)), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random() % 256);
        }
        return bytes;
    };
    for (int step = 0; step < 20000; ++step) {
        // Cases 2 and 3 both go to default, so half the steps are key presses with a modifier mask
        // from 0 to 3.
        switch (random() % 4) {
        case 0: h.model.OnTextInput(randomBytes(40)); break;
        case 1: h.clipboard.text = randomBytes(200); break;
        default: h.model.OnKey(keys[random() % std::size(keys)], static_cast<unsigned>(random() % 4)); break;
        }
        const std::string& text = h.model.GetText();
        ASSERT_LE(text.size(), 127u);
        ASSERT_GE(h.model.Caret(), 0);
        ASSERT_LE(h.model.Caret(), static_cast<int>(text.size()));
        ASSERT_GE(h.model.Anchor(), 0);
        ASSERT_LE(h.model.Anchor(), static_cast<int>(text.size()));
        for (char c : text) {
            // Every character must be printable ASCII, from space (0x20) to tilde (0x7E).
            ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << static_cast<int>(c);
        }
    }
    // Proves that the run made real edits and did not just stay empty.
    EXPECT_GT(h.reports, 0);
}

}  // namespace
}  // namespace pw::test
