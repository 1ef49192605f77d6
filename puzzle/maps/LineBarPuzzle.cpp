/*
 * Passes a colour straight to its sprite; without a sprite the call does nothing and the colour is
 * not kept for later.
 */
#include "puzzle/maps/LineBarPuzzle.h"

#include "engine/content/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace ropefall {

void LineBarPuzzle::UpdateColor(eng::Color color) {
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetColor(color);
}

void LineBarPuzzle::Reflect(eng::TypeBuilder<LineBarPuzzle>& t) {
  t.Field("spriteRenderer", &LineBarPuzzle::spriteRenderer);
}

ENG_REGISTER_TYPE(LineBarPuzzle);

}  // namespace ropefall
