#pragma once
// The one JSON reader every loader uses: a cursor over a parsed value that knows its field path
// and its file, so that every problem reads "file: field.path: what is wrong":
//
//   sprites/ui.json: sprites[3].shapes[0].radius: must be a number, got "big"
//
//   std::vector<std::string> errors;
//   eng::JsonReader reader("audio/hit.json", &errors);
//   std::optional<eng::Json> doc = reader.Parse(text);  // bad JSON is a problem, never a throw
//   if (!doc) return;
//   eng::JsonCursor root = reader.Root(*doc);
//   if (!root.ExpectObject()) return;
//   root.OnlyFields({"duration", "layers"});             // any other member: "unknown field"
//   double duration = 0;
//   root["duration"].Require(duration, eng::NumberRange::AboveUpTo(0, 30));
//   float volume = root["volume"].Get(1.0f, eng::NumberRange::Between(0, 1));
//   for (const eng::JsonCursor& layer : root["layers"].Elements()) ...  // "layers[2]"
//
// Moving never fails: a member or element that is not there gives a cursor that does not exist.
// Reads of a value that does not exist leave the target alone and succeed (Require reports it
// "missing"); a value of the wrong kind or out of range is reported once and leaves the target
// alone. Numbers must fit the type read: an integer beyond its type or a float beyond a float's
// range is out of range, like any other. Nothing throws.
//
// Paths: members join with "." ("keys.core.size"), elements with "[i]" ("layers[0]"); a root
// path that ends with ':' names an object of a prefab or scene ("Body/Gun:"), and its members
// follow it directly ("Body/Gun:tag").
//
// The reader and the parsed value must outlive every cursor made from them.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

using Json = nlohmann::ordered_json;
struct Color;
struct Vec2;

// The numbers a field accepts; each bound is closed unless said otherwise.
struct NumberRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minOpen = false;
  bool maxOpen = false;

  static constexpr NumberRange Between(double lo, double hi) { return {lo, hi, false, false}; }
  static constexpr NumberRange AtLeast(double lo) { return {lo, Inf(), false, false}; }
  static constexpr NumberRange Above(double lo) { return {lo, Inf(), true, false}; }
  static constexpr NumberRange AboveUpTo(double lo, double hi) { return {lo, hi, true, false}; }
  static constexpr NumberRange Inside(double lo, double hi) { return {lo, hi, true, true}; }

  bool Contains(double v) const;
  // "from 0 to 1", "greater than 0", "greater than 0 and at most 30", "at least 0" ...
  std::string Describe() const;

 private:
  static constexpr double Inf() { return std::numeric_limits<double>::infinity(); }
};

class JsonCursor;

// One read of one document: where its problems go and what file they name.
class JsonReader {
 public:
  // `file` starts every problem ("sprites/ui.json: ..."); leave it empty when the caller adds
  // the file itself. `errors` receives one line per problem and may be null (problems are then
  // only counted); it is borrowed and must outlive the reader.
  explicit JsonReader(std::string file, std::vector<std::string>* errors = nullptr);

  // The parsed text, or nothing with "not valid JSON: ..." reported (a number beyond the range
  // of a double included).
  std::optional<Json> Parse(std::string_view text);
  // The parsed file at `path`, or nothing with "cannot read the file" or the parse problem
  // reported. (A text path keeps <filesystem> out of every reflected type's includes.)
  std::optional<Json> ParseFile(const std::string& path);

  // A cursor at `value`, whose path starts as `path` (empty at the top of a file).
  JsonCursor Root(const Json& value, std::string path = {});

  // Records "file: path: message" (the parts that are empty are left out; a path's final ':'
  // too, so an object of a prefab reads "Body/Gun: must be an object").
  void Error(std::string_view path, std::string_view message);
  int ErrorCount() const { return _count; }
  bool Ok() const { return _count == 0; }
  const std::string& File() const { return _file; }
  std::vector<std::string>* Errors() const { return _errors; }

 private:
  friend class JsonCursor;

  // One step of a cursor's path: a member or an element of its parent, or the path it started
  // with. A cursor's path is only spelled out when asked for (for a problem, mostly), so moving
  // through a document costs no text.
  struct PathStep {
    const PathStep* parent = nullptr;
    std::string_view text;  // a member's name, or the path at a root
    size_t index = 0;
    bool isIndex = false;
  };
  const PathStep* Step(const PathStep* parent, std::string_view text, size_t index, bool isIndex);
  // A name kept as long as the reader: a member asked for but not there.
  std::string_view Keep(std::string_view name);

  std::string _file;
  std::vector<std::string>* _errors;
  int _count = 0;
  // Steps and names stay where they are while the reader lives; cursors point at them.
  std::deque<PathStep> _steps;
  std::deque<std::string> _names;
};

class JsonCursor {
 public:
  bool Exists() const { return _value != nullptr; }
  // The value; a null value when it does not exist.
  const Json& Value() const;
  // Spelled out on every call: "Body/Gun:SpriteRenderer.color", "waves[2].enemies".
  std::string Path() const;
  JsonReader& Reader() const { return *_reader; }

  // --- moving
  JsonCursor operator[](std::string_view member) const;
  JsonCursor At(size_t index) const;
  // Elements of a list (none when it is not one), each with its own path.
  std::vector<JsonCursor> Elements() const;
  // Members of an object in their order (none when it is not one), without "comment": a comment
  // is allowed anywhere.
  std::vector<std::pair<std::string_view, JsonCursor>> Members() const;
  size_t Size() const;  // elements or members; 0 for anything else

  // --- what is there (no problem is reported)
  bool IsNull() const;  // true too when it does not exist
  bool IsObject() const;
  bool IsList() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsBool() const;
  // "\"big\"", "4.5", "a list of 3", "an object", "true", "null", "nothing" (truncated text).
  std::string Describe() const;

  // --- problems, at this cursor's path. Each returns false so a reader can `return c.Fail(..)`.
  bool Fail(std::string_view message) const;
  // "must be <what>, got <Describe()>"; "missing" when it does not exist.
  bool MustBe(std::string_view what) const;

  // True when the value is an object, else reports it ("missing" or "must be an object ...").
  bool ExpectObject() const;
  // True when the value is a list of `min` to `max` elements, else reports it.
  bool ExpectList(size_t min = 0, size_t max = std::numeric_limits<size_t>::max()) const;
  // Reports every member not in `known` (and not "comment") as "unknown field"; false when any.
  bool OnlyFields(std::span<const std::string_view> known) const;
  bool OnlyFields(std::initializer_list<std::string_view> known) const {
    return OnlyFields(std::span<const std::string_view>(known.begin(), known.size()));
  }

  // --- typed reads (see the top of the file for absent values and wrong kinds)
  bool Read(bool& out) const;
  bool Read(std::string& out) const;
  bool Read(double& out, const NumberRange& range = {}) const;
  bool Read(float& out, const NumberRange& range = {}) const;
  // Both bounds closed, as for integers: Read(volume, 0, 1).
  bool Read(double& out, double min, double max) const {
    return Read(out, NumberRange::Between(min, max));
  }
  bool Read(float& out, double min, double max) const {
    return Read(out, NumberRange::Between(min, max));
  }
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) bool Read(
      I& out, std::type_identity_t<I> min = std::numeric_limits<I>::lowest(),
      std::type_identity_t<I> max = std::numeric_limits<I>::max()) const {
    if constexpr (std::is_unsigned_v<I>) {
      uint64_t v = 0;
      if (!ReadUnsigned(v, min, max)) return false;
      if (Exists()) out = static_cast<I>(v);
    } else {
      int64_t v = 0;
      if (!ReadSigned(v, min, max)) return false;
      if (Exists()) out = static_cast<I>(v);
    }
    return true;
  }
  // [x, y], each part a float in `range`.
  bool Read(Vec2& out, const NumberRange& range = {}) const;
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
  bool Read(Color& out) const;

  // The same reads for a value that must be there: one that does not exist is "missing".
  template <class T, class... Limits>
  bool Require(T& out, const Limits&... limits) const {
    if (!Exists()) return Fail("missing");
    return Read(out, limits...);
  }
  // The value read, or `fallback` when it does not exist or is wrong (which is reported).
  template <class T, class... Limits>
  T Get(T fallback, const Limits&... limits) const {
    T out = fallback;
    return Read(out, limits...) ? out : fallback;
  }

 private:
  bool ReadSigned(int64_t& out, int64_t min, int64_t max) const;
  bool ReadUnsigned(uint64_t& out, uint64_t min, uint64_t max) const;
  friend class JsonReader;
  JsonCursor(const Json* value, const JsonReader::PathStep* step, JsonReader& reader)
      : _value(value), _step(step), _reader(&reader) {}
  // The cursor at `value` under this one's member `name` (which must live as long as the
  // reader: a name in the document, or one it keeps).
  JsonCursor Member(const Json* value, std::string_view name) const;

  const Json* _value;                 // null: not there
  const JsonReader::PathStep* _step;  // null: an empty path
  JsonReader* _reader;
};

}  // namespace eng
