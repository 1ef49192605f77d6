/*
 * Holds the avatars and the experience curve and owns the profile record, which is loaded at its
 * first request. PlayerPersonal asks the curve what each level costs, and the current avatar is
 * looked up by the id in that record.
 */
#include "data/profile/SOPersonalData.h"

#include <cmath>
#include <limits>

#include "engine/content/Reflection.h"

namespace ropefall {

void SOPersonalData::Reflect(eng::TypeBuilder<SOPersonalData>& t) {
  t.Field("lstSpriteAvt", &SOPersonalData::lstSpriteAvt).MinCount(1);
  t.Field("ExpBase", &SOPersonalData::ExpBase);
  t.Field("P", &SOPersonalData::P);
  t.Field("a", &SOPersonalData::a);
}

void SOPersonalData::OnLoaded(std::vector<std::string>& problems) {
  // Written as a negated test so that a value that is not a number is reported too.
  if (!(P > 0)) problems.push_back("P: the curve's scale must be above 0");
  if (GetExpForLevel(0) < 1) problems.push_back("P: the first level needs at least 1 experience");
}

PlayerPersonal& SOPersonalData::PlayerPersonal() {
  if (!_playerPersonal)
    _playerPersonal =
        std::make_unique<::ropefall::PlayerPersonal>(::ropefall::PlayerPersonal::Create());
  return *_playerPersonal;
}

int SOPersonalData::GetExpForLevel(int level) const { return GetExpForLevel(level, P, a); }

int SOPersonalData::GetExpForLevel(int level, float P, float a) {
  const int n = level + 1;
  const int k = n / 5;
  // The exponent grows by 0.1 at every fifth n. With P 3.8 and a 1.0, level 3 needs 3.8 x 4 = 15,
  // and level 4 needs 3.8 x 5^1.1 = 22.
  const float need = P * powf(static_cast<float>(n), a + static_cast<float>(k) * 0.1f);
  // A curve beyond any int is no level a player can pay for.
  if (!(need < 2147483647.f)) return std::numeric_limits<int>::max();
  // Converting a float outside the int range is undefined, so both ends are cut off before the
  // cast.
  if (need <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(need);
}

const std::string* SOPersonalData::GetAvt(int id) const {
  if (id < 0 || id >= static_cast<int>(lstSpriteAvt.size())) return nullptr;
  return &lstSpriteAvt[static_cast<size_t>(id)];
}

const std::string* SOPersonalData::GetCurrentAvt() { return GetAvt(PlayerPersonal().currentIdAvt); }

ENG_REGISTER_TYPE(SOPersonalData);

}  // namespace ropefall
