#include "engine/canvas/SkeletonGraphic.h"

#include <cmath>

#include "engine/canvas/detail/GraphicBuilder.h"
#include "engine/canvas/detail/SpriteRaster.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {
namespace {
const std::shared_ptr<const SkeletonData>& EmptySkeleton() {
  static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
  return empty;
}
}  // namespace

SkeletonGraphic::SkeletonGraphic() { Rebuild(nullptr); }

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other),
      detail::AnimationClient(),
      _asset(other._asset),
      _skinName(other._skinName),
      _startAnimation(other._startAnimation),
      _startLoop(other._startLoop),
      _flipX(other._flipX),
      _unitsPerSkeletonUnit(other._unitsPerSkeletonUnit) {
  Rebuild(other._skeleton->DataShared());
  _state->SetTimeScale(other._state->TimeScale());
}

SkeletonGraphic::~SkeletonGraphic() = default;

void SkeletonGraphic::Rebuild(std::shared_ptr<const SkeletonData> data) {
  if (!data) data = EmptySkeleton();
  const float timeScale = _state ? _state->TimeScale() : 1;
  if (_state) _state->ClearTracks();
  const std::string label = GetGameObject() ? GetGameObject()->Name() : std::string();
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data, label);
  _state->SetTimeScale(timeScale);
  if (!_skinName.empty() && !_skeleton->SetSkin(_skinName)) _skinName.clear();
  _skeleton->SetToSetupPose();
  _skeleton->UpdateWorldTransform();
  MarkChanged();
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  _asset = AssetRef<SkeletonData>();
  Rebuild(std::move(data));
}

void SkeletonGraphic::SetSkeletonAsset(AssetRef<SkeletonData> asset) {
  _asset = std::move(asset);
  Rebuild(_asset.Shared());
}

const SkeletonData* SkeletonGraphic::GetSkeletonData() const {
  const SkeletonData* data = &_skeleton->Data();
  return data == EmptySkeleton().get() ? nullptr : data;
}

std::shared_ptr<TrackEntry> SkeletonGraphic::SetAnimation(int track, std::string_view animation,
                                                          bool loop) {
  return _state->SetAnimation(track, animation, loop);
}

float SkeletonGraphic::AnimationDuration(std::string_view animation) const {
  return _skeleton->Data().Duration(animation);
}

bool SkeletonGraphic::SetSkin(std::string_view skin) {
  if (!_skeleton->SetSkin(skin)) {
    Log::Warning("Anim", (GetGameObject() ? GetGameObject()->Name() + ": " : std::string()) +
                             "no skin \"" + std::string(skin) + "\"");
    return false;
  }
  _skinName = std::string(skin);
  _skeleton->UpdateWorldTransform();
  MarkChanged();
  return true;
}

void SkeletonGraphic::SetUnitsPerSkeletonUnit(float units) {
  _unitsPerSkeletonUnit = units;
  MarkChanged();
}

void SkeletonGraphic::SetFlipX(bool flip) {
  _flipX = flip;
  MarkChanged();
}

void SkeletonGraphic::Awake() {
  if (!_startAnimation.empty() && !_state->Current(0))
    _state->SetAnimation(0, _startAnimation, _startLoop);
  _state->Apply(*_skeleton);
  _skeleton->UpdateWorldTransform();
}

void SkeletonGraphic::OnEnable() {
  _link.Join(this);
  MarkChanged();
}

void SkeletonGraphic::OnDisable() { _link.Leave(); }

void SkeletonGraphic::AdvanceAnimation(float scaledDt, float) {
  // Standing still changes nothing the canvas draws: no new frame for it.
  if (scaledDt <= 0) return;
  bool playing = false;
  for (int track = 0; track < AnimationState::kMaxTracks && !playing; ++track)
    playing = _state->Current(track) != nullptr;
  if (!playing) return;
  _state->Update(scaledDt);
  _state->Apply(*_skeleton);
  _skeleton->UpdateWorldTransform();
  MarkChanged();
}

void SkeletonGraphic::DispatchAnimationEvents() { _state->DispatchEvents(); }

void SkeletonGraphic::Populate(detail::GraphicBuilder& out) {
  SpriteLibrary* library = SpriteLibrary::Current();
  if (!library) return;
  const float units = _unitsPerSkeletonUnit;
  const Affine2D root = LocalAffine({}, 0, {_flipX ? -units : units, units});
  const Vec2 pixelScale = out.PixelScale();
  const auto& slots = _skeleton->Data().Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const AttachmentData* attachment = _skeleton->SlotAttachment(static_cast<int>(i));
    if (!attachment) continue;
    const Sprite* sprite = library->Find(attachment->sprite);
    if (!sprite) continue;
    const Color slot = _skeleton->Slots()[i].color;
    const Color own = GetColor();
    const Color tint{own.r * slot.r, own.g * slot.g, own.b * slot.b, own.a * slot.a};
    if (tint.a <= 0) continue;
    const Affine2D m = root * _skeleton->BoneWorld(slots[i].bone) *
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
    const int w =
        std::max(1, static_cast<int>(std::lround(length(local[0], local[1]) * pixelScale.x)));
    const int h =
        std::max(1, static_cast<int>(std::lround(length(local[1], local[2]) * pixelScale.y)));
    const detail::TextureStore::Entry* texture = detail::SpriteTexture(out, *sprite, w, h);
    if (!texture) continue;
    static const Vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    out.Mesh(texture, local, kUvs, 4, kIndices, 6, tint);
  }
}

void SkeletonGraphic::Reflect(TypeBuilder<SkeletonGraphic>& t) {
  t.Base<Graphic>();
  t.Property("skeleton", &SkeletonGraphic::SkeletonAsset, &SkeletonGraphic::SetSkeletonAsset);
  t.Property(
      "skin", [](const SkeletonGraphic& s) { return s.Skin(); },
      [](SkeletonGraphic& s, const std::string& skin) -> std::string {
        if (skin.empty() || s.SetSkin(skin)) return {};
        return "the skeleton has no skin \"" + skin + "\"";
      });
  t.Property(
      "animation", [](const SkeletonGraphic& s) { return s.StartAnimation(); },
      [](SkeletonGraphic& s, const std::string& name) -> std::string {
        const SkeletonData* data = s.GetSkeletonData();
        if (!name.empty() && data && !data->FindAnimation(name))
          return "the skeleton has no animation \"" + name + "\"";
        s.SetStartAnimation(name);
        return {};
      });
  t.Property("loop", &SkeletonGraphic::StartLoop, &SkeletonGraphic::SetStartLoop);
  t.Property("timeScale", &SkeletonGraphic::TimeScale, &SkeletonGraphic::SetTimeScale);
  t.Property("flipX", &SkeletonGraphic::FlipX, &SkeletonGraphic::SetFlipX);
  t.Property("unitsPerSkeletonUnit", &SkeletonGraphic::UnitsPerSkeletonUnit,
             &SkeletonGraphic::SetUnitsPerSkeletonUnit);
}

}  // namespace eng
