/*
 * Stores local position, rotation and scale, and works out world values on demand by walking up
 * the parents, so nothing cached can go stale when a parent moves. The tree itself is held by
 * GameObject and Scene: parent and child queries read it there, SetParent changes it through
 * ObjectOps, and SetSiblingIndex reorders the owning list directly.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/ObjectOps.h"

namespace eng {

// Applies `o` first and then this map, so parent * child takes child space to the parent's space.
// Depth follows the same rule: tz 1 and sz 2 around an inner tz of 3 give 1 + 2 * 3 = 7.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.sz = sz * o.sz;
  r.tz = tz + sz * o.tz;
  return r;
}

Affine2D Affine2D::Inverse() const {
  Affine2D r;
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-20f) det = det < 0 ? -1e-20f : 1e-20f;
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The inverse has to send (tx, ty) back to the origin, hence the negated product with the
  // inverted matrix.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  float sz0 = std::fabs(sz) < 1e-20f ? 1e-20f : sz;
  r.sz = 1.0f / sz0;
  r.tz = -tz / sz0;
  return r;
}

namespace {
Affine2D LocalMatrix(Vec3 p, float degrees, Vec3 s) {
  // Most objects are not turned: cos 0 and sin 0 are exact, so skipping them changes nothing.
  float cs = 1, sn = 0;
  if (degrees != 0) {
    const float rad = degrees * math::kDeg2Rad;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  Affine2D m;
  // Scale is applied before rotation: at 90 degrees with scale (2, 1), local (1, 0) lands at about
  // (0, 2).
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = p.x;
  m.ty = p.y;
  m.tz = p.z;
  m.sz = s.z;
  return m;
}
}  // namespace

Transform* Transform::Parent() const {
  GameObject* p = GetGameObject() ? GetGameObject()->_parent : nullptr;
  return p ? p->GetTransform() : nullptr;
}

Affine2D Transform::LocalToParent() const {
  return LocalMatrix(_localPosition, _localRotation, _localScale);
}

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix(_localPosition, _localRotation, _localScale);
  // Ancestors multiply from the left, so a point passes through the nearest parent first and the
  // root last.
  for (Transform* p = Parent(); p; p = p->Parent())
    m = LocalMatrix(p->_localPosition, p->_localRotation, p->_localScale) * m;
  return m;
}

Vec3 Transform::Position() const { return LocalToWorld().Apply({0, 0, 0}); }

void Transform::SetPosition(Vec3 world) {
  Transform* p = Parent();
  _localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
  float r = _localRotation;
  for (Transform* p = Parent(); p; p = p->Parent()) r += p->_localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  Transform* p = Parent();
  // Angles add up along the chain without wrapping: 90 asked for under a parent at 30 stores 60.
  _localRotation = p ? worldDegrees - p->Rotation() : worldDegrees;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = _localScale;
  // Multiplied axis by axis, ignoring rotation, so it is only approximate when a turned object
  // sits under a parent with uneven scale.
  for (Transform* p = Parent(); p; p = p->Parent()) s = Vec3::Scale(s, p->_localScale);
  return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = GetGameObject();
  if (!go) return;
  if (newParent == Parent()) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // would make a cycle
  // Read before Relink, because these values depend on the old chain of parents.
  Vec3 worldPos = Position();
  float worldRot = Rotation();
  Vec3 worldScale = LossyScale();
  GameObject* parentObject = newParent ? newParent->GetGameObject() : nullptr;
  Scene* scene = parentObject ? parentObject->GetScene() : go->GetScene();
  ObjectOps::Relink(go, parentObject, scene);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = newParent ? newParent->LossyScale() : Vec3::One();
    // A parent axis scaled to about 0 divides by 1 instead. Otherwise world scale 6 under a parent
    // of 2 stores 3.
    auto safe = [](float v) { return std::fabs(v) < 1e-20f ? 1.f : v; };
    _localScale = {worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)};
  }
  // Comes last, so activation callbacks see the new parent and the final local values.
  ObjectOps::SyncActivation(go);
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (Transform* p = t->Parent()) t = p;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == ancestor) return true;
  return false;
}

int Transform::ChildCount() const { return GetGameObject() ? GetGameObject()->ChildCount() : 0; }

Transform* Transform::GetChild(int index) const {
  GameObject* go = GetGameObject();
  if (!go || index < 0 || index >= go->ChildCount()) return nullptr;
  return go->ChildAt(index)->GetTransform();
}

int Transform::GetSiblingIndex() const {
  GameObject* go = GetGameObject();
  return go ? go->SiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = GetGameObject();
  if (!go) return;
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (go->_parent)
    list = &go->_parent->_children;
  else if (go->_scene)
    list = &go->_scene->_roots;
  if (!list || list->empty()) return;
  int current = GetSiblingIndex();
  int last = static_cast<int>(list->size()) - 1;
  // Out-of-range indexes are clamped, which SetAsLastSibling relies on when it passes 1 << 30.
  index = index < 0 ? 0 : (index > last ? last : index);
  if (index == current) return;
  // Ownership is taken out before the erase, which would otherwise free the object. The index
  // counts places after the removal: moving A to 2 in A B C D gives B C A D.
  auto moving = std::move((*list)[static_cast<size_t>(current)]);
  list->erase(list->begin() + current);
  list->insert(list->begin() + index, std::move(moving));
  ++ObjectOps::HierarchyVersion();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes one name per round and follows the first living match without backtracking, so a later
// sibling of the same name is not tried. An empty path gives this transform, a missing name null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (int i = 0; i < at->ChildCount(); ++i) {
      GameObject* child = at->GetGameObject()->ChildAt(i);
      if (child->IsAlive() && child->Name() == part) {
        next = child->GetTransform();
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

}  // namespace eng
