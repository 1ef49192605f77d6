#pragma once
// Puts a fresh sandbox in place of every installed service (analytics, remote configuration,
// attribution, the ad networks and the ad screen) and forgets the user data folder, so each
// test starts clean. The game registers
// it with its static resets.

namespace sdk {

void ResetSandboxes();

}  // namespace sdk
