#pragma once
// One persisted value: its key and default, loaded from the encrypted store on the first read,
// cached afterwards, written through at every write and announced on onValueChange (after the
// store write, also when the value did not change).
//
// The cache is the truth once filled: a second object for the same key, or a direct store write
// under it, is not seen by an object that has already loaded. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "foundation/signals/TypedSignal.h"

namespace ropefall {

template <class T>
class SettingVar {
 public:
  SettingVar(std::string storeKey, T defaultV)
      : defaultValue(std::move(defaultV)), key(std::move(storeKey)) {}
  virtual ~SettingVar() = default;
  SettingVar(const SettingVar&) = delete;
  SettingVar& operator=(const SettingVar&) = delete;

  virtual T Value() {
    if (!v) v = Load(key, defaultValue);
    return *v;
  }
  virtual void SetValue(T newValue) {
    v = newValue;
    Store(key, newValue);
    onValueChange.Dispatch(newValue);
  }
  // Changes the cache only: no store write, no signal.
  virtual void AddValueWithoutDispatch(T newValue) = 0;

  void UpdateWithoutDispatch(T newValue) { v = std::move(newValue); }
  void Dispatch() { onValueChange.Dispatch(Value()); }

  const std::string& Key() const { return key; }
  const T& DefaultValue() const { return defaultValue; }
  bool IsLoaded() const { return v.has_value(); }

  // Never replaced; listeners run inside SetValue.
  TypedSignal<T> onValueChange;

 protected:
  virtual T Load(const std::string& storeKey, const T& fallback) = 0;
  virtual void Store(const std::string& storeKey, const T& value) = 0;

  std::optional<T> v;
  T defaultValue;
  const std::string key;
};

class BooleanVar : public SettingVar<bool> {
 public:
  using SettingVar::SettingVar;
  void AddValueWithoutDispatch(bool newValue) override { v = newValue; }

 protected:
  bool Load(const std::string& storeKey, const bool& fallback) override;
  void Store(const std::string& storeKey, const bool& value) override;
};

class IntVar : public SettingVar<int> {
 public:
  using SettingVar::SettingVar;
  // Adds to a loaded value; an empty cache stays empty.
  void AddValueWithoutDispatch(int newValue) override;

 protected:
  int Load(const std::string& storeKey, const int& fallback) override;
  void Store(const std::string& storeKey, const int& value) override;
};

class FloatVar : public SettingVar<float> {
 public:
  using SettingVar::SettingVar;
  void AddValueWithoutDispatch(float newValue) override { v = newValue; }

 protected:
  float Load(const std::string& storeKey, const float& fallback) override;
  void Store(const std::string& storeKey, const float& value) override;
};

class LongVar : public SettingVar<int64_t> {
 public:
  using SettingVar::SettingVar;
  // Adds to a loaded value; an empty cache stays empty.
  void AddValueWithoutDispatch(int64_t newValue) override;

 protected:
  int64_t Load(const std::string& storeKey, const int64_t& fallback) override;
  void Store(const std::string& storeKey, const int64_t& value) override;
};

}  // namespace ropefall
