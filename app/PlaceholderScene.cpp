/*
 * Builds a small demo scene in code and registers it under a name. BuildPlaceholder creates the
 * objects and links them; afterwards the components, tweens and one routine animate them. The
 * rope's curve ties the moving parts together: drawing, the resting balls and the dropped ball ask
 * the same PointAt, which works from the clock, so they agree on where the rope is.
 */
#include "app/PlaceholderScene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

namespace app {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

constexpr Color kRopeColor = Color::FromRgba(0xc8935aff);

// A rope hanging between two points that sways gently; drawn as a polyline.
class SwayingRope : public eng::Renderer {
 public:
  Vec2 start{-2.1f, 0.6f};
  Vec2 end{2.1f, 0.6f};
  float sag = 0.9f;
  float width = 0.07f;
  int segments = 32;

  // `t` runs from 0 at `start` to 1 at `end`. The bulge 4t(1-t) is 0 at both ends and 1 in the
  // middle, so the ends stay pinned while the middle sways. With the sine at 0, t = 0.25 gives a
  // bulge of 0.75 and y = 0.6 - 0.9 * 0.75 = -0.075.
  Vec2 PointAt(float t) const {
    const float phase = static_cast<float>(eng::Time::TimeSinceStart()) * 1.7f;
    const float bulge = 4 * t * (1 - t);
    Vec2 p = Vec2::Lerp(start, end, t);
    p.y -= sag * bulge * (1 + 0.08f * std::sin(phase));
    p.x += 0.12f * bulge * std::sin(phase * 0.8f);
    return p;
  }

  void Draw(eng::RenderContext& context) override {
    _points.clear();
    // The `<=` includes both ends, so 32 segments give 33 points. `segments` must be 1 or more,
    // because it is also the divisor.
    for (int i = 0; i <= segments; ++i)
      _points.push_back(PointAt(static_cast<float>(i) / static_cast<float>(segments)));
    context.DrawPolyline(_points.data(), static_cast<int>(_points.size()), width, kRopeColor);
  }

 private:
  std::vector<Vec2> _points;
};

// Keeps a ball resting on the rope at a fraction of its length.
class RopeRider : public eng::Behaviour {
 public:
  eng::Ref<SwayingRope> rope;
  float along = 0.5f;
  float radius = 0.19f;

  void LateUpdate() override {
    // The radius lifts the centre so that the ball's underside touches the curve. If the rope is
    // gone the ball stays where it was.
    if (SwayingRope* r = rope.Get())
      GetTransform()->SetPosition(r->PointAt(along) + Vec2{0, radius});
  }
};

class Spinner : public eng::Behaviour {
 public:
  float degreesPerSecond = 40;
  void Update() override {
    // Scaling by the frame time makes the speed independent of the frame rate: at 40 degrees per
    // second a turn takes 9 seconds.
    GetTransform()->SetLocalRotation(GetTransform()->LocalRotation() +
                                     degreesPerSecond * eng::Time::DeltaTime());
  }
};

// Drops its ball from the top onto the rope, over and over, in a routine.
class BallDropper : public eng::Behaviour {
 public:
  eng::Ref<SwayingRope> rope;

  void Start() override { StartRoutine(DropLoop()); }

 private:
  // Each pass of the outer loop is one drop: fall, rest 0.4 s, hide 0.3 s. The inner loop yields
  // once a frame, and the loop ends when the sprite component is missing.
  eng::Routine DropLoop() {
    static constexpr std::array<float, 4> kLanes{0.0f, -0.7f, 0.5f, -0.3f};
    static constexpr std::array<const char*, 4> kBalls{
        "placeholder/ball_yellow", "placeholder/ball_blue", "placeholder/ball_red",
        "placeholder/ball_green"};
    eng::Ref<eng::SpriteRenderer> sprite = GetComponent<eng::SpriteRenderer>();
    for (int drop = 0; sprite; ++drop) {
      // Lane and sprite advance together through four entries, so drop 4 repeats drop 0: the
      // yellow ball at x = 0.
      const float x = kLanes[static_cast<size_t>(drop) % kLanes.size()];
      sprite->SetSprite(kBalls[static_cast<size_t>(drop) % kBalls.size()]);
      sprite->SetEnabled(true);
      float y = 4.0f;
      float speed = 0;
      // Turns x into a fraction of the rope's span: -0.7 gives 1.4 / 4.2, about 0.33. The
      // constants repeat SwayingRope's default ends and must change with them.
      const float along = (x - (-2.1f)) / 4.2f;
      for (;;) {
        SwayingRope* r = rope.Get();
        // Read again each frame because the rope moves under the falling ball. The 0.19 matches
        // RopeRider's default radius; without a rope the ball falls to -4.
        const float floor = r ? r->PointAt(along).y + 0.19f : -4.0f;
        speed += 6.0f * eng::Time::DeltaTime();
        y -= speed * eng::Time::DeltaTime();
        // Leaves before the position is set, so the ball rests at its last place above the floor
        // and is not drawn below it.
        if (y <= floor) break;
        GetTransform()->SetPosition({x, y, 0});
        co_await eng::NextFrame();
      }
      co_await eng::WaitSeconds(0.4f);
      // The sprite may have gone during the wait, so it is tested before use. The wait after
      // hiding is covered by the outer loop's condition.
      if (!sprite) break;
      sprite->SetEnabled(false);
      co_await eng::WaitSeconds(0.3f);
    }
  }
};

GameObject* SpriteObject(const char* name, const std::string& sprite, Vec3 position,
                         int layer = eng::SortingLayers::kDefault, int order = 0) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(position);
  auto* r = go->AddComponent<eng::SpriteRenderer>("placeholder/" + sprite);
  r->SetSortingLayer(layer);
  r->SetSortingOrder(order);
  return go;
}

GameObject* TextObject(const char* name, const char* text, Vec3 position, int size, Color color,
                       bool bold) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(position);
  auto* t = go->AddComponent<eng::TextRenderer>(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetBold(bold);
  t->SetSortingLayer(eng::SortingLayers::kForeground);
  return go;
}

void BuildPlaceholder(eng::Scene&) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(eng::Camera::kMainCameraTag);
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->SetOrthographicSize(4.8f);  // 100 pixels per unit on the 960-pixel frame
  camera->SetBackgroundColor(Color::FromRgba(0x0b0f24ff));

  SpriteObject("Background", "background", {0, 0, 0}, eng::SortingLayers::kBackground);

  GameObject* banner =
      SpriteObject("Banner", "banner", {0, 3.45f, 0}, eng::SortingLayers::kDefault, -10);
  // The title is an object of its own and is not attached to the banner, so the tween below pulses
  // the board without scaling the text.
  TextObject("Title", "Ropefall", {0, 3.45f, 0}, 56, Color::FromRgba(0xffe9a0ff), true);
  TextObject("Subtitle", "placeholder scene", {0, 2.8f, 0}, 22, Color::FromRgba(0xcfd8ffff), false);
  eng::Tweens::Scale(banner->GetTransform(), 1.06f, 0.9f)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);

  GameObject* star =
      SpriteObject("Star", "star", {-1.8f, 2.05f, 0}, eng::SortingLayers::kDefault, 5);
  eng::Tweens::LocalMoveX(star->GetTransform(), 1.8f, 1.6f)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);

  GameObject* ropeObject = GameObject::Create("Rope");
  auto* rope = ropeObject->AddComponent<SwayingRope>();
  // Anchors take their places from the rope's ends once, at build time; moving an end later would
  // not move its anchor.
  for (Vec2 end : {rope->start, rope->end}) {
    GameObject* anchor = SpriteObject("Anchor", "anchor", end, eng::SortingLayers::kDefault, 2);
    anchor->AddComponent<Spinner>();
  }

  // Neighbours are at least 0.13 of the 4.2 span apart, about 0.55 units, which is more than the
  // 0.38 of two radii, so the balls do not overlap on the resting rope.
  const std::array<std::pair<const char*, float>, 4> resting{
      {{"ball_red", 0.3f}, {"ball_blue", 0.43f}, {"ball_green", 0.57f}, {"ball_yellow", 0.7f}}};
  for (auto [sprite, along] : resting) {
    // The starting point lies on the curve itself; RopeRider adds the radius when it first
    // updates.
    GameObject* ball =
        SpriteObject("Ball", sprite, rope->PointAt(along), eng::SortingLayers::kDefault, 1);
    auto* rider = ball->AddComponent<RopeRider>();
    rider->rope = rope;
    rider->along = along;
  }

  GameObject* dropper =
      SpriteObject("Dropper", "ball_yellow", {0, 4.0f, 0}, eng::SortingLayers::kDefault, 1);
  dropper->AddComponent<BallDropper>()->rope = rope;

  for (int row = 0; row < 3; ++row) {
    const float y = -1.5f - 0.7f * static_cast<float>(row);
    const float offset = row % 2 == 0 ? 0.0f : 0.3f;
    // The limit is 2.11 because repeated adding of 0.6f can land slightly above 2.1 and lose the
    // last peg. Even rows get 8 pegs, from -2.1 to 2.1; the odd row, shifted by half a gap, gets
    // 7, from -1.8 to 1.8.
    for (float x = -2.1f + offset; x <= 2.11f; x += 0.6f) SpriteObject("Peg", "peg", {x, y, 0});
  }
  SpriteObject("Cup", "cup", {0, -4.75f, 0}, eng::SortingLayers::kForeground);
}

}  // namespace

// Has to run before LoadScene is called with this name, as RunApp does.
void RegisterPlaceholderScene(eng::SceneManager& scenes) {
  scenes.Register(kPlaceholderSceneName, BuildPlaceholder);
}

}  // namespace app
