/*
 * Holds one pose of a shared skeleton and turns it into world matrices. The constructor fills the
 * pose from the setup values; callers may then change bones and slots, and UpdateWorldTransform
 * must run before BoneWorld shows the bone changes. Slots store only attachment names, which
 * SlotAttachment resolves through the current skin at each call.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

namespace eng {

// With rotation 90 and scale (2, 1), cosine is about 0 and sine 1, so a = 0, b = 2, c = -1, d = 0:
// the x axis points up at double length.
Affine2D LocalAffine(Vec2 position, float rotation, Vec2 scale) {
  const float r = rotation * math::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  Affine2D m;
  m.a = c * scale.x;
  m.b = s * scale.x;
  m.c = -s * scale.y;
  m.d = c * scale.y;
  m.tx = position.x;
  m.ty = position.y;
  return m;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  _bones.resize(_data->Bones().size());
  _slots.resize(_data->Slots().size());
  _world.resize(_data->Bones().size());
  SetSkin({});
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  const auto& bones = _data->Bones();
  for (size_t i = 0; i < bones.size(); ++i)
    _bones[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
}

void Skeleton::SetSlotsToSetupPose() {
  const auto& slots = _data->Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    _slots[i].color = slots[i].color;
    _slots[i].attachment = slots[i].attachment;
  }
}

bool Skeleton::SetSkin(std::string_view name) {
  if (name.empty()) {
    _skin = _data->DefaultSkin();
    _skinName = "default";
    return true;
  }
  const SkinData* skin = _data->FindSkin(name);
  if (!skin) return false;
  _skin = skin;
  _skinName = std::string(name);
  return true;
}

const AttachmentData* Skeleton::SlotAttachment(int slot) const {
  const std::string& name = _slots[static_cast<size_t>(slot)].attachment;
  if (name.empty()) return nullptr;
  if (_skin)
    if (const AttachmentData* a = _skin->Find(slot, name)) return a;
  const SkinData* def = _data->DefaultSkin();
  // Skips a second search when the default skin is already the current one.
  return def && def != _skin ? def->Find(slot, name) : nullptr;
}

void Skeleton::UpdateWorldTransform() {
  const auto& bones = _data->Bones();
  for (size_t i = 0; i < bones.size(); ++i) {
    const BonePose& p = _bones[i];
    Affine2D local = LocalAffine(p.position, p.rotation, p.scale);
    // A parent has a lower index than its children, so its entry in _world was already computed in
    // this pass.
    _world[i] = bones[i].parent < 0 ? local : _world[static_cast<size_t>(bones[i].parent)] * local;
  }
}

}  // namespace eng
