/*
 * Turns font files into open SDL_ttf fonts, and text into widths and RGBA pixels. Width and
 * Rasterise both get their font through Get, which opens it over bytes that FileBytes has read, so
 * several sizes share one copy of a file. Fonts and files are remembered even when they fail, and
 * the cache keeps ownership of the fonts it returns.
 */
#include "engine/render/detail/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"

namespace eng::detail {

FontCache::FontCache(std::filesystem::path fontDir) : _fontDir(std::move(fontDir)) {
  _ready = TTF_Init() == 0;
  if (!_ready) Log::Error("Render", std::string("cannot initialise SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache() {
  // Fonts have to be closed before TTF_Quit; remembered failures are null and skipped.
  for (auto& [key, font] : _fonts)
    if (font) TTF_CloseFont(font);
  if (_ready) TTF_Quit();
}

TTF_Font* FontCache::Get(std::string_view file, int pixelSize) {
  if (!_ready || pixelSize <= 0) return nullptr;
  std::pair<std::string, int> key{std::string(file), pixelSize};
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  std::filesystem::path path(key.first);
  // A bare "DejaVuSans.ttf" is taken from the font folder, while "fonts/A.ttf" is used as given.
  if (!path.has_parent_path()) path = _fontDir / path;
  const std::vector<uint8_t>& bytes = FileBytes(path);
  TTF_Font* font = nullptr;
  if (!bytes.empty()) {
    // SDL reads straight from this memory without copying it, so the vector must neither move nor
    // change while the font is open; map entries stay put as others are added. The 1 makes SDL_ttf
    // close `rw`, even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  }
  if (!font && _reported.insert(key).second)
    Log::Error(
        "Render",
        "cannot open font " + path.string() + " at size " + std::to_string(pixelSize) + ": " +
            (bytes.empty() ? std::string("the file cannot be read") : std::string(TTF_GetError())));
  // A failure is cached too, so a missing font costs one attempt.
  _fonts.emplace(std::move(key), font);
  return font;
}

const std::vector<uint8_t>& FontCache::FileBytes(const std::filesystem::path& path) {
  const std::string name = path.string();
  if (auto it = _files.find(name); it != _files.end()) return it->second;
  std::vector<uint8_t> bytes;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The stream is opened at its end, so the position is the file's size.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size > 0 && size <= std::numeric_limits<int>::max()) {
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
  }
  return _files.emplace(name, std::move(bytes)).first->second;
}

int FontCache::Width(std::string_view text, std::string_view file, int pixelSize) {
  std::string key(file);
  key += '\n';
  key += std::to_string(pixelSize);
  key += '\n';
  key += text;
  if (auto it = _widths.find(key); it != _widths.end()) return it->second;
  TTF_Font* font = Get(file, pixelSize);
  // Not stored in _widths, since Get already remembers the failure; a failed measurement below is
  // stored as -1.
  if (!font) return -1;
  int w = 0, h = 0;
  // A string_view need not end in a null, which SDL_ttf relies on.
  const std::string owned(text);
  if (TTF_SizeUTF8(font, owned.c_str(), &w, &h) != 0) w = -1;
  if (_widths.size() >= kMaxWidths) _widths.clear();
  _widths.emplace(std::move(key), w);
  return w;
}

bool FontCache::Rasterise(std::string_view text, std::string_view file, int pixelSize, Color color,
                          TextAlignment align, std::vector<uint8_t>& rgba, int& width,
                          int& height) {
  if (text.empty()) return false;
  TTF_Font* font = Get(file, pixelSize);
  if (!font) return false;
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const SDL_Color fg{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  std::string owned(text);
  SDL_Surface* surface = nullptr;
  if (owned.find('\n') == std::string::npos) {
    surface = TTF_RenderUTF8_Blended(font, owned.c_str(), fg);
  } else {
    // The alignment stays set on the shared font, so it is set anew before each multi-line render.
    // The wrap width of 0 below breaks lines only at newlines.
    TTF_SetFontWrappedAlign(font, align == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), fg, 0);
  }
  if (!surface) {
    Log::Warning("Render", std::string("cannot render text: ") + TTF_GetError());
    return false;
  }
  width = surface->w;
  height = surface->h;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Surface rows may be padded to `pitch`, while the output is packed at width * 4 bytes. RGBA32
  // means R, G, B, A in byte order on either endianness.
  SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace eng::detail
