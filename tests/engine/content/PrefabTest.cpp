/*
 * Builds live objects from prefab and scene files and checks that they match their JSON. The
 * prefab tests load a Prefab through the AssetDatabase, or make one from JSON text, instantiate it
 * and walk the new tree with Child; the scene tests go through the SceneManager of the harness's
 * engine. Both fixtures first point the database at the same folder of fixtures, which has to
 * happen before anything is loaded by id. Log lines are captured throughout, since problems met
 * while building an object are logged and not returned.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/canvas/RectTransform.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/Harness.h"

namespace {

using ctest::Cannon;
using eng::AssetDatabase;
using eng::GameObject;
using eng::Prefab;
using eng::SpriteRenderer;

// Follows a path of names below the object, parted by slashes, and gives null when there is
// nothing at its end. Inactive children are found as well, as the checks on "Label" and "Shine"
// rely on.
GameObject* Child(GameObject* go, const char* path) {
  eng::Transform* t = go->GetTransform()->Find(path);
  return t ? t->GetGameObject() : nullptr;
}

class PrefabTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the harness is up and the log already captured when
  // the content root changes.
  void SetUp() override { AssetDatabase::Get().SetContentRoot(ctest::Fixtures("valid")); }
  // An id is the path below the content root without its extension: "prefabs/Cannon" stands for
  // prefabs/Cannon.json.
  std::shared_ptr<Prefab> Load(const char* id) { return AssetDatabase::Get().Load<Prefab>(id); }
  // Declared before the log, so it is destroyed after it.
  test::Harness h;
  test::LogCapture log;
};

TEST_F(PrefabTest, BuildsObjectsComponentsAndFields) {
  auto prefab = Load("prefabs/Cannon");
  ASSERT_NE(prefab, nullptr);
  GameObject* root = prefab->Instantiate();
  ASSERT_NE(root, nullptr);
  // The text after << is evaluated on failure alone, so front() is not called on an empty list
  // when the check passes.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().second;

  EXPECT_EQ(root->Name(), "Cannon");
  EXPECT_EQ(root->Tag(), "Enemy");
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(root->GetTransform()->LocalPosition(), (eng::Vec3{1, 2, 0}));
  EXPECT_EQ(root->GetTransform()->LocalRotation(), 30);

  GameObject* gun = Child(root, "Body/Gun");
  // An ASSERT wherever the pointer is used next: a missing child then ends this test instead of
  // crashing the whole run.
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->GetTransform()->LocalPosition(), (eng::Vec3{0.5f, 0, 0}));
  auto* gunSprite = gun->GetComponent<SpriteRenderer>();
  ASSERT_NE(gunSprite, nullptr);
  EXPECT_EQ(gunSprite->SpriteId(), "placeholder/peg");
  EXPECT_EQ(gunSprite->GetColor(), (eng::Color{1, 0, 0, 128 / 255.f}));
  EXPECT_TRUE(gunSprite->FlipX());

  GameObject* label = Child(root, "Label");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->ActiveSelf());
  auto* text = label->GetComponent<eng::TextRenderer>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "Boom");
  EXPECT_EQ(text->Alignment(), eng::TextAlignment::Left);
  EXPECT_EQ(text->FontSize(), 24);
  // The rect block becomes the object's live rectangle.
  auto* rect = label->GetComponent<eng::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->AnchorMin(), (eng::Vec2{0, 1}));
  EXPECT_EQ(rect->AnchorMax(), (eng::Vec2{1, 1}));
  EXPECT_EQ(rect->SizeDelta(), (eng::Vec2{200, 50}));
  EXPECT_EQ(rect->Pivot(), (eng::Vec2{0.5f, 0.5f}));

  auto* cannon = root->GetComponent<Cannon>();
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(cannon->power, 7);
  ASSERT_NE(cannon->spell.Get(), nullptr);
  EXPECT_EQ(cannon->spell->title, "Fire");
  // Compares addresses, not contents: the field must point at the very asset the database hands
  // out for that id, not at a copy of it.
  EXPECT_EQ(cannon->spell.Get(),
            AssetDatabase::Get().Load<ctest::SpellData>("data/spells/fire").get());
}

TEST_F(PrefabTest, InternalReferencesPointIntoTheirOwnInstance) {
  auto prefab = Load("prefabs/Cannon");
  ASSERT_NE(prefab, nullptr);
  GameObject* a = prefab->Instantiate();
  GameObject* b = prefab->Instantiate();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Two calls on one prefab must give two trees. If they were the same tree, the checks in the
  // loop would pass without proving anything.
  ASSERT_NE(a, b);
  // Each reference is compared with an object looked up from the same root. References bound to
  // the first instance, or to something the prefab keeps, would pass for one tree and fail for the
  // other.
  for (GameObject* root : {a, b}) {
    auto* cannon = root->GetComponent<Cannon>();
    GameObject* gun = Child(root, "Body/Gun");
    EXPECT_EQ(cannon->barrel.Get(), gun);
    EXPECT_EQ(cannon->barrelSprite.Get(), gun->GetComponent<SpriteRenderer>());
    ASSERT_EQ(cannon->targets.size(), 3u);
    EXPECT_EQ(cannon->targets[0].Get(), Child(root, "Body"));
    // A reference may name the root itself, and the next one reaches into a prefab placed inside
    // this one.
    EXPECT_EQ(cannon->targets[1].Get(), root);
    EXPECT_EQ(cannon->targets[2].Get(), Child(root, "Ammo/Shine"));
  }
  // Independent objects: changing or destroying one leaves the other alone.
  a->GetComponent<Cannon>()->power = 1;
  Child(a, "Body/Gun")->GetComponent<SpriteRenderer>()->SetColor(eng::Color::Black());
  // Gun goes along with its parent Body. The step gives the engine a frame to carry out the
  // destruction before the reference is looked at.
  eng::Destroy(Child(a, "Body"));
  h.Step();
  // A reference to a destroyed object reads as null and does not dangle, so code that holds one
  // can test it before use.
  EXPECT_EQ(a->GetComponent<Cannon>()->barrel.Get(), nullptr);
  auto* other = b->GetComponent<Cannon>();
  EXPECT_EQ(other->power, 7);
  EXPECT_NE(other->barrel.Get(), nullptr);
  // Still half-transparent red, although the same sprite of the other instance was just painted
  // black.
  EXPECT_EQ(other->barrelSprite->GetColor(), (eng::Color{1, 0, 0, 128 / 255.f}));
}

TEST_F(PrefabTest, AwakeRunsOnceAfterFieldsAndReferencesAreSet) {
  auto prefab = Load("prefabs/Cannon");
  GameObject* root = prefab->Instantiate();
  auto* cannon = root->GetComponent<Cannon>();
  EXPECT_EQ(cannon->awakeCount, 1);
  // The power as Awake saw it. A Cannon whose power is not read keeps 5, as the test with the bad
  // prefab shows, so 7 proves that Awake ran after the fields were filled in.
  EXPECT_EQ(cannon->awakePower, 7);
  // Barrel points to a child, so the tree has to exist and its references have to be bound before
  // the first Awake runs.
  EXPECT_TRUE(cannon->awakeHadBarrel);
}

TEST_F(PrefabTest, APlacedPrefabTakesItsOverrides) {
  GameObject* root = Load("prefabs/Cannon")->Instantiate();
  GameObject* ammo = Child(root, "Ammo");
  ASSERT_NE(ammo, nullptr);
  EXPECT_EQ(ammo->Tag(), "Ball");  // from the placed prefab
  EXPECT_EQ(ammo->Layer(), 3);
  EXPECT_EQ(ammo->GetTransform()->LocalPosition(), (eng::Vec3{-1, 0, 0}));
  // The component it already had took the new field; nothing was added.
  EXPECT_EQ(ammo->GetComponents<SpriteRenderer>().size(), 1u);
  // Colour and sprite id show the merge in one component: the green comes with the placement,
  // while the id is the one a plain Ball has.
  auto* sprite = ammo->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->GetColor(), (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(sprite->SpriteId(), "placeholder/ball_red");
  EXPECT_EQ(sprite->SortingLayerName(), "Foreground");

  // Overrides reach below the root of the placed prefab as well: this child is switched off and
  // sorted at 4, where Ball itself has it active and at 1.
  GameObject* shine = Child(ammo, "Shine");
  ASSERT_NE(shine, nullptr);
  EXPECT_FALSE(shine->ActiveSelf());
  EXPECT_EQ(shine->Tag(), "Sparkle");
  EXPECT_EQ(shine->GetComponent<SpriteRenderer>()->SortingOrder(), 4);
  EXPECT_EQ(shine->GetTransform()->LocalScale(), (eng::Vec3{0.5f, 0.5f, 0.5f}));

  // The placed prefab itself is unchanged.
  GameObject* ball = Load("prefabs/Ball")->Instantiate();
  // Had the overrides been written into the shared Ball instead of this one placement, a new Ball
  // would carry them too.
  EXPECT_EQ(ball->Name(), "Ball");
  EXPECT_TRUE(Child(ball, "Shine")->ActiveSelf());
  EXPECT_EQ(Child(ball, "Shine")->GetComponent<SpriteRenderer>()->SortingOrder(), 1);
}

TEST_F(PrefabTest, InstantiatesUnderAParentAtAWorldPosition) {
  GameObject* holder = GameObject::Create("Holder");
  holder->GetTransform()->SetPosition({10, 0, 0});
  auto prefab = Load("prefabs/Ball");
  // With a parent and no position the ball keeps its place relative to the parent. It ends up at
  // the holder's own x of 10.
  GameObject* ball = prefab->Instantiate(holder->GetTransform());
  EXPECT_EQ(ball->ParentObject(), holder);
  EXPECT_EQ(ball->GetTransform()->Position(), (eng::Vec3{10, 0, 0}));

  // The position is meant in world space, even with a parent: below a holder at x = 10 the ball
  // needs a local x of -7 to stand at 3.
  GameObject* placed = prefab->Instantiate(eng::Vec3{3, 4, 0}, 90, holder->GetTransform());
  EXPECT_EQ(placed->ParentObject(), holder);
  // Compared with a tolerance, since going from world to local space and back can round.
  EXPECT_NEAR(placed->GetTransform()->Position().x, 3, 1e-5);
  EXPECT_NEAR(placed->GetTransform()->Position().y, 4, 1e-5);
  EXPECT_NEAR(placed->GetTransform()->Rotation(), 90, 1e-4);

  // The typed form returns the component of that type on the new object in place of the object.
  auto* typed = prefab->Instantiate<SpriteRenderer>();
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->SpriteId(), "placeholder/ball_red");
}

TEST_F(PrefabTest, AnInactiveParentKeepsTheNewTreeAsleep) {
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  GameObject* root = Load("prefabs/Cannon")->Instantiate(holder->GetTransform());
  // The object's own flag is on. It is the parent that keeps it from waking, so Awake must depend
  // on the whole chain above the object.
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(root->GetComponent<Cannon>()->awakeCount, 0);
  // Switching the parent on runs the Awake that was held back, and runs it once.
  holder->SetActive(true);
  EXPECT_EQ(root->GetComponent<Cannon>()->awakeCount, 1);
}

TEST_F(PrefabTest, ProblemsAreLoggedOnceWithFileNodeAndField) {
  // Three faults on purpose: text for a number, a path that leads nowhere, and a number for a
  // colour. The root has no name, so it takes "Bad" from the file name.
  eng::Json data = eng::Json::parse(R"({
    "type": "Prefab",
    "components": [ { "type": "Cannon", "power": "lots", "barrel": "Nowhere" } ],
    "children": [ { "name": "Gun", "components": [ { "type": "SpriteRenderer", "color": 7 } ] } ]
  })");
  std::vector<std::string> loadProblems;
  auto prefab = Prefab::FromJson(data, "prefabs/Bad.json", &loadProblems);
  // The JSON is well-formed and the field faults come up when objects are built, so loading has
  // nothing to report yet.
  EXPECT_TRUE(loadProblems.empty());
  GameObject* root = prefab->Instantiate();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Bad");
  // A line holds the file, the object, a colon, then component and field. The root goes by its own
  // name here, while a child goes by its path below the root, so Gun is not written as Bad/Gun.
  EXPECT_TRUE(
      log.Contains("prefabs/Bad.json: Bad:Cannon.power: must be a whole number, got \"lots\""));
  EXPECT_TRUE(log.Contains("prefabs/Bad.json: Gun:SpriteRenderer.color: must be a colour"));
  EXPECT_TRUE(log.Contains(
      "prefabs/Bad.json: Bad:Cannon.barrel: bad reference \"Nowhere\": no object at that path"));
  // What was fine is still built.
  EXPECT_EQ(root->GetComponent<Cannon>()->power, 5);
  EXPECT_NE(Child(root, "Gun")->GetComponent<SpriteRenderer>(), nullptr);
  // The number of lines after the first build. A second build meets the same faults again and must
  // add none, or a prefab spawned often would flood the log.
  const size_t lines = log.Lines().size();
  prefab->Instantiate();
  EXPECT_EQ(log.Lines().size(), lines);
  // Check still returns all three, although they have been logged before.
  EXPECT_EQ(prefab->Check().size(), 3u);
}

TEST_F(PrefabTest, RegisteredChecksReportWithThePrefabsFile) {
  auto prefab = Load("prefabs/Cannon");
  ASSERT_NE(prefab, nullptr);
  // Clean before the extra check is added, so the one problem below can come from nowhere else.
  ASSERT_TRUE(prefab->Check().empty());
  int seenInactive = 0;
  // The lambda holds a reference to a local counter, so the check has to be removed by its id
  // before this test ends.
  const eng::PrefabCheckId id =
      eng::AddPrefabCheck([&](const GameObject& root, std::vector<std::string>& problems) {
        // Check hands over an object that is switched off, so its components can be looked at
        // without being awake.
        if (!root.ActiveSelf()) ++seenInactive;
        // The check gives the problem alone, and the prefab's file is put in front of it by the
        // caller.
        if (!root.GetComponent<SpriteRenderer>()) problems.push_back("Cannon: needs a sprite");
      });
  EXPECT_EQ(prefab->Check(),
            (std::vector<std::string>{"prefabs/Cannon.json: Cannon: needs a sprite"}));
  EXPECT_EQ(seenInactive, 1);
  eng::RemovePrefabCheck(id);
  EXPECT_TRUE(prefab->Check().empty());
}

// --- scenes -------------------------------------------------------------------------------------

class SceneContentTest : public ::testing::Test {
 protected:
  void SetUp() override { AssetDatabase::Get().SetContentRoot(ctest::Fixtures("valid")); }
  eng::SceneManager& Scenes() { return h.GetEngine().Scenes(); }
  test::Harness h;
  test::LogCapture log;
};

// Nothing in this test registers a scene by hand. A prefab's name is no scene, and a name without
// scene content is refused with false.
TEST_F(SceneContentTest, SceneFilesAreRegisteredByName) {
  EXPECT_TRUE(Scenes().IsRegistered("Arena"));
  EXPECT_TRUE(Scenes().IsRegistered("Bonus"));
  EXPECT_FALSE(Scenes().IsRegistered("Cannon"));
  EXPECT_FALSE(eng::RegisterContentScene("Nope"));
}

TEST_F(SceneContentTest, LoadsSingleThenAdditive) {
  // Stands in the scene that is open before the load, to show that a single load clears it away.
  GameObject::Create("Leftover");
  ASSERT_TRUE(Scenes().LoadScene("Arena"));
  eng::Scene* arena = Scenes().GetActiveScene();
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->Name(), "Arena");
  EXPECT_EQ(Scenes().SceneCount(), 1);
  EXPECT_EQ(eng::FindGameObject("Leftover"), nullptr);
  ASSERT_EQ(arena->RootCount(), 3);
  EXPECT_EQ(arena->RootAt(0)->Name(), "Main Camera");

  auto* camera = eng::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->OrthographicSize(), 6);
  EXPECT_EQ(camera->BackgroundColor(), eng::Color::FromRgba(0x203040ff));

  // The scene's override re-points the placed cannon at another root's child.
  GameObject* turret = eng::FindGameObject("Turret");
  ASSERT_NE(turret, nullptr);
  auto* cannon = turret->GetComponent<Cannon>();
  // The prefab file says 7 and the scene's override 11. Awake must have seen 11 too, so overrides
  // are applied before objects wake.
  EXPECT_EQ(cannon->power, 11);
  EXPECT_EQ(cannon->barrel.Get(), eng::FindGameObject("Board/Slot"));
  // This reference was not overridden, so it still points into the cannon's own tree while barrel
  // points out of it.
  EXPECT_EQ(cannon->barrelSprite.Get(), Child(turret, "Body/Gun")->GetComponent<SpriteRenderer>());
  EXPECT_EQ(cannon->awakePower, 11);

  ASSERT_TRUE(Scenes().LoadScene("Bonus", eng::LoadSceneMode::Additive));
  EXPECT_EQ(Scenes().SceneCount(), 2);
  // An additive load puts the new scene beside the old one and does not make it the active one.
  EXPECT_EQ(Scenes().GetActiveScene(), arena);
  EXPECT_NE(eng::FindGameObject("BonusStar"), nullptr);
  EXPECT_NE(eng::FindGameObject("Turret"), nullptr);

  // Without a mode the load is a single one: both open scenes go and one Bonus is left.
  ASSERT_TRUE(Scenes().LoadScene("Bonus"));
  EXPECT_EQ(Scenes().SceneCount(), 1);
  EXPECT_EQ(eng::FindGameObject("Turret"), nullptr);
  EXPECT_NE(eng::FindGameObject("BonusStar"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneContentTest, LoadsAsynchronouslyAndFromInsideAFrame) {
  auto op = Scenes().LoadSceneAsync("Arena");
  // The call itself must not finish the load. That takes frames, which the next line runs, with 10
  // as the limit of the wait.
  EXPECT_FALSE(op->IsDone());
  h.StepUntil([&] { return op->IsDone(); }, 10);
  EXPECT_TRUE(op->Succeeded());
  EXPECT_NE(eng::FindGameObject("Turret"), nullptr);
}

TEST_F(SceneContentTest, ACodeRegisteredSceneOfTheSameNameWins) {
  bool built = false;
  // Takes the name over from the scene file, which was registered under it already.
  Scenes().Register("Arena", [&](eng::Scene&) { built = true; });
  EXPECT_EQ(eng::RegisterContentScenes(), 0);  // every name is taken already
  // The code's function runs, and no Turret appears, so nothing of the file's scene was built
  // along with it.
  Scenes().LoadScene("Arena");
  EXPECT_TRUE(built);
  EXPECT_EQ(eng::FindGameObject("Turret"), nullptr);
}

}  // namespace
