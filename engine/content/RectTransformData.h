#pragma once
// The "rectTransform" block of a prefab node, kept as plain data on the object until the canvas
// toolkit registers its own component for it (Prefab::SetRectTransformComponent). Anchors and
// pivot are normalised to the parent's rectangle; positions and sizes are in canvas units.

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransformData : public Component {
 public:
  RectTransformData() = default;
  RectTransformData(const RectTransformData& other) = default;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 offsetMin{0, 0};
  Vec2 offsetMax{0, 0};

  static void Reflect(TypeBuilder<RectTransformData>& t) {
    t.Field("anchorMin", &RectTransformData::anchorMin);
    t.Field("anchorMax", &RectTransformData::anchorMax);
    t.Field("pivot", &RectTransformData::pivot);
    t.Field("anchoredPosition", &RectTransformData::anchoredPosition);
    t.Field("sizeDelta", &RectTransformData::sizeDelta);
    t.Field("offsetMin", &RectTransformData::offsetMin);
    t.Field("offsetMax", &RectTransformData::offsetMax);
  }
};

}  // namespace eng
