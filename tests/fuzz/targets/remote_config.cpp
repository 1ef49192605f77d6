// The sandbox remote-configuration server's file of values (sdk/remote_config.json and the local
// remote_config.json): a broken or hostile file gives nothing and problems that name the file, a
// good one its values and no problem.

#include <optional>
#include <string>
#include <vector>

#include "sdk/remoteconfig/RemoteConfigFile.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(remote_config) {
  std::vector<std::string> errors;
  const auto values = sdk::RemoteConfigFile::Parse(input, "fuzz.json", &errors);
  FUZZ_CHECK(values.has_value() == errors.empty());
  for (const std::string& e : errors) FUZZ_CHECK(e.rfind("fuzz.json: ", 0) == 0);
  if (!values) return;
  for (const auto& [key, value] : *values) FUZZ_CHECK(!key.empty());
}
