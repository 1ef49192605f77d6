/*
 * Plays the signals of an icon flight by hand and checks what the currency and level counters show
 * after each arrival. A test writes the player's data first, then sends the icon count and one
 * update for each icon; a gain is held back and shown in equal shares as the icons land. The level
 * tests build on the currency fixture and add a profile with round level costs.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/player/PlayerModel.h"
#include "data/profile/SOPersonalData.h"
#include "data/types/GameEnums.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "foundation/signals/GameSignal.h"
#include "progression/home/LevelupPopup.h"
#include "progression/tutorial/TutorialController.h"
#include "progression/tutorial/TutorialData.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "ui/counters/PlayerCurrencyView.h"
#include "ui/counters/PlayerLevelView.h"
#include "ui/popups/UIPopup.h"

namespace uitest {
namespace {

using ropefall::GameSignal;
using ropefall::PlayerCurrencyType;
using ropefall::PlayerModel;

// A flight of `icons` gold icons, as the fly-to-counter effect sends it: the count, then each
// arrival, the last one also as the end.
void Fly(PlayerCurrencyType type, int icons, std::vector<std::string>* shown = nullptr,
         const ropefall::PlayerCurrencyView* view = nullptr) {
  // The count has to go first, as the counter needs it to work out each icon's share: a gain of
  // 100 over 10 icons is 10 an arrival.
  GameSignal::Currency().OnUpdateCount.Dispatch(type, icons);
  for (int i = 0; i < icons; ++i) {
    GameSignal::Currency().OnUpdateView.Dispatch(type);
    if (i == icons - 1) GameSignal::Currency().OnEndUpdateView.Dispatch(type);
    // Recorded after the end signal, so the last entry also covers what the end of the flight
    // does. Nothing is recorded unless both pointers are given.
    if (shown && view) shown->push_back(view->Shown());
  }
}

class CounterTest : public ::testing::Test {
 protected:
  ropefall::PlayerCurrencyView* Counter(PlayerCurrencyType type) {
    eng::GameObject* go = eng::GameObject::Create("Counter");
    // The object stays inactive until the currency and the text are set, so that the view does not
    // start up without them.
    go->SetActive(false);
    auto* view = go->AddComponent<ropefall::PlayerCurrencyView>();
    view->currencyType = type;
    view->currencyTxt =
        eng::GameObject::Create("Text", go->GetTransform())->AddComponent<eng::Text>();
    go->SetActive(true);
    return view;
  }

  test::Harness h;
  test::GameDataScene scene{h};
};

// Counter steps: what the counter shows, icon by icon.
struct StepCase {
  const char* name;
  float before, after;
  int icons;                       // 0: no flight, one stray arrival
  std::vector<std::string> shown;  // after the write, then after each arrival
};

// The first text is read before any icon lands. Spending shows there already and a stray arrival
// changes nothing, while a gain still shows the old amount. From 900 to 1500 with two icons each
// brings 300, so 1200 reads "1.2K" and then "1.5K".
const StepCase kSteps[] = {
    {"SpendingShowsAtOnce", 500, 400, 0, {"400", "400"}},
    {"EarningStepsPerIcon",
     0,
     100,
     10,
     {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
    {"EarningWithoutIconsShowsAtTheNextArrival", 0, 100, 0, {"0", "100"}},
    {"ThousandsAreShortened", 900, 1500, 2, {"900", "1.2K", "1.5K"}},
};

class CounterStepTest : public CounterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CounterStepTest, TheCounterFollowsTheIcons) {
  const StepCase& c = GetParam();
  // The old amount is written before the counter exists and the new one after, so the counter
  // starts from the first and hears the second as a change.
  PlayerModel::PlayerGold().SetValue(c.before);
  ropefall::PlayerCurrencyView* view = Counter(PlayerCurrencyType::Gold);
  PlayerModel::PlayerGold().SetValue(c.after);
  std::vector<std::string> shown{view->Shown()};
  if (c.icons == 0) {
    GameSignal::Currency().OnUpdateView.Dispatch(PlayerCurrencyType::Gold);
    shown.push_back(view->Shown());
  } else {
    Fly(PlayerCurrencyType::Gold, c.icons, &shown, view);
  }
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, CounterStepTest, ::testing::ValuesIn(kSteps), test::RowName());

TEST_F(CounterTest, OtherCurrenciesIconsAndABattlesStartLeaveItAlone) {
  PlayerModel::PlayerGold().SetValue(10);
  ropefall::PlayerCurrencyView* view = Counter(PlayerCurrencyType::Gold);
  PlayerModel::PlayerGold().SetValue(1234567);
  // Gold has a gain waiting at this point; three gem icons must not release any of it.
  Fly(PlayerCurrencyType::Gem, 3);
  EXPECT_EQ(view->Shown(), "10");
  GameSignal::Battle().OnBeginBattle.Dispatch();
  EXPECT_EQ(view->Shown(), "1234567") << "a plain number at a battle's start";
  // Switching the object off and on makes the view draw afresh, which brings back the shortened
  // form.
  view->GetGameObject()->SetActive(false);
  view->GetGameObject()->SetActive(true);
  EXPECT_EQ(view->Shown(), "1.2M");
}

// Adds a level view and its profile to the currency fixture. The base class is complete before
// this constructor runs, so the scene can already take the profile.
class LevelTest : public CounterTest {
 protected:
  LevelTest() {
    auto data = std::make_shared<ropefall::SOPersonalData>();
    data->P = 100;  // needs 100, 200, 300 ... to leave levels 0, 1, 2
    data->a = 1;
    profile = scene.Add(data);
    eng::GameObject* go = eng::GameObject::Create("Level");
    // Inactive for the same reason as the currency counter: the image and the text must be set
    // before the view starts.
    go->SetActive(false);
    view = go->AddComponent<ropefall::PlayerLevelView>();
    view->fillImage =
        eng::GameObject::Create("Fill", go->GetTransform())->AddComponent<eng::Image>();
    view->levelText =
        eng::GameObject::Create("Text", go->GetTransform())->AddComponent<eng::Text>();
    go->SetActive(true);
  }

  std::string Level() const { return view->levelText->GetText(); }
  float Fill() const { return view->fillImage->FillAmount(); }

  ropefall::SOPersonalData* profile = nullptr;
  ropefall::PlayerLevelView* view = nullptr;
  test::LogCapture log;
};

TEST_F(LevelTest, OneCrossingRaisesTheLevelAtItsIconAndTheBarGoesOnFromTheRemainder) {
  profile->PlayerPersonal().UpdateExp(150);  // 150 of 100: level 1 with 50 of 200
  // The profile counts levels from 0 and the view shows them from 1, so level 1 here is "2" on
  // screen.
  ASSERT_EQ(profile->PlayerPersonal().currentLevel, 1);
  std::vector<std::string> levels;
  std::vector<float> fills;
  GameSignal::Currency().OnUpdateCount.Dispatch(PlayerCurrencyType::Exp, 5);
  for (int i = 0; i < 5; ++i) {
    GameSignal::Currency().OnUpdateView.Dispatch(PlayerCurrencyType::Exp);
    if (i == 4) GameSignal::Currency().OnEndUpdateView.Dispatch(PlayerCurrencyType::Exp);
    levels.push_back(Level());
    fills.push_back(Fill());
  }
  // 30 a icon: the fourth crosses 100.
  EXPECT_EQ(levels, (std::vector<std::string>{"1", "1", "1", "2", "2"}));
  // One icon makes 30 of 100 and three make 90. The fourth brings 120, which leaves 20 against the
  // next level's 200, and the fifth raises that to 50.
  EXPECT_NEAR(fills[0], 0.3f, 1e-5f);
  EXPECT_NEAR(fills[2], 0.9f, 1e-5f);
  EXPECT_NEAR(fills[3], 20.f / 200, 1e-5f) << "restarted from the remainder against 200";
  EXPECT_NEAR(fills.back(), 50.f / 200, 1e-5f);
  // The level-up popup opens with the level reached (from 0): it reads 1, then 1 -> 2.
  ASSERT_TRUE(h.StepUntil([] { return ropefall::UIPopup::GetView<ropefall::LevelupPopup>(); }, 5));
  ropefall::LevelupPopup* popup = ropefall::UIPopup::GetView<ropefall::LevelupPopup>();
  ASSERT_NE(popup->levelupTxt.Get(), nullptr);
  EXPECT_EQ(popup->levelupTxt->GetText(), ropefall::LevelupPopup::LevelText(1, 1));
}

TEST_F(LevelTest, TwoLevelsInOneFlightRiseOneAtEachCrossing) {
  profile->PlayerPersonal().UpdateExp(350);  // 100 + 200 + 50 of 300: level 2
  ASSERT_EQ(profile->PlayerPersonal().currentLevel, 2);
  std::vector<std::string> levels;
  // Each of the seven icons carries 50. The second makes exactly 100 and already raises the level,
  // so reaching the cost is enough; the sixth makes 300, which pays the 200 of the next level as
  // well. The last leaves 50 of 300. No end signal is sent, so the arrivals alone must bring the
  // view there.
  GameSignal::Currency().OnUpdateCount.Dispatch(PlayerCurrencyType::Exp, 7);
  for (int i = 0; i < 7; ++i) {
    GameSignal::Currency().OnUpdateView.Dispatch(PlayerCurrencyType::Exp);
    levels.push_back(Level());
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"1", "2", "2", "2", "2", "3", "3"}));
  EXPECT_NEAR(Fill(), 50.f / 300, 1e-5f) << "the remainder against the level reached";
}

TEST_F(LevelTest, ALevelUpWhileATutorialRunsOpensNoPopup) {
  // A first visit's tutorial that waits for its fight button.
  auto first = std::make_shared<ropefall::TutorialData>();
  first->tutorialType = ropefall::TutorialType::FirstGame;
  first->stepInfos.resize(1);
  // Nothing in this test registers such a target, so the only step cannot finish and the tutorial
  // keeps running.
  first->stepInfos[0].destinationType = ropefall::DestinationType::PlayBtn;
  eng::GameObject* go = eng::GameObject::Create("Tutorials");
  // The controller decides on enabling whether a tutorial runs, so the list has to be filled while
  // the object is inactive.
  go->SetActive(false);
  auto* tutorials = go->AddComponent<ropefall::TutorialController>();
  tutorials->tutorials.push_back(test::RefTo(first));
  go->SetActive(true);
  ASSERT_TRUE(tutorials->TutIsRunning());
  profile->PlayerPersonal().UpdateExp(150);
  // A single icon carries all 150, so the level is crossed on its arrival and the end follows
  // directly.
  GameSignal::Currency().OnUpdateCount.Dispatch(PlayerCurrencyType::Exp, 1);
  GameSignal::Currency().OnUpdateView.Dispatch(PlayerCurrencyType::Exp);
  GameSignal::Currency().OnEndUpdateView.Dispatch(PlayerCurrencyType::Exp);
  EXPECT_EQ(Level(), "2");
  h.Step(5);
  EXPECT_EQ(ropefall::UIPopup::GetView<ropefall::LevelupPopup>(), nullptr)
      << "held back while the tutorial runs";
}

TEST_F(LevelTest, ALevelUpWithoutIconsOpensNoPopup) {
  profile->PlayerPersonal().UpdateExp(150);
  // The level has risen in the profile, but the flight that ends is one of gold, which must not
  // announce it.
  GameSignal::Currency().OnEndUpdateView.Dispatch(PlayerCurrencyType::Gold);
  EXPECT_EQ(log.Count("LevelupPopup"), 0);
}

}  // namespace
}  // namespace uitest
