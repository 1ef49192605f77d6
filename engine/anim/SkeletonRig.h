#pragma once
// A skeleton asset posed by an animation state, with its skin and the animation it starts with:
// what the world's SkeletonAnimation and the canvas's SkeletonGraphic both hold. Without an asset
// every animation is missing (logged, completing on the next frame).

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/content/AssetRef.h"

namespace eng {

class SkeletonRig {
 public:
  SkeletonRig();
  // The same asset, skin, speed, mix and start animation; no tracks.
  SkeletonRig(const SkeletonRig& other);
  SkeletonRig& operator=(const SkeletonRig&) = delete;
  ~SkeletonRig();

  // Replaces the asset (null: none); the tracks are cleared and the skin kept when it exists.
  // `label` names the owner in log lines.
  void SetData(std::shared_ptr<const SkeletonData> data, const std::string& label);
  void SetAsset(AssetRef<SkeletonData> asset, const std::string& label);
  const AssetRef<SkeletonData>& Asset() const { return _asset; }
  // Null without an asset.
  const SkeletonData* Data() const;
  const std::shared_ptr<const SkeletonData>& DataShared() const { return _skeleton->DataShared(); }

  Skeleton& GetSkeleton() { return *_skeleton; }
  const Skeleton& GetSkeleton() const { return *_skeleton; }
  AnimationState& GetState() { return *_state; }
  const AnimationState& GetState() const { return *_state; }

  // False (logged with `label`, skin unchanged) when the asset has no such skin.
  bool SetSkin(std::string_view skin, const std::string& label);
  const std::string& Skin() const { return _skinName; }
  // Seconds of the named animation at speed 1; 0 when the asset has none.
  float Duration(std::string_view animation) const;
  // Whether any track plays something.
  bool Playing() const;

  // Played on track 0 when the owner first wakes ("" for none).
  const std::string& StartAnimation() const { return _startAnimation; }
  void SetStartAnimation(std::string name) { _startAnimation = std::move(name); }
  bool StartLoop() const { return _startLoop; }
  void SetStartLoop(bool loop) { _startLoop = loop; }

  // The owner woke: the start animation begins unless something plays, and the skeleton is posed.
  void Wake();
  // Advances the tracks by `dt` and poses the skeleton.
  void Advance(float dt);

 private:
  void Rebuild(std::shared_ptr<const SkeletonData> data, const std::string& label);

  AssetRef<SkeletonData> _asset;
  std::unique_ptr<Skeleton> _skeleton;
  std::unique_ptr<AnimationState> _state;
  std::string _skinName;
  std::string _startAnimation;
  bool _startLoop = true;
};

}  // namespace eng
