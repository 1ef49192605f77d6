#pragma once
// A skeleton drawn inside a canvas (a hero model on a menu, the curtain's cup): poses it like
// SkeletonAnimation, in the frame's animation phase by scaled time, and draws each slot's
// attachment with the skeleton's root at the rectangle's pivot, `unitsPerSkeletonUnit` canvas
// units to a skeleton unit. Attachments are rasterised at the size they are shown at and drawn
// as meshes, so bones may turn and scale; the canvas builds a new frame while it animates.
//
//   auto* model = go->AddComponent<eng::SkeletonGraphic>();
//   model->SetSkeletonData(db.Load<eng::SkeletonData>("skeletons/Knight"));
//   model->SetAnimation(0, "idle", true);

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonRig.h"
#include "engine/anim/detail/AnimationSystem.h"
#include "engine/canvas/Graphic.h"

namespace eng {

class SkeletonGraphic : public Graphic, private detail::AnimationClient {
 public:
  SkeletonGraphic() = default;
  // A clone has the same asset, skin and settings, and no tracks.
  SkeletonGraphic(const SkeletonGraphic& other);
  ~SkeletonGraphic() override;

  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* GetSkeletonData() const { return _rig.Data(); }
  const AssetRef<SkeletonData>& SkeletonAsset() const { return _rig.Asset(); }
  void SetSkeletonAsset(AssetRef<SkeletonData> asset);

  AnimationState& GetState() { return _rig.GetState(); }
  Skeleton& GetSkeleton() { return _rig.GetSkeleton(); }
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
  void ClearTracks() { GetState().ClearTracks(); }
  float AnimationDuration(std::string_view animation) const { return _rig.Duration(animation); }
  // False (logged, skin unchanged) when the asset has no such skin.
  bool SetSkin(std::string_view skin);
  const std::string& Skin() const { return _rig.Skin(); }

  float UnitsPerSkeletonUnit() const { return _unitsPerSkeletonUnit; }
  void SetUnitsPerSkeletonUnit(float units);
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip);
  float TimeScale() const { return _rig.GetState().TimeScale(); }
  void SetTimeScale(float scale) { GetState().SetTimeScale(scale); }
  // Played on track 0 when the object first wakes ("" for none).
  const std::string& StartAnimation() const { return _rig.StartAnimation(); }
  void SetStartAnimation(std::string name) { _rig.SetStartAnimation(std::move(name)); }
  bool StartLoop() const { return _rig.StartLoop(); }
  void SetStartLoop(bool loop) { _rig.SetStartLoop(loop); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Populate(detail::GraphicBuilder& out) override;
  // Pointers pass through: a model is not a control.
  bool HitsLocalPoint(Vec2, const Rect&) const override { return false; }

  static void Reflect(TypeBuilder<SkeletonGraphic>& t);

 private:
  void AdvanceAnimation(float scaledDt, float unscaledDt) override;
  void DispatchAnimationEvents() override;
  std::string Label() const;
  // The new pose is drawn in a new frame.
  void Posed();

  SkeletonRig _rig;
  bool _flipX = false;
  float _unitsPerSkeletonUnit = 100;
  detail::AnimationLink _link;
};

}  // namespace eng
