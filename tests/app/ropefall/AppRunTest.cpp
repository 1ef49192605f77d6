/*
 * Runs the whole app in-process through its command line entry point and judges it by exit code,
 * printed text and the files it leaves. The fixture gives each test a temporary folder of its own
 * and two string streams in place of the console. The expected codes are 0 for success, 2 for
 * options that cannot be used and 1 for a run that fails at its work.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppRunner.h"
#include "engine/render/Png.h"
#include "tests/support/TempDir.h"

namespace {

class AppRunTest : public ::testing::Test {
 protected:
  // Emptying both streams first means that a test with several runs sees only the text of the
  // latest one.
  int Run(std::vector<std::string> args) {
    out.str({});
    err.str({});
    return app::RunFromCommandLine(args, out, err);
  }

  test::TempDir temp;
  // Initialized from temp, and members are initialized in the order they are declared, so temp has
  // to stay above it.
  const std::filesystem::path dir = temp.Path();
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(AppRunTest, HeadlessRunWritesTheScreenshotAndSaysWhatItDid) {
  auto shot = dir / "shot.png";
  int code = Run({"--headless", "--frames", "30", "--screenshot", shot.string(), "--at-frame", "20",
                  "--data-dir", (dir / "data").string(), "--seed", "7"});
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_NE(out.str().find("ran 30 frames headless"), std::string::npos) << out.str();
  // 30 frames at the default step of 1/60 s make 0.5 s.
  EXPECT_NE(out.str().find("0.500 s simulated"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("screenshot: " + shot.string() + " (frame 20, 540x960)"),
            std::string::npos)
      << out.str();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::ReadPng(shot, rgba, w, h, nullptr));
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  // The preference store lives in the data folder.
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.db"));
}

TEST_F(AppRunTest, ContentFolderReplacesTheBuiltInOne) {
  // A content folder whose placeholder background is plain magenta.
  std::filesystem::create_directories(dir / "content" / "sprites");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the run reads it.
  std::ofstream(dir / "content" / "sprites" / "placeholder.json")
      << R"({"sprites": [{"name": "background", "size": [540, 960],
             "shapes": [{"kind": "rect", "rect": [0, 0, 540, 960], "fill": "#ff00ff"}]}]})";
  auto shot = dir / "shot.png";
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--content", (dir / "content").string(),
                 "--screenshot", shot.string(), "--data-dir", (dir / "data").string()}),
            0)
      << err.str();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::ReadPng(shot, rgba, w, h, nullptr));
  // The first three bytes are the red, green and blue of the first pixel; #ff00ff gives 255, 0,
  // 255.
  EXPECT_EQ(rgba[0], 255);
  EXPECT_EQ(rgba[1], 0);
  EXPECT_EQ(rgba[2], 255);
}

TEST_F(AppRunTest, HeadlessDefaultsTo120Frames) {
  EXPECT_EQ(Run({"--headless", "--data-dir", (dir / "data").string()}), 0) << err.str();
  EXPECT_NE(out.str().find("ran 120 frames headless"), std::string::npos) << out.str();
}

TEST_F(AppRunTest, BadOptionsExitWith2) {
  EXPECT_EQ(Run({"--frames", "x"}), 2);
  EXPECT_NE(err.str().find("ropefall: --frames expects"), std::string::npos) << err.str();
  // The option itself is well formed here; it is the absent folder that gives the same code as a
  // bad option.
  EXPECT_EQ(Run({"--headless", "--content", (dir / "none").string()}), 2);
  EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
}

TEST_F(AppRunTest, HelpPrintsUsage) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("usage: ropefall"), std::string::npos);
}

TEST_F(AppRunTest, FailedScreenshotExitsWith1) {
  std::filesystem::create_directories(dir);
  // A regular file takes the place of the screenshot's parent folder, so the path below it cannot
  // be created or written.
  std::ofstream(dir / "file") << "x";
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--screenshot", (dir / "file" / "s.png").string(),
                 "--data-dir", (dir / "data").string()}),
            1);
  EXPECT_NE(err.str().find("failed"), std::string::npos) << err.str();
}

}  // namespace
