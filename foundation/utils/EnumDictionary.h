#pragma once
// A lookup built once from a list: each value under the key its selector gives. When keys
// repeat the first value wins. Never changed after construction.

#include <unordered_map>
#include <utility>
#include <vector>

namespace ropefall {

template <class TKey, class TValue>
class EnumDictionary {
 public:
  std::unordered_map<TKey, TValue> dictionary;

  EnumDictionary() = default;
  template <class KeySelector>
  EnumDictionary(const std::vector<TValue>& values, KeySelector keySelector) {
    for (const TValue& value : values) dictionary.try_emplace(keySelector(value), value);
  }

  // The value stored under `key`, or TValue{} (null for pointers) when there is none.
  TValue GetItem(const TKey& key) const {
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? TValue{} : it->second;
  }
};

}  // namespace ropefall
