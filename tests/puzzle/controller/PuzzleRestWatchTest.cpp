// The way out of a puzzle whose balls came to rest away from the receiver.

#include <gtest/gtest.h>

#include <vector>

#include "puzzle/controller/PuzzleRestWatch.h"
#include "tests/support/RowNames.h"

namespace {

// One frame: was there a cut just before it, and were all balls at rest during it.
struct Frame {
  bool cut;
  bool atRest;
  float dt;
};

struct WatchRow {
  const char* name;
  std::vector<Frame> frames;
  std::vector<int> firesAt;  // frame indices at which the check runs
};

const WatchRow kWatch[] = {
    {"NoCutNeverFires", {{false, true, 1}, {false, true, 1}, {false, true, 1}}, {}},
    {"TwoSecondsAtRestAfterACut", {{true, true, 1}, {false, true, 0.5f}, {false, true, 0.5f}}, {2}},
    {"FiresOncePerRest", {{true, true, 2}, {false, true, 1}, {false, true, 1}}, {0}},
    {"MovementStartsOver",
     {{true, true, 1.5f}, {false, false, 1}, {false, true, 1.5f}, {false, true, 0.5f}},
     {3}},
    {"ANewCutStartsOver", {{true, true, 1.5f}, {true, true, 1.5f}, {false, true, 0.5f}}, {2}},
    {"RestAgainAfterMovingFiresAgain",
     {{true, true, 2}, {false, false, 1}, {false, true, 2}},
     {0, 2}},
};

class RestWatch : public ::testing::TestWithParam<WatchRow> {};

TEST_P(RestWatch, RunsTheCheckAfterTwoSecondsAtRest) {
  ropefall::PuzzleRestWatch watch;
  watch.Reset();
  std::vector<int> fired;
  for (size_t i = 0; i < GetParam().frames.size(); ++i) {
    const Frame& f = GetParam().frames[i];
    if (f.cut) watch.OnCut();
    if (watch.Advance(f.dt, f.atRest)) fired.push_back(static_cast<int>(i));
  }
  EXPECT_EQ(fired, GetParam().firesAt);
}

INSTANTIATE_TEST_SUITE_P(Frames, RestWatch, ::testing::ValuesIn(kWatch), test::RowName());

}  // namespace
