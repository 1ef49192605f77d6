/*
 * Parses JSON and reads typed values through cursors that know their path, so a problem can name
 * its place. The reader owns the path steps, the kept names and the error count; a cursor holds a
 * pointer to a value, null when the value is absent, and a link to its step. Moving to a missing
 * member or element still gives a cursor. The reads treat an absent value as success and write
 * their output only after the value has passed its checks. Cursors point into both the reader and
 * the parsed document, so both must outlive them.
 */
#include "engine/content/JsonReader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Utf8.h"

namespace eng {

namespace {

// The longest string, in bytes, that Describe quotes whole.
constexpr size_t kShownTextBytes = 40;

std::string FormatNumber(double v) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// A separate overload because to_chars writes the shortest text that reads back as the same value
// of its type. 0.1f prints as "0.1" here, but widened to double it would print as
// 0.10000000149011612.
std::string FormatNumber(float v) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// The largest int64_t counts as no upper limit: (1, max) reads "at least 1", while (0, 10) reads
// "from 0 to 10".
std::string IntegerRange(int64_t min, int64_t max) {
  if (max == std::numeric_limits<int64_t>::max()) return "at least " + std::to_string(min);
  return "from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string UnsignedRange(uint64_t min, uint64_t max) {
  if (max == std::numeric_limits<uint64_t>::max()) return "at least " + std::to_string(min);
  return "from " + std::to_string(min) + " to " + std::to_string(max);
}

// The library's messages start with "[json.exception.parse_error.101] ".
std::string WithoutExceptionId(std::string_view what) {
  if (!what.empty() && what.front() == '[') {
    const size_t close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  // The message quotes the bytes it stopped at, which need not be UTF-8.
  return utf8::Valid(what);
}

// Lets Value() return a reference when there is no value to refer to.
const Json& NullValue() {
  static const Json null;
  return null;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts three, four, six or eight digits after the '#'. "#f80" widens to "ff8800" and gives 255,
// 136 and 0, each divided by 255. On failure out is untouched.
bool ParseHexColor(std::string_view text, Color& out) {
  if (text.size() < 2 || text[0] != '#') return false;
  std::string hex(text.substr(1));
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    for (char c : hex) wide += {c, c};
    hex = wide;
  }
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Starts at 1 so that a colour without alpha digits is opaque.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

// --- ranges -------------------------------------------------------------------------------------

bool NumberRange::Contains(double v) const {
  // Written as negated comparisons so that a NaN, which compares false with everything, is refused
  // whenever it reaches here.
  if (minOpen ? !(v > min) : !(v >= min)) return false;
  if (maxOpen ? !(v < max) : !(v <= max)) return false;
  return true;
}

// The wording completes "must be ...": an open minimum of 0 with no maximum gives "greater than
// 0". An infinite bound counts as absent.
std::string NumberRange::Describe() const {
  const bool hasMin = min > -Inf();
  const bool hasMax = max < Inf();
  if (hasMin && hasMax) {
    if (!minOpen && !maxOpen) return "from " + FormatNumber(min) + " to " + FormatNumber(max);
    if (minOpen && !maxOpen)
      return "greater than " + FormatNumber(min) + " and at most " + FormatNumber(max);
    if (minOpen && maxOpen)
      return "between " + FormatNumber(min) + " and " + FormatNumber(max) + " (both excluded)";
    return "at least " + FormatNumber(min) + " and less than " + FormatNumber(max);
  }
  if (hasMin) return (minOpen ? "greater than " : "at least ") + FormatNumber(min);
  if (hasMax) return (maxOpen ? "less than " : "at most ") + FormatNumber(max);
  return "a number";
}

// --- reader -------------------------------------------------------------------------------------

JsonReader::JsonReader(std::string file, std::vector<std::string>* errors)
    : _file(std::move(file)), _errors(errors) {}

// The library throws on bad text; the exception ends here and becomes one error without a path.
std::optional<Json> JsonReader::Parse(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    Error({}, "not valid JSON: " + WithoutExceptionId(e.what()));
    return std::nullopt;
  }
}

std::optional<Json> JsonReader::ParseFile(const std::string& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // On Linux a directory can be opened as a stream and fails only when read, so it is tested for
  // separately.
  if (!in || std::filesystem::is_directory(path, ec)) {
    Error({}, "cannot read the file");
    return std::nullopt;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  return Parse(text);
}

// A given path becomes the first step, with no parent, and is copied because the parameter dies on
// return. Without one the step is null and member paths start at the member's name.
JsonCursor JsonReader::Root(const Json& value, std::string path) {
  return JsonCursor(&value, path.empty() ? nullptr : Step(nullptr, Keep(path), 0, false), *this);
}

const JsonReader::PathStep* JsonReader::Step(const PathStep* parent, std::string_view text,
                                             size_t index, bool isIndex) {
  // Cursors and child steps keep this address, so _steps must be a container that does not move
  // its elements when it grows. The same goes for _names, whose strings are viewed by the steps.
  return &_steps.emplace_back(PathStep{parent, text, index, isIndex});
}

std::string_view JsonReader::Keep(std::string_view name) { return _names.emplace_back(name); }

void JsonReader::Error(std::string_view path, std::string_view message) {
  // Counted even when there is no list to write to.
  ++_count;
  if (!_errors) return;
  // A label that ends in a colon would otherwise give two colons. File "a.json", path "volume" and
  // message "missing" give "a.json: volume: missing"; an empty file or path is left out together
  // with its separator.
  if (!path.empty() && path.back() == ':') path.remove_suffix(1);
  std::string line = _file;
  if (!path.empty()) line += (line.empty() ? "" : ": ") + std::string(path);
  line += line.empty() ? "" : ": ";
  line += message;
  _errors->push_back(std::move(line));
}

// --- cursor: moving -----------------------------------------------------------------------------

const Json& JsonCursor::Value() const { return _value ? *_value : NullValue(); }

std::string JsonCursor::Path() const {
  std::vector<const JsonReader::PathStep*> steps;
  // The links run from the cursor up to the root, so the steps are gathered first and written in
  // reverse. Steps "stats", index 1 and "value" give "stats[1].value".
  for (const JsonReader::PathStep* s = _step; s; s = s->parent) steps.push_back(s);
  std::string path;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const JsonReader::PathStep& s = **it;
    if (s.isIndex) {
      path += '[';
      path += std::to_string(s.index);
      path += ']';
    } else {
      // A member follows a dot, except at the start or after a label's colon.
      if (!path.empty() && path.back() != ':' && s.parent) path += '.';
      path += s.text;
    }
  }
  return path;
}

// The step stores only a view of the name, so the caller must pass one that lasts: a key inside
// the document or a name from Keep.
JsonCursor JsonCursor::Member(const Json* value, std::string_view name) const {
  return JsonCursor(value, _reader->Step(_step, name, 0, false), *_reader);
}

JsonCursor JsonCursor::operator[](std::string_view member) const {
  if (_value && _value->is_object()) {
    auto it = _value->find(member);
    // Uses the document's own key rather than the argument, which may be a temporary; this saves a
    // copy in the common case.
    if (it != _value->end()) return Member(&*it, it.key());
  }
  // Also reached when the value is not an object. The path still includes the member, so a later
  // "missing" names it.
  return Member(nullptr, _reader->Keep(member));
}

// An index past the end, or a value that is not a list, gives an absent cursor whose path still
// shows the index.
JsonCursor JsonCursor::At(size_t index) const {
  const Json* found =
      _value && _value->is_array() && index < _value->size() ? &(*_value)[index] : nullptr;
  return JsonCursor(found, _reader->Step(_step, {}, index, true), *_reader);
}

std::vector<JsonCursor> JsonCursor::Elements() const {
  std::vector<JsonCursor> out;
  // Returns an empty list without reporting; a caller that insists on a list uses ExpectList.
  if (!IsList()) return out;
  out.reserve(_value->size());
  for (size_t i = 0; i < _value->size(); ++i) out.push_back(At(i));
  return out;
}

std::vector<std::pair<std::string_view, JsonCursor>> JsonCursor::Members() const {
  std::vector<std::pair<std::string_view, JsonCursor>> out;
  if (!IsObject()) return out;
  out.reserve(_value->size());
  for (auto it = _value->begin(); it != _value->end(); ++it)
    if (it.key() != "comment") out.emplace_back(it.key(), Member(&it.value(), it.key()));
  return out;
}

// Counts a "comment" member too, which Members() leaves out, so the two can differ by one for an
// object.
size_t JsonCursor::Size() const {
  return _value && (_value->is_array() || _value->is_object()) ? _value->size() : 0;
}

// --- cursor: what is there ----------------------------------------------------------------------

bool JsonCursor::IsNull() const { return !_value || _value->is_null(); }
bool JsonCursor::IsObject() const { return _value && _value->is_object(); }
bool JsonCursor::IsList() const { return _value && _value->is_array(); }
bool JsonCursor::IsString() const { return _value && _value->is_string(); }
bool JsonCursor::IsNumber() const { return _value && _value->is_number(); }
// True for signed and unsigned integers but not for 2.0, which the library stores as a float and
// ReadSigned still accepts.
bool JsonCursor::IsInteger() const { return _value && _value->is_number_integer(); }
bool JsonCursor::IsBool() const { return _value && _value->is_boolean(); }

std::string JsonCursor::Describe() const {
  if (!_value) return "nothing";
  const Json& v = *_value;
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
      const std::string& text = v.get_ref<const std::string&>();
      // Dumping through the library adds the quotes and escapes; the replace handler keeps invalid
      // UTF-8 from throwing.
      if (text.size() <= kShownTextBytes)
        return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
      // Cut after the last whole character that fits.
      size_t cut = 0;
      // Plain ASCII is cut at 40. If a two-byte character starts at byte 39, next jumps to 41, the
      // loop ends and the cut stays at 39.
      for (size_t next = 0; next <= kShownTextBytes; utf8::Next(text, next)) cut = next;
      std::string shown =
          Json(text.substr(0, cut)).dump(-1, ' ', false, Json::error_handler_t::replace);
      // The dumped text ends in a quote, so the dots go in just before it.
      shown.insert(shown.size() - 1, "...");
      return shown;
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return v.dump();
    case Json::value_t::array:
      return "a list of " + std::to_string(v.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// --- cursor: problems ---------------------------------------------------------------------------

bool JsonCursor::Fail(std::string_view message) const {
  _reader->Error(Path(), message);
  // The fixed false lets a check report and fail in one return statement.
  return false;
}

bool JsonCursor::MustBe(std::string_view what) const {
  // An absent value has no kind to describe, so it gets its own message.
  if (!_value) return Fail("missing");
  return Fail("must be " + std::string(what) + ", got " + Describe());
}

bool JsonCursor::ExpectObject() const { return IsObject() || MustBe("an object"); }

// Checks the kind before the length. An empty list with a minimum of 1 reports "needs at least 1
// entry, has 0".
bool JsonCursor::ExpectList(size_t min, size_t max) const {
  if (!IsList()) return MustBe("a list");
  const size_t n = _value->size();
  const auto entries = [](size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
  };
  if (n < min) return Fail("needs at least " + entries(min) + ", has " + std::to_string(n));
  if (n > max) return Fail("takes at most " + entries(max) + ", has " + std::to_string(n));
  return true;
}

bool JsonCursor::OnlyFields(std::span<const std::string_view> known) const {
  // Passes silently, since the wrong kind is for ExpectObject to report.
  if (!IsObject()) return true;
  bool ok = true;
  for (auto it = _value->begin(); it != _value->end(); ++it) {
    const std::string& key = it.key();
    if (key == "comment") continue;
    bool listed = false;
    for (std::string_view k : known) listed = listed || k == key;
    // Fail returns false and nothing sets ok back to true, so the loop goes on and reports the
    // other unknown fields as well.
    if (!listed) ok = (*this)[key].Fail("unknown field");
  }
  return ok;
}

// --- cursor: typed reads ------------------------------------------------------------------------

bool JsonCursor::Read(bool& out) const {
  // Absent means the caller's default stays. An explicit null is not absent: it fails below as the
  // wrong kind.
  if (!_value) return true;
  if (!_value->is_boolean()) return MustBe("true or false");
  out = _value->get<bool>();
  return true;
}

bool JsonCursor::Read(std::string& out) const {
  if (!_value) return true;
  if (!_value->is_string()) return MustBe("a string");
  out = _value->get<std::string>();
  return true;
}

bool JsonCursor::Read(double& out, const NumberRange& range) const {
  if (!_value) return true;
  if (!_value->is_number()) return MustBe("a number");
  const double v = _value->get<double>();
  if (!range.Contains(v)) return MustBe(range.Describe());
  out = v;
  return true;
}

bool JsonCursor::Read(float& out, const NumberRange& range) const {
  double v = 0;
  if (!_value) return true;
  if (!Read(v, range)) return false;
  constexpr float kMax = std::numeric_limits<float>::max();
  // Halfway from the largest float to the next power of two: what rounds to a float at all.
  constexpr double kLimit = 0x1.ffffffp+127;
  // Tested before the cast, because converting a double beyond the float range is undefined. 1e39
  // passes a range without a maximum and is refused here.
  if (std::fabs(v) >= kLimit)
    return MustBe("from " + FormatNumber(-kMax) + " to " + FormatNumber(kMax) +
                  " (the range of a float)");
  out = static_cast<float>(v);
  return true;
}

bool JsonCursor::ReadSigned(int64_t& out, int64_t min, int64_t max) const {
  if (!_value) return true;
  const Json& v = *_value;
  int64_t value = 0;
  // The parser stores non-negative integers as unsigned and negative ones as signed, so both forms
  // are handled, as well as floats.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // A negative max is tested first, because the cast would turn -1 into 2^64 - 1 and no number
    // would exceed it.
    if (max < 0 || u > static_cast<uint64_t>(max)) return MustBe(IntegerRange(min, max));
    value = static_cast<int64_t>(u);
  } else if (v.is_number_integer()) {
    value = v.get<int64_t>();
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // 3.0 and 1e3 count as whole numbers; 2.5 does not.
    if (std::floor(d) != d) return MustBe("a whole number");
    // 2^63 itself does not fit.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
      return MustBe(IntegerRange(min, max));
    value = static_cast<int64_t>(d);
  } else {
    return MustBe("a whole number");
  }
  if (value < min || value > max) return MustBe(IntegerRange(min, max));
  out = value;
  return true;
}

bool JsonCursor::ReadUnsigned(uint64_t& out, uint64_t min, uint64_t max) const {
  if (!_value) return true;
  const Json& v = *_value;
  uint64_t value = 0;
  if (v.is_number_unsigned()) {
    value = v.get<uint64_t>();
  } else if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    // Refused before the cast, which would wrap -1 to 2^64 - 1.
    if (i < 0) return MustBe(UnsignedRange(min, max));
    value = static_cast<uint64_t>(i);
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::floor(d) != d) return MustBe("a whole number");
    // The bound is 2^64, the first double that does not fit. The largest uint64_t has no exact
    // double, hence the >= against the next power of two.
    if (d < 0 || d >= 18446744073709551616.0) return MustBe(UnsignedRange(min, max));
    value = static_cast<uint64_t>(d);
  } else {
    return MustBe("a whole number");
  }
  if (value < min || value > max) return MustBe(UnsignedRange(min, max));
  out = value;
  return true;
}

bool JsonCursor::Read(Vec2& out, const NumberRange& range) const {
  if (!_value) return true;
  if (!IsList() || Size() != 2) return MustBe("[x, y]");
  Vec2 p;
  // Reads into a local, so a bad y does not leave out with only x changed. The errors name the
  // element, as in "[1]", and a bad x stops the read before y.
  if (!At(0).Read(p.x, range) || !At(1).Read(p.y, range)) return false;
  out = p;
  return true;
}

bool JsonCursor::Read(Color& out) const {
  if (!_value) return true;
  Color parsed;
  // The wrong kind, the wrong length and a bad digit share one message that shows the accepted
  // forms.
  if (!_value->is_string() || !ParseHexColor(_value->get_ref<const std::string&>(), parsed))
    return MustBe("a colour \"#RGB\", \"#RRGGBB\" or \"#RRGGBBAA\"");
  out = parsed;
  return true;
}

}  // namespace eng
