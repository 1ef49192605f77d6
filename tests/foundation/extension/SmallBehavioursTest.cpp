/*
 * Puts small game object components through simulated frames and checks what a player would
 * notice: when an object hides or returns to its pool, how far it has faded or turned, and how
 * large the camera view is. A test builds an object, sets the component's fields, activates or
 * spawns it, then steps the harness clock past the moment of interest. Time scale, the pool and
 * the device screen are shared by the whole process, so the fixture resets the registry before
 * each test and puts the time scale back after it. The last test loads the same components from
 * prefab JSON instead of setting their fields in code.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/AutoDeSpawn.h"
#include "foundation/extension/AutoDisableObject.h"
#include "foundation/extension/AutoDisableObjectWithFade.h"
#include "foundation/extension/AutoRotateObject.h"
#include "foundation/extension/CameraSetup.h"
#include "foundation/pool/QelPool.h"
#include "foundation/pool/QelPoolers.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::GameObject;
using eng::Transform;
using ropefall::QelPool;
using ropefall::QelPoolers;

// Members are built before the constructor body runs, so the harness and the log capture already
// exist when the registry is reset. The destructor body runs before they are destroyed. Without
// its time scale reset, a test that paused the game would leave the next one paused.
class BehaviourTest : public ::testing::Test {
 protected:
  BehaviourTest() { ropefall::StaticRegistry::ResetAll(); }
  ~BehaviourTest() override { eng::Time::SetTimeScale(1); }
  // Needs both signs of a return: the clone is inactive and hangs under the pool root kept for
  // this prefab. Inactivity alone would also be true of an object that was merely switched off in
  // place.
  bool Parked(GameObject* clone, GameObject* prefab) {
    return !clone->ActiveSelf() &&
           clone->GetTransform()->Parent() == QelPoolers::Instance()->RootOf(prefab);
  }
  test::Harness h;
  test::LogCapture log;
};

// --- timed returns to the pool ---------------------------------------------------------------

TEST_F(BehaviourTest, AutoDisableObjectReturnsAfterUnscaledTimeEvenWhilePaused) {
  GameObject* prefab = GameObject::Create("Toast");
  prefab->AddComponent<ropefall::AutoDisableObject>()->showTime = 1;
  Transform* parent = GameObject::Create("Hud")->GetTransform();
  GameObject* clone = QelPool::Spawn(prefab, parent);
  eng::Time::SetTimeScale(0);
  // 0.9 s is short of the 1 s showTime and the next step brings the total to 1.1 s. Staying 0.1 s
  // away from the deadline on both sides keeps the result independent of the exact frame on which
  // it falls.
  h.StepSeconds(0.9);
  EXPECT_TRUE(clone->ActiveSelf());
  h.StepSeconds(0.2);
  EXPECT_TRUE(Parked(clone, prefab));
}

TEST_F(BehaviourTest, AutoDeSpawnWaitsScaledTimeAndNotWhilePaused) {
  GameObject* prefab = GameObject::Create("Spark");
  // Reads the default instead of setting it, because the timeline below is built on 2 s.
  EXPECT_FLOAT_EQ(prefab->AddComponent<ropefall::AutoDeSpawn>()->DeSpawnAfterTime, 2);
  GameObject* clone = QelPool::Spawn(prefab, GameObject::Create("Fx")->GetTransform());
  eng::Time::SetTimeScale(0);
  // Five paused seconds are more than twice the wait, so a timer on unscaled time would have fired
  // here. After the pause the count starts from nothing: 1.9 s is still early and 2.1 s is past
  // the deadline.
  h.StepSeconds(5);
  EXPECT_TRUE(clone->ActiveSelf());
  eng::Time::SetTimeScale(1);
  h.StepSeconds(1.9);
  EXPECT_TRUE(clone->ActiveSelf());
  h.StepSeconds(0.2);
  EXPECT_TRUE(Parked(clone, prefab));
}

// A return scheduled for the clone's first use must not cut its second use short.
struct StaleReturnCase {
  const char* name;
  bool unscaled;
};

class StaleTimedReturn : public BehaviourTest,
                         public ::testing::WithParamInterface<StaleReturnCase> {};

TEST_P(StaleTimedReturn, IsDroppedWhenTheCloneIsHandedOutAgain) {
  GameObject* prefab = GameObject::Create("Effect");
  if (GetParam().unscaled) {
    // Two seconds equals the AutoDeSpawn default, so both rows share the timeline that follows.
    prefab->AddComponent<ropefall::AutoDisableObject>()->showTime = 2;
  } else {
    prefab->AddComponent<ropefall::AutoDeSpawn>();
  }
  Transform* parent = GameObject::Create("Fx")->GetTransform();
  GameObject* clone = QelPool::Spawn(prefab, parent);
  h.StepSeconds(1);
  // Returns the clone by hand after 1 s, while its own timed return still has 1 s to run.
  QelPool::DeSpawn(clone);
  h.StepSeconds(0.5);
  // The rest of the test has meaning only if the pool hands back the very same object, so a
  // different clone stops it here.
  ASSERT_EQ(QelPool::Spawn(prefab, parent), clone);  // second use from t = 1.5 to t = 3.5

  h.StepSeconds(0.7);  // t = 2.2: the first use's return is due and dropped
  EXPECT_TRUE(clone->ActiveSelf());
  // A stale return would move the clone under the pool root, so the parent is checked as well as
  // the active flag.
  EXPECT_EQ(clone->GetTransform()->Parent(), parent);
  h.StepSeconds(1.4);  // t = 3.6: the second use's own return
  EXPECT_TRUE(Parked(clone, prefab));
}

INSTANTIATE_TEST_SUITE_P(Components, StaleTimedReturn,
                         ::testing::Values(StaleReturnCase{"AutoDeSpawn", false},
                                           StaleReturnCase{"AutoDisableObject", true}),
                         test::RowName());

TEST_F(BehaviourTest, EveryEnablingOfAnAutoDeSpawnSchedulesOneReturn) {
  GameObject* go = GameObject::Create("Loose");  // not pooled: only deactivated
  // Switched off before the component is added, so that DeSpawnAfterTime is already 1 when the
  // first enabling starts the wait. On an active object the wait could begin with the default of
  // 2.
  go->SetActive(false);
  go->AddComponent<ropefall::AutoDeSpawn>()->DeSpawnAfterTime = 1;
  go->SetActive(true);
  h.StepSeconds(1.1);
  EXPECT_FALSE(go->ActiveSelf());
  // The first return has been used up, so hiding again after another 1.1 s shows that this
  // enabling scheduled its own.
  go->SetActive(true);
  h.StepSeconds(1.1);
  EXPECT_FALSE(go->ActiveSelf());
}

// --- fade ------------------------------------------------------------------------------------

TEST_F(BehaviourTest, FadeRestartsFromTheWakeColourAndThenHides) {
  GameObject* go = GameObject::Create("Flash");
  // Kept inactive until the colour, showTime and panel are set, because the component takes its
  // starting colour when it wakes.
  go->SetActive(false);
  auto* sprite = go->AddComponent<eng::Image>();
  sprite->SetColor({1, 0.5f, 0.5f, 0.8f});
  auto* fade = go->AddComponent<ropefall::AutoDisableObjectWithFade>();
  fade->showTime = 1;
  fade->panel = sprite;
  go->SetActive(true);

  h.StepSeconds(0.8);
  // Kept as the yardstick for the second run. The fade began at alpha 0.8 and a straight line
  // would be near 0.16 by now; the loose bound of 0.7 asks only for visible progress and does not
  // fix the curve.
  const float faded = sprite->GetColor().a;
  EXPECT_LT(faded, 0.7f);
  EXPECT_TRUE(go->ActiveSelf());

  go->SetActive(false);  // the running fade stops where it is
  EXPECT_FALSE(fade->Fade().IsActive());
  go->SetActive(true);  // and a new one starts from the colour of wake-up
  // No frame has been stepped since activation, so the colour must be restored at once on
  // enabling.
  EXPECT_EQ(sprite->GetColor(), (eng::Color{1, 0.5f, 0.5f, 0.8f}));
  // The same 0.8 s as in the first run, so the alpha should match. Had the old fade resumed, its
  // remaining 0.2 s would have run out and the object would be hidden by now.
  h.StepSeconds(0.8);
  // A whole fade again, not the rest of the old one.
  EXPECT_NEAR(sprite->GetColor().a, faded, 0.02f);
  EXPECT_TRUE(go->ActiveSelf());

  // 0.8 s plus 0.3 s passes the 1 s showTime, which ends the fade and hides the object.
  h.StepSeconds(0.3);
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0);
  // Red stays at its starting value, so the fade works on alpha and does not darken the image.
  EXPECT_EQ(sprite->GetColor().r, 1);
}

// The panel stays unset on purpose: a group alone must be enough to fade and then hide the object,
// and it must be restored on the next enabling just as a panel is.
TEST_F(BehaviourTest, FadeOfACanvasGroupWithoutAPanel) {
  GameObject* go = GameObject::Create("Toast");
  go->SetActive(false);
  auto* group = go->AddComponent<eng::CanvasGroup>();
  group->SetAlpha(0.9f);
  auto* fade = go->AddComponent<ropefall::AutoDisableObjectWithFade>();
  fade->showTime = 0.5f;
  fade->group = group;
  go->SetActive(true);
  h.StepSeconds(0.4);
  EXPECT_LT(group->Alpha(), 0.9f);
  h.StepSeconds(0.2);
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  go->SetActive(true);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.9f) << "again from the alpha it woke with";
}

TEST_F(BehaviourTest, FadeWithoutAPanelOnlyWarns) {
  GameObject* go = GameObject::Create("Flash");
  go->AddComponent<ropefall::AutoDisableObjectWithFade>()->showTime = 0.1f;
  // Five times the showTime, so a hide that was still scheduled would have happened. The count of
  // exactly one also shows that the warning is not repeated each frame.
  h.StepSeconds(0.5);
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no panel to fade"), 1);
}

// --- spin ------------------------------------------------------------------------------------

struct SpinCase {
  const char* name;
  bool clockwise;
  bool ignoreTimeScale;
  float timeScale;
  float expectedAfterQuarter;  // degrees after a quarter second of frames
};

// Rows pair a direction with a clock. Positive angles turn counter-clockwise, so clockwise rows
// expect negative degrees.
class SpinTest : public BehaviourTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, TurnsOnceARotateTime) {
  GameObject* go = GameObject::Create("Spinner");
  go->SetActive(false);
  Transform* wheel = GameObject::Create("Wheel", go->GetTransform())->GetTransform();
  auto* spin = go->AddComponent<ropefall::AutoRotateObject>();
  spin->rotateTime = 1;
  spin->rotateTrns = wheel;
  spin->isClockwise = GetParam().clockwise;
  spin->isIgnoreTimeScale = GetParam().ignoreTimeScale;
  // Set before activation, so the whole quarter second runs at the row's scale.
  eng::Time::SetTimeScale(GetParam().timeScale);
  go->SetActive(true);
  // A full turn takes 1 s, so 0.25 s gives 360 * 0.25 = 90 degrees. The tolerance of one degree
  // absorbs the frame steps.
  h.StepSeconds(0.25);
  EXPECT_NEAR(wheel->LocalRotation(), GetParam().expectedAfterQuarter, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Settings, SpinTest,
                         ::testing::Values(SpinCase{"Clockwise", true, false, 1, -90},
                                           SpinCase{"CounterClockwise", false, false, 1, 90},
                                           SpinCase{"ScaledWhilePaused", true, false, 0, 0},
                                           SpinCase{"UnscaledWhilePaused", true, true, 0, -90}),
                         test::RowName());

TEST_F(BehaviourTest, SpinIsSeamlessAndGoesOnFromWhereItStopped) {
  GameObject* go = GameObject::Create("Spinner");
  go->SetActive(false);
  auto* spin = go->AddComponent<ropefall::AutoRotateObject>();
  spin->rotateTime = 1;
  spin->rotateTrns = go->GetTransform();
  go->SetActive(true);
  h.StepSeconds(1.25);  // a whole turn and a quarter
  const float angle = go->GetTransform()->LocalRotation();
  // 1.25 turns clockwise is -450 degrees, and adding 90 gives -360, whose remainder is 0.
  // std::remainder gives a value from -180 to 180, so the check holds whether the transform
  // reports -450, -90 or 270.
  EXPECT_NEAR(std::remainder(angle + 90.f, 360.f), 0, 1.0f);

  go->SetActive(false);
  EXPECT_FALSE(spin->Spin().IsActive());
  h.StepSeconds(0.5);
  // Half a second would be 180 degrees of turning, so an unchanged angle proves that the spin
  // stopped with the object.
  EXPECT_FLOAT_EQ(go->GetTransform()->LocalRotation(), angle);
  go->SetActive(true);
  h.StepSeconds(0.25);
  // Another quarter turn is counted from the stored angle. A spin that restarted from zero would
  // end near -90 instead of near -180.
  EXPECT_NEAR(std::remainder(go->GetTransform()->LocalRotation() - (angle - 90.f), 360.f), 0, 1.0f);
}

TEST_F(BehaviourTest, SpinWithoutTimeOrTransformDoesNothing) {
  GameObject* go = GameObject::Create("Spinner");
  go->AddComponent<ropefall::AutoRotateObject>()->rotateTrns = go->GetTransform();  // rotateTime 0
  h.Step(3);
  // Comparing with exact zero also catches a NaN from dividing by the zero turn time, since NaN
  // equals nothing.
  EXPECT_EQ(go->GetTransform()->LocalRotation(), 0);
}

// --- camera ----------------------------------------------------------------------------------

struct ScreenCase {
  const char* name;
  int width;
  int height;
  float size;
};

class CameraSetupTest : public BehaviourTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraSetupTest, SizesTheCameraByTheScreenShapeBeforeTheFirstFrame) {
  // The screen size has to be in place before the frame is stepped, because the camera is sized
  // from it in that single step.
  eng::Platform::Get().GetDevice().SetScreenSize(GetParam().width, GetParam().height);
  GameObject* go = GameObject::Create("Main Camera");
  auto* camera = go->AddComponent<eng::Camera>();
  go->AddComponent<ropefall::CameraSetup>()->camera = camera;
  h.Step();
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), GetParam().size);
}

// Only the exact 9:16 shape gives 10.5: 1080/1920 and 720/1280 are both 0.5625. One more pixel of
// width makes 0.56302 and gives 11, so the shape is compared without slack. A zero height also
// ends at 11 and must not break the division.
INSTANTIATE_TEST_SUITE_P(Screens, CameraSetupTest,
                         ::testing::Values(ScreenCase{"NineBySixteen", 1080, 1920, 10.5f},
                                           ScreenCase{"Taller", 1080, 2340, 11},
                                           ScreenCase{"APixelWider", 1081, 1920, 11},
                                           ScreenCase{"SmallerNineBySixteen", 720, 1280, 10.5f},
                                           ScreenCase{"NoHeight", 1080, 0, 11}),
                         test::RowName());

// --- templates carry the fields ------------------------------------------------------------------

TEST_F(BehaviourTest, PrefabsSetTheBehavioursFields) {
  // References are written as text: "Panel:Image" names a child and the component wanted on it,
  // while plain "Wheel" resolves to the child's transform. The children come after the components
  // that name them, so lookups cannot depend on reading order.
  const auto data = eng::Json::parse(R"({
    "type": "Prefab", "name": "Fx",
    "components": [
      { "type": "AutoDeSpawn", "DeSpawnAfterTime": 0.5 },
      { "type": "AutoDisableObject", "showTime": 1.5 },
      { "type": "AutoDisableObjectWithFade", "showTime": 0.75, "panel": "Panel:Image" },
      { "type": "AutoRotateObject", "rotateTime": 3, "rotateTrns": "Wheel",
        "isIgnoreTimeScale": true, "isClockwise": false },
      { "type": "CameraSetup", "camera": "Eye:Camera" }
    ],
    "children": [
      { "name": "Panel", "components": [ { "type": "Image" } ] },
      { "name": "Wheel" },
      { "name": "Eye", "components": [ { "type": "Camera" } ] }
    ]
  })");
  std::vector<std::string> problems;
  auto prefab = eng::Prefab::FromJson(data, "prefabs/Fx", &problems);
  ASSERT_NE(prefab, nullptr);
  // front() is evaluated only when the expectation fails, which means the list has an entry, so it
  // is not called on an empty vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
  GameObject* go = prefab->Instantiate();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, ""), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);

  EXPECT_FLOAT_EQ(go->GetComponent<ropefall::AutoDeSpawn>()->DeSpawnAfterTime, 0.5f);
  EXPECT_FLOAT_EQ(go->GetComponent<ropefall::AutoDisableObject>()->showTime, 1.5f);
  auto* fade = go->GetComponent<ropefall::AutoDisableObjectWithFade>();
  EXPECT_FLOAT_EQ(fade->showTime, 0.75f);
  // Compared by identity with the panel below this instance. A reference that still pointed into
  // the template would hold a different object and fail.
  EXPECT_EQ(fade->panel.Get(),
            go->GetTransform()->Find("Panel")->GetGameObject()->GetComponent<eng::Image>());
  auto* spin = go->GetComponent<ropefall::AutoRotateObject>();
  EXPECT_FLOAT_EQ(spin->rotateTime, 3);
  EXPECT_EQ(spin->rotateTrns.Get(), go->GetTransform()->Find("Wheel"));
  EXPECT_TRUE(spin->isIgnoreTimeScale);
  EXPECT_FALSE(spin->isClockwise);
  EXPECT_EQ(go->GetComponent<ropefall::CameraSetup>()->camera.Get(),
            go->GetTransform()->Find("Eye")->GetGameObject()->GetComponent<eng::Camera>());
}

}  // namespace
