/*
 * Checks the version comparison that decides whether an update is needed, and which platform's
 * field supplies the minimum version.
 */
#include "services/remoteconfig/ForceUpdateCfg.h"

#include <gtest/gtest.h>

#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::ForceUpdateCfg;

struct VersionCase {
  const char* name;
  const char* remote;
  const char* local;
  bool update;
};

const VersionCase kVersions[] = {
    {"NewerPatchLevelUp", "1.2.0", "1.1.9", true},
    {"SameVersion", "1.2.0", "1.2.0", false},
    {"LocalNewer", "1.2.0", "1.3.0", false},
    {"ComparesOnlyTheShorter", "1.2", "1.2.5", false},
    {"ShorterLocal", "1.3.1", "1.2", true},
    {"ComponentsAreNumbers", "1.10.0", "1.9.0", true},
    {"NotANumber", "1.x.0", "1.0.0", false},
    {"Empty", "", "1.0.0", false},
};

class ForceUpdateCfgTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ForceUpdateCfgTest, NeedUpdateWithVersion) {
  test::LogCapture log;
  EXPECT_EQ(ForceUpdateCfg::NeedUpdateWithVersion(GetParam().remote, GetParam().local),
            GetParam().update);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceUpdateCfgTest, ::testing::ValuesIn(kVersions),
                         test::RowName());

TEST(ForceUpdateCfgFieldsTest, DesktopReadsTheOtherPlatformsFields) {
  test::Harness harness;
  ForceUpdateCfg cfg;
  cfg.minIOSVersion = "2.0.0";
  cfg.minAndroidVersion = "3.0.0";
  EXPECT_EQ(cfg.MinVersion(), "2.0.0");
  EXPECT_TRUE(cfg.NeedUpdateWithMinVersion("1.9.9"));
  // The target version keeps its default here, which does not ask 1.0.0 to update.
  EXPECT_FALSE(cfg.NeedUpdateWithTargetVersion("1.0.0"));
}

}  // namespace
