#pragma once
// A skeleton drawn at its object: poses it with an AnimationState every frame (in the frame's
// animation phase, by scaled time) and draws each slot's attachment sprite in slot order,
// tinted by the slot's colour and this renderer's colour, mirrored by the flips.
//
//   auto* body = go->AddComponent<eng::SkeletonAnimation>();
//   body->SetSkeletonData(db.Load<eng::SkeletonData>("skeletons/knight"));
//   auto entry = body->SetAnimation(0, "attack", false);
//   entry->SetTimeScale(gameSpeed * 1.2f);
//   entry->OnEvent([](eng::TrackEntry&, const eng::EventData& e) { if (e.name == "Attack") Hit();
//   }); entry->OnComplete([body](eng::TrackEntry&) { body->SetAnimation(0, "idle", true); });
//
// Without a skeleton asset every animation is missing: it is logged and completes on the next
// frame. Listeners run in the animation phase, after every skeleton advanced.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRig.h"
#include "engine/anim/detail/AnimationSystem.h"
#include "engine/content/AssetRef.h"
#include "engine/render/Renderer.h"

namespace eng {

class Sprite;

class SkeletonAnimation : public Renderer, private detail::AnimationClient {
 public:
  SkeletonAnimation();
  // A clone has the same asset, skin, settings and setup pose, and no tracks.
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  // Replaces the asset (null: none); the tracks are cleared and the skin kept when it exists.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* GetSkeletonData() const { return _rig.Data(); }
  const AssetRef<SkeletonData>& SkeletonAsset() const { return _rig.Asset(); }
  void SetSkeletonAsset(AssetRef<SkeletonData> asset);

  Skeleton& GetSkeleton() { return _rig.GetSkeleton(); }
  AnimationState& GetState() { return _rig.GetState(); }
  SkeletonRig& Rig() { return _rig; }
  const SkeletonRig& Rig() const { return _rig; }

  // Shortcuts to the state.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
  void ClearTracks() { GetState().ClearTracks(); }
  void ClearTrack(int track) { GetState().ClearTrack(track); }
  // Poses the setup pose now (what is on the tracks still poses it from the next advance).
  void SetToSetupPose();
  // Seconds of the named animation at speed 1; 0 when the asset has none.
  float AnimationDuration(std::string_view animation) const { return _rig.Duration(animation); }

  // False (logged, skin unchanged) when the asset has no such skin.
  bool SetSkin(std::string_view skin);
  const std::string& Skin() const { return _rig.Skin(); }

  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float TimeScale() const { return _rig.GetState().TimeScale(); }
  void SetTimeScale(float scale) { GetState().SetTimeScale(scale); }
  float DefaultMix() const { return _rig.GetState().DefaultMix(); }
  void SetDefaultMix(float seconds) { GetState().SetDefaultMix(seconds); }

  // Played on track 0 when the object first wakes ("" for none).
  const std::string& StartAnimation() const { return _rig.StartAnimation(); }
  void SetStartAnimation(std::string name) { _rig.SetStartAnimation(std::move(name)); }
  bool StartLoop() const { return _rig.StartLoop(); }
  void SetStartLoop(bool loop) { _rig.SetStartLoop(loop); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(RenderContext& context) override;

 private:
  void AdvanceAnimation(float scaledDt, float unscaledDt) override;
  void DispatchAnimationEvents() override;
  std::string Label() const;

  SkeletonRig _rig;
  bool _flipX = false;
  bool _flipY = false;
  Color _color = Color::White();
  detail::AnimationLink _link;
  // Resolved sprites per slot, valid while the sprite library's generation is unchanged.
  struct SpriteCache {
    const AttachmentData* attachment = nullptr;
    const Sprite* sprite = nullptr;
  };
  std::vector<SpriteCache> _sprites;
  uint64_t _spritesGeneration = 0;
};

}  // namespace eng
