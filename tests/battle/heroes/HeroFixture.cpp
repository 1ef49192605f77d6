/*
 * Runs one unit's action to its reported end and reads a unit's health; the first frame is stepped
 * on construction, before a test can spawn anything.
 */
#include "tests/battle/heroes/HeroFixture.h"

#include "battle/modes/TurnLoop.h"

namespace test {

HeroFixture::HeroFixture() { f.h.Step(); }

bool HeroFixture::Act(ropefall::BaseCharacter* hero, double seconds) {
  // Taken before TurnAttack, so a report sent within that call counts and those of earlier actions
  // do not.
  const size_t before = attacked.Count();
  ropefall::TurnLoop::UpdateTargetHeroInBattle(*f.mode);
  hero->TurnAttack();
  // The cast drops the fraction, so one frame is added to cover the whole of `seconds`.
  const int frames = static_cast<int>(seconds / f.h.Dt()) + 1;
  return f.h.StepUntil([&] { return attacked.Count() > before; }, frames);
}

float HeroFixture::Hp(const ropefall::BaseCharacter* unit) {
  return const_cast<ropefall::BaseCharacter*>(unit)
      ->characterStats[ropefall::CharacterStatType::Hp]
      .currentValue;
}

}  // namespace test
