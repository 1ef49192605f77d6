/*
 * Checks the game's signal groups, reached through static accessors such as GameSignal::Battle():
 * a group keeps its address across a registry reset while its listeners go, and dispatched
 * arguments arrive with their types. Small listener types subscribe, the test dispatches, and the
 * values they stored are compared. Because the groups outlive each test, the fixture resets the
 * registry before a test body runs. Component tests also need the harness, whose Step() completes
 * a pending destruction.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/Harness.h"

namespace stest {

// Listens while enabled, as every component of the game does.
class WaveLabel : public eng::Behaviour {
 public:
  // Must mirror OnDisable: removal finds the subscription by the same object and member function.
  // If the pair did not match, each switch back on would add one more listener.
  void OnEnable() override {
    ropefall::GameSignal::UI().OnUpDateWaveText.AddListener(this, &WaveLabel::OnWave);
  }
  void OnDisable() override {
    ropefall::GameSignal::UI().OnUpDateWaveText.RemoveListener(this, &WaveLabel::OnWave);
  }
  void OnWave(int wave, int total) { text = std::to_string(wave) + "/" + std::to_string(total); }
  std::string text;
};

// Counts quest progress the way the daily quests read the untyped value.
struct QuestCounter {
  int upgrades = 0;
  int damage = 0;
  float healed = 0;
  std::vector<int> killed;
  // Any value other than monostate is passed over silently, whereas the std::get handlers below
  // throw std::bad_variant_access when the variant holds another type.
  void OnUpgradeTimes(ropefall::QuestValue value) {
    if (std::holds_alternative<std::monostate>(value)) ++upgrades;
  }
  void OnDealDamage(ropefall::QuestValue value) { damage += std::get<int>(value); }
  void OnHealHp(ropefall::QuestValue value) { healed += std::get<float>(value); }
  void OnKillEnemy(ropefall::QuestValue value) {
    // Kept as a number so that the expectation can be written with plain integers.
    killed.push_back(static_cast<int>(std::get<ropefall::CharacterType>(value)));
  }
};

struct Counter {
  int heard = 0;
  void Hear() { ++heard; }
};

}  // namespace stest

namespace {

using ropefall::GameSignal;

class GameSignalTest : public ::testing::Test {
 protected:
  // Drops subscriptions left by earlier tests. Those may name locals such as counter or shell,
  // whose lifetime has ended.
  GameSignalTest() { ropefall::StaticRegistry::ResetAll(); }
  test::Harness h;
  test::LogCapture log;
};

TEST_F(GameSignalTest, AGroupIsCreatedOnceAndKeptAcrossResets) {
  auto* battle = &GameSignal::Battle();
  EXPECT_EQ(&GameSignal::Battle(), battle);
  // Code may hold a reference to a group, as q does in the quest test; replacing the object here
  // would leave such a reference dangling.
  ropefall::StaticRegistry::ResetAll();
  EXPECT_EQ(&GameSignal::Battle(), battle) << "signals are cleared, never replaced";
}

TEST_F(GameSignalTest, TheResetClearsEveryGroup) {
  stest::Counter counter;
  // One counter listens in six groups, so a single group missed by the reset would lift heard
  // above 0. SpellsDone uses AddOnce, which covers the one-shot list too.
  GameSignal::Puzzle().OnBeginPuzzle.AddListener(&counter, &stest::Counter::Hear);
  GameSignal::Battle().OnBeginBattle.AddListener(&counter, &stest::Counter::Hear);
  GameSignal::Battle().SpellsDone.AddOnce(&counter, &stest::Counter::Hear);
  GameSignal::UI().OnAddKey.AddListener(&counter, &stest::Counter::Hear);
  GameSignal::Quest().OnUpdateDailyQuest.AddListener(&counter, &stest::Counter::Hear);
  GameSignal::Currency().OnFlashUpdate.AddListener(&counter, &stest::Counter::Hear);
  GameSignal::Ads().ON_WATCH_ADS.AddListener(&counter, &stest::Counter::Hear);
  ropefall::StaticRegistry::ResetAll();

  GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
  GameSignal::Battle().OnBeginBattle.Dispatch();
  GameSignal::Battle().SpellsDone.Dispatch();
  GameSignal::UI().OnAddKey.Dispatch();
  GameSignal::Quest().OnUpdateDailyQuest.Dispatch();
  GameSignal::Currency().OnFlashUpdate.Dispatch();
  GameSignal::Ads().ON_WATCH_ADS.Dispatch();
  EXPECT_EQ(counter.heard, 0);
}

TEST_F(GameSignalTest, AComponentHearsWhileEnabledOnly) {
  eng::GameObject* go = eng::GameObject::Create("Wave");
  auto* label = go->AddComponent<stest::WaveLabel>();
  GameSignal::UI().OnUpDateWaveText.Dispatch(2, 5);
  EXPECT_EQ(label->text, "2/5");
  // Deactivating has to run OnDisable, which unsubscribes; the dispatch of 3 and 5 therefore
  // leaves the text at "2/5".
  go->SetActive(false);
  GameSignal::UI().OnUpDateWaveText.Dispatch(3, 5);
  EXPECT_EQ(label->text, "2/5");
  go->SetActive(true);
  GameSignal::UI().OnUpDateWaveText.Dispatch(4, 5);
  EXPECT_EQ(label->text, "4/5");
  // A count of 1 after switching off and on shows that the removal and the second adding balance;
  // a missed removal would give 2.
  EXPECT_EQ(GameSignal::UI().OnUpDateWaveText.ListenerCount(), 1u);
  // The object is only marked here. The count is checked after the step, when the label has gone
  // and taken its subscription along.
  eng::Destroy(go);
  h.Step();
  EXPECT_EQ(GameSignal::UI().OnUpDateWaveText.ListenerCount(), 0u);
}

TEST_F(GameSignalTest, QuestSignalsCarryOneUntypedValue) {
  stest::QuestCounter quests;
  auto& q = GameSignal::Quest();
  q.OnUpgradeTimes.AddListener(&quests, &stest::QuestCounter::OnUpgradeTimes);
  q.OnDealDamage.AddListener(&quests, &stest::QuestCounter::OnDealDamage);
  q.OnHealHp.AddListener(&quests, &stest::QuestCounter::OnHealHp);
  q.OnKillEnemy.AddListener(&quests, &stest::QuestCounter::OnKillEnemy);

  // Empty braces build the variant's first alternative, so this call and the explicit monostate
  // below both count, giving 2.
  q.OnUpgradeTimes.Dispatch({});  // sent with null: each one counts
  q.OnUpgradeTimes.Dispatch(std::monostate{});
  // The literal's type picks the alternative: 120 and 5 are ints and add up to 125, while 2.5f is
  // a float, as std::get<float> requires.
  q.OnDealDamage.Dispatch(120);
  q.OnDealDamage.Dispatch(5);
  q.OnHealHp.Dispatch(2.5f);
  q.OnKillEnemy.Dispatch(static_cast<ropefall::CharacterType>(0));
  q.OnKillEnemy.Dispatch(static_cast<ropefall::CharacterType>(2));

  EXPECT_EQ(quests.upgrades, 2);
  EXPECT_EQ(quests.damage, 125);
  EXPECT_FLOAT_EQ(quests.healed, 2.5f);
  EXPECT_EQ(quests.killed, (std::vector<int>{0, 2}));
}

TEST_F(GameSignalTest, TheBattleStartCarriesItsModeAndCallback) {
  struct Shell {
    // Starts outside the modes sent, so a listener that never ran cannot pass for one that
    // received 1 or 2.
    int mode = -1;
    bool called = false;
    void OnGoto(ropefall::BattleModeType m, std::function<void()> done) {
      mode = static_cast<int>(m);
      // Calling an empty std::function throws, and the second dispatch below passes nullptr.
      if (done) done();
    }
  } shell;
  GameSignal::Battle().OnGotoBeginBattle.AddListener(&shell, &Shell::OnGoto);
  GameSignal::Battle().OnGotoBeginBattle.Dispatch(static_cast<ropefall::BattleModeType>(1),
                                                  [&] { shell.called = true; });
  EXPECT_EQ(shell.mode, 1);
  EXPECT_TRUE(shell.called);
  // The same listener hears again without a callback; mode 2 shows that a null callback does not
  // keep the call from arriving.
  GameSignal::Battle().OnGotoBeginBattle.Dispatch(static_cast<ropefall::BattleModeType>(2),
                                                  nullptr);
  EXPECT_EQ(shell.mode, 2);
}

}  // namespace
