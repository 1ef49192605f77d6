// The content check reads the sandboxes' settings files with their own loaders.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentValidator.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

// The error list is compared whole, so the valid remote_config.json must add nothing and the order
// of the errors counts.
TEST(SandboxContentTest, ContentCheckReadsTheSandboxFiles) {
  test::Harness harness;
  test::TempDir dir;
  // "Radio" is no ad format; the error gives the path down to the list index.
  dir.Write("sdk/ads.json", R"({"networks": {"N": {"formats": ["Radio"]}}})");
  dir.Write("sdk/remote_config.json", R"({"values": {}})");
  // Valid JSON, but an error all the same, because no loader claims this name.
  dir.Write("sdk/other.json", "{}");
  const eng::ContentValidator::Report report = eng::ContentValidator::Run(dir.Path());
  EXPECT_EQ(report.errors,
            (std::vector<std::string>{"sdk/ads.json: networks.N.formats[0]: must be one of Banner, "
                                      "MRec, Interstitial, Rewarded, AppOpen, got \"Radio\"",
                                      "sdk/other.json: no sandbox reads this file"}));
}

}  // namespace
