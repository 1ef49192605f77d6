// Loading and checking all of content/: what start-up and the CI content check pay.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/BuildPaths.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/JsonRecord.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

struct Quiet {
  Quiet() { eng::Log::SetQuiet(true); }
  ~Quiet() { eng::Log::SetQuiet(false); }
};

// Every file read, every prefab and scene built and torn down again.
void BM_ValidateAllContent(benchmark::State& state) {
  Quiet quiet;
  eng::Engine engine;
  eng::RegisterAudioLoaders();
  int files = 0;
  size_t errors = 0;
  for (auto _ : state) {
    auto report = eng::ContentValidator::Run(eng::build::kContentDir);
    files = report.files;
    errors = report.errors.size();
  }
  state.counters["files"] = files;
  state.counters["errors"] = static_cast<double>(errors);
}
BENCHMARK(BM_ValidateAllContent)->Unit(benchmark::kMillisecond);

// A cold load of every asset through the database (what a start-up preload costs).
void BM_LoadAllContent(benchmark::State& state) {
  Quiet quiet;
  eng::Engine engine;
  eng::RegisterAudioLoaders();
  auto& db = eng::AssetDatabase::Get();
  const char* ids[] = {"data/Preload",         "prefabs/Ball", "prefabs/Peg", "prefabs/Cup",
                       "scenes/ContentSample", "audio/click",  "audio/coin",  "audio/hit",
                       "audio/music_loop"};
  for (auto _ : state) {
    for (const char* id : ids) benchmark::DoNotOptimize(db.LoadAny(id));
    // Nothing else holds them, so the next round reads every file again.
    for (const char* id : ids) db.Release(id);
  }
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

// One instance of a prefab with a nested prefab, text and sprites (spawning cost).
void BM_InstantiateCup(benchmark::State& state) {
  Quiet quiet;
  eng::Engine engine;
  engine.Scenes().SetActiveScene(engine.Scenes().CreateScene("Bench"));
  auto cup = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/Cup");
  for (auto _ : state) {
    eng::GameObject* go = cup->Instantiate();
    state.PauseTiming();
    eng::DestroyImmediate(go);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateCup)->Unit(benchmark::kMicrosecond);

// A saved record of a typical size written and read back (each save and each start pays one).
struct Slot {
  int level = 1;
  float power = 1.5f;
  std::string item = "sword";
  static void Reflect(eng::TypeBuilder<Slot>& t) {
    t.Field("level", &Slot::level);
    t.Field("power", &Slot::power);
    t.Field("item", &Slot::item);
  }
};
struct SaveRecord {
  int chapter = 3;
  int64_t gold = 123456789;
  float speed = 1.25f;
  bool vip = true;
  std::vector<int> heroes{1, 2, 5, 6};
  std::vector<Slot> slots = std::vector<Slot>(8);
  static void Reflect(eng::TypeBuilder<SaveRecord>& t) {
    t.Field("chapter", &SaveRecord::chapter);
    t.Field("gold", &SaveRecord::gold);
    t.Field("speed", &SaveRecord::speed);
    t.Field("vip", &SaveRecord::vip);
    t.Field("heroes", &SaveRecord::heroes);
    t.Field("slots", &SaveRecord::slots);
  }
};

void BM_SavedRecordRoundTrip(benchmark::State& state) {
  SaveRecord record;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = eng::ToJsonText(record);
    bytes = text.size();
    benchmark::DoNotOptimize(eng::FromJsonText<SaveRecord>(text));
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavedRecordRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
