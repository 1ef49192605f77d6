/*
 * Checks that each game setting is tied to the right storage key and default, and that reads and
 * writes go through one cached value. A table runs the same two tests over the on/off settings:
 * one starts from empty storage and writes, the other starts from a stored value. The remaining
 * tests cover the audio switches shared with AudioSettings, the speed number and the key
 * constants. A fresh harness is set up before the settings instance is fetched.
 */
#include "data/settings/GameSettingsModel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/settings/Constant.h"
#include "foundation/audio/AudioSettings.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::BooleanVar;
using ropefall::GameSettingsModel;
using ropefall::LocalStorageUtils;

// The flag is reached through a plain function pointer, because the table is built before a test
// has a settings instance to point into. Lambdas without captures convert to it.
struct FlagCase {
  const char* name;
  BooleanVar& (*flag)(GameSettingsModel&);
  const char* key;
  bool byDefault;
};

class GameSettingsFlags : public ::testing::TestWithParam<FlagCase> {
 protected:
  test::Harness h;
};

// Covers the life of a flag from empty storage: the default is answered without being written, so
// the key is still missing after the first read. A write then reaches storage and the listeners at
// once.
TEST_P(GameSettingsFlags, LoadLazilyWriteThroughAndSignal) {
  const FlagCase& c = GetParam();
  BooleanVar& flag = c.flag(*GameSettingsModel::Instance());
  EXPECT_EQ(flag.Key(), c.key);
  EXPECT_EQ(flag.Value(), c.byDefault);
  EXPECT_FALSE(LocalStorageUtils::HasKey(c.key));

  struct Seen {
    std::vector<bool> values;
    void On(bool v) { values.push_back(v); }
  } seen;
  // The listener joins after the first read, so the list below holds what the two writes signalled
  // and nothing earlier.
  flag.onValueChange.AddListener(&seen, &Seen::On);
  flag.SetValue(!c.byDefault);
  flag.SetValue(!c.byDefault);  // the same value is stored and signalled again
  EXPECT_EQ(seen.values, (std::vector<bool>{!c.byDefault, !c.byDefault}));
  EXPECT_EQ(LocalStorageUtils::GetBoolean(c.key, c.byDefault), !c.byDefault);
}

// The stored value is the opposite of the default, so a flag that ignored storage would fail at
// the first check. After that read the cache answers, and direct writes to the key go unnoticed.
TEST_P(GameSettingsFlags, AStoredValueIsReadOnce) {
  const FlagCase& c = GetParam();
  LocalStorageUtils::SetBoolean(c.key, !c.byDefault);
  BooleanVar& flag = c.flag(*GameSettingsModel::Instance());
  EXPECT_EQ(flag.Value(), !c.byDefault);
  LocalStorageUtils::SetBoolean(c.key, c.byDefault);  // behind its back: not seen
  EXPECT_EQ(flag.Value(), !c.byDefault);
}

// The keys are spelled out as literals because players' saves are found by them: renaming one
// would make a stored choice read as its default.
INSTANTIATE_TEST_SUITE_P(
    Table, GameSettingsFlags,
    ::testing::Values(
        FlagCase{"Sound", [](GameSettingsModel& m) -> BooleanVar& { return m.isSoundOn; }, "sk",
                 true},
        FlagCase{"Music", [](GameSettingsModel& m) -> BooleanVar& { return m.isMusicOn; }, "mk",
                 true},
        FlagCase{"Vibrate", [](GameSettingsModel& m) -> BooleanVar& { return m.isVibrateOn; },
                 "vik", true},
        FlagCase{"RemoveAdsInter",
                 [](GameSettingsModel& m) -> BooleanVar& { return m.IsRemoveAdsInter; }, "rm_a_key",
                 false},
        FlagCase{"RemoveAdsAll",
                 [](GameSettingsModel& m) -> BooleanVar& { return m.IsRemoveAdsAll; },
                 "rm_a_key_all", false},
        FlagCase{"BoughtSpeedUp",
                 [](GameSettingsModel& m) -> BooleanVar& { return m.boughtSpeedUp; }, "b_speed_up",
                 false},
        FlagCase{"StarterPack",
                 [](GameSettingsModel& m) -> BooleanVar& { return m.boughtStarterPack; },
                 "key_starter_pack", false},
        FlagCase{"HeroKingPack",
                 [](GameSettingsModel& m) -> BooleanVar& { return m.boughtHeroKingPack; },
                 "key_hero_king_pack", false},
        FlagCase{"RateUs", [](GameSettingsModel& m) -> BooleanVar& { return m.rateUs; },
                 "p_rate_us", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares addresses, not values. Two objects on the same key would each keep a cache, and a
// change through one would stay hidden from the other once both had been read.
TEST(GameSettings, TheAudioSwitchesAreTheAudioSettingsOwnObjects) {
  test::Harness h;
  GameSettingsModel* settings = GameSettingsModel::Instance();
  ropefall::AudioSettings* audio = ropefall::AudioSettings::Instance();
  EXPECT_EQ(&settings->isSoundOn, &audio->isSoundOn);
  EXPECT_EQ(&settings->isMusicOn, &audio->isMusicOn);
  EXPECT_EQ(&settings->isVibrateOn, &audio->isVibrateOn);
  // One cache per key: a write through either name is seen by the other.
  settings->isMusicOn.SetValue(false);
  EXPECT_FALSE(audio->isMusicOn.Value());
}

TEST(GameSettings, TheBaseSpeedDefaultsTo1Point3) {
  test::Harness h;
  ropefall::FloatVar& speed = GameSettingsModel::Instance()->gameUnlockSpeedUp;
  EXPECT_EQ(speed.Key(), "e_s_up");
  EXPECT_FLOAT_EQ(speed.Value(), 1.3f);
  // The write is read back from storage under the literal key, so it is shown to have left the
  // cache.
  speed.SetValue(2);
  EXPECT_FLOAT_EQ(LocalStorageUtils::GetFloat("e_s_up"), 2);
}

// The same keys exist both in the settings and as constants; this keeps the two from drifting
// apart.
TEST(GameSettings, TheConstantsNameTheSettingsKeys) {
  test::Harness h;
  GameSettingsModel* s = GameSettingsModel::Instance();
  EXPECT_EQ(s->IsRemoveAdsInter.Key(), ropefall::Constant::REMOVE_ADS_INTER);
  EXPECT_EQ(s->IsRemoveAdsAll.Key(), ropefall::Constant::REMOVE_ADS_ALL);
  EXPECT_EQ(s->gameUnlockSpeedUp.Key(), ropefall::Constant::ENABLE_SPEED_UP);
  EXPECT_EQ(s->boughtSpeedUp.Key(), ropefall::Constant::BOUGHT_SPEED_UP);
  EXPECT_EQ(s->boughtStarterPack.Key(), ropefall::Constant::KEY_STARTER_PACK);
  EXPECT_EQ(s->boughtHeroKingPack.Key(), ropefall::Constant::kEY_HERO_KING_PACK);
  EXPECT_EQ(s->rateUs.Key(), ropefall::Constant::RATE_US);
  EXPECT_EQ(s->isSoundOn.Key(), ropefall::Constant::SOUND_KEY);
  // Wrapped in a string so that the text is compared, not two pointers.
  EXPECT_EQ(std::string(ropefall::Constant::CURRENCY_NAME), "Player");
  EXPECT_EQ(ropefall::Constant::armorScaling, 500);
}

}  // namespace
