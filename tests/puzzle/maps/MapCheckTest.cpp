// The map check: the small fixture map passes, and each broken copy of it is turned down with
// the object and field named.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "puzzle/maps/MapCheck.h"
#include "puzzle/maps/SOMapPuzzleData.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// Parses the file anew on each call, so a test can break its copy without touching another's.
Json FixtureMap() {
  return Json::parse(test::ReadBytes(std::string(ROPEFALL_TEST_DIR) +
                                     "/puzzle/controller/fixtures/SmallMap.json"));
}

// Looks among the direct children only and returns a reference, so that edits land in the caller's
// map. A missing name throws, which stops a case from quietly breaking nothing.
Json& Child(Json& node, const std::string& name) {
  for (Json& child : node["children"])
    if (child.value("name", "") == name) return child;
  throw std::runtime_error("no child " + name);
}

Json& Lock(Json& map) { return Child(Child(map, "Gates"), "Lock"); }

// Builds the prefab first and expects no problems from that, so what comes back is the verdict of
// CheckMap on a map that loads. The path given here is the one that the messages begin with.
std::vector<std::string> Check(const Json& map) {
  std::vector<std::string> problems;
  auto prefab = eng::Prefab::FromJson(map, "maps/Fixture.json", &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return ropefall::CheckMap(*prefab);
}

TEST(MapCheck, TheFixtureMapPasses) {
  test::Harness harness;
  // Comparing with an empty list, and not just asking whether it is empty, makes a failure print
  // the problems.
  EXPECT_EQ(Check(FixtureMap()), std::vector<std::string>{});
}

// An edit made in place on the fixture map, and a piece of the message it must lead to.
struct BrokenMap {
  const char* name;
  std::function<void(Json&)> breakIt;
  const char* problem;
};

const BrokenMap kBroken[] = {
    {"LockCountZero", [](Json& m) { Lock(m)["components"][0]["valueInit"] = 0; },
     "maps/Fixture.json: Gates/Lock:GateLock.valueInit: a lock gate needs a count of at least 1"},
    {"LockDrawnFromZero",
     [](Json& m) {
       Json& gate = Lock(m)["components"][0];
       // Switches the gate to a drawn count, so the start of the range is what counts and
       // valueInit no longer does. A range from 0 to 2 could draw 0.
       gate["isRandomValue"] = true;
       gate["valueInitMin"] = 0;
       gate["valueInitMax"] = 2;
     },
     "Gates/Lock:GateLock.valueInitMin: a lock gate needs a count of at least 1"},
    {"LockLineShorterThanANodeSpacing",
     [](Json& m) {
       // Head and Tail are reached through the overrides of the Lock node, not as its children.
       // They end up 0.05 apart.
       Lock(m)["overrides"]["Head"]["transform"]["position"] = {0, 0};
       Lock(m)["overrides"]["Tail"]["transform"]["position"] = {0.05, 0};
     },
     "Gates/Lock:LineCurveRenderer.tail: the line is shorter than one node spacing"},
    {"LockScaled",
     [](Json& m) {
       Lock(m)["transform"]["scale"] = {2, 1};
     },
     "Gates/Lock:transform: balls become children of a lock gate: it must not be scaled"},
    {"DrawnRangeReversed",
     [](Json& m) {
       Json& gate = Child(Child(m, "Gates"), "Triple")["components"][0];
       gate["isRandomValue"] = true;
       // Both ends are acceptable counts by themselves; only their order, 4 down to 2, is wrong.
       gate["valueInitMin"] = 4;
       gate["valueInitMax"] = 2;
     },
     "Gates/Triple:GateScale.valueInitMax: the drawn range ends below its start"},
    {"TeleportWithoutExit",
     [](Json& m) {
       // The new gate gets a name but no overrides, so its gateOut stays unset.
       Child(m, "Gates")["children"].push_back(
           {{"prefab", "prefabs/puzzle/GateTele"}, {"name", "Portal"}});
     },
     "Gates/Portal:GateTele.gateOut: a teleport gate needs an exit"},
    {"MoverWithoutTime",
     [](Json& m) {
       Json& node = Child(Child(m, "Gates"), "Triple");
       node["components"][0]["isCanMove"] = true;
       // The path names a component that is added on the next line. That order is fine, as the
       // JSON is only data until Check builds the prefab from it. With the reference in place, the
       // time of 0 is the one thing left to complain about.
       node["components"][0]["gateCanMove"] = "Gates/Triple:GateCanMove";
       node["components"].push_back({{"type", "GateCanMove"}, {"time", 0}});
     },
     "Gates/Triple:GateCanMove.time: a sweep must take some time"},
    {"RopeWithoutCutter", [](Json& m) { Child(Child(m, "Ropes"), "Rope")["components"].erase(2); },
     "Ropes/Rope:components: a rope needs a RopeSweepCut beside it"},
    {"NoReceiver", [](Json& m) { Child(m, "Receiver")["tag"] = "Untagged"; },
     "a puzzle map needs a solid collider tagged \"BallsReceiver\""},
    {"NoMapPuzzleInfo", [](Json& m) { m["components"] = Json::array(); },
     "maps/Fixture.json: components: a puzzle map needs a MapPuzzleInfo at its root"},
};

class MapCheckBroken : public ::testing::TestWithParam<BrokenMap> {};

TEST_P(MapCheckBroken, NamesTheFault) {
  test::Harness harness;
  Json map = FixtureMap();
  GetParam().breakIt(map);
  const std::vector<std::string> problems = Check(map);
  bool found = false;
  // One edit may lead to several problems, so the expected text may stand in any of them and
  // others are allowed beside it.
  for (const std::string& p : problems)
    found = found || p.find(GetParam().problem) != std::string::npos;
  EXPECT_TRUE(found) << "expected \"" << GetParam().problem << "\" among "
                     << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapCheckBroken, ::testing::ValuesIn(kBroken), test::RowName());

TEST(MapCheck, EveryAuthoredMapPasses) {
  test::Harness harness;
  auto catalogue =
      eng::AssetDatabase::Get().Load<ropefall::SOMapPuzzleData>("data/puzzle/SOMapPuzzleData");
  ASSERT_TRUE(catalogue);
  // Without a lower bound an empty catalogue would pass, since the loop below would have nothing
  // to check.
  ASSERT_GE(catalogue->Count(), 16);
  for (const auto& map : catalogue->mapPuzzleInfos)
    EXPECT_EQ(ropefall::CheckMapFile({}, map.Id() + ".json"), std::vector<std::string>{})
        << map.Id();
}

}  // namespace
