// The content check reads the sandboxes' authored files with their own loaders.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentValidator.h"
#include "sdk/ads/AdSandboxSettings.h"
#include "sdk/remoteconfig/RemoteConfigFile.h"
#include "sdk/remoteconfig/SandboxRemoteConfig.h"

namespace sdk {

namespace {

std::vector<std::string> CheckSandboxFile(const std::filesystem::path& file,
                                          const std::string& label) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  if (label == AdSandboxSettings::kContentFile)
    AdSandboxSettings::Parse(text.str(), label, &errors);
  else if (label == SandboxRemoteConfig::kContentFile)
    RemoteConfigFile::Parse(text.str(), label, &errors);
  else
    errors.push_back(label + ": no sandbox reads this file");
  return errors;
}

const bool kRegistered = [] {
  eng::ContentValidator::RegisterFolder("sdk", &CheckSandboxFile);
  return true;
}();

}  // namespace

}  // namespace sdk
