#pragma once
// The content check behind `ropefall --validate-content`: loads every file under a content
// folder, builds every prefab and scene (inactive, then destroyed) and collects every problem,
// each naming its file and field. Nothing aborts on bad data.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {

class ContentValidator {
 public:
  struct Report {
    std::vector<std::string>
        errors;  // "data/heroes/knight.json: stats[1].value: must be a number, got ..."
    int files = 0;
    int prefabs = 0;
    int scenes = 0;
    bool Ok() const { return errors.empty(); }
  };

  // Checks `root` (the database's content root when empty). Prefabs and scenes are built only
  // while an engine runs; without one they are reported as unchecked. The database is left with
  // its former root and nothing loaded.
  static Report Run(const std::filesystem::path& root = {});

  // Prints the report ("N files checked" and every error) and returns the exit code: 0 when
  // clean, 1 otherwise. Creates a headless engine for the run when none is current.
  static int RunCommand(const std::filesystem::path& root, std::ostream& out);

  // Files under <root>/<folder>/ that another system reads in its own format (sprite sheets are
  // built in; pack files are only parsed until their reader registers) are checked by
  // `checker`, which returns its problems, each naming the file. Registered before any engine
  // exists it is permanent, otherwise it lasts until that engine goes away.
  using FolderChecker = std::function<std::vector<std::string>(const std::filesystem::path& file,
                                                               const std::string& label)>;
  static void RegisterFolder(std::string folder, FolderChecker checker);
};

}  // namespace eng
