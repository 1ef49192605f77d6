/*
 * Fills a Device with defaults taken from the build and the running system, which its setters can
 * then replace. The install id is handled apart from these: it is looked up in the caller's
 * PreferenceStore on each request and generated only when the store has none.
 */
#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include <cstdio>
#include <random>

#include "engine/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace eng {
namespace {

// Android must be tested before Linux, because Android compilers define __linux__ too.
DevicePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__linux__)
  return DevicePlatform::Linux;
#elif defined(_WIN32)
  return DevicePlatform::Windows;
#elif defined(__APPLE__)
  return DevicePlatform::MacOS;
#else
  return DevicePlatform::Unknown;
#endif
}

// Joins the kernel's name and release, or gives an empty string when uname fails.
std::string SystemVersion() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return std::string(name.sysname) + " " + name.release;
}

// A random version-4 UUID: ids must differ between installs, so this never uses the game's
// seeded random source.
std::string NewId() {
  std::random_device device;
  unsigned char bytes[16];
  // Four 32-bit draws fill the 16 bytes, lowest byte of each word first.
  for (int i = 0; i < 16; i += 4) {
    const uint32_t word = device();
    for (int j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
  }
  // The high half of byte 6 becomes the version, so 0xAB turns into 0x4B; the top two bits of byte
  // 8 become 10, so 0xFF turns into 0xBF.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace

Device::Device()
    : _platform(BuildPlatform()), _appVersion(build::kVersion), _osVersion(SystemVersion()) {}

const char* Device::PlatformName() const {
  switch (_platform) {
    case DevicePlatform::Linux:
      return "Linux";
    case DevicePlatform::Android:
      return "Android";
    case DevicePlatform::Windows:
      return "Windows";
    case DevicePlatform::MacOS:
      return "macOS";
    case DevicePlatform::IOS:
      return "iOS";
    case DevicePlatform::Unknown:
      break;
  }
  return "Unknown";
}

// A stored id wins over the one held in memory, and an empty stored value counts as none.
std::string Device::Id(PreferenceStore& store) {
  std::string id = store.GetString(kIdKey);
  if (!id.empty()) return id;
  if (_unsavedId.empty()) _unsavedId = NewId();
  // After a failed save, the next call finds the store still empty and tries again with the same
  // id.
  if (!store.Set(kIdKey, _unsavedId)) {
    Log::Warning("Device", "the device id could not be saved; it will change next run");
  }
  return _unsavedId;
}

void Device::SetScreenSize(int width, int height) {
  _screenWidth = width;
  _screenHeight = height;
}

// The fallback is worked out on each call and so follows SetScreenSize; an area that was set stays
// unchanged through a resize until cleared.
Rect Device::SafeArea() const {
  if (_hasSafeArea) return _safeArea;
  return Rect{0, 0, static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)};
}

void Device::SetSafeArea(const Rect& area) {
  _safeArea = area;
  _hasSafeArea = true;
}

}  // namespace eng
