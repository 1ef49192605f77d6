/*
 * Loads the listed data assets side by side and hands them out by type name. Initialize resets the
 * shared LoadState, starts a routine that checks the completion count once a frame, then starts
 * the loads, whose callbacks store their handles and raise the count. Lookups read the table only
 * once the initialized flag is set.
 */
#include "foundation/content/DataAssetHolder.h"

#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace ropefall {

// Shared with the pending loads and the waiting routine, which hold it weakly: a holder that goes
// away with its asset database takes the state with it, and late completions find nothing.
struct DataAssetHolder::LoadState {
  // Keyed by typeName. A handle is stored even when its load failed, which lets a lookup tell a
  // failed asset (null, no log) from a name that was never listed (null and an error).
  std::unordered_map<std::string, eng::AssetHandle<eng::DataAsset>> _cacheHandlers;
  int _initCount = 0;
  int expected = 0;
  bool initialized = false;
  uint64_t generation = 0;
};

namespace {

eng::Routine WaitForLoads(std::weak_ptr<DataAssetHolder::LoadState> weak, uint64_t generation) {
  for (;;) {
    // Waiting before the first check means initialized never turns true inside Initialize, not
    // even for an empty list, where 0 >= 0 holds on the next frame.
    co_await eng::NextFrame();
    auto state = weak.lock();
    if (!state || state->generation != generation) co_return;
    if (state->_initCount >= state->expected) {
      state->initialized = true;
      co_return;
    }
  }
}

}  // namespace

void DataReferenceInfo::Reflect(eng::TypeBuilder<DataReferenceInfo>& t) {
  t.Field("typeName", &DataReferenceInfo::typeName).Required();
  // The reference is read and written as its plain key string, not as a nested object.
  t.Property(
      "dataRef", [](const DataReferenceInfo& e) { return e.dataRef.RuntimeKey(); },
      [](DataReferenceInfo& e, std::string id) { return e.dataRef.Assign(std::move(id)); });
}

DataAssetHolder::DataAssetHolder() : _state(std::make_shared<LoadState>()) {}
DataAssetHolder::~DataAssetHolder() = default;

bool DataAssetHolder::Initialized() const { return _state->initialized; }
void DataAssetHolder::SetInitialized(bool value) { _state->initialized = value; }
int DataAssetHolder::InitCount() const { return _state->_initCount; }

void DataAssetHolder::Initialize() {
  LoadState& state = *_state;
  state.initialized = false;
  state._initCount = 0;
  state._cacheHandlers.clear();
  state.expected = static_cast<int>(dataReferenceInfos.size());
  // Ties callbacks and routine to this call. If a second call raises it from 1 to 2, completions
  // carrying 1 return before counting, so they cannot fill the new count early.
  const uint64_t generation = ++state.generation;
  // Owner-free: a scene change during start-up must not cut the wait short.
  eng::Routines::StartDetached(WaitForLoads(_state, generation));

  eng::AssetDatabase& db = eng::AssetDatabase::Get();
  for (const DataReferenceInfo& info : dataReferenceInfos) {
    eng::AssetHandle<eng::DataAsset> handle =
        db.LoadAsync<eng::DataAsset>(info.dataRef.RuntimeKey());
    handle.OnCompleted([weak = std::weak_ptr<LoadState>(_state), generation,
                        typeName = info.typeName](const eng::AssetHandle<eng::DataAsset>& done) {
      auto live = weak.lock();
      if (!live || live->generation != generation) return;
      // Counted before the duplicate check: two entries with the same name still give 2 of 2, and
      // start-up finishes.
      ++live->_initCount;
      if (!live->_cacheHandlers.emplace(typeName, done).second)
        eng::Log::Error("DataAssetHolder",
                        "\"" + typeName + "\" is listed twice; the first entry is kept");
    });
  }
}

std::shared_ptr<eng::DataAsset> DataAssetHolder::GetDataByName(const std::string& typeName) const {
  // Until then the table may be half filled, so a missing name is not yet an error and nothing is
  // logged.
  if (!_state->initialized) return nullptr;
  auto it = _state->_cacheHandlers.find(typeName);
  if (it == _state->_cacheHandlers.end()) {
    eng::Log::Error("DataAssetHolder", "no data asset is listed for \"" + typeName + "\"");
    return nullptr;
  }
  return std::dynamic_pointer_cast<eng::DataAsset>(it->second.AssetShared());
}

void DataAssetHolder::Reflect(eng::TypeBuilder<DataAssetHolder>& t) {
  t.Field("dataReferenceInfos", &DataAssetHolder::dataReferenceInfos).UniqueKey("typeName");
}

ENG_REGISTER_TYPE(DataAssetHolder);

}  // namespace ropefall
