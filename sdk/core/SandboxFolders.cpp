/*
 * Keeps one process-wide user data path and asks the asset database for the content root on each
 * call.
 */
#include "sdk/core/SandboxFolders.h"

#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace sdk {

namespace {
std::filesystem::path& UserData() {
  static std::filesystem::path dir;
  // Built on first use, so callers in other static initializers find it constructed.
  return dir;
}
}  // namespace

void SandboxFolders::SetUserDataFolder(std::filesystem::path dir) { UserData() = std::move(dir); }

const std::filesystem::path& SandboxFolders::UserDataFolder() { return UserData(); }

std::filesystem::path SandboxFolders::ContentFolder() {
  if (!eng::Engine::Current()) return {};
  return eng::AssetDatabase::Get().ContentRoot();
}

}  // namespace sdk
