#pragma once
// The loading half of the saved-record pattern, shared by every record of the game data:
//
//   PlayerThing r;
//   LoadSavedRecord(KEY, r, FirstWrite::AtCreation);   // stored at once when the key is missing
//
// A record whose key is missing keeps its constructor's values and, for AtCreation, is stored
// at once; the others wait for their first change. A corrupt entry is logged and left in the
// store as it is; the record keeps its defaults until its next change overwrites the entry.
//
// A saved number outside the range a record can use (a negative level, a count no game reaches,
// a value that is not finite) is logged with its key and field and replaced by its default
// (KeepInRange), so hostile saves cannot reach arithmetic that overflows or loops for ever.

#include <cmath>
#include <string>
#include <type_traits>

#include "foundation/storage/JsonHelper.h"

namespace ropefall {

enum class FirstWrite { AtCreation, AtFirstChange };

// Far above anything a player reaches, low enough that level arithmetic cannot overflow.
constexpr int kSavedLevelLimit = 100000;

template <class T>
RecordLoad LoadSavedRecord(const std::string& key, T& record, FirstWrite firstWrite) {
  const RecordLoad result = JsonHelper::LoadRecord(key, record);
  if (result == RecordLoad::Missing && firstWrite == FirstWrite::AtCreation) record.Save();
  return result;
}

namespace detail {
void ReportOutOfRange(const std::string& key, const char* field, const std::string& value);
}

// Replaces `value` by `fallback` (logged) unless low <= value <= high and, for floats, finite.
template <class V>
bool KeepInRange(const std::string& key, const char* field, V& value, V low, V high, V fallback) {
  bool ok = value >= low && value <= high;
  if constexpr (std::is_floating_point_v<V>) ok = ok && std::isfinite(value);
  if (ok) return true;
  detail::ReportOutOfRange(key, field, std::to_string(value));
  value = fallback;
  return false;
}

}  // namespace ropefall
