/*
 * Keeps the colour, tint, pointer flag and material that drawn components share, and passes
 * changes to detail::MarkUiChanged through MarkChanged. Setting a colour or tint equal to the
 * present one reports nothing, while the other setters report on each call. Unless a subclass
 * overrides the hit test, the whole rectangle takes the hit.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Material.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace eng {

void Graphic::MarkChanged() const { detail::MarkUiChanged(this); }

void Graphic::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  MarkChanged();
}

void Graphic::SetTransitionTint(Color tint) {
  if (tint == _tint) return;
  _tint = tint;
  MarkChanged();
}

void Graphic::SetRaycastTarget(bool value) {
  _raycastTarget = value;
  MarkChanged();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  // The id is read before the pointer is moved from on the next line; the other way round it would
  // see null and store an empty id. A null material does give an empty id.
  _material = AssetRef<Material>(material ? material->Id() : std::string());
  _material.SetResolved(std::move(material));
  MarkChanged();
}

void Graphic::SetMaterialId(std::string id) {
  _material = AssetRef<Material>(std::move(id));
  MarkChanged();
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitsLocalPoint(Vec2, const Rect&) const { return true; }

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Property("color", &Graphic::GetColor, &Graphic::SetColor);
  t.Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
  t.Field("material", &Graphic::_material);
}

}  // namespace eng
