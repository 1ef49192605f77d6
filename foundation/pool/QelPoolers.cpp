/*
 * Keeps the clones of each template and lends them out again. Each spawn goes through SpawnClone,
 * which finds or makes the template's pool, reuses an inactive clone if there is one and otherwise
 * instantiates and records a new one. Returning a clone switches it off and parks it under the
 * pool's root, which is what makes it free. The clone lists and the clone index must change
 * together, and activation can run code that re-enters these methods, so the order of steps
 * matters.
 */
#include "foundation/pool/QelPoolers.h"

#include <string>
#include <utility>

#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"

namespace ropefall {

void QelPoolers::Awake() { _cacheTrs = GetTransform(); }

eng::Transform* QelPoolers::CacheTrs() {
  // A pooler found on an inactive object has not run Awake yet.
  if (!_cacheTrs) _cacheTrs = GetTransform();
  return _cacheTrs.Get();
}

eng::GameObject* QelPoolers::Spawn(eng::GameObject* prefab, eng::Transform* parent,
                                   bool worldPositionStays) {
  return SpawnClone(prefab, parent, worldPositionStays, SpawnForm::Plain, {}, 0);
}

eng::GameObject* QelPoolers::Spawn(eng::GameObject* prefab, eng::Vec3 position, float rotation,
                                   eng::Transform* parent, bool worldPositionStays) {
  return SpawnClone(prefab, parent, worldPositionStays, SpawnForm::Placed, position, rotation);
}

// The shared path behind the spawn forms. `form` decides how a clone is placed and, on reuse,
// whether that happens before or after its OnEnable.
eng::GameObject* QelPoolers::SpawnClone(eng::GameObject* prefab, eng::Transform* parent,
                                        bool worldPositionStays, SpawnForm form, eng::Vec3 position,
                                        float rotation) {
  if (!prefab || !prefab->IsAlive()) return nullptr;
  const bool hasParent = parent && parent->IsAlive();
  bool created = false;
  const size_t pool = PoolFor(prefab, created);
  eng::Transform* destination = hasParent ? parent : Root(pool);

  // A pool made by this very call has no clones yet, so the search is skipped.
  if (!created) {
    if (eng::GameObject* clone = TakeFree(pool)) {
      // Raised before activation so that OnEnable already sees the new user's generation.
      ++_cloneIndex[KeyOf(clone)].generation;
      eng::Transform* t = clone->GetTransform();
      // Keeps the world position during the move; the form below then sets the final place, if it
      // sets one.
      t->SetParent(destination, true);
      switch (form) {
        case SpawnForm::Plain:
          // Placed before activation, so OnEnable already sees the final position.
          if (hasParent) t->SetLocalPosition({0, 0, 0});
          clone->SetActive(true);
          break;
        case SpawnForm::Placed:
          t->SetPosition(position);
          t->SetRotation(rotation);
          clone->SetActive(true);
          break;
        case SpawnForm::Typed:
          // Here activation comes first: OnEnable still sees the world place the clone had before,
          // and code relying on the new position must run later.
          clone->SetActive(true);
          if (hasParent) {
            t->SetPosition({0, 0, 0});
            t->SetRotation(0);
          }
          break;
      }
      return clone;
    }
  }

  // Instantiate runs the clone's OnEnable, which may spawn more: indices only from here on.
  eng::GameObject* clone = form == SpawnForm::Placed
                               ? eng::Instantiate(prefab, position, rotation, destination)
                               : eng::Instantiate(prefab, destination, worldPositionStays);
  if (!clone) return nullptr;
  // Replaces the position that Instantiate gave. This runs after OnEnable, unlike the reuse branch
  // above.
  if (form == SpawnForm::Plain && hasParent) clone->GetTransform()->SetLocalPosition({0, 0, 0});
  // A template kept hidden in the scene makes hidden copies: the one handed out is shown.
  if (!clone->ActiveSelf()) clone->SetActive(true);
  // Recorded only now, so a spawn nested in the clone's OnEnable cannot be handed this same clone.
  // That nested spawn may have added a pool and moved the vector's storage, hence the fresh lookup
  // by index.
  _objectPools[pool].clones.emplace_back(clone);
  // Generation 0 equals what SpawnGeneration reports for an unrecorded object, so a delayed return
  // requested during the first OnEnable still matches later.
  _cloneIndex[KeyOf(clone)] = CloneInfo{pool, 0};
  return clone;
}

size_t QelPoolers::PoolFor(eng::GameObject* prefab, bool& created) {
  const Key key = KeyOf(prefab);
  if (auto it = _poolIndex.find(key); it != _poolIndex.end()) {
    created = false;
    return it->second;
  }
  created = true;
  // Pools are appended and never removed, so this index stays valid in _poolIndex and in each
  // CloneInfo.
  const size_t index = _objectPools.size();
  _objectPools.push_back(ClonePool{prefab, {}});
  _poolIndex.emplace(key, index);
  eng::GameObject* root = eng::GameObject::Create(prefab->Name() + _SUFFIX, CacheTrs());
  _parentPools[key] = root->GetTransform();
  return index;
}

eng::Transform* QelPoolers::Root(size_t pool) {
  const ClonePool& entry = _objectPools[pool];
  // The key comes from the stored reference, so the root is found even when the template itself is
  // gone. A root made again after that is named just "_Pool".
  eng::Ref<eng::Transform>& root = _parentPools[entry.prefab.RawControl().get()];
  if (!root) {
    const eng::GameObject* prefab = entry.prefab.Get();
    std::string name = (prefab ? prefab->Name() : std::string()) + _SUFFIX;
    root = eng::GameObject::Create(std::move(name), CacheTrs())->GetTransform();
  }
  return root.Get();
}

// The pointer leads into a vector that grows with each new template; do not keep it across a
// spawn.
const QelPoolers::ClonePool* QelPoolers::FindPool(const eng::GameObject* prefab) const {
  if (!prefab) return nullptr;
  auto it = _poolIndex.find(KeyOf(prefab));
  return it == _poolIndex.end() ? nullptr : &_objectPools[it->second];
}

// The pointer dies when the clone's entry is erased, as Forget and TakeFree do.
const QelPoolers::CloneInfo* QelPoolers::FindClone(const eng::GameObject* clone) const {
  if (!clone) return nullptr;
  auto it = _cloneIndex.find(KeyOf(clone));
  return it == _cloneIndex.end() ? nullptr : &it->second;
}

// Searches from the oldest clone on, so early clones are reused first. The clone's own flag
// decides: one that is hidden merely because its parent is inactive still counts as in use.
eng::GameObject* QelPoolers::TakeFree(size_t pool) {
  auto& clones = _objectPools[pool].clones;
  for (size_t i = 0; i < clones.size();) {
    eng::GameObject* clone = clones[i].Get();
    if (!clone) {
      // Destroyed by code other than DestroyObject: the entry can never be handed out again.
      _cloneIndex.erase(clones[i].RawControl().get());
      clones.erase(clones.begin() + static_cast<std::ptrdiff_t>(i));
      // The next entry has slid into slot i, so i must not advance.
      continue;
    }
    if (!clone->ActiveSelf()) return clone;
    ++i;
  }
  return nullptr;
}

// Removes the clone from both the list and the index but does not destroy it. Leaving either one
// behind would let the pool hand it out or still report it as its own.
void QelPoolers::Forget(size_t pool, const eng::GameObject* clone) {
  auto& clones = _objectPools[pool].clones;
  for (auto it = clones.begin(); it != clones.end(); ++it) {
    if (*it == clone) {
      clones.erase(it);
      break;
    }
  }
  _cloneIndex.erase(KeyOf(clone));
}

// Parks first and deactivates second, so OnDisable runs with the clone already under its root.
// DeactivateAndPark uses the opposite order.
void QelPoolers::DeSpawn(eng::GameObject* clone) {
  if (!clone || !clone->IsAlive()) return;
  if (const CloneInfo* info = FindClone(clone))
    clone->GetTransform()->SetParent(Root(info->pool), true);
  clone->SetActive(false);
}

// Used by DeSpawnAll and the typed immediate return. Deactivating first lets OnDisable still see
// the parent the clone was used under.
void QelPoolers::DeactivateAndPark(eng::GameObject* clone) {
  if (!clone || !clone->IsAlive()) return;
  clone->SetActive(false);
  // Its OnDisable may have destroyed it.
  if (!clone->IsAlive()) return;
  // Looked up after OnDisable has run, since that code may have changed the index.
  if (const CloneInfo* info = FindClone(clone))
    clone->GetTransform()->SetParent(Root(info->pool), true);
}

void QelPoolers::DeSpawn(eng::GameObject* clone, float timeDelay) {
  if (!clone || !clone->IsAlive()) return;
  if (timeDelay > 0) {
    DeSpawnLater(clone, timeDelay, false);
  } else {
    DeSpawn(clone);
  }
}

// Remembers the generation at the time of the request. If a clone at generation 3 is returned
// early and handed out again, it stands at 4 when the call fires, and the old request is dropped.
// The object form counts scaled time, the typed form unscaled time.
void QelPoolers::DeSpawnLater(eng::GameObject* clone, float delay, bool unscaled) {
  // The call may fire after the pooler or the clone is gone; these references then give null where
  // raw pointers would dangle.
  eng::Ref<QelPoolers> self = this;
  eng::Ref<eng::GameObject> target = clone;
  const uint64_t generation = SpawnGeneration(clone);
  // Bound to the clone: a destroyed clone kills the call silently.
  eng::Tweens::DelayedCall(
      delay,
      [self, target, generation] {
        QelPoolers* pooler = self.Get();
        eng::GameObject* go = target.Get();
        if (!pooler || !go) return;
        // Handed out again since the return was asked: it belongs to its new user now.
        if (pooler->SpawnGeneration(go) != generation) return;
        pooler->DeSpawn(go);
      },
      unscaled)
      .SetTarget(clone);
}

void QelPoolers::DeSpawnAll(eng::GameObject* prefab) {
  if (!prefab) return;
  auto it = _poolIndex.find(KeyOf(prefab));
  if (it == _poolIndex.end()) return;
  const size_t pool = it->second;
  // OnDisable may spawn or return clones: walk a copy of the list.
  const std::vector<eng::Ref<eng::GameObject>> clones = _objectPools[pool].clones;
  // Destroyed entries come out as null and are ignored. A clone first made by an OnDisable during
  // this walk is not in the copy and is left as it is.
  for (const auto& ref : clones) DeactivateAndPark(ref.Get());
}

void QelPoolers::DestroyObject(eng::GameObject* clone) {
  if (!clone || !clone->IsAlive()) return;
  const CloneInfo* info = FindClone(clone);
  if (!info) return;
  // Must come before Destroy: the object lives on until the end of the frame, and TakeFree could
  // otherwise hand it out in the meantime. The pool index is passed by value, since Forget erases
  // the entry `info` points to.
  Forget(info->pool, clone);
  eng::Destroy(clone);
}

eng::GameObject* QelPoolers::GetKeyFromClone(const eng::GameObject* clone) const {
  const CloneInfo* info = FindClone(clone);
  return info ? _objectPools[info->pool].prefab.Get() : nullptr;
}

uint64_t QelPoolers::SpawnGeneration(const eng::GameObject* clone) const {
  const CloneInfo* info = FindClone(clone);
  return info ? info->generation : 0;
}

// Unlike Root, this only looks: a destroyed root gives null and is not made again.
eng::Transform* QelPoolers::RootOf(const eng::GameObject* prefab) const {
  if (!prefab) return nullptr;
  auto it = _parentPools.find(KeyOf(prefab));
  return it == _parentPools.end() ? nullptr : it->second.Get();
}

// Skips destroyed clones without dropping their entries, which is left to TakeFree. The result is
// a separate list, so the caller may spawn or return clones while walking it.
std::vector<eng::GameObject*> QelPoolers::ClonesOf(const eng::GameObject* prefab) const {
  std::vector<eng::GameObject*> out;
  if (const ClonePool* pool = FindPool(prefab))
    for (const auto& ref : pool->clones)
      if (eng::GameObject* clone = ref.Get()) out.push_back(clone);
  return out;
}

ENG_REGISTER_TYPE(QelPoolers);

}  // namespace ropefall
