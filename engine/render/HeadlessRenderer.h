#pragma once
// The headless back end: SDL's software renderer drawing into an off-screen surface. Needs no
// display and no SDL video; the render system only draws into it when a frame is asked for.

#include <memory>
#include <string>

#include "engine/render/detail/SdlRenderer.h"

struct SDL_Surface;

namespace eng {

class HeadlessRenderer final : public detail::SdlRenderer {
 public:
  // Null with the reason in `error` when the surface cannot be made.
  static std::unique_ptr<HeadlessRenderer> Create(int width, int height, std::string* error);
  ~HeadlessRenderer() override;

  bool IsHeadless() const override { return true; }
  void Present() override {}  // nothing to show

 private:
  HeadlessRenderer() = default;

  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _owned = nullptr;
};

}  // namespace eng
