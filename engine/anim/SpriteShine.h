#pragma once
// A bright band that sweeps across the sprite of the SpriteRenderer on the same object, left to
// right, then waits and sweeps again, while enabled (a button that can be pressed, a pack on
// sale). The band only lights the sprite's own pixels. Put it after the sprite renderer on the
// object so it draws over it.

#include <memory>

#include "engine/anim/detail/AnimationSystem.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer;

class SpriteShine : public Renderer, private detail::AnimationClient {
 public:
  SpriteShine() = default;
  SpriteShine(const SpriteShine& other);
  ~SpriteShine() override;

  Color GetColor() const { return _color; }
  void SetColor(Color c) { _color = c; }
  // The band's width as a fraction of the sprite's.
  float Width() const { return _width; }
  void SetWidth(float w) { _width = math::Clamp(w, 0.01f, 1); }
  // How far the band leans, as a fraction of the sprite's width from bottom to top.
  float Skew() const { return _skew; }
  void SetSkew(float s) { _skew = math::Clamp(s, -1, 1); }
  float Duration() const { return _duration; }
  void SetDuration(float s) { _duration = s > 0.01f ? s : 0.01f; }
  // The pause between sweeps.
  float Interval() const { return _interval; }
  void SetInterval(float s) { _interval = s > 0 ? s : 0; }
  bool UnscaledTime() const { return _unscaledTime; }
  void SetUnscaledTime(bool on) { _unscaledTime = on; }

  // Where the band's centre is across the sprite (below 0 and above 1 while it enters and
  // leaves); NaN while it waits between sweeps.
  float BandPosition() const;

  void OnEnable() override;
  void OnDisable() override;
  void Draw(RenderContext& context) override;

 private:
  void AdvanceAnimation(float scaledDt, float unscaledDt) override;
  const Sprite* Mask(const Sprite& source);

  Color _color{1, 1, 1, 0.6f};
  float _width = 0.25f;
  float _skew = 0.3f;
  float _duration = 0.7f;
  float _interval = 1.5f;
  bool _unscaledTime = false;
  float _clock = 0;
  detail::AnimationLink _link;
  // The sprite's shape in white, which the band's mesh samples.
  std::unique_ptr<Sprite> _mask;
  const Sprite* _maskSource = nullptr;
  uint64_t _maskGeneration = 0;  // the sprite library's, when the mask was made
};

}  // namespace eng
