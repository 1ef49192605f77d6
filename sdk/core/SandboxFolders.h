#pragma once
// Where the sandbox services keep their files: the user data folder (the analytics log, local
// overrides of the sandbox settings) and the content folder (the authored sandbox settings).
// The program sets the user data folder at start; tests point it at a temporary folder. An
// empty user data folder means that nothing is written and no override is read.
//
//   sdk::SandboxFolders::SetUserDataFolder(options.dataDir);
//
// Main thread only.

#include <filesystem>

namespace sdk {

class SandboxFolders {
 public:
  static void SetUserDataFolder(std::filesystem::path dir);
  static const std::filesystem::path& UserDataFolder();
  // The asset database's content root (empty when no engine runs).
  static std::filesystem::path ContentFolder();
};

}  // namespace sdk
