#pragma once
// A coloured bar of a puzzle map; it takes the chapter's colour.

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
}

namespace ropefall {

class LineBarPuzzle : public eng::Behaviour {
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  LineBarPuzzle() = default;
  LineBarPuzzle(const LineBarPuzzle& other) = default;

  void UpdateColor(eng::Color color);

  static void Reflect(eng::TypeBuilder<LineBarPuzzle>& t);
};

}  // namespace ropefall
