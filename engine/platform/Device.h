#pragma once
// What the game may ask about the device: platform, a per-install id, app version and bundle
// id, screen size, safe area and density. Everything is settable so tests can pose as a phone.

#include <string>

#include "engine/core/Math.h"

namespace eng {

class PreferenceStore;

enum class DevicePlatform { Linux, Android, Windows, MacOS, IOS, Unknown };

class Device {
 public:
  static constexpr const char* kIdKey = "eng.device_id";

  Device();  // the platform this build targets, a 540x960 screen at 160 dpi

  DevicePlatform GetPlatform() const { return _platform; }
  void SetPlatform(DevicePlatform platform) { _platform = platform; }
  // "Linux", "Android", "Windows", "macOS", "iOS" or "Unknown".
  const char* PlatformName() const;
  bool IsAndroid() const { return _platform == DevicePlatform::Android; }
  bool IsIOS() const { return _platform == DevicePlatform::IOS; }
  bool IsMobile() const { return IsAndroid() || IsIOS(); }
  bool IsDesktop() const { return !IsMobile() && _platform != DevicePlatform::Unknown; }

  // The id of this install: made on first use and kept in `store` under kIdKey, so later runs
  // read back the same one. If it cannot be saved, this run still keeps one id.
  std::string Id(PreferenceStore& store);

  const std::string& AppVersion() const { return _appVersion; }
  void SetAppVersion(std::string version) { _appVersion = std::move(version); }
  const std::string& BundleId() const { return _bundleId; }
  void SetBundleId(std::string bundleId) { _bundleId = std::move(bundleId); }
  const std::string& Model() const { return _model; }
  void SetModel(std::string model) { _model = std::move(model); }
  const std::string& OsVersion() const { return _osVersion; }
  void SetOsVersion(std::string version) { _osVersion = std::move(version); }

  // Pixels. Until a safe area is set it follows the screen (the whole of it).
  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }
  void SetScreenSize(int width, int height);
  Rect SafeArea() const;
  void SetSafeArea(const Rect& area);
  void ClearSafeArea() { _hasSafeArea = false; }
  float Dpi() const { return _dpi; }
  void SetDpi(float dpi) { _dpi = dpi; }

 private:
  DevicePlatform _platform;
  std::string _unsavedId;
  std::string _appVersion;
  std::string _bundleId = "com.ropefall.game";
  std::string _model = "Desktop";
  std::string _osVersion;
  int _screenWidth = 540;
  int _screenHeight = 960;
  Rect _safeArea;
  bool _hasSafeArea = false;
  float _dpi = 160;
};

}  // namespace eng
