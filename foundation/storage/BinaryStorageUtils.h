#pragma once
// Texts kept in files of their own inside the user data folder, one file per key: an offered
// second store the game itself does not use.
//
// The key becomes a file name, so it is outside input: a key that is empty, is "." or "..", or
// holds a path separator, ".." or a NUL byte is refused and logged, and nothing is read or
// written. A file is replaced whole (written beside it, then renamed over it).
//
// The folder is a setting the program injects at start-up (SetDataFolder); until it is set
// every call is refused and logged. Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace ropefall {

class BinaryStorageUtils {
 public:
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& DataFolder();

  // False when the key is refused or the file cannot be written (both logged).
  static bool SetString(const std::string& key, std::string_view data);
  // `defaultData` when the key is refused, the file does not exist or is not one of ours.
  static std::string GetString(const std::string& key, const std::string& defaultData = {});

  // Why a key cannot name a file; empty when it can.
  static std::string KeyProblem(std::string_view key);
  // Forgets the folder (tests).
  static void Reset();
};

}  // namespace ropefall
