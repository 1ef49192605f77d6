/*
 * Holds the battle token as one counter that both Begin and End raise: a wait scheduled at 3 is
 * stale once End makes it 4.
 */
#include "battle/front/BattleSession.h"

#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
uint64_t& Counter() {
  static uint64_t counter = [] {
    StaticRegistry::Register("BattleSession", [] { Counter() = 0; });
    return uint64_t{0};
  }();
  return counter;
}
}  // namespace

uint64_t BattleSession::Current() { return Counter(); }
void BattleSession::Begin() { ++Counter(); }
void BattleSession::End() { ++Counter(); }

}  // namespace ropefall
