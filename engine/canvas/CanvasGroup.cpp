/*
 * Stores a group's settings and marks the UI changed when code sets them. AllowsInteraction
 * doesn't wait for a built frame: each call walks from the given object to the root and reads the
 * groups as they stand.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/canvas/detail/ComponentRoles.h"

#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace eng {

void CanvasGroup::SetAlpha(float alpha) {
  alpha = math::Clamp01(alpha);
  // Compared after clamping, so setting 1.5 on a group already at 1 causes no rebuild.
  if (alpha == _alpha) return;
  _alpha = alpha;
  detail::MarkUiChanged(this);
}

void CanvasGroup::SetInteractable(bool value) {
  _interactable = value;
  detail::MarkUiChanged(this);
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
  _blocksRaycasts = value;
  detail::MarkUiChanged(this);
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  _ignoreParentGroups = value;
  detail::MarkUiChanged(this);
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* go = object; go; go = go->ParentObject()) {
    bool stop = false;
    for (int i = 0; i < go->ComponentCount(); ++i) {
      Component* c = go->ComponentAt(i);
      // The cast below is unchecked; this role bit is what vouches for the type.
      if (!c->IsAlive() || !(detail::RolesOf(*c) & detail::kGroupRole)) continue;
      const CanvasGroup* group = static_cast<const CanvasGroup*>(c);
      if (!group->Enabled()) continue;
      if (!group->Interactable()) return false;
      stop = stop || group->IgnoreParentGroups();
    }
    // Tested after the whole object, so a second group beside an ignoring one can still refuse.
    if (stop) break;
  }
  return true;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
  t.Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable);
  t.Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
  t.Property("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups,
             &CanvasGroup::SetIgnoreParentGroups);
}

}  // namespace eng
