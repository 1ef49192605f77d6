#pragma once
// One parallax layer of the road: a row of equal tiles that wraps around, so a short row makes
// an endless road. A tile that has moved to -size or further left is put back at the right end
// of the row, just behind the tile before it (overlapping it by 0.5 so no seam shows). The row
// only wraps towards negative X: the road always scrolls left.
//
// A scroll moves every tile by the same distance; a tile that wraps during it goes on from its
// new place.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
}

namespace ropefall {

class LoopAbleItem : public eng::Behaviour {
 public:
  static constexpr float kScrollOverlap = 0.5f;
  static constexpr float kShiftOverlap = 0.05f;

  std::vector<eng::Ref<eng::Transform>> items;  // the tiles, left to right as laid out
  float size = 10;                              // width of one tile and the wrap threshold
  float startPoint = -15;                       // local X of the first tile when laid out

  float MinPosToChange() const { return size; }

  // The layer's scroll by `moveDistance` over `moveTime` with `ease`, for the road to join into
  // its own; the tiles wrap before it starts and at every update. Replaces a running one.
  eng::Tween MoveLoop(float moveDistance, float moveTime, eng::Ease ease);
  // Shifts every tile at once, then wraps with the smaller overlap.
  void MoveConstants(float moveDistance);
  // Wraps tile `index` when it is at or beyond -size.
  void WrapTile(size_t index, float overlap);
  void WrapAll(float overlap);
  // Authoring: the children become the tiles, named "<layer>_<n>" and laid out from
  // startPoint, one size apart.
  void SetUp();

  static void Reflect(eng::TypeBuilder<LoopAbleItem>& t);

 private:
  eng::Tween _bgMoveSeq;
};

}  // namespace ropefall
