// CTipText: which message the line under the board shows, and the repeated-failure rule.
#pragma once

class CTipText {
public:
    static constexpr int kNone = 0;
    static constexpr int kCannotConnect = 1;
    static constexpr int kNotSame = 2;
    static constexpr int kRulesReminder = 3;
    static constexpr int kTextCount = 4;

    // The same failure twice in a row shows the rules reminder instead (and forgets it).
    void Show(int n);
    void Clear();

    int GetShown() const { return m_nShown; }
    int GetLastFailure() const { return m_nLastFailure; }
    // The text of an index (empty for 0 and for anything out of range).
    static const char* GetText(int n);
    const char* GetShownText() const { return GetText(m_nShown); }

private:
    int m_nShown = kNone;
    int m_nLastFailure = kNone;
};
