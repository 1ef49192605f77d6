// The content check reads the sandboxes' authored files with their own loaders.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentValidator.h"
#include "sdk/ads/AdSandboxSettings.h"
#include "sdk/remoteconfig/RemoteConfigFile.h"
#include "sdk/remoteconfig/SandboxRemoteConfig.h"

namespace sdk {

namespace {

// The label must equal one of the kContentFile constants exactly to pick a loader. The loaded
// values are thrown away: the loader is run for the problems it appends, and an empty list means
// it found none.
std::vector<std::string> CheckSandboxFile(const std::filesystem::path& file,
                                          const std::string& label) {
  std::vector<std::string> errors;
  if (label == AdSandboxSettings::kContentFile)
    AdSandboxSettings::LoadFile(file.string(), label, &errors);
  else if (label == SandboxRemoteConfig::kContentFile)
    RemoteConfigFile::Load(file.string(), label, &errors);
  else
    errors.push_back(label + ": no sandbox reads this file");
  return errors;
}

// The initializer runs during static initialization, so no other code has to call it. Nothing
// outside can name this constant, so a linker that drops unreferenced objects from a static
// library would drop the registration too.
const bool kRegistered = [] {
  eng::ContentValidator::RegisterFolder("sdk", &CheckSandboxFile);
  return true;
}();

}  // namespace

}  // namespace sdk
