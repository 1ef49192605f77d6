#pragma once
// Emits, moves and draws particles as its ParticleEffect says, in the frame's animation phase
// by scaled time (or unscaled, for menus shown while the game is paused).
//
// Play starts a cycle from its beginning (bursts again); Stop ends emission and lets the
// particles alive finish their lives; Clear removes them at once. A one-shot effect stops
// emitting at the end of its cycle; IsAlive tells whether anything is still to be seen.

#include <memory>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/detail/AnimationSystem.h"
#include "engine/content/AssetRef.h"
#include "engine/render/Renderer.h"

namespace eng {

class Sprite;

class ParticleSystem : public Renderer, private detail::AnimationClient {
 public:
  ParticleSystem() = default;
  // A clone has the same effect and settings and no particles.
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  const AssetRef<ParticleEffect>& EffectAsset() const { return _asset; }
  void SetEffectAsset(AssetRef<ParticleEffect> asset);
  // A shared effect (built in code or loaded); null: none.
  void SetEffect(std::shared_ptr<const ParticleEffect> effect);
  const ParticleEffect* Effect() const { return _effect.get(); }

  void Play();
  void Stop();
  void Clear();
  // Emits `count` particles now (at most the effect's limit alive).
  void Emit(int count);
  bool IsPlaying() const { return _playing; }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  // Seconds into the current cycle.
  float CycleTime() const { return _time; }

  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool on) { _playOnAwake = on; }
  bool UnscaledTime() const { return _unscaledTime; }
  void SetUnscaledTime(bool on) { _unscaledTime = on; }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }

  struct Particle {
    Vec2 position;  // world, or the emitter's local space
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float size = 0.1f;
    float rotation = 0;
    float spin = 0;
  };
  const std::vector<Particle>& Particles() const { return _particles; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(RenderContext& context) override;

 private:
  void AdvanceAnimation(float scaledDt, float unscaledDt) override;
  void Simulate(float dt);
  void Spawn();

  AssetRef<ParticleEffect> _asset;
  std::shared_ptr<const ParticleEffect> _effect;
  bool _playOnAwake = true;
  bool _unscaledTime = false;
  Color _color = Color::White();
  bool _playing = false;
  float _time = 0;
  float _rateCarry = 0;
  size_t _nextBurst = 0;
  std::vector<Particle> _particles;
  detail::AnimationLink _link;
  const Sprite* _sprite = nullptr;
  uint64_t _spriteGeneration = 0;
};

}  // namespace eng
