/*
 * Checks the attribution service against a sandbox SDK: its start with a key from the environment,
 * the forwarding of events and ad revenue, and the exact spelling of event names. The fixture
 * constructor installs the sandbox before a test body runs, so a created service and the static
 * calls both reach it. The static logging calls need no service object and no frame, which is why
 * the forwarding test creates neither.
 */
#include "services/attribution/AttributionService.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/attribution/SandboxAttribution.h"
#include "services/attribution/AttributionEventName.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::AttributionEventName;
using ropefall::AttributionService;

class AttributionServiceTest : public ::testing::Test {
 protected:
  AttributionServiceTest() {
    auto a = std::make_unique<sdk::SandboxAttribution>();
    attribution = a.get();
    sdk::Attribution::Install(std::move(a));
  }
  // The environment belongs to the whole process, so the key is removed after each test to keep it
  // from leaking into the next one.
  ~AttributionServiceTest() override { unsetenv(AttributionService::kDevKeyVariable); }

  test::Harness harness;
  test::LogCapture log;
  sdk::SandboxAttribution* attribution = nullptr;
};

TEST_F(AttributionServiceTest, StartsBeforeTheFirstFrameWithTheKeyFromTheEnvironment) {
  // The last argument, 1, overwrites a value that is already set, so the test does not depend on
  // the machine it runs on.
  setenv(AttributionService::kDevKeyVariable, "secret-dev-key", 1);
  auto* service = eng::GameObject::Create("Attribution")->AddComponent<AttributionService>();
  // These fields can still be set after AddComponent because the SDK is only started during the
  // first step.
  service->appId = "app.id";
  service->isDevMode = true;
  EXPECT_FALSE(attribution->Started());
  harness.Step();
  EXPECT_TRUE(attribution->Debug());
  EXPECT_TRUE(attribution->HasDevKey());
  EXPECT_EQ(attribution->AppId(), "app.id") << "desktop is not Android";
  EXPECT_TRUE(attribution->Started());
  EXPECT_FALSE(log.Contains("secret-dev-key")) << "the developer key is never logged";
}

TEST_F(AttributionServiceTest, ForwardsEventsWithoutWaitingForTheStart) {
  AttributionService::LogEvents(AttributionEventName::AF_REWARDED_LOGICGAME);
  AttributionService::LogEvents(AttributionEventName::AF_PURCHASE,
                                sdk::TextMap{{"af_revenue", "0.99"}});
  ASSERT_EQ(attribution->Events().size(), 2u);
  EXPECT_EQ(attribution->Events()[0].name, "af_rewarded_logicgame ");
  // An event logged without a map carries no values at all, which differs from carrying an empty
  // map.
  EXPECT_FALSE(attribution->Events()[0].values);
  EXPECT_EQ(attribution->Events()[1].values->front().second, "0.99");
  AttributionService::LogAdRevenue("sandboxdirect", sdk::MediationNetwork::SandboxDirect, 0.5,
                                   "USD", {{"placement", "appOpenAd"}});
  ASSERT_EQ(attribution->Revenues().size(), 1u);
  EXPECT_EQ(attribution->Revenues()[0].mediationNetwork, sdk::MediationNetwork::SandboxDirect);
  EXPECT_DOUBLE_EQ(attribution->Revenues()[0].eventRevenue, 0.5);
}

// The blanks are part of the name that is sent: one after the first, two after the second, none
// after the third. Trimming them would report a different event.
TEST(AttributionEventNameTest, TrailingBlanksBelongToTheNames) {
  EXPECT_STREQ(AttributionEventName::AF_INTERS_DISPLAYED, "af_inters_displayed ");
  EXPECT_STREQ(AttributionEventName::AF_LEVEL_ACHIEVED, "af_level_achieved  ");
  EXPECT_STREQ(AttributionEventName::AF_INTERS_SUCCESS_LOADED, "af_inters_successfullyloaded");
}

}  // namespace
