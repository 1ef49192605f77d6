/*
 * Checks which speed factor the game runs at: 1 before loading, then a base of 1.3, or 2 through a
 * stored boost, the speed pack, the button or the offer. The controller loads on its first frame,
 * so stored records and settings are put in place before the first Step, and the factor is then
 * read through a static. The record is kept as JSON text under one storage key.
 */
#include "battle/front/TimeController.h"

#include <string>

#include <gtest/gtest.h>

#include "data/settings/GameSettingsModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::LocalStorageUtils;
using ropefall::TimeController;

class TimeControllerTest : public ::testing::Test {
 protected:
  // The controller as the main scene holds it; it loads before its first frame.
  TimeController* Spawn() {
    eng::GameObject* go = eng::GameObject::Create("TimeController");
    return go->AddComponent<TimeController>();
  }
  test::Harness h;
};

TEST_F(TimeControllerTest, TheFactorIs1UntilLoadedThenTheBaseSpeed) {
  TimeController* controller = Spawn();
  EXPECT_FLOAT_EQ(TimeController::GameSpeed(), 1);
  EXPECT_FALSE(controller->IsInitialized());
  h.Step();
  EXPECT_TRUE(controller->IsInitialized());
  EXPECT_FLOAT_EQ(TimeController::GameSpeed(), 1.3f);
  // First start: the zeroed record is written.
  EXPECT_EQ(LocalStorageUtils::GetString("TimeSpeedUp"),
            "{\"timeCounter\":0.0,\"isX2Speed\":false}");
}

TEST_F(TimeControllerTest, AStoredBoostGives2AndIsNotRewritten) {
  // The counter alone brings the boost, as the flag is false. The 5 is written without a decimal,
  // while the controller writes 0.0, so even a rewrite of the same value would change the text.
  const std::string stored = "{\"timeCounter\":5,\"isX2Speed\":false}";
  LocalStorageUtils::SetString("TimeSpeedUp", stored);
  Spawn();
  h.Step();
  EXPECT_FLOAT_EQ(TimeController::GameSpeed(), 2);
  EXPECT_EQ(LocalStorageUtils::GetString("TimeSpeedUp"), stored);
}

TEST_F(TimeControllerTest, AnEndedBoostIsClearedInMemoryOnly) {
  // A counter below zero ends the boost although the flag is still true; in memory both are reset,
  // the counter to 0 rather than -3.
  const std::string stored = "{\"timeCounter\":-3,\"isX2Speed\":true}";
  LocalStorageUtils::SetString("TimeSpeedUp", stored);
  TimeController* controller = Spawn();
  h.Step();
  EXPECT_FLOAT_EQ(TimeController::GameSpeed(), 1.3f);
  EXPECT_FLOAT_EQ(controller->Record().timeCounter, 0);
  EXPECT_FALSE(controller->Record().isX2Speed);
  EXPECT_EQ(LocalStorageUtils::GetString("TimeSpeedUp"), stored);
}

TEST_F(TimeControllerTest, TheSpeedPackGives2WhateverTheRecordSays) {
  // Nothing is stored here, and a fresh record alone would give 1.3, so the 2 comes from the pack.
  ropefall::GameSettingsModel::Instance()->boughtSpeedUp.SetValue(true);
  Spawn();
  h.Step();
  EXPECT_FLOAT_EQ(TimeController::GameSpeed(), 2);
}

TEST_F(TimeControllerTest, ThePackRaisesTheBaseSpeed) {
  // The setting's value becomes the base itself in place of 1.3. The raised speed is 2 as well, so
  // the two are then equal.
  ropefall::GameSettingsModel::Instance()->gameUnlockSpeedUp.SetValue(2);
  TimeController* controller = Spawn();
  h.Step();
  EXPECT_FLOAT_EQ(controller->BaseGameSpeed(), 2);
  EXPECT_FLOAT_EQ(controller->GameSpeedUpValue(), 2);
}

struct ButtonCase {
  const char* name;
  float from, to;
};
class SpeedButton : public ::testing::TestWithParam<ButtonCase> {
 protected:
  test::Harness h;
};

TEST_P(SpeedButton, TogglesBetweenTheBaseAndTheDoubledSpeed) {
  // No step is run, so loading can't replace the speed set on the next line.
  TimeController* controller = eng::GameObject::Create("T")->AddComponent<TimeController>();
  controller->SetSpeed(GetParam().from);
  controller->OnX2SpeedBtn();
  EXPECT_FLOAT_EQ(TimeController::GameSpeed(), GetParam().to);
}

// Only 2 goes down to the base. The unloaded 1 goes up to 2, so the button doesn't multiply the
// current speed.
INSTANTIATE_TEST_SUITE_P(Table, SpeedButton,
                         ::testing::Values(ButtonCase{"FromBase", 1.3f, 2},
                                           ButtonCase{"FromDoubled", 2, 1.3f},
                                           ButtonCase{"FromUnloaded", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeControllerTest, PauseAndContinueSetTheTimeScale) {
  // No controller is spawned: pausing and continuing are static.
  TimeController::PauseGame();
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0);
  TimeController::ContinueGame();
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
}

TEST_F(TimeControllerTest, TheOfferedSpeedUpDoublesAndSaves) {
  Spawn();
  h.Step();
  TimeController::GameSpeedUp();
  EXPECT_FLOAT_EQ(TimeController::GameSpeed(), 2);
  // The saved record still has a zero counter and a false flag; the doubled speed itself is not in
  // it.
  EXPECT_EQ(LocalStorageUtils::GetString("TimeSpeedUp"),
            "{\"timeCounter\":0.0,\"isX2Speed\":false}");
}

}  // namespace
