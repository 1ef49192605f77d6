/*
 * Both directions go through an SDL surface in RGBA32, whose byte order is R, G, B, A on any
 * machine, so the caller's tightly packed buffer needs no channel swapping.
 */
#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

namespace eng {
namespace {
// The local static runs its initialiser once, even when threads race here.
void InitPng() {
  static const bool once = [] {
    IMG_Init(IMG_INIT_PNG);
    return true;
  }();
  (void)once;
}
}  // namespace

bool WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height,
              std::string* error) {
  if (!rgba || width <= 0 || height <= 0) {
    if (error) *error = "no pixels to write";
    return false;
  }
  InitPng();
  std::error_code ec;
  // A failure in `ec` is not reported here; it surfaces when the save cannot open the file.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // SDL only reads the pixels here, despite the non-const parameter.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!ok && error) *error = IMG_GetError();
  // The surface borrowed `rgba`, so this leaves the caller's pixels alone.
  SDL_FreeSurface(surface);
  return ok;
}

bool ReadPng(const std::filesystem::path& file, std::vector<uint8_t>& rgba, int& width, int& height,
             std::string* error) {
  InitPng();
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return false;
  }
  // Converting the surface (not the bytes) also handles palette images.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // The outputs are first touched here, so a failed read leaves them as they were.
  width = converted->w;
  height = converted->h;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows are copied singly because pitch may exceed width * 4: at width 3, row 2 lands at byte 24
  // whatever the pitch.
  for (int y = 0; y < height; ++y)
    SDL_memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
               static_cast<const uint8_t*>(converted->pixels) +
                   static_cast<size_t>(y) * static_cast<size_t>(converted->pitch),
               static_cast<size_t>(width) * 4);
  SDL_FreeSurface(converted);
  return true;
}

}  // namespace eng
