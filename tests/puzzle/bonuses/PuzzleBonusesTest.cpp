// The free bonus of late puzzles and the rewarded-ad badge, on authored maps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/player/PlayerModel.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "foundation/signals/GameSignal.h"
#include "puzzle/bonuses/BonusPuzzleController.h"
#include "puzzle/bonuses/GateRwAdsHandler.h"
#include "puzzle/bonuses/RwAdsPuzzleController.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/gates/GateScale.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"

namespace {

using ropefall::GateScale;

// A late puzzle of a battle of six waves, by a player who has cleared two chapters, on one map,
// with the game's ad rules over two sandbox ad networks.
class Bonuses : public adstest::AdsFixture {
 protected:
  // The base fixture is built first, so its harness is ready for the rig. Hero, wave and map list
  // are all in place before BeginBattle, which spawns a map from that list. Waves count from 0:
  // wave 4 of 6 is the fifth, the first of the last third and not yet the final one.
  explicit Bonuses(const char* map = "maps/Map03") : rig(harness) {
    Build();
    LoadAll();
    ropefall::PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = 2;
    hero = eng::GameObject::Create("Hero")->GetTransform();
    hero->SetPosition({0, 11, 0});
    rig.Battle().hero = hero;
    rig.Battle().wave = 4;
    rig.Battle().totalWave = 6;
    rig.UseMaps({eng::AssetDatabase::Get().Load<eng::Prefab>(map)});
    rig.BeginBattle();
  }
  // Reads the rig's current map afresh on each call and keeps the map's own gate order, which the
  // badge test relies on when it takes front() as the left gate. Gates of other kinds drop out at
  // the cast.
  std::vector<GateScale*> Gates() {
    std::vector<GateScale*> gates;
    for (const auto& gate : rig.Map()->AllGateInMap())
      if (auto* scale = dynamic_cast<GateScale*>(gate.Get())) gates.push_back(scale);
    return gates;
  }
  int Flying() {
    int n = 0;
    for (GateScale* gate : Gates()) n += gate->IsBonusFlying() ? 1 : 0;
    return n;
  }
  // Gives the first gate whose badge shows, or null when none does, so a null result also proves
  // that no gate carries an offer.
  GateScale* Badged() {
    for (GateScale* gate : Gates())
      if (gate->gateRwAdsHandler->IsShown()) return gate;
    return nullptr;
  }

  // Every rewarded ad from now on ends this way.
  void AdsEnd(sdk::SandboxAdNetwork::ShowScript script) {
    // Both networks get the same script, so the outcome does not depend on which of them serves
    // the ad.
    direct->SetDefaultShow(script);
    mediation->SetDefaultShow(script);
  }

  test::PuzzleRig rig;
  eng::Transform* hero = nullptr;
};

// Wave 5 is the last of six. Two begins in one battle each send a trail to both gates and the
// third sends none, until a new battle clears the count.
TEST_F(Bonuses, TheFinalWaveGivesABonusWhileTheCountAllowsOneMoreThanItsLimit) {
  rig.Battle().wave = 5;
  auto& beginPuzzle = ropefall::GameSignal::Puzzle().OnBeginPuzzle;
  beginPuzzle.Dispatch();
  EXPECT_EQ(Flying(), 2);
  harness.StepSeconds(12);
  ASSERT_EQ(Flying(), 0) << "the trail never reached the gates";
  for (GateScale* gate : Gates()) EXPECT_EQ(gate->CurrentValue, gate->valueInit + 2);
  beginPuzzle.Dispatch();
  EXPECT_EQ(Flying(), 2);
  // The second trail has to land first, or its gates would still count as flying in the check
  // after the third begin.
  harness.StepSeconds(12);
  beginPuzzle.Dispatch();
  EXPECT_EQ(Flying(), 0) << "a third bonus in one battle";
  // The next battle counts again.
  ropefall::GameSignal::Battle().OnBeginBattle.Dispatch();
  beginPuzzle.Dispatch();
  EXPECT_EQ(Flying(), 2);
}

TEST_F(Bonuses, NothingBeforeTheLastThirdOrBeforeTheChapterItStartsAt) {
  rig.Battle().wave = 3;
  ropefall::GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(Badged(), nullptr);
  // The wave is now late enough, so only the campaign progress of 1 can hold the bonus and the
  // badge back.
  rig.Battle().wave = 5;
  ropefall::PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = 1;
  ropefall::GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(Badged(), nullptr);
}

TEST_F(Bonuses, TheBadgeGoesOnTheFirstOfTheLowestGates) {
  // The multiplier offered depends on the run's total: at 100 balls it is still X3, and the one
  // ball added further down makes 101 and turns it into X2.
  rig.Puzzle()->BuffBallPuzzle(100);
  ropefall::GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
  GateScale* badged = Badged();
  ASSERT_TRUE(badged);
  EXPECT_EQ(badged, Gates().front());  // x2 on the left and on the right: the left is first
  EXPECT_EQ(badged->gateRwAdsHandler->valuesRwTxt->Text(), "X3");
  ropefall::GameSignal::Puzzle().OnRopeSweepCut.Dispatch();
  EXPECT_EQ(Badged(), nullptr) << "a cut left the offer up";

  rig.Puzzle()->BuffBallPuzzle(1);  // 101
  ropefall::GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
  ASSERT_TRUE(Badged());
  EXPECT_EQ(Badged()->gateRwAdsHandler->valuesRwTxt->Text(), "X2");
}

// One offer goes through three endings in turn. The first two must leave both the value and the
// badge as they were, so that the same badge can be tapped again.
TEST_F(Bonuses, AWatchedAdMultipliesTheGateAndAFailedOrSkippedOneLeavesTheOffer) {
  ASSERT_TRUE(rig.StartPuzzle());  // the map in view, the badge on screen
  GateScale* gate = Badged();
  ASSERT_TRUE(gate);
  ASSERT_EQ(gate->CurrentValue, 2);
  const eng::Vec2 badge = rig.ToScreen(gate->gateRwAdsHandler->GetTransform()->Position().XY());

  using Script = sdk::SandboxAdNetwork::ShowScript;
  AdsEnd(Script::FailedToShow);
  harness.Tap(badge);
  // An ad that fails to show never plays, so two seconds are enough here; the other endings wait
  // for the ad's full length as well.
  harness.StepSeconds(2);
  EXPECT_EQ(gate->CurrentValue, 2);
  EXPECT_EQ(Badged(), gate);
  AdsEnd(Script::ClosedEarly);
  harness.Tap(badge);
  harness.StepSeconds(adstest::kAdSeconds + 2);
  EXPECT_EQ(gate->CurrentValue, 2);
  EXPECT_EQ(Badged(), gate);

  AdsEnd(Script::Earned);
  harness.Tap(badge);
  harness.StepSeconds(adstest::kAdSeconds + 2);
  // The gate's 2 times the offered X3 gives 6, and the offer is used up.
  EXPECT_EQ(gate->CurrentValue, 6);
  EXPECT_EQ(gate->currentValueTxt->Text(), "x6");
  EXPECT_EQ(Badged(), nullptr);
}

class CoveredBonuses : public Bonuses {
 protected:
  CoveredBonuses() : Bonuses("maps/Map08") {}
};

TEST_F(CoveredBonuses, ACoveredGateGetsNeitherTheBonusNorTheBadge) {
  rig.Battle().wave = 5;
  ropefall::GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
  // Without this check, a map with no scale gate at all would pass the two expectations below.
  ASSERT_EQ(Gates().size(), 1u);
  EXPECT_TRUE(Gates().front()->isGateSecret);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(Badged(), nullptr);
}

}  // namespace
