#pragma once
// Counters that toolkit setters move, so a canvas can tell at a glance that nothing it draws was
// touched since it last built its frame. Values the layout pass drives itself do not move them:
// they follow from what was hashed already.
//
// A setter of a component on an object marks that object's top ancestor, so a canvas under
// another root (the curtain, an overlay) does not build again for it; a change that belongs to
// no object (a shared material, a canvas's own settings) is seen by every canvas.

#include <cstdint>

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace eng::detail {

void MarkUiChanged();
// `where` may be null or not on an object yet: every canvas is then told.
void MarkUiChanged(const Component* where);
// Moves with every change anywhere.
uint64_t UiVersion();
// Moves with the changes under `root` (a top ancestor) and with those seen by every canvas.
uint64_t RootVersion(const GameObject* root);
// The object's top ancestor.
const GameObject* TopAncestor(const GameObject* go);

}  // namespace eng::detail
