/*
 * Runs the content checker over whole folders and compares its findings with what each folder is
 * known to hold: the game's own content, a valid fixture set, and one small fixture folder per
 * kind of mistake. A run gives a report with error lines and counts of what was read, while the
 * command form is judged by its exit code and printed text. The harness's scope matters, because a
 * folder checker registered under one harness is gone once that harness ends. The broken folders
 * are driven by a table, so covering another kind of mistake takes a fixture folder and a row.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/Harness.h"

namespace {

using eng::ContentValidator;

// Indents the error lines into one block for a failure message, so a failing run shows the whole
// list at once. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "  " + line + "\n";
  return out;
}

TEST(ValidateContent, TheGamesContentHasNoProblems) {
  test::Harness h;
  // Has to come before the run, so that the audio loaders are in place when the game's files are
  // checked.
  eng::RegisterAudioLoaders();
  ContentValidator::Report report = ContentValidator::Run(eng::build::kContentDir);
  EXPECT_TRUE(report.Ok()) << Joined(report.errors);
  // A run that read nothing would have no errors either, so the counts prove that the folder was
  // really walked. They are lower bounds because the game's content may grow, while the fixture
  // counts in the next test are exact.
  EXPECT_GT(report.files, 0);
  EXPECT_GT(report.prefabs, 0);
  EXPECT_GT(report.scenes, 0);
}

TEST(ValidateContent, TheValidFixturesHaveNoProblems) {
  test::Harness h;
  test::LogCapture log;
  ContentValidator::Report report = ContentValidator::Run(ctest::Fixtures("valid"));
  EXPECT_TRUE(report.Ok()) << Joined(report.errors);
  EXPECT_EQ(report.prefabs, 2);
  EXPECT_EQ(report.scenes, 2);
}

struct BrokenCase {
  // Subfolder of the broken fixtures. It also becomes the test's name, which limits the characters
  // it may use.
  const char* folder;
  std::vector<const char*> expected;  // each appears in one error line
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, EveryProblemIsReportedWithItsFileAndField) {
  const BrokenCase& c = GetParam();
  test::Harness h;
  test::LogCapture log;
  ContentValidator::Report report =
      ContentValidator::Run(ctest::Fixtures(std::string("broken/") + c.folder));
  EXPECT_FALSE(report.Ok());
  // Only the presence of each text is checked, so extra errors don't fail a row. Where the number
  // of errors matters it needs its own check, as the command test does for component_field.
  for (const char* text : c.expected) {
    bool found = false;
    // Once one line has matched, found stays true, so the order in which the errors are reported
    // doesn't matter.
    for (const auto& line : report.errors) found = found || line.find(text) != std::string::npos;
    EXPECT_TRUE(found) << "missing: " << text << "\nreported:\n" << Joined(report.errors);
  }
  // The database is left as it was.
  EXPECT_EQ(eng::AssetDatabase::Get().ContentRoot(),
            std::filesystem::path(eng::build::kContentDir));
}

// A full text names the file, then the place inside it, then the problem, with list positions
// counted from 0. In prefabs and scenes the place starts with the object's path, as in
// Body/Gun:SpriteRenderer.color. In duplicate_key, entry 2 repeats the key 0 that entry 0 already
// has; in int_out_of_range, 3000000000 is above the largest int, 2147483647.
const BrokenCase kBroken[] = {
    {"missing_file",
     {"data/book.json: spells[0]: bad reference \"data/spells/nope\": missing file",
      "data/spells/nope"}},
    {"unknown_type", {"data/x.json: type: unknown type \"Nope\""}},
    {"unknown_field", {"data/fire.json: burnn: unknown field"}},
    {"wrong_kind", {"data/fire.json: cost: must be a whole number, got \"three\""}},
    {"int_out_of_range",
     {"data/fire.json: cost: must be from -2147483648 to 2147483647, got 3000000000"}},
    {"float_out_of_range",
     {"data/fire.json: burn: must be from -3.4028235e+38 to 3.4028235e+38 (the range of a float), "
      "got 1e+300"}},
    {"bad_enum",
     {"data/fire.json: currency: unknown value \"Diamond\" of Gacha (expected Gold, Gem, "
      "CardUpgrade)"}},
    {"bad_enum_number", {"data/fire.json: currency: 9 is not a value of Gacha"}},
    {"wrong_asset_type",
     {"data/book.json: spells[0]: bad reference \"data/other\": is a SpellBook, not a SpellData"}},
    {"duplicate_key", {"data/book.json: prices[2].type: duplicate key 0 (also in entry 0)"}},
    {"too_short", {"data/book.json: spells: needs at least 1 entry, has 0"}},
    {"missing_list", {"data/book.json: spells: missing; needs at least 1 entry"}},
    {"missing_required", {"data/heal.json: title: missing"}},
    {"bad_json", {"data/heal.json: not valid JSON"}},
    {"missing_type", {"data/heal.json: type: missing"}},
    {"not_an_asset", {"data/reward.json: type: \"Cannon\" is not an asset type"}},
    {"bad_inline_type", {"data/book.json: effect.type: unknown type \"Melt\""}},
    {"own_check", {"data/book.json: spells: at most 2 spells in a book"}},
    {"unknown_component",
     {"prefabs/P.json: P:components[0].type: unknown component type \"Nope\""}},
    {"bad_object_path",
     {"prefabs/P.json: P:Cannon.barrel: bad reference \"Body/Nope\": no object at that path"}},
    {"missing_component",
     {"prefabs/P.json: P:Cannon.barrelSprite: bad reference \"Body:SpriteRenderer\": no "
      "SpriteRenderer on \"Body\""}},
    {"wrong_component",
     {"prefabs/P.json: P:Cannon.barrelSprite: bad reference \"Body\": no SpriteRenderer on "
      "\"Body\""}},
    {"component_field",
     {"prefabs/P.json: Body/Gun:SpriteRenderer.color: must be a colour",
      "prefabs/P.json: Body/Gun:SpriteRenderer.shiny: unknown field"}},
    {"bad_transform",
     {"prefabs/P.json: P:transform.position: must be [x, y], [x, y, z] or {\"x\", \"y\", \"z\"}",
      "prefabs/P.json: P:transform.size: unknown field"}},
    {"missing_nested",
     {"prefabs/P.json: Nope:prefab: bad reference \"prefabs/Nope\": missing file"}},
    {"nested_cycle", {"refers back to itself"}},
    {"bad_override",
     {"prefabs/P.json: Ball:overrides.Glow: no object \"Glow\" in the placed prefab",
      "prefabs/P.json: Ball:overrides.Shine:SpriteRenderer: no SpriteRenderer on \"Shine\"",
      "prefabs/P.json: Ball:overrides.Shine.colour: unknown field"}},
    {"bad_layer",
     {"prefabs/P.json: P:SpriteRenderer.sortingLayer: unknown sorting layer \"Sky\" (expected "
      "Background, Default"}},
    {"bad_rect", {"prefabs/P.json: P:rectTransform.anchorMid: unknown field"}},
    {"scene_member", {"scenes/S.json: X:compnents: unknown field"}},
    {"scene_no_objects",
     {"scenes/S.json: roots: unknown field", "scenes/S.json: objects: missing"}},
    {"scene_reference",
     {"scenes/S.json: A:Cannon.barrel: bad reference \"B/C\": no object at that path"}},
    {"sprite_sheet",
     {"sprites/s.json: sprites[0].shapes[0].radius: must be a number, got \"big\""}},
    {"packs", {"packs/manifest.json: not valid JSON"}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenContent, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in this name
                           // and refuses duplicates, so a folder can have one row and is named
                           // like missing_file, not missing-file.
                           return std::string(info.param.folder);
                         });

TEST(ValidateContent, TheCommandPrintsEveryProblemAndFailsOnAny) {
  test::Harness h;
  std::ostringstream good;
  EXPECT_EQ(ContentValidator::RunCommand(ctest::Fixtures("valid"), good), 0);
  EXPECT_NE(good.str().find("no problems"), std::string::npos) << good.str();

  std::ostringstream bad;
  EXPECT_EQ(ContentValidator::RunCommand(ctest::Fixtures("broken/component_field"), bad), 1);
  EXPECT_NE(
      bad.str().find("error: prefabs/P.json: Body/Gun:SpriteRenderer.color: must be a colour"),
      std::string::npos)
      << bad.str();
  // The fixture has two mistakes, the fields color and shiny, the same two that its row in kBroken
  // expects.
  EXPECT_NE(bad.str().find("2 problems"), std::string::npos) << bad.str();

  std::ostringstream missing;
  // A folder that doesn't exist must fail with 1. Treated as an empty folder it would have no
  // errors and pass, hiding a mistyped path.
  EXPECT_EQ(ContentValidator::RunCommand(ctest::Fixtures("no_such_folder"), missing), 1);
  EXPECT_NE(missing.str().find("no such content folder"), std::string::npos);
}

TEST(ValidateContent, FoldersInAnotherFormatGoToTheirChecker) {
  {
    test::Harness h;
    // The checker gets the file's path on disk and a label relative to the content root, and puts
    // the label in front of its own messages. Here m1 passes and m2 gives one error, so the report
    // has two files but a single line.
    ContentValidator::RegisterFolder(
        "maps", [](const std::filesystem::path& file, const std::string& label) {
          std::vector<std::string> errors;
          if (file.stem() == "m2") errors.push_back(label + ": tiles: must be a list");
          return errors;
        });
    ContentValidator::Report report = ContentValidator::Run(ctest::Fixtures("custom_folder"));
    EXPECT_EQ(report.errors, std::vector<std::string>{"maps/m2.json: tiles: must be a list"});
    EXPECT_EQ(report.files, 2);
  }
  // The checker went with its engine: the files are then read as assets and have no "type".
  test::Harness h;
  test::LogCapture log;
  ContentValidator::Report report = ContentValidator::Run(ctest::Fixtures("custom_folder"));
  // Asserted rather than expected, because the next check indexes the list. Both files now fail,
  // and m1 is reported first.
  ASSERT_EQ(report.errors.size(), 2u);
  EXPECT_NE(report.errors[0].find("maps/m1.json: type: missing"), std::string::npos);
}

TEST(ValidateContent, WithoutAnEngineTheCommandMakesItsOwn) {
  // No harness is made here, so the command can't lean on an engine set up by the test, yet it
  // must return the same 0.
  std::ostringstream out;
  EXPECT_EQ(ContentValidator::RunCommand(ctest::Fixtures("valid"), out), 0) << out.str();
}

}  // namespace
