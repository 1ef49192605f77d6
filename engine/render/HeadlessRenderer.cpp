/*
 * Draws into a memory surface through SDL's software renderer, so no window is needed. Create
 * either returns a fully attached renderer or null with the reason in `error`, when given.
 */
#include "engine/render/HeadlessRenderer.h"

#include <SDL.h>

namespace eng {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Create(int width, int height,
                                                           std::string* error) {
  std::unique_ptr<HeadlessRenderer> out(new HeadlessRenderer());
  if (width <= 0 || height <= 0) {
    if (error) *error = "bad frame size " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  out->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out->_surface) out->_owned = SDL_CreateSoftwareRenderer(out->_surface);
  // Catches failure of either step; the destructor frees whatever was made.
  if (!out->_owned) {
    if (error) *error = std::string("cannot create the off-screen renderer: ") + SDL_GetError();
    return nullptr;
  }
  out->Attach(out->_owned, width, height);
  return out;
}

HeadlessRenderer::~HeadlessRenderer() {
  // Textures belong to the renderer and the renderer draws into the surface, so they go in that
  // order.
  ReleaseTextures();
  if (_owned) SDL_DestroyRenderer(_owned);
  if (_surface) SDL_FreeSurface(_surface);
}

}  // namespace eng
