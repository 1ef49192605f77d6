#pragma once
// Preferences that live only as long as the object: tests, and the fallback when the
// preference file cannot be used.

#include <map>

#include "engine/storage/PreferenceStore.h"

namespace eng {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override;
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  std::vector<std::string> Keys() const override;
  bool IsPersistent() const override { return false; }

 private:
  std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace eng
