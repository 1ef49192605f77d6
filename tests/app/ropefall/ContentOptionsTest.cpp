// --validate-content and --render: parsed like the other options, and run end to end.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using app::AppOptions;
using app::ParseAppOptions;

const std::filesystem::path kData = "/home/me/.local/share/ropefall";

// A row is either good or bad: a good one has an empty error and a check, a bad one an error and a
// null check.
struct ContentCase {
  const char* name;
  std::vector<std::string> args;
  const char* error;  // empty: parses; otherwise part of the error
  void (*check)(const AppOptions&);
};

class ContentOptionsTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentOptionsTest, Parses) {
  const auto& c = GetParam();
  auto parsed = ParseAppOptions(c.args, kData);
  // Tests the first character, so error must point to a text and may not be null.
  if (*c.error) {
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    // Leaving here matters, because the bad rows have no check to call.
    return;
  }
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  c.check(parsed.options);
}

// --validate-content is the one option here whose value may be left out, hence its many rows:
// alone, with a folder as the next word, with an equals sign, and followed by another option. An
// equals sign with nothing after it is refused, although leaving out the value altogether is fine.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentOptionsTest,
    ::testing::Values(
        ContentCase{"ValidateWithoutFolder",
                    {"--validate-content"},
                    "",
                    [](const AppOptions& o) {
                      // Must hold before the next line looks inside. The option has three states:
                      // not given, given without a folder (an empty path), and given with one.
                      ASSERT_TRUE(o.validateContent);
                      EXPECT_TRUE(o.validateContent->empty());
                    }},
        ContentCase{
            "ValidateFolder",
            {"--validate-content", "/c"},
            "",
            [](const AppOptions& o) { EXPECT_EQ(o.validateContent, std::filesystem::path("/c")); }},
        ContentCase{
            "ValidateEquals",
            {"--validate-content=/c"},
            "",
            [](const AppOptions& o) { EXPECT_EQ(o.validateContent, std::filesystem::path("/c")); }},
        ContentCase{"ValidateThenAnotherOption",
                    {"--validate-content", "--content", "/d"},
                    "",
                    [](const AppOptions& o) {
                      // The next word begins with dashes, so it is taken as an option of its own
                      // and not as the folder to validate.
                      EXPECT_TRUE(o.validateContent->empty());
                      EXPECT_EQ(o.contentDir, "/d");
                    }},
        ContentCase{"NotAskedByDefault",
                    {},
                    "",
                    [](const AppOptions& o) {
                      EXPECT_FALSE(o.validateContent);
                      EXPECT_TRUE(o.render.empty());
                    }},
        ContentCase{"Render",
                    {"--render", "prefabs/Ball", "--screenshot", "b.png"},
                    "",
                    [](const AppOptions& o) {
                      EXPECT_EQ(o.render, "prefabs/Ball");
                      EXPECT_EQ(o.screenshot, "b.png");
                    }},
        ContentCase{"RenderNeedsScreenshot",
                    {"--render", "Ball"},
                    "--render needs --screenshot FILE",
                    nullptr},
        ContentCase{"RenderNeedsTarget", {"--render"}, "--render needs a prefab or scene", nullptr},
        ContentCase{"RenderOrValidate",
                    {"--render", "Ball", "--screenshot", "b.png", "--validate-content"},
                    "do not go together",
                    nullptr},
        ContentCase{"RenderAtAFrame",
                    {"--render", "Ball", "--screenshot", "b.png", "--at-frame", "300"},
                    "",
                    [](const AppOptions& o) { EXPECT_EQ(o.atFrame, 300); }},
        ContentCase{"ValidateEmptyEquals", {"--validate-content="}, "needs a folder", nullptr}),
    test::RowName());

class ContentRunTest : public ::testing::Test {
 protected:
  // Clears the text of the previous run, which the render loop below relies on when it calls this
  // twice.
  int Run(std::vector<std::string> args) {
    out.str({});
    err.str({});
    return app::RunFromCommandLine(args, out, err);
  }
  // Fixtures are found through the ROPEFALL_TEST_DIR macro, so the tests do not depend on the
  // working directory.
  static std::string Fixture(const char* sub) {
    return std::string(ROPEFALL_TEST_DIR) + "/engine/content/fixtures/" + sub;
  }

  test::TempDir temp;
  // Needs temp to be initialized already, so it must stay declared after it.
  const std::filesystem::path dir = temp.Path();
  std::ostringstream out;
  std::ostringstream err;
};

// Without a folder the game's own content is checked, so a mistake in the content itself fails
// this test, and the printed output names it.
TEST_F(ContentRunTest, ValidateContentPassesOnTheGamesContent) {
  EXPECT_EQ(Run({"--validate-content"}), 0) << out.str();
  EXPECT_NE(out.str().find("no problems"), std::string::npos) << out.str();
}

// The problems are expected on the normal output, not the error stream. The total is checked as
// well as one message, so a change to the fixture that adds or removes a problem has to adjust the
// count below.
TEST_F(ContentRunTest, ValidateContentPrintsEachProblemAndExitsNonZero) {
  EXPECT_EQ(Run({"--validate-content", Fixture("broken/bad_override")}), 1);
  EXPECT_NE(
      out.str().find(
          "error: prefabs/P.json: Ball:overrides.Glow: no object \"Glow\" in the placed prefab"),
      std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("3 problems"), std::string::npos) << out.str();
}

TEST_F(ContentRunTest, RenderWritesAPngOfAPrefabOrScene) {
  // One target is a bare prefab name, the other a scene given with its folder.
  for (const char* target : {"Ball", "scenes/ContentSample"}) {
    // Adds the target to failure messages, which would otherwise not tell the two rounds apart.
    SCOPED_TRACE(target);
    auto png = dir / "shot.png";
    // Both rounds write to the same path. Without the removal, the second could pass on the file
    // left by the first.
    std::filesystem::remove(png);
    EXPECT_EQ(Run({"--render", target, "--screenshot", png.string()}), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_NE(out.str().find("screenshot: " + png.string()), std::string::npos) << out.str();
  }
}

// A well-formed command line whose target does not exist gives 1, like content with problems. The
// message goes to the error stream.
TEST_F(ContentRunTest, RenderOfSomethingMissingExitsNonZero) {
  EXPECT_EQ(Run({"--render", "Nope", "--screenshot", (dir / "x.png").string()}), 1);
  EXPECT_NE(err.str().find("\"Nope\" is neither a prefab nor a scene"), std::string::npos)
      << err.str();
  // A failed render must not leave a picture behind that could be taken for a result.
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
