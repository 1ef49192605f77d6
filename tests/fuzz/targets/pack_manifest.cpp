// The manifest of the content packs, checked against the remote folder of the game's content.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/BuildPaths.h"
#include "engine/content/packs/PackManifest.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(pack_manifest) {
  static const std::filesystem::path remote =
      std::filesystem::path(eng::build::kContentDir) / "packs" / "remote";
  std::vector<std::string> errors;
  const std::optional<eng::PackManifest> manifest =
      eng::PackManifest::Parse(input, "packs/fuzz.json", remote, &errors);
  FUZZ_CHECK(manifest.has_value() == errors.empty());
  if (!manifest) return;
  for (const eng::PackEntry& entry : manifest->Entries()) {
    FUZZ_CHECK(eng::IsSafeRelativePath(entry.key));
    for (const std::string& file : entry.files) FUZZ_CHECK(eng::IsSafeRelativePath(file));
    // Dependencies come first and the key itself last.
    const auto order = manifest->Closure(entry.key);
    FUZZ_CHECK(!order.empty() && order.back()->key == entry.key);
  }
}
