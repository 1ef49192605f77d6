#pragma once
// The scene manager of remote configuration: once analytics reports ready it fetches the remote
// values and copies each into the public field of the same name, where the ad rules read them
// live. The fields' defaults stay when sync is off, the fetch fails, or a value is missing.
//
//   RemoteConfigService::Instance()->Show_inter_capping_time
//
// Main thread only.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "foundation/signals/TypedSignal.h"

namespace eng {
struct FieldInfo;
}

namespace ropefall {

class RemoteConfigService : public SceneObjectSingleton<RemoteConfigService> {
 public:
  RemoteConfigService() = default;
  // A clone keeps the values, not the listeners or the load state.
  RemoteConfigService(const RemoteConfigService& other);

  // Raised once, when loading ends in any way.
  TypedSignal<> OnLoaded;

  // The remote values, with their code defaults (the scene may store others).
  bool enableRemoteSync = true;
  int Show_inter_capping_time = 180;
  int Chap_start_show_inter = 3;
  bool Show_AOA = false;
  int Show_AOA_time_ingame = 2;
  int Chap_start_show_banner = 3;
  bool Show_banner = true;

  void Awake() override;

  bool IsLoaded() const { return _loaded; }
  // Raises OnLoaded unless that already happened, and marks the configuration loaded.
  void EndLoad(bool isNew);
  void ReloadRemoteConfig();
  // The fields a remote value can set, in declaration order with enableRemoteSync first.
  std::vector<const eng::FieldInfo*> GetAllFields() const;

  static void Reflect(eng::TypeBuilder<RemoteConfigService>& t);

 private:
  void OnAnalyticsInitialized(bool ready);
  void FetchDataAsync();
  void FetchComplete(int outcome);
  void CopyValues();

  bool _loaded = false;
};

}  // namespace ropefall
