#pragma once
// The label of the balls collected in the current puzzle: registers itself with the puzzle
// controller when enabled.

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class TextRenderer;
}

namespace ropefall {

class GetTextBallPuzzle : public eng::Behaviour {
 public:
  eng::Ref<eng::TextRenderer> countBall;

  GetTextBallPuzzle() = default;
  GetTextBallPuzzle(const GetTextBallPuzzle& other) = default;

  void OnEnable() override;

  static void Reflect(eng::TypeBuilder<GetTextBallPuzzle>& t);
};

}  // namespace ropefall
