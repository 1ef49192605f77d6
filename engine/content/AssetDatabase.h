#pragma once
// The asset database: everything under the content root, by id. An id is the file's path under
// the root without its extension: content/audio/click.json is "audio/click". Every file is JSON
// with a "type"; the loader registered for that type turns it into an Asset.
//
//   auto& db = eng::AssetDatabase::Get();
//   db.RegisterLoader("AudioClip", [](const eng::AssetSource& src) { ... return
//   eng::LoadResult::Ok(clip); }); std::shared_ptr<Clip> c = db.Load<Clip>("audio/click"); // now
//   eng::AssetHandle<Clip> h = db.LoadAsync<Clip>("audio/click");        // on a later frame
//   h.OnCompleted([](const eng::AssetHandle<Clip>& done) { if (done.Succeeded())
//   done.Get()->Play(); }); db.Release(h);
//
// One database per process, a function-local static. It binds itself to the Engine that is
// current when it is first used after that engine started: asynchronous loads complete in that
// engine's AfterUpdate phase (after routines), the files under scenes/ are registered with that
// engine's SceneManager, and when that engine goes away the database resets (see Reset). Asset
// destructors may therefore run during engine shutdown, after its subsystems are gone: they must
// not reach Engine::Get().
//
// Built-in resources ("Data/Singleton", "Data/PopupData", "Data/ScreenData") are ordinary
// assets under resources/: "Data/Singleton" is content/resources/Data/Singleton.json, id
// "resources/Data/Singleton".
//
// Main thread only. Nothing here throws; every failure is logged with its file and field.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Asset.h"
#include "engine/core/TypeName.h"

namespace eng {

using Json = nlohmann::ordered_json;

// What a loader is given. The references live for the duration of the loader call only.
struct AssetSource {
  const std::string& id;              // "audio/click"
  const std::filesystem::path& file;  // the file it came from
  const Json& data;                   // the whole parsed file, "type" included
};

struct LoadResult {
  std::shared_ptr<Asset> asset;  // null when the load failed
  std::string error;             // why it failed (only when asset is null)
  // Problems that did not stop the load, each naming its field ("volume: must be a number, got
  // \"loud\"").
  std::vector<std::string> problems;

  static LoadResult Ok(std::shared_ptr<Asset> asset) {
    LoadResult r;
    r.asset = std::move(asset);
    return r;
  }
  static LoadResult Fail(std::string error) {
    LoadResult r;
    r.error = std::move(error);
    return r;
  }
};

// Turns the parsed file into an asset. Called on the main thread; must not throw.
using LoaderFn = std::function<LoadResult(const AssetSource&)>;

class JsonCursor;
class ContentValidator;
namespace detail {
struct LoadOperation;
void ResetContentSession();
std::shared_ptr<Asset> ResolveAssetRef(const std::string& id, bool (*accepts)(const Asset&),
                                       const std::string& typeLabel, const JsonCursor* at);
}  // namespace detail

enum class AssetLoadState { None, Pending, Succeeded, Failed };

// A pending or finished asynchronous load. Copies share the same load.
class AssetHandleBase {
 public:
  AssetHandleBase() = default;

  bool IsValid() const { return static_cast<bool>(_op); }
  const std::string& Id() const;
  AssetLoadState State() const;
  bool IsDone() const {
    return State() == AssetLoadState::Succeeded || State() == AssetLoadState::Failed;
  }
  bool Succeeded() const { return State() == AssetLoadState::Succeeded; }
  // Why the load failed; empty otherwise.
  const std::string& Error() const;
  std::shared_ptr<Asset> AssetShared() const;

 protected:
  friend class AssetDatabase;
  explicit AssetHandleBase(std::shared_ptr<detail::LoadOperation> op) : _op(std::move(op)) {}
  // Runs on the main thread once the load finished, never inside the call that asked for it
  // (registered after completion, it runs on the next frame).
  void AddCallback(std::function<void()> callback) const;
  std::shared_ptr<detail::LoadOperation> _op;
};

template <class T>
class AssetHandle : public AssetHandleBase {
 public:
  AssetHandle() = default;
  explicit AssetHandle(const AssetHandleBase& base) : AssetHandleBase(base) {}

  // The asset once the load succeeded; null before, and after a failure.
  T* Get() const { return Shared().get(); }
  std::shared_ptr<T> Shared() const { return std::dynamic_pointer_cast<T>(AssetShared()); }

  // The callback runs once, on the main thread, on a frame after the request.
  void OnCompleted(std::function<void(const AssetHandle<T>&)> callback) const {
    AssetHandle<T> self = *this;
    AddCallback([self, cb = std::move(callback)] { cb(self); });
  }
};

class AssetDatabase {
 public:
  static AssetDatabase& Get();
  // Drops every asset, pending load (it never calls back) and hold count, restores the default
  // content root, and drops loaders registered while an engine was running. Loaders registered
  // while no engine exists (static initialisers, the start of main) are kept. Runs by itself
  // when the engine the database is bound to goes away, together with the reset of the type
  // registry (TypeRegistry::Reset); tests may call either.
  static void Reset();

  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // Files whose "type" equals `type` load through `loader`; a second registration replaces it.
  // A "type" without a loader names a registered data asset type (DataAsset.h); "Prefab" and
  // "Scene" are built in. The loader is kept by the database (permanently when registered
  // before any engine exists).
  void RegisterLoader(std::string type, LoaderFn loader);
  bool HasLoader(const std::string& type) const;
  std::vector<std::string> LoaderTypes() const;

  // Default eng::build::kContentDir. Changing it drops what was loaded from the old root.
  const std::filesystem::path& ContentRoot() const;
  void SetContentRoot(std::filesystem::path root);
  std::filesystem::path PathOf(std::string_view id) const;  // <root>/<id>.json
  bool Exists(std::string_view id) const;
  // "Data/Singleton" -> "resources/Data/Singleton".
  static std::string ResourceId(std::string_view resourcePath);

  // Synchronous load. Null (logged with the file) when the file is missing or broken, or when
  // the asset is not a T. Each successful load adds one hold on the id.
  template <class T>
  std::shared_ptr<T> Load(std::string_view id) {
    return std::dynamic_pointer_cast<T>(LoadChecked(id, &Accepts<T>, TypeLabel<T>()));
  }
  std::shared_ptr<Asset> LoadAny(std::string_view id) { return LoadChecked(id, nullptr, {}); }

  // Asynchronous load: completes with success or failure on a later frame, never inside this
  // call. The handle holds the id until released.
  template <class T>
  AssetHandle<T> LoadAsync(std::string_view id) {
    return AssetHandle<T>(LoadAsyncChecked(id, &Accepts<T>, TypeLabel<T>()));
  }
  AssetHandleBase LoadAnyAsync(std::string_view id) { return LoadAsyncChecked(id, nullptr, {}); }

  template <class T>
  std::shared_ptr<T> LoadResource(std::string_view resourcePath) {
    return Load<T>(ResourceId(resourcePath));
  }
  template <class T>
  AssetHandle<T> LoadResourceAsync(std::string_view resourcePath) {
    return LoadAsync<T>(ResourceId(resourcePath));
  }

  // Drops one hold on the id. When no hold is left the database forgets the asset: while
  // anything else still holds it a later load returns the same instance, otherwise a later load
  // reads the file again.
  void Release(std::string_view id);
  // Drops the handle's hold (once, however often it is called); a pending load is cancelled and
  // never calls back.
  void Release(const AssetHandleBase& handle);

  bool IsLoaded(std::string_view id) const;
  int HoldCount(std::string_view id) const;
  bool HasPending() const;

  // Completes the pending loads asked for before the current frame. The bound engine calls it
  // every frame; tools without a running engine may call it themselves.
  void Update();

  // Errors of the most recent load of `id` ("file: field: message"), problems included.
  std::vector<std::string> ErrorsOf(std::string_view id) const;

  struct Impl;

 private:
  friend class AssetHandleBase;
  friend class ContentValidator;
  friend void detail::ResetContentSession();
  friend std::shared_ptr<Asset> detail::ResolveAssetRef(const std::string&, bool (*)(const Asset&),
                                                        const std::string&, const JsonCursor*);
  AssetDatabase();
  ~AssetDatabase();
  static AssetDatabase& Instance();  // without binding to an engine
  void ResetNow();
  // Drops every cached asset and error, keeping loaders, root and pending loads.
  void ForgetLoaded();
  // Loads (or finds) the asset without taking a hold; null with the error logged.
  std::shared_ptr<Asset> LoadNow(std::string_view id);

  template <class T>
  static bool Accepts(const Asset& asset) {
    if constexpr (std::is_same_v<T, Asset>) {
      (void)asset;
      return true;
    } else {
      return dynamic_cast<const T*>(&asset) != nullptr;
    }
  }
  template <class T>
  static std::string TypeLabel() {
    return TypeName<T>();
  }

  std::shared_ptr<Asset> LoadChecked(std::string_view id, bool (*accepts)(const Asset&),
                                     std::string typeLabel);
  AssetHandleBase LoadAsyncChecked(std::string_view id, bool (*accepts)(const Asset&),
                                   std::string typeLabel);
  void BindToEngine();

  std::unique_ptr<Impl> _impl;
};

}  // namespace eng
