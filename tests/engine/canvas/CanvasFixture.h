#pragma once
// A headless engine with one canvas at the game's settings (540 x 960 pixels, reference
// 1080 x 1920: half a pixel per canvas unit) and helpers to hang rectangles under it.

#include <string>

#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/detail/CanvasState.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace canvastest {

class CanvasFixture : public ::testing::Test {
 public:
  CanvasFixture() {
    root = eng::GameObject::Create("Canvas");
    root->AddComponent<eng::RectTransform>();
    canvas = root->AddComponent<eng::Canvas>();
    root->AddComponent<eng::CanvasScaler>();
  }

  // A rectangle under `parent` (the canvas when null).
  eng::RectTransform* Rect(const std::string& name, const eng::RectSpec& spec,
                           eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, (parent ? parent : root)->GetTransform());
    auto* rect = go->AddComponent<eng::RectTransform>();
    rect->SetSpec(spec);
    return rect;
  }

  // An event system, so injected pointers reach the canvas.
  eng::EventSystem* Events() {
    if (!_events)
      _events = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    return _events;
  }

  // The centre of `rect` on screen.
  eng::Vec2 ScreenOf(const eng::RectTransform* rect) {
    canvas->ForceUpdate();
    return eng::ScreenCenterOf(*rect);
  }

  const eng::detail::CanvasFrame& Frame() {
    canvas->ForceUpdate();
    return canvas->State().frame;
  }

  test::Harness h;
  eng::GameObject* root = nullptr;
  eng::Canvas* canvas = nullptr;

 private:
  eng::EventSystem* _events = nullptr;
};

// Pinned to a point of the parent, sized `size`, pivot at the centre.
inline eng::RectSpec At(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
  return {anchor, anchor, {0.5f, 0.5f}, position, size};
}
// Stretched over the whole parent less `inset` on every side.
inline eng::RectSpec Fill(float inset = 0) {
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

}  // namespace canvastest
