/*
 * Declares signals from macro lists, so that a signal's name and argument types are stated in one
 * place. Each list is expanded here into TypedSignal fields and into a count, and again in
 * GameSignal.cpp into the body of Clear. Senders and listeners meet at a group accessor, which
 * returns a shared reference; neither needs to know the other. The list macros stay defined after
 * this header because the Clear bodies need them, while the two helper macros are undefined at the
 * end.
 */
#pragma once
// The game's event hub: 77 signals in seven groups. A group is created, with all its signals,
// the first time it is used, and lives for the rest of the process.
//
//   GameSignal::Battle().OnBeginBattle.AddListener(this, &BackgroundController::OnBeginBattle);
//   GameSignal::Battle().OnBeginBattle.Dispatch();
//
// Components add their listeners when enabled and remove them (same object, same function) when
// disabled. StaticRegistry::ResetAll clears every listener of every group (tests).
//
// The signal lists below are written once, as X-lists: X(name, argument types...).

#include <functional>
#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "foundation/core/GameTypes.h"
#include "foundation/signals/TypedSignal.h"

namespace ropefall {

// Signals carry these types only as pointers, so declarations are enough here. A listener that
// looks inside one must include its full definition.
class BaseCharacter;
class SOBaseSpellItem;
class SOHeroUnitInfo;
class SOBackgroundItem;
class EquipmentModel;
class BossBattleSlotItemView;
class StatItemUpgradeView;
class StatItemUpgradeInfo;

// The one untyped value of the Quest signals: a dying unit's CharacterType, a count or an
// integer damage, an amount healed, or nothing.
using QuestValue = std::variant<std::monostate, CharacterType, int, float>;

// The first item of an entry is the field name and the rest are its argument types. Adding an
// entry also extends the group's count and its Clear. Every line but the last needs its trailing
// backslash, or the list ends early.
#define ROPEFALL_PUZZLE_SIGNALS(X)     \
  X(OnBeginPuzzle)                     \
  X(OnEndPuzzle)                       \
  X(OnSpawnBallPuzzle, int)            \
  X(OnUpdateAmountBallPuzzleView, int) \
  X(OnCollectBall)                     \
  X(OnInitGateCanMove)                 \
  X(OnEndGateCanMove)                  \
  X(OnRopeSweepCut)

// OnGotoBeginBattle passes its std::function by value, so each listener receives its own copy; if
// two listeners call it, the callback runs twice. Pointer arguments are passed on without any
// transfer of ownership.
#define ROPEFALL_BATTLE_SIGNALS(X)                            \
  X(OnGotoBeginBattle, BattleModeType, std::function<void()>) \
  X(OnBeginBattle)                                            \
  X(OnEndBattle)                                              \
  X(OnMoveBgBattle, float)                                    \
  X(OnBeginWaveBattle, int)                                   \
  X(OnEndWaveBattle)                                          \
  X(OnUpdateStageBattle, int)                                 \
  X(OnCharacterDie, BaseCharacter*)                           \
  X(OnCharacterAttacked)                                      \
  X(OnCharacterCanAddTurn)                                    \
  X(OnCharacterAttackAfterKill, BaseCharacter*)               \
  X(OnReviveHero, bool, int)                                  \
  X(SpellsDone)                                               \
  X(OnUsingSpell, SOBaseSpellItem*)                           \
  X(OnBeginStageBattle)                                       \
  X(OnBeginTurnAttack, BattleTurn)                            \
  X(OnKillEnemy, CharacterType)                               \
  X(OnAttackBossBattle, float)

// Listener signatures must match the listed types exactly: OnClaimSpell takes a void function of
// one int, and a function taking a float does not compile as its listener.
#define ROPEFALL_SPELL_SIGNALS(X) \
  X(OnClaimSpell, int)            \
  X(OnAddStatSpell, SpellType)

// OnAttackBossBattle is also in the Battle list, but the two are separate signals: dispatching one
// does not reach listeners of the other. OnOpenPopupUpgradeStat and OnRequestRate already carry
// three arguments, the most TypedSignal accepts; a fourth fails its static_assert.
#define ROPEFALL_UI_SIGNALS(X)                                                     \
  X(OnUpDateWaveText, int, int)                                                    \
  X(OnChangePanel, ScreenType)                                                     \
  X(OnAttackBossBattle, float)                                                     \
  X(OnBossBattleSelected, BossBattleSlotItemView*)                                 \
  X(OnDailyRewardUpdate)                                                           \
  X(OnRewardChest)                                                                 \
  X(OnOpenPopupUpgradeStat, StatItemUpgradeView*, StatItemUpgradeInfo*, eng::Vec3) \
  X(OnUpgradeStat, int)                                                            \
  X(OnBtnInListHero, SOHeroUnitInfo*)                                              \
  X(OnBuyHero, int)                                                                \
  X(OnSelectHero, int)                                                             \
  X(OnUpgradeHero, int)                                                            \
  X(OnGoToHeroPack)                                                                \
  X(OnGoToGemPack)                                                                 \
  X(OnGoToChestPack)                                                               \
  X(OnOpenPopupSpellOwn, SOBaseSpellItem*, eng::Vec3)                              \
  X(OnChangeChapterUi, SOBackgroundItem*, int)                                     \
  X(OnChangeChapter, int)                                                          \
  X(OnCheckUnlockFeature)                                                          \
  X(OnBtnRewardProcess, int)                                                       \
  X(OnLevelUp, int)                                                                \
  X(OnExpUp, float)                                                                \
  X(OnSelectAvt, int)                                                              \
  X(OnChangeName)                                                                  \
  X(OnRequestRate, bool, bool, std::string)                                        \
  X(OnUsingEquip, EquipmentType, int)                                              \
  X(OnUnUsingEquip, EquipmentType, int)                                            \
  X(OnUnAllUsingEquipment)                                                         \
  X(OnShowEquipListByType, EquipmentType)                                          \
  X(OnUpgradeEquipment, EquipmentType)                                             \
  X(OnMergeSelectItem, EquipmentModel*)                                            \
  X(OnMergeUnselectItem, bool, int)                                                \
  X(OnMergeReloadData, EquipmentModel*)                                            \
  X(OnConvertAndMergePopup)                                                        \
  X(OnUpdateStatHeroInEquip)                                                       \
  X(OnAddKey)

// A listener has to check which alternative it was given, since the signal's type does not tell.
// Dispatching 5 holds an int and 5.0f holds a float, so std::get_if<int> gives null for the
// second. OnKillEnemy here is separate from Battle's signal of that name, which carries a plain
// CharacterType.
#define ROPEFALL_QUEST_SIGNALS(X) \
  X(OnUpdateDailyQuest)           \
  X(OnKillEnemy, QuestValue)      \
  X(OnGetBall, QuestValue)        \
  X(OnUpgradeTimes, QuestValue)   \
  X(OnHealHp, QuestValue)         \
  X(OnClearWaves, QuestValue)     \
  X(OnDealDamage, QuestValue)     \
  X(OnKillBoss, QuestValue)

// The signals are not split by currency: where a PlayerCurrencyType is passed, a listener hears
// every currency dispatched and must compare that argument itself. OnFlashUpdate carries nothing
// to compare.
#define ROPEFALL_CURRENCY_SIGNALS(X)        \
  X(OnUpdateCount, PlayerCurrencyType, int) \
  X(OnUpdateView, PlayerCurrencyType)       \
  X(OnFlashUpdate)                          \
  X(OnEndUpdateView, PlayerCurrencyType)

// A list of one still goes through the same expansions, so another signal needs only another X
// entry.
#define ROPEFALL_ADS_SIGNALS(X) X(ON_WATCH_ADS)

// X(OnLevelUp, int) becomes TypedSignal<int> OnLevelUp; and an entry with no types, such as
// X(OnBeginPuzzle), becomes TypedSignal<> OnBeginPuzzle;
#define ROPEFALL_SIGNAL_FIELD(name, ...) TypedSignal<__VA_ARGS__> name;
// Ignores its arguments and adds one per entry: the eight puzzle entries expand to 0 followed by
// eight +1 terms, giving 8 at compile time.
#define ROPEFALL_SIGNAL_COUNT(name, ...) +1

// Has only static accessors, nested group types and constants, so no GameSignal object is needed.
class GameSignal {
 public:
  // The fields appear in list order. TypedSignal cannot be copied, so neither can a group: keep
  // the accessor's result as a reference.
  struct PuzzleSignals {
    ROPEFALL_PUZZLE_SIGNALS(ROPEFALL_SIGNAL_FIELD)
    static constexpr int kCount = 0 ROPEFALL_PUZZLE_SIGNALS(ROPEFALL_SIGNAL_COUNT);
    // Removes the listeners, both permanent and one-shot, but leaves the signals in place and
    // ready for new ones.
    void Clear();
  };
  struct BattleSignals {
    ROPEFALL_BATTLE_SIGNALS(ROPEFALL_SIGNAL_FIELD)
    static constexpr int kCount = 0 ROPEFALL_BATTLE_SIGNALS(ROPEFALL_SIGNAL_COUNT);
    void Clear();
  };
  struct SpellSignals {
    ROPEFALL_SPELL_SIGNALS(ROPEFALL_SIGNAL_FIELD)
    static constexpr int kCount = 0 ROPEFALL_SPELL_SIGNALS(ROPEFALL_SIGNAL_COUNT);
    void Clear();
  };
  struct UISignals {
    ROPEFALL_UI_SIGNALS(ROPEFALL_SIGNAL_FIELD)
    static constexpr int kCount = 0 ROPEFALL_UI_SIGNALS(ROPEFALL_SIGNAL_COUNT);
    void Clear();
  };
  struct QuestSignals {
    ROPEFALL_QUEST_SIGNALS(ROPEFALL_SIGNAL_FIELD)
    static constexpr int kCount = 0 ROPEFALL_QUEST_SIGNALS(ROPEFALL_SIGNAL_COUNT);
    void Clear();
  };
  struct CurrencySignals {
    ROPEFALL_CURRENCY_SIGNALS(ROPEFALL_SIGNAL_FIELD)
    static constexpr int kCount = 0 ROPEFALL_CURRENCY_SIGNALS(ROPEFALL_SIGNAL_COUNT);
    void Clear();
  };
  struct AdsSignals {
    ROPEFALL_ADS_SIGNALS(ROPEFALL_SIGNAL_FIELD)
    static constexpr int kCount = 0 ROPEFALL_ADS_SIGNALS(ROPEFALL_SIGNAL_COUNT);
    void Clear();
  };

  // The first call to an accessor also registers that group's reset hook, so a group never used
  // has nothing to clear.
  static PuzzleSignals& Puzzle();
  static BattleSignals& Battle();
  static SpellSignals& Spell();
  static UISignals& UI();
  static QuestSignals& Quest();
  static CurrencySignals& Currency();
  static AdsSignals& Ads();

  // Adds up as 8 + 18 + 2 + 36 + 8 + 4 + 1 = 77. A new group must be added to this sum by hand; a
  // new signal in an existing list is counted by itself.
  static constexpr int kSignalCount =
      PuzzleSignals::kCount + BattleSignals::kCount + SpellSignals::kCount + UISignals::kCount +
      QuestSignals::kCount + CurrencySignals::kCount + AdsSignals::kCount;
};

#undef ROPEFALL_SIGNAL_FIELD
#undef ROPEFALL_SIGNAL_COUNT

}  // namespace ropefall
