/*
 * Opens an SDL window, makes a renderer for it and hands that renderer to the base class to draw
 * with. Creation goes from video subsystem to window to renderer, and the half-built object
 * records each step, so a failure only has to drop it. The destructor then undoes the steps that
 * were taken, in reverse.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const WindowOptions& options,
                                                       std::string* error) {
  // The message is built before the reset, because tearing down the half-built object calls SDL
  // again and could change the error text.
  auto fail = [&](std::unique_ptr<WindowRenderer>& made, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    made.reset();
    return nullptr;
  };
  std::unique_ptr<WindowRenderer> out(new WindowRenderer());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(out, "cannot initialise SDL video");
  out->_videoInit = true;
  // Without a display SDL falls back to drivers that show nothing; a window nobody can see or
  // close is worse than a headless run, unless someone asked for such a driver by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && *asked)) {
    // SDL reports no error here, so the reason is written directly; `out` shuts video down as it
    // leaves scope.
    if (error)
      *error = std::string("no display (SDL could only offer the ") + driver + " video driver)";
    return nullptr;
  }

  const Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  out->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!out->_window) return fail(out, "cannot open a window");

  // Smooth scaling when the window is not the logical size.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  out->_owned = SDL_CreateRenderer(out->_window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!out->_owned) out->_owned = SDL_CreateRenderer(out->_window, -1, SDL_RENDERER_SOFTWARE);
  if (!out->_owned) return fail(out, "cannot create a renderer for the window");
  // A 540x960 frame in a 1080x1080 window is scaled by 1.125, the smaller of 2 and 1.125, with
  // bars left and right.
  SDL_RenderSetLogicalSize(out->_owned, options.width, options.height);
  out->Attach(out->_owned, options.width, options.height);
  SDL_RendererInfo info;
  const char* rendererName = SDL_GetRendererInfo(out->_owned, &info) == 0 ? info.name : "?";
  Log::Info("Render", std::string("window opened (video driver ") + SDL_GetCurrentVideoDriver() +
                          ", renderer " + rendererName + ")");
  return out;
}

WindowRenderer::~WindowRenderer() {
  // Destroying an SDL renderer frees its textures too, so they must go first; the base destructor
  // runs too late for that.
  ReleaseTextures();
  if (_owned) SDL_DestroyRenderer(_owned);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::SetVsync(bool on) {
  if (_owned) SDL_RenderSetVSync(_owned, on ? 1 : 0);
}

}  // namespace eng
