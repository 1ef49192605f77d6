#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {
namespace {

const std::shared_ptr<const SkeletonData>& EmptySkeleton() {
  static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
  return empty;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() { Rebuild(nullptr); }

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Renderer(other),
      detail::AnimationClient(),
      _asset(other._asset),
      _skinName(other._skinName),
      _startAnimation(other._startAnimation),
      _startLoop(other._startLoop),
      _flipX(other._flipX),
      _flipY(other._flipY),
      _color(other._color) {
  Rebuild(other._skeleton->DataShared());
  _state->SetTimeScale(other._state->TimeScale());
  _state->SetDefaultMix(other._state->DefaultMix());
}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Rebuild(std::shared_ptr<const SkeletonData> data) {
  if (!data) data = EmptySkeleton();
  float timeScale = _state ? _state->TimeScale() : 1;
  float mix = _state ? _state->DefaultMix() : 0;
  if (_state) _state->ClearTracks();
  const std::string label = GetGameObject() ? GetGameObject()->Name() : std::string();
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data, label);
  _state->SetTimeScale(timeScale);
  _state->SetDefaultMix(mix);
  if (!_skinName.empty() && !_skeleton->SetSkin(_skinName)) _skinName.clear();
  _sprites.assign(data->Slots().size(), {});
  _spritesGeneration = 0;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  _asset = AssetRef<SkeletonData>();
  Rebuild(std::move(data));
}

void SkeletonAnimation::SetSkeletonAsset(AssetRef<SkeletonData> asset) {
  _asset = std::move(asset);
  Rebuild(_asset.Shared());
}

const SkeletonData* SkeletonAnimation::GetSkeletonData() const {
  const SkeletonData* data = &_skeleton->Data();
  return data == EmptySkeleton().get() ? nullptr : data;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view animation,
                                                            bool loop) {
  return _state->SetAnimation(track, animation, loop);
}

void SkeletonAnimation::SetToSetupPose() {
  _skeleton->SetToSetupPose();
  _skeleton->UpdateWorldTransform();
}

float SkeletonAnimation::AnimationDuration(std::string_view animation) const {
  return _skeleton->Data().Duration(animation);
}

bool SkeletonAnimation::SetSkin(std::string_view skin) {
  if (!_skeleton->SetSkin(skin)) {
    Log::Warning("Anim", (GetGameObject() ? GetGameObject()->Name() + ": " : std::string()) +
                             "no skin \"" + std::string(skin) + "\"");
    return false;
  }
  _skinName = std::string(skin);
  return true;
}

void SkeletonAnimation::Awake() {
  if (!_startAnimation.empty() && !_state->Current(0))
    _state->SetAnimation(0, _startAnimation, _startLoop);
  _state->Apply(*_skeleton);
  _skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::OnEnable() { _link.Join(this); }

void SkeletonAnimation::OnDisable() { _link.Leave(); }

void SkeletonAnimation::AdvanceAnimation(float scaledDt, float) {
  _state->Update(scaledDt);
  _state->Apply(*_skeleton);
  _skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::DispatchAnimationEvents() { _state->DispatchEvents(); }

void SkeletonAnimation::Draw(RenderContext& context) {
  Transform* transform = GetTransform();
  if (!transform) return;
  SpriteLibrary* library = SpriteLibrary::Current();
  if (!library) return;
  if (_spritesGeneration != library->Generation()) {
    _sprites.assign(_sprites.size(), {});
    _spritesGeneration = library->Generation();
  }
  Affine2D root = transform->LocalToWorld();
  if (_flipX || _flipY)
    root = root * LocalAffine({}, 0, {_flipX ? -1.f : 1.f, _flipY ? -1.f : 1.f});
  const auto& slots = _skeleton->Data().Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const AttachmentData* attachment = _skeleton->SlotAttachment(static_cast<int>(i));
    if (!attachment) continue;
    SpriteCache& cache = _sprites[i];
    if (cache.attachment != attachment) {
      cache.attachment = attachment;
      cache.sprite = library->Find(attachment->sprite);
    }
    if (!cache.sprite) continue;
    const Color slotColor = _skeleton->Slots()[i].color;
    const Color tint{_color.r * slotColor.r, _color.g * slotColor.g, _color.b * slotColor.b,
                     _color.a * slotColor.a};
    if (tint.a <= 0) continue;
    const Affine2D m = root * _skeleton->BoneWorld(slots[i].bone) *
                       LocalAffine(attachment->position, attachment->rotation, attachment->scale);
    context.DrawSprite(*cache.sprite, m, tint);
  }
}

}  // namespace eng
