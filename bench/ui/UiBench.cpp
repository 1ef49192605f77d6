// What the game shell costs, against the raw libraries in the same run.
//
//   Startup/MinimalSdl       a minimal SDL2 program's first frame: video up, a 540x960 window
//                            with the software renderer, one cleared frame presented, all torn
//                            down (the dummy video driver, as headless runs use)
//   Startup/ParseContent     reading and parsing every JSON file of content/
//   Startup/LoadContent      loading all of content/ in a fresh engine: every asset through the
//                            asset database and every sprite sheet (its sprites are rasterised
//                            only when first shown, so not here)
//   Startup/ToHome           the game from nothing to the first interactive home frame,
//                            headless at 1/60 s: the engine made, the loading scene's download
//                            (of an empty cache, as at a first launch), its bar, the main scene
//                            loaded, the fade over it ended and the loading scene gone
//   Startup/ToHomeCached     the same with the packs already cached (every later launch)
//   Home/Raw                 raw SDL copying the home canvas's built textures and rectangles
//   Home/Frame               one whole engine frame of the home at 540x960, drawn, as it idles
//                            (its hero model animates, so the canvases are built again)
//   Home/FrameStill          the same with the hero model still: nothing changes, nothing built
//
// Budgets: ToHome under 100 ms and within 2x MinimalSdl + content (ParseContent, and also the
// fuller LoadContent). ToHome times a minimal SDL2 frame and the parse turn about with its
// launches and reports twice their sum as bound_ms, its median launch as launch_ms and the one
// against the other as of_bound (budget: 1 or less). The home
// frame is reported beside raw SDL drawing what it built (raw
// copies only its quads, not the model's meshes). Run with --benchmark_repetitions and compare
// the medians.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/canvas/RawCanvasDraw.h"
#include "bench/support/Median.h"
#include "engine/BuildPaths.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/SkeletonGraphic.h"
#include "engine/canvas/detail/CanvasState.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/storage/BinaryStorageUtils.h"
#include "ui/home/UIManager.h"
#include "ui/startup/LoadingScene.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Quiet {
  Quiet() { eng::Log::SetQuiet(true); }
  ~Quiet() { eng::Log::SetQuiet(false); }
};

std::filesystem::path TempFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("ropefall-bench-ui-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A headless engine with an in-memory store, the statics clean, the given data folder.
std::unique_ptr<eng::Engine> MakeEngine(const std::filesystem::path& data) {
  ropefall::StaticRegistry::ResetAll();
  eng::EngineConfig config;
  config.headless = true;
  config.windowWidth = kWidth;
  config.windowHeight = kHeight;
  auto engine = std::make_unique<eng::Engine>(config);
  engine->SetStore(std::make_unique<eng::MemoryPreferenceStore>());
  ropefall::BinaryStorageUtils::SetDataFolder(data);
  eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
  return engine;
}

bool HomeUp() {
  ropefall::UIManager* ui = eng::FindObjectOfType<ropefall::UIManager>();
  return ui && ui->SelectedPanel() >= 0 && !eng::FindObjectOfType<ropefall::LoadingScene>(true);
}

// HomeUp for every frame of a run: the objects are looked for once, not by a walk of the whole
// tree each frame, which would be the probe's cost and not the game's.
class HomeProbe {
 public:
  bool Up() {
    if (!_loadingSeen) {
      _loading = eng::FindObjectOfType<ropefall::LoadingScene>(true);
      _loadingSeen = _loading.Get() != nullptr;
    }
    if (!_loadingSeen || _loading.Get()) return false;
    if (!_ui.Get()) _ui = eng::FindObjectOfType<ropefall::UIManager>();
    return _ui.Get() && _ui->SelectedPanel() >= 0;
  }

 private:
  eng::Ref<ropefall::LoadingScene> _loading;
  eng::Ref<ropefall::UIManager> _ui;
  bool _loadingSeen = false;
};

// Runs the game from its loading scene to the first interactive home frame; frames stepped.
int RunToHome(eng::Engine& engine) {
  engine.Scenes().LoadScene("LoadingScene");
  HomeProbe probe;
  int frames = 0;
  for (; frames < 2000 && !probe.Up(); ++frames) engine.Step(kDt);
  return frames;
}

// A minimal SDL2 program's first frame; false with SDL's error when the window cannot be made.
bool MinimalSdlFrame(std::string& error) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer) {
    SDL_SetRenderDrawColor(renderer, 11, 15, 36, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_UpdateWindowSurface(window);
    SDL_DestroyRenderer(renderer);
  } else {
    error = SDL_GetError();
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return renderer != nullptr;
}

std::vector<std::filesystem::path> ContentFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(eng::build::kContentDir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  return files;
}

// Reads and parses every file; the bytes read.
size_t ParseAll(const std::vector<std::filesystem::path>& files) {
  size_t bytes = 0;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    bytes += s.size();
    auto json = nlohmann::ordered_json::parse(s, nullptr, false);
    benchmark::DoNotOptimize(json);
  }
  return bytes;
}

void BM_MinimalSdl(benchmark::State& state) {
  std::string error;
  for (auto _ : state)
    if (!MinimalSdlFrame(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
}

void BM_ParseContent(benchmark::State& state) {
  const std::vector<std::filesystem::path> files = ContentFiles();
  size_t bytes = 0;
  for (auto _ : state) bytes = ParseAll(files);
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LoadContent(benchmark::State& state) {
  Quiet quiet;
  const auto data = TempFolder("load");
  std::vector<std::string> ids, sheets;
  const std::filesystem::path root = eng::build::kContentDir;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::string rel = std::filesystem::relative(e.path(), root).generic_string();
    rel = rel.substr(0, rel.size() - 5);
    if (rel.rfind("sprites/", 0) == 0)
      sheets.push_back(rel.substr(8));
    else if (rel.rfind("packs/", 0) != 0)
      ids.push_back(rel);
  }
  for (auto _ : state) {
    auto engine = MakeEngine(data);
    eng::AssetDatabase& db = eng::AssetDatabase::Get();
    for (const std::string& id : ids) benchmark::DoNotOptimize(db.LoadAny(id));
    if (eng::SpriteLibrary* sprites = eng::SpriteLibrary::Current())
      for (const std::string& sheet : sheets) benchmark::DoNotOptimize(sprites->LoadSheet(sheet));
    engine.reset();
  }
  state.counters["assets"] = static_cast<double>(ids.size());
  state.counters["sheets"] = static_cast<double>(sheets.size());
}

void BM_ToHome(benchmark::State& state) {
  Quiet quiet;
  const bool cached = state.range(0) != 0;
  const auto data = TempFolder(cached ? "cached" : "fresh");
  if (cached) {  // one launch fills the cache
    auto engine = MakeEngine(data);
    RunToHome(*engine);
  }
  // The bound is taken turn about with each launch: this machine's speed drifts by half within
  // minutes, so figures from separate runs do not compare.
  const std::vector<std::filesystem::path> files = ContentFiles();
  std::string error;
  std::vector<double> launches, bounds;
  int frames = 0;
  for (auto _ : state) {
    if (!cached) std::filesystem::remove_all(data / "content-cache");
    const auto t0 = Clock::now();
    auto engine = MakeEngine(data);
    frames = RunToHome(*engine);
    const bool up = HomeUp();
    engine.reset();
    const auto t1 = Clock::now();
    if (!up) state.SkipWithError("the home never came up");
    if (!MinimalSdlFrame(error)) state.SkipWithError(error.c_str());
    const auto t2 = Clock::now();
    ParseAll(files);
    const auto t3 = Clock::now();
    launches.push_back(Ms(t0, t1));
    bounds.push_back(2 * (Ms(t1, t2) + Ms(t2, t3)));
    state.SetIterationTime(launches.back() / 1e3);
  }
  state.counters["frames"] = frames;
  state.counters["launch_ms"] = bench::Median(launches);
  state.counters["bound_ms"] = bench::Median(bounds);
  state.counters["of_bound"] = bench::Median(launches) / bench::Median(bounds);
}

struct Home {
  std::unique_ptr<eng::Engine> engine;
  eng::Canvas* canvas = nullptr;
};

std::unique_ptr<Home> MakeHome(bool stillModel) {
  auto home = std::make_unique<Home>();
  home->engine = MakeEngine(TempFolder("home"));
  RunToHome(*home->engine);
  home->engine->Render().SetDrawEveryFrame(true);
  if (stillModel)
    for (auto* model : eng::FindObjectsOfType<eng::SkeletonGraphic>()) model->ClearTracks();
  for (auto* c : eng::FindObjectsOfType<eng::Canvas>())
    if (c->GetGameObject()->Name() == "UI") home->canvas = c;
  for (int i = 0; i < 5; ++i) home->engine->Step(kDt);
  return home;
}

void BM_HomeRaw(benchmark::State& state) {
  Quiet quiet;
  auto home = MakeHome(false);
  if (!home->canvas) {
    state.SkipWithError("no home canvas");
    return;
  }
  bench::RawCanvasDraw(home->canvas->State().frame, kWidth, kHeight).Run(state);
}

void BM_HomeFrame(benchmark::State& state) {
  Quiet quiet;
  auto home = MakeHome(state.range(0) != 0);
  const int64_t builds = home->canvas ? home->canvas->BuildCount() : 0;
  for (auto _ : state) {
    home->engine->Step(kDt);
    benchmark::ClobberMemory();
  }
  if (home->canvas)
    state.counters["builds"] =
        benchmark::Counter(static_cast<double>(home->canvas->BuildCount() - builds),
                           benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_MinimalSdl)->Name("Startup/MinimalSdl")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseContent)->Name("Startup/ParseContent")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadContent)
    ->Name("Startup/LoadContent")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ToHome)
    ->Name("Startup/ToHome")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->UseManualTime();
BENCHMARK(BM_ToHome)
    ->Name("Startup/ToHomeCached")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->UseManualTime();
BENCHMARK(BM_HomeRaw)->Name("Home/Raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrame)->Name("Home/Frame")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrame)->Name("Home/FrameStill")->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
