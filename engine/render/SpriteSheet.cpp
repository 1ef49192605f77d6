#include "engine/render/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

#include "engine/BuildPaths.h"
#include "engine/render/detail/FontCache.h"
#include "engine/render/detail/VectorShape.h"

namespace eng {
namespace {

using json = nlohmann::json;
using detail::Paint;
using detail::VectorShape;

constexpr int kMaxSpriteSide = 4096;

const char* TypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

// Reads one JSON tree, keeping the path of the field being read for error messages. Each read
// either succeeds or records one error and returns false; nothing throws out of it.
class Reader {
 public:
  Reader(std::string_view file, std::vector<std::string>* errors) : _file(file), _errors(errors) {}

  void Error(const std::string& path, const std::string& message) {
    ++_count;
    if (_errors) _errors->push_back(_file + ": " + path + ": " + message);
  }
  int ErrorCount() const { return _count; }

  bool Object(const json& v, const std::string& path) {
    if (v.is_object()) return true;
    Error(path, std::string("expected an object, got ") + TypeName(v));
    return false;
  }

  // Reports fields that this object may not have (usually a misspelling).
  bool OnlyFields(const json& obj, const std::string& path,
                  std::initializer_list<const char*> allowed,
                  std::initializer_list<const char*> alsoAllowed = {}) {
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (it.key() == "comment") continue;
      auto same = [&](const char* a) { return it.key() == a; };
      if (std::none_of(allowed.begin(), allowed.end(), same) &&
          std::none_of(alsoAllowed.begin(), alsoAllowed.end(), same)) {
        Error(Join(path, it.key()), "unknown field");
        ok = false;
      }
    }
    return ok;
  }

  const json* Field(const json& obj, const std::string& path, const char* key, bool required) {
    auto it = obj.find(key);
    if (it != obj.end()) return &*it;
    if (required) Error(Join(path, key), "missing field");
    return nullptr;
  }

  bool Number(const json& v, const std::string& path, float& out) {
    if (!v.is_number()) {
      Error(path, std::string("expected a number, got ") + TypeName(v));
      return false;
    }
    out = v.get<float>();
    if (!std::isfinite(out)) {
      Error(path, "expected a finite number");
      return false;
    }
    return true;
  }

  bool NumberField(const json& obj, const std::string& path, const char* key, bool required,
                   float& out) {
    const json* v = Field(obj, path, key, required);
    return v ? Number(*v, Join(path, key), out) : !required;
  }

  bool Positive(const json& obj, const std::string& path, const char* key, bool required,
                float& out) {
    float before = out;
    if (!NumberField(obj, path, key, required, out)) return false;
    if (out > 0 || (!required && !obj.contains(key))) return true;
    Error(Join(path, key), "must be greater than 0");
    out = before;
    return false;
  }

  bool Point(const json& v, const std::string& path, Vec2& out) {
    if (!v.is_array() || v.size() != 2) {
      Error(path, std::string("expected [x, y], got ") + TypeName(v));
      return false;
    }
    return Number(v[0], path + "[0]", out.x) && Number(v[1], path + "[1]", out.y);
  }

  bool PointField(const json& obj, const std::string& path, const char* key, bool required,
                  Vec2& out) {
    const json* v = Field(obj, path, key, required);
    return v ? Point(*v, Join(path, key), out) : !required;
  }

  bool Text(const json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) {
      Error(path, std::string("expected a string, got ") + TypeName(v));
      return false;
    }
    out = v.get<std::string>();
    return true;
  }

  bool Colour(const json& v, const std::string& path, Color& out) {
    std::string s;
    if (!v.is_string() || (s = v.get<std::string>()).empty() || s[0] != '#' ||
        !(s.size() == 4 || s.size() == 7 || s.size() == 9) ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      Error(path, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
      return false;
    }
    std::string hex = s.substr(1);
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() == 6) hex += "ff";
    out = Color::FromRgba(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
    return true;
  }

  static std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }

 private:
  std::string _file;
  std::vector<std::string>* _errors;
  int _count = 0;
};

bool ReadStops(Reader& r, const json& v, const std::string& path,
               std::vector<detail::GradientStop>& out) {
  if (!v.is_array() || v.size() < 2) {
    r.Error(path, "expected two or more stops like [0, \"#ffffff\"]");
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    std::string at = path + "[" + std::to_string(i) + "]";
    const json& stop = v[i];
    if (!stop.is_array() || stop.size() != 2) {
      r.Error(at, "expected [position, colour]");
      return false;
    }
    detail::GradientStop s;
    if (!r.Number(stop[0], at + "[0]", s.t) || !r.Colour(stop[1], at + "[1]", s.color))
      return false;
    if (s.t < 0 || s.t > 1 || (!out.empty() && s.t < out.back().t)) {
      r.Error(at + "[0]", "stop positions run from 0 to 1 in order");
      return false;
    }
    out.push_back(s);
  }
  return true;
}

bool ReadPaint(Reader& r, const json& v, const std::string& path, Paint& out) {
  if (v.is_string()) {
    out.kind = Paint::Kind::Solid;
    return r.Colour(v, path, out.color);
  }
  if (!v.is_object()) {
    r.Error(path, std::string("expected a colour or a gradient, got ") + TypeName(v));
    return false;
  }
  const json* kind = r.Field(v, path, "gradient", true);
  std::string name;
  if (!kind || !r.Text(*kind, Reader::Join(path, "gradient"), name)) return false;
  if (name == "linear") {
    out.kind = Paint::Kind::Linear;
    if (!r.OnlyFields(v, path, {"gradient", "from", "to", "stops"})) return false;
    if (!r.PointField(v, path, "from", true, out.from) ||
        !r.PointField(v, path, "to", true, out.to))
      return false;
  } else if (name == "radial") {
    out.kind = Paint::Kind::Radial;
    if (!r.OnlyFields(v, path, {"gradient", "center", "radius", "stops"})) return false;
    if (!r.PointField(v, path, "center", true, out.center) ||
        !r.Positive(v, path, "radius", true, out.radius))
      return false;
  } else {
    r.Error(Reader::Join(path, "gradient"), "unknown gradient \"" + name + "\" (linear or radial)");
    return false;
  }
  const json* stops = r.Field(v, path, "stops", true);
  return stops && ReadStops(r, *stops, Reader::Join(path, "stops"), out.stops);
}

bool ReadPoints(Reader& r, const json& obj, const std::string& path, size_t minimum,
                std::vector<Vec2>& out) {
  const json* v = r.Field(obj, path, "points", true);
  if (!v) return false;
  std::string at = Reader::Join(path, "points");
  if (!v->is_array() || v->size() < minimum) {
    r.Error(at, "expected an array of " + std::to_string(minimum) + " or more [x, y] points");
    return false;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    Vec2 p;
    if (!r.Point((*v)[i], at + "[" + std::to_string(i) + "]", p)) return false;
    out.push_back(p);
  }
  return true;
}

std::optional<VectorShape> ReadShape(Reader& r, const json& v, const std::string& path) {
  if (!r.Object(v, path)) return std::nullopt;
  const json* kindField = r.Field(v, path, "kind", true);
  std::string kind;
  if (!kindField || !r.Text(*kindField, Reader::Join(path, "kind"), kind)) return std::nullopt;

  VectorShape s;
  bool ok = true;
  auto fields = [&](std::initializer_list<const char*> own) {
    ok = r.OnlyFields(v, path, own, {"kind", "fill", "stroke", "opacity"}) && ok;
  };

  if (kind == "rect" || kind == "roundedRect") {
    s.kind = VectorShape::Kind::Rect;
    fields({"rect", "radius"});
    const json* rect = r.Field(v, path, "rect", true);
    std::string at = Reader::Join(path, "rect");
    if (!rect) return std::nullopt;
    if (!rect->is_array() || rect->size() != 4) {
      r.Error(at, std::string("expected [x, y, width, height], got ") + TypeName(*rect));
      return std::nullopt;
    }
    float vals[4];
    for (size_t i = 0; i < 4; ++i)
      if (!r.Number((*rect)[i], at + "[" + std::to_string(i) + "]", vals[i])) return std::nullopt;
    s.rect = {vals[0], vals[1], vals[2], vals[3]};
    if (s.rect.width <= 0 || s.rect.height <= 0) {
      r.Error(at, "width and height must be greater than 0");
      return std::nullopt;
    }
    if (!r.NumberField(v, path, "radius", kind == "roundedRect", s.radius)) return std::nullopt;
    if (s.radius < 0) {
      r.Error(Reader::Join(path, "radius"), "must not be negative");
      return std::nullopt;
    }
  } else if (kind == "circle") {
    s.kind = VectorShape::Kind::Ellipse;
    fields({"center", "radius"});
    float radius = 0;
    if (!r.PointField(v, path, "center", true, s.center) ||
        !r.Positive(v, path, "radius", true, radius))
      return std::nullopt;
    s.radii = {radius, radius};
  } else if (kind == "ellipse") {
    s.kind = VectorShape::Kind::Ellipse;
    fields({"center", "radii"});
    if (!r.PointField(v, path, "center", true, s.center) ||
        !r.PointField(v, path, "radii", true, s.radii))
      return std::nullopt;
    if (s.radii.x <= 0 || s.radii.y <= 0) {
      r.Error(Reader::Join(path, "radii"), "both radii must be greater than 0");
      return std::nullopt;
    }
  } else if (kind == "polygon") {
    s.kind = VectorShape::Kind::Polygon;
    fields({"points"});
    if (!ReadPoints(r, v, path, 3, s.points)) return std::nullopt;
  } else if (kind == "polyline") {
    s.kind = VectorShape::Kind::Polyline;
    fields({"points", "width"});
    if (!ReadPoints(r, v, path, 2, s.points) || !r.Positive(v, path, "width", true, s.width))
      return std::nullopt;
  } else if (kind == "glyph") {
    s.kind = VectorShape::Kind::Glyph;
    fields({"text", "size", "center", "font", "bold"});
    const json* text = r.Field(v, path, "text", true);
    float size = 0;
    if (!text || !r.Text(*text, Reader::Join(path, "text"), s.text) ||
        !r.Positive(v, path, "size", true, size) ||
        !r.PointField(v, path, "center", true, s.center))
      return std::nullopt;
    if (s.text.empty()) {
      r.Error(Reader::Join(path, "text"), "must not be empty");
      return std::nullopt;
    }
    s.fontSize = static_cast<int>(std::lround(size));
    if (const json* font = r.Field(v, path, "font", false);
        font && !r.Text(*font, Reader::Join(path, "font"), s.font))
      return std::nullopt;
    if (const json* bold = r.Field(v, path, "bold", false)) {
      if (!bold->is_boolean()) {
        r.Error(Reader::Join(path, "bold"),
                std::string("expected true or false, got ") + TypeName(*bold));
        return std::nullopt;
      }
      if (bold->get<bool>() && s.font.empty()) s.font = detail::FontCache::kBoldFont;
    }
  } else {
    r.Error(Reader::Join(path, "kind"),
            "unknown shape \"" + kind +
                "\" (rect, roundedRect, circle, ellipse, polygon, polyline, glyph)");
    return std::nullopt;
  }
  if (!ok) return std::nullopt;

  if (const json* fill = r.Field(v, path, "fill", false)) {
    Paint paint;
    if (!ReadPaint(r, *fill, Reader::Join(path, "fill"), paint)) return std::nullopt;
    s.fill = std::move(paint);
  }
  if (const json* stroke = r.Field(v, path, "stroke", false)) {
    std::string at = Reader::Join(path, "stroke");
    if (s.kind == VectorShape::Kind::Glyph) {
      r.Error(at, "a glyph takes a fill only");
      return std::nullopt;
    }
    if (!r.Object(*stroke, at) || !r.OnlyFields(*stroke, at, {"width", "color"}))
      return std::nullopt;
    detail::Stroke st;
    const json* color = r.Field(*stroke, at, "color", true);
    if (!r.Positive(*stroke, at, "width", true, st.width) || !color ||
        !ReadPaint(r, *color, Reader::Join(at, "color"), st.paint))
      return std::nullopt;
    s.stroke = std::move(st);
  }
  if (!r.NumberField(v, path, "opacity", false, s.opacity)) return std::nullopt;
  if (s.opacity < 0 || s.opacity > 1) {
    r.Error(Reader::Join(path, "opacity"), "must be between 0 and 1");
    return std::nullopt;
  }
  const bool needsFill =
      s.kind == VectorShape::Kind::Polyline || s.kind == VectorShape::Kind::Glyph;
  if (needsFill ? !s.fill : (!s.fill && !s.stroke)) {
    r.Error(path, needsFill ? "needs a \"fill\"" : "needs a \"fill\" or a \"stroke\"");
    return std::nullopt;
  }
  return s;
}

bool ReadSize(Reader& r, const json& obj, const std::string& path, int& w, int& h) {
  const json* v = r.Field(obj, path, "size", true);
  if (!v) return false;
  std::string at = Reader::Join(path, "size");
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number_integer() ||
      !(*v)[1].is_number_integer()) {
    r.Error(at, "expected [width, height] in whole pixels");
    return false;
  }
  w = (*v)[0].get<int>();
  h = (*v)[1].get<int>();
  if (w < 1 || h < 1 || w > kMaxSpriteSide || h > kMaxSpriteSide) {
    r.Error(at, "each side must be 1 to " + std::to_string(kMaxSpriteSide) + " pixels");
    return false;
  }
  return true;
}

std::unique_ptr<Sprite> ReadSprite(Reader& r, const json& v, size_t index, std::string_view sheet,
                                   float sheetPixelsPerUnit, detail::FontCache* fonts,
                                   std::string& nameOut) {
  std::string path = "sprites[" + std::to_string(index) + "]";
  if (!r.Object(v, path)) return nullptr;
  const json* nameField = r.Field(v, path, "name", true);
  std::string name;
  if (!nameField || !r.Text(*nameField, Reader::Join(path, "name"), name)) return nullptr;
  if (name.empty() || name.find('/') != std::string::npos) {
    r.Error(Reader::Join(path, "name"), "must be a non-empty name without '/'");
    return nullptr;
  }
  nameOut = name;
  path = "sprites[" + name + "]";
  const int errorsBefore = r.ErrorCount();
  r.OnlyFields(v, path, {"name", "size", "pivot", "pixelsPerUnit", "shapes"});
  int w = 0, h = 0;
  float ppu = sheetPixelsPerUnit;
  Vec2 pivot{0.5f, 0.5f};
  ReadSize(r, v, path, w, h);
  r.Positive(v, path, "pixelsPerUnit", false, ppu);
  r.PointField(v, path, "pivot", false, pivot);
  std::vector<VectorShape> shapes;
  if (const json* list = r.Field(v, path, "shapes", true)) {
    if (!list->is_array()) {
      r.Error(Reader::Join(path, "shapes"),
              std::string("expected an array, got ") + TypeName(*list));
    } else {
      for (size_t i = 0; i < list->size(); ++i)
        if (auto shape = ReadShape(r, (*list)[i], path + ".shapes[" + std::to_string(i) + "]"))
          shapes.push_back(std::move(*shape));
    }
  }
  if (r.ErrorCount() != errorsBefore) return nullptr;

  return std::make_unique<Sprite>(std::string(sheet) + "/" + name, w, h, ppu, pivot,
                                  detail::SpriteShapes{std::move(shapes), fonts});
}

bool MentionsGlyph(const json& root) {
  const json* sprites = root.contains("sprites") ? &root["sprites"] : nullptr;
  if (!sprites || !sprites->is_array()) return false;
  for (const json& s : *sprites) {
    if (!s.is_object() || !s.contains("shapes") || !s["shapes"].is_array()) continue;
    for (const json& shape : s["shapes"])
      if (shape.is_object() && shape.value("kind", json()) == "glyph") return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SpriteSheet> SpriteSheet::LoadFile(const std::filesystem::path& file,
                                                   std::vector<std::string>* errors,
                                                   detail::FontCache* fonts) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (errors) errors->push_back(file.string() + ": cannot read the file");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.stem().string(), file.string(), errors, fonts);
}

std::unique_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view text, std::string_view sheetName,
                                                std::string_view fileLabel,
                                                std::vector<std::string>* errors,
                                                detail::FontCache* fonts) {
  Reader r(fileLabel, errors);
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    r.Error("(file)", std::string("not valid JSON: ") + e.what());
    return nullptr;
  }
  if (!r.Object(root, "(top level)")) return nullptr;
  r.OnlyFields(root, "", {"pixelsPerUnit", "sprites"});
  float ppu = kDefaultPixelsPerUnit;
  if (!r.Positive(root, "", "pixelsPerUnit", false, ppu)) return nullptr;
  const json* list = r.Field(root, "", "sprites", true);
  if (!list) return nullptr;
  if (!list->is_array()) {
    r.Error("sprites", std::string("expected an array, got ") + TypeName(*list));
    return nullptr;
  }

  std::unique_ptr<detail::FontCache> ownFonts;
  if (!fonts && MentionsGlyph(root)) {
    ownFonts = std::make_unique<detail::FontCache>(build::kFontDir);
    fonts = ownFonts.get();
  }
  auto sheet = std::make_unique<SpriteSheet>(std::string(sheetName));
  sheet->_fonts = std::move(ownFonts);  // its sprites draw glyphs with it again at other sizes
  for (size_t i = 0; i < list->size(); ++i) {
    std::string name;
    auto sprite = ReadSprite(r, (*list)[i], i, sheetName, ppu, fonts, name);
    if (!sprite) continue;
    if (sheet->Find(name)) {
      r.Error("sprites[" + std::to_string(i) + "].name",
              "a sprite named \"" + name + "\" is already in this sheet");
      continue;
    }
    sheet->Add(std::move(sprite));
  }
  return sheet;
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
