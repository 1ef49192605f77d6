/*
 * Checks the scrolling road at two levels: single tile layers driven directly through WrapTile,
 * MoveConstants and MoveLoop, then a BackgroundMove that scrolls two such layers and carries an
 * enemy along. Tiles are compared by local X, in list order, so a tile that wraps changes its
 * position but not its index. The tests step the harness to let a scroll run, then look at where
 * the tiles ended or when the end callback came.
 */
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/TimeController.h"
#include "battle/road/BackgroundMove.h"
#include "battle/road/LoopAbleItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::LoopAbleItem;

class Road : public ::testing::Test {
 protected:
  // A layer of tiles of `size` at the given local X.
  LoopAbleItem* Layer(std::vector<float> xs, float size) {
    eng::GameObject* go = eng::GameObject::Create("Layer");
    auto* layer = go->AddComponent<LoopAbleItem>();
    layer->size = size;
    for (float x : xs) {
      eng::GameObject* tile = eng::GameObject::Create("Tile");
      tile->GetTransform()->SetParent(go->GetTransform(), false);
      tile->GetTransform()->SetLocalPosition({x, 0.5f, 0});
      layer->items.emplace_back(tile->GetTransform());
    }
    return layer;
  }
  static std::vector<float> Xs(const LoopAbleItem* layer) {
    std::vector<float> xs;
    for (const auto& tile : layer->items) xs.push_back(tile->LocalPosition().x);
    return xs;
  }
  // The sizes are compared first because the loop indexes both vectors by the length of one.
  // ASSERT_EQ returns from this helper only, so the calling test carries on after a mismatch.
  static void ExpectXs(const LoopAbleItem* layer, const std::vector<float>& want) {
    const std::vector<float> got = Xs(layer);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "tile " << i;
  }
  test::Harness h;
};

struct WrapCase {
  const char* name;
  std::vector<float> before;
  size_t tile;
  std::vector<float> after;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from Road.
class RoadWrap : public Road, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(RoadWrap, ATileAtMinusSizeGoesBehindTheTileBeforeIt) {
  const WrapCase& c = GetParam();
  LoopAbleItem* layer = Layer(c.before, 10);
  layer->WrapTile(c.tile, LoopAbleItem::kScrollOverlap);
  ExpectXs(layer, c.after);
  EXPECT_FLOAT_EQ(layer->items[c.tile]->LocalPosition().y, 0.5f) << "keeps the row's height";
}

// A wrapped tile lands at predecessor + size - overlap: 5 + 10 - 0.5 = 14.5. Tile 0 has the last
// tile as its predecessor, and the limit is inclusive, so -10 wraps while -9.999 stays.
INSTANTIATE_TEST_SUITE_P(
    Table, RoadWrap,
    ::testing::Values(WrapCase{"FirstBehindTheLast", {-15, -5, 5}, 0, {14.5f, -5, 5}},
                      WrapCase{"ExactlyMinusSizeWraps", {-10, 0, 10}, 0, {19.5f, 0, 10}},
                      WrapCase{"JustInsideStays", {-9.999f, 0, 10}, 0, {-9.999f, 0, 10}},
                      WrapCase{"AMiddleTileBehindItsPredecessor", {5, -12, 15}, 1, {5, 14.5f, 15}},
                      WrapCase{"PositiveSideNeverWraps", {30, 40, 50}, 2, {30, 40, 50}}),
    test::RowName());

TEST_F(Road, AShiftWrapsWithTheSmallerOverlap) {
  LoopAbleItem* layer = Layer({-5, 5, 15}, 10);
  // The shift comes before the wrap here: the tiles reach -11, -1 and 9, then the first goes to 9
  // + 10 - 0.05 = 18.95.
  layer->MoveConstants(-6);
  ExpectXs(layer, {18.95f, -1, 9});
}

TEST_F(Road, AScrollWrapsBeforeItMovesAndCarriesWrappedTilesOn) {
  LoopAbleItem* layer = Layer({-15, -5, 5}, 10);
  eng::Tween scroll = layer->MoveLoop(-4, 1, eng::Ease::Linear);
  ExpectXs(layer, {14.5f, -5, 5});  // wrapped at once
  h.StepSeconds(1.1);
  // -5 - 4 = -9 stays; every tile moved by -4.
  ExpectXs(layer, {10.5f, -9, 1});
  EXPECT_FALSE(scroll.IsActive());
}

class RoadScroll : public Road {
 protected:
  RoadScroll() {
    eng::GameObject* go = eng::GameObject::Create("Background");
    // The object stays inactive until baseTimeMove and items are filled, so whatever activation
    // starts finds them set.
    go->SetActive(false);
    road = go->AddComponent<ropefall::BackgroundMove>();
    road->baseTimeMove = 1.2f;
    road->items = {{Layer({-6, 0, 6}, 6), -4}, {Layer({-6, 0, 6}, 6), -1}};
    go->SetActive(true);
    enemy = eng::GameObject::Create("Enemy")->GetTransform();
    enemy->SetLocalPosition({5, 1, 0});
  }
  ropefall::BackgroundMove* road = nullptr;
  eng::Transform* enemy = nullptr;
};

struct SpeedCase {
  const char* name;
  float gameSpeed;
  double wantScroll;  // seconds
};

class RoadSpeed : public RoadScroll, public ::testing::WithParamInterface<SpeedCase> {};

// The base time is divided by the game speed: 1.2 / 2 = 0.6 s. The enemy follows the -4 layer, not
// the -1 one, and so goes from 5 to 1.
TEST_P(RoadSpeed, TheBattleSpeedShortensTheScrollAndTheCarry) {
  ropefall::TimeController::SetGameSpeed(GetParam().gameSpeed);
  // A negative value means the callback has not run yet; StepUntil waits for it to change.
  double doneAt = -1;
  const double start = eng::Time::TimeSinceStart();
  road->AddMoveTogetherBg({enemy});
  road->Move(1, eng::Ease::OutQuad, [&] { doneAt = eng::Time::TimeSinceStart() - start; });
  ASSERT_TRUE(h.StepUntil([&] { return doneAt >= 0; }));
  EXPECT_NEAR(doneAt, GetParam().wantScroll, h.Dt() * 1.5);
  EXPECT_NEAR(enemy->LocalPosition().x, 1, 1e-4f) << "one road distance, in the same time";
  EXPECT_FLOAT_EQ(road->MoveDistanceRoad(), -4);
}

INSTANTIATE_TEST_SUITE_P(Table, RoadSpeed,
                         ::testing::Values(SpeedCase{"Speed1", 1, 1.2},
                                           SpeedCase{"Speed2", 2, 0.6}),
                         test::RowName());

TEST_F(RoadScroll, ANewScrollDropsTheOldEndAndTheBattlesEndCompletesTheRunningOne) {
  int first = 0, second = 0;
  road->Move(1, eng::Ease::Linear, [&] { ++first; });
  h.StepSeconds(0.3);
  road->Move(1, eng::Ease::Linear, [&] { ++second; });
  // Only 0.3 s of the second scroll's 1.2 s have passed, so its callback can come only from the
  // signal below.
  h.StepSeconds(0.3);
  ropefall::GameSignal::Battle().OnEndBattle.Dispatch();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "completed at once by the battle's end";
  EXPECT_FALSE(road->IsMoving());
}

}  // namespace
