/*
 * Keeps preferences in an ordered map, so a write cannot fail on storage and lasts only as long as
 * the object.
 */
#include "engine/storage/MemoryPreferenceStore.h"

namespace eng {

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
  return _values.find(key) != _values.end();
}

std::optional<std::string> MemoryPreferenceStore::Get(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool MemoryPreferenceStore::Set(const std::string& key, const std::string& value) {
  _values.insert_or_assign(key, value);
  return true;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  // The map iterates in key order, which gives the sorted result the interface promises without a
  // sort.
  for (const auto& entry : _values) keys.push_back(entry.first);
  return keys;
}

}  // namespace eng
