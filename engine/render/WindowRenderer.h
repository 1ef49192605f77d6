#pragma once
// The desktop back end: a resizable portrait window whose logical size is letterboxed to the
// frame size, so the game always draws the same 9:16 frame whatever the window's shape.

#include <memory>
#include <string>

#include "engine/render/detail/SdlRenderer.h"

struct SDL_Window;

namespace eng {

struct WindowOptions {
  std::string title = "Ropefall";
  int width = 540;  // logical frame size and the window's first size
  int height = 960;
  bool vsync = false;
  bool resizable = true;
};

class WindowRenderer final : public detail::SdlRenderer {
 public:
  // Initialises SDL video for its lifetime. Null with the reason in `error` when there is no
  // display (or SDL refuses).
  static std::unique_ptr<WindowRenderer> Create(const WindowOptions& options, std::string* error);
  ~WindowRenderer() override;

  bool IsHeadless() const override { return false; }
  void SetVsync(bool on);
  SDL_Window* Window() const { return _window; }

 private:
  WindowRenderer() = default;

  SDL_Window* _window = nullptr;
  SDL_Renderer* _owned = nullptr;
  bool _videoInit = false;
};

}  // namespace eng
