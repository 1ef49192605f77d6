/*
 * Shows lists of rewards in a GachaResultPopup and checks which cells appear, what they say, and
 * which currencies are reported when the popup closes. The fixture builds the executors, pools,
 * sprites, flying-icon spawner, target points and popup by hand before a test runs. A close is
 * refused until the reveal is complete, so the working order is ShowViews, enough frames, then
 * OnCloseBtn. Reported currencies reach the tests through one static list that the fixture empties
 * for each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/rewards/GachaItemViewInfo.h"
#include "data/sprites/SpriteLoaders.h"
#include "data/types/GameEnums.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/core/Executors.h"
#include "foundation/pool/QelPoolers.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/UiCanvas.h"
#include "ui/effects/DestinationPoint.h"
#include "ui/effects/ItemMoveToDestinationSpawner.h"
#include "ui/popups/GachaResultPopup.h"
#include "ui/popups/RewardData.h"

namespace uitest {
namespace {

using ropefall::DestinationType;
using ropefall::GachaItemEquipViewInfo;
using ropefall::GachaItemViewInfo;
using ropefall::GachaType;
using ropefall::PlayerCurrencyType;
using ropefall::SpawnItemType;

// A function-local static, because the signal listener is a plain function and cannot capture the
// fixture. It outlives a single test, so without the clear in the fixture constructor one test
// would see the currencies of another.
std::vector<PlayerCurrencyType>& Counted() {
  static std::vector<PlayerCurrencyType> counted;
  return counted;
}

class RewardPopupTest : public ::testing::Test {
 protected:
  RewardPopupTest() {
    Counted().clear();
    eng::GameObject::Create("Executors")->AddComponent<ropefall::Executors>();
    eng::GameObject::Create("QelPoolers")->AddComponent<ropefall::QelPoolers>();
    auto sprites = std::make_shared<ropefall::SpriteLoaders>();
    sprites->lstGachaSprites = {{GachaType::Gem, "icons/reward_gem"}};
    // The fourth colour, (1, 0.5, 0), is the one the Epic title is expected to carry as FF8000: 1
    // becomes FF, and 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    sprites->colorRarityEquip = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0.5f, 0}, {1, 1, 0}};
    scene.Add(sprites);
    // The unary plus turns the lambda into a function pointer, which works because it captures
    // nothing. The int argument is dropped, so the tests check which currencies are reported and
    // in what order, but not the amounts.
    ropefall::GameSignal::Currency().OnUpdateCount.AddListener(
        +[](PlayerCurrencyType t, int) { Counted().push_back(t); });

    // Every kind flies from the popup to a target of its own.
    eng::GameObject* spawnerTemplate = eng::GameObject::Create("Spawner");
    spawnerTemplate->SetActive(false);
    auto* spawner = spawnerTemplate->AddComponent<ropefall::ItemMoveSpawner>();
    // A count above 1 lets the closing test tell one report per reward from one report per spawned
    // object: it expects each currency once.
    spawner->spawnCount = 2;
    eng::GameObject* icon = eng::GameObject::Create("Icon");
    icon->SetActive(false);
    auto* fly =
        eng::GameObject::Create("Fly")->AddComponent<ropefall::ItemMoveToDestinationSpawner>();
    fly->spawnerTemplate = spawner;
    const std::pair<SpawnItemType, DestinationType> kinds[] = {
        {SpawnItemType::Gold, DestinationType::GoldPoint},
        {SpawnItemType::Gem, DestinationType::GemPoint},
        {SpawnItemType::Token, DestinationType::TokenPoint},
        {SpawnItemType::CardUpgrade, DestinationType::CardPoint},
        {SpawnItemType::Exp, DestinationType::ExpPoint}};
    for (auto [kind, target] : kinds) {
      fly->spawnItemInfos.push_back({kind, icon, target});
      eng::GameObject* point = eng::GameObject::Create("Point");
      // The point is inactive while its component is added, so pointType is already set when the
      // object becomes active. A new kind needs its row in the table above, which gives it both a
      // spawn entry and a point.
      point->SetActive(false);
      point->AddComponent<ropefall::DestinationPoint>()->pointType = target;
      point->SetActive(true);
    }

    eng::GameObject* go = ui.Box("GachaResultPopup", {1080, 1920});
    // Kept inactive until the content, cell templates and close button are assigned, so whatever
    // the popup does on activation finds them in place.
    go->SetActive(false);
    popup = go->AddComponent<ropefall::GachaResultPopup>();
    popup->content = ui.Box("Content", {1000, 1000}, {}, go)->GetTransform();
    popup->gachaItemView = Cell("Cell", false);
    popup->gachaEquipItemView = Cell("EquipCell", true);
    eng::GameObject* close = ui.Box("Close", {200, 100}, {0, -800}, go);
    popup->closeBtn = close->AddComponent<eng::Button>();
    go->SetActive(true);
  }

  // Builds a cell template, plain or for equipment, and leaves it inactive so the template itself
  // is not drawn. The icon is the Image on the cell's own object, which ui.Box is relied on to
  // provide. Only the equipment view has a title, hence the cast before titleTxt is set.
  ropefall::GachaItemView* Cell(const std::string& name, bool equip) {
    eng::GameObject* go = ui.Box(name, {200, 200});
    go->SetActive(false);
    ropefall::GachaItemView* view = equip ? go->AddComponent<ropefall::GachaEquipItemView>()
                                          : go->AddComponent<ropefall::GachaItemView>();
    view->descriptTxt = ui.Box("Text", {200, 50}, {}, go)->AddComponent<eng::Text>();
    view->iconImg = go->GetComponent<eng::Image>();
    if (auto* e = dynamic_cast<ropefall::GachaEquipItemView*>(view))
      e->titleTxt = ui.Box("Title", {200, 50}, {}, go)->AddComponent<eng::Text>();
    return view;
  }

  // Counts cells that are active together with their parents. Empty references and hidden cells
  // are skipped, so the result drops to 0 once the cells have been returned to the pool.
  int ShownCells() const {
    int n = 0;
    for (const auto& c : popup->Cells())
      if (c && c->ActiveInHierarchy()) ++n;
    return n;
  }

  // Frames of 0.05 s make the waits below whole numbers of frames: 0.2 s is 4 frames. The harness
  // must stay declared before the scene, which takes it in its constructor.
  test::Harness h{{.dt = 0.05f}};
  test::GameDataScene scene{h};
  test::UiCanvas ui;
  ropefall::GachaResultPopup* popup = nullptr;
};

// A single reward is revealed at once, yet the popup still waits one timeBwSpawn before it counts
// as complete. The close is tried with no frame in between, so it must change nothing: the popup
// stays active and no currency is reported.
TEST_F(RewardPopupTest, OneRewardIsOneDoubleCellAndClosingWaitsForItsReveal) {
  popup->timeBwSpawn = 0.2f;
  popup->ShowViews(std::make_shared<GachaItemViewInfo>(GachaType::Gem, "x30"));
  ASSERT_EQ(ShownCells(), 1);
  eng::GameObject* cell = popup->Cells()[0].Get();
  // A lone reward is drawn at scale 2; with five rewards the cells stay at scale 1.
  EXPECT_FLOAT_EQ(cell->GetTransform()->LocalScale().x, 2);
  auto* view = cell->GetComponent<ropefall::GachaItemView>();
  EXPECT_EQ(view->descriptTxt->GetText(), "x30");
  EXPECT_EQ(view->iconImg->SpriteId(), "icons/reward_gem") << "the kind's table icon";
  popup->OnCloseBtn();
  EXPECT_TRUE(popup->GetGameObject()->ActiveSelf()) << "refused during the reveal";
  EXPECT_TRUE(Counted().empty());
  h.StepSeconds(0.2);
  EXPECT_TRUE(popup->IsCompleteShowGacha());
}

TEST_F(RewardPopupTest, FiveRewardsAppearOneStepApartAndCloseAfterTheFifthStep) {
  popup->timeBwSpawn = 0.2f;
  std::vector<std::shared_ptr<GachaItemViewInfo>> rewards;
  for (int i = 0; i < 5; ++i)
    rewards.push_back(std::make_shared<GachaItemViewInfo>(GachaType::Gold, "x1"));
  popup->ShowViews(rewards);
  // The first sample is taken before any frame runs and already holds 1, because the first cell
  // appears inside ShowViews. The next four waits of 0.2 s add one cell each. The fifth adds none,
  // and after it, 5 * 0.2 = 1 s from the start, the reveal is complete.
  std::vector<int> shown{ShownCells()};
  for (int i = 0; i < 5; ++i) {
    h.StepSeconds(0.2);
    shown.push_back(ShownCells());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  EXPECT_FLOAT_EQ(popup->Cells()[0]->GetTransform()->LocalScale().x, 1);
  EXPECT_TRUE(popup->IsCompleteShowGacha());
}

TEST_F(RewardPopupTest, ClosingFliesEachCurrencyToItsOwnCounterAndNothingForKeysOrEquipment) {
  // One step per frame: five rewards need 5 * 0.05 = 0.25 s, so the 0.3 s wait below leaves a
  // frame to spare and the close is accepted.
  popup->timeBwSpawn = 0.05f;
  const ropefall::RewardData exp(PlayerCurrencyType::Exp, "", 250);
  std::vector<std::shared_ptr<GachaItemViewInfo>> rewards{
      std::make_shared<GachaItemViewInfo>(GachaType::Gold, "x1"),
      std::make_shared<GachaItemViewInfo>(GachaType::KeyGolden, "x1"), exp.CloneGacha(),
      std::make_shared<GachaItemEquipViewInfo>(),
      std::make_shared<GachaItemViewInfo>(GachaType::Token, "x1")};
  // The kind is set by hand on the equipment entry, since the popup has to recognise it as
  // equipment to leave it out of the reports.
  rewards[3]->gachaType = GachaType::Equip;
  EXPECT_EQ(rewards[2]->gachaType, GachaType::Exp) << "experience is shown as experience";
  EXPECT_EQ(rewards[2]->descriptItemStr, "x250");
  popup->ShowViews(rewards);
  h.StepSeconds(0.3);
  popup->OnCloseBtn();
  // Five rewards give three entries, in the order of the rewards: the golden key and the equipment
  // are passed over. No frame is stepped after OnCloseBtn, so the reports and the return of the
  // cells must happen inside that call; the popup object itself may take up to two frames to turn
  // inactive.
  EXPECT_EQ(Counted(),
            (std::vector<PlayerCurrencyType>{PlayerCurrencyType::Gold, PlayerCurrencyType::Exp,
                                             PlayerCurrencyType::Token}))
      << "experience flies to the level counter, not as gems";
  EXPECT_EQ(ShownCells(), 0) << "every cell went back to the pool";
  h.Step(2);
  EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
}

// The layout depends on the number of rewards. One piece of equipment puts the coloured rarity,
// name and set in the title and the set name in the description, moved to y = -150. Several pieces
// leave the title empty and put name and set in the description.
TEST_F(RewardPopupTest, OneEquipmentShowsItsColouredRarityAndSetAndSeveralShowNamesOnly) {
  auto item = std::make_shared<GachaItemEquipViewInfo>();
  item->gachaType = GachaType::Equip;
  item->equipmentModel =
      ropefall::EquipmentModel(1, ropefall::EquipmentType::Weapon,
                               ropefall::EquipmentSetType::Hunter, ropefall::RarityType::Epic);
  popup->ShowViews(item);
  auto* cell = popup->Cells()[0]->GetComponent<ropefall::GachaEquipItemView>();
  EXPECT_EQ(cell->titleTxt->GetText(), "<size=24><color=#FF8000>Epic</color></size>\n " +
                                           item->equipmentModel.GetEquipmentNameAndSet());
  EXPECT_EQ(cell->descriptTxt->GetText(), item->equipmentModel.GetEquipmentSetName());
  EXPECT_FLOAT_EQ(cell->descriptTxt->GetRectTransform()->AnchoredPosition().y, -150);

  h.StepSeconds(0.5);
  // The same item listed twice counts as two rewards, which is enough for the layout of several.
  // The popup is shown again without being closed, so the empty title also proves that no text of
  // the first showing is left behind.
  popup->ShowViews({item, item});
  cell = popup->Cells()[0]->GetComponent<ropefall::GachaEquipItemView>();
  EXPECT_EQ(cell->titleTxt->GetText(), "");
  EXPECT_EQ(cell->descriptTxt->GetText(), item->equipmentModel.GetEquipmentNameAndSet());
  EXPECT_FLOAT_EQ(cell->descriptTxt->GetRectTransform()->SizeDelta().x, 200);
}

// The mapping is static and needs no popup, so this runs without the fixture. The value 42 has to
// come back as Gem, which makes Gem the fallback; a currency that lost its own case would turn up
// as gems, and the Exp check guards against that.
TEST(RewardKindTest, CurrenciesMapToTheirOwnKinds) {
  using ropefall::GachaResultPopup;
  EXPECT_EQ(GachaResultPopup::MapCurrencyToGacha(PlayerCurrencyType::Gold), GachaType::Gold);
  EXPECT_EQ(GachaResultPopup::MapCurrencyToGacha(PlayerCurrencyType::Token), GachaType::Token);
  EXPECT_EQ(GachaResultPopup::MapCurrencyToGacha(PlayerCurrencyType::CardUpgrade),
            GachaType::CardUpgrade);
  EXPECT_EQ(GachaResultPopup::MapCurrencyToGacha(PlayerCurrencyType::KeyGolden),
            GachaType::KeyGolden);
  EXPECT_EQ(GachaResultPopup::MapCurrencyToGacha(PlayerCurrencyType::Exp), GachaType::Exp);
  EXPECT_EQ(GachaResultPopup::MapCurrencyToGacha(static_cast<PlayerCurrencyType>(42)),
            GachaType::Gem);
}

}  // namespace
}  // namespace uitest
