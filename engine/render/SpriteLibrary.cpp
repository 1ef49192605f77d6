/*
 * Finds sprites by id, reading a sheet the first time it is needed. Find tries _byId, then splits
 * the id and asks LoadSheet, which tries _sheets before the disk. Changing the set of sheets
 * empties _byId, whose pointers lead into them, and raises _generation to mark the change.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace eng {

SpriteLibrary::SpriteLibrary(std::filesystem::path contentDir, detail::FontCache* fonts)
    : _contentDir(std::move(contentDir)), _fonts(fonts) {}

SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary* SpriteLibrary::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Render().Sprites() : nullptr;
}

void SpriteLibrary::SetContentDir(std::filesystem::path contentDir) {
  _contentDir = std::move(contentDir);
  Clear();
}

void SpriteLibrary::Clear() {
  _sheets.clear();
  _byId.clear();
  _errors.clear();
  ++_generation;
}

const SpriteSheet* SpriteLibrary::LoadSheet(std::string_view sheetName) {
  std::string key(sheetName);
  // A null entry counts as found, so a sheet that failed to load is not read again until Clear
  // drops the entry or AddSheet replaces it.
  if (auto it = _sheets.find(key); it != _sheets.end()) return it->second.get();
  std::filesystem::path file = _contentDir / "sprites" / (key + ".json");
  std::vector<std::string> errors;
  std::unique_ptr<SpriteSheet> sheet;
  // Find splits at the last slash, so "a/b/c" asks for sheet "a/b", which is refused here.
  if (key.empty() || key.find_first_of("/\\") != std::string::npos) {
    errors.push_back("bad sprite sheet name \"" + key + "\"");
  } else {
    sheet = SpriteSheet::LoadFile(file, &errors, _fonts);
  }
  for (const std::string& e : errors) Log::Error("Render", e);
  _errors.insert(_errors.end(), errors.begin(), errors.end());
  const SpriteSheet* out = sheet.get();
  _sheets[key] = std::move(sheet);
  return out;
}

void SpriteLibrary::AddSheet(std::unique_ptr<SpriteSheet> sheet) {
  if (!sheet) return;
  std::string key = sheet->Name();
  _sheets[key] = std::move(sheet);
  _byId.clear();
  ++_generation;
}

const Sprite* SpriteLibrary::Find(std::string_view id) {
  std::string key(id);
  if (auto it = _byId.find(key); it != _byId.end()) return it->second;
  const Sprite* found = nullptr;
  size_t slash = id.rfind('/');
  // Both parts must be non-empty: "/star" and "star/" are misses without a sheet being loaded.
  if (slash != std::string_view::npos && slash > 0 && slash + 1 < id.size()) {
    if (const SpriteSheet* sheet = LoadSheet(id.substr(0, slash)))
      found = sheet->Find(id.substr(slash + 1));
  }
  // Misses are remembered too, so each one is logged once and costs one search.
  if (!found) Log::Warning("Render", "no sprite \"" + key + "\" (ids are \"sheet/name\")");
  _byId.emplace(std::move(key), found);
  return found;
}

}  // namespace eng
