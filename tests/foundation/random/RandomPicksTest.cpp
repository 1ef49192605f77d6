#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "foundation/random/GameExtensionRandom.h"
#include "foundation/random/RandomUtils.h"
#include "foundation/core/StaticRegistry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ropefall {
namespace {

enum class Fruit { Apple = 0, Banana = 1, Cherry = 2 };
enum class Coin { Heads = 0, Tails = 1 };
enum class Sparse { Low = 0, Mid = 5, High = 20 };
enum class Unregistered { A, B };

constexpr uint64_t kSeed = 77;

// A seeded platform and a twin generator with the same seed: every pick must follow the
// twin's draws exactly (Range with the upper bound excluded).
class RandomPicksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RegisterEnum<Fruit>({{"Apple", 0}, {"Banana", 1}, {"Cherry", 2}});
    eng::RegisterEnum<Coin>({{"Heads", 0}, {"Tails", 1}});
    eng::RegisterEnum<Sparse>({{"Low", 0}, {"Mid", 5}, {"High", 20}});
    h.GetEngine().GetPlatform().SeedRandom(kSeed);
    GameExtension::ResetRNG();
  }
  void TearDown() override { GameExtension::ResetRNG(); }

  test::Harness h;
  eng::Random twin{kSeed};
};

TEST_F(RandomPicksTest, EnumDrawFollowsTheSeededSource) {
  const Fruit all[] = {Fruit::Apple, Fruit::Banana, Fruit::Cherry};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(RandomUtils::GetRandomEnumValue<Fruit>(), all[twin.Range(0, 3)]);
  }
}

TEST_F(RandomPicksTest, EnumDrawSkipsExcludedValues) {
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(RandomUtils::GetRandomEnumValue(Coin::Heads), Coin::Tails);
    twin.Range(0, 1);  // a draw among one value still takes its draw
  }

  const std::vector<Fruit> excluded = {Fruit::Apple};
  const Fruit rest[] = {Fruit::Banana, Fruit::Cherry};
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(RandomUtils::GetRandomEnumValue(excluded), rest[twin.Range(0, 2)]);
}

TEST_F(RandomPicksTest, EnumDrawUsesOnlyDeclaredValues) {
  std::set<Sparse> seen;
  for (int i = 0; i < 100; ++i) seen.insert(RandomUtils::GetRandomEnumValue<Sparse>());
  EXPECT_EQ(seen, (std::set<Sparse>{Sparse::Low, Sparse::Mid, Sparse::High}));
}

TEST_F(RandomPicksTest, ImpossibleEnumDrawsAreLoggedAndGiveTheDefault) {
  test::LogCapture log;
  EXPECT_EQ(RandomUtils::GetRandomEnumValue(std::vector<Coin>{Coin::Heads, Coin::Tails}), Coin{});
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "no value of Coin"), 1);
  EXPECT_EQ(RandomUtils::GetRandomEnumValue<Unregistered>(), Unregistered{});
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Unregistered is not registered"), 1);
}

TEST_F(RandomPicksTest, UniqueElementsAreDistinctPositionsInDrawOrder) {
  const std::vector<std::string> list = {"a", "b", "c", "d", "e"};
  const std::vector<std::string> picked = RandomUtils::GetRandomUniqueElements(list, 3);

  std::vector<std::string> work = list;
  std::vector<std::string> expected;
  for (int k = 0; k < 3; ++k) {
    const int i = twin.Range(0, static_cast<int>(work.size()));
    expected.push_back(work[static_cast<size_t>(i)]);
    work.erase(work.begin() + i);
  }
  EXPECT_EQ(picked, expected);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d", "e"}));  // untouched
}

TEST_F(RandomPicksTest, UniqueElementsEdgeCounts) {
  const std::vector<int> list = {1, 1, 2, 3};  // equal items at different positions are both kept
  EXPECT_TRUE(RandomUtils::GetRandomUniqueElements(list, 0).empty());
  EXPECT_TRUE(RandomUtils::GetRandomUniqueElements(list, -2).empty());

  std::vector<int> all = RandomUtils::GetRandomUniqueElements(list, 4);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, list);  // a permutation

  test::LogCapture log;
  std::vector<int> more = RandomUtils::GetRandomUniqueElements(list, 6);
  std::sort(more.begin(), more.end());
  EXPECT_EQ(more, list);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "asked for 6 distinct elements of 4"), 1);
  EXPECT_TRUE(RandomUtils::GetRandomUniqueElements(std::vector<int>{}, 1).empty());
}

TEST_F(RandomPicksTest, ListWithoutDuplicate) {
  EXPECT_FALSE(GameExtension::GetRandomListWithoutDuplicate(std::vector<int>{}, 2).has_value());

  const std::vector<int> list = {10, 20, 30};
  const auto five = GameExtension::GetRandomListWithoutDuplicate(list, 5);
  ASSERT_TRUE(five.has_value());
  std::vector<int> positions = {0, 1, 2};
  std::vector<int> expected;
  for (int k = 0; k < 3; ++k) {
    const int i = twin.Range(0, static_cast<int>(positions.size()));
    expected.push_back(list[static_cast<size_t>(positions[static_cast<size_t>(i)])]);
    positions.erase(positions.begin() + i);
  }
  EXPECT_EQ(*five, expected);

  const auto none = GameExtension::GetRandomListWithoutDuplicate(list, 0);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
  EXPECT_TRUE(GameExtension::GetRandomListWithoutDuplicate(list, -1)->empty());
}

TEST_F(RandomPicksTest, GetRandomTakesTheItemAtTheDrawnIndex) {
  const std::vector<char> list = {'x', 'y', 'z', 'w'};
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(GameExtension::GetRandom(list), list[static_cast<size_t>(twin.Range(0, 4))]);
  EXPECT_EQ(GameExtension::GetRandom(std::vector<char>{'q'}), 'q');

  test::LogCapture log;
  EXPECT_EQ(GameExtension::GetRandom(std::vector<const int*>{}), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "GetRandom of an empty list"), 1);
}

TEST_F(RandomPicksTest, ShuffleOfTwoDrawsOnceBelowTwo) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    GameExtension::SeedRNG(seed);
    eng::Random shuffleTwin(seed);
    std::vector<int> list = {1, 2};
    GameExtension::Shuffle(list);
    const uint64_t k = shuffleTwin.Below(2);
    EXPECT_EQ(list, k == 0 ? (std::vector<int>{2, 1}) : (std::vector<int>{1, 2})) << seed;
    EXPECT_EQ(GameExtension::_RNG().Next(), shuffleTwin.Next())
        << "exactly one draw, seed " << seed;
  }
}

TEST_F(RandomPicksTest, ShuffleOfFewerThanTwoDrawsNothing) {
  GameExtension::SeedRNG(5);
  eng::Random shuffleTwin(5);
  std::vector<int> one = {9};
  std::vector<int> none;
  GameExtension::Shuffle(one);
  GameExtension::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{9});
  EXPECT_EQ(GameExtension::_RNG().Next(), shuffleTwin.Next());
}

TEST_F(RandomPicksTest, ShuffleIsFisherYatesFromTheEnd) {
  GameExtension::SeedRNG(11);
  eng::Random shuffleTwin(11);
  std::vector<int> list = {0, 1, 2, 3, 4, 5, 6};
  std::vector<int> expected = list;
  for (size_t n = expected.size(); n > 1; --n)
    std::swap(expected[shuffleTwin.Below(n)], expected[n - 1]);
  GameExtension::Shuffle(list);
  EXPECT_EQ(list, expected);
}

TEST_F(RandomPicksTest, ShuffleGeneratorIsSeededFromThePlatform) {
  // Made on first use from the platform's next value, so a seeded run shuffles the same way.
  eng::Random expected(twin.Next());
  EXPECT_EQ(GameExtension::_RNG().Next(), expected.Next());
  // It does not draw from the platform again.
  EXPECT_EQ(h.GetEngine().GetPlatform().GetRandom().Next(), twin.Next());
}

TEST_F(RandomPicksTest, ResetAllForgetsTheShuffleGenerator) {
  GameExtension::SeedRNG(3);
  GameExtension::_RNG().Next();
  StaticRegistry::ResetAll();
  h.GetEngine().GetPlatform().SeedRandom(kSeed);
  eng::Random expected(twin.Next());
  EXPECT_EQ(GameExtension::_RNG().Next(), expected.Next());
}

TEST_F(RandomPicksTest, WeightedIndexTakesTheFirstRunningSumAtLeastR) {
  const std::vector<float> weights = {1, 0, 3};
  EXPECT_EQ(RandomUtils::PickIndexByRunningSum(weights, 0), 0);
  EXPECT_EQ(RandomUtils::PickIndexByRunningSum(weights, 1), 0);  // ties go to the earlier entry
  EXPECT_EQ(RandomUtils::PickIndexByRunningSum(weights, 1.5f),
            2);  // a zero weight is never reached past 0
  EXPECT_EQ(RandomUtils::PickIndexByRunningSum(weights, 4), 2);
  EXPECT_EQ(RandomUtils::PickIndexByRunningSum(weights, 4.5f), -1);
  EXPECT_EQ(RandomUtils::PickIndexByRunningSum({0, 2}, 0), 0);
  EXPECT_EQ(RandomUtils::PickIndexByRunningSum({std::nanf(""), 2}, 1), 1);

  for (int i = 0; i < 30; ++i) {
    const float r = twin.Range(0.f, 4.f);
    EXPECT_EQ(RandomUtils::GetWeightedIndex(weights),
              RandomUtils::PickIndexByRunningSum(weights, r));
  }
  EXPECT_EQ(RandomUtils::GetWeightedIndex({}), -1);
}

TEST_F(RandomPicksTest, WeightedDrawFollowsTheWeights) {
  const std::vector<float> weights = {1, 3};
  int counts[2] = {0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[RandomUtils::GetWeightedIndex(weights)];
  // Seeded, so this is one fixed sequence; about a quarter lands on the first.
  EXPECT_GT(counts[0], 850);
  EXPECT_LT(counts[0], 1150);
}

TEST_F(RandomPicksTest, ChanceIndexDrawsInZeroToOne) {
  const std::vector<float> probabilities = {0.45f, 0.35f, 0.2f};
  for (int i = 0; i < 30; ++i) {
    const float r = twin.Value();
    EXPECT_EQ(RandomUtils::GetChanceIndex(probabilities),
              RandomUtils::PickIndexByRunningSum(probabilities, r));
  }
  // Probabilities that fall short of 1 leave room for the caller's fallback.
  int misses = 0;
  for (int i = 0; i < 200; ++i) misses += RandomUtils::GetChanceIndex({0.25f}) < 0;
  EXPECT_GT(misses, 100);
  EXPECT_EQ(RandomUtils::GetChanceIndex({}), -1);
}

TEST_F(RandomPicksTest, WeightedItemsWithoutReplacement) {
  struct Item {
    std::string name;
    float weight;
    bool operator==(const Item&) const = default;
  };
  const std::vector<Item> items = {{"a", 1}, {"b", 0}, {"c", 2}, {"d", 5}};
  auto weightOf = [](const Item& i) { return i.weight; };

  std::vector<Item> pool = items;
  std::vector<Item> expected;
  for (int k = 0; k < 3; ++k) {
    std::vector<float> w;
    float total = 0;
    for (const Item& i : pool) {
      w.push_back(i.weight);
      total += i.weight;
    }
    const int at = RandomUtils::PickIndexByRunningSum(w, twin.Range(0.f, total));
    expected.push_back(pool[static_cast<size_t>(at)]);
    pool.erase(pool.begin() + at);
  }
  EXPECT_EQ(RandomUtils::GetWeightedRandomItems(items, 3, weightOf), expected);

  EXPECT_EQ(RandomUtils::GetWeightedRandomItems(items, 10, weightOf).size(),
            4u);  // the pool runs out
  EXPECT_TRUE(RandomUtils::GetWeightedRandomItems(items, 0, weightOf).empty());
}

}  // namespace
}  // namespace ropefall
