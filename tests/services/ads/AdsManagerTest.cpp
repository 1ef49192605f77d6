// The ad manager over two sandbox networks: the rewarded contract per scripted outcome, the
// wait for a rewarded ad, interstitials, app-open ads, banners and the remove-ads purchases.

#include "services/ads/AdsManager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/settings/GameSettingsModel.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdScreen.h"
#include "services/ads/AdsGameData.h"
#include "services/attribution/AttributionEventName.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/RowNames.h"

namespace {

using adstest::AdsFixture;
using ropefall::AdsGameData;
using ropefall::AdsManager;
using sdk::AdFormat;
using LoadScript = sdk::SandboxAdNetwork::LoadScript;
using ShowScript = sdk::SandboxAdNetwork::ShowScript;

// --- the rewarded contract, one row per scripted outcome -----------------------------------------

struct Load {
  LoadScript script;
  // Scripted load time, counted from the start of that load.
  float seconds;
};

// One scripted outcome. heard lists every value the callback gets, so an empty list means it is
// never called, which is not the same as being called with false. directShows counts attempts,
// including one that fails.
struct RewardedCase {
  const char* name;
  std::vector<Load> directLoads;     // the direct network's rewarded loads, in order
  std::vector<Load> mediationLoads;  // the mediation network's
  float askAt;                       // seconds after start-up
  ShowScript show;
  std::vector<bool> heard;
  int successEvents;
  int directShows;
};

// Closing early calls nothing back, while a failed show answers false. SlowLoadInTime asks at 1 s
// and its ad lands at 4 s, 3 seconds into the 5-second wait. SlowLoadTooLate lands at 9 s, 8
// seconds after the request, when the wait has given up.
const RewardedCase kRewarded[] = {
    {"Earned",
     {{LoadScript::Fill, 1}},
     {{LoadScript::Fill, 1}},
     2,
     ShowScript::Earned,
     {true},
     1,
     1},
    {"ClosedEarly", {{LoadScript::Fill, 1}}, {}, 2, ShowScript::ClosedEarly, {}, 0, 1},
    {"FailedToShow", {{LoadScript::Fill, 1}}, {}, 2, ShowScript::FailedToShow, {false}, 0, 1},
    {"NoFill",
     {{LoadScript::NoFill, 1}, {LoadScript::NoFill, 1}, {LoadScript::NoFill, 1}},
     {{LoadScript::NoFill, 1}, {LoadScript::NoFill, 1}, {LoadScript::NoFill, 1}},
     2,
     ShowScript::Earned,
     {},
     0,
     0},
    {"SlowLoadInTime",
     {{LoadScript::Fill, 4}},
     {{LoadScript::NoFill, 30}},
     1,
     ShowScript::Earned,
     {true},
     1,
     1},
    {"SlowLoadTooLate",
     {{LoadScript::Fill, 9}},
     {{LoadScript::Fill, 9}},
     1,
     ShowScript::Earned,
     {},
     0,
     0},
};

class RewardedContractTest : public AdsFixture,
                             public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedContractTest, CallsBackAsTheOutcomeSays) {
  const RewardedCase& c = GetParam();
  // The scripts are queued before Build, because the first loads belong to start-up.
  for (const Load& l : c.directLoads) direct->QueueLoad(AdFormat::Rewarded, l.script, l.seconds);
  for (const Load& l : c.mediationLoads)
    mediation->QueueLoad(AdFormat::Rewarded, l.script, l.seconds);
  // Both networks get the same script, so the outcome does not depend on which one shows the ad.
  direct->QueueShow(AdFormat::Rewarded, c.show);
  mediation->QueueShow(AdFormat::Rewarded, c.show);
  Build();
  harness.StepSeconds(c.askAt);
  AskRewarded();
  // Set by the request itself, before it is known whether an ad will come.
  EXPECT_TRUE(AdsManager::isOnShowAd);
  EXPECT_TRUE(heard.empty()) << "nothing is called back inside the request";
  // Long enough for the wait, the ad and the delayed reset of the flag, whichever the row goes
  // through.
  harness.StepSeconds(20);
  EXPECT_EQ(heard, c.heard);
  EXPECT_EQ(EventCount("reward_ads_success"), c.successEvents);
  EXPECT_EQ(direct->Shows(AdFormat::Rewarded), c.directShows);
  EXPECT_FALSE(AdsManager::isOnShowAd) << "every outcome lets other formats show again";
  // Counts requests and not ads: the NoFill row sends it too.
  EXPECT_EQ(AttributionCount(ropefall::AttributionEventName::AF_REWARDED_LOGICGAME), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedContractTest, ::testing::ValuesIn(kRewarded),
                         test::RowName());

// Brackets the one-second delay after the reported close: the flag is still set at 0.9 s and clear
// at 1.1 s. Until then interstitials are refused.
TEST_F(AdsFixture, EarlyCloseClearsTheFlagAfterTheSameDelayAsACompletion) {
  Build();
  LoadAll();
  AskRewarded();
  harness.Step();
  ASSERT_NE(sdk::AdScreen::Current(), nullptr);
  harness.StepSeconds(1);
  sdk::AdScreen::Close();
  harness.Step();  // the network reports the close
  EXPECT_TRUE(AdsManager::isOnShowAd);
  harness.StepSeconds(0.9);
  EXPECT_TRUE(AdsManager::isOnShowAd);
  EXPECT_FALSE(manager->IsInterstitialAvailable());
  harness.StepSeconds(0.2);
  EXPECT_FALSE(AdsManager::isOnShowAd);
  EXPECT_TRUE(heard.empty()) << "closing early grants nothing";
}

TEST_F(AdsFixture, SecondRequestReplacesThePendingCallback) {
  direct->QueueShow(AdFormat::Rewarded, ShowScript::Earned);
  Build();
  LoadAll();
  std::vector<std::string> calls;
  // Calls the network's own object and not the manager, so neither the wait nor the flag takes
  // part.
  directAds->ShowRewardedVideo([&](bool b) { calls.push_back(b ? "first true" : "first false"); },
                               {});
  harness.Step();
  // The ad is on screen, so nothing is ready: the request only replaces the kept callback.
  directAds->ShowRewardedVideo([&](bool b) { calls.push_back(b ? "second true" : "second false"); },
                               {});
  harness.StepSeconds(adstest::kAdSeconds + 1);
  EXPECT_EQ(calls, std::vector<std::string>{"second true"}) << "a replaced callback grants nothing";
}

TEST_F(AdsFixture, SecondRequestThroughTheRulesTakesOverTheNetworksCallback) {
  // Copies the current settings and changes only the fill rate, so times and revenue stay as the
  // fixture set them.
  mediation->SetSettings([&] {
    sdk::AdNetworkSettings s = mediation->Settings();
    s.fillRate = 0;  // only the direct network ever has a rewarded ad
    return s;
  }());
  direct->QueueShow(AdFormat::Rewarded, ShowScript::Earned);
  Build();
  LoadAll();
  std::vector<std::string> calls;
  // who is captured by value because the callback runs long after ask has returned; calls outlives
  // both requests.
  auto ask = [&](const char* who) {
    rules->ShowRewardedVideo(
        [&calls, who](bool b) { calls.push_back(std::string(who) + (b ? " true" : " false")); },
        "revive");
  };
  ask("first");
  harness.Step();
  ASSERT_NE(sdk::AdScreen::Current(), nullptr);
  // Nothing is ready while the first ad runs: the second request waits, the forced reload lands
  // and the network takes the second callback in place of the first; the screen is taken, so
  // that show fails at once.
  ask("second");
  harness.StepSeconds(adstest::kAdSeconds + 2);
  // "second false" is the failed show, and "second true" is the first ad's reward going to the
  // callback that took over. One ad was watched, so one success event is sent.
  EXPECT_EQ(calls, (std::vector<std::string>{"second false", "second true"}))
      << "the replaced callback grants nothing; callers act only on true";
  EXPECT_EQ(EventCount("reward_ads_success"), 1);
}

// Two clocks are at work: the manager's wait and its flag reset use scaled game time, while the
// network loads and plays in real time. A pause therefore stops the manager but not the ad.
TEST_F(AdsFixture, RewardedWaitAndTheFlagResetStandStillWhilePaused) {
  direct->QueueLoad(AdFormat::Rewarded, LoadScript::NoFill, 1);
  direct->QueueLoad(AdFormat::Rewarded, LoadScript::Fill, 8);  // the forced reload: slow
  mediation->QueueLoad(AdFormat::Rewarded, LoadScript::NoFill, 1);
  // Keeps the mediation network busy for 30 seconds, so only the direct network can end the wait.
  mediation->QueueLoad(AdFormat::Rewarded, LoadScript::NoFill, 30);
  direct->QueueShow(AdFormat::Rewarded, ShowScript::Earned);
  Build();
  // Both start-up loads have failed after 1 second, so the request finds nothing ready and has to
  // wait.
  harness.StepSeconds(1.5);
  eng::Time::SetTimeScale(0);
  AskRewarded();
  // Unpaused, the wait would give up after 5 s; the network keeps its own, unscaled time.
  harness.StepSeconds(8 + adstest::kAdSeconds + 1);
  EXPECT_EQ(heard, std::vector<bool>{true});
  harness.StepSeconds(3);
  EXPECT_TRUE(AdsManager::isOnShowAd) << "the reset after the completion counts scaled time";
  eng::Time::SetTimeScale(1);
  // Scaled time runs again, and 1.1 seconds of it pass the one-second reset.
  harness.StepSeconds(1.1);
  EXPECT_FALSE(AdsManager::isOnShowAd);
}

TEST_F(AdsFixture, FirstNetworkAloneMayShowDuringTheFirstTwoSecondsOfTheWait) {
  direct->QueueLoad(AdFormat::Rewarded, LoadScript::NoFill, 1);
  // Enough slow refusals to keep the direct network empty for the whole test, reloads included.
  for (int i = 0; i < 5; ++i) direct->QueueLoad(AdFormat::Rewarded, LoadScript::NoFill, 10);
  mediation->QueueLoad(AdFormat::Rewarded, LoadScript::NoFill, 1);
  mediation->QueueLoad(AdFormat::Rewarded, LoadScript::Fill, 0.5f);  // the forced reload
  Build();
  harness.StepSeconds(1.5);
  ASSERT_FALSE(manager->IsRewardedVideoAvailable());
  AskRewarded();
  harness.StepSeconds(1.0);
  EXPECT_TRUE(mediationAds->IsRewardedVideoAvailable());
  harness.StepSeconds(0.85);
  EXPECT_EQ(mediation->Shows(AdFormat::Rewarded), 0) << "still inside the first network's window";
  harness.StepSeconds(0.2);
  EXPECT_EQ(mediation->Shows(AdFormat::Rewarded), 1);
}

// The first network's two-second window belongs to the wait. When an ad is ready at the request
// there is no wait, so the show is counted without a single step.
TEST_F(AdsFixture, AdReadyOnAnyNetworkAtTheRequestShowsAtOnce) {
  direct->QueueLoad(AdFormat::Rewarded, LoadScript::NoFill, 1);
  Build();
  LoadAll();
  AskRewarded();
  EXPECT_EQ(mediation->Shows(AdFormat::Rewarded), 1);
}

TEST_F(AdsFixture, SuccessEventCarriesThePlaceAndTheOneBasedChapter) {
  // The event's "3" is the 2 given here plus one; it is sent as text, not as a number.
  SetChapters(4, 2);
  direct->QueueShow(AdFormat::Rewarded, ShowScript::Earned);
  Build();
  LoadAll();
  AskRewarded("gate_puzzle");
  harness.StepSeconds(adstest::kAdSeconds + 1);
  const auto events = analytics->EventsNamed("reward_ads_success");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters, (std::vector<sdk::AnalyticsParameter>{
                                      sdk::AnalyticsParameter::Text("where", "gate_puzzle"),
                                      sdk::AnalyticsParameter::Text("chap", "3")}));
}

// The request initialises the manager and then ends: no wait starts, the flag stays clear and the
// rewarded callback hears nothing, not even false. An app-open request differs, since its
// completion runs inside the call and its caller can go on.
TEST_F(AdsFixture, RequestsBeforeInitialisationInitialiseAndAreDropped) {
  eng::GameObject* go = eng::GameObject::Create("Early");
  go->SetActive(false);
  auto* early = go->AddComponent<AdsManager>();
  int appOpenDone = 0;
  early->ShowRewardedVideo([&](bool b) { heard.push_back(b); }, "");
  EXPECT_TRUE(early->IsInitialized());
  EXPECT_FALSE(AdsManager::isOnShowAd);
  auto* other = eng::GameObject::Create("Early2")->AddComponent<AdsManager>();
  other->ShowAppOpenAds([&] { ++appOpenDone; });
  EXPECT_EQ(appOpenDone, 1) << "an app-open request is answered at once";
  EXPECT_TRUE(heard.empty());
}

TEST_F(AdsFixture, NetworksAreOrderedHighestFirstAndShareTheLogger) {
  Build(ropefall::LoggerType::Debug);
  ASSERT_EQ(manager->Networks().size(), 2u);
  EXPECT_EQ(manager->Networks()[0], directAds);
  EXPECT_EQ(manager->Networks()[1], mediationAds);
  // The same logger object is shared, not one made for each network.
  EXPECT_EQ(directAds->Logger(), manager->Logger());
  EXPECT_NE(dynamic_cast<ropefall::DebugLogger*>(manager->Logger().get()), nullptr);
}

TEST_F(AdsFixture, LoggerTypeOutOfRangeLogsAndRunsUnlogged) {
  test::LogCapture log;
  // 7 names no logger type. The manager logs an error, falls back to NoLogger and goes on with its
  // initialisation.
  Build(static_cast<ropefall::LoggerType>(7));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Actual value was 7"), 1);
  EXPECT_NE(dynamic_cast<ropefall::NoLogger*>(manager->Logger().get()), nullptr);
  LoadAll();
  EXPECT_TRUE(manager->IsRewardedVideoAvailable()) << "the networks were still initialised";
}

// --- interstitials
// ---------------------------------------------------------------------------------

TEST_F(AdsFixture, InterstitialSendsItsEventsAndClearsTheFlagASecondAfterItsEnd) {
  direct->QueueShow(AdFormat::Interstitial, ShowScript::Earned);
  Build();
  LoadAll();
  int completed = 0;
  ASSERT_TRUE(manager->IsInterstitialAvailable());
  manager->ShowInterstitial("", [&] { ++completed; });
  EXPECT_TRUE(AdsManager::isOnShowAd);
  // The ad has ended and the completion has run, but less than a second has passed since, so the
  // flag is still set. The further second below clears it.
  harness.StepSeconds(adstest::kAdSeconds + 0.6);
  EXPECT_EQ(completed, 1);
  ASSERT_EQ(EventCount("inter_ads_success"), 1);
  EXPECT_EQ(analytics->EventsNamed("inter_ads_success")[0].parameters,
            std::vector<sdk::AnalyticsParameter>{sdk::AnalyticsParameter::Text("where", "")});
  EXPECT_TRUE(AdsManager::isOnShowAd);
  harness.StepSeconds(1.0);
  EXPECT_FALSE(AdsManager::isOnShowAd);
}

// The flag is normally cleared after an ad ends. A request that shows nothing has no such end, so
// it must not leave the flag set, or other formats would stay blocked.
TEST_F(AdsFixture, InterstitialAskedWithNothingReadyLeavesTheFlagClear) {
  direct->QueueLoad(AdFormat::Interstitial, LoadScript::NoFill, 1);
  mediation->QueueLoad(AdFormat::Interstitial, LoadScript::NoFill, 1);
  Build();
  LoadAll();
  manager->ShowInterstitial("", {});
  EXPECT_FALSE(AdsManager::isOnShowAd);
  EXPECT_EQ(AttributionCount(ropefall::AttributionEventName::AF_INTERS_LOGICGAME), 1)
      << "sent by every request, even one that is dropped";
}

TEST_F(AdsFixture, InterstitialIsRefusedForASecondAfterARewardedCompletion) {
  direct->QueueShow(AdFormat::Rewarded, ShowScript::Earned);
  Build();
  LoadAll();
  AskRewarded();
  harness.StepSeconds(adstest::kAdSeconds + 0.1);  // earned; the ad is still up
  ASSERT_EQ(heard, std::vector<bool>{true});
  // The second counts from the reward, not from the close: 0.9 s after the ad's full time
  // interstitials are still refused, at 1.1 s they are allowed.
  harness.StepSeconds(0.8);
  EXPECT_FALSE(manager->IsInterstitialAvailable());
  harness.StepSeconds(0.2);
  EXPECT_TRUE(manager->IsInterstitialAvailable());
}

// --- remove-ads purchases
// ----------------------------------------------------------------------------

struct RemoveAdsCase {
  const char* name;
  bool all;
  bool inter;
  // Whether an interstitial is available once the ads have loaded; none is shown in this test.
  bool interstitialShows;
  std::vector<bool> rewardedHeard;  // just after the request
  int rewardedShows;
  bool appOpenShows;
};

// Removing interstitials touches only that format. Removing all ads grants the reward without an
// ad and also drops app-open ads and the banner.
const RemoveAdsCase kRemoveAds[] = {
    {"NothingBought", false, false, true, {}, 1, true},
    {"InterstitialsRemoved", false, true, false, {}, 1, true},
    {"AllRemoved", true, false, false, {true}, 0, false},
};

class RemoveAdsTest : public AdsFixture, public ::testing::WithParamInterface<RemoveAdsCase> {};

TEST_P(RemoveAdsTest, Formats) {
  const RemoveAdsCase& c = GetParam();
  // The settings model is a shared instance, so the purchases are in place before the manager is
  // built.
  ropefall::GameSettingsModel::Instance()->IsRemoveAdsAll.SetValue(c.all);
  ropefall::GameSettingsModel::Instance()->IsRemoveAdsInter.SetValue(c.inter);
  direct->SetDefaultShow(ShowScript::Earned);
  mediation->SetDefaultShow(ShowScript::Earned);
  Build();
  LoadAll();

  EXPECT_EQ(manager->IsInterstitialAvailable(), c.interstitialShows);
  AskRewarded();
  // Compared before any step: with all ads removed, true arrives inside the request, while the
  // other rows have heard nothing yet.
  EXPECT_EQ(heard, c.rewardedHeard);
  // Lets the rewarded ad end and the one-second flag reset pass, so that the app-open request
  // below is not blocked by it.
  harness.StepSeconds(adstest::kAdSeconds + 2);
  // Adds up both networks, since the row does not say which one shows the ad.
  EXPECT_EQ(direct->Shows(AdFormat::Rewarded) + mediation->Shows(AdFormat::Rewarded),
            c.rewardedShows);
  EXPECT_EQ(EventCount("reward_ads_success"), c.rewardedShows) << "no success event without an ad";

  int appOpenDone = 0;
  manager->ShowAppOpenAds([&] { ++appOpenDone; });
  if (!c.appOpenShows) {
    EXPECT_EQ(appOpenDone, 1) << "the completion is still called";
  }
  harness.StepSeconds(adstest::kAdSeconds + 2);
  EXPECT_EQ(direct->Shows(AdFormat::AppOpen), c.appOpenShows ? 1 : 0);
  // Checked again after the ad's time, so the completion runs once in every row, whether or not an
  // ad was shown.
  EXPECT_EQ(appOpenDone, 1);

  manager->ShowBanner();
  harness.Step();
  EXPECT_EQ(mediation->IsVisible(AdFormat::Banner, "med_banner"), !c.all);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveAdsTest, ::testing::ValuesIn(kRemoveAds), test::RowName());

// No step lies between the purchase and the check: the manager reacts to the value change itself,
// not in a later frame.
TEST_F(AdsFixture, BuyingRemoveAllHidesTheBanner) {
  Build();
  LoadAll();
  manager->ShowBanner();
  harness.Step();
  ASSERT_TRUE(mediation->IsVisible(AdFormat::Banner, "med_banner"));
  ropefall::GameSettingsModel::Instance()->IsRemoveAdsAll.SetValue(true);
  EXPECT_FALSE(mediation->IsVisible(AdFormat::Banner, "med_banner"));
}

TEST_F(AdsFixture, PaidImpressionsReachAnalyticsAndAttribution) {
  direct->QueueShow(AdFormat::Rewarded, ShowScript::Earned);
  Build();
  LoadAll();
  AskRewarded();
  // The ad is still playing. Revenue is reported when it is displayed, so the impression does not
  // wait for the reward or the close.
  harness.StepSeconds(1);
  const auto impressions = analytics->EventsNamed("ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  // Parameters are checked by position, so a new one put before the value would break the next
  // check.
  EXPECT_EQ(impressions[0].parameters[0],
            sdk::AnalyticsParameter::Text("ad_platform", adstest::kDirect));
  // The value is sent in whole dollars, not in millionths.
  EXPECT_EQ(impressions[0].parameters[4], sdk::AnalyticsParameter::Double("value", 0.002));
  ASSERT_EQ(attribution->Revenues().size(), 1u);
  EXPECT_EQ(attribution->Revenues()[0].monetizationNetwork, "testdirect");
  EXPECT_EQ(attribution->Revenues()[0].additionalParameters.back().second, "USD");
}

}  // namespace
