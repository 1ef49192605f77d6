#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "foundation/utils/QelUtils.h"
#include "tests/support/Harness.h"

namespace {

struct PlatformCase {
  eng::DevicePlatform platform;
  bool android;
  bool ios;
};

class QelUtilsTest : public ::testing::TestWithParam<PlatformCase> {
 protected:
  test::Harness h;
};

TEST_P(QelUtilsTest, TellsThePlatform) {
  eng::Platform::Get().GetDevice().SetPlatform(GetParam().platform);
  EXPECT_EQ(ropefall::QelUtils::IsAndroid(), GetParam().android);
  EXPECT_EQ(ropefall::QelUtils::IsIOS(), GetParam().ios);
  EXPECT_FALSE(ropefall::QelUtils::IsWeb());
  EXPECT_FALSE(ropefall::QelUtils::IsEditor());
}

INSTANTIATE_TEST_SUITE_P(Platforms, QelUtilsTest,
                         ::testing::Values(PlatformCase{eng::DevicePlatform::Android, true, false},
                                           PlatformCase{eng::DevicePlatform::IOS, false, true},
                                           PlatformCase{eng::DevicePlatform::Linux, false, false},
                                           PlatformCase{eng::DevicePlatform::Windows, false,
                                                        false}));

}  // namespace
