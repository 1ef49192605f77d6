#include "engine/render/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <optional>

#include "engine/BuildPaths.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Utf8.h"
#include "engine/render/detail/FontCache.h"
#include "engine/render/detail/VectorShape.h"

namespace eng {
namespace {

using detail::Paint;
using detail::VectorShape;

constexpr int kMaxSpriteSide = 4096;
// What all the sprites of one sheet may cover together (64 MB of pixels).
constexpr int64_t kMaxSheetPixels = int64_t{kMaxSpriteSide} * kMaxSpriteSide;
// Shapes may reach past their sprite, but not so far that pixel maths overflows.
constexpr double kMaxCoordinate = 4.0 * kMaxSpriteSide;
constexpr int kMaxGlyphSize = 512;
constexpr size_t kMaxGlyphCharacters = 32;

constexpr NumberRange kCoordinate = NumberRange::Between(-kMaxCoordinate, kMaxCoordinate);
constexpr NumberRange kLength = NumberRange::AboveUpTo(0, kMaxCoordinate);
constexpr NumberRange kPixelsPerUnit = NumberRange::Between(1, 10000);

bool ReadStops(const JsonCursor& c, std::vector<detail::GradientStop>& out) {
  if (!c.Exists()) return c.Fail("missing");
  if (!c.IsList() || c.Size() < 2) return c.MustBe("two or more stops like [0, \"#ffffff\"]");
  for (const JsonCursor& stop : c.Elements()) {
    if (!stop.IsList() || stop.Size() != 2) return stop.MustBe("[position, colour]");
    detail::GradientStop s;
    if (!stop.At(0).Read(s.t, NumberRange::Between(0, 1)) || !stop.At(1).Read(s.color))
      return false;
    if (!out.empty() && s.t < out.back().t)
      return stop.At(0).Fail("stop positions run from 0 to 1 in order");
    out.push_back(s);
  }
  return true;
}

bool ReadPaint(const JsonCursor& c, Paint& out) {
  if (!c.Exists()) return c.Fail("missing");
  if (c.IsString()) {
    out.kind = Paint::Kind::Solid;
    return c.Read(out.color);
  }
  if (!c.IsObject()) return c.MustBe("a colour or a gradient");
  std::string name;
  if (!c["gradient"].Require(name)) return false;
  if (name == "linear") {
    out.kind = Paint::Kind::Linear;
    if (!c.OnlyFields({"gradient", "from", "to", "stops"})) return false;
    if (!c["from"].Require(out.from, kCoordinate) || !c["to"].Require(out.to, kCoordinate))
      return false;
  } else if (name == "radial") {
    out.kind = Paint::Kind::Radial;
    if (!c.OnlyFields({"gradient", "center", "radius", "stops"})) return false;
    if (!c["center"].Require(out.center, kCoordinate) || !c["radius"].Require(out.radius, kLength))
      return false;
  } else {
    return c["gradient"].Fail("unknown gradient \"" + name + "\" (linear or radial)");
  }
  return ReadStops(c["stops"], out.stops);
}

bool ReadPoints(const JsonCursor& c, size_t minimum, std::vector<Vec2>& out) {
  if (!c.Exists()) return c.Fail("missing");
  if (!c.IsList() || c.Size() < minimum)
    return c.MustBe("a list of " + std::to_string(minimum) + " or more [x, y] points");
  for (const JsonCursor& point : c.Elements()) {
    Vec2 p;
    if (!point.Require(p, kCoordinate)) return false;
    out.push_back(p);
  }
  return true;
}

// A font is a file of the font folder, named without a folder.
bool IsFontFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

bool ReadGlyph(const JsonCursor& v, VectorShape& s) {
  float size = 0;
  if (!v["text"].Require(s.text) ||
      !v["size"].Require(size, NumberRange::Between(1, kMaxGlyphSize)) ||
      !v["center"].Require(s.center, kCoordinate))
    return false;
  if (s.text.empty()) return v["text"].Fail("must not be empty");
  if (utf8::Length(s.text) > kMaxGlyphCharacters)
    return v["text"].Fail("takes at most " + std::to_string(kMaxGlyphCharacters) + " characters");
  s.fontSize = static_cast<int>(std::lround(size));
  if (!v["font"].Read(s.font)) return false;
  if (v["font"].Exists() && !IsFontFileName(s.font))
    return v["font"].MustBe("the name of a file in the font folder");
  bool bold = false;
  if (!v["bold"].Read(bold)) return false;
  if (bold && s.font.empty()) s.font = detail::FontCache::kBoldFont;
  return true;
}

std::optional<VectorShape> ReadShape(const JsonCursor& v) {
  if (!v.ExpectObject()) return std::nullopt;
  std::string kind;
  if (!v["kind"].Require(kind)) return std::nullopt;

  VectorShape s;
  bool ok = true;
  auto fields = [&](std::initializer_list<std::string_view> own) {
    std::vector<std::string_view> known(own);
    known.insert(known.end(), {"kind", "fill", "stroke", "opacity"});
    ok = v.OnlyFields(known) && ok;
  };

  if (kind == "rect" || kind == "roundedRect") {
    s.kind = VectorShape::Kind::Rect;
    fields({"rect", "radius"});
    const JsonCursor rect = v["rect"];
    if (!rect.IsList() || rect.Size() != 4) {
      rect.MustBe("[x, y, width, height]");
      return std::nullopt;
    }
    if (!rect.At(0).Read(s.rect.x, kCoordinate) || !rect.At(1).Read(s.rect.y, kCoordinate) ||
        !rect.At(2).Read(s.rect.width, kLength) || !rect.At(3).Read(s.rect.height, kLength))
      return std::nullopt;
    const NumberRange radius = NumberRange::Between(0, kMaxCoordinate);
    if (kind == "roundedRect" ? !v["radius"].Require(s.radius, radius)
                              : !v["radius"].Read(s.radius, radius))
      return std::nullopt;
  } else if (kind == "circle") {
    s.kind = VectorShape::Kind::Ellipse;
    fields({"center", "radius"});
    float radius = 0;
    if (!v["center"].Require(s.center, kCoordinate) || !v["radius"].Require(radius, kLength))
      return std::nullopt;
    s.radii = {radius, radius};
  } else if (kind == "ellipse") {
    s.kind = VectorShape::Kind::Ellipse;
    fields({"center", "radii"});
    if (!v["center"].Require(s.center, kCoordinate) || !v["radii"].Require(s.radii, kLength))
      return std::nullopt;
  } else if (kind == "polygon") {
    s.kind = VectorShape::Kind::Polygon;
    fields({"points"});
    if (!ReadPoints(v["points"], 3, s.points)) return std::nullopt;
  } else if (kind == "polyline") {
    s.kind = VectorShape::Kind::Polyline;
    fields({"points", "width"});
    if (!ReadPoints(v["points"], 2, s.points) || !v["width"].Require(s.width, kLength))
      return std::nullopt;
  } else if (kind == "glyph") {
    s.kind = VectorShape::Kind::Glyph;
    fields({"text", "size", "center", "font", "bold"});
    if (!ReadGlyph(v, s)) return std::nullopt;
  } else {
    v["kind"].Fail("unknown shape \"" + kind +
                   "\" (rect, roundedRect, circle, ellipse, polygon, polyline, glyph)");
    return std::nullopt;
  }
  if (!ok) return std::nullopt;

  if (const JsonCursor fill = v["fill"]; fill.Exists()) {
    Paint paint;
    if (!ReadPaint(fill, paint)) return std::nullopt;
    s.fill = std::move(paint);
  }
  if (const JsonCursor stroke = v["stroke"]; stroke.Exists()) {
    if (s.kind == VectorShape::Kind::Glyph) {
      stroke.Fail("a glyph takes a fill only");
      return std::nullopt;
    }
    if (!stroke.ExpectObject() || !stroke.OnlyFields({"width", "color"})) return std::nullopt;
    detail::Stroke st;
    if (!stroke["width"].Require(st.width, kLength) || !ReadPaint(stroke["color"], st.paint))
      return std::nullopt;
    s.stroke = std::move(st);
  }
  if (!v["opacity"].Read(s.opacity, NumberRange::Between(0, 1))) return std::nullopt;
  const bool needsFill =
      s.kind == VectorShape::Kind::Polyline || s.kind == VectorShape::Kind::Glyph;
  if (needsFill ? !s.fill : (!s.fill && !s.stroke)) {
    v.Fail(needsFill ? "needs a \"fill\"" : "needs a \"fill\" or a \"stroke\"");
    return std::nullopt;
  }
  return s;
}

bool ReadSize(const JsonCursor& c, int& w, int& h) {
  if (!c.Exists()) return c.Fail("missing");
  if (!c.IsList() || c.Size() != 2) return c.MustBe("[width, height] in whole pixels");
  return c.At(0).Read(w, 1, kMaxSpriteSide) && c.At(1).Read(h, 1, kMaxSpriteSide);
}

// `pixelsLeft` is what the sheet may still cover; the sprite takes its share.
std::unique_ptr<Sprite> ReadSprite(const JsonCursor& v, std::string_view sheet,
                                   float sheetPixelsPerUnit, detail::FontCache* fonts,
                                   std::string& nameOut, int64_t& pixelsLeft) {
  if (!v.ExpectObject()) return nullptr;
  std::string name;
  if (!v["name"].Require(name)) return nullptr;
  if (name.empty() || name.find('/') != std::string::npos) {
    v["name"].Fail("must be a non-empty name without '/'");
    return nullptr;
  }
  nameOut = name;
  const int errorsBefore = v.Reader().ErrorCount();
  v.OnlyFields({"name", "size", "pivot", "pixelsPerUnit", "border", "shapes"});
  int w = 0, h = 0;
  float ppu = sheetPixelsPerUnit;
  Vec2 pivot{0.5f, 0.5f};
  const bool sized = ReadSize(v["size"], w, h);
  v["pixelsPerUnit"].Read(ppu, kPixelsPerUnit);
  v["pivot"].Read(pivot, kCoordinate);
  Sprite::Border border;
  if (const JsonCursor b = v["border"];
      b.Exists() && ((b.IsList() && b.Size() == 4) || b.MustBe("[left, bottom, right, top]"))) {
    float sides[4] = {0, 0, 0, 0};
    bool ok = true;
    for (size_t i = 0; i < 4; ++i)
      ok = b.At(i).Require(sides[i], NumberRange::Between(0, kMaxCoordinate)) && ok;
    if (ok && (sides[0] + sides[2] > static_cast<float>(w) ||
               sides[1] + sides[3] > static_cast<float>(h)))
      b.Fail("must be [left, bottom, right, top] in pixels, within the sprite's size");
    else if (ok)
      border = {sides[0], sides[1], sides[2], sides[3]};
  }
  std::vector<VectorShape> shapes;
  if (const JsonCursor list = v["shapes"]; list.ExpectList()) {
    for (const JsonCursor& entry : list.Elements())
      if (auto shape = ReadShape(entry)) shapes.push_back(std::move(*shape));
  }
  if (sized && int64_t{w} * h > pixelsLeft)
    v["size"].Fail("the sheet's sprites would cover more than " + std::to_string(kMaxSheetPixels) +
                   " pixels");
  if (v.Reader().ErrorCount() != errorsBefore) return nullptr;
  pixelsLeft -= int64_t{w} * h;

  auto sprite = std::make_unique<Sprite>(std::string(sheet) + "/" + name, w, h, ppu, pivot,
                                         detail::SpriteShapes{std::move(shapes), fonts});
  sprite->SetSliceBorder(border);
  return sprite;
}

bool MentionsGlyph(const JsonCursor& sprites) {
  for (const JsonCursor& sprite : sprites.Elements())
    for (const JsonCursor& shape : sprite["shapes"].Elements())
      if (shape["kind"].Value() == "glyph") return true;
  return false;
}

}  // namespace

std::unique_ptr<SpriteSheet> SpriteSheet::Read(JsonReader& reader, const Json& doc,
                                               std::string_view sheetName,
                                               detail::FontCache* fonts) {
  const JsonCursor root = reader.Root(doc);
  if (!root.ExpectObject()) return nullptr;
  root.OnlyFields({"pixelsPerUnit", "sprites"});
  float ppu = kDefaultPixelsPerUnit;
  if (!root["pixelsPerUnit"].Read(ppu, kPixelsPerUnit)) return nullptr;
  const JsonCursor list = root["sprites"];
  if (!list.ExpectList()) return nullptr;

  std::unique_ptr<detail::FontCache> ownFonts;
  if (!fonts && MentionsGlyph(list)) {
    ownFonts = std::make_unique<detail::FontCache>(build::kFontDir);
    fonts = ownFonts.get();
  }
  auto sheet = std::make_unique<SpriteSheet>(std::string(sheetName));
  sheet->_fonts = std::move(ownFonts);  // its sprites draw glyphs with it again at other sizes
  int64_t pixelsLeft = kMaxSheetPixels;
  for (const JsonCursor& entry : list.Elements()) {
    std::string name;
    auto sprite = ReadSprite(entry, sheetName, ppu, fonts, name, pixelsLeft);
    if (!sprite) continue;
    if (sheet->Find(name)) {
      entry["name"].Fail("a sprite named \"" + name + "\" is already in this sheet");
      continue;
    }
    sheet->Add(std::move(sprite));
  }
  return sheet;
}

std::unique_ptr<SpriteSheet> SpriteSheet::LoadFile(const std::filesystem::path& file,
                                                   std::vector<std::string>* errors,
                                                   detail::FontCache* fonts) {
  JsonReader reader(file.string(), errors);
  std::optional<Json> doc = reader.ParseFile(file.string());
  return doc ? Read(reader, *doc, file.stem().string(), fonts) : nullptr;
}

std::unique_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view text, std::string_view sheetName,
                                                std::string_view fileLabel,
                                                std::vector<std::string>* errors,
                                                detail::FontCache* fonts) {
  JsonReader reader(std::string(fileLabel), errors);
  std::optional<Json> doc = reader.Parse(text);
  return doc ? Read(reader, *doc, sheetName, fonts) : nullptr;
}

SpriteSheet::SpriteSheet(std::string name) : _name(std::move(name)) {}

SpriteSheet::~SpriteSheet() = default;

const Sprite* SpriteSheet::Find(std::string_view spriteName) const {
  for (auto& s : _sprites)
    if (s->Name() == spriteName) return s.get();
  return nullptr;
}

void SpriteSheet::Add(std::unique_ptr<Sprite> sprite) {
  if (sprite) _sprites.push_back(std::move(sprite));
}

}  // namespace eng
