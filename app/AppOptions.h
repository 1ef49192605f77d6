#pragma once
// Command-line options of the ropefall executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  std::optional<int64_t> frames;  // headless: 120 when not given; windowed: until closed
  float dt = 1.0f / 60.0f;        // headless step; windowed, the target frame time
  std::optional<uint64_t> seed;
  std::filesystem::path dataDir;  // the user data folder (preferences, logs)
  std::filesystem::path screenshot;
  std::optional<int64_t> atFrame;    // needs a screenshot; default: the last frame
  std::filesystem::path contentDir;  // empty: the build's content folder
  // --validate-content [DIR]: check every asset, prefab and scene (of DIR, else the content
  // folder) and exit; an empty path means no DIR was given.
  std::optional<std::filesystem::path> validateContent;
  std::string render;  // --render PREFAB_OR_SCENE: draw it into the screenshot and exit
  bool help = false;
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // empty when the arguments were good
  bool Ok() const { return error.empty(); }
};

inline constexpr int64_t kDefaultHeadlessFrames = 120;
inline constexpr int kBadOptionsExit = 2;

// `args` without the program name. Options take their value as the next argument or after '='.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args,
                              const std::filesystem::path& defaultDataDir);

// $XDG_DATA_HOME/ropefall, else $HOME/.local/share/ropefall, else ./ropefall-data. Either
// variable may be null or empty.
std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);

std::string HelpText();

}  // namespace app
