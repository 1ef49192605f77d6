#include "battle/front/BattleFront.h"

#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
IBattleFront*& Slot() {
  static IBattleFront* installed = [] {
    StaticRegistry::Register("BattleFront", [] { Slot() = nullptr; });
    return static_cast<IBattleFront*>(nullptr);
  }();
  return installed;
}
}  // namespace

IBattleFront* BattleFront::Current() { return Slot(); }

void BattleFront::Install(IBattleFront* battle) { Slot() = battle; }

BattleModeType BattleFront::CurrentModeType() {
  IBattleFront* battle = Current();
  return battle ? battle->CurrentModeType() : BattleModeType::None;
}

}  // namespace ropefall
