#pragma once
// Engine-internal operations on the object tree: activation walks, destruction, registry.

#include <cstdint>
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
  // Brings `go`'s activation in line with its place in the hierarchy after its own flag or its
  // parent changed: activates it when it is active and its parent's activation is done,
  // deactivates it when it is no longer active. Anything else is left to the walk under way.
  static void SyncActivation(GameObject* go);
  // Awake/OnEnable down the tree, then OnDisable likewise. Callbacks may reorder, reparent,
  // destroy or switch objects meanwhile: each child is reached once, in the order the children
  // had when the walk began, then any that callbacks moved in.
  static void ActivateTree(GameObject* go);
  static void DeactivateTree(GameObject* go);
  static void SettleChildren(GameObject* go, bool activating);
  static bool WantsActivation(const GameObject* go);
  static bool WantsDeactivation(const GameObject* go);
  static void MarkTreeDestroyed(GameObject* go);
  // Runs OnDisable/OnDestroy of the tree, unlinks it from its parent or scene and frees it.
  static void FinishDestroy(GameObject* go);
  static void FinishDestroy(Component* component);
  static void SetSceneRecursive(GameObject* go, Scene* scene);
  // Moves ownership of `go` to the end of `newParent`'s children (or of `scene`'s roots).
  static void Relink(GameObject* go, GameObject* newParent, Scene* scene);
  static std::unique_ptr<GameObject> Unlink(GameObject* go);
  // Raised whenever an object moves to another place among the others (a new parent, a new
  // sibling index). Objects added at the end or removed leave the others' order as it was.
  static uint64_t& HierarchyVersion();
  // Raised whenever an object leaves its parent's (or scene's) list or a component leaves its
  // object's: the places of those after it shift down by one, though their order stays.
  static uint64_t& ShiftVersion();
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
