/*
 * Emits, moves and draws the particles of one effect. While enabled it is linked to the animation
 * phase, which passes it both time steps; the chosen one drives the simulation. Each step moves
 * and removes the living particles before it emits new ones. Stopping ends emission only, and
 * those alive play out their lives.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {
namespace {

float Pick(Random& random, const FloatRange& r) {
  return r.max > r.min ? random.Range(r.min, r.max) : r.min;
}

}  // namespace

// The copy shares the effect and takes the settings, but not the living particles, the place in
// the cycle or the animation link.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other),
      detail::AnimationClient(),
      _asset(other._asset),
      _effect(other._effect),
      _playOnAwake(other._playOnAwake),
      _unscaledTime(other._unscaledTime),
      _color(other._color) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetEffectAsset(AssetRef<ParticleEffect> asset) {
  _asset = std::move(asset);
  SetEffect(_asset.Shared());
}

void ParticleSystem::SetEffect(std::shared_ptr<const ParticleEffect> effect) {
  _effect = std::move(effect);
  _particles.clear();
  // The cached sprite belongs to the previous effect, so Draw must look it up again.
  _spriteGeneration = 0;
  if (_effect) _particles.reserve(static_cast<size_t>(_effect->maxParticles));
}

// Rewinds the cycle but keeps particles already alive.
void ParticleSystem::Play() {
  _playing = _effect != nullptr;
  _time = 0;
  _rateCarry = 0;
  _nextBurst = 0;
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

// Particles over the maximum are dropped, not postponed: with 8 alive of 10, asking for 5 adds 2.
void ParticleSystem::Emit(int count) {
  if (!_effect) return;
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < _effect->maxParticles; ++i)
    Spawn();
}

void ParticleSystem::Spawn() {
  const ParticleEffect& fx = *_effect;
  Random& random = Engine::Get().GetPlatform().GetRandom();
  Particle p;
  p.life = Pick(random, fx.lifetime);
  p.size = Pick(random, fx.size);
  p.rotation = Pick(random, fx.rotation);
  p.spin = Pick(random, fx.spin);
  const float half = fx.spread / 2;
  float angle = fx.direction + (half > 0 ? random.Range(-half, half) : 0);
  Vec2 offset;
  if (fx.radius > 0) {
    const float a = random.Range(0.f, 360.f) * math::kDeg2Rad;
    // The square root spreads births evenly over the circle's area; without it they would crowd at
    // the centre. A random value of 0.25 gives half the radius.
    const float r = fx.radius * std::sqrt(random.Value());
    offset = {std::cos(a) * r, std::sin(a) * r};
  }
  // In world space the emitter's place and rotation are fixed into the particle at birth; in local
  // space Draw applies the transform.
  if (fx.worldSpace) {
    Transform* t = GetTransform();
    angle += t->Rotation();
    const Vec3 origin = t->Position();
    p.position = Vec2{origin.x, origin.y} + offset;
  } else {
    p.position = offset;
  }
  const float speed = Pick(random, fx.speed);
  p.velocity = {std::cos(angle * math::kDeg2Rad) * speed, std::sin(angle * math::kDeg2Rad) * speed};
  _particles.push_back(p);
}

void ParticleSystem::Awake() {
  // An effect set earlier wins over the asset. This must precede Play, which does nothing without
  // an effect.
  if (!_effect && !_asset.Empty()) SetEffect(_asset.Shared());
  if (_playOnAwake) Play();
}

void ParticleSystem::OnEnable() { _link.Join(this); }

void ParticleSystem::OnDisable() { _link.Leave(); }

void ParticleSystem::AdvanceAnimation(float scaledDt, float unscaledDt) {
  const float dt = _unscaledTime ? unscaledDt : scaledDt;
  if (dt > 0 && _effect) Simulate(dt);
}

void ParticleSystem::Simulate(float dt) {
  const ParticleEffect& fx = *_effect;
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity += fx.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
  if (!_playing) return;
  // Emission over the cycle, wrapping for looping effects.
  float left = dt;
  // Splits a long step at cycle ends: 2.5 s of a looping 1 s effect runs as 1, 1 and 0.5. The
  // limit of 64 cycles bounds the work, and time beyond it is dropped.
  for (int cycles = 0; left > 0 && _playing && cycles < 64; ++cycles) {
    const float step = std::min(left, fx.duration - _time);
    const float end = _time + step;
    const bool cycleEnds = end >= fx.duration;
    // A burst exactly at the end of a step waits for the next one, unless the cycle ends here,
    // when all that remain are emitted.
    while (_nextBurst < fx.bursts.size() && (fx.bursts[_nextBurst].time < end || cycleEnds)) {
      Emit(fx.bursts[_nextBurst].count);
      ++_nextBurst;
    }
    // Carries the fraction over so that low rates still emit: 10 per second over 0.25 s gives 2.5,
    // so 2 are born and 0.5 is kept.
    _rateCarry += fx.rate * step;
    const int n = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(n);
    Emit(n);
    _time = end;
    left -= step;
    if (cycleEnds) {
      if (!fx.loop) {
        _playing = false;
        break;
      }
      _time = 0;
      _nextBurst = 0;
    }
  }
}

void ParticleSystem::Draw(RenderContext& context) {
  if (!_effect || _particles.empty()) return;
  SpriteLibrary* library = SpriteLibrary::Current();
  if (!library) return;
  // The sprite is looked up again only when the library's generation changes.
  if (_spriteGeneration != library->Generation()) {
    _sprite = library->Find(_effect->sprite);
    _spriteGeneration = library->Generation();
  }
  if (!_sprite) return;
  const ParticleEffect& fx = *_effect;
  const float width = _sprite->WorldSize().x;
  if (width <= 0) return;
  const Affine2D space = fx.worldSpace ? Affine2D{} : GetTransform()->LocalToWorld();
  for (const Particle& p : _particles) {
    const float t = p.life > 0 ? p.age / p.life : 1;
    const float size = p.size * (fx.sizeOverLife.empty() ? 1 : Sample(fx.sizeOverLife, t));
    if (size <= 0) continue;
    Color c = fx.colorOverLife.empty() ? Color::White() : Sample(fx.colorOverLife, t);
    c = {c.r * _color.r, c.g * _color.g, c.b * _color.b, c.a * _color.a};
    if (c.a <= 0) continue;
    // Scales the sprite to the wanted width, keeping its proportions: size 0.5 with a sprite 2
    // units wide gives 0.25.
    const float k = size / width;
    context.DrawSprite(*_sprite, space * LocalAffine(p.position, p.rotation, {k, k}), c);
  }
}

}  // namespace eng
