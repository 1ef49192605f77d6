/*
 * Checks that the factory turns each logger type into the right class and that events reach the
 * debug log, analytics, both or neither. The fixture installs a sandbox analytics backend and then
 * the service on top of it, and steps a frame so that the service is ready before a logger sends
 * anything. Each row then logs one event with parameters and one without, and counts what arrived
 * on either side.
 */
#include "services/ads/LoggerFactory.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::AnalyticsParams;
using ropefall::IAdsLogger;
using ropefall::LoggerFactory;
using ropefall::LoggerType;

struct KindCase {
  const char* name;
  LoggerType type;
  // A reference, because std::type_info cannot be copied; the object typeid yields lives until the
  // program ends.
  const std::type_info& kind;
  int debugLines;       // per event
  int analyticsEvents;  // per event
};

const KindCase kKinds[] = {
    {"NoLog", LoggerType::NoLog, typeid(ropefall::NoLogger), 0, 0},
    {"Debug", LoggerType::Debug, typeid(ropefall::DebugLogger), 1, 0},
    {"Analytics", LoggerType::Analytics, typeid(ropefall::AnalyticsAdLogger), 0, 1},
    {"All", LoggerType::All, typeid(ropefall::AllLogger), 1, 1},
};

class LoggerKindTest : public ::testing::TestWithParam<KindCase> {
 protected:
  LoggerKindTest() {
    auto a = std::make_unique<sdk::SandboxAnalytics>();
    // The raw pointer is taken before the move, since ownership passes to sdk::Analytics and the
    // test still needs to read the events.
    analytics = a.get();
    sdk::Analytics::Install(std::move(a));
    ropefall::AnalyticsService::InstallInstance(
        eng::GameObject::Create("Analytics")->AddComponent<ropefall::AnalyticsService>());
    harness.Step();  // analytics ready
  }
  test::Harness harness;
  sdk::SandboxAnalytics* analytics = nullptr;
};

TEST_P(LoggerKindTest, SendsEachEventWhereItsKindSays) {
  const KindCase& c = GetParam();
  std::shared_ptr<IAdsLogger> logger = LoggerFactory::CreateLogger(c.type);
  // typeid on a reference to a polymorphic type gives the class of the object behind it, not
  // IAdsLogger.
  const IAdsLogger& made = *logger;
  EXPECT_EQ(typeid(made), c.kind);
  test::LogCapture log;
  const AnalyticsParams failure{{"errormsg", "No fill"}};
  logger->Log("ads_reward_show", &failure);
  logger->Log("ads_reward_click");
  // The prefix matches both event names, so a kind that writes one line per event gives 2.
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "ads_reward_"), 2 * c.debugLines);
  EXPECT_EQ(log.Count("No fill"), 0) << "the debug log leaves the parameters out";
  // Stops the test on a wrong count, because the lines below index into the events.
  ASSERT_EQ(static_cast<int>(analytics->Events().size()), 2 * c.analyticsEvents);
  if (c.analyticsEvents) {
    EXPECT_EQ(
        analytics->Events()[0].parameters,
        std::vector<sdk::AnalyticsParameter>{sdk::AnalyticsParameter::Text("errormsg", "No fill")});
    // The second call passed no parameters, and the event still goes out with an empty list.
    EXPECT_TRUE(analytics->Events()[1].parameters.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoggerKindTest, ::testing::ValuesIn(kKinds), test::RowName());

TEST(AllLoggerTest, HoldsOneOfEveryOtherKindInOrder) {
  ropefall::AllLogger all;
  ASSERT_EQ(all.Others().size(), 3u);
  EXPECT_NE(dynamic_cast<ropefall::NoLogger*>(all.Others()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<ropefall::DebugLogger*>(all.Others()[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<ropefall::AnalyticsAdLogger*>(all.Others()[2].get()), nullptr);
}

TEST(LoggerFactoryTest, UnknownValueNamesTheParameterAndTheValue) {
  try {
    // 4 lies outside the known kinds, so the cast gets it past the compiler and into the factory's
    // error path.
    LoggerFactory::CreateLogger(static_cast<LoggerType>(4));
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("'type'"), std::string::npos) << what;
    EXPECT_NE(what.find("Actual value was 4."), std::string::npos) << what;
  }
}

}  // namespace
