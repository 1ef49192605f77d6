/*
 * Drives a scripted ad network frame by frame and checks what it reports for loads, shows, banners
 * and destroyed ads. The fixture initialises one network and steps a frame before each test body;
 * LoadOne then loads an ad for Show to use, and Heard turns the show callbacks into one ordered
 * list of texts. Outcomes come from queued scripts or from the rates in the settings. Callbacks
 * arrive in later harness steps, never inside the call, so the order is queue, load or show, step,
 * then check.
 */
#include "sdk/ads/SandboxAdNetwork.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "sdk/ads/AdScreen.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using sdk::AdFormat;
using sdk::AdScreen;
using sdk::SandboxAdNetwork;
using LoadScript = SandboxAdNetwork::LoadScript;
using ShowScript = SandboxAdNetwork::ShowScript;

sdk::AdNetworkSettings Settings() {
  sdk::AdNetworkSettings s;
  s.loadSeconds = 1;
  s.adSeconds[static_cast<int>(AdFormat::Rewarded)] = 3;
  s.adSeconds[static_cast<int>(AdFormat::Interstitial)] = 2;
  // Reported in millionths of the currency: 0.004 * 1,000,000 gives the "paid 4000 USD" the tables
  // expect.
  s.revenueUsd = 0.004;
  return s;
}

// Everything one show reported, in order.
struct Heard {
  std::vector<std::string> events;
  // The callbacks hold a pointer to this object, so it must stay alive and in place while the
  // network can still report.
  sdk::AdShowCallbacks Callbacks() {
    sdk::AdShowCallbacks c;
    c.onDisplayed = [this] { events.push_back("displayed"); };
    c.onDisplayFailed = [this](const std::string& e) { events.push_back("failed: " + e); };
    c.onRewardEarned = [this] { events.push_back("reward"); };
    c.onHidden = [this] { events.push_back("hidden"); };
    c.onPaid = [this](const sdk::AdRevenueInfo& info) {
      events.push_back("paid " + std::to_string(info.valueMicros) + " " + info.currency);
    };
    return c;
  }
};

class SandboxAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    net.Initialize({});
    // Initialisation completes in a later frame; without this step the test bodies would start on
    // an uninitialised network.
    harness.Step();
  }
  // Loads one ad of `format` and steps until it answers.
  bool LoadOne(AdFormat format) {
    bool answered = false, loaded = false;
    // The callback writes to locals by reference, so it has to run before this method returns.
    // loaded starts false, so only an answer with ok set can make the result true.
    net.Load(format, "unit", [&](bool ok, const std::string&) {
      answered = true;
      loaded = ok;
    });
    harness.StepUntil([&] { return answered; });
    return loaded;
  }

  // Members are destroyed in reverse order, so the network is gone before the harness that steps
  // it.
  test::Harness harness;
  SandboxAdNetwork net{"TestNet", Settings()};
};

TEST_F(SandboxAdNetworkTest, InitialisesInALaterFrame) {
  // Uses its own network because the fixture has already initialised net.
  SandboxAdNetwork fresh("Fresh", Settings());
  int called = 0;
  fresh.Initialize([&] { ++called; });
  EXPECT_FALSE(fresh.IsInitialized());
  harness.Step();
  EXPECT_TRUE(fresh.IsInitialized());
  EXPECT_EQ(called, 1);
}

// One scripted load. loaded is both the flag the callback must get and what IsReady must return
// afterwards.
struct LoadCase {
  const char* name;
  LoadScript script;
  float seconds;  // scripted load time
  bool loaded;
  const char* error;
};

// SlowFill takes 8 seconds where the settings say 1, which shows that a scripted time wins over
// loadSeconds.
const LoadCase kLoads[] = {
    {"Fill", LoadScript::Fill, 1, true, ""},
    {"NoFill", LoadScript::NoFill, 1, false, SandboxAdNetwork::kNoFillMessage},
    {"Error", LoadScript::Error, 1, false, SandboxAdNetwork::kErrorMessage},
    {"SlowFill", LoadScript::Fill, 8, true, ""},
};

class SandboxAdLoadTest : public SandboxAdNetworkTest,
                          public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SandboxAdLoadTest, AnswersAfterItsLoadTime) {
  const LoadCase& c = GetParam();
  net.QueueLoad(AdFormat::Rewarded, c.script, c.seconds);
  int answers = 0;
  bool loaded = false;
  std::string error = "unset";
  net.Load(AdFormat::Rewarded, "unit", [&](bool ok, const std::string& e) {
    ++answers;
    loaded = ok;
    error = e;
  });
  // Brackets the answer: a 1-second load must still be pending at 0.9 s and answered by 1.1 s, the
  // 8-second one between 7.9 s and 8.1 s.
  harness.StepSeconds(c.seconds - 0.1);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(net.PendingLoads(), 1);
  harness.StepSeconds(0.2);
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(loaded, c.loaded);
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(net.IsReady(AdFormat::Rewarded, "unit"), c.loaded);
  // Readiness belongs to a format and unit together, so a fill for one unit says nothing about
  // another.
  EXPECT_FALSE(net.IsReady(AdFormat::Rewarded, "other unit"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SandboxAdLoadTest, ::testing::ValuesIn(kLoads), test::RowName());

// Rates of 0 and 1 leave nothing to chance. Each settings object starts from Settings(), so the
// zero fill rate does not carry over into the failure case.
TEST_F(SandboxAdNetworkTest, LoadsFollowTheRatesWhenUnscripted) {
  sdk::AdNetworkSettings never = Settings();
  never.fillRate = 0;
  net.SetSettings(never);
  EXPECT_FALSE(LoadOne(AdFormat::Interstitial));
  sdk::AdNetworkSettings failing = Settings();
  failing.failureRate = 1;
  net.SetSettings(failing);
  EXPECT_FALSE(LoadOne(AdFormat::Interstitial));
  net.SetSettings(Settings());
  EXPECT_TRUE(LoadOne(AdFormat::Interstitial));
}

TEST_F(SandboxAdNetworkTest, UnservedFormatNeverLoads) {
  sdk::AdNetworkSettings s = Settings();
  // Limits the network to the listed formats; the other tests leave the list at its default and
  // load banners and interstitials too.
  s.formats = {AdFormat::Rewarded};
  net.SetSettings(s);
  EXPECT_FALSE(LoadOne(AdFormat::Banner));
}

struct ShowCase {
  const char* name;
  ShowScript script;
  std::vector<std::string> events;
};

// Payment follows the display directly, so an ad closed early has still paid and lacks only the
// reward. A failed show neither displays nor pays.
const ShowCase kShows[] = {
    {"Earned", ShowScript::Earned, {"displayed", "paid 4000 USD", "reward", "hidden"}},
    {"ClosedEarly", ShowScript::ClosedEarly, {"displayed", "paid 4000 USD", "hidden"}},
    {"FailedToShow", ShowScript::FailedToShow, {"failed: The ad could not be shown"}},
};

class SandboxAdShowTest : public SandboxAdNetworkTest,
                          public ::testing::WithParamInterface<ShowCase> {};

TEST_P(SandboxAdShowTest, ReportsAsScripted) {
  const ShowCase& c = GetParam();
  ASSERT_TRUE(LoadOne(AdFormat::Rewarded));
  net.QueueShow(AdFormat::Rewarded, c.script);
  Heard heard;
  // True means only that the request was accepted; the FailedToShow row gets true here as well and
  // hears of the failure through its callback.
  ASSERT_TRUE(net.Show(AdFormat::Rewarded, "unit", "revive", heard.Callbacks()));
  EXPECT_TRUE(heard.events.empty()) << "nothing is reported inside the call";
  EXPECT_FALSE(net.IsReady(AdFormat::Rewarded, "unit")) << "a shown ad is used up";
  // Covers the 3-second ad and its end. Nothing here calls AdScreen::Close, so a scripted ad has
  // to leave the screen by itself.
  harness.StepSeconds(5);
  EXPECT_EQ(heard.events, c.events);
  EXPECT_EQ(AdScreen::Current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SandboxAdShowTest, ::testing::ValuesIn(kShows), test::RowName());

// No show script is queued, so this ad behaves as for a player: it stays up until AdScreen::Close.
TEST_F(SandboxAdNetworkTest, ShownAdCountsDownUntilThePlayerClosesIt) {
  ASSERT_TRUE(LoadOne(AdFormat::Rewarded));
  Heard heard;
  ASSERT_TRUE(net.Show(AdFormat::Rewarded, "unit", "", heard.Callbacks()));
  harness.Step();
  // The pointer is kept across steps to prove that the same ad stays up; it must not be read after
  // Close.
  const sdk::ShownAd* ad = AdScreen::Current();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->networkName, "TestNet");
  EXPECT_FLOAT_EQ(ad->duration, 3);
  harness.StepSeconds(1);
  EXPECT_NEAR(ad->Remaining(), 2, 0.05);
  EXPECT_FALSE(ad->rewardEarned);
  // Paused game time does not stop an ad.
  eng::Time::SetTimeScale(0);
  // 1 + 2.5 = 3.5 seconds of ad time pass the 3-second duration although the game clock stands
  // still.
  harness.StepSeconds(2.5);
  EXPECT_TRUE(ad->rewardEarned);
  EXPECT_EQ(heard.events.back(), "reward");
  harness.StepSeconds(10);
  EXPECT_EQ(AdScreen::Current(), ad) << "a finished ad waits for its close button";
  AdScreen::Close();
  EXPECT_EQ(AdScreen::Current(), nullptr);
  EXPECT_EQ(heard.events.back(), "reward") << "hidden is reported in the next frame";
  harness.Step();
  EXPECT_EQ(heard.events.back(), "hidden");
  // The time scale is static, so it is put back for whatever runs next.
  eng::Time::SetTimeScale(1);
}

// Both ads are loaded and asked for in the same frame, so the refusal comes from the occupied
// screen and not from a missing ad.
TEST_F(SandboxAdNetworkTest, SecondFullScreenAdCannotTakeTheScreen) {
  ASSERT_TRUE(LoadOne(AdFormat::Rewarded));
  ASSERT_TRUE(LoadOne(AdFormat::Interstitial));
  Heard first, second;
  net.Show(AdFormat::Rewarded, "unit", "", first.Callbacks());
  net.Show(AdFormat::Interstitial, "unit", "", second.Callbacks());
  harness.Step(2);
  EXPECT_EQ(second.events, std::vector<std::string>{"failed: Another ad is on the screen"});
  EXPECT_EQ(first.events.front(), "displayed");
}

// A false return also means silence: the callbacks are dropped and not even a failure is reported.
TEST_F(SandboxAdNetworkTest, NothingReadyShowsNothing) {
  Heard heard;
  EXPECT_FALSE(net.Show(AdFormat::Interstitial, "unit", "", heard.Callbacks()));
  harness.Step(2);
  EXPECT_TRUE(heard.events.empty());
}

// Unlike a full-screen ad, a banner is not used up by Show. Hide only takes it off the screen, and
// it stays ready until Destroy unloads it.
TEST_F(SandboxAdNetworkTest, BannerStaysLoadedWhileShownAndHidden) {
  ASSERT_TRUE(LoadOne(AdFormat::Banner));
  Heard heard;
  ASSERT_TRUE(net.Show(AdFormat::Banner, "unit", "", heard.Callbacks()));
  harness.Step();
  EXPECT_TRUE(net.IsVisible(AdFormat::Banner, "unit"));
  EXPECT_EQ(heard.events, (std::vector<std::string>{"displayed", "paid 4000 USD"}));
  net.Hide(AdFormat::Banner, "unit");
  EXPECT_FALSE(net.IsVisible(AdFormat::Banner, "unit"));
  EXPECT_TRUE(net.IsReady(AdFormat::Banner, "unit"));
  net.Destroy(AdFormat::Banner, "unit");
  EXPECT_FALSE(net.IsReady(AdFormat::Banner, "unit"));
}

TEST_F(SandboxAdNetworkTest, DestroyedAdIsNotBroughtBackByALateLoad) {
  net.Load(AdFormat::Interstitial, "unit", {});
  net.Destroy(AdFormat::Interstitial, "unit");
  // The load would land after 1 second; stepping 2 goes past that moment, so a pending load that
  // ignored Destroy would show up.
  harness.StepSeconds(2);
  EXPECT_FALSE(net.IsReady(AdFormat::Interstitial, "unit"));
}

TEST_F(SandboxAdNetworkTest, ReplacedNetworkAnswersNothing) {
  auto gone = std::make_unique<SandboxAdNetwork>("Gone", Settings());
  gone->Initialize({});
  // Initialised first, so that the silence below comes from the destruction and not from a network
  // that never started.
  harness.Step();
  int answers = 0;
  gone->Load(AdFormat::Rewarded, "unit", [&](bool, const std::string&) { ++answers; });
  // Destroys the network while its 1-second load is pending; the callback must go with it.
  gone.reset();
  harness.StepSeconds(2);
  EXPECT_EQ(answers, 0);
}

}  // namespace
