/*
 * Looks up a stat's icon, name and unit, then writes both values as one text. The unit is the
 * suffix and also picks the number format; with no table or entry it stays empty, which means one
 * decimal and no suffix.
 */
#include "progression/pause/StatViewInBattle.h"

#include "data/stats/SOStatHeroBattle.h"
#include "engine/content/Reflection.h"
#include "foundation/format/NumberFormatter.h"

namespace ropefall {

std::string StatViewInBattle::ValuesText(float a, float b, const std::string& unit) {
  const bool percent = unit == "%";
  const int decimals = percent ? 2 : 1;
  if (percent) {
    a *= 100;
    b *= 100;
  }
  const std::string first = NumberFormatter::FormatNumber(a, decimals) + unit;
  // With unit "%", 0.1 and 0.15 become 10 and 15 and get the arrow. Equal or lowered values show
  // the base alone, so 50 against 40 reads as 50.
  if (a >= b) return first;
  return first + " <sprite index=0> <color=#00FF00> " + NumberFormatter::FormatNumber(b, decimals) +
         " " + unit + "</color>";
}

void StatViewInBattle::ShowView(CharacterStatType statType, float initValue, float currentValue) {
  std::string unit;
  if (SOStatHeroBattle* names = SOStatHeroBattle::Instance())
    if (const StatName* name = names->GetStatName(statType)) {
      if (eng::Image* i = iconImg.Get()) i->SetSprite(name->iconStat);
      if (eng::Text* t = nameStatTxt.Get()) t->SetText(name->urNameStat);
      unit = name->unitStat;
    }
  if (eng::Text* t = valuesStatTxt.Get()) t->SetText(ValuesText(initValue, currentValue, unit));
}

void StatViewInBattle::Reflect(eng::TypeBuilder<StatViewInBattle>& t) {
  t.Field("iconImg", &StatViewInBattle::iconImg);
  t.Field("nameStatTxt", &StatViewInBattle::nameStatTxt);
  t.Field("valuesStatTxt", &StatViewInBattle::valuesStatTxt).Required();
}

ENG_REGISTER_TYPE(StatViewInBattle);

}  // namespace ropefall
