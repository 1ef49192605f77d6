#include "sdk/attribution/Attribution.h"

#include "sdk/attribution/SandboxAttribution.h"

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
  return "Custom";
}

namespace {
std::unique_ptr<IAttribution>& Slot() {
  static std::unique_ptr<IAttribution> attribution;
  return attribution;
}
}  // namespace

IAttribution& Attribution::Get() {
  std::unique_ptr<IAttribution>& attribution = Slot();
  if (!attribution) attribution = std::make_unique<SandboxAttribution>();
  return *attribution;
}

void Attribution::Install(std::unique_ptr<IAttribution> attribution) {
  Slot() = attribution ? std::move(attribution) : std::make_unique<SandboxAttribution>();
}

}  // namespace sdk
