/*
 * Runs the copying of content packs from a remote folder into a local cache, spread over frames,
 * and reads cached packs back. Public calls mostly queue work in a shared state object; its frame
 * hook, Pump, first runs the deferred calls from earlier frames, then spends a byte budget on the
 * download queue, front job first. Initialize must have succeeded before sizes, downloads or loads
 * can work, since all of them look keys up in the manifest it sets. Callbacks may call back in or
 * destroy the owner, so the pump checks its state again after running them.
 */
#include "engine/content/packs/ContentPacks.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_set>

#include "engine/BuildPaths.h"
#include "engine/content/packs/PackManifest.h"
#include "engine/content/packs/detail/PackCache.h"
#include "engine/content/packs/detail/PackDownload.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace detail {

namespace {
constexpr std::string_view kTag = "packs";
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

// Held by shared_ptr apart from ContentPacks, so that a callback which destroys the owner doesn't
// pull the state from under a running Pump. Jobs and deferred calls are stamped with the frame
// they were asked on.
struct ContentPacksState {
  struct Deferred {
    int64_t frame;
    std::function<void()> fn;
  };
  struct Job {
    std::string key;
    int64_t frame;
    std::function<void(float)> onProgress;
    std::function<void(bool)> onDone;
    std::unique_ptr<PackDownload> download;
    // Stays true even when Begin leaves `download` null, which is how AdvanceJobs tells a job with
    // nothing to copy from one not yet looked at.
    bool begun = false;
    float reported = -1;  // last fraction handed to onProgress
  };

  ContentPacksConfig config;
  std::optional<PackManifest> manifest;
  PackCache cache;
  std::set<std::string> failingFiles;
  std::vector<Deferred> deferred;
  std::deque<std::shared_ptr<Job>> jobs;
  Engine* engine = nullptr;
  Engine::HookId hook = 0;
  // Cleared by the ContentPacks destructor. Code that has just run a callback tests it before
  // going on to more work.
  bool alive = true;

  std::filesystem::path CacheRoot() const {
    return config.dataDir.empty() ? std::filesystem::path{} : config.dataDir / "content-cache";
  }

  // Frames are counted by the engine the work was first asked on.
  bool EnsureHook(const char* what) {
    // A non-zero id means the hook is in place, so the engine bound by the first request stays the
    // one used for all later ones.
    if (hook != 0) return true;
    engine = Engine::Current();
    if (!engine) {
      Log::Error(kTag, std::string(what) + ": no engine is running, so nothing can complete");
      return false;
    }
    // The hook holds only a weak pointer, so the engine doesn't keep the state alive. The lock
    // taken for each call does keep it alive until Pump returns, even if the owner goes away
    // meanwhile.
    std::weak_ptr<ContentPacksState> weak = self;
    hook = engine->AddHook(FramePhase::AfterUpdate, [weak] {
      if (auto state = weak.lock()) state->Pump();
    });
    return true;
  }
  int64_t Frame() const { return engine ? engine->GetTime().frameCount : 0; }

  void Defer(const char* what, std::function<void()> fn) {
    // The hook comes first because Frame() reads 0 until an engine is bound. With no engine
    // running, `fn` is dropped and its callback never fires.
    if (!EnsureHook(what)) return;
    deferred.push_back({Frame(), std::move(fn)});
  }

  template <class Fn>
  static void Call(const char* what, Fn&& fn) {
    Guarded(kTag, std::string(what) + " callback", std::forward<Fn>(fn));
  }

  void Pump();
  void AdvanceJobs(int64_t now);
  void Begin(Job& job);
  void Report(Job& job, float fraction);
  void Finish(const std::shared_ptr<Job>& job, bool ok, const std::string& error);

  // Weak because the state would otherwise own itself and never be freed.
  std::weak_ptr<ContentPacksState> self;
};

void ContentPacksState::Pump() {
  if (!alive) return;
  const int64_t now = Frame();
  // Work asked during a frame waits for the next one; work it asks for in turn waits again.
  const auto split = std::stable_partition(deferred.begin(), deferred.end(),
                                           [now](const Deferred& d) { return d.frame < now; });
  std::vector<Deferred> ready(std::make_move_iterator(deferred.begin()),
                              std::make_move_iterator(split));
  // The ready calls are moved out and erased before any runs, since a call may append to
  // `deferred` and invalidate iterators into it.
  deferred.erase(deferred.begin(), split);
  for (Deferred& d : ready) {
    Call("content packs", d.fn);
    // The call may have destroyed the owner; the remaining ready calls are then dropped unrun.
    if (!alive) return;
  }
  AdvanceJobs(now);
}

void ContentPacksState::AdvanceJobs(int64_t now) {
  // One budget serves the whole queue. With 100 bytes per frame, a job that completes after 30
  // leaves 70 for the next one in the same frame. Jobs with nothing to copy cost nothing, so
  // several can finish together.
  int64_t budget = std::max<int64_t>(config.bytesPerFrame, 1);
  while (alive && !jobs.empty() && budget > 0) {
    // This copy keeps the job alive while its callbacks run, even if one of them clears the queue.
    std::shared_ptr<Job> job = jobs.front();
    if (job->frame >= now) break;  // asked this frame; the queue is in asking order
    if (!job->begun) {
      Begin(*job);
      // Begin reports progress 0, and that callback may destroy the owner or call ClearCache,
      // which takes this job off the queue. The loop then starts over with whatever is in front.
      if (!alive || jobs.empty() || jobs.front() != job) continue;
      if (!job->download) {
        // Nothing was left to copy, or there is nothing to copy from.
        if (!manifest)
          Finish(job, false, "the content packs are not initialised");
        else if (!manifest->Find(job->key))
          Finish(job, false, "unknown key");
        else
          Finish(job, true, {});
        continue;
      }
    }
    budget -= job->download->Step(budget);
    switch (job->download->GetState()) {
      case PackDownload::State::Running:
        Report(*job, job->download->Fraction());
        return;  // the budget is spent
      case PackDownload::State::Succeeded:
        Finish(job, true, {});
        break;
      case PackDownload::State::Failed:
        Finish(job, false, job->download->Error());
        break;
    }
  }
}

// What is missing is worked out when the job's turn comes, not when it was asked, so entries
// cached by an earlier job aren't copied again. Entries are copied into `missing`, so the list
// doesn't point into a manifest that Initialize may replace.
void ContentPacksState::Begin(Job& job) {
  job.begun = true;
  if (!manifest || !manifest->Find(job.key)) return;
  std::vector<PackEntry> missing;
  for (const PackEntry* e : manifest->Closure(job.key))
    if (!cache.IsCached(*e)) missing.push_back(*e);
  if (missing.empty()) return;  // already cached: Finish reports 1 and success
  job.download =
      std::make_unique<PackDownload>(std::move(missing), config.remoteDir, &cache, failingFiles);
  Report(job, 0.0f);
}

// Passes on only rising fractions: `reported` starts at -1, so 0 gets through once, and a repeated
// 0.25 is dropped.
void ContentPacksState::Report(Job& job, float fraction) {
  if (fraction <= job.reported) return;
  job.reported = fraction;
  if (job.onProgress) Call("download progress", [&] { job.onProgress(fraction); });
}

void ContentPacksState::Finish(const std::shared_ptr<Job>& job, bool ok, const std::string& error) {
  // Popped before the callbacks, so Busy() no longer counts this job inside them. The check
  // matters for a job ClearCache has already removed: the front is then another job, or none, and
  // must stay.
  if (!jobs.empty() && jobs.front() == job) jobs.pop_front();
  if (ok) {
    // Success reports 1 before onDone, also when everything was cached and no 0 was ever reported.
    // A failed job keeps its last fraction.
    Report(*job, 1.0f);
    if (!alive) return;
  } else {
    Log::Error(kTag, "download of " + Quoted(job->key) + " failed: " + error);
  }
  if (job->onDone) Call("download", [&] { job->onDone(ok); });
}

}  // namespace detail

using detail::ContentPacksState;
namespace fs = std::filesystem;

ContentPacks::ContentPacks(ContentPacksConfig config)
    : _state(std::make_shared<ContentPacksState>()) {
  // Must be set before the first EnsureHook, whose hook finds the state through it.
  _state->self = _state;
  if (config.manifestFile.empty())
    config.manifestFile = fs::path(build::kContentDir) / "packs" / "manifest.json";
  if (config.remoteDir.empty())
    config.remoteDir = fs::path(build::kContentDir) / "packs" / "remote";
  config.bytesPerFrame = std::max<int64_t>(config.bytesPerFrame, 1);
  _state->config = std::move(config);
  _state->cache = detail::PackCache(_state->CacheRoot());
}

ContentPacks::~ContentPacks() {
  _state->alive = false;
  // The engine pointer is used only if that engine is still the current one; otherwise it may have
  // ended, and its hooks with it.
  if (_state->hook != 0 && Engine::Current() == _state->engine)
    _state->engine->RemoveHook(_state->hook);
  // A download in progress removes its unfinished file as it goes.
  _state->jobs.clear();
  _state->deferred.clear();
}

// The setters change only the config. Initialize reads the manifest path when its deferred call
// runs, so a path set later in the same frame still counts.
void ContentPacks::SetManifestFile(fs::path file) { _state->config.manifestFile = std::move(file); }
void ContentPacks::SetRemoteFolder(fs::path dir) { _state->config.remoteDir = std::move(dir); }
// Takes effect at the next successful Initialize; until then CacheFolder() and the cache keep the
// old root.
void ContentPacks::SetDataFolder(fs::path dir) { _state->config.dataDir = std::move(dir); }
void ContentPacks::SetBytesPerFrame(int64_t bytes) {
  _state->config.bytesPerFrame = std::max<int64_t>(bytes, 1);
}
fs::path ContentPacks::CacheFolder() const { return _state->cache.Root(); }

bool ContentPacks::IsInitialized() const { return _state->manifest.has_value(); }
const PackManifest* ContentPacks::Manifest() const {
  return _state->manifest ? &*_state->manifest : nullptr;
}
bool ContentPacks::Busy() const { return !_state->jobs.empty(); }

void ContentPacks::FailFile(std::string remotePath) {
  _state->failingFiles.insert(std::move(remotePath));
}
void ContentPacks::ClearFailures() { _state->failingFiles.clear(); }

void ContentPacks::Initialize(std::function<void(bool)> onDone) {
  ContentPacksState* s = _state.get();
  s->Defer("Initialize", [s, onDone = std::move(onDone)] {
    std::vector<std::string> errors;
    std::optional<PackManifest> manifest =
        PackManifest::Load(s->config.manifestFile, s->config.remoteDir, &errors);
    for (const std::string& e : errors) Log::Error(detail::kTag, e);
    bool ok = manifest.has_value();
    if (ok) {
      // Opened as a local first, so a failure leaves the current cache in place. Cache and
      // manifest are replaced together.
      detail::PackCache cache(s->CacheRoot());
      std::string error;
      if (cache.Open(&error)) {
        s->cache = std::move(cache);
        s->manifest = std::move(manifest);
      } else {
        Log::Error(detail::kTag, "cannot open the download cache: " + error);
        ok = false;
      }
    }
    // A failed repeat also drops the earlier manifest, so IsInitialized() turns false.
    if (!ok) s->manifest.reset();
    if (onDone) ContentPacksState::Call("Initialize", [&] { onDone(ok); });
  });
}

// Hands onDone -1 when not initialised, otherwise the bytes still to fetch; unknown keys are
// logged and add nothing.
void ContentPacks::GetDownloadSize(std::vector<std::string> keys,
                                   std::function<void(int64_t)> onDone) {
  ContentPacksState* s = _state.get();
  s->Defer("GetDownloadSize", [s, keys = std::move(keys), onDone = std::move(onDone)] {
    int64_t bytes = -1;
    if (!s->manifest) {
      Log::Error(detail::kTag, "GetDownloadSize: the content packs are not initialised");
    } else {
      bytes = 0;
      std::unordered_set<const PackEntry*> counted;
      for (const std::string& key : keys) {
        if (!s->manifest->Find(key)) {
          Log::Error(detail::kTag, "GetDownloadSize: unknown key " + detail::Quoted(key));
          continue;
        }
        for (const PackEntry* e : s->manifest->Closure(key))
          if (counted.insert(e).second && !s->cache.IsCached(*e)) bytes += e->size;
      }
    }
    if (onDone) ContentPacksState::Call("GetDownloadSize", [&] { onDone(bytes); });
  });
}

// Doesn't check the key: an unknown one is queued and fails through onDone when its turn comes.
void ContentPacks::DownloadDependencies(std::string key, std::function<void(float)> onProgress,
                                        std::function<void(bool)> onDone) {
  if (!_state->EnsureHook("DownloadDependencies")) return;
  auto job = std::make_shared<ContentPacksState::Job>();
  job->key = std::move(key);
  job->frame = _state->Frame();
  job->onProgress = std::move(onProgress);
  job->onDone = std::move(onDone);
  _state->jobs.push_back(std::move(job));
}

// Looks at the key's own entry only, without walking its closure.
bool ContentPacks::IsCached(std::string_view key) const {
  if (!_state->manifest) return false;
  const PackEntry* entry = _state->manifest->Find(key);
  return entry && _state->cache.IsCached(*entry);
}

PackLoadResult ContentPacks::LoadByKey(std::string_view key) const {
  PackLoadResult result;
  // Clears the files read so far, so a failed result never carries part of a pack.
  const auto fail = [&](std::string error) {
    result.error = "LoadByKey(" + detail::Quoted(key) + "): " + std::move(error);
    result.files.clear();
    Log::Error(detail::kTag, result.error);
    return result;
  };
  if (!_state->manifest) return fail("the content packs are not initialised");
  const PackEntry* entry = _state->manifest->Find(key);
  if (!entry) return fail("unknown key");
  if (!_state->cache.IsCached(*entry)) return fail("not downloaded");
  for (const std::string& file : entry->files) {
    PackFile out;
    out.path = file;
    std::string error;
    if (!_state->cache.Target(file, false, &out.cachedPath, &error)) return fail(error);
    std::ifstream in(out.cachedPath, std::ios::binary);
    if (!in) return fail("cannot read " + out.cachedPath.string());
    out.bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return fail("cannot read " + out.cachedPath.string());
    result.files.push_back(std::move(out));
  }
  result.ok = true;
  return result;
}

void ContentPacks::LoadByKeyAsync(std::string key,
                                  std::function<void(const PackLoadResult&)> onDone) {
  ContentPacks* self = this;  // the deferred call only runs while this object is alive
  _state->Defer("LoadByKeyAsync", [self, key = std::move(key), onDone = std::move(onDone)] {
    const PackLoadResult result = self->LoadByKey(key);
    // The result lives only for this call; a callback that wants to keep it must copy it.
    if (onDone) ContentPacksState::Call("LoadByKeyAsync", [&] { onDone(result); });
  });
}

// Stops only the job that has started copying. Those still waiting stay queued and compare against
// the emptied cache when they begin.
bool ContentPacks::ClearCache() {
  ContentPacksState* s = _state.get();
  // The download being written stops first, so nothing is half-written into the cleared folder.
  if (!s->jobs.empty() && s->jobs.front()->begun && s->jobs.front()->download) {
    std::shared_ptr<ContentPacksState::Job> job = s->jobs.front();
    s->jobs.pop_front();
    job->download->Cancel("the cache was cleared");
    // Deferred so that onDone runs from a later frame's pump, not inside ClearCache. It runs even
    // if clearing then fails.
    s->Defer("ClearCache", [s, job] { s->Finish(job, false, job->download->Error()); });
  }
  std::string error;
  if (!s->cache.Clear(&error)) {
    Log::Error(detail::kTag, "ClearCache: " + error);
    return false;
  }
  Log::Info(detail::kTag, "cache cleared: " + s->cache.Root().string());
  return true;
}

void ContentPacks::DownloadAll(std::vector<std::string> keys, std::function<void(float)> onProgress,
                               std::function<void(const std::string&)> onKeyFailed,
                               std::function<void(const PackDownloadSummary&)> onDone) {
  // Lives across frames, shared by the callbacks of one DownloadAll call, which handles its keys
  // one after another.
  struct Run {
    std::vector<std::string> keys;
    std::function<void(float)> onProgress;
    std::function<void(const std::string&)> onKeyFailed;
    std::function<void(const PackDownloadSummary&)> onDone;
    PackDownloadSummary summary;
    size_t next = 0;
    double doneBytes = 0;
    float reported = -1;
  };
  auto run = std::make_shared<Run>();
  run->keys = std::move(keys);
  run->onProgress = std::move(onProgress);
  run->onKeyFailed = std::move(onKeyFailed);
  run->onDone = std::move(onDone);

  // Callbacks below only run while this object is alive (the pump checks), so `this` is safe.
  const auto progress = [run](double bytes) {
    const float fraction = std::clamp(
        static_cast<float>(bytes / static_cast<double>(run->summary.totalBytes)), 0.0f, 1.0f);
    if (fraction <= run->reported) return;
    run->reported = fraction;
    if (run->onProgress) run->onProgress(fraction);
  };
  const auto failKey = [run](const std::string& key) {
    run->summary.failed.push_back(key);
    if (run->onKeyFailed) run->onKeyFailed(key);
  };
  // The function refers to itself weakly, as a strong reference would form a cycle and never be
  // freed. The pending callbacks hold the strong one, so it lasts as long as there is a next step.
  auto step = std::make_shared<std::function<void()>>();
  *step = [this, run, progress, failKey, weakStep = std::weak_ptr<std::function<void()>>(step)] {
    const auto self = weakStep.lock();
    if (!self) return;
    // Ends the run. Progress is brought to 1 first, unless it is already there.
    if (run->next == run->keys.size()) {
      if (run->summary.totalBytes > 0) progress(static_cast<double>(run->summary.totalBytes));
      if (run->onDone) run->onDone(run->summary);
      return;
    }
    const std::string key = run->keys[run->next++];
    if (!Manifest() || !Manifest()->Find(key)) {  // the size query logged it
      failKey(key);
      (*self)();
      return;
    }
    // Measured anew because earlier keys may have fetched shared entries. A key listed twice
    // measures 0 the second time, if its download succeeded, and lands in `skipped`.
    GetDownloadSize({key}, [this, run, key, progress, failKey, self](int64_t size) {
      if (size <= 0) {
        run->summary.skipped.push_back(key);
        (*self)();
        return;
      }
      DownloadDependencies(
          key,
          [run, size, progress](float f) {
            progress(run->doneBytes + static_cast<double>(f) * static_cast<double>(size));
          },
          [run, key, size, failKey, self](bool ok) {
            if (ok) {
              run->summary.downloaded.push_back(key);
            } else {
              failKey(key);
            }
            // A failed key counts as done, so the bar keeps moving.
            run->doneBytes += static_cast<double>(size);
            (*self)();
          });
    });
  };

  // Measures all keys together first, so shared entries enter the total once.
  GetDownloadSize(run->keys, [this, run, step, failKey](int64_t total) {
    // An uninitialised -1 becomes 0; with no manifest, every key below then goes to failKey, and
    // onDone still gets the summary.
    run->summary.totalBytes = std::max<int64_t>(total, 0);
    if (total > 0) {
      (*step)();
      return;
    }
    // Nothing to download: known keys are skipped, unknown ones reported.
    for (const std::string& key : run->keys) {
      if (Manifest() && Manifest()->Find(key))
        run->summary.skipped.push_back(key);
      else
        failKey(key);
    }
    if (run->onDone) run->onDone(run->summary);
  });
}

}  // namespace eng
