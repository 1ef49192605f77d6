/*
 * Keeps on/off switches as integers in the engine's preference store, with one lazily created
 * object for each remove-ads key. Value reads the store on first use and then answers from the
 * cache; SetValue updates cache, store and listener in that order.
 */
#include "services/ads/AdsSettingVar.h"

#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
eng::PreferenceStore* Store() {
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) eng::Log::Error("Ads", "no engine runs: the ads settings are not stored");
  return engine ? &engine->Store() : nullptr;
}

// Created on first use; a reset makes fresh ones, so each test reads the store again.
std::unique_ptr<AdsBooleanVar>& Slot(const char* key) {
  static std::unique_ptr<AdsBooleanVar> inter;
  static std::unique_ptr<AdsBooleanVar> all;
  static const bool registered = StaticRegistry::Register("AdsSettings", [] {
    inter.reset();
    all.reset();
  });
  (void)registered;
  // Compares the text, not the pointer. Any other key falls to the inter slot, so a further switch
  // needs a slot of its own.
  return std::string_view(key) == AdsConstant::REMOVE_ADS_ALL ? all : inter;
}

AdsBooleanVar& Var(const char* key) {
  std::unique_ptr<AdsBooleanVar>& slot = Slot(key);
  if (!slot) slot = std::make_unique<AdsBooleanVar>(key, false);
  return *slot;
}
}  // namespace

bool AdsBooleanVar::Value() {
  if (!v) {
    eng::PreferenceStore* store = Store();
    v = store ? store->GetInt(key, defaultValue ? 1 : 0) == 1 : defaultValue;
  }
  return *v;
}

void AdsBooleanVar::SetValue(bool newValue) {
  // The cache changes first, so a callback that calls Value() sees the new value. The callback
  // also runs when the value is unchanged.
  v = newValue;
  if (eng::PreferenceStore* store = Store()) store->SetInt(key, newValue ? 1 : 0);
  if (onValueChange) onValueChange(newValue);
}

AdsBooleanVar& AdsSettings::IsRemoveAdsInter() { return Var(AdsConstant::REMOVE_ADS_INTER); }
AdsBooleanVar& AdsSettings::IsRemoveAdsAll() { return Var(AdsConstant::REMOVE_ADS_ALL); }

}  // namespace ropefall
