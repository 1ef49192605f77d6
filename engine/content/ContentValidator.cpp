/*
 * Checks a content tree file by file and gathers the problems in one report. A file whose top
 * folder has a checker goes to that checker; the others load through the asset database, and
 * prefabs and scenes are then checked further by their own Check. The checkers live in one
 * process-wide map, shared by registration, lookup and the reset that removes the temporary ones.
 * RunCommand wraps a run with an engine, silenced logging and printed results.
 */
#include "engine/content/ContentValidator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteSheet.h"

namespace eng {

namespace {

struct Folder {
  ContentValidator::FolderChecker checker;
  // True when registered while no engine was current; ResetValidatorFolders erases the entries
  // where it is false.
  bool permanent = false;
};

// A function-local static, so a static initialiser in another file can register a folder before
// this file's own statics are made.
std::map<std::string, Folder>& Folders() {
  static std::map<std::string, Folder> folders;
  return folders;
}

// Parses only for the errors; the sheet itself is dropped. It is named after the file's stem,
// "hero" for hero.json.
std::vector<std::string> CheckSpriteSheet(const std::filesystem::path& file,
                                          const std::string& label) {
  std::vector<std::string> errors;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string sheetName = file.stem().string();
  SpriteSheet::Parse(text.str(), sheetName, label, &errors);
  return errors;
}

// Content packs keep their own formats; until their reader checks them, they must at least parse.
std::vector<std::string> CheckParses(const std::filesystem::path& file, const std::string& label) {
  std::vector<std::string> errors;
  JsonReader(label, &errors).ParseFile(file.string());
  return errors;
}

// Registered checkers come before the built-in ones, so registering "packs" replaces the plain
// parse check. Null means the folder has no checker and its files load as assets.
ContentValidator::FolderChecker FolderFor(const std::string& folder) {
  auto& folders = Folders();
  auto it = folders.find(folder);
  if (it != folders.end()) return it->second.checker;
  if (folder == "sprites") return &CheckSpriteSheet;
  if (folder == "packs") return &CheckParses;
  return nullptr;
}

}  // namespace

void ContentValidator::RegisterFolder(std::string folder, FolderChecker checker) {
  const bool permanent = Engine::Current() == nullptr;
  if (!permanent)
    AssetDatabase::Get();  // binds the session, so the engine's end drops this checker
  Folders()[std::move(folder)] = Folder{std::move(checker), permanent};
}

namespace detail {
void ResetValidatorFolders() {
  std::erase_if(Folders(), [](const auto& kv) { return !kv.second.permanent; });
}
}  // namespace detail

ContentValidator::Report ContentValidator::Run(const std::filesystem::path& rootIn) {
  Report report;
  AssetDatabase& db = AssetDatabase::Get();
  // A copy, because ContentRoot returns a reference and the root changes below.
  const std::filesystem::path previousRoot = db.ContentRoot();
  const std::filesystem::path root = rootIn.empty() ? previousRoot : rootIn;

  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    report.errors.push_back(root.string() + ": no such content folder");
    return report;
  }

  // Start from nothing so every file is read (and reported) again.
  db.SetContentRoot(root);
  // Needed even when the root stays the same, since the database may already hold assets and
  // errors from it.
  db.ForgetLoaded();

  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  // One problem can turn up twice, for example in ErrorsOf and again in Check. Only its first line
  // is kept, in the order found.
  std::set<std::string> seen;
  auto add = [&](const std::string& line) {
    if (seen.insert(line).second) report.errors.push_back(line);
  };

  const bool canBuild = Engine::Current() != nullptr;
  for (const auto& file : files) {
    ++report.files;
    std::string rel = std::filesystem::relative(file, root, ec).generic_string();
    // Only .json files were collected, so cutting five characters gives the id:
    // "data/heroes/knight.json" becomes "data/heroes/knight".
    const std::string id = rel.substr(0, rel.size() - 5);
    const std::string folder = rel.substr(0, rel.find('/'));
    // A file directly under the root has no slash, and its folder variable then holds the whole
    // file name, so it must not be looked up.
    if (rel.find('/') != std::string::npos) {
      if (FolderChecker checker = FolderFor(folder)) {
        for (auto& line : checker(file, rel)) add(line);
        continue;
      }
    }
    // LoadNow takes no hold, so there is nothing to release afterwards.
    std::shared_ptr<Asset> asset = db.LoadNow(id);
    // Read before the null test, because a failed load has errors to report and a successful one
    // can still have problems.
    for (auto& line : db.ErrorsOf(id)) add(line);
    if (!asset) continue;
    if (auto* prefab = dynamic_cast<Prefab*>(asset.get())) {
      ++report.prefabs;
      if (!canBuild)
        add(rel + ": not built (no engine running)");
      else
        for (auto& line : prefab->Check()) add(line);
    } else if (auto* scene = dynamic_cast<SceneAsset*>(asset.get())) {
      ++report.scenes;
      if (!canBuild)
        add(rel + ": not built (no engine running)");
      else
        for (auto& line : scene->Check()) add(line);
    }
  }

  db.ForgetLoaded();
  db.SetContentRoot(previousRoot);
  return report;
}

int ContentValidator::RunCommand(const std::filesystem::path& root, std::ostream& out) {
  std::unique_ptr<Engine> engine;
  // Made before the database is used, so the database binds to this engine and the run can build
  // prefabs and scenes. It lives until this function returns.
  if (!Engine::Current()) engine = std::make_unique<Engine>(EngineConfig{});
  const std::filesystem::path shown = root.empty() ? AssetDatabase::Get().ContentRoot() : root;
  Log::SetQuiet(true);  // every problem is printed below, once
  Report report = Run(root);
  Log::SetQuiet(false);
  for (const auto& line : report.errors) out << "error: " << line << "\n";
  out << report.files << " content files checked under " << shown.string() << " (" << report.prefabs
      << " prefabs, " << report.scenes << " scenes): ";
  if (report.Ok())
    out << "no problems\n";
  else
    out << report.errors.size() << (report.errors.size() == 1 ? " problem\n" : " problems\n");
  return report.Ok() ? 0 : 1;
}

}  // namespace eng
