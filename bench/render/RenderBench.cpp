// What drawing the puzzle's balls costs at the game's real set-ups, against raw SDL drawing the
// same quads in the same run. Budget: the render system within 1.3x raw SDL.
//
// A set-up is a frame size and a camera. The game's own camera has orthographic size 4.8 on the
// 540x960 frame: 99.999996 pixels per unit, at which a 40-pixel ball of 100 pixels per unit
// must still be a 1:1 copy. The UI canvas shows sprites at its scaler's factor (a 1080x1920
// portrait reference matched by height); a camera of orthographic size 9.6 shows them at the
// same factor, so it stands in for the canvas: 0.5 on 540x960, and a non-round 0.5208 on
// 600x1000. The game camera on 600x1000 adds an enlarging non-round factor (1.0417).
//
// Raw SDL is the software renderer the game uses (SDL_CreateSoftwareRenderer on an ARGB8888
// surface) copying a texture of the ball, rasterised at the size shown, to whole-pixel
// rectangles with SDL_RenderCopy. The render system draws whole frames into its headless back
// end: scene walk, sort, transform maths, culling, texture lookup and the copies.
//
// Run with --benchmark_repetitions and compare the medians of Raw/<set-up>/<n> and
// RenderSystem/<set-up>/<n>.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

namespace {

struct Setup {
  const char* name;
  int width;
  int height;
  float orthographicSize;
};

constexpr Setup kSetups[] = {
    {"GameCamera540x960", 540, 960, 4.8f},
    {"Canvas540x960", 540, 960, 9.6f},
    {"Canvas600x1000", 600, 1000, 9.6f},
    {"GameCamera600x1000", 600, 1000, 4.8f},
};
constexpr int kCounts[] = {200, 1000, 3000};
constexpr const char* kBallSheet = "placeholder";
constexpr const char* kBall = "ball_red";
constexpr eng::Color kClear{0.05f, 0.06f, 0.14f, 1};

// Screen positions of the balls' centres, the same every run, kept clear of the frame's edges.
std::vector<eng::Vec2> Positions(const Setup& setup, int count) {
  std::vector<eng::Vec2> out;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i)
    out.push_back({static_cast<float>(static_cast<int>(30 + next() * (setup.width - 60))),
                   static_cast<float>(static_cast<int>(30 + next() * (setup.height - 60)))});
  return out;
}

float PixelsPerUnit(const Setup& setup) {
  eng::CameraView view;
  view.orthographicSize = setup.orthographicSize;
  view.pixelWidth = setup.width;
  view.pixelHeight = setup.height;
  return view.PixelsPerUnit();
}

void BM_Raw(benchmark::State& state, Setup setup, int count) {
  auto sheet = eng::SpriteSheet::LoadFile(std::filesystem::path(eng::build::kContentDir) /
                                              "sprites" / (std::string(kBallSheet) + ".json"),
                                          nullptr);
  const eng::Sprite* ball = sheet ? sheet->Find(kBall) : nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, setup.width, setup.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  const auto size =
      ball ? ball->RasterSize(PixelsPerUnit(setup) / ball->PixelsPerUnit()) : std::nullopt;
  if (!renderer || !size) {
    state.SkipWithError("no software renderer or no ball sprite");
  } else {
    // The format the game's back end uploads, the one SDL's blitters are fastest with.
    std::vector<uint8_t> rgba = ball->Rasterise(*size);
    std::vector<uint8_t> argb(rgba.size());
    SDL_ConvertPixels(size->width, size->height, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                      size->width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), size->width * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, size->width, size->height);
    SDL_UpdateTexture(texture, nullptr, argb.data(), size->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> quads;
    for (eng::Vec2 p : Positions(setup, count))
      quads.push_back({static_cast<int>(p.x) - size->width / 2,
                       static_cast<int>(p.y) - size->height / 2, size->width, size->height});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
      SDL_SetRenderDrawColor(renderer, 13, 15, 36, 255);
      SDL_RenderClear(renderer);
      for (const SDL_Rect& q : quads) SDL_RenderCopy(renderer, texture, nullptr, &q);
      SDL_RenderFlush(renderer);
      benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["side"] = size->width;
    SDL_DestroyTexture(texture);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

void BM_RenderSystem(benchmark::State& state, Setup setup, int count) {
  eng::EngineConfig config;
  config.headless = true;
  config.windowWidth = setup.width;
  config.windowHeight = setup.height;
  eng::Engine engine(config);
  engine.Scenes().SetActiveScene(engine.Scenes().CreateScene("Bench"));
  auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  camera->SetOrthographicSize(setup.orthographicSize);
  camera->SetBackgroundColor(kClear);
  const std::string id = std::string(kBallSheet) + "/" + kBall;
  eng::GameObject* heap = eng::GameObject::Create("Heap");
  for (eng::Vec2 p : Positions(setup, count)) {
    auto* ball = eng::GameObject::Create("Ball", heap->GetTransform());
    ball->GetTransform()->SetPosition(camera->ScreenToWorldPoint({p.x, p.y, 0}));
    ball->AddComponent<eng::SpriteRenderer>(id);
  }
  if (!engine.Render().Sprites().Find(id) || !engine.Render().DrawFrame()) {
    state.SkipWithError("no ball sprite or no renderer");
    return;
  }
  for (auto _ : state) {
    engine.Render().DrawFrame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["drawn"] = engine.Render().LastDrawCalls();
}

const bool kRegistered = [] {
  for (const Setup& setup : kSetups)
    for (int count : kCounts)
      for (auto [kind, fn] :
           {std::pair{"Raw", &BM_Raw}, std::pair{"RenderSystem", &BM_RenderSystem}})
        benchmark::RegisterBenchmark(
            (std::string(kind) + "/" + setup.name + "/" + std::to_string(count)).c_str(), fn, setup,
            count)
            ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
