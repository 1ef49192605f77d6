/*
 * Checks how a stored ad flag moves between its cached value, the preference store and its change
 * callback. SetValue updates all three, AddValueWithoutDispatch touches the cache alone, and
 * Dispatch then announces what the cache holds. The first read fills the cache, so later writes to
 * the store go unseen by that object.
 */
#include "services/ads/AdsSettingVar.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::AdsBooleanVar;

TEST(AdsBooleanVarTest, StoresPlainIntegersAndCallsBack) {
  test::Harness harness;
  eng::PreferenceStore& store = eng::Engine::Get().Store();
  AdsBooleanVar shown("CMDShown", false);
  std::vector<bool> heard;
  shown.onValueChange = [&](bool v) { heard.push_back(v); };
  EXPECT_FALSE(shown.Value());
  shown.SetValue(true);
  EXPECT_EQ(store.GetString("CMDShown"), "1") << "plain, not encrypted";
  shown.SetValue(false);
  EXPECT_EQ(store.GetString("CMDShown"), "0");
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));

  shown.AddValueWithoutDispatch(true);
  EXPECT_TRUE(shown.Value());
  EXPECT_EQ(store.GetString("CMDShown"), "0") << "the cache only";
  // The last value heard was false, so a true at the back can only come from this Dispatch().
  shown.Dispatch();
  EXPECT_EQ(heard.back(), true);
}

TEST(AdsBooleanVarTest, TrueOnlyForOneAndLoadedOnce) {
  test::Harness harness;
  eng::PreferenceStore& store = eng::Engine::Get().Store();
  // The default is true, so a false here shows that a stored 2 counts as false and does not fall
  // back to the default.
  store.SetInt("flag", 2);
  AdsBooleanVar flag("flag", true);
  EXPECT_FALSE(flag.Value());
  store.SetInt("flag", 1);
  EXPECT_FALSE(flag.Value()) << "cached after the first read";
  AdsBooleanVar missing("missing", true);
  EXPECT_TRUE(missing.Value()) << "the default when nothing is stored";
}

TEST(AdsSettingsTest, PlainCopiesOfTheRemoveAdsKeys) {
  test::Harness harness;
  EXPECT_EQ(ropefall::AdsSettings::IsRemoveAdsInter().key, "rm_a_key");
  EXPECT_EQ(ropefall::AdsSettings::IsRemoveAdsAll().key, "rm_a_key_all");
  EXPECT_FALSE(ropefall::AdsSettings::IsRemoveAdsAll().defaultValue);
}

}  // namespace
