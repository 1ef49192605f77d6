#pragma once
// One posed instance of a skeleton asset: the bones' local values and world transforms (in the
// skeleton's own space, the root at its origin), each slot's colour and attachment, the skin.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"

namespace eng {

struct BonePose {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

struct SlotPose {
  Color color = Color::White();
  std::string attachment;  // empty: nothing drawn
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *_data; }
  const std::shared_ptr<const SkeletonData>& DataShared() const { return _data; }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // False (the skin unchanged) when the asset has no such skin; empty names the default skin.
  bool SetSkin(std::string_view name);
  const std::string& SkinName() const { return _skinName; }
  // The attachment the slot shows now through the skin (then the default skin); null for none.
  const AttachmentData* SlotAttachment(int slot) const;

  std::vector<BonePose>& Bones() { return _bones; }
  const std::vector<BonePose>& Bones() const { return _bones; }
  std::vector<SlotPose>& Slots() { return _slots; }
  const std::vector<SlotPose>& Slots() const { return _slots; }

  // Computes every bone's world transform from the local values; parents come first.
  void UpdateWorldTransform();
  // Valid after UpdateWorldTransform.
  const Affine2D& BoneWorld(int bone) const { return _world[static_cast<size_t>(bone)]; }

 private:
  std::shared_ptr<const SkeletonData> _data;
  const SkinData* _skin = nullptr;
  std::string _skinName;
  std::vector<BonePose> _bones;
  std::vector<SlotPose> _slots;
  std::vector<Affine2D> _world;
};

// The affine map of a translation, a rotation (degrees) and a scale, in that order of effect
// reversed: scale first, then rotate, then translate.
Affine2D LocalAffine(Vec2 position, float rotation, Vec2 scale);

}  // namespace eng
