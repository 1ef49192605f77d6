/*
 * Drives a skeleton rig in the frame's animation phase and draws its slots as sprites. OnEnable
 * joins the animation system, through which AdvanceAnimation and DispatchAnimationEvents are
 * reached until OnDisable leaves it; Draw reads the bone transforms of the rig's skeleton. A cache
 * with one entry per slot saves sprite searches, so a change of skeleton data must resize it too.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

SkeletonAnimation::SkeletonAnimation() = default;

// The link is not copied, so the clone joins the animation system through its own OnEnable. Its
// sprite cache starts with one empty entry per slot.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Renderer(other),
      detail::AnimationClient(),
      _rig(other._rig),
      _flipX(other._flipX),
      _flipY(other._flipY),
      _color(other._color) {
  _sprites.assign(_rig.GetSkeleton().Data().Slots().size(), {});
}

SkeletonAnimation::~SkeletonAnimation() = default;

std::string SkeletonAnimation::Label() const {
  return GetGameObject() ? GetGameObject()->Name() : std::string();
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  _rig.SetData(std::move(data), Label());
  _sprites.assign(_rig.GetSkeleton().Data().Slots().size(), {});
  _spritesGeneration = 0;
}

void SkeletonAnimation::SetSkeletonAsset(AssetRef<SkeletonData> asset) {
  _rig.SetAsset(std::move(asset), Label());
  _sprites.assign(_rig.GetSkeleton().Data().Slots().size(), {});
  _spritesGeneration = 0;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view animation,
                                                            bool loop) {
  return GetState().SetAnimation(track, animation, loop);
}

// Draw uses the stored world transforms, which resetting the local values alone would leave at the
// old pose.
void SkeletonAnimation::SetToSetupPose() {
  GetSkeleton().SetToSetupPose();
  GetSkeleton().UpdateWorldTransform();
}

bool SkeletonAnimation::SetSkin(std::string_view skin) { return _rig.SetSkin(skin, Label()); }

void SkeletonAnimation::Awake() { _rig.Wake(); }

void SkeletonAnimation::OnEnable() { _link.Join(this); }

void SkeletonAnimation::OnDisable() { _link.Leave(); }

void SkeletonAnimation::AdvanceAnimation(float scaledDt, float) { _rig.Advance(scaledDt); }

void SkeletonAnimation::DispatchAnimationEvents() { GetState().DispatchEvents(); }

void SkeletonAnimation::Draw(RenderContext& context) {
  Transform* transform = GetTransform();
  if (!transform) return;
  SpriteLibrary* library = SpriteLibrary::Current();
  if (!library) return;
  // Cached sprite pointers hold for one library generation only, so a new generation empties all
  // entries before they are used.
  if (_spritesGeneration != library->Generation()) {
    _sprites.assign(_sprites.size(), {});
    _spritesGeneration = library->Generation();
  }
  Affine2D root = transform->LocalToWorld();
  if (_flipX || _flipY)
    root = root * LocalAffine({}, 0, {_flipX ? -1.f : 1.f, _flipY ? -1.f : 1.f});
  const Skeleton& skeleton = _rig.GetSkeleton();
  const auto& slots = skeleton.Data().Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const AttachmentData* attachment = skeleton.SlotAttachment(static_cast<int>(i));
    if (!attachment) continue;
    SpriteCache& cache = _sprites[i];
    // Compared by address: a skin change or an attachment key that yields another attachment
    // causes a new search. A failed search is kept as null and not repeated until the attachment
    // or the generation changes.
    if (cache.attachment != attachment) {
      cache.attachment = attachment;
      cache.sprite = library->Find(attachment->sprite);
    }
    if (!cache.sprite) continue;
    const Color slotColor = skeleton.Slots()[i].color;
    const Color tint{_color.r * slotColor.r, _color.g * slotColor.g, _color.b * slotColor.b,
                     _color.a * slotColor.a};
    if (tint.a <= 0) continue;
    // Applied right to left: sprite to bone, bone to skeleton, then flip and object transform to
    // world.
    const Affine2D m = root * skeleton.BoneWorld(slots[i].bone) *
                       LocalAffine(attachment->position, attachment->rotation, attachment->scale);
    context.DrawSprite(*cache.sprite, m, tint);
  }
}

}  // namespace eng
