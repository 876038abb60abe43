// The edit box: focus, validation of typed and pasted text, password display, selection and
// the blinking caret, driven through the hidden text field and a fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GuiTestSupport.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Gui/private/GuiConstants.h"
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"
#include "RecordingPainter.h"

namespace pw::test {
namespace {

// Edit box at (100, 100)-(300, 120), text drawn at (105, 102).
class GuiEditTest : public testing::Test {
protected:
    // Wires the shared field to the test clipboard and routes its change reports through
    // CGuiWnd::NotifyTextChanged, then creates the box at (100, 100), 200 wide and 20 high, so its
    // right and bottom edges are 300 and 120.
    GuiEditTest()
    {
        Field().SetClipboard(&m_clipboard);
        // The path of a real change report: the application forwards it to the focus holder.
        Field().SetChangeHandler([] { CGuiWnd::NotifyTextChanged(); });
        // An offset of (5, 2) inside the box puts the text origin at (105, 102), which every
        // drawing check below starts from.
        m_edit.SetTextOffset(5, 2);
        m_edit.Create(100, 100, 200, 20, &m_root);
    }

    TextEditModel& Field() { return m_scope.Field(); }
    // Sends a whole click, down then up; the box already takes the focus on the down alone.
    void ClickAt(int x, int y)
    {
        m_root.DispatchMouse(x, y, kGuiMouseLDown);
        m_root.DispatchMouse(x, y, kGuiMouseLUp);
    }
    // The point (150, 110) lies inside the box's rectangle, so this click focuses it.
    void Focus() { ClickAt(150, 110); }
    // Feeds one character per OnTextInput call, so each keystroke is validated and refused on its
    // own; one call with "Bo" would arrive as a single input.
    void Type(const std::string& text)
    {
        for (char c : text) {
            Field().OnTextInput(std::string(1, c));
        }
    }
    // One call is one frame: the box reads the field's caret and selection while drawing, so
    // checks on the box's own view of them must draw first.
    std::vector<PaintCall> Frame(PaintOp op)
    {
        m_painter.Clear();
        m_root.Draw(&m_painter);
        return m_painter.Draws(op);
    }
    // The caret is the only line an edit box draws, so this is 1 while it shows and 0 while it
    // blinks off.
    int CaretLines() { return static_cast<int>(Frame(PaintOp::Line).size()); }

    // Members are destroyed in reverse order of declaration, so the clock and field scope outlive
    // the root and the edit box.
    FakeClock m_clock{1000};
    EditWindowScope m_scope;
    StringClipboard m_clipboard;
    RootWnd m_root;
    CGuiEdit m_edit;
    RecordingPainter m_painter;
};

TEST_F(GuiEditTest, ClickInsideTakesFocusAndClickOutsideGivesItUp)
{
    m_edit.SetText("abc");
    EXPECT_EQ(m_root.DispatchMouse(150, 110, kGuiMouseLDown), kGuiHandled);
    EXPECT_TRUE(m_edit.HasFocus());
    EXPECT_TRUE(Field().IsFocused());
    EXPECT_EQ(Field().GetText(), "abc");
    int start = -1;
    int end = -1;
    Field().GetSelection(&start, &end);
    // Taking the focus without an offered selection puts the caret at the end: 3 for "abc".
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
    EXPECT_TRUE(m_edit.IsBlinking());

    // (10, 10) is outside the box, so nothing handles the click and the root passes it on, yet the
    // box still loses the focus.
    EXPECT_EQ(m_root.DispatchMouse(10, 10, kGuiMouseLDown), kGuiPass);
    EXPECT_FALSE(m_edit.HasFocus());
    EXPECT_FALSE(Field().IsFocused());
    EXPECT_FALSE(m_edit.IsBlinking());
}

TEST_F(GuiEditTest, DisabledEditCannotBeFocusedByMouse)
{
    m_edit.Enable(false);
    Focus();
    EXPECT_FALSE(m_edit.HasFocus());
    m_edit.TakeFocus(true);  // the program still can
    EXPECT_TRUE(m_edit.HasFocus());
    m_edit.TakeFocus(false);
    EXPECT_FALSE(m_edit.HasFocus());
}

TEST_F(GuiEditTest, TypedTextIsValidatedAgainstLimitCharAndMaxCharCount)
{
    struct Case {
        const char* name;
        const char* limit;
        int maxCount;
        std::string typed;
        std::string expected;
    };
    // An empty allowed set accepts any character, and -1 sets no length of the box's own, so the
    // field's cap applies: 130 typed, 127 kept.
    const Case cases[] = {
        {"any text", "", -1, "Ab 1", "Ab 1"},
        {"digits only refuse a letter", "0123456789", -1, "12a3", "123"},
        {"MaxCharCount 8 refuses the ninth", "", 8, "123456789", "12345678"},
        {"MaxCharCount 0 refuses everything", "", 0, "abc", ""},
        {"-1 accepts up to the field's 127", "", -1, std::string(130, 'x'), std::string(127, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the focus first lets the new text and rules settle before the next click hands
        // the field over again.
        m_edit.TakeFocus(false);
        m_edit.SetText("");
        m_edit.SetLimitChar(c.limit);
        m_edit.SetMaxCharCount(c.maxCount);
        Focus();
        Type(c.typed);
        EXPECT_EQ(m_edit.GetText(), c.expected);
        EXPECT_EQ(Field().GetText(), c.expected);
    }
}

TEST_F(GuiEditTest, RefusedKeystrokeLeavesTheCaretWhereItWas)
{
    m_edit.SetLimitChar("0123456789");
    Focus();
    Type("1234");
    Field().OnKey(EditKey::Left, kEditModNone);
    Field().OnKey(EditKey::Left, kEditModNone);
    Frame(PaintOp::Line);  // the edit box sees the caret at 2
    EXPECT_EQ(m_edit.GetCaret(), 2);
    Type("z");
    EXPECT_EQ(m_edit.GetText(), "1234");
    EXPECT_EQ(Field().GetText(), "1234");
    EXPECT_EQ(Field().Caret(), 2);
    EXPECT_EQ(Field().Anchor(), 2);

    // Several keys within one frame: a refused one restores the selection it replaced.
    Field().OnKey(EditKey::End, kEditModNone);
    // From End (caret 4), two Shift+Left select 2..4 with the anchor at 4, so "9" later replaces
    // "34" and gives "129".
    Field().OnKey(EditKey::Left, kEditModShift);
    Field().OnKey(EditKey::Left, kEditModShift);
    Type("q");
    EXPECT_EQ(m_edit.GetText(), "1234");
    EXPECT_EQ(Field().Anchor(), 4);
    EXPECT_EQ(Field().Caret(), 2);
    Type("9");  // accepted, replacing the restored selection
    EXPECT_EQ(m_edit.GetText(), "129");
}

TEST_F(GuiEditTest, PasteWithOneForbiddenCharacterIsRefusedWhole)
{
    m_edit.SetLimitChar("0123456789");
    Focus();
    Type("7");
    m_clipboard.text = "12a4";
    // Ctrl+V inserts the clipboard as one input, so a single forbidden 'a' refuses all four
    // characters.
    Field().OnKey(EditKey::V, kEditModCtrl);
    EXPECT_EQ(m_edit.GetText(), "7");
    m_clipboard.text = "1234";
    Field().OnKey(EditKey::V, kEditModCtrl);
    EXPECT_EQ(m_edit.GetText(), "71234");
}

// Whatever refuses a character (the allowed set, the box's length, the field itself for what no
// font draws) leaves the text as it was, reports once and flashes the box's frame for a moment.
TEST_F(GuiEditTest, RefusedCharacterFlashesTheFrameAndReports)
{
    struct Case {
        const char* name;
        const char* limit;
        int maxCount;
        std::string typed;
    };
    const Case cases[] = {
        {"outside the allowed set", "0123456789", -1, "a"},
        {"beyond the length", "", 2, "x"},
        {"no font draws it", "", -1, "\xC3\xA9"},
    };
    // Counts calls to the refuse callback; the two arguments are ignored.
    struct Counter {
        int count = 0;
        void On(int, int) { ++count; }
    } counter;
    int& reports = counter.count;
    m_edit.SetRefuseCallback(MakeGuiCallback(&counter, &Counter::On));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_edit.TakeFocus(false);
        m_edit.SetText("12");
        m_edit.SetLimitChar(c.limit);
        m_edit.SetMaxCharCount(c.maxCount);
        Focus();
        const int before = reports;
        EXPECT_TRUE(Frame(PaintOp::Rect).empty());
        Type(c.typed);
        EXPECT_EQ(m_edit.GetText(), "12");
        EXPECT_EQ(Field().GetText(), "12");
        const auto rects = Frame(PaintOp::Rect);
        EXPECT_EQ(reports, before + 1);
        // The flash is drawn as kEditRefuseThickness rectangles; the first starts one pixel above
        // and left of the box, at (99, 99), and ends at its (300, 120) corner.
        ASSERT_EQ(rects.size(), static_cast<size_t>(gui::kEditRefuseThickness));
        EXPECT_EQ(rects[0].color, gui::kEditRefuseColor);
        EXPECT_EQ(rects[0].x, 99);
        EXPECT_EQ(rects[0].y, 99);
        EXPECT_EQ(rects[0].x2, 300);
        EXPECT_EQ(rects[0].y2, 120);
        // On, off, on again, then gone: the program's clock times it.
        m_clock.Advance(gui::kEditRefuseFlashMs);
        EXPECT_TRUE(Frame(PaintOp::Rect).empty());
        m_clock.Advance(gui::kEditRefuseFlashMs);
        EXPECT_FALSE(Frame(PaintOp::Rect).empty());
        // Two intervals have passed, so advancing 2 * kEditRefuseFlashes - 2 more makes 2 *
        // kEditRefuseFlashes in all: with 3 flashes, 6 intervals, after which no frame is drawn
        // and no second report is made.
        m_clock.Advance(gui::kEditRefuseFlashMs * (gui::kEditRefuseFlashes * 2 - 2));
        EXPECT_TRUE(Frame(PaintOp::Rect).empty());
        EXPECT_EQ(reports, before + 1);
    }
}

// Given a text to offer, the box takes the focus with all of it selected: a key typed replaces
// it, Backspace clears it, an arrow drops the selection and moves the caret.
TEST_F(GuiEditTest, SelectedTextIsReplacedByTypingAndClearedByBackspace)
{
    struct Case {
        const char* name;
        std::function<void(TextEditModel&)> act;
        std::string expected;
        int caret;
    };
    const Case cases[] = {
        {"typed", [](TextEditModel& f) { f.OnTextInput("Bo"); }, "Bo", 2},
        {"Backspace", [](TextEditModel& f) { f.OnKey(EditKey::Backspace, kEditModNone); }, "", 0},
        {"Delete", [](TextEditModel& f) { f.OnKey(EditKey::Delete, kEditModNone); }, "", 0},
        {"Left", [](TextEditModel& f) { f.OnKey(EditKey::Left, kEditModNone); }, "Zed", 0},
        {"End, then typed",
         [](TextEditModel& f) {
             f.OnKey(EditKey::End, kEditModNone);
             f.OnTextInput("s");
         },
         "Zeds", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_edit.TakeFocus(false);
        m_edit.SetText("Zed");
        // SelectAll before the click is the offer: taking the focus then selects 0..3 instead of
        // putting the caret at the end.
        m_edit.SelectAll();
        Focus();
        int start = -1;
        int end = -1;
        Field().GetSelection(&start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 3);
        c.act(Field());
        EXPECT_EQ(m_edit.GetText(), c.expected);
        Field().GetSelection(&start, &end);
        EXPECT_EQ(start, c.caret);
        EXPECT_EQ(end, c.caret);
    }
    // Taken again without a new offer, the box puts the caret at the end as it always did.
    m_edit.TakeFocus(false);
    Focus();
    // Caret equal to anchor means no selection was carried over from the last offer.
    EXPECT_EQ(Field().Caret(), Field().Anchor());
}

TEST_F(GuiEditTest, DrawsTextEveryFrameAndCaretOnlyWhileFocused)
{
    m_edit.SetText("hi");
    auto texts = Frame(PaintOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "hi");
    EXPECT_EQ(texts[0].x, 105);
    EXPECT_EQ(texts[0].y, 102);
    EXPECT_EQ(texts[0].color, kColorUnchanged);  // an edit box writes in opaque white
    EXPECT_EQ(CaretLines(), 0);

    m_edit.SetCursorColor(0xFF00FF00u);
    Focus();
    const auto lines = Frame(PaintOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The caret follows "hi", two characters of the painter's fixed width.
    const int caretX = 105 + 2 * RecordingPainter::kCharWidth;
    EXPECT_EQ(lines[0].x, caretX);
    EXPECT_EQ(lines[0].x2, caretX);
    EXPECT_EQ(lines[0].y, 102);
    EXPECT_EQ(lines[0].y2, 102 + RecordingPainter::kTextHeight);
    EXPECT_EQ(lines[0].color, 0xFF00FF00u);
}

TEST_F(GuiEditTest, PasswordShowsStarsAndTheCaretFollowsThem)
{
    m_edit.SetPassword(true);
    // The font name is checked below in the recorded Measure calls.
    m_edit.SetFontName("Wide");
    Focus();
    Type("abcd");
    Field().OnKey(EditKey::Left, kEditModNone);
    const auto texts = Frame(PaintOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "****");
    EXPECT_EQ(m_edit.GetText(), "abcd");
    const auto lines = m_painter.Draws(PaintOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    // After Left the caret sits before the fourth star, so it is measured on three stars: 105 plus
    // 3 character widths.
    EXPECT_EQ(lines[0].x, 105 + 3 * RecordingPainter::kCharWidth);
    // The caret was measured on the stars, in the control's font.
    bool measuredStars = false;
    // Each Measure call overwrites the flag, so only the last measurement of the frame decides.
    for (const PaintCall& call : m_painter.Calls()) {
        if (call.op == PaintOp::Measure) {
            measuredStars = call.text == "***" && call.font == "Wide";
        }
    }
    EXPECT_TRUE(measuredStars);
}

TEST_F(GuiEditTest, SelectionIsOutlinedInTheCursorColour)
{
    Focus();
    Type("hello");
    Field().OnKey(EditKey::Left, kEditModShift);
    Field().OnKey(EditKey::Left, kEditModShift);
    const auto rects = Frame(PaintOp::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 105 + 3 * RecordingPainter::kCharWidth);
    EXPECT_EQ(rects[0].y, 102);
    EXPECT_EQ(rects[0].x2, 105 + 5 * RecordingPainter::kCharWidth);
    EXPECT_EQ(rects[0].y2, 102 + RecordingPainter::kTextHeight);
    // A fill of 0 draws an outline only; no SetCursorColor call is made here, so this is the
    // colour the box starts with.
    EXPECT_EQ(rects[0].fill, 0);
    EXPECT_EQ(rects[0].color, 0xFF000000u);
    // The caret is drawn at the selection's start.
    const auto lines = m_painter.Draws(PaintOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x, 105 + 3 * RecordingPainter::kCharWidth);
}

TEST_F(GuiEditTest, CaretBlinksEvery600MsAndShowsAtOnceWhenMoved)
{
    Focus();
    Type("abc");
    struct Step {
        int advance;
        EditKey key;
        bool pressKey;
        int lines;
    };
    // Timeline: on at 0 and 599 ms, off at 600; Left at 700 shows it at once; still on at 1100,
    // off at 1200 and on at 1800, so a move does not restart the 600 ms phase.
    const Step steps[] = {
        {0, EditKey::End, false, 1},   {599, EditKey::End, false, 1}, {1, EditKey::End, false, 0},  // 600 ms: off
        {100, EditKey::Left, true, 1},                                 // moved while off: shown at once
        {400, EditKey::End, false, 1}, {100, EditKey::End, false, 0},  // 1200 ms: the blink clock goes on from 600
        {600, EditKey::End, false, 1},
    };
    int now = 0;
    for (const Step& step : steps) {
        now += step.advance;
        SCOPED_TRACE(now);
        m_clock.Advance(step.advance);
        if (step.pressKey) {
            Field().OnKey(step.key, kEditModNone);
        }
        EXPECT_EQ(CaretLines(), step.lines);
    }
}

TEST_F(GuiEditTest, OnCreateEmptiesTheText)
{
    m_edit.SetText("old name");
    // Closing and creating again runs OnCreate, which clears the text and moves the caret to 0.
    m_edit.Close(0);
    m_edit.Create(100, 100, 200, 20, &m_root);
    EXPECT_EQ(m_edit.GetText(), "");
    EXPECT_EQ(m_edit.GetCaret(), 0);
}

TEST_F(GuiEditTest, SetTextWhileFocusedReachesTheField)
{
    Focus();
    // With the focus held, SetText reaches the field too, and the caret goes to the end of "new",
    // 3.
    m_edit.SetText("new");
    EXPECT_EQ(Field().GetText(), "new");
    EXPECT_EQ(Field().Caret(), 3);
    EXPECT_EQ(m_edit.GetCaret(), 3);
}

TEST_F(GuiEditTest, DestroyGivesUpFocusAndStopsBlinking)
{
    Focus();
    m_edit.Close(0);
    EXPECT_FALSE(m_edit.HasFocus());
    EXPECT_FALSE(Field().IsFocused());
    EXPECT_FALSE(m_edit.IsBlinking());
}

TEST_F(GuiEditTest, ChangesWhileAnotherControlHoldsFocusAreIgnored)
{
    // The box does not hold the focus, so the field's change and the notification that follows
    // leave the box's text as it was.
    m_edit.SetText("keep");
    Field().SetText("other");
    CGuiWnd::NotifyTextChanged();
    EXPECT_EQ(m_edit.GetText(), "keep");
}

}  // namespace
}  // namespace pw::test
