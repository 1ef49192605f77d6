#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/random/GameExtensionRandom.h"
#include "foundation/random/RandomUtils.h"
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

// How often each item came first over `draws` picks; every pick must hold `size` distinct items
// of `list`, so no item is ever handed out twice.
template <class Pick>
std::map<std::string, int> FirstPicks(const std::vector<std::string>& list, size_t size, int draws,
                                      Pick pick) {
  std::map<std::string, int> first;
  for (int i = 0; i < draws; ++i) {
    const std::vector<std::string> picked = pick();
    EXPECT_EQ(picked.size(), size);
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), picked.size());
    for (const std::string& item : picked)
      EXPECT_NE(std::find(list.begin(), list.end(), item), list.end()) << item;
    if (!picked.empty()) ++first[picked.front()];
  }
  return first;
}

TEST_F(RandomPicksTest, UniqueElementsAreDistinctAndEveryItemIsAsLikelyFirst) {
  const std::vector<std::string> list = {"a", "b", "c", "d", "e"};
  auto first =
      FirstPicks(list, 3, 5000, [&] { return RandomUtils::GetRandomUniqueElements(list, 3); });
  for (const std::string& item : list) EXPECT_NEAR(first[item], 1000, 150) << item;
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

  // Asking for more than there are gives each item once, in a fair order.
  const std::vector<std::string> list = {"x", "y", "z"};
  auto first = FirstPicks(list, 3, 3000, [&] {
    return GameExtension::GetRandomListWithoutDuplicate(list, 5).value_or(
        std::vector<std::string>{});
  });
  for (const std::string& item : list) EXPECT_NEAR(first[item], 1000, 150) << item;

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

TEST_F(RandomPicksTest, ShuffleKeepsTheItemsAndASeedRepeatsTheOrder) {
  const std::vector<int> items = {0, 1, 2, 3, 4, 5, 6};
  GameExtension::SeedRNG(11);
  std::vector<int> once = items;
  GameExtension::Shuffle(once);
  EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), items.begin(), items.end()));
  EXPECT_NE(once, items);

  GameExtension::SeedRNG(11);
  std::vector<int> again = items;
  GameExtension::Shuffle(again);
  EXPECT_EQ(again, once);

  std::vector<int> one = {9};
  std::vector<int> none;
  GameExtension::Shuffle(one);
  GameExtension::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{9});
  EXPECT_TRUE(none.empty());
}

// A fair shuffle of three items deals each of the six orders a sixth of the time. The usual
// mistakes are far off: drawing below the whole length at every step deals some orders twice
// as often as others, drawing one short deals only the two rotations.
TEST_F(RandomPicksTest, ShuffleDealsEveryOrderEquallyOften) {
  GameExtension::SeedRNG(3);
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 60000; ++i) {
    std::vector<int> list = {0, 1, 2};
    GameExtension::Shuffle(list);
    ++orders[list];
  }
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) {
    EXPECT_GT(count, 9600) << order[0] << order[1] << order[2];  // about 10000 each
    EXPECT_LT(count, 10400) << order[0] << order[1] << order[2];
  }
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

  // Three of four: never the weightless one while others are left, never one twice, and the
  // first by weight (1, 2 and 5 of 8).
  std::map<std::string, int> first;
  for (int i = 0; i < 4000; ++i) {
    const std::vector<Item> picked = RandomUtils::GetWeightedRandomItems(items, 3, weightOf);
    std::set<std::string> names;
    for (const Item& item : picked) names.insert(item.name);
    ASSERT_EQ(names, (std::set<std::string>{"a", "c", "d"}));
    ASSERT_EQ(picked.size(), 3u);
    ++first[picked.front().name];
  }
  EXPECT_NEAR(first["a"], 500, 100);
  EXPECT_NEAR(first["c"], 1000, 150);
  EXPECT_NEAR(first["d"], 2500, 200);

  EXPECT_EQ(RandomUtils::GetWeightedRandomItems(items, 10, weightOf).size(),
            4u);  // the pool runs out
  EXPECT_TRUE(RandomUtils::GetWeightedRandomItems(items, 0, weightOf).empty());
}

}  // namespace
}  // namespace ropefall

namespace ropefall {
namespace {

TEST_F(RandomPicksTest, ValueBelowOneNeverReachesOneAndFollowsTheSource) {
  for (int i = 0; i < 2000; ++i) {
    const float v = RandomUtils::ValueBelowOne();
    ASSERT_GE(v, 0.f);
    ASSERT_LT(v, 1.f);
    EXPECT_EQ(v, static_cast<float>(twin.Below(uint64_t{1} << 24)) / 16777216.f);
  }
}

}  // namespace
}  // namespace ropefall
