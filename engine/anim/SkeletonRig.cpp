/*
 * Pairs a skeleton with the animation state that poses it, both built from the same data. When the
 * data changes, Rebuild replaces the two together and carries over the speed, the default mix and,
 * where it still exists, the skin. Null data becomes one shared empty skeleton, so the other
 * methods use both pointers unchecked. Wake and Advance then apply the state to the skeleton.
 */
#include "engine/anim/SkeletonRig.h"

#include "engine/core/Log.h"

namespace eng {
namespace {
const std::shared_ptr<const SkeletonData>& EmptySkeleton() {
  static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
  return empty;
}
}  // namespace

SkeletonRig::SkeletonRig() { Rebuild(nullptr, {}); }

SkeletonRig::SkeletonRig(const SkeletonRig& other)
    : _asset(other._asset),
      _skinName(other._skinName),
      _startAnimation(other._startAnimation),
      _startLoop(other._startLoop) {
  // Read from the skeleton, since _asset is empty after SetData. _state is still null here, so
  // Rebuild falls back to speed 1 and mix 0, and the source's values have to be copied afterwards.
  Rebuild(other._skeleton->DataShared(), {});
  _state->SetTimeScale(other._state->TimeScale());
  _state->SetDefaultMix(other._state->DefaultMix());
}

SkeletonRig::~SkeletonRig() = default;

// Destroys the old skeleton and state, so references from GetSkeleton or GetState must not be kept
// across a data change.
void SkeletonRig::Rebuild(std::shared_ptr<const SkeletonData> data, const std::string& label) {
  if (!data) data = EmptySkeleton();
  const float timeScale = _state ? _state->TimeScale() : 1;
  const float mix = _state ? _state->DefaultMix() : 0;
  if (_state) _state->ClearTracks();
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data, label);
  _state->SetTimeScale(timeScale);
  _state->SetDefaultMix(mix);
  // A skin the new data lacks is forgotten, so it does not return with later data that has it.
  if (!_skinName.empty() && !_skeleton->SetSkin(_skinName)) _skinName.clear();
}

void SkeletonRig::SetData(std::shared_ptr<const SkeletonData> data, const std::string& label) {
  _asset = AssetRef<SkeletonData>();
  Rebuild(std::move(data), label);
}

void SkeletonRig::SetAsset(AssetRef<SkeletonData> asset, const std::string& label) {
  _asset = std::move(asset);
  Rebuild(_asset.Shared(), label);
}

const SkeletonData* SkeletonRig::Data() const {
  const SkeletonData* data = &_skeleton->Data();
  // Compared by address, so data passed in by a caller counts as data even if it has no content.
  return data == EmptySkeleton().get() ? nullptr : data;
}

bool SkeletonRig::SetSkin(std::string_view skin, const std::string& label) {
  if (!_skeleton->SetSkin(skin)) {
    Log::Warning("Anim", (label.empty() ? std::string() : label + ": ") + "no skin \"" +
                             std::string(skin) + "\"");
    return false;
  }
  _skinName = std::string(skin);
  return true;
}

float SkeletonRig::Duration(std::string_view animation) const {
  return _skeleton->Data().Duration(animation);
}

bool SkeletonRig::Playing() const {
  for (int track = 0; track < AnimationState::kMaxTracks; ++track)
    if (_state->Current(track)) return true;
  return false;
}

void SkeletonRig::Wake() {
  // Only track 0 is checked; an animation on another track does not hold the start animation back.
  if (!_startAnimation.empty() && !_state->Current(0))
    _state->SetAnimation(0, _startAnimation, _startLoop);
  _state->Apply(*_skeleton);
  _skeleton->UpdateWorldTransform();
}

void SkeletonRig::Advance(float dt) {
  _state->Update(dt);
  _state->Apply(*_skeleton);
  _skeleton->UpdateWorldTransform();
}

}  // namespace eng
