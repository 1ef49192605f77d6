/*
 * Checks the sandbox analytics service: a dependency check that answers in a later frame, events
 * and crash entries kept in memory, and the same entries appended as JSON lines to files. The
 * target folder is shared state in SandboxFolders, so a test that looks at files sets it before it
 * logs. Logging takes effect inside the call, and only the dependency check needs the harness to
 * step.
 */
#include "sdk/analytics/SandboxAnalytics.h"

#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/SandboxFolders.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

using sdk::AnalyticsParameter;
using sdk::DependencyStatus;
using sdk::SandboxAnalytics;

class SandboxAnalyticsTest : public ::testing::Test {
 protected:
  test::Harness harness;
  test::TempDir dir;
  SandboxAnalytics analytics;
};

TEST_F(SandboxAnalyticsTest, DependencyCheckAnswersInALaterFrame) {
  analytics.SetDependencyStatus(DependencyStatus::UnavailableMissing);
  int answers = 0;
  // Starts at a different status from the scripted one, so the final value can only come from the
  // callback.
  DependencyStatus heard = DependencyStatus::Available;
  analytics.CheckAndFixDependencies([&](DependencyStatus s) {
    ++answers;
    heard = s;
  });
  EXPECT_EQ(answers, 0);
  harness.Step();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(heard, DependencyStatus::UnavailableMissing);
  // Further frames must not repeat the answer.
  harness.Step(3);
  EXPECT_EQ(answers, 1);
}

TEST_F(SandboxAnalyticsTest, ReplacedServiceNeverAnswers) {
  auto replaced = std::make_unique<SandboxAnalytics>();
  int answers = 0;
  replaced->CheckAndFixDependencies([&](DependencyStatus) { ++answers; });
  // Destroying the service before the next step has to drop the check that is still waiting.
  replaced.reset();
  harness.Step(2);
  EXPECT_EQ(answers, 0);
}

TEST_F(SandboxAnalyticsTest, EventsAreKeptAndAppendedAsJsonLines) {
  sdk::SandboxFolders::SetUserDataFolder(dir.Path());
  analytics.LogEvent("nav_shop_open");
  analytics.LogEvent("ad_impression", {AnalyticsParameter::Text("ad_format", "Rewarded"),
                                       AnalyticsParameter::Double("value", 0.25),
                                       AnalyticsParameter::Long("count", 3)});
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[1].parameters[1], AnalyticsParameter::Double("value", 0.25));

  const std::string text = test::ReadBytes(dir.Path() / SandboxAnalytics::kEventsFileName);
  // Parameters keep the order they were passed in: value stays before count, which a sorted object
  // would reverse. An event without parameters still writes an empty params object.
  EXPECT_EQ(text,
            "{\"event\":\"nav_shop_open\",\"params\":{}}\n"
            "{\"event\":\"ad_impression\",\"params\":{\"ad_format\":\"Rewarded\",\"value\":0.25,"
            "\"count\":3}}\n");
}

// The two switches are independent: with analytics off a crash message is still kept. Turning
// crash collection off drops later entries but leaves the earlier one in memory and on disk.
TEST_F(SandboxAnalyticsTest, CollectionSwitchesDropWhatTheyCover) {
  sdk::SandboxFolders::SetUserDataFolder(dir.Path());
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("dropped");
  analytics.CrashLog("kept");
  analytics.SetCrashCollectionEnabled(false);
  analytics.CrashLogException("dropped too");
  EXPECT_TRUE(analytics.Events().empty());
  ASSERT_EQ(analytics.CrashEntries().size(), 1u);
  EXPECT_EQ(analytics.CrashEntries()[0], "message: kept");
  EXPECT_EQ(test::ReadBytes(dir.Path() / SandboxAnalytics::kCrashFileName),
            "{\"message\":\"kept\"}\n");
}

TEST_F(SandboxAnalyticsTest, UnwritableFolderKeepsEventsInMemoryAndLogsOnce) {
  // A file where the folder should be: nothing can be created inside it.
  const auto blocker = dir.Write("blocker", "x");
  sdk::SandboxFolders::SetUserDataFolder(blocker);
  test::LogCapture log;
  analytics.LogEvent("a");
  analytics.LogEvent("b");
  EXPECT_EQ(analytics.Events().size(), 2u);
  // Two writes fail but one line is logged, so a bad folder does not flood the log.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "cannot write"), 1);
}

TEST_F(SandboxAnalyticsTest, TextThatIsNotUtf8IsWrittenReplaced) {
  sdk::SandboxFolders::SetUserDataFolder(dir.Path());
  // The byte 0xff can't occur in UTF-8, so writing it unchanged would make the line invalid JSON.
  analytics.LogEvent("bad", {AnalyticsParameter::Text("where", std::string("a\xff"))});
  const std::string text = test::ReadBytes(dir.Path() / SandboxAnalytics::kEventsFileName);
  // Cuts off the newline that ends the record and parses what is left.
  EXPECT_TRUE(nlohmann::json::accept(text.substr(0, text.size() - 1))) << text;
}

}  // namespace
