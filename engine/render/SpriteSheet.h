#pragma once
// A sprite sheet: named sprites described as vector shapes in JSON, rasterised when first needed
// and again at each size they are shown at.
//
//   { "pixelsPerUnit": 100,
//     "sprites": [
//       { "name": "ball", "size": [40, 40], "pivot": [0.5, 0.5],
//         "shapes": [ { "kind": "circle", "center": [20, 20], "radius": 18,
//                       "fill": "#e04040", "stroke": { "width": 2, "color": "#802020" } } ] } ] }
//
// Shapes, in the sprite's pixel space (origin top left, y down), painted in order:
//   rect        "rect": [x, y, w, h], optional "radius" for rounded corners
//   roundedRect "rect", "radius"
//   circle      "center", "radius"          ellipse  "center", "radii": [rx, ry]
//   polygon     "points": [[x, y], ...] (3 or more, closed)
//   polyline    "points" (2 or more, open), "width"; drawn with its fill
//   glyph       "text" (one UTF-8 character or more), "size" (pixels), "center",
//               optional "font" (a file in the font folder) or "bold": true
// Every shape takes "fill" and/or "stroke": { "width", "color" }, and "opacity" (0..1).
// A colour is "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; a gradient is
//   { "gradient": "linear", "from": [x, y], "to": [x, y], "stops": [[0, "#fff"], [1, "#000"]] }
//   { "gradient": "radial", "center": [x, y], "radius": r, "stops": [...] }
// "pivot" is normalised with (0, 0) at the bottom-left corner; "pixelsPerUnit" defaults to the
// sheet's (100); "border": [left, bottom, right, top] in pixels is what a sliced canvas image keeps
// at its own size. A "comment" field is allowed anywhere.
//
// Limits: a side of 1 to 4096 pixels, 4096 x 4096 pixels for all the sprites of a sheet
// together, coordinates and lengths within 16384 pixels, "pixelsPerUnit" from 1 to 10000, a
// glyph of 1 to 512 pixels and at most 32 characters, a font named without a folder.
//
// Errors name the file and the field ("sprites/ui.json: sprites[3].shapes[0].radius: must be a
// number, got \"big\""). A sprite with an error is left out and the rest of the sheet still
// loads; an unreadable file or a broken top level loses the whole sheet.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"

namespace eng {

class JsonReader;
using Json = nlohmann::ordered_json;
namespace detail {
class FontCache;
}

class SpriteSheet {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // `errors` collects every problem found (may be null). Glyphs are drawn with `fonts`, or with
  // a cache made for the load when null.
  static std::unique_ptr<SpriteSheet> LoadFile(const std::filesystem::path& file,
                                               std::vector<std::string>* errors,
                                               detail::FontCache* fonts = nullptr);
  // `sheetName` prefixes the sprite ids ("sheet/name"); `fileLabel` names the source in errors.
  static std::unique_ptr<SpriteSheet> Parse(std::string_view json, std::string_view sheetName,
                                            std::string_view fileLabel,
                                            std::vector<std::string>* errors,
                                            detail::FontCache* fonts = nullptr);

  explicit SpriteSheet(std::string name);
  ~SpriteSheet();

  const std::string& Name() const { return _name; }
  // By name inside the sheet ("ball"); null when missing.
  const Sprite* Find(std::string_view spriteName) const;
  int SpriteCount() const { return static_cast<int>(_sprites.size()); }
  const Sprite& SpriteAt(int index) const { return *_sprites[static_cast<size_t>(index)]; }
  // Adds a sprite made in code; its id should start with this sheet's name and a slash.
  void Add(std::unique_ptr<Sprite> sprite);

 private:
  static std::unique_ptr<SpriteSheet> Read(JsonReader& reader, const Json& doc,
                                           std::string_view sheetName, detail::FontCache* fonts);

  std::string _name;
  std::unique_ptr<detail::FontCache> _fonts;  // made for a load that was given none
  std::vector<std::unique_ptr<Sprite>> _sprites;
};

}  // namespace eng
