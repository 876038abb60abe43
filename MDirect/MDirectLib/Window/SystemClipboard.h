// The desktop's clipboard, as text.
#pragma once

#include <string>

namespace pw {

// The clipboard's text in UTF-8; empty when it holds none or cannot be read.
std::string GetClipboardText();
// Puts the text on the clipboard.
void SetClipboardText(const std::string& text);

}  // namespace pw
