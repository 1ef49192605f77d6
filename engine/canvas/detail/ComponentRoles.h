#pragma once
// What a component is to the canvas: its rectangle, a graphic, a group, a mask, a part of the
// layout. A component's roles follow from its class alone, so they are worked out once per class:
// the builder and the layout ask them of every component of every object on every build, where
// a chain of casts cost more than the rest of the walk.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng::detail {

enum Role : uint32_t {
  kRectRole = 1u << 0,           // RectTransform
  kGraphicRole = 1u << 1,        // Graphic
  kGroupRole = 1u << 2,          // CanvasGroup
  kRectMaskRole = 1u << 3,       // RectMask
  kCutoutRole = 1u << 4,         // CutoutMask
  kLayoutGroupRole = 1u << 5,    // LayoutGroup
  kFitterRole = 1u << 6,         // ContentSizeFitter
  kLayoutElementRole = 1u << 7,  // LayoutElement
  kLayoutSourceRole = 1u << 8,   // ILayoutSource
  kCanvasRole = 1u << 9,         // Canvas
};

uint32_t RolesOf(const Component& c);

// The first live component of `go` with `role`, as T, the class the role names; with
// `enabled`, the first live and enabled one (T a Behaviour).
template <class T>
T* FirstWithRole(const GameObject& go, uint32_t role, bool enabled) {
  for (int i = 0; i < go.ComponentCount(); ++i) {
    Component* c = go.ComponentAt(i);
    if (!c->IsAlive() || !(RolesOf(*c) & role)) continue;
    if (enabled && !(c->IsBehaviour() && static_cast<Behaviour*>(c)->Enabled())) continue;
    return static_cast<T*>(c);
  }
  return nullptr;
}

}  // namespace eng::detail
