/*
 * Checks that an outline is split into convex, counter-clockwise pieces of at most eight points
 * that together have the outline's area. Each table row gives an outline and either a range for
 * the number of pieces or a fragment of the expected error. The range leaves the splitter free to
 * choose its cuts, so a different but valid split still passes.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/detail/PolygonDecomposition.h"

namespace {

using eng::Vec2;
using eng::detail::DecomposePolygon;
using eng::detail::IsConvex;
using eng::detail::SignedArea2;

// Places n points on the unit circle, starting at (1, 0). Negating the index walks the circle the
// other way: with n = 12 the second point lies at 30 degrees, or at -30 degrees when clockwise.
std::vector<Vec2> RegularPolygon(int n, bool clockwise) {
  std::vector<Vec2> v;
  for (int i = 0; i < n; ++i) {
    float a = 2 * 3.14159265f * static_cast<float>(clockwise ? -i : i) / static_cast<float>(n);
    v.push_back({std::cos(a), std::sin(a)});
  }
  return v;
}

struct Case {
  const char* name;
  std::vector<Vec2> outline;
  int minPieces;
  int maxPieces;
  const char* error;  // part of the expected error, or "" when it splits
};

class Decomposition : public ::testing::TestWithParam<Case> {};

TEST_P(Decomposition, CoversTheOutlineWithConvexPiecesOfAtMostEightPoints) {
  const Case& c = GetParam();
  auto d = DecomposePolygon(c.outline, 8);
  // A rejected outline must give no pieces at all, not a partial split.
  if (*c.error) {
    EXPECT_TRUE(d.pieces.empty());
    EXPECT_NE(d.error.find(c.error), std::string::npos) << d.error;
    return;
  }
  ASSERT_TRUE(d.error.empty()) << d.error;
  EXPECT_GE(static_cast<int>(d.pieces.size()), c.minPieces);
  EXPECT_LE(static_cast<int>(d.pieces.size()), c.maxPieces);
  // Convexity alone would not show a gap or an overlap, so the pieces' areas are summed and
  // compared with the outline's.
  float area = 0;
  for (const auto& piece : d.pieces) {
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(IsConvex(piece));
    EXPECT_GT(SignedArea2(piece), 0);  // counter-clockwise
    area += SignedArea2(piece);
  }
  // A clockwise outline has a negative signed area while the pieces' areas are positive, hence the
  // fabs. Both sides use the same measure, so its scale does not matter.
  EXPECT_NEAR(area, std::fabs(SignedArea2(c.outline)), 1e-3f);
}

// LShape has one inward corner at (1, 1), so a single cut is enough. Twelve points exceed the
// limit of eight, so at least two pieces are needed; one cut shares two points, giving 14 in
// total, which fits in two pieces. In the RepeatedAndCollinear row, dropping (0.5, 0) and the
// second (1, 0) leaves a plain square. AllOnALine expects the same error as two points, because
// too few corners remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decomposition,
    ::testing::Values(Case{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, ""},
                      Case{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1, ""},
                      Case{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, 2, ""},
                      Case{"CatchAreaOverASaggingLine",
                           {{-2, 0},
                            {-1, -0.4f},
                            {0, -0.5f},
                            {1, -0.4f},
                            {2, 0},
                            {2, 0.6f},
                            {0, 0.2f},
                            {-2, 0.6f}},
                           2,
                           4,
                           ""},
                      Case{"TwelveSidedConvex", RegularPolygon(12, false), 2, 3, ""},
                      Case{"TwelveSidedClockwise", RegularPolygon(12, true), 2, 3, ""},
                      Case{"RepeatedAndCollinearPointsDropped",
                           {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
                           1,
                           1,
                           ""},
                      Case{"Bowtie", {{0, 0}, {2, 2}, {2, 0}, {0, 1}}, 0, 0, "crosses itself"},
                      Case{"AllOnALine", {{0, 0}, {1, 0}, {2, 0}}, 0, 0, "at least 3"},
                      Case{"TooFewPoints", {{0, 0}, {1, 0}}, 0, 0, "at least 3"},
                      Case{"NotANumber", {{0, 0}, {1, 0}, {NAN, 1}}, 0, 0, "finite"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
