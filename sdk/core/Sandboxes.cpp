/*
 * Resets the process-wide services one by one, so a service added later needs its own line here.
 */
#include "sdk/core/Sandboxes.h"

#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/core/SandboxFolders.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace sdk {

void ResetSandboxes() {
  Analytics::Install(nullptr);
  // Destroying a replaced SandboxRemoteConfig also silences its pending answers.
  RemoteConfig::Install(nullptr);
  Attribution::Install(nullptr);
  AdNetworks::Reset();
  AdScreen::Reset();
  SandboxFolders::SetUserDataFolder({});
}

}  // namespace sdk
