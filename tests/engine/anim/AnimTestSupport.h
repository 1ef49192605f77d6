#pragma once
// Shared by the animation tests: a small skeleton built from JSON text, and a log of callbacks.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

namespace animtest {

// Two bones, one slot; "attack" (0.9876 s, one-shot, "Attack" at 0.4567 s), "idle" (loops 0.5 s),
// "hit" (0.3 s) and "die" (no events).
inline const char* kSkeletonJson = R"({
  "type": "Skeleton",
  "bones": [ { "name": "root" },
             { "name": "arm", "parent": "root", "position": [1, 0], "rotation": 0 } ],
  "slots": [ { "name": "arm", "bone": "arm", "attachment": "arm", "color": "#ffffff" } ],
  "skins": { "default": { "arm": { "arm": { "sprite": "test/arm" }, "fist": { "sprite": "test/fist" } } },
             "gold": { "arm": { "arm": { "sprite": "test/gold_arm" } } } },
  "animations": {
    "attack": { "duration": 0.9876,
                "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.9876, "value": 90 } ],
                                    "translate": [ { "time": 0, "value": [0, 0], "curve": "stepped" }, { "time": 0.5, "value": [0, 1] } ] } },
                "slots": { "arm": { "attachment": [ { "time": 0.4, "name": "fist" } ] } },
                "events": [ { "time": 0.4567, "name": "Attack" } ] },
    "idle": { "duration": 0.5,
              "bones": { "arm": { "scale": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": [2, 1] } ] } },
              "slots": { "arm": { "color": [ { "time": 0, "value": "#ffffff" }, { "time": 0.5, "value": "#00000000" } ] } },
              "events": [ { "time": 0, "name": "Breathe" } ] },
    "hit": { "duration": 0.3 },
    "die": { "bones": { "root": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.6, "value": -90 } ] } } }
  }
})";

inline std::shared_ptr<eng::SkeletonData> ParseSkeleton(
    const std::string& text, std::vector<std::string>* errors = nullptr) {
  std::vector<std::string> local;
  auto data = eng::SkeletonData::Parse(nlohmann::ordered_json::parse(text), "test.json",
                                       errors ? errors : &local);
  return data;
}

inline std::shared_ptr<eng::SkeletonData> TestSkeleton() {
  std::vector<std::string> errors;
  auto data = ParseSkeleton(kSkeletonJson, &errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return data;
}

// A harness at 0.01 s per frame whose frames are drawn into a recording back end, with a
// camera at the origin (100 pixels per unit on a 540 x 960 frame) and a sheet "test" of solid
// sprites: arm 20 x 20, fist 30 x 30, gold_arm 40 x 40, dot 10 x 10, bar 100 x 20.
class DrawHarness {
 public:
  DrawHarness() : h({.dt = 0.01f}) {
    auto renderer = std::make_unique<rendertest::RecordingRenderer>();
    recorder = renderer.get();
    h.GetEngine().Render().SetRenderer(std::move(renderer));
    h.GetEngine().Render().SetDrawEveryFrame(true);
    eng::GameObject::Create("Camera")->AddComponent<eng::Camera>()->SetOrthographicSize(4.8f);
    auto sheet = std::make_unique<eng::SpriteSheet>("test");
    sheet->Add(rendertest::SolidSprite("test/arm", 20, 20, 0xffffffff));
    sheet->Add(rendertest::SolidSprite("test/fist", 30, 30, 0xffffffff));
    sheet->Add(rendertest::SolidSprite("test/gold_arm", 40, 40, 0xffcc00ff));
    sheet->Add(rendertest::SolidSprite("test/dot", 10, 10, 0xffffffff));
    sheet->Add(rendertest::SolidSprite("test/bar", 100, 20, 0x40c040ff));
    h.GetEngine().Render().Sprites().AddSheet(std::move(sheet));
  }
  test::Harness h;
  rendertest::RecordingRenderer* recorder = nullptr;
};

struct CallLog {
  std::vector<std::string> calls;
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
};

}  // namespace animtest
