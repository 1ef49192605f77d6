// Cutting ropes with the pointer, on a map of two ropes side by side.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/rope/Rope.h"
#include "foundation/signals/GameSignal.h"
#include "progression/tutorial/TutorialBeginTheGame.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "puzzle/maps/RopeSweepCut.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"

namespace {

struct Cuts {
  int heard = 0;
  void OnCut() { ++heard; }
};

class RopeCutting : public ::testing::Test {
 protected:
  RopeCutting() : rig(harness) {
    // The first battle's tutorial, which every rope registers with.
    tutorial = eng::GameObject::Create("Tutorial")->AddComponent<ropefall::TutorialBeginTheGame>();
    rig.UseMaps({eng::AssetDatabase::Get().Load<eng::Prefab>("maps/Map02")});
    rig.BeginBattle();
    ropefall::GameSignal::Puzzle().OnRopeSweepCut.AddListener(&cuts, &Cuts::OnCut);
  }
  std::vector<eng::Rope*> Ropes() { return rig.Map()->GetComponentsInChildren<eng::Rope>(); }
  // The screen point of a rope's middle particle.
  eng::Vec2 Middle(eng::Rope* rope) {
    return rig.ToScreen(rope->ParticlePosition(rope->ParticleCount() / 2));
  }

  test::Harness harness;
  test::PuzzleRig rig;
  Cuts cuts;
  ropefall::TutorialBeginTheGame* tutorial = nullptr;
};

// Two ropes one above the other, so one straight swipe can cross both.
std::shared_ptr<eng::Prefab> StackedRopes() {
  auto rope = [](const char* name, float y) {
    nlohmann::ordered_json node = {{"name", name}, {"layer", 4}};
    node["components"] = nlohmann::ordered_json::array();
    node["components"].push_back({{"type", "Rope"},
                                  {"path", {{-2.45, y}, {2.45, y}}},
                                  {"pins", {{{"particle", 0}}, {{"particle", -1}}}}});
    node["components"].push_back({{"type", "RopeSweepCut"}});
    return node;
  };
  nlohmann::ordered_json map = nlohmann::ordered_json::parse(R"({"type": "Prefab",
    "components": [ {"type": "MapPuzzleInfo"} ], "children": [ {"name": "Ropes", "children": []},
    {"prefab": "prefabs/puzzle/Receiver", "name": "Receiver", "transform": {"position": [0, -4.45]}} ]})");
  map["children"][0]["children"].push_back(rope("High", 3.4f));
  map["children"][0]["children"].push_back(rope("Low", 2.2f));
  std::vector<std::string> problems;
  auto prefab = eng::Prefab::FromJson(map, "StackedRopes", &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return prefab;
}

TEST(RopeCuttingTwo, OneSwipeAcrossTwoRopesTearsBothAndEachSaysSo) {
  test::Harness harness;
  test::PuzzleRig rig(harness);
  Cuts cuts;
  ropefall::GameSignal::Puzzle().OnRopeSweepCut.AddListener(&cuts, &Cuts::OnCut);
  rig.UseMaps({StackedRopes()});
  rig.BeginBattle();
  ASSERT_TRUE(rig.StartPuzzle(-5));  // nothing poured: the ropes hang still
  std::vector<eng::Rope*> ropes = rig.Map()->GetComponentsInChildren<eng::Rope>();
  ASSERT_EQ(ropes.size(), 2u);
  const eng::Vec2 top = rig.ToScreen({0.5f, 4}), bottom = rig.ToScreen({-0.5f, 1.5f});
  rig.Swipe(top, bottom);
  EXPECT_GT(ropes[0]->TornCount(), 0);
  EXPECT_GT(ropes[1]->TornCount(), 0);
  EXPECT_EQ(cuts.heard, 2);  // once per rope: the swipe crossed each in one step
}

TEST_F(RopeCutting, NothingTearsOutsideThePuzzleStateOrForATap) {
  std::vector<eng::Rope*> ropes = Ropes();
  const eng::Vec2 at = Middle(ropes[0]);
  rig.Swipe(at - eng::Vec2{0, 60}, at + eng::Vec2{0, 60});  // the map still waits below
  EXPECT_EQ(ropes[0]->TornCount(), 0);
  ASSERT_TRUE(rig.StartPuzzle(-5));
  harness.Tap(Middle(ropes[0]));  // press and release in one frame
  harness.Step(2);
  EXPECT_EQ(ropes[0]->TornCount(), 0);
  EXPECT_EQ(cuts.heard, 0);
  rig.Battle().puzzleState = false;  // the battle took the state back mid-swipe
  rig.Swipe(Middle(ropes[0]) - eng::Vec2{0, 60}, Middle(ropes[0]) + eng::Vec2{0, 60});
  EXPECT_EQ(ropes[0]->TornCount(), 0);
}

TEST_F(RopeCutting, AChordThatMissesTearsNothingAndSaysNothing) {
  ASSERT_TRUE(rig.StartPuzzle(-5));
  auto* cutter = Ropes()[0]->GetComponent<ropefall::RopeSweepCut>();
  EXPECT_FALSE(cutter->ScreenSpaceCut({10, 10}, {20, 10}));
  EXPECT_EQ(cuts.heard, 0);
  // The cutter created last is the tutorial's rope.
  EXPECT_EQ(tutorial->ropeSweepCutTutorial.Get(),
            Ropes()[1]->GetComponent<ropefall::RopeSweepCut>());
}

TEST(RopeSweepCutAlone, ACutterWithoutARopeSaysSoWhenAskedToTear) {
  test::Harness harness;
  test::LogCapture log;
  auto* cutter = eng::GameObject::Create("Cutter")->AddComponent<ropefall::RopeSweepCut>();
  cutter->ScreenSpaceCutByIndex(3);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "No elements available to tear!"), 1);
  EXPECT_FALSE(cutter->ScreenSpaceCut({0, 0}, {500, 900}));
}

}  // namespace
