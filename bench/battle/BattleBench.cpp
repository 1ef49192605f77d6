// What the battle costs. Budget: a whole chapter simulated headless at full speed in under 2 s
// of CPU. Two measures:
//
// Chapter/N: the first chapter of the main scene played by hero N (0 to 5: the archer, the
// swordsman, the axe thrower with his bears, the fire breather, the rocketeer, the gardener with
// her seedlings) with the instant popups, a spell taken at every choice by the seeded bot of the
// chapter tests (so the heroes' own spells and effects are in play) and every puzzle's ropes cut
// by the tests' rope cutter, from the fight button to the battle's end, stepped at 1/60 s. Against
// it, in the same run, the engine stepping the same number of frames of an empty scene: what the
// engine costs before the battle adds anything. The home shell and the battle display run beside
// the chapter, as in the game.
//
// WaveFrame: one frame of a wave with the largest enemy count of the campaign (four enemies,
// chapter 9's fifth wave) drawn at the game's camera (orthographic size 4.8, 540x960): the
// road's layers, every unit's parts, health bars and numbers, the cup, and the battle display
// over them. Against it, in the same
// run, raw SDL's software renderer copying exactly the quads that frame drew (recorded from the
// back end, with the same textures, colours, angles and flips): what the render system adds.
//
// Run with --benchmark_repetitions and compare the medians of Chapter and EmptyFrames, and of
// WaveFrame and RawWaveFrame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/modes/CampaingnMode.h"
#include "data/player/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/signals/GameSignal.h"
#include "tests/battle/modes/SpellBot.h"
#include "tests/support/InstantPopups.h"
#include "tests/support/RopeCutter.h"
#include "ui/home/GamePlayScreen.h"
#include "ui/home/UIManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60 * 10;  // ten minutes of game time: a chapter that never ends

// A fresh game on the main scene, the chapter and wave saved first, and the fight button pressed
// once the home is up.
struct BattleGame {
  BattleGame(int chapter, int savedWave, int heroId = 0) : engine(eng::EngineConfig{}) {
    ropefall::StaticRegistry::ResetAll();
    engine.SetStore(std::make_unique<eng::MemoryPreferenceStore>());
    ropefall::PlayerModel::PlayerCampaignInfo().ChangeHeroCurrent(heroId);
    ropefall::PlayerModel::PlayerCampaignInfo().ChangeLevelCampaign(chapter);
    if (savedWave > 0) ropefall::PlayerModel::PlayerCampaignProgressInfo().UpdateWave(savedWave);
    engine.Scenes().LoadScene("MainScene");
    mode = eng::FindObjectOfType<ropefall::CampaingnMode>(true);
    ropefall::GameSignal::Battle().OnEndBattle.AddListener(this, &BattleGame::OnEnd);
    for (int i = 0; i < 60 && !HomeUp(); ++i) engine.Step(kDt);
    if (auto* screen = eng::FindObjectOfType<ropefall::GamePlayScreen>())
      screen->OnFightBtn(ropefall::BattleModeType::CampaignMode, nullptr);
  }
  static bool HomeUp() {
    ropefall::UIManager* ui = ropefall::UIManager::Instance();
    return ui && ui->SelectedPanel() >= 0;
  }
  ~BattleGame() {
    ropefall::GameSignal::Battle().OnEndBattle.RemoveListener(this, &BattleGame::OnEnd);
  }
  void OnEnd() { ended = true; }

  eng::Engine engine;
  ropefall::CampaingnMode* mode = nullptr;
  bool ended = false;
};

void BM_Chapter(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int hero = static_cast<int>(state.range(0));
    auto game = std::make_unique<BattleGame>(0, 0, hero);
    auto* results = eng::GameObject::Create("InstantPopups")->AddComponent<test::InstantPopups>();
    std::unique_ptr<test::SpellBot> bot;
    if (results) bot = std::make_unique<test::SpellBot>(*results, 1000 + hero);
    BattleGame* playing = game.get();
    auto cutter = std::make_unique<test::RopeCutter>(game->engine.GetInput(), [playing, &frames] {
      playing->engine.Step(kDt);
      ++frames;
    });
    state.ResumeTiming();
    frames = 0;
    while (!game->ended && frames < kMaxFrames) {
      game->engine.Step(kDt);
      ++frames;
      cutter->AfterFrame();
    }
    state.PauseTiming();
    const bool ended = game->ended;
    cutter.reset();
    bot.reset();
    game.reset();
    if (!ended) {
      // No timing call may follow a skip.
      state.SkipWithError("the chapter did not end");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["gameSeconds"] = static_cast<double>(frames) * kDt;
}

void BM_EmptyFrames(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<eng::Engine>(eng::EngineConfig{});
    engine->Scenes().SetActiveScene(engine->Scenes().CreateScene("Empty"));
    state.ResumeTiming();
    for (int64_t i = 0; i < state.range(0); ++i) engine->Step(kDt);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(state.range(0));
}

// Forwards to the headless back end and keeps what the last frame drew, with every texture's
// pixels, so that raw SDL can draw exactly the same quads.
class RecordingRenderer final : public eng::IRenderer {
 public:
  struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };

  explicit RecordingRenderer(std::unique_ptr<eng::IRenderer> inner) : _inner(std::move(inner)) {}
  int Width() const override { return _inner->Width(); }
  int Height() const override { return _inner->Height(); }
  bool IsHeadless() const override { return true; }
  eng::TextureId CreateTexture(int width, int height, const uint8_t* rgba) override {
    const eng::TextureId id = _inner->CreateTexture(width, height, rgba);
    if (id != eng::kNoTexture)
      textures[id] = {width, height, std::vector<uint8_t>(rgba, rgba + width * height * 4)};
    return id;
  }
  void DestroyTexture(eng::TextureId texture) override {
    textures.erase(texture);
    _inner->DestroyTexture(texture);
  }
  int TextureCount() const override { return _inner->TextureCount(); }
  void BeginFrame(eng::Color clear) override {
    quads.clear();
    others = 0;
    _inner->BeginFrame(clear);
  }
  void DrawQuad(const eng::QuadDraw& quad) override {
    quads.push_back(quad);
    _inner->DrawQuad(quad);
  }
  void FillRect(const eng::Rect& rect, eng::Color color) override {
    ++others;
    _inner->FillRect(rect, color);
  }
  void DrawRect(const eng::Rect& rect, eng::Color color) override {
    ++others;
    _inner->DrawRect(rect, color);
  }
  void DrawLine(eng::Vec2 a, eng::Vec2 b, eng::Color color) override {
    ++others;
    _inner->DrawLine(a, b, color);
  }
  void DrawGeometry(eng::TextureId texture, const eng::GeometryVertex* vertices, int vertexCount,
                    const int* indices, int indexCount) override {
    ++others;
    _inner->DrawGeometry(texture, vertices, vertexCount, indices, indexCount);
  }
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    return _inner->ReadPixels(rgba, width, height);
  }
  void Present() override { _inner->Present(); }

  std::map<eng::TextureId, Texture> textures;
  std::vector<eng::QuadDraw> quads;
  int others = 0;  // lines, fills and meshes (trails): few, not replayed

 private:
  std::unique_ptr<eng::IRenderer> _inner;
};

// The biggest wave on the field, recorded once per run and shared by both measures.
struct BiggestWave {
  BiggestWave() : game(8, 4) {
    auto inner = eng::HeadlessRenderer::Create(540, 960, nullptr);
    auto recording = std::make_unique<RecordingRenderer>(std::move(inner));
    recorder = recording.get();
    game.engine.Render().SetRenderer(std::move(recording));
    int frames = 0;
    while (frames++ < kMaxFrames &&
           !(game.mode && game.mode->CurrentBattleState() == ropefall::BattleState::Battle &&
             game.mode->Loop().IsRunning()))
      game.engine.Step(kDt);
    ready =
        game.mode && game.mode->EnemyCharacters().size() == 4 && game.engine.Render().DrawFrame();
  }
  BattleGame game;
  RecordingRenderer* recorder = nullptr;
  bool ready = false;
};

BiggestWave& Wave() {
  static BiggestWave wave;
  return wave;
}

void BM_WaveFrame(benchmark::State& state) {
  BiggestWave& wave = Wave();
  if (!wave.ready) {
    state.SkipWithError("the wave did not come");
    return;
  }
  for (auto _ : state) {
    wave.game.engine.Render().DrawFrame();
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = static_cast<double>(wave.recorder->quads.size());
  state.counters["others"] = wave.recorder->others;
  state.counters["enemies"] = static_cast<double>(wave.game.mode->EnemyCharacters().size());
}

void BM_RawWaveFrame(benchmark::State& state) {
  BiggestWave& wave = Wave();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!wave.ready || !renderer) {
    state.SkipWithError("no wave or no software renderer");
  } else {
    std::map<eng::TextureId, SDL_Texture*> textures;
    for (const auto& [id, t] : wave.recorder->textures) {
      std::vector<uint8_t> argb(t.rgba.size());
      SDL_ConvertPixels(t.width, t.height, SDL_PIXELFORMAT_RGBA32, t.rgba.data(), t.width * 4,
                        SDL_PIXELFORMAT_ARGB8888, argb.data(), t.width * 4);
      SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, t.width, t.height);
      SDL_UpdateTexture(texture, nullptr, argb.data(), t.width * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      textures[id] = texture;
    }
    auto byte = [](float v) {
      return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f);
    };
    for (auto _ : state) {
      SDL_SetRenderDrawColor(renderer, 16, 16, 24, 255);
      SDL_RenderClear(renderer);
      for (const eng::QuadDraw& q : wave.recorder->quads) {
        SDL_Texture* texture = textures[q.texture];
        if (!texture) continue;
        SDL_SetTextureColorMod(texture, byte(q.color.r), byte(q.color.g), byte(q.color.b));
        SDL_SetTextureAlphaMod(texture, byte(q.color.a));
        const SDL_Rect source{q.source.x, q.source.y, q.source.w, q.source.h};
        const SDL_FRect dest{q.dest.x, q.dest.y, q.dest.width, q.dest.height};
        const SDL_FPoint center{q.center.x, q.center.y};
        const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, texture, q.source.Empty() ? nullptr : &source, &dest, q.angle,
                          &center, static_cast<SDL_RendererFlip>(flip));
      }
      SDL_RenderFlush(renderer);
      benchmark::ClobberMemory();
    }
    for (auto& [id, texture] : textures) SDL_DestroyTexture(texture);
    state.counters["quads"] = static_cast<double>(wave.recorder->quads.size());
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(BM_Chapter)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);
// The archer's chapter's frame count, measured once by BM_Chapter/0.
BENCHMARK(BM_EmptyFrames)->Arg(8474)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WaveFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWaveFrame)->Unit(benchmark::kMicrosecond);
