/*
 * Checks, one platform per row, that the QelUtils platform queries follow the platform set on the
 * device.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "foundation/utils/QelUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

struct PlatformCase {
  const char* name;
  eng::DevicePlatform platform;
  bool android;
  bool ios;
};

class QelUtilsTest : public ::testing::TestWithParam<PlatformCase> {
 protected:
  test::Harness h;
};

TEST_P(QelUtilsTest, TellsThePlatform) {
  // A new fixture and harness are built for each row, so the platform has to be set before the
  // queries.
  eng::Platform::Get().GetDevice().SetPlatform(GetParam().platform);
  EXPECT_EQ(ropefall::QelUtils::IsAndroid(), GetParam().android);
  EXPECT_EQ(ropefall::QelUtils::IsIOS(), GetParam().ios);
  EXPECT_FALSE(ropefall::QelUtils::IsWeb());
  EXPECT_FALSE(ropefall::QelUtils::IsEditor());
}

// Linux and Windows expect false from both flags, so a query that merely negates the other would
// fail there.
INSTANTIATE_TEST_SUITE_P(
    Platforms, QelUtilsTest,
    ::testing::Values(PlatformCase{"Android", eng::DevicePlatform::Android, true, false},
                      PlatformCase{"IOS", eng::DevicePlatform::IOS, false, true},
                      PlatformCase{"Linux", eng::DevicePlatform::Linux, false, false},
                      PlatformCase{"Windows", eng::DevicePlatform::Windows, false, false}),
    test::RowName());

}  // namespace
