/*
 * Loads JSON assets by id, shares one live instance per id and counts the holds that keep it
 * alive. LoadNow does the work: it answers from the entries if it can, otherwise it reads the
 * file, picks a loader by the "type" field and remembers the result weakly. LoadChecked adds a
 * type test and a hold; asynchronous requests wait in a pending list until Update, hooked into the
 * engine's frame, runs them through LoadChecked. Get also ties the database to the current engine,
 * and ResetNow undoes that tie and drops everything loaded.
 */
#include "engine/content/AssetDatabase.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/BuildPaths.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Reflection.h"
#include "engine/content/detail/ContentSession.h"
#include "engine/content/detail/NodeTree.h"
#include "engine/content/detail/ReflectedAssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace detail {
// State shared by the pending list and every copy of a handle, so a handle sees the outcome
// without asking the database.
struct LoadOperation {
  std::string id;
  AssetLoadState state = AssetLoadState::Pending;
  std::shared_ptr<Asset> asset;
  std::string error;
  bool (*accepts)(const Asset&) = nullptr;
  std::string typeLabel;
  std::vector<std::function<void()>> callbacks;
  int64_t requestFrame = 0;
  bool holding = false;  // owns one hold on the id
  bool cancelled = false;
};
}  // namespace detail

namespace {
// Handles without an operation return references to this string, so it has to outlive the call.
const std::string kEmpty;
constexpr const char* kTag = "Content";

// Set while the database is bound to an engine; its destruction (with the engine's hooks)
// tells the database the engine is gone.
struct EngineGuard {
  // Cleared by ResetNow before it removes the hook, so that the guard's destruction does not start
  // a second reset.
  bool armed = true;
  ~EngineGuard() {
    if (armed) detail::ResetContentSession();
  }
};
}  // namespace

struct AssetDatabase::Impl {
  // Without holds only the weak pointer remains: a later load reuses the instance if someone still
  // owns it and reads the file again if not.
  struct Entry {
    std::shared_ptr<Asset> strong;  // held while holds > 0
    std::weak_ptr<Asset> weak;      // the live instance, if anyone still has it
    int holds = 0;
  };
  struct Loader {
    LoaderFn fn;
    // Permanent loaders survive ResetNow; the others are erased by it.
    bool permanent = false;
  };

  std::map<std::string, Loader, std::less<>> loaders;
  std::unordered_map<std::string, Entry> entries;
  std::unordered_map<std::string, std::vector<std::string>> errors;
  std::vector<std::shared_ptr<detail::LoadOperation>> pending;
  std::vector<std::function<void()>> lateCallbacks;
  // Ids whose loader is running at this moment, used to detect reference cycles.
  std::set<std::string, std::less<>> loading;
  std::filesystem::path root = build::kContentDir;

  Engine* engine = nullptr;
  Engine::HookId hook = 0;
  EngineGuard* guard = nullptr;

  Entry* Find(std::string_view id) {
    auto it = entries.find(std::string(id));
    return it == entries.end() ? nullptr : &it->second;
  }

  void DropAssets() {
    // Callbacks and assets may hold handles that point back here: move them out first.
    auto oldPending = std::move(pending);
    auto oldLate = std::move(lateCallbacks);
    auto oldEntries = std::move(entries);
    pending.clear();
    lateCallbacks.clear();
    entries.clear();
    errors.clear();
    loading.clear();
    // Handles may outlive the reset, so their operations are given a final state instead of
    // staying Pending for good.
    for (auto& op : oldPending) {
      op->callbacks.clear();
      op->cancelled = true;
      op->state = AssetLoadState::Failed;
      op->error = op->id + ": dropped by a reset before it loaded";
    }
  }
};

// --- handles -----------------------------------------------------------------------------------

const std::string& AssetHandleBase::Id() const { return _op ? _op->id : kEmpty; }
AssetLoadState AssetHandleBase::State() const { return _op ? _op->state : AssetLoadState::None; }
const std::string& AssetHandleBase::Error() const { return _op ? _op->error : kEmpty; }
std::shared_ptr<Asset> AssetHandleBase::AssetShared() const { return _op ? _op->asset : nullptr; }

void AssetHandleBase::AddCallback(std::function<void()> callback) const {
  if (!_op || !callback || _op->cancelled) return;
  if (_op->state == AssetLoadState::Pending) {
    _op->callbacks.push_back(std::move(callback));
  } else {
    // The load is already over, so the callback waits for the next Update and is never run from
    // inside this call.
    AssetDatabase::Get()._impl->lateCallbacks.push_back(std::move(callback));
  }
}

// --- the database --------------------------------------------------------------------------------

AssetDatabase::AssetDatabase() : _impl(std::make_unique<Impl>()) {
  _impl->loaders["Prefab"] = Impl::Loader{&detail::LoadPrefabAsset, true};
  _impl->loaders["Scene"] = Impl::Loader{&detail::LoadSceneAsset, true};
}
AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Instance() {
  static AssetDatabase instance;
  return instance;
}

AssetDatabase& AssetDatabase::Get() {
  AssetDatabase& db = Instance();
  db.BindToEngine();
  return db;
}

void AssetDatabase::BindToEngine() {
  Engine* current = Engine::Current();
  // The first engine seen stays bound until ResetNow, so repeated calls to Get add no further
  // hooks.
  if (!current || _impl->engine) return;
  auto guard = std::make_shared<EngineGuard>();
  _impl->guard = guard.get();
  _impl->engine = current;
  // The lambda owns the guard, so the guard lives as long as the engine keeps the hook. The
  // database holds only a raw pointer, since a shared one would keep it from dying with the
  // engine.
  _impl->hook =
      current->AddHook(FramePhase::AfterUpdate, [guard] { AssetDatabase::Get().Update(); });
  detail::OnContentBound();
}

void AssetDatabase::Reset() { detail::ResetContentSession(); }

void AssetDatabase::ResetNow() {
  auto& impl = *_impl;
  if (impl.guard) {
    impl.guard->armed = false;
    impl.guard = nullptr;
    // Only a live engine still has our hook; a dying one is past running hooks.
    if (impl.engine && Engine::Current() == impl.engine) impl.engine->RemoveHook(impl.hook);
  }
  impl.engine = nullptr;
  impl.hook = 0;
  impl.DropAssets();
  impl.root = build::kContentDir;
  std::erase_if(impl.loaders, [](const auto& kv) { return !kv.second.permanent; });
}

void AssetDatabase::ForgetLoaded() {
  // The old entries are destroyed on return, once the map is already empty. Assets owned elsewhere
  // live on, but the next load of their id makes a new instance.
  auto old = std::move(_impl->entries);
  _impl->entries.clear();
  _impl->errors.clear();
}

void AssetDatabase::RegisterLoader(std::string type, LoaderFn loader) {
  if (type.empty() || !loader) {
    Log::Error(kTag, "RegisterLoader: empty type or loader ignored");
    return;
  }
  // A loader registered while no engine exists counts as permanent; one registered during an
  // engine's life goes at the next reset.
  _impl->loaders[std::move(type)] = Impl::Loader{std::move(loader), Engine::Current() == nullptr};
}

bool AssetDatabase::HasLoader(const std::string& type) const {
  return _impl->loaders.count(type) > 0;
}

std::vector<std::string> AssetDatabase::LoaderTypes() const {
  std::vector<std::string> out;
  for (auto& [name, loader] : _impl->loaders) out.push_back(name);
  return out;
}

const std::filesystem::path& AssetDatabase::ContentRoot() const { return _impl->root; }

void AssetDatabase::SetContentRoot(std::filesystem::path root) {
  if (root == _impl->root) return;
  _impl->root = std::move(root);
  // Ids name different files under the new root, so nothing cached may answer for them. The old
  // assets are kept until the function returns, past the notification below.
  auto oldEntries = std::move(_impl->entries);
  _impl->entries.clear();
  _impl->errors.clear();
  detail::OnContentRootChanged();
}

std::filesystem::path AssetDatabase::PathOf(std::string_view id) const {
  return _impl->root / (std::string(id) + ".json");
}

bool AssetDatabase::Exists(std::string_view id) const {
  // The overload with an error code reports a failing file system as false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(id), ec);
}

std::string AssetDatabase::ResourceId(std::string_view resourcePath) {
  std::string path(resourcePath);
  while (!path.empty() && path.front() == '/') path.erase(path.begin());
  return "resources/" + path;
}

namespace {

bool ValidId(std::string_view id) {
  if (id.empty() || id.front() == '/' || id.back() == '/') return false;
  // The test for ".." is made on the whole text, not per path segment, so "a..b" is refused as
  // well.
  if (id.find("..") != std::string_view::npos || id.find('\\') != std::string_view::npos)
    return false;
  return true;
}

std::string ReadFile(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Separates an unreadable file from an empty one, since both give an empty string.
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Every failure and problem lands in the error list of the id and in the log, as
// "<file>: <message>".
std::shared_ptr<Asset> AssetDatabase::LoadNow(std::string_view idView) {
  auto& impl = *_impl;
  AssetDatabase& db = *this;
  std::string id(idView);
  auto fail = [&](std::string message) -> std::shared_ptr<Asset> {
    std::string line = id + ".json: " + message;
    impl.errors[id].push_back(line);
    Log::Error(kTag, line);
    return nullptr;
  };

  // A live instance is returned without touching the error list or the hold count, so a caller
  // that wants it to last must keep the pointer or take a hold.
  if (auto* entry = impl.Find(id)) {
    if (entry->strong) return entry->strong;
    if (auto live = entry->weak.lock()) return live;
  }
  if (!ValidId(id)) return fail("not a valid asset id");
  // If a's loader asks for b and b's loader asks for a, the inner request for a ends here instead
  // of recursing without end.
  if (impl.loading.count(id)) return fail("refers back to itself (a reference cycle)");

  // Old errors go only when a real attempt starts. Messages added for this id by nested loads come
  // later and are kept.
  impl.errors.erase(id);
  std::filesystem::path file = db.PathOf(id);
  bool readOk = false;
  std::string text = ReadFile(file, readOk);
  if (!readOk) return fail("missing file");

  std::vector<std::string> parseErrors;
  JsonReader reader({}, &parseErrors);
  std::optional<Json> parsed = reader.Parse(text);
  if (!parsed) return fail(parseErrors.front());
  const Json& data = *parsed;
  const JsonCursor root = reader.Root(data);
  std::string type;
  if (!root.ExpectObject() || !root["type"].Require(type)) return fail(parseErrors.front());

  LoadResult result;
  impl.loading.insert(id);
  AssetSource source{id, file, data};
  // Exceptions are caught so that the id always leaves `loading`; otherwise every later load of it
  // would be reported as a cycle.
  const std::optional<std::string> threw = Caught([&] {
    auto loader = impl.loaders.find(type);
    if (loader != impl.loaders.end()) {
      LoaderFn fn = loader->second.fn;  // the loader may register others
      result = fn(source);
    } else {
      // A type with no registered loader is left to the reflected one.
      result = detail::LoadReflectedAsset(source);
    }
  });
  if (threw) result = LoadResult::Fail("loader failed: " + *threw);
  impl.loading.erase(id);

  // Problems are recorded but do not fail the load: an asset that comes with some is still
  // returned.
  for (auto& problem : result.problems) {
    std::string line = id + ".json: " + problem;
    impl.errors[id].push_back(line);
    Log::Error(kTag, line);
  }
  if (!result.asset) return fail(result.error.empty() ? "could not be loaded" : result.error);

  result.asset->_id = id;
  auto& entry = impl.entries[id];
  // Only a weak pointer is stored, so the asset dies with its last owner unless LoadChecked adds a
  // hold.
  entry.weak = result.asset;
  return result.asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadChecked(std::string_view id,
                                                  bool (*accepts)(const Asset&),
                                                  std::string typeLabel) {
  std::shared_ptr<Asset> asset = LoadNow(id);
  if (!asset) return nullptr;
  // A mismatch takes no hold, so an asset loaded just for this call is freed again on return. A
  // null `accepts` lets any type through.
  if (accepts && !accepts(*asset)) {
    std::string line =
        std::string(id) + ".json: is a " + TypeNameOf(*asset) + ", not a " + typeLabel;
    _impl->errors[std::string(id)].push_back(line);
    Log::Error(kTag, line);
    return nullptr;
  }
  auto& entry = _impl->entries[std::string(id)];
  entry.strong = asset;
  entry.weak = asset;
  // Each successful call adds a hold: three loads of one id need three releases.
  ++entry.holds;
  return asset;
}

AssetHandleBase AssetDatabase::LoadAsyncChecked(std::string_view id, bool (*accepts)(const Asset&),
                                                std::string typeLabel) {
  auto op = std::make_shared<detail::LoadOperation>();
  op->id = std::string(id);
  op->accepts = accepts;
  op->typeLabel = std::move(typeLabel);
  op->requestFrame = Engine::Current() ? Engine::Current()->GetTime().frameCount : 0;
  // Nothing is read yet. Each request has its own operation, even for an id that is already
  // waiting or loaded.
  _impl->pending.push_back(op);
  return AssetHandleBase(op);
}

void AssetDatabase::Update() {
  // Without an engine there are no frames to wait for, so every pending request counts as old
  // enough.
  const int64_t frame = Engine::Current() ? Engine::Current()->GetTime().frameCount : INT64_MAX;

  // Callbacks added after their load completed run now, a frame after they were added.
  auto late = std::move(_impl->lateCallbacks);
  _impl->lateCallbacks.clear();

  std::vector<std::shared_ptr<detail::LoadOperation>> ready;
  auto& pending = _impl->pending;
  for (auto it = pending.begin(); it != pending.end();) {
    // Strictly earlier: a request made in frame 10 is loaded in frame 11 at the soonest, which
    // leaves its caller time to add callbacks.
    if ((*it)->requestFrame < frame) {
      ready.push_back(*it);
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  // The whole batch is loaded before its callbacks run, so a callback finds the other requests of
  // the batch settled too. Loaders can add requests meanwhile, which is why `ready` is apart from
  // `pending`.
  for (auto& op : ready) {
    if (op->cancelled) continue;
    std::shared_ptr<Asset> asset = LoadChecked(op->id, op->accepts, op->typeLabel);
    if (asset) {
      op->asset = std::move(asset);
      op->holding = true;
      op->state = AssetLoadState::Succeeded;
    } else {
      auto errs = ErrorsOf(op->id);
      // The last error is the one that ended the attempt; earlier ones may be mere problems noted
      // on the way.
      op->error = errs.empty() ? op->id + ": could not be loaded" : errs.back();
      op->state = AssetLoadState::Failed;
    }
  }
  for (auto& cb : late) cb();
  for (auto& op : ready) {
    if (op->cancelled) continue;
    // A callback may capture a handle to its own operation. Moving the callbacks out breaks that
    // ring, so both can be freed.
    auto callbacks = std::move(op->callbacks);
    op->callbacks.clear();
    for (auto& cb : callbacks) {
      if (op->cancelled) break;
      cb();
    }
  }
}

void AssetDatabase::Release(std::string_view id) {
  auto* entry = _impl->Find(id);
  // Releases beyond the number of holds are ignored, so the count never goes negative.
  if (!entry || entry->holds <= 0) return;
  if (--entry->holds == 0) {
    // The asset is destroyed at the end of this block, after the entry is settled, because its
    // destructor may release other assets.
    std::shared_ptr<Asset> drop = std::move(entry->strong);
    entry->strong.reset();
  }
}

void AssetDatabase::Release(const AssetHandleBase& handle) {
  auto& op = handle._op;
  if (!op) return;
  // A waiting request is withdrawn: its callbacks never run and its handles report Failed.
  if (op->state == AssetLoadState::Pending) {
    op->cancelled = true;
    op->callbacks.clear();
    std::erase(_impl->pending, op);
    op->state = AssetLoadState::Failed;
    op->error = op->id + ": released before it loaded";
    return;
  }
  // The flag is shared by all copies of the handle, so only the first release gives the hold back.
  // The operation keeps its asset pointer, so the asset lives on while any copy remains.
  if (op->holding) {
    op->holding = false;
    Release(op->id);
  }
}

namespace detail {
std::shared_ptr<Asset> ResolveAssetRef(const std::string& id, bool (*accepts)(const Asset&),
                                       const std::string& typeLabel, const JsonCursor* at) {
  AssetDatabase& db = AssetDatabase::Get();
  // Takes no hold: the referring asset has to keep the returned pointer to keep its target alive.
  std::shared_ptr<Asset> asset = db.LoadNow(id);
  if (!asset) {
    if (at) {
      auto errors = db.ErrorsOf(id);
      std::string why = errors.empty() ? std::string("could not be loaded") : errors.back();
      const std::string prefix = id + ".json: ";
      // The message names the id already, so the file prefix is cut: "ui/a.json: missing file" is
      // reported as bad reference "ui/a": missing file.
      if (why.rfind(prefix, 0) == 0) why = why.substr(prefix.size());
      at->Fail("bad reference \"" + id + "\": " + why);
    }
    return nullptr;
  }
  if (accepts && !accepts(*asset)) {
    std::string message =
        "bad reference \"" + id + "\": is a " + TypeNameOf(*asset) + ", not a " + typeLabel;
    // A failed load was already logged by LoadNow, but a type mismatch is found only here, so
    // without a cursor it goes to the log.
    if (at)
      at->Fail(message);
    else
      Log::Error(kTag, message);
    return nullptr;
  }
  return asset;
}
}  // namespace detail

bool AssetDatabase::IsLoaded(std::string_view id) const {
  auto* entry = _impl->Find(id);
  // Can be true with a hold count of 0, while someone else still owns the asset.
  return entry && (entry->strong || !entry->weak.expired());
}

int AssetDatabase::HoldCount(std::string_view id) const {
  auto* entry = _impl->Find(id);
  return entry ? entry->holds : 0;
}

bool AssetDatabase::HasPending() const {
  return !_impl->pending.empty() || !_impl->lateCallbacks.empty();
}

std::vector<std::string> AssetDatabase::ErrorsOf(std::string_view id) const {
  auto it = _impl->errors.find(std::string(id));
  // A list with entries does not mean the load failed, since problems and type mismatches are kept
  // beside a live asset.
  return it == _impl->errors.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace eng
