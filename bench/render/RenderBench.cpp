// A puzzle frame's drawing cost: 1,000 alpha sprites through the whole render system (scene
// walk, sort, transform maths, culling) against the same quads sent straight to the off-screen
// back end, which is a thin layer over SDL_RenderCopyF. Budget: the first within 1.3x the second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kSprites = 1000;
constexpr const char* kBall = "placeholder/ball_red";

// Screen positions of the balls' centres, the same every run.
std::vector<eng::Vec2> Positions() {
  std::vector<eng::Vec2> out;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < kSprites; ++i)
    out.push_back({static_cast<float>(static_cast<int>(30 + next() * (kWidth - 60))),
                   static_cast<float>(static_cast<int>(30 + next() * (kHeight - 60)))});
  return out;
}

void BM_BackEndQuads(benchmark::State& state) {
  auto renderer = eng::HeadlessRenderer::Create(kWidth, kHeight, nullptr);
  auto sheet = eng::SpriteSheet::LoadFile(
      std::filesystem::path(eng::build::kContentDir) / "sprites" / "placeholder.json", nullptr);
  const eng::Sprite* ball = sheet ? sheet->Find("ball_red") : nullptr;
  if (!renderer || !ball) {
    state.SkipWithError("no off-screen renderer or no ball sprite");
    return;
  }
  eng::TextureId texture =
      renderer->CreateTexture(ball->Width(), ball->Height(), ball->Pixels().data());
  std::vector<eng::QuadDraw> quads;
  for (eng::Vec2 p : Positions()) {
    eng::QuadDraw q;
    q.texture = texture;
    q.dest = {p.x - 20, p.y - 20, 40, 40};
    quads.push_back(q);
  }
  for (auto _ : state) {
    renderer->BeginFrame({0.05f, 0.06f, 0.14f, 1});
    for (const eng::QuadDraw& q : quads) renderer->DrawQuad(q);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BackEndQuads)->Unit(benchmark::kMillisecond);

void BM_RenderSystemFrame(benchmark::State& state) {
  eng::EngineConfig config;
  config.headless = true;
  config.windowWidth = kWidth;
  config.windowHeight = kHeight;
  eng::Engine engine(config);
  engine.Scenes().SetActiveScene(engine.Scenes().CreateScene("Bench"));
  auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  camera->SetOrthographicSize(kHeight / 200.0f);  // 100 pixels per unit, like the sprites
  camera->SetBackgroundColor({0.05f, 0.06f, 0.14f, 1});
  eng::GameObject* heap = eng::GameObject::Create("Heap");
  for (eng::Vec2 p : Positions()) {
    auto* ball = eng::GameObject::Create("Ball", heap->GetTransform());
    ball->GetTransform()->SetPosition(camera->ScreenToWorldPoint({p.x, p.y, 0}));
    ball->AddComponent<eng::SpriteRenderer>(kBall);
  }
  if (!engine.Render().Sprites().Find(kBall) || !engine.Render().DrawFrame()) {
    state.SkipWithError("no ball sprite or no renderer");
    return;
  }
  for (auto _ : state) {
    engine.Render().DrawFrame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  state.counters["drawn"] = engine.Render().LastDrawCalls();
}
BENCHMARK(BM_RenderSystemFrame)->Unit(benchmark::kMillisecond);

}  // namespace
