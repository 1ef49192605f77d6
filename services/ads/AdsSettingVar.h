#pragma once
// Persisted switches of the ads layer: like the typed settings, but stored as plain,
// unencrypted preference integers and announced through a plain callback.
//
//   AdsBooleanVar shown("CMDShown", false);
//   shown.onValueChange = [](bool v) { ... };
//   shown.SetValue(true);   // writes 1 under "CMDShown" at once, then calls onValueChange
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace ropefall {

template <class T>
class AdsSettingVar {
 public:
  AdsSettingVar(std::string key, T defaultValue)
      : key(std::move(key)), defaultValue(std::move(defaultValue)) {}
  virtual ~AdsSettingVar() = default;
  AdsSettingVar(const AdsSettingVar&) = delete;
  AdsSettingVar& operator=(const AdsSettingVar&) = delete;

  virtual T Value() = 0;
  virtual void SetValue(T newValue) = 0;
  // Changes the cache only: no store write, no callback.
  virtual void AddValueWithoutDispatch(T newValue) = 0;

  void UpdateWithoutDispatch(T newValue) { v = std::move(newValue); }
  void Dispatch() {
    if (onValueChange) onValueChange(Value());
  }
  bool IsLoaded() const { return v.has_value(); }

  const std::string key;
  const T defaultValue;
  std::function<void(T)> onValueChange;

 protected:
  std::optional<T> v;
};

class AdsBooleanVar : public AdsSettingVar<bool> {
 public:
  using AdsSettingVar::AdsSettingVar;
  // Loads once: true only when the stored integer is 1.
  bool Value() override;
  void SetValue(bool newValue) override;
  void AddValueWithoutDispatch(bool newValue) override { v = newValue; }
};

struct AdsConstant {
  static constexpr const char* REMOVE_ADS_INTER = "rm_a_key";
  static constexpr const char* REMOVE_ADS_ALL = "rm_a_key_all";
};

// Plain copies of the remove-ads switches. Nothing reads or writes them: the ad rules obey the
// encrypted GameSettingsModel switches of the same key texts.
class AdsSettings {
 public:
  static AdsBooleanVar& IsRemoveAdsInter();
  static AdsBooleanVar& IsRemoveAdsAll();
};

}  // namespace ropefall
