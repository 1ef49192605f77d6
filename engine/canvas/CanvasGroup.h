#pragma once
// Settings for an object and everything under it: an alpha that multiplies theirs, whether their
// controls take input, and whether they take pointer hits at all. Groups nest: alphas multiply
// and either flag is off when any group above turns it off, unless a group ignores the ones
// above it.

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace eng {

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& other) = default;

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);  // clamped to [0, 1]
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value);
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value);

  // Whether the groups at and above `object` let its controls take input.
  static bool AllowsInteraction(const class GameObject* object);

  static void Reflect(TypeBuilder<CanvasGroup>& t);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace eng
