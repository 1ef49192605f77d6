/*
 * Runs the analytics service against a sandbox backend and checks what reaches it: events, crash
 * entries and the ready signal. Each fixture test calls Start, which installs the sandbox before
 * it creates the service, and then steps the harness, because readiness or failure is only
 * reported during a frame. Logging goes through the static API, which finds the service through
 * the instance that Start registers. A table-driven part checks how single parameter values become
 * text and needs no harness.
 */
#include "services/analytics/AnalyticsService.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::AnalyticsParams;
using ropefall::AnalyticsService;
using ropefall::AnalyticsValue;
using sdk::AnalyticsParameter;

struct ReadyListener {
  // Keeps every notification rather than the last one, so comparing with a one-element list checks
  // the value and also that the signal fired exactly once.
  std::vector<bool> heard;
  void OnReady(bool ready) { heard.push_back(ready); }
};

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  // Installs the sandbox with `status` and creates the manager, which starts the service.
  AnalyticsService* Start(sdk::DependencyStatus status = sdk::DependencyStatus::Available) {
    auto owned = std::make_unique<sdk::SandboxAnalytics>();
    // Set before the service exists, so its dependency check already finds this result.
    owned->SetDependencyStatus(status);
    // The plain pointer has to be taken before the move, because ownership passes to Install.
    // Tests use it to look inside the sandbox.
    analytics = owned.get();
    sdk::Analytics::Install(std::move(owned));
    service = eng::GameObject::Create("Analytics")->AddComponent<AnalyticsService>();
    // Added before any frame runs. The signal comes during the first step, so a listener added
    // after that step would miss it.
    service->onInitialized.AddListener(&listener, &ReadyListener::OnReady);
    AnalyticsService::InstallInstance(service);
    return service;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  test::Harness harness;
  sdk::SandboxAnalytics* analytics = nullptr;
  AnalyticsService* service = nullptr;
  ReadyListener listener;
};

TEST_F(AnalyticsServiceTest, EventsBeforeReadyAreDroppedNotQueued) {
  Start();
  AnalyticsService::LogEventsAPI("early");
  EXPECT_FALSE(service->IsInitialized());
  harness.Step();
  EXPECT_TRUE(service->IsInitialized());
  EXPECT_EQ(listener.heard, std::vector<bool>{true});
  AnalyticsService::LogEventsAPI("late");
  // Exactly one event shows that "early" was not held back and sent once the service was ready.
  // The ASSERT also guards the index on the next line.
  ASSERT_EQ(analytics->Events().size(), 1u);
  EXPECT_EQ(analytics->Events()[0].name, "late");
  EXPECT_TRUE(analytics->AnalyticsCollectionEnabled());
  EXPECT_TRUE(analytics->CrashCollectionEnabled());
}

TEST_F(AnalyticsServiceTest, ParametersAreSentAsTextInOrderWithoutNulls) {
  Start();
  harness.Step();
  // Three parameters go in and two arrive: the null "skip" is left out, the integer 3 becomes the
  // text "3", and the remaining order is kept.
  AnalyticsService::LogEventsAPI("reward_ads_success",
                                 {{"where", "gate_puzzle"}, {"skip", nullptr}, {"chap", 3}});
  // A null parameter set does not drop the event; it is logged with an empty parameter list.
  const AnalyticsParams* none = nullptr;
  AnalyticsService::LogEventsAPI("nav_shop_open", none);
  ASSERT_EQ(analytics->Events().size(), 2u);
  EXPECT_EQ(analytics->Events()[0].parameters,
            (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("where", "gate_puzzle"),
                                             AnalyticsParameter::Text("chap", "3")}));
  EXPECT_TRUE(analytics->Events()[1].parameters.empty());
}

TEST_F(AnalyticsServiceTest, UnavailableServiceReportsFalseAndStaysClosed) {
  test::LogCapture log;
  Start(sdk::DependencyStatus::UnavailableMissing);
  harness.Step();
  // The signal also fires on failure, carrying false, so a listener always learns how the start
  // ended.
  EXPECT_EQ(listener.heard, std::vector<bool>{false});
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "UnavailableMissing"), 1);
  AnalyticsService::LogEventsAPI("dropped");
  AnalyticsService::LogError("dropped");
  EXPECT_TRUE(analytics->Events().empty());
  EXPECT_TRUE(analytics->CrashEntries().empty());
}

TEST_F(AnalyticsServiceTest, CrashLogOnceReady) {
  Start();
  // Crash messages follow the same rule as events: this one comes before the first step and is
  // missing from the expected entries below.
  AnalyticsService::LogError("too early");
  harness.Step();
  AnalyticsService::LogError("lost save");
  AnalyticsService::LogException(std::runtime_error("bad cast"));
  EXPECT_EQ(analytics->CrashEntries(),
            (std::vector<std::string>{"message: lost save", "exception: bad cast"}));
}

struct ValueCase {
  const char* name;
  AnalyticsValue value;
  const char* text;
};

// The rows pin the edges of the conversion. 5000000000 does not fit in 32 bits and must survive
// whole, 0.1f must print as "0.1" without the extra digits of its widened double value, and
// booleans are written with a capital letter.
const ValueCase kValues[] = {
    {"Text", AnalyticsValue("gate_puzzle"), "gate_puzzle"},
    {"EmptyText", AnalyticsValue(""), ""},
    {"Int", AnalyticsValue(3), "3"},
    {"Negative", AnalyticsValue(-12), "-12"},
    {"Long", AnalyticsValue(int64_t{5000000000}), "5000000000"},
    {"Float", AnalyticsValue(1.5f), "1.5"},
    {"FloatTenth", AnalyticsValue(0.1f), "0.1"},
    {"Double", AnalyticsValue(2.25), "2.25"},
    {"True", AnalyticsValue(true), "True"},
    {"False", AnalyticsValue(false), "False"},
};

class AnalyticsValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(AnalyticsValueTest, TextForm) {
  EXPECT_FALSE(GetParam().value.IsNull());
  EXPECT_EQ(GetParam().value.Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsValueTest, ::testing::ValuesIn(kValues), test::RowName());

TEST(AnalyticsValueNullTest, NullTextAndNullptrAreNull) {
  // A null pointer typed as text must give a null value, just like a plain nullptr, rather than
  // being read as a string.
  const char* missing = nullptr;
  EXPECT_TRUE(AnalyticsValue(missing).IsNull());
  EXPECT_TRUE(AnalyticsValue(nullptr).IsNull());
}

}  // namespace
