/*
 * Implements the object tree: creation, activation, reparenting, destruction, cloning and finding.
 * A parent owns its children and a scene owns its roots, so moving or freeing an object means
 * taking its unique_ptr out of one of those lists. _activeSelf is what was asked for, while
 * _activated records that the activation walk has reached the object; SyncActivation brings the
 * second in line with the first and fires the callbacks. Destroy only marks and queues, and
 * DrainDestroyQueue later runs the callbacks and frees. Callbacks may change the tree at nearly
 * any point, so the walks use indices and check their state again after each call.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/ObjectOps.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

// --- construction ---------------------------------------------------------------------------

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  // Each object made here has its Transform as first component. The clone function is set by hand
  // because this path does not go through AddComponentInternal.
  auto t = std::make_unique<Transform>();
  _transform = t.get();
  t->_gameObject = this;
  t->_clone = &detail::CloneComponent<Transform>;
  _components.push_back(std::move(t));
}

// Copies only the object's own settings. CloneTree must add the Transform, the other components
// and the children before the copy can be used.
GameObject::GameObject(const GameObject& other)
    : Object(other), _tag(other._tag), _layer(other._layer), _activeSelf(other._activeSelf) {}

// Runs no OnDisable or OnDestroy itself; FinishDestroy calls those before it lets the tree go.
// Popping from the back leaves the Transform, added first, for last.
GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  _children.clear();
  while (!_components.empty()) _components.pop_back();
}

// The returned pointer is borrowed: the parent's child list or the scene's root list owns the new
// object.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
  // Under a parent whose activation is still to come, the walk under way reaches it.
  go->_activated = parentObject ? parentObject->_activated : true;
  if (parentObject) {
    go->_parent = parentObject;
    go->_scene = parentObject->_scene;
    parentObject->_children.push_back(std::move(owned));
  } else {
    Scene* scene = Engine::Get().Scenes().GetActiveScene();
    // A root needs a scene to own it, so one is made when none is active.
    if (!scene) scene = Engine::Get().Scenes().CreateScene("Untitled");
    go->_scene = scene;
    scene->_roots.push_back(std::move(owned));
  }
  return go;
}

int GameObject::SiblingIndex() const {
  const auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
  if (!list) return 0;
  // The stored index is only a hint, checked against the list before use. If A leaves A, B, C,
  // then C's stored 2 is past the end, the loop below numbers B 0 and C 1, and B's next query is
  // answered right here.
  if (_siblingIndex < list->size() && (*list)[_siblingIndex].get() == this)
    return static_cast<int>(_siblingIndex);
  // A sibling moved or left: number them all again, once for the lot.
  size_t found = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    (*list)[i]->_siblingIndex = i;
    if ((*list)[i].get() == this) found = i;
  }
  return static_cast<int>(found);
}

// Answers from the flags as they stand now. _activated may differ while a walk is under way, since
// it turns only when the walk reaches the object.
bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* go = this; go; go = go->_parent)
    if (!go->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  // On a destroyed object the flag is only recorded and no callbacks run.
  if (_activeSelf == value || !IsAlive()) {
    _activeSelf = value;
    return;
  }
  _activeSelf = value;
  ObjectOps::SyncActivation(this);
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  // During an activation walk the object already counts as activated, so a component added by a
  // callback wakes here, and the walk then finds nothing left to do for it. On an object not yet
  // activated, it waits for ActivateTree.
  if (raw->_isBehaviour && IsAlive() && _activated)
    ObjectOps::AwakeAndEnable(static_cast<Behaviour*>(raw));
  return raw;
}

// --- activation -----------------------------------------------------------------------------

void ObjectOps::AwakeAndEnable(Behaviour* b) {
  GameObject* go = b->GetGameObject();
  if (!b->IsAlive() || !go->_activated) return;
  if (!b->_awoken) {
    // Set before the call, so an Awake that turns the behaviour off and on again re-enters without
    // a second Awake. OnEnable then runs inside Awake, and the check below skips it.
    b->_awoken = true;
    b->Awake();
  }
  // Everything is tested again because Awake may have disabled or destroyed the behaviour or
  // switched its object off.
  if (b->_enabled && !b->_enableCalled && b->IsAlive() && go->_activated) {
    b->SetEnableCalled(true);
    b->OnEnable();
  }
}

// The parent must have been activated first, which keeps the order top down. A child asked too
// early is left to its parent's walk.
bool ObjectOps::WantsActivation(const GameObject* go) {
  return !go->_activated && go->IsAlive() && go->ActiveInHierarchy() &&
         (!go->_parent || go->_parent->_activated);
}

// Unlike activation this does not ask IsAlive, so an object marked destroyed but not yet freed
// still gets its OnDisable when a parent is switched off.
bool ObjectOps::WantsDeactivation(const GameObject* go) {
  return go->_activated && !go->ActiveInHierarchy();
}

void ObjectOps::SyncActivation(GameObject* go) {
  if (WantsActivation(go))
    ActivateTree(go);
  else if (WantsDeactivation(go))
    DeactivateTree(go);
}

void ObjectOps::ActivateTree(GameObject* go) {
  // Set before the callbacks, so a SetActive(false) made by one of them sees an activated object
  // and starts the deactivation walk at once.
  go->_activated = true;
  for (size_t i = 0; i < go->_components.size(); ++i) {
    if (!go->_activated || !go->IsAlive()) return;  // switched off or destroyed by a callback
    Component* c = go->_components[i].get();
    if (c->_isBehaviour) AwakeAndEnable(static_cast<Behaviour*>(c));
  }
  SettleChildren(go, true);
}

void ObjectOps::DeactivateTree(GameObject* go) {
  go->_activated = false;
  for (size_t i = 0; i < go->_components.size(); ++i) {
    if (go->_activated) return;  // switched on again by a callback
    Component* c = go->_components[i].get();
    if (c->_isBehaviour) StopAndDisable(static_cast<Behaviour*>(c));
  }
  SettleChildren(go, false);
}

void ObjectOps::SettleChildren(GameObject* go, bool activating) {
  // A callback may have turned the object the other way, and that opposite walk has then dealt
  // with the children, so this one stops. A deactivation goes on even if the object was destroyed.
  auto stillWalking = [go, activating] {
    return go->_activated == activating && (!activating || go->IsAlive());
  };
  auto wants = [activating](const GameObject* child) {
    return activating ? WantsActivation(child) : WantsDeactivation(child);
  };
  auto settle = [activating](GameObject* child) {
    activating ? ActivateTree(child) : DeactivateTree(child);
  };
  // The children as they were when the walk began; a callback may free one meanwhile.
  std::vector<std::shared_ptr<detail::ObjectControl>> order;
  order.reserve(go->_children.size());
  for (auto& child : go->_children) order.push_back(child->Control());
  for (auto& control : order) {
    if (!stillWalking()) return;
    auto* child = static_cast<GameObject*>(control->ptr);
    // The control block outlives its object, so a freed child reads null here. One that moved to
    // another parent is no longer this walk's concern.
    if (child && child->_parent == go && wants(child)) settle(child);
  }
  // Children that callbacks moved in, or moved to a place the walk had passed.
  for (bool again = true; again;) {
    again = false;
    // Scans until a whole pass settles nothing. If a callback moves a child in at index 0 while i
    // is 3, this pass misses it and the next one finds it.
    for (size_t i = 0; i < go->_children.size(); ++i) {
      if (!stillWalking()) return;
      GameObject* child = go->_children[i].get();
      if (wants(child)) {
        settle(child);
        again = true;
      }
    }
  }
}

void ObjectOps::StopAndDisable(Behaviour* b) {
  // This path serves deactivation and destruction. SetEnabled(false) does not come through here
  // and leaves the behaviour's routines running.
  if (auto* engine = Engine::Current()) engine->GetRoutines().StopAllOwnedBy(b);
  if (b->_enableCalled) {
    b->SetEnableCalled(false);
    b->OnDisable();
  }
}

void ObjectOps::CallOnDestroy(Behaviour* b) {
  // A behaviour that never awoke gets no OnDestroy, and the second flag keeps one that did from
  // getting it twice.
  if (b->_awoken && !b->_destroyCalled) {
    b->_destroyCalled = true;
    b->OnDestroy();
  }
}

// --- hierarchy ------------------------------------------------------------------------------

void ObjectOps::SetSceneRecursive(GameObject* go, Scene* scene) {
  // Each object stores its own scene pointer, so a move to another scene has to visit the whole
  // subtree.
  go->_scene = scene;
  for (auto& child : go->_children) SetSceneRecursive(child.get(), scene);
}

// Hands ownership to the caller; dropping the result frees the whole tree. Returns null when the
// object is in no list. The parent is cleared but the scene pointer stays, so a caller that keeps
// the object must set it anew.
std::unique_ptr<GameObject> ObjectOps::Unlink(GameObject* go) {
  auto* list = go->_parent ? &go->_parent->_children : (go->_scene ? &go->_scene->_roots : nullptr);
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [go](const auto& p) { return p.get() == go; });
  if (it == list->end()) return nullptr;
  auto owned = std::move(*it);
  list->erase(it);
  ++ShiftVersion();
  go->_parent = nullptr;
  return owned;
}

uint64_t& ObjectOps::HierarchyVersion() {
  static uint64_t version = 0;
  return version;
}

// Goes up when Unlink or the destruction of a component erases a list entry and those behind it
// move down a place.
uint64_t& ObjectOps::ShiftVersion() {
  static uint64_t version = 0;
  return version;
}

// Appends the object to the end of its new list and does not settle activation, so a move that
// changes whether it is active needs SyncActivation afterwards. With neither parent nor scene,
// nothing takes ownership and the tree is freed on return.
void ObjectOps::Relink(GameObject* go, GameObject* newParent, Scene* scene) {
  auto owned = Unlink(go);
  if (!owned) return;
  ++HierarchyVersion();
  go->_parent = newParent;
  SetSceneRecursive(go, scene);
  if (newParent)
    newParent->_children.push_back(std::move(owned));
  else if (scene)
    scene->_roots.push_back(std::move(owned));
}

// --- destruction ----------------------------------------------------------------------------

namespace {
std::vector<std::shared_ptr<detail::ObjectControl>>& DestroyQueue() {
  static std::vector<std::shared_ptr<detail::ObjectControl>> queue;
  return queue;
}

}  // namespace

// Makes IsAlive false for the whole tree at once, while the memory stays until the tree is freed.
void ObjectOps::MarkTreeDestroyed(GameObject* go) {
  go->MarkDestroyed();
  for (auto& c : go->_components) c->MarkDestroyed();
  for (auto& child : go->_children) MarkTreeDestroyed(child.get());
}

void ObjectOps::DisableAndDestroyCallbacks(GameObject* go) {
  go->_activated = false;  // what its callbacks add to it never wakes
  for (size_t i = 0; i < go->_components.size(); ++i) {
    Component* c = go->_components[i].get();
    if (c->_isBehaviour) StopAndDisable(static_cast<Behaviour*>(c));
  }
  // Children finish completely between the object's own two callbacks. For a parent P with a child
  // C the order is P OnDisable, C OnDisable, C OnDestroy, P OnDestroy.
  for (size_t i = 0; i < go->_children.size(); ++i)
    DisableAndDestroyCallbacks(go->_children[i].get());
  for (size_t i = 0; i < go->_components.size(); ++i) {
    Component* c = go->_components[i].get();
    if (c->_isBehaviour) CallOnDestroy(static_cast<Behaviour*>(c));
  }
}

void ObjectOps::FinishDestroy(GameObject* go) {
  // Needed even after Destroy has marked the tree, since children or components may have been
  // added since. DestroyImmediate arrives here with nothing marked yet.
  MarkTreeDestroyed(go);
  DisableAndDestroyCallbacks(go);
  auto owned = Unlink(go);
  owned.reset();  // frees the tree; every Ref to it now reads null for good
}

void ObjectOps::FinishDestroy(Component* component) {
  GameObject* go = component->GetGameObject();
  component->MarkDestroyed();
  if (component->_isBehaviour) {
    auto* b = static_cast<Behaviour*>(component);
    // The callbacks run while the component is still attached, so they can reach its object and
    // siblings. Its place in the list is looked up only afterwards, because they may have changed
    // the list.
    StopAndDisable(b);
    CallOnDestroy(b);
  }
  if (!go) return;
  auto it = std::find_if(go->_components.begin(), go->_components.end(),
                         [component](const auto& p) { return p.get() == component; });
  if (it != go->_components.end()) {
    go->_components.erase(it);
    ++ShiftVersion();
  }
}

namespace detail {
void QueueDestroy(const std::shared_ptr<ObjectControl>& control) {
  DestroyQueue().push_back(control);
}
bool DestroyQueueEmpty() { return DestroyQueue().empty(); }

void DrainDestroyQueue() {
  // OnDestroy may destroy more; keep going until nothing is left.
  auto& queue = DestroyQueue();
  while (!queue.empty()) {
    // Moving the queue out lets callbacks queue more without disturbing the loop over this batch;
    // the outer loop picks those up.
    auto batch = std::move(queue);
    queue.clear();
    for (auto& control : batch) {
      Object* object = control->ptr;
      if (!object) continue;  // already freed with its parent
      if (auto* go = dynamic_cast<GameObject*>(object))
        ObjectOps::FinishDestroy(go);
      else if (auto* c = dynamic_cast<Component*>(object))
        ObjectOps::FinishDestroy(c);
    }
  }
}
}  // namespace detail

void Destroy(Object* object) {
  // An object already marked, alone or as part of a destroyed tree, is not queued again.
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    ObjectOps::MarkTreeDestroyed(go);
  } else if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::Warning("Destroying a Transform is not allowed; destroy its GameObject (" +
                 t->GetGameObject()->Name() + ")");
    return;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    c->MarkDestroyed();
  }
  detail::QueueDestroy(object->Control());
}

void DestroyImmediate(Object* object) {
  // Tests the pointer and not IsAlive, so an object already waiting in the queue can be freed now;
  // its queue entry then reads null and is skipped.
  if (!object || !object->Control()->ptr) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    ObjectOps::FinishDestroy(go);
  else if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c))
    ObjectOps::FinishDestroy(c);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  // The keep scene takes the object as a root, so it has to leave its parent first. Its own
  // children go along.
  if (object->GetTransform()->Parent()) object->GetTransform()->SetParent(nullptr, true);
  Scene* keep = Engine::Get().Scenes().DontDestroyScene();
  if (object->GetScene() == keep) return;
  ObjectOps::Relink(object, nullptr, keep);
}

// --- instantiation --------------------------------------------------------------------------

namespace {
// Makes the new identities for the whole tree before anything is copied, so a component copied
// early can already be given the identity of one copied later. Destroyed parts are skipped, as in
// CloneTree.
void PrepareControls(const GameObject* go, detail::CloneMap& map) {
  map.controls.emplace(go->Control().get(), std::make_shared<detail::ObjectControl>());
  for (int i = 0; i < go->ComponentCount(); ++i) {
    const Component* c = go->ComponentAt(i);
    if (c->IsAlive())
      map.controls.emplace(c->Control().get(), std::make_shared<detail::ObjectControl>());
  }
  for (int i = 0; i < go->ChildCount(); ++i)
    if (go->ChildAt(i)->IsAlive()) PrepareControls(go->ChildAt(i), map);
}
}  // namespace

struct CloneBuilder {
  static std::unique_ptr<GameObject> CloneTree(const GameObject* original, GameObject* parent) {
    auto clone = std::unique_ptr<GameObject>(new GameObject(*original));
    clone->_parent = parent;
    for (const auto& c : original->_components) {
      if (!c->IsAlive()) continue;
      // Each component carries the function that copies its concrete type; without one it is left
      // out and the rest of the clone goes on.
      std::unique_ptr<Component> copy = c->_clone ? c->_clone(*c) : nullptr;
      if (!copy) {
        Log::Warning("Instantiate: a component of '" + original->Name() +
                     "' cannot be copied and was left out");
        continue;
      }
      copy->_gameObject = clone.get();
      if (auto* t = dynamic_cast<Transform*>(copy.get())) clone->_transform = t;
      clone->_components.push_back(std::move(copy));
    }
    for (const auto& child : original->_children)
      if (child->IsAlive()) clone->_children.push_back(CloneTree(child.get(), clone.get()));
    return clone;
  }

  // The identity a clone takes over from an original; its object is null when the original
  // could not be copied.
  using Identity = std::shared_ptr<detail::ObjectControl>;

  // `find`, when given, is a component of the original tree: `found` receives its clone's identity.
  static GameObject* InstantiateTree(const GameObject* original, Transform* parent,
                                     bool worldPositionStays, const Component* find = nullptr,
                                     Identity* found = nullptr);
  static GameObject* InstantiateAt(const GameObject* original, Vec3 position, float rotation,
                                   Transform* parent, const Component* find = nullptr,
                                   Identity* found = nullptr) {
    if (!original || !original->IsAlive()) return nullptr;
    // Place the clone before it comes alive, so Awake/OnEnable see their final position.
    auto* source = const_cast<GameObject*>(original);
    const bool wasActive = source->_activeSelf;
    // InstantiateTree copies this flag, so the clone arrives inactive and the SyncActivation at
    // its end wakes nothing. Writing the flag directly, not through SetActive, spares the original
    // any callbacks.
    source->_activeSelf = false;
    GameObject* clone = InstantiateTree(original, parent, true, find, found);
    source->_activeSelf = wasActive;
    if (!clone) return nullptr;
    clone->GetTransform()->SetPosition(position);
    clone->GetTransform()->SetRotation(rotation);
    clone->_activeSelf = wasActive;
    ObjectOps::SyncActivation(clone);
    return clone;
  }
};

GameObject* CloneBuilder::InstantiateTree(const GameObject* original, Transform* parent,
                                          bool worldPositionStays, const Component* find,
                                          Identity* found) {
  if (!original || !original->IsAlive()) return nullptr;
  detail::CloneMap map;
  PrepareControls(original, map);
  if (find && found) {
    auto it = map.controls.find(find->Control().get());
    // Taken before the copying: the identity's pointer is filled only if the component really gets
    // cloned.
    if (it != map.controls.end()) *found = it->second;
  }
  // The outer map is put back afterwards, so an Instantiate made while another clone is being
  // copied does not disturb that one.
  detail::CloneMap* outer = detail::ActiveCloneMap();
  detail::SetActiveCloneMap(&map);
  std::unique_ptr<GameObject> owned = CloneTree(original, nullptr);
  detail::SetActiveCloneMap(outer);

  GameObject* clone = owned.get();
  // Only the root is renamed: cloning Rock gives Rock(Clone), while its children keep their names.
  clone->SetName(original->Name() + "(Clone)");
  const Transform* source = original->GetTransform();
  Vec3 worldPos = source->Position();
  float worldRot = source->Rotation();
  Vec3 worldScale = source->LossyScale();

  GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
  Scene* scene = parentObject ? parentObject->GetScene() : Engine::Get().Scenes().GetActiveScene();
  if (!scene) scene = Engine::Get().Scenes().CreateScene("Untitled");
  clone->_parent = parentObject;
  ObjectOps::SetSceneRecursive(clone, scene);
  if (parentObject)
    parentObject->_children.push_back(std::move(owned));
  else
    scene->_roots.push_back(std::move(owned));

  Transform* t = clone->GetTransform();
  // Under a parent with worldPositionStays false this is skipped, and the clone keeps the
  // original's local values relative to its new parent.
  if (!parentObject || worldPositionStays) {
    // At the root, or asked to: the clone keeps the original's place in the world.
    t->SetPosition(worldPos);
    t->SetRotation(worldRot);
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A parent axis of 0 is
    // divided by 1 instead, which avoids infinities.
    auto safe = [](float v) { return v == 0 ? 1.f : v; };
    t->SetLocalScale(
        {worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)});
  }
  // Comes last, so Awake and OnEnable see the final parent, scene and place.
  ObjectOps::SyncActivation(clone);
  return clone;
}

namespace detail {
Component* InstantiateComponent(const Component* original, Transform* parent,
                                bool worldPositionStays) {
  if (!original || !original->GetGameObject()) return nullptr;
  CloneBuilder::Identity found;
  CloneBuilder::InstantiateTree(original->GetGameObject(), parent, worldPositionStays, original,
                                &found);
  // The whole object is cloned and the matching component returned. The pointer is read after the
  // callbacks, so it is null if the component could not be copied or was freed by one of them.
  return found ? static_cast<Component*>(found->ptr) : nullptr;
}

Component* InstantiateComponent(const Component* original, Vec3 position, float rotation,
                                Transform* parent) {
  if (!original || !original->GetGameObject()) return nullptr;
  CloneBuilder::Identity found;
  CloneBuilder::InstantiateAt(original->GetGameObject(), position, rotation, parent, original,
                              &found);
  return found ? static_cast<Component*>(found->ptr) : nullptr;
}

void VisitObjects(const GameObject* root, bool includeInactive, bool (*visit)(GameObject*, void*),
                  void* context) {
  struct Walker {
    bool includeInactive;
    bool (*visit)(GameObject*, void*);
    void* context;
    // Goes parent first, then children in order. Returning true for a destroyed or inactive object
    // skips its subtree but goes on with its siblings; false from the visitor ends the whole walk.
    bool Walk(GameObject* go) {
      if (!go->IsAlive()) return true;
      if (!includeInactive && !go->ActiveInHierarchy()) return true;
      if (!visit(go, context)) return false;
      for (int i = 0; i < go->ChildCount(); ++i)
        if (!Walk(go->ChildAt(i))) return false;
      return true;
    }
  } walker{includeInactive, visit, context};
  walker.Walk(const_cast<GameObject*>(root));
}

// Visits the loaded scenes in order and the keep scene last, until the visitor returns false.
// Without an engine nothing is visited.
void VisitLoadedRoots(bool (*visit)(GameObject*, void*), void* context) {
  auto* engine = Engine::Current();
  if (!engine) return;
  auto& scenes = engine->Scenes();
  auto visitScene = [&](Scene* s) {
    if (!s || !s->IsLoaded()) return true;
    for (int i = 0; i < s->RootCount(); ++i)
      if (!visit(s->RootAt(i), context)) return false;
    return true;
  };
  for (int i = 0; i < scenes.SceneCount(); ++i)
    if (!visitScene(scenes.GetSceneAt(i))) return;
  visitScene(scenes.DontDestroyScene());
}
}  // namespace detail

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return CloneBuilder::InstantiateTree(original, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation,
                        Transform* parent) {
  return CloneBuilder::InstantiateAt(original, position, rotation, parent);
}

// --- finds ----------------------------------------------------------------------------------

GameObject* FindGameObject(std::string_view name) {
  // Menu/Panel/Title splits into Menu and Panel/Title and is searched as a path. Without a slash,
  // find gives npos, first takes the whole name and the sizes match, so it is a plain name search
  // at any depth.
  std::string_view first = name.substr(0, name.find('/'));
  std::string_view rest =
      first.size() < name.size() ? name.substr(first.size() + 1) : std::string_view{};
  struct Ctx {
    std::string_view first, rest;
    bool path;
    GameObject* found = nullptr;
  } ctx{first, rest, first.size() < name.size()};
  detail::VisitLoadedRoots(
      [](GameObject* root, void* p) {
        auto* c = static_cast<Ctx*>(p);
        if (c->path) {
          // A path starts at a root object.
          if (root->IsAlive() && root->ActiveInHierarchy() && root->Name() == c->first) {
            Transform* t = root->GetTransform()->Find(c->rest);
            if (t && t->GetGameObject()->ActiveInHierarchy()) c->found = t->GetGameObject();
          }
          // When the path does not lead to an active object under this root, the search goes on to
          // the next root of the same name.
          return c->found == nullptr;
        }
        detail::VisitObjects(
            root, false,
            [](GameObject* go, void* q) {
              auto* cc = static_cast<Ctx*>(q);
              if (go->Name() == cc->first) cc->found = go;
              return cc->found == nullptr;
            },
            c);
        return c->found == nullptr;
      },
      &ctx);
  return ctx.found;
}

// Returns the first active object with exactly this tag, searching each root's tree in depth
// before the next root, or null if there is none.
GameObject* FindWithTag(std::string_view tag) {
  struct Ctx {
    std::string_view tag;
    GameObject* found = nullptr;
  } ctx{tag};
  detail::VisitLoadedRoots(
      [](GameObject* root, void* p) {
        detail::VisitObjects(
            root, false,
            [](GameObject* go, void* q) {
              auto* c = static_cast<Ctx*>(q);
              if (go->Tag() == c->tag) c->found = go;
              return c->found == nullptr;
            },
            p);
        return static_cast<Ctx*>(p)->found == nullptr;
      },
      &ctx);
  return ctx.found;
}

}  // namespace eng
