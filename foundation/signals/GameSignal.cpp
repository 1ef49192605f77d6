/*
 * Creates the signal groups on demand and clears them. Each accessor calls Create on its first
 * use, which allocates the group and registers its Clear with StaticRegistry; later calls return
 * the same object. The Clear bodies are expanded from the header's X-lists, so a signal added to a
 * list is cleared without a change here.
 */
#include "foundation/signals/GameSignal.h"

#include "foundation/core/StaticRegistry.h"

namespace ropefall {

// The variadic part swallows the argument types: X(OnLevelUp, int) becomes OnLevelUp.Clear();
#define ROPEFALL_SIGNAL_CLEAR(name, ...) name.Clear();
void GameSignal::PuzzleSignals::Clear() { ROPEFALL_PUZZLE_SIGNALS(ROPEFALL_SIGNAL_CLEAR) }
void GameSignal::BattleSignals::Clear() { ROPEFALL_BATTLE_SIGNALS(ROPEFALL_SIGNAL_CLEAR) }
void GameSignal::SpellSignals::Clear() { ROPEFALL_SPELL_SIGNALS(ROPEFALL_SIGNAL_CLEAR) }
void GameSignal::UISignals::Clear() { ROPEFALL_UI_SIGNALS(ROPEFALL_SIGNAL_CLEAR) }
void GameSignal::QuestSignals::Clear() { ROPEFALL_QUEST_SIGNALS(ROPEFALL_SIGNAL_CLEAR) }
void GameSignal::CurrencySignals::Clear() { ROPEFALL_CURRENCY_SIGNALS(ROPEFALL_SIGNAL_CLEAR) }
void GameSignal::AdsSignals::Clear() { ROPEFALL_ADS_SIGNALS(ROPEFALL_SIGNAL_CLEAR) }
#undef ROPEFALL_SIGNAL_CLEAR

namespace {
// Never destroyed: components may remove their listeners from exit-time destructors.
template <class Group>
Group& Create(const char* name) {
  // The hook captures the raw pointer, which stays valid because the group is never deleted.
  // Clearing in place keeps references that callers hold usable after a reset.
  auto* group = new Group;
  StaticRegistry::Register(name, [group] { group->Clear(); });
  return *group;
}
}  // namespace

// The function-local static makes Create run once per group, so its hook is registered once too.
GameSignal::PuzzleSignals& GameSignal::Puzzle() {
  static PuzzleSignals& group = Create<PuzzleSignals>("GameSignal.Puzzle");
  return group;
}
GameSignal::BattleSignals& GameSignal::Battle() {
  static BattleSignals& group = Create<BattleSignals>("GameSignal.Battle");
  return group;
}
GameSignal::SpellSignals& GameSignal::Spell() {
  static SpellSignals& group = Create<SpellSignals>("GameSignal.Spell");
  return group;
}
GameSignal::UISignals& GameSignal::UI() {
  static UISignals& group = Create<UISignals>("GameSignal.UI");
  return group;
}
GameSignal::QuestSignals& GameSignal::Quest() {
  static QuestSignals& group = Create<QuestSignals>("GameSignal.Quest");
  return group;
}
GameSignal::CurrencySignals& GameSignal::Currency() {
  static CurrencySignals& group = Create<CurrencySignals>("GameSignal.Currency");
  return group;
}
GameSignal::AdsSignals& GameSignal::Ads() {
  static AdsSignals& group = Create<AdsSignals>("GameSignal.Ads");
  return group;
}

}  // namespace ropefall
