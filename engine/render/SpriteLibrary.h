#pragma once
// The loaded sprite sheets. Sprites are named "sheet/name"; a sheet loads from
// <content>/sprites/<sheet>.json the first time one of its sprites is asked for. Sprites stay
// valid until the library is cleared or its folder changes (Generation() then moves on).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteSheet.h"

namespace eng {

namespace detail {
class FontCache;
}

class SpriteLibrary {
 public:
  // `fonts` is borrowed for glyph shapes and must outlive the library (may be null).
  SpriteLibrary(std::filesystem::path contentDir, detail::FontCache* fonts);
  ~SpriteLibrary();

  // The current engine's library; null without an engine.
  static SpriteLibrary* Current();

  const std::filesystem::path& ContentDir() const { return _contentDir; }
  // Forgets every sheet; the next lookups load from the new folder.
  void SetContentDir(std::filesystem::path contentDir);

  // Null when the id is malformed, the sheet did not load or has no such sprite; each missing
  // id is logged once.
  const Sprite* Find(std::string_view id);
  // Loads the sheet now if needed; null when it cannot be loaded (logged with every error).
  const SpriteSheet* LoadSheet(std::string_view sheetName);
  // Adds a sheet built in code (tests, tools), replacing one of the same name.
  void AddSheet(std::unique_ptr<SpriteSheet> sheet);
  void Clear();

  uint64_t Generation() const { return _generation; }
  // Every load error since the last Clear, file and field included.
  const std::vector<std::string>& Errors() const { return _errors; }

 private:
  std::filesystem::path _contentDir;
  detail::FontCache* _fonts;
  // A sheet that failed to load is kept as null so it is not read again.
  std::unordered_map<std::string, std::unique_ptr<SpriteSheet>> _sheets;
  std::unordered_map<std::string, const Sprite*> _byId;  // misses kept as null
  std::vector<std::string> _errors;
  uint64_t _generation = 1;
};

}  // namespace eng
