// Which map each pre-spawn of a battle takes.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/platform/Random.h"
#include "puzzle/controller/PuzzleMapDeck.h"
#include "puzzle/maps/SOMapPuzzleData.h"

namespace {

// A catalogue of `count` empty maps; the first stands for the tutorial map.
std::shared_ptr<ropefall::SOMapPuzzleData> Catalogue(int count) {
  auto catalogue = std::make_shared<ropefall::SOMapPuzzleData>();
  for (int i = 0; i < count; ++i) {
    eng::AssetRef<eng::Prefab> ref;
    ref.SetResolved(std::make_shared<eng::Prefab>());
    catalogue->mapPuzzleInfos.push_back(ref);
  }
  return catalogue;
}

TEST(PuzzleMapDeck, BeforeTheTutorialEveryPreSpawnTakesTheTutorialMap) {
  auto catalogue = Catalogue(4);
  ropefall::PuzzleMapDeck deck;
  deck.Refill(catalogue.get());
  eng::Random random(7);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(deck.Take(catalogue.get(), false, random), catalogue->mapPuzzleInfos[0].Shared());
  // Taken out after its first use, in both branches.
  EXPECT_EQ(deck.Left().size(), 3u);
}

TEST(PuzzleMapDeck, AfterTheTutorialEveryMapOnceThenTheCatalogueAgain) {
  auto catalogue = Catalogue(4);
  ropefall::PuzzleMapDeck deck;
  deck.Refill(catalogue.get());
  eng::Random random(11);
  std::set<eng::Prefab*> first;
  for (int i = 0; i < 4; ++i) first.insert(deck.Take(catalogue.get(), true, random).get());
  EXPECT_EQ(first.size(), 4u) << "a map came twice before every map came once";
  EXPECT_TRUE(deck.Left().empty());
  // A chapter can need more maps than the catalogue holds.
  EXPECT_NE(deck.Take(catalogue.get(), true, random), nullptr);
  EXPECT_EQ(deck.Left().size(), 3u);
}

TEST(PuzzleMapDeck, NoCatalogueGivesNoMap) {
  ropefall::PuzzleMapDeck deck;
  eng::Random random(1);
  EXPECT_EQ(deck.Take(nullptr, true, random), nullptr);
  auto empty = Catalogue(0);
  EXPECT_EQ(deck.Take(empty.get(), false, random), nullptr);
  EXPECT_EQ(empty->GetMapPuzzleInfo(), nullptr);
}

TEST(PuzzleMapDeck, TheCatalogueIndexWrapsBothWays) {
  auto catalogue = Catalogue(3);
  EXPECT_EQ(catalogue->GetMapPuzzleInfo(4), catalogue->mapPuzzleInfos[1].Get());
  EXPECT_EQ(catalogue->GetMapPuzzleInfo(-1), catalogue->mapPuzzleInfos[2].Get());
}

}  // namespace
