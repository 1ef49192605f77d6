/*
 * Checks that a manifest loads with its entries in file order, that a key's closure puts
 * dependencies before the keys needing them, and that a malformed manifest is refused with
 * messages a content author can act on. Load reads a file and Parse takes text; both get the
 * remote folder, against which listed files are checked, and an error list to fill. A separate
 * table covers the path rule behind the refusals of escaping names. Most cases are table rows, and
 * a new broken manifest needs a fixture file as well as a row.
 */
#include "engine/content/packs/PackManifest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/BuildPaths.h"
#include "tests/engine/content/packs/PacksTestSupport.h"
#include "tests/support/RowNames.h"

namespace {

using eng::PackEntry;
using eng::PackManifest;
using packs_test::FixtureDir;
namespace fs = std::filesystem;

// Reduces entry pointers to their names, so that closures compare by content and a failed check
// prints readable keys.
std::vector<std::string> Keys(const std::vector<const PackEntry*>& entries) {
  std::vector<std::string> out;
  for (const PackEntry* e : entries) out.push_back(e->key);
  return out;
}

// Gives each message its own indented line, so {"a", "b"} becomes two lines; an empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

TEST(PackManifest, LoadsTheFixtureInOrder) {
  std::vector<std::string> errors;
  const auto manifest =
      PackManifest::Load(FixtureDir() / "manifest.json", FixtureDir() / "remote", &errors);
  ASSERT_TRUE(manifest) << Joined(errors);
  EXPECT_TRUE(errors.empty());
  std::vector<std::string> keys;
  for (const PackEntry& e : manifest->Entries()) keys.push_back(e.key);
  // This is the order written in the file. Sorted by name the list would begin battle, blank,
  // broken, so a parser that sorts object keys fails here.
  EXPECT_EQ(keys, (std::vector<std::string>{"core", "ui", "battle", "music", "broken", "blank"}));

  const PackEntry* ui = manifest->Find("ui");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->size, 2200);
  EXPECT_EQ(ui->files, (std::vector<std::string>{"ui/menu.json", "ui/icons.json"}));
  // Only direct dependencies are stored on the entry; following them further is the work of
  // Closure.
  EXPECT_EQ(ui->dependencies, (std::vector<std::string>{"core"}));
  EXPECT_EQ(manifest->Find("nope"), nullptr);
}

struct ClosureCase {
  const char* key;
  std::vector<std::string> expected;
};
void PrintTo(const ClosureCase& c, std::ostream* os) { *os << c.key; }

class PackManifestClosure : public ::testing::TestWithParam<ClosureCase> {};

TEST_P(PackManifestClosure, ListsDependenciesFirstAndEachOnce) {
  // Passing null for the error list is allowed when the caller only needs to know whether loading
  // worked.
  const auto manifest =
      PackManifest::Load(FixtureDir() / "manifest.json", FixtureDir() / "remote", nullptr);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(Keys(manifest->Closure(GetParam().key)), GetParam().expected);
}

// The requested key comes last in its own closure, and an unknown key gives an empty list. The
// keys double as test names, so they must stay plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, PackManifestClosure,
                         ::testing::Values(ClosureCase{"core", {"core"}},
                                           ClosureCase{"ui", {"core", "ui"}},
                                           // battle names core directly and through ui: once.
                                           ClosureCase{"battle", {"core", "ui", "battle"}},
                                           ClosureCase{"broken", {"core", "broken"}},
                                           ClosureCase{"unknown", {}}),
                         [](const auto& info) { return std::string(info.param.key); });

struct BrokenCase {
  const char* fixture;  // under fixtures/broken/
  const char* field;    // the field the error must name ("" when the whole file is wrong)
  const char* what;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.fixture; }

class PackManifestBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(PackManifestBroken, IsRefusedWithFileAndField) {
  const BrokenCase& c = GetParam();
  const fs::path file = FixtureDir() / "broken" / c.fixture;
  std::vector<std::string> errors;
  const auto manifest = PackManifest::Load(file, FixtureDir() / "remote", &errors);
  EXPECT_FALSE(manifest);
  ASSERT_FALSE(errors.empty());
  bool found = false;
  for (const std::string& e : errors) {
    // One message has to hold the file, the field and the reason together; finding them spread
    // over several messages is not enough. An empty field matches every message, because find("")
    // succeeds at position 0.
    if (e.find(file.string()) != std::string::npos && e.find(c.field) != std::string::npos &&
        e.find(c.what) != std::string::npos)
      found = true;
  }
  EXPECT_TRUE(found) << "expected an error naming " << c.fixture << ", field \"" << c.field
                     << "\" and \"" << c.what << "\"; got:\n"
                     << Joined(errors);
}

// Fields are dotted paths with list indexes counted from 0, so files[1] is the second file, and
// keys.../evil is "keys." followed by the key "../evil". The misspelt dependecies is the fixture's
// own field: unknown names are refused, so a typo cannot silently drop a dependency. A cycle
// message spells out the whole loop and ends on the key it began with.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PackManifestBroken,
    ::testing::Values(
        BrokenCase{"not_json.json", "", "not valid JSON"},
        BrokenCase{"not_object.json", "", "must be a JSON object"},
        BrokenCase{"no_keys.json", "keys", "missing"},
        BrokenCase{"keys_not_object.json", "keys", "must be an object"},
        BrokenCase{"unknown_top_field.json", "server", "unknown field"},
        BrokenCase{"entry_not_object.json", "keys.core", "must be an object"},
        BrokenCase{"unknown_field.json", "keys.core.dependecies", "unknown field"},
        BrokenCase{"unknown_dependency.json", "keys.ui.dependencies[0]",
                   "unknown key \"fonts-extra\""},
        BrokenCase{"cycle.json", "dependencies", "dependency cycle core -> battle -> ui -> core"},
        BrokenCase{"self_dependency.json", "keys.core.dependencies",
                   "dependency cycle core -> core"},
        BrokenCase{"dependency_not_string.json", "keys.core.dependencies[0]", "must be a string"},
        BrokenCase{"missing_file.json", "keys.core.files[1]",
                   "\"core/not-there.json\" is not a file in the remote folder"},
        BrokenCase{"folder_as_file.json", "keys.core.files[0]",
                   "is not a file in the remote folder"},
        BrokenCase{"negative_size.json", "keys.core.size", "must be at least 0, got -5"},
        BrokenCase{"fractional_size.json", "keys.core.size", "whole number"},
        BrokenCase{"missing_size.json", "keys.core.size", "missing"},
        BrokenCase{"files_not_list.json", "keys.core.files", "must be a list of strings"},
        BrokenCase{"parent_file.json", "keys.core.files[0]", "escapes the remote folder"},
        BrokenCase{"nested_parent_file.json", "keys.core.files[0]", "escapes the remote folder"},
        BrokenCase{"absolute_file.json", "keys.core.files[0]", "escapes the remote folder"},
        BrokenCase{"escaping_key.json", "keys.../evil", "not a plain relative name"},
        BrokenCase{"partial_suffix.json", "keys.core.files[0]", "unfinished downloads"},
        BrokenCase{"does_not_exist.json", "", "cannot read the file"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
      std::string name = info.param.fixture;
      // Cuts at the first dot, turning not_json.json into not_json, because GoogleTest accepts
      // only letters, digits and underscores in a parameter name.
      name = name.substr(0, name.find('.'));
      return name;
    });

TEST(PackManifest, MissingRemoteFolderIsNamed) {
  std::vector<std::string> errors;
  const fs::path remote = FixtureDir() / "no-such-remote";
  // The manifest itself is the valid one, which leaves the folder as the only thing to complain
  // about.
  EXPECT_FALSE(PackManifest::Load(FixtureDir() / "manifest.json", remote, &errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find(remote.string()), std::string::npos) << Joined(errors);
}

TEST(PackManifest, ReportsEveryBrokenEntryNotJustTheFirst) {
  const char* text = R"({ "keys": {
    "a": { "size": -1, "files": [] },
    "b": { "size": 1, "files": ["../x"] } } })";
  std::vector<std::string> errors;
  EXPECT_FALSE(PackManifest::Parse(text, "inline.json", FixtureDir() / "remote", &errors));
  // Entry a has a negative size and entry b a path that leaves the folder. Exactly two messages
  // means that a did not stop the check of b and that neither problem was reported twice.
  EXPECT_EQ(errors.size(), 2u) << Joined(errors);
}

struct PathCase {
  const char* name;
  const char* path;
  bool safe;
};
// The quotes keep the empty path visible in a failure message.
void PrintTo(const PathCase& c, std::ostream* os) { *os << "\"" << c.path << "\""; }

class SafeRelativePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SafeRelativePath, Classifies) {
  EXPECT_EQ(eng::IsSafeRelativePath(GetParam().path), GetParam().safe) << GetParam().path;
}

// The rule works on whole parts between slashes: "..data" is an ordinary name, while "a/.." is
// refused even though it leads back to the starting folder. Backslashes and drive letters are
// refused on every platform, including those where they are legal in file names, so a manifest
// means the same everywhere.
INSTANTIATE_TEST_SUITE_P(
    Paths, SafeRelativePath,
    ::testing::Values(PathCase{"Folder", "core", true},
                      PathCase{"FileInAFolder", "core/palette.json", true},
                      PathCase{"DottedFileName", "a/b/c.d.json", true},
                      PathCase{"NameStartingWithDots", "..data", true},
                      PathCase{"Empty", "", false}, PathCase{"Absolute", "/etc/passwd", false},
                      PathCase{"Parent", "..", false}, PathCase{"IntoTheParent", "../x", false},
                      PathCase{"OutThroughTheParent", "a/../../x", false},
                      PathCase{"EndingInTheParent", "a/..", false},
                      PathCase{"ThisFolder", "./a", false}, PathCase{"EmptyPart", "a//b", false},
                      PathCase{"TrailingSlash", "a/", false},
                      PathCase{"Backslashes", "a\\..\\b", false},
                      PathCase{"DriveLetter", "C:/x", false}, PathCase{"LineBreak", "a\nb", false}),
    test::RowName());

// The game's own manifest must always load against its remote folder.
TEST(PackManifest, GameManifestIsValid) {
  const fs::path packs = fs::path(eng::build::kContentDir) / "packs";
  std::vector<std::string> errors;
  const auto manifest = PackManifest::Load(packs / "manifest.json", packs / "remote", &errors);
  // Listed files are checked for existence too, so removing one from the game's remote folder
  // without editing the manifest fails here, with every message printed.
  ASSERT_TRUE(manifest) << Joined(errors);
  EXPECT_FALSE(manifest->Entries().empty());
}

}  // namespace
