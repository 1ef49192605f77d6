/*
 * Runs small JSON assets through the content loaders and checks the problems they report, field by
 * field. Each row of the case table becomes its own test: the JSON is parsed and routed to the
 * prefab or the reflected-asset loader, and the reported problems are joined into one string. A
 * row that should load cleanly demands an empty string, while a faulty row only looks for its
 * expected fragment. A separate test at the end loads real assets through the asset database and
 * checks that their values reach a collider and the layer table.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/content/detail/ReflectedAssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/rope/Rope.h"
#include "tests/support/Harness.h"

namespace {

// One row of the table. The name ends up in the test's name, so it has to be unique and hold only
// characters gtest accepts there.
struct Case {
  const char* name;
  const char* json;
  const char* error;  // part of the expected problem; "" when it loads cleanly
};

// Joins the problems from either loader with a newline after each one, so an empty result means
// that nothing was reported.
std::string Problems(const Case& c) {
  eng::Json data = eng::Json::parse(c.json);
  std::vector<std::string> problems;
  // Prefabs take their own path: FromJson fills the list while it builds, and Check adds what it
  // finds in the finished prefab.
  if (data["type"] == "Prefab") {
    auto prefab = eng::Prefab::FromJson(data, "test", &problems);
    // Check needs a prefab to run on. When none was built, the problems from FromJson are the
    // whole report.
    if (prefab)
      for (auto& p : prefab->Check()) problems.push_back(p);
  } else {
    const std::string id = "physics/test";
    const std::filesystem::path file = "physics/test.json";
    eng::LoadResult r = eng::detail::LoadReflectedAsset(eng::AssetSource{id, file, data});
    // The error text counts only when no asset came back. The problem list is added either way,
    // because an asset can load and still have faults to report.
    if (!r.asset) problems.push_back(r.error);
    problems.insert(problems.end(), r.problems.begin(), r.problems.end());
  }
  std::string all;
  for (auto& p : problems) all += p + "\n";
  return all;
}

class PhysicsContent : public ::testing::TestWithParam<Case> {
 protected:
  test::Harness harness;
  test::LogCapture quiet;  // a missing material is logged as well as reported
};

TEST_P(PhysicsContent, ReportsWhatIsWrongByField) {
  const Case& c = GetParam();
  std::string problems = Problems(c);
  // Tests the first character, which is the terminator for "". A clean row must match exactly, so
  // one unexpected problem fails it; a faulty row may report other problems beside the expected
  // one, and the full text is printed when the fragment is missing.
  if (!*c.error) {
    EXPECT_EQ(problems, "");
  } else {
    EXPECT_NE(problems.find(c.error), std::string::npos) << problems;
  }
}

// Indexes in the expected text count from zero: in LayerNamedTwice the second "Ball" is the third
// entry, hence layers[2]. Rows such as UnknownBodyType and MissingMaterial give only the field
// path, which leaves the wording of the message free to change. The Rope row declares a child
// called "Pin" for its pin to target; RopePinNowhere has no children, so its target cannot be
// found.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsContent,
    ::testing::Values(
        Case{"Material", R"({"type": "PhysicsMaterial2D", "friction": 0.2, "bounciness": 0.5})",
             ""},
        Case{"NegativeFriction", R"({"type": "PhysicsMaterial2D", "friction": -1})",
             "friction: must be at least 0"},
        Case{"BouncinessAboveOne", R"({"type": "PhysicsMaterial2D", "bounciness": 1.5})",
             "bounciness: must be from 0 to 1"},
        Case{
            "Settings",
            R"({"type": "PhysicsSettings2D", "layers": ["Default", "Ball"], "ignore": [{"a": "Ball", "b": "Ball"}]})",
            ""},
        Case{"LayerNamedTwice",
             R"({"type": "PhysicsSettings2D", "layers": ["Default", "Ball", "Ball"]})",
             "layers[2]: \"Ball\" is named twice"},
        Case{"IgnoredLayerUnknown",
             R"({"type": "PhysicsSettings2D", "ignore": [{"a": "Default", "b": "Gate"}]})",
             "ignore[0].b: no layer is named \"Gate\""},
        Case{"TooManyIterations", R"({"type": "PhysicsSettings2D", "positionIterations": 1000})",
             "positionIterations: must be from 1 to 100"},
        Case{"Colliders",
             R"({"type": "Prefab", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
             {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true},
             {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]})",
             ""},
        Case{"ZeroRadius",
             R"({"type": "Prefab", "components": [{"type": "CircleCollider2D", "radius": 0}]})",
             "CircleCollider2D.radius: must be greater than 0"},
        Case{"FlatBox",
             R"({"type": "Prefab", "components": [{"type": "BoxCollider2D", "size": [1, 0]}]})",
             "BoxCollider2D.size: both sides must be greater than 0"},
        Case{
            "TwoPointPolygon",
            R"({"type": "Prefab", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]}]})",
            "PolygonCollider2D.points: needs at least 3 points"},
        Case{
            "UnknownBodyType",
            R"({"type": "Prefab", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]})",
            "Rigidbody2D.bodyType"},
        Case{
            "MissingMaterial",
            R"({"type": "Prefab", "components": [{"type": "CircleCollider2D", "material": "physics/Nope"}]})",
            "CircleCollider2D.material"},
        Case{
            "Rope",
            R"({"type": "Prefab", "children": [{"name": "Pin"}], "components": [{"type": "Rope", "path": [[0, 0], [2, 0]],
             "pins": [{"particle": 0, "target": "Pin"}]}, {"type": "RopeRenderer", "width": 0.05}]})",
            ""},
        Case{"RopeWithoutResolution",
             R"({"type": "Prefab", "components": [{"type": "Rope", "resolution": 0}]})",
             "Rope.resolution: must be greater than 0"},
        Case{"RopeWithoutSubsteps",
             R"({"type": "Prefab", "components": [{"type": "Rope", "substeps": 0}]})",
             "Rope.substeps: must be from 1 to 32"},
        Case{"RopeStretchedToNothing",
             R"({"type": "Prefab", "components": [{"type": "Rope", "stretchingScale": 0}]})",
             "Rope.stretchingScale: must be greater than 0 and at most 100"},
        Case{"RopeOnePoint",
             R"({"type": "Prefab", "components": [{"type": "Rope", "path": [[0, 0]]}]})",
             "Rope.path: needs at least 2"},
        Case{
            "RopePinNowhere",
            R"({"type": "Prefab", "components": [{"type": "Rope", "pins": [{"target": "Nope"}]}]})",
            "Rope.pins[0].target"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsContentUse, AMaterialGivesItsValuesAndSettingsNameTheLayers) {
  test::Harness harness;
  auto material = eng::AssetDatabase::Get().Load<eng::PhysicsMaterial2D>("physics/Ball");
  // Stops the test here if the asset did not load, since the lines below dereference the pointer.
  ASSERT_TRUE(material);
  auto* collider = eng::GameObject::Create("Ball")->AddComponent<eng::CircleCollider2D>();
  collider->SetMaterial(*material);
  EXPECT_FLOAT_EQ(collider->Friction(), material->friction);
  // The collider reports the id that the material was loaded under, as well as its values.
  EXPECT_EQ(collider->MaterialId(), "physics/Ball");

  auto settings = eng::AssetDatabase::Get().Load<eng::PhysicsSettings2D>("physics/Settings");
  ASSERT_TRUE(settings);
  // Has to come before the lookups below, which read the global layer table. The expected numbers
  // are tied to the content of physics/Settings: "Ball" must be layer 1 and "Rope" layer 4, so
  // reordering the layers in that asset means updating this test.
  eng::Physics2D::Apply(*settings);
  EXPECT_EQ(eng::Physics2D::NameToLayer("Ball"), 1);
  EXPECT_EQ(eng::Physics2D::LayerName(4), "Rope");
}

}  // namespace
