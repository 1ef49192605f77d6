/*
 * Checks what a Device reports about the platform, app, screen and install id. Most values start
 * from defaults and can be overridden by setters, which lets one build pose as another platform.
 * The id depends on a preference store passed in by the caller: it is read from there if present,
 * otherwise made and saved, and it stays fixed for the device object even if saving fails.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/storage/MemoryPreferenceStore.h"

namespace eng {
namespace {

// Expects to run on a Linux build, since nothing here sets the platform.
TEST(DeviceTest, DesktopBuildIsLinux) {
  Device device;
  EXPECT_EQ(device.GetPlatform(), DevicePlatform::Linux);
  EXPECT_STREQ(device.PlatformName(), "Linux");
  EXPECT_TRUE(device.IsDesktop());
  EXPECT_FALSE(device.IsAndroid());
  EXPECT_FALSE(device.IsMobile());
}

TEST(DeviceTest, PlatformCanPoseAsAnother) {
  struct Case {
    DevicePlatform platform;
    const char* name;
    bool android;
    bool mobile;
    bool desktop;
  };
  // Unknown counts as neither mobile nor desktop, so one flag cannot be derived by negating the
  // other.
  const Case cases[] = {
      {DevicePlatform::Android, "Android", true, true, false},
      {DevicePlatform::IOS, "iOS", false, true, false},
      {DevicePlatform::Windows, "Windows", false, false, true},
      {DevicePlatform::MacOS, "macOS", false, false, true},
      {DevicePlatform::Linux, "Linux", false, false, true},
      {DevicePlatform::Unknown, "Unknown", false, false, false},
  };
  Device device;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device.SetPlatform(c.platform);
    EXPECT_STREQ(device.PlatformName(), c.name);
    EXPECT_EQ(device.IsAndroid(), c.android);
    EXPECT_EQ(device.IsMobile(), c.mobile);
    EXPECT_EQ(device.IsDesktop(), c.desktop);
  }
}

TEST(DeviceTest, AppInfoDefaultsAndSetters) {
  Device device;
  EXPECT_EQ(device.AppVersion(), "0.1.0");
  EXPECT_EQ(device.BundleId(), "com.ropefall.game");
  // The version depends on the machine running the test, so only its presence is checked.
  EXPECT_FALSE(device.OsVersion().empty());
  device.SetAppVersion("1.2.3");
  device.SetBundleId("com.example.test");
  EXPECT_EQ(device.AppVersion(), "1.2.3");
  EXPECT_EQ(device.BundleId(), "com.example.test");
}

// xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx in lowercase hex.
bool IsUuidV4(const std::string& id) {
  // 32 hex digits and 4 dashes make 36. The check also guarantees that indexes 14 and 19 below
  // exist.
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = id[i];
    // Dashes are required at their four positions and refused elsewhere; upper-case hex digits are
    // refused too.
    if (dash ? c != '-' : !(std::isdigit(c) || (c >= 'a' && c <= 'f'))) return false;
  }
  // Index 14 opens the third group and holds the version digit; index 19 opens the fourth and
  // holds the variant.
  return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

TEST(DeviceTest, IdIsMadeOnceAndRemembered) {
  MemoryPreferenceStore store;
  std::string id;
  {
    // The first device is destroyed at the end of this scope, so the next one can only learn the
    // id from the store.
    Device device;
    id = device.Id(store);
    EXPECT_TRUE(IsUuidV4(id)) << id;
    EXPECT_EQ(device.Id(store), id);
    EXPECT_EQ(store.GetString(Device::kIdKey), id);
  }
  Device nextRun;
  EXPECT_EQ(nextRun.Id(store), id);

  // A fresh store stands for another install and must lead to a different id.
  MemoryPreferenceStore otherInstall;
  EXPECT_NE(Device().Id(otherInstall), id);
}

// A saved id is returned as it is, even when it does not have the UUID form.
TEST(DeviceTest, IdAlreadyInTheStoreIsKept) {
  MemoryPreferenceStore store;
  store.Set(Device::kIdKey, "saved-id");
  EXPECT_EQ(Device().Id(store), "saved-id");
}

// Refuses to save strings and reports the failure, leaving the store without the key.
class FailingStore : public MemoryPreferenceStore {
 public:
  bool Set(const std::string&, const std::string&) override { return false; }
};

TEST(DeviceTest, IdStaysTheSameInARunWhenItCannotBeSaved) {
  FailingStore store;
  Device device;
  const std::string id = device.Id(store);
  EXPECT_FALSE(id.empty());
  // The store holds nothing, so the second call can only match if the device keeps the id itself.
  EXPECT_EQ(device.Id(store), id);
  EXPECT_FALSE(store.HasKey(Device::kIdKey));
}

TEST(DeviceTest, SafeAreaFollowsTheScreenUntilSet) {
  Device device;
  EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 540, 960}));
  device.SetScreenSize(1080, 1920);
  EXPECT_EQ(device.ScreenWidth(), 1080);
  EXPECT_EQ(device.ScreenHeight(), 1920);
  EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 1080, 1920}));

  const Rect notch{0, 0, 1080, 1800};
  device.SetSafeArea(notch);
  // Once set, the safe area no longer follows the screen. Clearing it returns to the current size,
  // 2000 high, not the size in force when it was set.
  device.SetScreenSize(1080, 2000);
  EXPECT_EQ(device.SafeArea(), notch);
  device.ClearSafeArea();
  EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 1080, 2000}));

  EXPECT_EQ(device.Dpi(), 160);
  device.SetDpi(480);
  EXPECT_EQ(device.Dpi(), 480);
}

}  // namespace
}  // namespace eng
