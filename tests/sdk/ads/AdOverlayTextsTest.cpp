/*
 * Checks the wording laid over a running test ad: a ShownAd is filled by hand, turned into texts
 * by AdOverlayTexts::Of, and compared word for word. The format picks the title and the kind of
 * countdown, while the time left or the earned reward picks what the countdown says.
 */
#include "sdk/ads/AdOverlayTexts.h"

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

namespace {

using sdk::AdFormat;

// The countdown shows whole seconds, rounded up: 15 - 3.8 = 11.2 reads as 12, and the last 0.01 s
// still reads as 1. Past the end, at 16 s, the text changes to "Ad over" and no negative number
// appears.
struct TextCase {
  const char* name;
  AdFormat format;
  float elapsed;
  bool earned;
  const char* title;
  const char* countdown;
};

// Every ad of the table runs 15 s.
const TextCase kTexts[] = {
    {"RewardedAtStart", AdFormat::Rewarded, 0, false, "Rewarded ad", "Reward in 15 s"},
    {"RewardedRoundsUp", AdFormat::Rewarded, 3.8f, false, "Rewarded ad", "Reward in 12 s"},
    {"RewardedLastFraction", AdFormat::Rewarded, 14.99f, false, "Rewarded ad", "Reward in 1 s"},
    {"RewardedEarned", AdFormat::Rewarded, 15, true, "Rewarded ad", "Reward earned"},
    {"Interstitial", AdFormat::Interstitial, 10, false, "Interstitial ad", "Ends in 5 s"},
    {"InterstitialOver", AdFormat::Interstitial, 16, false, "Interstitial ad", "Ad over"},
    {"AppOpen", AdFormat::AppOpen, 0, false, "App-open ad", "Ends in 15 s"},
};

class AdOverlayTextsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AdOverlayTextsTest, Of) {
  const TextCase& c = GetParam();
  sdk::ShownAd ad;
  ad.networkName = "SandboxDirect";
  ad.format = c.format;
  ad.duration = 15;
  ad.elapsed = c.elapsed;
  // Set from the table and not worked out from the elapsed time.
  ad.rewardEarned = c.earned;
  const sdk::AdOverlayTexts t = sdk::AdOverlayTexts::Of(ad);
  EXPECT_EQ(t.title, c.title);
  EXPECT_EQ(t.countdown, c.countdown);
  EXPECT_EQ(t.network, "SandboxDirect test ad");
  EXPECT_EQ(t.close, "Close");
}

INSTANTIATE_TEST_SUITE_P(Cases, AdOverlayTextsTest, ::testing::ValuesIn(kTexts), test::RowName());

}  // namespace
