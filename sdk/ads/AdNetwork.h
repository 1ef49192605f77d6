#pragma once
// One ad network, as an adapter of the game asks for it: initialise, load an ad of a format for
// a unit, ask whether it is ready, show it, hide or destroy it. Sandbox networks stand in on
// desktop and in tests (SandboxAdNetwork), one per name, with the behaviour of the settings file.
//
//   sdk::IAdNetwork& net = sdk::AdNetworks::Get("SandboxDirect");
//   net.Load(sdk::AdFormat::Rewarded, "rewarded_unit", [](bool loaded, const std::string& e) {});
//
// Main thread only; every answer arrives on the main thread in a later frame.

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace sdk {

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  virtual const std::string& Name() const = 0;
  // `onInitialized` (when set) is called once the network is ready to load.
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool Serves(AdFormat format) const = 0;
  // Loads one ad, replacing one loaded before for the same format and unit. `done` hears
  // (true, "") when it loaded, or (false, the network's message) when it did not.
  using LoadDone = std::function<void(bool loaded, const std::string& error)>;
  virtual void Load(AdFormat format, const std::string& unitId, LoadDone done) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
  // Full-screen formats take the screen and use the ad up; banners become visible and stay
  // loaded. False, with no callback, when no ad is ready.
  virtual bool Show(AdFormat format, const std::string& unitId, const std::string& placement,
                    AdShowCallbacks callbacks) = 0;
  // Banners only: off the screen, still loaded.
  virtual void Hide(AdFormat format, const std::string& unitId) = 0;
  virtual void Destroy(AdFormat format, const std::string& unitId) = 0;
};

class AdNetworks {
 public:
  // The network of this name; a fresh SandboxAdNetwork with the settings file's entry for the
  // name until one is installed.
  static IAdNetwork& Get(const std::string& name);
  // Takes ownership; null drops the installed one (the next Get makes a fresh sandbox). Answers
  // still pending in the network that is replaced never arrive.
  static void Install(const std::string& name, std::unique_ptr<IAdNetwork> network);
  static void Reset();
};

}  // namespace sdk
