// The ball-drop puzzle at the game's settings (camera size 4.8 at 540x960, fixed step 0.02 s):
// a map of three ropes, gates and a bar holding 1,000 live balls, poured onto the ropes while
// the puzzle is in play.
//
// FixedStep: one engine frame of one fixed step (the puzzle's ropes, gates, lock lines and balls,
// the transform sync, contacts and their callbacks, and the frame around them) against a plain
// Box2D world holding twins of the same bodies, filtered by the same layers, stepped in the same
// run turn about. Budget: ratio <= 1.2.
//
// Frame: a whole frame of the game at 60 frames a second, drawn by the render system into its
// off-screen back end (balls with their trails, ropes, gates with their texts, walls), against
// raw SDL copying the same sprites to the same rectangles, turn about. Budgets: frame_ms under
// 16.7, draw_ratio <= 1.3.
//
// Two moments: the heap landing on the ropes just after the pour, and the heap settled on them.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <box2d/box2d.h>

#include "bench/support/Median.h"
#include "bench/support/RawTwin.h"
#include "bench/support/StepTimes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/pool/QelPool.h"
#include "puzzle/balls/BallPuzzle.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"

namespace {

using bench::Median;
using bench::RawTwin;
using Clock = std::chrono::steady_clock;

constexpr int kBalls = 1000;
constexpr int kPourPerStep = 25;
constexpr const char* kMap = "maps/Map10";

enum class Moment { Landing, Settled };

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The puzzle in play on the bench map, the cup empty, balls then poured in by hand.
struct Board {
  test::Harness harness{{RawTwin::kStep}};
  test::PuzzleRig rig{harness};
  ropefall::GamePuzzleController* puzzle = nullptr;
  uint32_t seed = 12345;

  bool Open() {
    auto map = eng::AssetDatabase::Get().Load<eng::Prefab>(kMap);
    if (!map || !rig.Puzzle()) return false;
    puzzle = rig.Puzzle();
    rig.UseMaps({map});
    rig.BeginBattle();
    puzzle->amountBallPuzzle = 0;
    puzzle->InitAmountBall();
    return rig.StartPuzzle(0) && rig.Map();
  }
  // `count` balls spread over the top of the board, above the ropes.
  void Pour(int count) {
    for (int i = 0; i < count; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const float x = -2.3f + 4.6f * static_cast<float>(seed >> 8) / 16777216.f;
      seed = seed * 1664525u + 1013904223u;
      const float y = 4.2f + 2.6f * static_cast<float>(seed >> 8) / 16777216.f;
      if (auto* ball = ropefall::QelPool::Spawn(puzzle->ballPuzzle.Get(), eng::Vec3{x, y, 0}, 0,
                                                puzzle->ballPuzzleHolder.Get()))
        ball->Init();
    }
  }
};

void BM_FixedStep(benchmark::State& state, Moment moment) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("the puzzle or its map does not load");
    return;
  }
  eng::detail::PhysicsWorld& pw = eng::detail::PhysicsWorld::Get();
  RawTwin twin(pw.World());
  const int velocity = eng::Physics2D::VelocityIterations(),
            position = eng::Physics2D::PositionIterations();
  auto stepBoth = [&] {
    board.harness.Step();
    twin.Step(velocity, position);
  };
  for (int poured = 0; poured < kBalls; poured += kPourPerStep) {
    board.Pour(kPourPerStep);
    board.harness.Step();  // the new bodies enter the world
    twin.Catch();
    twin.Step(velocity, position);
  }
  for (int i = 0; i < (moment == Moment::Settled ? 400 : 1); ++i) stepBoth();

  bench::StepTimes times;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    board.harness.Step();
    const auto t1 = Clock::now();
    twin.Step(velocity, position);
    const auto t2 = Clock::now();
    times.Add(Seconds(t0, t1), Seconds(t1, t2), pw);
    state.SetIterationTime(Seconds(t0, t1));
  }
  times.Report(state, pw.World(), twin.World());
  state.counters["balls"] = static_cast<double>(board.puzzle->Balls().size());
}

// Raw SDL drawing what the render system draws as sprites: each sprite rasterised once at the
// size it is shown at, copied to its rectangle on a software renderer's ARGB surface.
class RawSprites {
 public:
  explicit RawSprites(const eng::CameraView& view)
      : _view(view),
        _surface(SDL_CreateRGBSurfaceWithFormat(0, view.pixelWidth, view.pixelHeight, 32,
                                                SDL_PIXELFORMAT_ARGB8888)),
        _renderer(_surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr) {}
  ~RawSprites() {
    for (auto& [key, texture] : _textures) SDL_DestroyTexture(texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
  }
  bool Ok() const { return _renderer != nullptr; }

  // The rectangles of every sprite shown now, in the render system's order of objects.
  void Collect(eng::RenderSystem& render) {
    _quads.clear();
    for (eng::SpriteRenderer* sprite : eng::FindObjectsOfType<eng::SpriteRenderer>()) {
      const eng::Sprite* image = sprite->GetSprite();
      if (!image) continue;
      const eng::Rect bounds = sprite->WorldBounds();
      const eng::Vec2 a = _view.WorldToScreen({bounds.x, bounds.y});
      const eng::Vec2 b = _view.WorldToScreen({bounds.x + bounds.width, bounds.y + bounds.height});
      // Whole pixels, as the render system shows them: 13.9999 pixels is a 14-pixel ball.
      const int w = static_cast<int>(std::lround(std::abs(b.x - a.x)));
      const int h = static_cast<int>(std::lround(std::abs(b.y - a.y)));
      if (w <= 0 || h <= 0) continue;
      SDL_Texture* texture = TextureOf(*image, w, h);
      if (!texture) continue;
      _quads.push_back({texture,
                        {static_cast<int>(std::lround(std::min(a.x, b.x))),
                         static_cast<int>(std::lround(std::min(a.y, b.y))), w, h}});
    }
    (void)render;
  }
  void Draw() {
    SDL_SetRenderDrawColor(_renderer, 11, 15, 36, 255);
    SDL_RenderClear(_renderer);
    for (const auto& [texture, rect] : _quads) SDL_RenderCopy(_renderer, texture, nullptr, &rect);
    SDL_RenderFlush(_renderer);
  }
  size_t Count() const { return _quads.size(); }

 private:
  SDL_Texture* TextureOf(const eng::Sprite& sprite, int w, int h) {
    const auto key = std::make_tuple(&sprite, w, h);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    const eng::Sprite::Size size{w, h};
    std::vector<uint8_t> rgba = sprite.Rasterise(size);
    std::vector<uint8_t> argb(rgba.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), w * 4);
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture) {
      SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    _textures[key] = texture;
    return texture;
  }

  eng::CameraView _view;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::map<std::tuple<const eng::Sprite*, int, int>, SDL_Texture*> _textures;
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> _quads;
};

void BM_Frame(benchmark::State& state, Moment moment) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("the puzzle or its map does not load");
    return;
  }
  for (int poured = 0; poured < kBalls; poured += kPourPerStep) {
    board.Pour(kPourPerStep);
    board.harness.Step();
  }
  board.harness.StepSeconds(moment == Moment::Settled ? 8 : 0.02);
  board.harness.SetDt(1 / 60.f);
  eng::RenderSystem& render = board.harness.GetEngine().Render();
  RawSprites raw(board.rig.MainCamera()->View());
  if (!raw.Ok() || !render.DrawFrame()) {
    state.SkipWithError("no renderer");
    return;
  }
  std::vector<double> frames, draws, raws;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    board.harness.Step();
    const auto t1 = Clock::now();
    render.DrawFrame();
    const auto t2 = Clock::now();
    raw.Collect(render);
    const auto t3 = Clock::now();
    raw.Draw();
    const auto t4 = Clock::now();
    frames.push_back(Seconds(t0, t2));
    draws.push_back(Seconds(t1, t2));
    raws.push_back(Seconds(t3, t4));
    state.SetIterationTime(frames.back());
  }
  const double draw = Median(draws), rawDraw = Median(raws);
  state.counters["frame_ms"] = Median(frames) * 1e3;
  state.counters["draw_ms"] = draw * 1e3;
  state.counters["raw_ms"] = rawDraw * 1e3;
  state.counters["draw_ratio"] = rawDraw > 0 ? draw / rawDraw : 0;
  state.counters["sprites"] = static_cast<double>(raw.Count());
  state.counters["drawn"] = render.LastDrawCalls();
  state.counters["balls"] = static_cast<double>(board.puzzle->Balls().size());
}

void Settings(benchmark::internal::Benchmark* b) {
  b->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_FixedStep, Landing, Moment::Landing)->Apply(Settings);
BENCHMARK_CAPTURE(BM_FixedStep, Settled, Moment::Settled)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Frame, Landing, Moment::Landing)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Frame, Settled, Moment::Settled)->Apply(Settings);

}  // namespace
