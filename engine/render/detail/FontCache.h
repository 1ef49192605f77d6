#pragma once
// Open TrueType fonts by (file, pixel size), and text rasterised into RGBA. Owns one SDL_ttf
// initialisation for its lifetime (SDL_ttf counts them), so several caches may coexist.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextAlignment.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::detail {

class FontCache {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";

  // Fonts are looked up in `fontDir` unless given as a path with a folder.
  explicit FontCache(std::filesystem::path fontDir);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when SDL_ttf or the file is not usable (logged once per file and size).
  TTF_Font* Get(std::string_view file, int pixelSize);

  // UTF-8 text (newlines break lines, aligned as asked) in `color` into straight-alpha RGBA.
  // False for empty text or when the font is missing.
  bool Rasterise(std::string_view text, std::string_view file, int pixelSize, Color color,
                 TextAlignment align, std::vector<uint8_t>& rgba, int& width, int& height);

  // The width in pixels of one line of UTF-8 text, as SDL_ttf measures it; -1 when the font is
  // missing or cannot measure it. Remembered: layout asks for the same words build after build.
  int Width(std::string_view text, std::string_view file, int pixelSize);

 private:
  static constexpr size_t kMaxWidths = 4096;  // past it the remembered widths start over
  // The file's bytes, read on first use (empty when it cannot be read). Every size of a font is
  // opened from them: opened from the file, SDL_ttf reads it through stdio, seeking for each
  // glyph it loads.
  const std::vector<uint8_t>& FileBytes(const std::filesystem::path& path);

  std::filesystem::path _fontDir;
  std::map<std::string, std::vector<uint8_t>> _files;  // by path; they outlive the fonts
  std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
  std::set<std::pair<std::string, int>> _reported;
  std::unordered_map<std::string, int> _widths;  // by file, size and text
  bool _ready = false;
};

}  // namespace eng::detail
