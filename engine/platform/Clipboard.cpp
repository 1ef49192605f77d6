/*
 * SetText always writes the in-memory copy too, which GetText returns when video is off or SDL
 * reports no text.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace eng {

void Clipboard::SetText(const std::string& text) {
  _memory = text;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() const {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText()) {
    // SDL allocates this buffer for the caller, so it is copied and then freed.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }
  return _memory;
}

}  // namespace eng
