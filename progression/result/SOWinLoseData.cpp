/*
 * Lists the reflected fields of the chapter key table and finds the row for a chapter by a linear
 * search.
 */
#include "progression/result/SOWinLoseData.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void KeyStatConfigs::Reflect(eng::TypeBuilder<KeyStatConfigs>& t) {
  t.Field("chapterStart", &KeyStatConfigs::chapterStart);
  t.Field("chapterEnd", &KeyStatConfigs::chapterEnd);
  t.Field("amountKeySilver", &KeyStatConfigs::amountKeySilver);
  t.Field("amountKeyGolden", &KeyStatConfigs::amountKeyGolden);
}

void SOWinLoseData::Reflect(eng::TypeBuilder<SOWinLoseData>& t) {
  t.Field("KeyStatConfigs", &SOWinLoseData::KeyStatConfigs);
}

// With rows 1-5 and 5-10, chapter 5 gets the first row. The pointer refers into this asset's
// vector.
const KeyStatConfigs* SOWinLoseData::GetKeyStatConfig(int chapter) const {
  // The full qualification is needed because the member KeyStatConfigs hides the struct of the
  // same name.
  for (const ::ropefall::KeyStatConfigs& row : KeyStatConfigs)
    if (row.chapterStart <= chapter && chapter <= row.chapterEnd) return &row;
  return nullptr;
}

ENG_REGISTER_TYPE(SOWinLoseData);

}  // namespace ropefall
