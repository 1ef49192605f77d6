/*
 * Keeps one ad network per name in a single map and builds a sandbox one when a name is first
 * asked for. A network put in with Install before that first Get is the one callers receive.
 */
#include "sdk/ads/AdNetwork.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "sdk/ads/AdSandboxSettings.h"
#include "sdk/ads/SandboxAdNetwork.h"

namespace sdk {

namespace {
std::map<std::string, std::unique_ptr<IAdNetwork>>& Installed() {
  static std::map<std::string, std::unique_ptr<IAdNetwork>> networks;
  return networks;
}
}  // namespace

// The reference stays good until Install replaces or drops this name, or Reset clears the map.
IAdNetwork& AdNetworks::Get(const std::string& name) {
  auto& networks = Installed();
  auto it = networks.find(name);
  if (it != networks.end()) return *it->second;
  // The settings are read only when a network has to be made, so an edited file does not change
  // one that already exists.
  AdSandboxSettings::Networks settings = AdSandboxSettings::Load();
  auto entry = settings.find(name);
  if (entry == settings.end())
    eng::Log::Warning("Ads", "no sandbox settings for the network '" + name +
                                 "': it serves every format and always fills");
  auto network = std::make_unique<SandboxAdNetwork>(
      name, entry == settings.end() ? AdNetworkSettings{} : entry->second);
  IAdNetwork& made = *network;
  networks[name] = std::move(network);
  return made;
}

void AdNetworks::Install(const std::string& name, std::unique_ptr<IAdNetwork> network) {
  auto& networks = Installed();
  if (network)
    networks[name] = std::move(network);
  else
    networks.erase(name);
}

void AdNetworks::Reset() { Installed().clear(); }

}  // namespace sdk
