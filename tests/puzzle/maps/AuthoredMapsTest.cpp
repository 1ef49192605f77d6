// Every map of the catalogue played headless by the cutting bot: no ball reaches the receiver
// before a cut, the puzzle ends once the ropes are cut, and the run's total is reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/maps/SOMapPuzzleData.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"

namespace {

// Runs while the test parameters are gathered, outside any test, so it needs a harness of its own
// to load the catalogue. The ids are kept as strings because harness and catalogue are gone once
// it returns. A catalogue that fails to load gives an empty list.
std::vector<std::string> CatalogueMaps() {
  test::Harness harness;
  auto catalogue =
      eng::AssetDatabase::Get().Load<ropefall::SOMapPuzzleData>("data/puzzle/SOMapPuzzleData");
  std::vector<std::string> ids;
  if (catalogue)
    for (const auto& map : catalogue->mapPuzzleInfos) ids.push_back(map.Id());
  return ids;
}

// Pictures of each map in play for a person to look at, beside the build.
void Shot(test::Harness& harness, const std::string& map, const char* moment) {
  std::filesystem::path dir = std::filesystem::path(ROPEFALL_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  // Drops the folder: "maps/Map02" becomes "Map02". Without a slash, find gives npos, and npos + 1
  // wraps to 0, so the whole name stays.
  std::string name = map.substr(map.find('/') + 1);
  auto& render = harness.GetEngine().Render();
  // The request is only carried out by a step, so the result is read after it. Each picture
  // therefore moves the game on a little.
  render.RequestScreenshot(dir / ("puzzle_" + name + "_" + moment + ".png"));
  harness.Step();
  EXPECT_TRUE(render.LastScreenshot() && render.LastScreenshot()->ok);
}

class AuthoredMap : public ::testing::TestWithParam<std::string> {};

TEST_P(AuthoredMap, HoldsItsBallsUntilACutThenEnds) {
  test::Harness harness;
  test::PuzzleRig rig(harness);
  auto map = eng::AssetDatabase::Get().Load<eng::Prefab>(GetParam());
  ASSERT_TRUE(map);
  rig.UseMaps({map});
  rig.BeginBattle();
  ropefall::GamePuzzleController* puzzle = rig.Puzzle();
  ASSERT_TRUE(puzzle);
  // The map's own balls plus the 25 brought along. The number must match the argument of
  // StartPuzzle below, and it serves only the report.
  const int poured = puzzle->AmountBallPuzzle() + 25;
  ASSERT_TRUE(rig.StartPuzzle(25)) << "the pour never ended";

  // Gives the poured balls time to settle, or to leak past the ropes, before the checks.
  harness.StepSeconds(4);
  EXPECT_EQ(puzzle->CountBallCollected(), 0) << "a ball reached the receiver before any cut";
  EXPECT_FALSE(puzzle->IsEndPending());
  EXPECT_EQ(rig.Battle().handBacks, 0);
  Shot(harness, GetParam(), "1_poured");

  EXPECT_GE(rig.CutEveryRope(), 1);
  harness.StepSeconds(0.4);
  Shot(harness, GetParam(), "2_cut");
  ASSERT_TRUE(rig.WaitForHandBack(90)) << "the puzzle never ended";
  // Exactly one: the battle must not get its turn back twice for the same puzzle.
  EXPECT_EQ(rig.Battle().handBacks, 1);
  EXPECT_GT(puzzle->CountBallCollected(), 0) << "no ball reached the receiver";
  EXPECT_EQ(ropefall::GamePuzzleController::TotalBallPuzzle(), puzzle->CountBallCollected());
  // Properties go into the test report, so the totals of the maps can be compared without reading
  // the console.
  RecordProperty("poured", poured);
  RecordProperty("total", ropefall::GamePuzzleController::TotalBallPuzzle());
  std::cout << GetParam() << ": poured " << poured << ", collected "
            << ropefall::GamePuzzleController::TotalBallPuzzle() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AuthoredMap, ::testing::ValuesIn(CatalogueMaps()),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may hold only letters, digits and underscores, so
                           // "maps/Map02" becomes "maps_Map02". The cast matters because isalnum
                           // is undefined for negative char values.
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
