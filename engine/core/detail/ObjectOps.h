#pragma once
// Engine-internal operations on the object tree: activation walks, destruction, registry.

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Component;
class Behaviour;
class Scene;

struct CloneBuilder;

struct ObjectOps {
  // `go` has just become active in the hierarchy: Awake/OnEnable down the tree.
  static void ActivateTree(GameObject* go);
  // `go` has just stopped being active in the hierarchy: OnDisable down the tree.
  static void DeactivateTree(GameObject* go);
  static void MarkTreeDestroyed(GameObject* go);
  // Runs OnDisable/OnDestroy of the tree, unlinks it from its parent or scene and frees it.
  static void FinishDestroy(GameObject* go);
  static void FinishDestroy(Component* component);
  static void SetSceneRecursive(GameObject* go, Scene* scene);
  // Moves ownership of `go` to the end of `newParent`'s children (or of `scene`'s roots).
  static void Relink(GameObject* go, GameObject* newParent, Scene* scene);
  static std::unique_ptr<GameObject> Unlink(GameObject* go);
  static void AwakeAndEnable(Behaviour* b);
  static void DisableAndDestroyCallbacks(GameObject* go);
  // Stops the behaviour's routines and runs OnDisable when it was enabled.
  static void StopAndDisable(Behaviour* b);
  static void CallOnDestroy(Behaviour* b);
};

namespace detail {
// Queue of objects and components whose destruction was asked; drained at the end of a frame.
void QueueDestroy(const std::shared_ptr<ObjectControl>& control);
void DrainDestroyQueue();
bool DestroyQueueEmpty();
}  // namespace detail

}  // namespace eng
