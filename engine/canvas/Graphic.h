#pragma once
// Base of everything a canvas draws (Image, RawImage, Text): a colour, whether it takes
// pointer hits, and an optional material. The canvas asks each active and enabled graphic in
// hierarchy order to put what it draws into the frame being built; hits are tested in the
// reverse of that order.

#include <memory>

#include "engine/canvas/Material.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;
namespace detail {
class GraphicBuilder;
}

class Graphic : public Behaviour {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color);
  // False lets pointers through to whatever lies below.
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value);

  // Null draws without one. The material is shared with every other user of the asset.
  Material* GetMaterial() const { return _material.Get(); }
  void SetMaterial(std::shared_ptr<Material> material);
  const std::string& MaterialId() const { return _material.Id(); }
  void SetMaterialId(std::string id);

  RectTransform* GetRectTransform() const;

  // A tint over the colour that controls use to show their state; it leaves GetColor() alone.
  Color TransitionTint() const { return _tint; }
  void SetTransitionTint(Color tint);

  // Engine side: puts what it draws this frame into `out`.
  virtual void Populate(detail::GraphicBuilder& out) = 0;
  // Engine side: whether a point of its rectangle (its own space) takes the hit; the rectangle,
  // clips and canvas groups are tested before.
  virtual bool HitsLocalPoint(Vec2 local, const Rect& rect) const;

  static void Reflect(TypeBuilder<Graphic>& t);

 protected:
  Graphic() = default;
  Graphic(const Graphic& other) = default;
  // Every setter that changes what is drawn calls it.
  void MarkChanged() const;

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget = true;
  AssetRef<Material> _material;
};

}  // namespace eng
