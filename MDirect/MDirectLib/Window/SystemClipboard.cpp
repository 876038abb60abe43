// The desktop's clipboard, as text.
#include "MDirect/MDirectLib/Window/SystemClipboard.h"

#include <SDL.h>

namespace pw {

std::string GetClipboardText()
{
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace pw
