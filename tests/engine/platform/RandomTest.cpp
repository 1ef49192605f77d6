/*
 * Pins down the random generator: its raw output, the values derived from it and the limits of
 * each range. Golden sequences guard against any change in how bits become numbers, while loops
 * over many draws check bounds and spread. Seeds are fixed throughout, so even the statistical
 * checks give the same result on every run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <set>
#include <vector>

namespace eng {
namespace {

TEST(RandomTest, EngineIsTheStandardMersenneTwister) {
  // The standard fixes the 10000th output of mt19937_64 at its default seed.
  Random random(5489);
  for (int i = 0; i < 9999; ++i) random.Next();
  EXPECT_EQ(random.Next(), 9981545732273789042ull);
}

TEST(RandomTest, DistributionsAreOurOwnAndFixedPerSeed) {
  // Golden values: a change here breaks every replay and seeded test across platforms.
  Random random(20240101);
  // Each draw advances the shared stream, so the floats depend on the eight ints drawn before
  // them; swapping the loops would change the golden values.
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 100));
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(random.Range(-1.f, 1.f));
  EXPECT_EQ(ints, (std::vector<int>{66, 10, 19, 16, 70, 1, 10, 69}));
  EXPECT_EQ(floats, (std::vector<float>{0.408932924f, 0.178135753f, 0.313561559f, -0.0933355987f}));
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
  Random a(7);
  Random b(7);
  std::vector<uint64_t> first;
  for (int i = 0; i < 16; ++i) {
    first.push_back(a.Next());
    EXPECT_EQ(first.back(), b.Next());
  }
  a.Seed(7);
  EXPECT_EQ(a.SeedValue(), 7u);
  for (uint64_t value : first) EXPECT_EQ(a.Next(), value);
  Random c(8);
  EXPECT_NE(c.Next(), first[0]);
}

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
  struct Case {
    int min;
    int max;
  };
  // The last row spans more than an int can hold, which catches a width computed as a plain int
  // difference.
  const Case cases[] = {{0, 2}, {0, 10}, {-5, 5}, {-3, -1}, {100, 101}, {INT_MIN, INT_MAX}};
  Random random(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    // Widened before subtracting, since INT_MAX - INT_MIN overflows int. With at most 10 values,
    // 2000 draws practically cannot miss an end.
    if (static_cast<int64_t>(c.max) - c.min <= 10) {
      // Small ranges: both ends show up.
      EXPECT_EQ(*seen.begin(), c.min);
      EXPECT_EQ(*seen.rbegin(), c.max - 1);
    }
  }
}

// The upper bound is ignored when it is not above the minimum, so Range(5, 3) gives 5; the float
// version accepts reversed bounds instead.
TEST(RandomTest, EmptyOrReversedIntRangeGivesTheMinimum) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 3), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, IntRangeIsEven) {
  Random random(3);
  int counts[10] = {};
  for (int i = 0; i < 100000; ++i) ++counts[random.Range(0, 10)];
  // About 10000 are expected per value, with a standard deviation near 95, so the margin of 600 is
  // over six deviations.
  for (int count : counts) {
    EXPECT_GT(count, 9400);
    EXPECT_LT(count, 10600);
  }
}

TEST(RandomTest, ValueReachesBothEnds) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.f);
  EXPECT_EQ(Random::UnitFromBits(~0ull), 1.f);
  EXPECT_EQ(Random::UnitFromBits((1ull << 40) - 1), 0.f);  // only the top 24 bits count
  EXPECT_GT(Random::UnitFromBits(1ull << 40), 0.f);
  // Subtracting 1 << 40 lowers the top 24 bits by one step, giving the largest input group that
  // must stay below 1.
  EXPECT_LT(Random::UnitFromBits(~0ull - (1ull << 40)), 1.f);

  Random random(9);
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    sum += v;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(RandomTest, FloatRangeIncludesBothEndsInEitherOrder) {
  struct Case {
    float min;
    float max;
  };
  // For the FLT_MAX row, max - min overflows to infinity, so a simple min + (max - min) * t would
  // leave the range.
  const Case cases[] = {{0, 1}, {-2.5f, 2.5f}, {5, 2}, {3, 3}, {-FLT_MAX, FLT_MAX}, {1e-6f, 2e-6f}};
  Random random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    for (int i = 0; i < 1000; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, lo);
      ASSERT_LE(value, hi);
    }
  }
}

TEST(RandomTest, BelowAndShuffle) {
  Random random(5);
  EXPECT_EQ(random.Below(0), 0u);
  EXPECT_EQ(random.Below(1), 0u);

  std::vector<int> items(20);
  for (int i = 0; i < 20; ++i) items[i] = i;
  std::vector<int> a = items;
  std::vector<int> b = items;
  Random ra(42);
  Random rb(42);
  ra.Shuffle(a);
  rb.Shuffle(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, items);
  // Sorting back to the start list proves the shuffle only moved items, without losing or doubling
  // one.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, items);
}

}  // namespace
}  // namespace eng
