#pragma once
// A cursor over parsed JSON that knows its field path, for the animation loaders: every problem
// reads "file: field.path: what is wrong". Moving never fails (a missing member gives a cursor
// that does not exist); reads of a value that is not there leave the target alone; a value of
// the wrong kind is reported once and leaves the target alone. Nothing throws.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace eng::anim_detail {

using Json = nlohmann::ordered_json;

class Cursor;

// One read of one document.
class Reader {
 public:
  Reader(std::string file, std::vector<std::string>* errors)
      : _file(std::move(file)), _errors(errors) {}
  Cursor Root(const Json& value);
  void Error(std::string_view path, std::string_view message);
  int ErrorCount() const { return _count; }
  bool Ok() const { return _count == 0; }

 private:
  std::string _file;
  std::vector<std::string>* _errors;
  int _count = 0;
};

class Cursor {
 public:
  bool Exists() const { return _value != nullptr; }
  const std::string& Path() const { return _path; }

  Cursor operator[](std::string_view member) const;
  std::vector<Cursor> Elements() const;
  std::vector<std::pair<std::string, Cursor>> Members() const;
  size_t Size() const;

  bool IsNull() const;  // true too when it does not exist
  bool IsObject() const;
  bool IsList() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;
  std::string Describe() const;

  bool Fail(std::string_view message) const;
  bool MustBe(std::string_view what) const;
  bool ExpectObject() const;
  bool ExpectList(size_t min = 0) const;
  bool OnlyFields(std::initializer_list<std::string_view> known) const;

  bool Read(bool& out) const;
  bool Read(std::string& out) const;
  // Finite numbers within [min, max].
  bool Read(float& out, float min = -std::numeric_limits<float>::max(),
            float max = std::numeric_limits<float>::max()) const;
  bool Read(int& out, int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const;
  // [x, y] (a single number gives x = y when `allowScalar`).
  bool Read(Vec2& out, bool allowScalar = false) const;
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
  bool Read(Color& out) const;

  template <class T, class... Limits>
  bool Require(T& out, const Limits&... limits) const {
    if (!Exists()) return Fail("missing");
    return Read(out, limits...);
  }

 private:
  friend class Reader;
  Cursor(const Json* value, std::string path, Reader& reader)
      : _value(value), _path(std::move(path)), _reader(&reader) {}
  const Json* _value;
  std::string _path;
  Reader* _reader;
};

}  // namespace eng::anim_detail
