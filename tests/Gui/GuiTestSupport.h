// Helpers shared by the GUI tests: image handles, a callback receiver, focus cleanup and a clipboard.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"
#include "MDevice/MDeviceLib/Gui/ToyAniData.h"
#include "MDevice/MDeviceLib/Input/TextEditModel.h"

namespace pw::test {

inline std::unique_ptr<CToyAniData> Image(const std::string& title)
{
    return std::make_unique<CToyAniData>("ani/test.Ani", title);
}

// Receives control reports and keeps them in order.
class Reports {
public:
    void On(int a, int b) { m_calls.emplace_back(a, b); }
    std::unique_ptr<CGuiCallback> Callback() { return MakeGuiCallback(this, &Reports::On); }
    const std::vector<std::pair<int, int>>& Calls() const { return m_calls; }
    std::vector<int> Firsts() const
    {
        std::vector<int> values;
        for (const auto& call : m_calls) {
            values.push_back(call.first);
        }
        return values;
    }
    size_t Count() const { return m_calls.size(); }
    void Clear() { m_calls.clear(); }

private:
    std::vector<std::pair<int, int>> m_calls;
};

// A clipboard that is just a string, so copy and paste are seen without a desktop.
class StringClipboard : public TextClipboard {
public:
    std::string GetText() override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

// Installs a hidden text field for the GUI and leaves no focus behind, whatever a test did.
class EditWindowScope {
public:
    EditWindowScope() { CGuiWnd::SetEditWindow(&m_field); }
    ~EditWindowScope()
    {
        CGuiWnd::SetFocus(nullptr);
        CGuiWnd::SetEditWindow(nullptr);
    }
    EditWindowScope(const EditWindowScope&) = delete;
    EditWindowScope& operator=(const EditWindowScope&) = delete;
    TextEditModel& Field() { return m_field; }

private:
    TextEditModel m_field;
};

// The usual root of a screen: 800 by 600 at the origin, no parent.
class RootWnd : public CGuiWnd {
public:
    RootWnd() { Create(0, 0, 800, 600, nullptr); }
};

}  // namespace pw::test
