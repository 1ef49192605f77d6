/*
 * Small setters for canvas objects that test their target first and then write through the
 * engine's own accessors. Helpers that change one part of a position, size, offset or colour read
 * the current value, replace that part and write the whole back, so the other parts survive. The
 * pool, turning and pop-in helpers only fetch the Transform and hand over to the Transform
 * overloads of the same name.
 */
#include "foundation/extension/GameExtensionCanvas.h"

#include <algorithm>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall::GameExtension {
namespace {
// Null is tested first, so IsAlive is not called through a null pointer.
bool Alive(const eng::Object* o) { return o && o->IsAlive(); }
}  // namespace

void SetAnchor(eng::Image* image, eng::Vec2 position) {
  if (!Alive(image)) return;
  if (eng::RectTransform* rect = image->GetRectTransform()) rect->SetAnchoredPosition(position);
}

void ChangeAnchorX(eng::RectTransform* rect, float x) {
  if (!Alive(rect)) return;
  rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void ChangeAnchorY(eng::RectTransform* rect, float y) {
  if (!Alive(rect)) return;
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void ChangeSizeX(eng::RectTransform* rect, float x) {
  if (!Alive(rect)) return;
  rect->SetSizeDelta({x, rect->SizeDelta().y});
}

void ChangeSizeY(eng::RectTransform* rect, float y) {
  if (!Alive(rect)) return;
  rect->SetSizeDelta({rect->SizeDelta().x, y});
}

void SetLeft(eng::RectTransform* rect, float left) {
  if (!Alive(rect)) return;
  rect->SetOffsetMin({left, rect->OffsetMin().y});
}

void SetRight(eng::RectTransform* rect, float right) {
  if (!Alive(rect)) return;
  rect->SetOffsetMax({-right, rect->OffsetMax().y});
}

void ChangeAlpha(eng::Graphic* graphic, float a) {
  if (!Alive(graphic)) return;
  eng::Color c = graphic->GetColor();
  c.a = a;
  graphic->SetColor(c);
}

void ChangeAlpha(eng::Material* material, float a) {
  if (!material) return;
  eng::Color c = material->GetColor();
  c.a = a;
  material->SetColor(c);
}

void ChangeAlpha(eng::CanvasGroup* group, float a) {
  if (Alive(group)) group->SetAlpha(a);
}

void SetScaleByViewSize(eng::Image* image, const std::string& spriteId, float viewSize) {
  if (!Alive(image)) return;
  // Activation comes before the size test, so the image is shown even when the sprite has no
  // usable size and the scale stays as it was.
  image->GetGameObject()->SetActive(true);
  image->SetSprite(spriteId);
  image->SetNativeSize();
  const eng::Sprite* sprite = image->GetSprite();
  const int side = sprite ? std::max(sprite->Width(), sprite->Height()) : 0;
  // A missing sprite counts as side 0, and leaving here keeps the division below from dividing by
  // zero.
  if (side <= 0) return;
  // A 200 x 100 sprite with a viewSize of 50 gets the scale 0.25 and so shows as 50 x 25.
  const float scale = viewSize / static_cast<float>(side);
  image->GetTransform()->SetLocalScale({scale, scale, scale});
}

void DeSpawnAllChild(eng::RectTransform* container) {
  if (Alive(container)) DeSpawnAllChild(container->GetTransform());
}

void DetachAndReSpawnChild(eng::RectTransform* container, const eng::Behaviour* childTemplate,
                           int count) {
  if (Alive(container)) DetachAndReSpawnChild(container->GetTransform(), childTemplate, count);
}

void RotateTarget(eng::RectTransform* rect, const eng::Transform* target, float speed) {
  if (Alive(rect)) RotateTarget(rect->GetTransform(), target, speed);
}

eng::Sequence ShowButton(eng::Button* button) {
  if (!Alive(button)) return eng::Sequence();
  return ShowButton(button->GetTransform());
}

}  // namespace ropefall::GameExtension
