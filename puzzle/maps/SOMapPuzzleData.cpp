/*
 * Looks up map prefabs by position in a list that wraps around at both ends.
 */
#include "puzzle/maps/SOMapPuzzleData.h"

#include "engine/content/Reflection.h"

namespace ropefall {

eng::Prefab* SOMapPuzzleData::GetMapPuzzleInfo() const { return GetMapPuzzleInfo(0); }

eng::Prefab* SOMapPuzzleData::GetMapPuzzleInfo(int index) const {
  const int n = Count();
  if (n == 0) return nullptr;
  // In C++ the remainder keeps the sign of the index: with n = 3, -1 gives -1, then 2, and 4 gives
  // 1, then 4, then 1.
  const int i = ((index % n) + n) % n;
  return mapPuzzleInfos[static_cast<size_t>(i)].Get();
}

void SOMapPuzzleData::Reflect(eng::TypeBuilder<SOMapPuzzleData>& t) {
  t.Field("mapPuzzleInfos", &SOMapPuzzleData::mapPuzzleInfos).MinCount(1);
}

ENG_REGISTER_TYPE(SOMapPuzzleData);

}  // namespace ropefall
