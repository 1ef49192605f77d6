// The ad rules over a fake clock: the interstitial cooldown, the chapter gate, the launch count
// of the app-open ad, and what the rules send.

#include "services/ads/AdsRules.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/settings/GameSettingsModel.h"
#include "engine/core/Time.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "sdk/ads/AdScreen.h"
#include "services/ads/AdsGameData.h"
#include "services/remoteconfig/RemoteConfigService.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/RowNames.h"

namespace {

using adstest::AdsFixture;
using ropefall::AdsGameData;
using ropefall::AdsManager;
using ropefall::RemoteConfigService;
using sdk::AdFormat;
using ShowScript = sdk::SandboxAdNetwork::ShowScript;

// --- the cooldown
// ---------------------------------------------------------------------------------

struct CooldownCase {
  const char* name;
  int frames;  // updates after the first frame, at dt 0.1 s
  float timeScale;
  // Seconds left on the interstitial cooldown, which starts at 180 in these rows.
  float remaining;
};

// The counter moves only on every fifth update and then takes off five frames' worth of scaled
// time. Build() is frame 1, so 3 more frames end at frame 4 with 180 untouched, while 4 more reach
// frame 5 and take off 5 x 0.1 = 0.5. Nine more reach frame 10 after two steps: 180 - 2 x 0.5 =
// 179 at full speed, 180 - 2 x 0.25 = 179.5 at half speed.
const CooldownCase kCooldown[] = {
    {"StartsFull", 0, 1, 180},
    {"FourthFrameNotYet", 3, 1, 180},
    {"FifthFrameStepsFiveFrames", 4, 1, 179.5f},
    {"TenthFrame", 9, 1, 179},
    {"PausedStandsStill", 20, 0, 180},
    {"HalfSpeed", 9, 0.5f, 179.5f},
};

class CooldownTest : public AdsFixture, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(CooldownTest, StepsEveryFifthFrame) {
  const CooldownCase& c = GetParam();
  harness.SetDt(0.1f);
  Build();  // its first frame: Start, then the first update (frame 1)
  // Set only after Build(), so the row's scale applies just to the frames counted in the row.
  eng::Time::SetTimeScale(c.timeScale);
  harness.Step(c.frames);
  eng::Time::SetTimeScale(1);
  EXPECT_NEAR(rules->InterTimeCounter(), c.remaining, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, CooldownTest, ::testing::ValuesIn(kCooldown), test::RowName());

TEST_F(AdsFixture, CooldownRunsOutAfterTheCappingTimeOfUnpausedPlay) {
  RemoteConfigService::Instance()->Show_inter_capping_time = 3;
  // Chapter 2 already opens the chapter gate, so the cooldown alone decides the answers below.
  SetChapters(2, 0);
  Build();
  EXPECT_FALSE(rules->IsCanShowInterAd());
  eng::Time::SetTimeScale(0);
  harness.StepSeconds(10);
  EXPECT_FALSE(rules->IsCanShowInterAd());
  eng::Time::SetTimeScale(1);
  // The ten paused seconds took nothing off, so the full 3 are still to run; the extra 0.1 s
  // leaves room for the counter moving in steps of five frames.
  harness.StepSeconds(3.1);
  EXPECT_TRUE(rules->IsCanShowInterAd());
}

// --- the chapter gate
// -----------------------------------------------------------------------------

struct GateCase {
  const char* name;
  int startChapter;  // Chap_start_show_inter
  int maxChapter;    // playerMaxLevelCampaign
  bool cooled;
  bool canShow;
};

// maxChapter counts from zero and startChapter from one, so the gate opens once maxChapter + 1
// reaches startChapter: 2 + 1 = 3 passes, 1 + 1 = 2 does not. The row with cooled false gets
// through the gate and is refused by the cooldown alone.
const GateCase kGate[] = {
    {"SecondChapterReachedIsTooEarly", 3, 1, true, false},
    {"ThirdChapterReached", 3, 2, true, true},
    {"CooldownStillRunning", 3, 2, false, false},
    {"FromTheFirstChapter", 1, 0, true, true},
    {"RemoteRaisedTheGate", 5, 3, true, false},
};

class ChapterGateTest : public AdsFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ChapterGateTest, IsCanShowInterAd) {
  const GateCase& c = GetParam();
  // A capping time of 0 means the cooldown is over from the start, while 180 keeps it running. It
  // must be set before Build(), which starts the counter.
  RemoteConfigService::Instance()->Show_inter_capping_time = c.cooled ? 0 : 180;
  RemoteConfigService::Instance()->Chap_start_show_inter = c.startChapter;
  SetChapters(c.maxChapter, 0);
  Build();
  EXPECT_EQ(rules->IsCanShowInterAd(), c.canShow);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterGateTest, ::testing::ValuesIn(kGate), test::RowName());

TEST_F(AdsFixture, InterstitialRestartsTheCooldownWithTheCurrentCappingTime) {
  RemoteConfigService::Instance()->Show_inter_capping_time = 0;
  SetChapters(2, 2);
  direct->QueueShow(AdFormat::Interstitial, ShowScript::Earned);
  Build();
  LoadAll();
  // The counter started from 0 in Build(), so a reading near 60 after the ad shows that the
  // capping time is read again at the restart and not kept from start-up.
  RemoteConfigService::Instance()->Show_inter_capping_time = 60;  // a fetch landed meanwhile
  rules->ShowInterstitial("");
  EXPECT_EQ(direct->Shows(AdFormat::Interstitial), 1);
  harness.StepSeconds(adstest::kAdSeconds + 0.6);
  EXPECT_NEAR(rules->InterTimeCounter(), 60, 0.5);
  EXPECT_FALSE(rules->IsCanShowInterAd());
  // The restarted cooldown refuses this request, so the show count stays at 1.
  rules->ShowInterstitial("");
  EXPECT_EQ(direct->Shows(AdFormat::Interstitial), 1);
}

// --- the app-open launch rule
// ----------------------------------------------------------------------

struct LaunchCase {
  const char* name;
  std::optional<int> storedCount;  // none: first launch
  int showAfter;                   // Show_AOA_time_ingame
  bool shows;
};

// A missing count reads as 1, and the ad shows once the count is at least showAfter: 1 against 2
// refuses, 2 against 2 shows, 2 against 3 refuses.
const LaunchCase kLaunch[] = {
    {"FirstLaunch", std::nullopt, 2, false},
    {"SecondLaunch", 2, 2, true},
    {"ManyLaunches", 9, 2, true},
    {"RemoteAsksForMore", 2, 3, false},
};

class LaunchRuleTest : public AdsFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchRuleTest, ShowAppOpenAds) {
  const LaunchCase& c = GetParam();
  if (c.storedCount)
    ropefall::LocalStorageUtils::SetInt(ropefall::AdsRules::KeyLoginCount, *c.storedCount);
  RemoteConfigService::Instance()->Show_AOA_time_ingame = c.showAfter;
  Build();
  LoadAll();
  int completed = 0, failed = 0;
  // Start-up's order: ask, then count the launch.
  rules->ShowAppOpenAds([&] { ++completed; }, [&] { ++failed; });
  // Counting before asking would turn the first launch's 1 into 2 and let the ad through.
  rules->SetLoginCount(rules->loginCount() + 1);
  EXPECT_EQ(rules->loginCount(), c.storedCount.value_or(1) + 1);
  // A refusal is reported before ShowAppOpenAds returns; no frame has been stepped since the call.
  EXPECT_EQ(failed, c.shows ? 0 : 1);
  harness.StepSeconds(adstest::kAdSeconds + 2);
  if (c.shows) sdk::AdScreen::Close();
  harness.Step(2);
  EXPECT_EQ(direct->Shows(AdFormat::AppOpen), c.shows ? 1 : 0);
  EXPECT_EQ(completed, c.shows ? 1 : 0);
  const auto sent = analytics->EventsNamed("watch_ads_mode_boss");
  ASSERT_EQ(sent.size(), 1u) << "sent by every call, before any test";
  EXPECT_EQ(sent[0].parameters, std::vector<sdk::AnalyticsParameter>{
                                    sdk::AnalyticsParameter::Text("type", "ads_inter")});
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchRuleTest, ::testing::ValuesIn(kLaunch), test::RowName());

// A refused request is the one that reports failure at once, so this is where a missing callback
// would first be reached.
TEST_F(AdsFixture, EmptyAppOpenCallbacksAreSkipped) {
  Build();
  rules->ShowAppOpenAds();  // first launch, no callbacks: nothing to call
  EXPECT_EQ(EventCount("watch_ads_mode_boss"), 1);
}

TEST_F(AdsFixture, BannerRuleReadsTheRemoteSwitchAndTheChapter) {
  Build();
  // Chapters and the switch change after Build() with no frame stepped, so the rule has to read
  // both afresh on each call.
  SetChapters(1, 0);
  EXPECT_FALSE(rules->IsCanShowBannerAd());
  SetChapters(2, 0);
  EXPECT_TRUE(rules->IsCanShowBannerAd());
  RemoteConfigService::Instance()->Show_banner = false;
  EXPECT_FALSE(rules->IsCanShowBannerAd());
}

TEST_F(AdsFixture, RewardedInABossFightIsReportedWhetherOrNotAnAdShows) {
  AdsGameData::SetBossBattleProbe([] { return true; });
  Build();
  AskRewarded("fight_boss_battle");  // nothing loaded yet
  const auto sent = analytics->EventsNamed("watch_ads_mode_boss");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameters, std::vector<sdk::AnalyticsParameter>{
                                    sdk::AnalyticsParameter::Text("type", "ads_rewarded")});
  // With the probe cleared the same request counts as outside a boss fight, so the event total
  // stays at 1.
  AdsGameData::SetBossBattleProbe({});
  AskRewarded();
  EXPECT_EQ(EventCount("watch_ads_mode_boss"), 1);
}

}  // namespace
