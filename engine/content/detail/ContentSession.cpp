/*
 * Drops the content layer's per-engine state in one call, and registers the content scenes when
 * the database binds or its root changes.
 */
#include "engine/content/detail/ContentSession.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/content/SceneAsset.h"
#include "engine/content/detail/PrefabSettings.h"
#include "engine/core/Engine.h"

namespace eng::detail {

void ResetContentSession() {
  AssetDatabase::Instance().ResetNow();
  TypeRegistry::ResetNow();
  ResetPrefabSettings();
  ResetValidatorFolders();
}

void OnContentBound() { RegisterContentScenes(); }

void OnContentRootChanged() {
  // Without an engine there is no SceneManager to fill.
  if (Engine::Current()) RegisterContentScenes();
}

}  // namespace eng::detail
