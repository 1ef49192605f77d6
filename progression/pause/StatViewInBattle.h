#pragma once
// One stat row of the pause popup: the stat's icon and name, its base value and, when the
// battle raised it, an arrow and the raised value in green. Percent stats (unit "%") show
// fractions times 100 with two decimals, the others one decimal.

#include <string>

#include "data/types/GameEnums.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace ropefall {

class StatViewInBattle : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> iconImg;
  eng::Ref<eng::Text> nameStatTxt;
  eng::Ref<eng::Text> valuesStatTxt;

  // The values text for a base value `a`, a live value `b` and the stat's unit.
  static std::string ValuesText(float a, float b, const std::string& unit);

  void ShowView(CharacterStatType statType, float initValue, float currentValue);

  static void Reflect(eng::TypeBuilder<StatViewInBattle>& t);
};

}  // namespace ropefall
