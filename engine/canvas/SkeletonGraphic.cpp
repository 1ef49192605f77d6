/*
 * Poses a skeleton and draws its attachments as textured quads in a canvas. Changes to data, skin
 * or animation time go to the rig and then mark the graphic changed, and Populate reads the
 * resulting bone transforms and slot colours to emit one mesh per visible slot. Between OnEnable
 * and OnDisable the object is joined to the animation system, which advances it and has its events
 * dispatched in separate calls.
 */
#include "engine/canvas/SkeletonGraphic.h"

#include <cmath>

#include "engine/anim/detail/RigContent.h"
#include "engine/canvas/detail/GraphicBuilder.h"
#include "engine/canvas/detail/SpriteRaster.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

// The animation client base and the link start fresh, so a copy is not joined to the animation
// system until its own OnEnable.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other),
      detail::AnimationClient(),
      _rig(other._rig),
      _flipX(other._flipX),
      _unitsPerSkeletonUnit(other._unitsPerSkeletonUnit) {}

SkeletonGraphic::~SkeletonGraphic() = default;

std::string SkeletonGraphic::Label() const {
  // Empty while the component has no game object yet.
  return GetGameObject() ? GetGameObject()->Name() : std::string();
}

void SkeletonGraphic::Posed() {
  // Populate reads the bones' world transforms, so they must be brought up to date before the new
  // frame is asked for.
  _rig.GetSkeleton().UpdateWorldTransform();
  MarkChanged();
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  _rig.SetData(std::move(data), Label());
  // The new skeleton shows its setup pose until an animation moves it.
  _rig.GetSkeleton().SetToSetupPose();
  Posed();
}

void SkeletonGraphic::SetSkeletonAsset(AssetRef<SkeletonData> asset) {
  _rig.SetAsset(std::move(asset), Label());
  _rig.GetSkeleton().SetToSetupPose();
  Posed();
}

std::shared_ptr<TrackEntry> SkeletonGraphic::SetAnimation(int track, std::string_view animation,
                                                          bool loop) {
  return GetState().SetAnimation(track, animation, loop);
}

bool SkeletonGraphic::SetSkin(std::string_view skin) {
  // On failure nothing has changed, so no new frame is asked for.
  if (!_rig.SetSkin(skin, Label())) return false;
  Posed();
  return true;
}

void SkeletonGraphic::SetUnitsPerSkeletonUnit(float units) {
  // The scale is applied in Populate, outside the skeleton, so the bones need no update; the same
  // holds for the flip.
  _unitsPerSkeletonUnit = units;
  MarkChanged();
}

void SkeletonGraphic::SetFlipX(bool flip) {
  _flipX = flip;
  MarkChanged();
}

void SkeletonGraphic::Awake() { _rig.Wake(); }

void SkeletonGraphic::OnEnable() {
  _link.Join(this);
  MarkChanged();
}

void SkeletonGraphic::OnDisable() { _link.Leave(); }

void SkeletonGraphic::AdvanceAnimation(float scaledDt, float) {
  // Standing still changes nothing the canvas draws: no new frame for it.
  if (scaledDt <= 0 || !_rig.Playing()) return;
  _rig.Advance(scaledDt);
  MarkChanged();
}

void SkeletonGraphic::DispatchAnimationEvents() { GetState().DispatchEvents(); }

void SkeletonGraphic::Populate(detail::GraphicBuilder& out) {
  SpriteLibrary* library = SpriteLibrary::Current();
  if (!library) return;
  const float units = _unitsPerSkeletonUnit;
  // Flipping negates only the x scale, which mirrors about the root. At 100 units, a bone at (1,
  // 2) lands at (100, 200), or at (-100, 200) when flipped.
  const Affine2D root = LocalAffine({}, 0, {_flipX ? -units : units, units});
  const Vec2 pixelScale = out.PixelScale();
  const Skeleton& skeleton = _rig.GetSkeleton();
  const auto& slots = skeleton.Data().Slots();
  // Meshes are emitted in the order of the data's slots, and the same index finds the slot's
  // attachment and its current colour.
  for (size_t i = 0; i < slots.size(); ++i) {
    const AttachmentData* attachment = skeleton.SlotAttachment(static_cast<int>(i));
    if (!attachment) continue;
    const Sprite* sprite = library->Find(attachment->sprite);
    if (!sprite) continue;
    const Color slot = skeleton.Slots()[i].color;
    const Color own = GetColor();
    // The graphic's colour multiplies the slot's, so two alphas of 0.5 give 0.25. A fully
    // transparent slot is skipped before any texture is made for it.
    const Color tint{own.r * slot.r, own.g * slot.g, own.b * slot.b, own.a * slot.a};
    if (tint.a <= 0) continue;
    // Right to left: attachment to bone, bone to skeleton, skeleton to canvas units.
    const Affine2D m = root * skeleton.BoneWorld(slots[i].bone) *
                       LocalAffine(attachment->position, attachment->rotation, attachment->scale);
    const Rect b = sprite->LocalBounds();
    const Vec2 corners[4] = {{b.x, b.y}, {b.XMax(), b.y}, {b.XMax(), b.YMax()}, {b.x, b.YMax()}};
    Vec2 local[4];
    for (int k = 0; k < 4; ++k) {
      const Vec3 p = m.Apply({corners[k].x, corners[k].y, 0});
      local[k] = {p.x, p.y};
    }
    // Rasterised at the size its edges are shown at.
    auto length = [](Vec2 a, Vec2 c) {
      return std::sqrt((a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y));
    };
    // Edge lengths are taken after all transforms, so scaling counts but turning does not. A
    // sprite 1 by 0.5 skeleton units, at 100 units and a pixel scale of 2, is rasterised at 200 by
    // 100. The minimum of 1 keeps a squeezed sprite from asking for an empty texture.
    const int w =
        std::max(1, static_cast<int>(std::lround(length(local[0], local[1]) * pixelScale.x)));
    const int h =
        std::max(1, static_cast<int>(std::lround(length(local[1], local[2]) * pixelScale.y)));
    const detail::TextureStore::Entry* texture = detail::SpriteTexture(out, *sprite, w, h);
    if (!texture) continue;
    // In the order of `corners`, which starts at the lowest y; v is 1 there, so the image's v runs
    // against the canvas's y. The indices below split the quad along the diagonal from corner 0 to
    // corner 2.
    static const Vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    out.Mesh(texture, local, kUvs, 4, kIndices, 6, tint);
  }
}

void SkeletonGraphic::Reflect(TypeBuilder<SkeletonGraphic>& t) {
  t.Base<Graphic>();
  detail::DescribeRig(t);
  t.Property("flipX", &SkeletonGraphic::FlipX, &SkeletonGraphic::SetFlipX);
  t.Property("unitsPerSkeletonUnit", &SkeletonGraphic::UnitsPerSkeletonUnit,
             &SkeletonGraphic::SetUnitsPerSkeletonUnit);
}

}  // namespace eng
