/*
 * Names the mediation networks and gives access to the one attribution service through a
 * ServiceSlot that falls back to SandboxAttribution.
 */
#include "sdk/attribution/Attribution.h"

#include <utility>

#include "sdk/attribution/SandboxAttribution.h"
#include "sdk/core/ServiceSlot.h"

namespace sdk {

const char* MediationNetworkName(MediationNetwork network) {
  switch (network) {
    case MediationNetwork::SandboxDirect:
      return "SandboxDirect";
    case MediationNetwork::SandboxMediation:
      return "SandboxMediation";
    case MediationNetwork::Custom:
      return "Custom";
  }
  // A value outside the enumerators reads as Custom, which is also the default in AdRevenueRecord.
  return "Custom";
}

IAttribution& Attribution::Get() { return ServiceSlot<IAttribution, SandboxAttribution>::Get(); }

void Attribution::Install(std::unique_ptr<IAttribution> attribution) {
  ServiceSlot<IAttribution, SandboxAttribution>::Install(std::move(attribution));
}

}  // namespace sdk
