#pragma once
// What the catalogue assets share: a lookup by key built once from their list of rows, and the
// content check that the list has a row for every value that is asked for.

#include <map>
#include <string>
#include <vector>

#include "engine/content/Reflection.h"

namespace ropefall {

template <class K, class Row>
class RowIndex {
 public:
  // Built on the first call from `rows` in list order (the first row of a key wins) and kept:
  // rows added later do not appear.
  template <class KeyOf>
  const std::map<K, Row>& Get(const std::vector<Row>& rows, KeyOf keyOf) {
    if (!_built) {
      _built = true;
      for (const Row& row : rows) _index.emplace(keyOf(row), row);
    }
    return _index;
  }

 private:
  std::map<K, Row> _index;
  bool _built = false;
};

// Adds `lead` + the value's name to `problems` for every value of `values` no row names.
template <class K, class Row, class KeyOf>
void RequireEvery(const std::vector<K>& values, const std::vector<Row>& rows, KeyOf keyOf,
                  const std::string& lead, std::vector<std::string>& problems) {
  for (const K& value : values) {
    bool found = false;
    for (const Row& row : rows) found = found || keyOf(row) == value;
    if (!found) problems.push_back(lead + eng::EnumName(value));
  }
}

// The values 0 to count - 1 of a contiguous enum.
template <class E>
std::vector<E> FirstValues(int count) {
  std::vector<E> values;
  for (int i = 0; i < count; ++i) values.push_back(static_cast<E>(i));
  return values;
}

}  // namespace ropefall
