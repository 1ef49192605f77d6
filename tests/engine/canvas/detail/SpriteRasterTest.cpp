#include "engine/canvas/detail/SpriteRaster.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

namespace {

using Pixels = std::vector<uint8_t>;

// A band of `w` x `h` pixels: with `alongX`, every column is the same (a frame's top edge, which
// stretches along x); otherwise every row is.
Pixels Band(int w, int h, bool alongX) {
  Pixels out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int i = alongX ? y : x;  // the pixel's place across the band
      uint8_t* p =
          &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(40 * i + 7);
      p[1] = static_cast<uint8_t>(255 - 30 * i);
      p[2] = static_cast<uint8_t>(90 + 11 * i);
      p[3] = static_cast<uint8_t>(i == 0 ? 0 : 60 + 45 * i);
    }
  return out;
}

const uint8_t* At(const Pixels& px, int w, int x, int y) {
  return &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
}

struct BandCase {
  const char* name;
  bool alongX;
  int w, h;    // the band
  int tw, th;  // resampled to
};

class UniformBandTest : public ::testing::TestWithParam<BandCase> {};

// Resampled along its length, such a band keeps each line across it as it was; resampled across
// too, every line along it is still the same.
TEST_P(UniformBandTest, StretchesToOneLineRepeated) {
  const BandCase& c = GetParam();
  const Pixels band = Band(c.w, c.h, c.alongX);
  const Pixels out = eng::detail::Resample(band.data(), c.w, c.h, c.tw, c.th);
  ASSERT_EQ(out.size(), static_cast<size_t>(c.tw) * static_cast<size_t>(c.th) * 4);
  const bool across = c.alongX ? c.th == c.h : c.tw == c.w;
  for (int y = 0; y < c.th; ++y)
    for (int x = 0; x < c.tw; ++x) {
      const uint8_t* got = At(out, c.tw, x, y);
      const uint8_t* first = c.alongX ? At(out, c.tw, 0, y) : At(out, c.tw, x, 0);
      for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(got[k], first[k]) << "pixel " << x << "," << y;
        if (across) {
          // A clear pixel keeps no colour.
          const uint8_t* src = At(band, c.w, c.alongX ? 0 : x, c.alongX ? y : 0);
          ASSERT_EQ(got[k], src[3] == 0 ? 0 : src[k]) << "pixel " << x << "," << y;
        }
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, UniformBandTest,
                         ::testing::Values(BandCase{"TopEdgeStretched", true, 5, 4, 300, 4},
                                           BandCase{"TopEdgeShrunk", true, 40, 4, 13, 4},
                                           BandCase{"SideEdgeStretched", false, 4, 5, 4, 611},
                                           BandCase{"TopEdgeStretchedAndScaled", true, 5, 4, 300,
                                                    9},
                                           BandCase{"SideEdgeShrunkBothWays", false, 6, 30, 3, 7}),
                         test::RowName());

}  // namespace
