/*
 * Reads typed values out of parsed JSON and gathers readable errors instead of throwing them at
 * the loader. Reader.Root gives the first Cursor, and each step to a member or element yields
 * another one with a longer path and the same Reader. Failed checks go through Fail to
 * Reader::Error, which counts them and adds a line to the caller's list. Cursors hold plain
 * pointers, so the JSON document and the Reader must outlive them.
 */
#include "engine/anim/detail/AnimJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace eng::anim_detail {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes out only once every digit has parsed. Without alpha digits the fourth channel keeps its
// initial 1, which is opaque.
bool ParseHex(const std::string& text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  const size_t n = text.size() - 1;
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  float v[4] = {1, 1, 1, 1};
  const bool shortForm = n <= 4;
  const size_t channels = shortForm ? n : n / 2;
  for (size_t i = 0; i < channels; ++i) {
    int value = 0;
    if (shortForm) {
      int d = HexDigit(text[1 + i]);
      if (d < 0) return false;
      // Multiplying by 17 repeats the digit: 8 becomes 136, the same as 88 in the long form, and f
      // becomes 255.
      value = d * 17;
    } else {
      int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
      if (hi < 0 || lo < 0) return false;
      value = hi * 16 + lo;
    }
    v[i] = static_cast<float>(value) / 255.f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace

Cursor Reader::Root(const Json& value) { return Cursor(&value, {}, *this); }

void Reader::Error(std::string_view path, std::string_view message) {
  // Counted even when there is no list to write to, so Ok() still tells the truth.
  ++_count;
  if (!_errors) return;
  std::string line = _file;
  if (!path.empty()) line += (line.empty() ? "" : ": ") + std::string(path);
  line += (line.empty() ? "" : ": ") + std::string(message);
  _errors->push_back(std::move(line));
}

Cursor Cursor::operator[](std::string_view member) const {
  std::string path = _path.empty() ? std::string(member) : _path + "." + std::string(member);
  // A missing member still gets its full path, so a later "missing" error can name it.
  if (!_value || !_value->is_object()) return Cursor(nullptr, std::move(path), *_reader);
  auto it = _value->find(member);
  return Cursor(it == _value->end() ? nullptr : &*it, std::move(path), *_reader);
}

std::vector<Cursor> Cursor::Elements() const {
  std::vector<Cursor> out;
  if (!_value || !_value->is_array()) return out;
  out.reserve(_value->size());
  for (size_t i = 0; i < _value->size(); ++i)
    out.push_back(Cursor(&(*_value)[i], _path + "[" + std::to_string(i) + "]", *_reader));
  return out;
}

std::vector<std::pair<std::string, Cursor>> Cursor::Members() const {
  std::vector<std::pair<std::string, Cursor>> out;
  if (!_value || !_value->is_object()) return out;
  for (auto it = _value->begin(); it != _value->end(); ++it) {
    // A member called "comment" is a note for people: it is skipped here and accepted by
    // OnlyFields, though Size still counts it.
    if (it.key() == "comment") continue;
    std::string path = _path.empty() ? it.key() : _path + "." + it.key();
    out.emplace_back(it.key(), Cursor(&it.value(), std::move(path), *_reader));
  }
  return out;
}

size_t Cursor::Size() const {
  return _value && (_value->is_array() || _value->is_object()) ? _value->size() : 0;
}

bool Cursor::IsNull() const { return !_value || _value->is_null(); }
bool Cursor::IsObject() const { return _value && _value->is_object(); }
bool Cursor::IsList() const { return _value && _value->is_array(); }
bool Cursor::IsString() const { return _value && _value->is_string(); }
bool Cursor::IsNumber() const { return _value && _value->is_number(); }
bool Cursor::IsBool() const { return _value && _value->is_boolean(); }

std::string Cursor::Describe() const {
  if (!_value) return "nothing";
  const Json& v = *_value;
  if (v.is_array()) return "a list of " + std::to_string(v.size());
  if (v.is_object()) return "an object";
  std::string text = v.dump();
  // 37 characters plus the dots keep the quoted value within 40.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Returns false so that a check can report and give up in one return statement.
bool Cursor::Fail(std::string_view message) const {
  _reader->Error(_path, message);
  return false;
}

bool Cursor::MustBe(std::string_view what) const {
  // An absent value is reported as missing, as there is no wrong kind to describe.
  if (!_value) return Fail("missing");
  return Fail("must be " + std::string(what) + ", got " + Describe());
}

bool Cursor::ExpectObject() const { return IsObject() || MustBe("an object"); }

bool Cursor::ExpectList(size_t min) const {
  if (!IsList()) return MustBe("a list");
  if (_value->size() < min) return Fail("must have at least " + std::to_string(min) + " entries");
  return true;
}

bool Cursor::OnlyFields(std::initializer_list<std::string_view> known) const {
  // A value of the wrong kind passes here; reporting that is left to ExpectObject, which avoids a
  // second error for one mistake.
  if (!IsObject()) return true;
  bool ok = true;
  for (auto it = _value->begin(); it != _value->end(); ++it) {
    if (it.key() == "comment") continue;
    bool found = false;
    for (std::string_view k : known) found = found || k == it.key();
    if (!found) {
      (*this)[it.key()].Fail("unknown field");
      ok = false;
    }
  }
  return ok;
}

bool Cursor::Read(bool& out) const {
  // Absent counts as success and out keeps the caller's default, as in the other Read overloads.
  // Require is the variant that fails instead. A JSON null does exist, so it is reported as the
  // wrong kind.
  if (!_value) return true;
  if (!_value->is_boolean()) return MustBe("true or false");
  out = _value->get<bool>();
  return true;
}

bool Cursor::Read(std::string& out) const {
  if (!_value) return true;
  if (!_value->is_string()) return MustBe("a text");
  out = _value->get<std::string>();
  return true;
}

bool Cursor::Read(float& out, float min, float max) const {
  if (!_value) return true;
  if (!_value->is_number()) return MustBe("a number");
  const double v = _value->get<double>();
  // Checked as a double before narrowing, so 1e39 is refused rather than turned into a float
  // infinity.
  if (!std::isfinite(v) || v < min || v > max) {
    // With the default limits there is no useful range to quote, so the message leaves it out.
    if (min == -std::numeric_limits<float>::max() && max == std::numeric_limits<float>::max())
      return Fail("out of range, got " + Describe());
    auto text = [](float f) {
      std::string s = std::to_string(f);
      // Trims the six decimals of to_string: 0.500000 becomes 0.5, and 1.000000 becomes "1." and
      // then 1.
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    if (max == std::numeric_limits<float>::max())
      return Fail("must be at least " + text(min) + ", got " + Describe());
    return Fail("must be from " + text(min) + " to " + text(max) + ", got " + Describe());
  }
  out = static_cast<float>(v);
  return true;
}

bool Cursor::Read(int& out, int min, int max) const {
  if (!_value) return true;
  // Goes by how the number is written: 2.0 is stored as a floating-point value and is refused.
  if (!_value->is_number_integer()) return MustBe("a whole number");
  // Large unsigned values are caught before the signed conversion, where 18446744073709551615
  // would turn into -1 and could pass the range check.
  const bool unsignedBig =
      _value->is_number_unsigned() && _value->get<uint64_t>() > static_cast<uint64_t>(max);
  const int64_t v = unsignedBig ? int64_t{0} : _value->get<int64_t>();
  if (unsignedBig || v < min || v > max)
    return Fail("must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                Describe());
  out = static_cast<int>(v);
  return true;
}

bool Cursor::Read(Vec2& out, bool allowScalar) const {
  if (!_value) return true;
  // A single 2 gives {2, 2}.
  if (allowScalar && _value->is_number()) {
    float v = 0;
    if (!Read(v)) return false;
    out = {v, v};
    return true;
  }
  if (!_value->is_array() || _value->size() != 2 || !(*_value)[0].is_number() ||
      !(*_value)[1].is_number())
    return MustBe(allowScalar ? "a number or [x, y]" : "[x, y]");
  float x = 0, y = 0;
  // Each part is read through its own cursor, so a range error names [0] or [1]. Both land in
  // locals first, so out is never half written.
  if (!Cursor(&(*_value)[0], _path + "[0]", *_reader).Read(x) ||
      !Cursor(&(*_value)[1], _path + "[1]", *_reader).Read(y))
    return false;
  out = {x, y};
  return true;
}

bool Cursor::Read(Color& out) const {
  if (!_value) return true;
  Color c;
  // Text that is not a valid colour gets the same message as a value that is not text, and out is
  // left alone.
  if (!_value->is_string() || !ParseHex(_value->get<std::string>(), c))
    return MustBe("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  out = c;
  return true;
}

}  // namespace eng::anim_detail
