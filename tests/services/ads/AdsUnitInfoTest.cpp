/*
 * Drives one ad unit through load failures, loads and show results, and checks when it asks for a
 * reload. Each failure raises the retry count and schedules a callback after a growing delay, a
 * newer failure replaces the pending one, and a load clears both. The waits run on the installed
 * AdsManager in scaled game time, so the manager must exist before a failure is reported.
 */
#include "services/ads/AdsUnitInfo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "services/ads/AdsManager.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::AdsManager;
using ropefall::AdsUnitInfo;

class AdsUnitInfoTest : public ::testing::Test {
 protected:
  AdsUnitInfoTest() {
    AdsManager::InstallInstance(eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>());
    // Callbacks are matched against the Android id here; the iOS id counts as a stranger's.
    unit.isActive = true;
    unit.androidAdId = "rewarded_unit";
    unit.iOSAdId = "ios_unit";
  }
  // Fails once more and gives the seconds until the reload ran.
  double FailAndTimeTheReload() {
    int reloads = 0;
    unit.OnLoadFail("rewarded_unit", [&] { ++reloads; });
    double waited = 0;
    // The limit is twice the 60 s cap, so a reload that never comes ends the loop and fails the
    // comparison.
    while (reloads == 0 && waited < 120) {
      harness.Step();
      waited += harness.Dt();
    }
    return waited;
  }

  // Frames of 0.05 s keep the measured wait within one step of the true delay, which the 0.06
  // tolerance allows for.
  test::Harness harness{test::HarnessOptions{0.05f}};
  AdsUnitInfo unit;
};

TEST_F(AdsUnitInfoTest, ReloadDelaysDoubleFromTwoSecondsUpToSixty) {
  // The fifth delay is 32; the sixth would be 64 and is cut to 60. The retry count itself is not
  // capped and reaches 8.
  const std::vector<double> expected{2, 4, 8, 16, 32, 60, 60, 60};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(FailAndTimeTheReload(), expected[i], 0.06) << "failure " << i + 1;
  EXPECT_EQ(unit.reloadCount, 8);
  EXPECT_FLOAT_EQ(AdsUnitInfo::ReloadDelay(1000), 60) << "retries go on for ever at the cap";
}

TEST_F(AdsUnitInfoTest, LoadResetsTheDelayAndCancelsThePendingReload) {
  FailAndTimeTheReload();
  FailAndTimeTheReload();
  int reloads = 0;
  // This third failure is due after 8 s, so the 20 s wait below would reveal a reload that was not
  // cancelled.
  unit.OnLoadFail("rewarded_unit", [&] { ++reloads; });
  unit.OnAdLoaded("rewarded_unit");
  EXPECT_TRUE(unit.isLoaded);
  EXPECT_EQ(unit.reloadCount, 0);
  harness.StepSeconds(20);
  EXPECT_EQ(reloads, 0);
  EXPECT_NEAR(FailAndTimeTheReload(), 2, 0.06);
}

TEST_F(AdsUnitInfoTest, OnlyTheNewestReloadRuns) {
  std::vector<std::string> ran;
  unit.OnLoadFail("rewarded_unit", [&] { ran.push_back("first"); });
  harness.StepSeconds(1);
  // The first reload was due at 2 s and is replaced at 1 s. The second failure waits 4 s, so it
  // runs well inside the next 10.
  unit.OnLoadFail("rewarded_unit", [&] { ran.push_back("second"); });
  harness.StepSeconds(10);
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST_F(AdsUnitInfoTest, ReloadCountsScaledTime) {
  int reloads = 0;
  unit.OnLoadFail("rewarded_unit", [&] { ++reloads; });
  eng::Time::SetTimeScale(0);
  harness.StepSeconds(5);
  EXPECT_EQ(reloads, 0);
  eng::Time::SetTimeScale(1);
  harness.StepSeconds(2.1);
  EXPECT_EQ(reloads, 1);
}

TEST_F(AdsUnitInfoTest, AnotherUnitsCallbacksAreIgnored) {
  int calls = 0;
  unit.OnLoadFail("ios_unit", [&] { ++calls; });
  unit.OnAdLoaded("other");
  unit.OnShowSuccess(
      "other", [&] { ++calls; }, [&] { ++calls; });
  // Longer than the 2 s first delay, so a wrongly scheduled reload would have run by now.
  harness.StepSeconds(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(unit.reloadCount, 0);
  EXPECT_FALSE(unit.isLoaded);
}

TEST_F(AdsUnitInfoTest, ShowEndsCallBackBeforeAskingForTheReload) {
  std::vector<std::string> order;
  unit.OnShowSuccess(
      "rewarded_unit", [&] { order.push_back("reload"); }, [&] { order.push_back("success"); });
  unit.OnShowFail(
      "rewarded_unit", [&] { order.push_back("reload"); }, [&] { order.push_back("fail"); });
  unit.OnShowFail("rewarded_unit", {}, {});
  EXPECT_EQ(order, (std::vector<std::string>{"success", "reload", "fail", "reload"}));
}

TEST_F(AdsUnitInfoTest, ReloadStopsWithTheManager) {
  int reloads = 0;
  unit.OnLoadFail("rewarded_unit", [&] { ++reloads; });
  eng::Destroy(AdsManager::Instance()->GetGameObject());
  harness.StepSeconds(3);
  EXPECT_EQ(reloads, 0);
}

}  // namespace
