/*
 * Hands its text to the puzzle controller on each enable. If no controller exists at that moment
 * nothing is registered, and it tries again only at the next enable.
 */
#include "puzzle/maps/GetTextBallPuzzle.h"

#include "engine/content/Reflection.h"
#include "engine/render/TextRenderer.h"
#include "puzzle/controller/GamePuzzleController.h"

namespace ropefall {

void GetTextBallPuzzle::OnEnable() {
  if (GamePuzzleController* puzzle = GamePuzzleController::Existing())
    puzzle->GetTextCountBallCollect(countBall.Get());
}

void GetTextBallPuzzle::Reflect(eng::TypeBuilder<GetTextBallPuzzle>& t) {
  t.Field("countBall", &GetTextBallPuzzle::countBall);
}

ENG_REGISTER_TYPE(GetTextBallPuzzle);

}  // namespace ropefall
