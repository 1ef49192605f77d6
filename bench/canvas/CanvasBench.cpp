// What a full-screen canvas view costs per frame at the game's settings (a 540x960 window, the
// scaler's 1080x1920 reference: half a pixel per canvas unit), against raw SDL drawing the same
// textures in the same run. Budget: an unchanged frame within 1.5x raw SDL.
//
// The view: a backdrop and 200 buttons (sliced sprites) in a grid layout, 50 of them with a rich
// text label (colour, bold, a sprite glyph). Raw SDL is the software renderer the game uses
// (SDL_CreateSoftwareRenderer on an ARGB8888 surface) copying the very textures and rectangles
// the canvas built, colour and alpha set per copy, with the clip rectangles the canvas uses.
//
//   Canvas/Unchanged   the render pass of a frame in which nothing changed: the canvas checks
//                      that nothing did (a walk over its tree) and draws its built frame
//   Canvas/Moved       a frame in which one button moved: layout and the frame built again,
//                      no text laid out again
//   Canvas/TextChanged a frame in which one label's text changed: that label laid out and its
//                      changed glyph run rasterised too
//   Canvas/WholeFrame  the engine's whole frame with nothing changed (event system, behaviours,
//                      layout check, render pass)
//
// Run with --benchmark_repetitions and compare the medians of Raw/Unchanged and the others.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/canvas/RawCanvasDraw.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/detail/CanvasState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kWidgets = 200;
constexpr int kLabels = 50;

struct View {
  std::unique_ptr<eng::Engine> engine;
  eng::Canvas* canvas = nullptr;
  std::vector<eng::RectTransform*> buttons;
  std::vector<eng::Text*> labels;
};

std::unique_ptr<View> MakeView() {
  auto view = std::make_unique<View>();
  eng::EngineConfig config;
  config.headless = true;
  config.windowWidth = kWidth;
  config.windowHeight = kHeight;
  view->engine = std::make_unique<eng::Engine>(config);
  eng::Engine& engine = *view->engine;
  engine.Scenes().SetActiveScene(engine.Scenes().CreateScene("Bench"));
  engine.Render().SetDrawEveryFrame(true);
  eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();

  eng::GameObject* root = eng::GameObject::Create("Canvas");
  root->AddComponent<eng::RectTransform>();
  view->canvas = root->AddComponent<eng::Canvas>();
  root->AddComponent<eng::CanvasScaler>();
  auto stretch = [](eng::GameObject* go) {
    go->AddComponent<eng::RectTransform>()->SetSpec({{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  };
  eng::GameObject* backdrop = eng::GameObject::Create("Backdrop", root->GetTransform());
  stretch(backdrop);
  backdrop->AddComponent<eng::Image>()->SetSprite("ui/panel");
  backdrop->GetComponent<eng::Image>()->SetType(eng::ImageType::Sliced);

  eng::GameObject* grid = eng::GameObject::Create("Grid", root->GetTransform());
  stretch(grid);
  auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
  layout->SetCellSize({100, 80});
  layout->SetSpacing({8, 16});
  for (int i = 0; i < kWidgets; ++i) {
    eng::GameObject* cell =
        eng::GameObject::Create("Button " + std::to_string(i), grid->GetTransform());
    auto* rect = cell->AddComponent<eng::RectTransform>();
    auto* image = cell->AddComponent<eng::Image>();
    image->SetSprite(i % 2 ? "ui/button_green" : "ui/button_red");
    image->SetType(eng::ImageType::Sliced);
    cell->AddComponent<eng::Button>();
    view->buttons.push_back(rect);
    if (i % (kWidgets / kLabels) != 0) continue;
    eng::GameObject* label = eng::GameObject::Create("Label", cell->GetTransform());
    stretch(label);
    auto* text = label->AddComponent<eng::Text>();
    text->SetText("<b>" + std::to_string(i) + "</b> <color=#ffd700>" + std::to_string(i * 37) +
                  "</color><sprite index=0>");
    text->SetSpriteSheet("glyphs");
    text->SetFontSize(24);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    view->labels.push_back(text);
  }
  engine.Step(1.0f / 60);
  engine.Step(1.0f / 60);
  return view;
}

void BM_Raw(benchmark::State& state) {
  auto view = MakeView();
  bench::RawCanvasDraw(view->canvas->State().frame, kWidth, kHeight).Run(state);
}

void BM_Unchanged(benchmark::State& state) {
  auto view = MakeView();
  const int64_t builds = view->canvas->BuildCount();
  for (auto _ : state) {
    view->engine->Render().DrawFrame();
    benchmark::ClobberMemory();
  }
  if (view->canvas->BuildCount() != builds)
    state.SkipWithError("an unchanged frame was built again");
  state.counters["commands"] = static_cast<double>(view->canvas->State().frame.commands.size());
}

void BM_Moved(benchmark::State& state) {
  auto view = MakeView();
  eng::Transform* moved = view->buttons[57]->GetTransform();
  const int64_t builds = view->canvas->BuildCount();
  int64_t layouts = 0;
  for (eng::Text* t : view->labels) layouts += t->LayoutCount();
  for (auto _ : state) {
    // A nudge the change check sees; the grid puts the button back in its cell.
    eng::Vec3 p = moved->LocalPosition();
    p.x += 3;
    moved->SetLocalPosition(p);
    view->engine->Render().DrawFrame();
    benchmark::ClobberMemory();
  }
  int64_t after = 0;
  for (eng::Text* t : view->labels) after += t->LayoutCount();
  if (after != layouts) state.SkipWithError("text was laid out again");
  state.counters["made"] = static_cast<double>(view->canvas->State().textures.MadeCount());
  state.counters["builds"] = benchmark::Counter(
      static_cast<double>(view->canvas->BuildCount() - builds), benchmark::Counter::kAvgIterations);
}

void BM_TextChanged(benchmark::State& state) {
  auto view = MakeView();
  eng::Text* counter = view->labels[10];
  int n = 0;
  for (auto _ : state) {
    counter->SetText("<b>Gold</b> <color=#ffd700>" + std::to_string(n++ % 1000) + "</color>");
    view->engine->Render().DrawFrame();
    benchmark::ClobberMemory();
  }
}

void BM_WholeFrame(benchmark::State& state) {
  auto view = MakeView();
  for (auto _ : state) {
    view->engine->Step(1.0f / 60);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Raw)->Name("Raw/Unchanged")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unchanged)->Name("Canvas/Unchanged")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Moved)->Name("Canvas/Moved")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextChanged)->Name("Canvas/TextChanged")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame)->Name("Canvas/WholeFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
