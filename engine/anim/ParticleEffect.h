#pragma once
// How a particle system emits and moves its particles. Read from content files of
// "type": "ParticleEffect" (content/effects/):
//
//   { "type": "ParticleEffect", "sprite": "fx/spark", "duration": 1, "loop": false,
//     "maxParticles": 64, "rate": 0, "bursts": [ { "time": 0, "count": 24 } ],
//     "lifetime": [0.4, 0.8], "speed": [1, 3], "direction": 90, "spread": 360,
//     "gravity": [0, -6], "size": [0.1, 0.2], "rotation": [0, 360], "spin": [-180, 180],
//     "radius": 0.1, "space": "world",
//     "sizeOverLife": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0, "curve": "InQuad" } ],
//     "colorOverLife": [ { "time": 0, "value": "#ffe080" }, { "time": 1, "value": "#ff400000" } ] }
//
// Ranges are [min, max] or one number; a particle draws its values from them when born.
// "rate" is particles per second while playing; bursts come at their times in each cycle of
// "duration" seconds. Speeds are world units per second, "direction" and "spread" degrees (0
// is +x, counter-clockwise; the emitter's rotation turns them), "size" the particle's width
// in world units, "radius" the circle particles are born in. Over-life keys run over a
// particle's life from 0 to 1: sizes multiply "size", colours tint the sprite. "space":
// "world" leaves particles behind a moving emitter, "local" carries them with it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Keyframes.h"
#include "engine/content/Asset.h"

namespace eng {

struct FloatRange {
  float min = 0;
  float max = 0;
};

struct ParticleBurst {
  float time = 0;
  int count = 0;
};

class ParticleEffect : public Asset {
 public:
  static constexpr const char* kType = "ParticleEffect";
  static constexpr int kMaxParticlesLimit = 10000;

  static std::shared_ptr<ParticleEffect> Parse(const nlohmann::ordered_json& json,
                                               const std::string& file,
                                               std::vector<std::string>* errors);

  std::string sprite;
  float duration = 1;
  bool loop = false;
  int maxParticles = 100;
  float rate = 0;
  std::vector<ParticleBurst> bursts;  // sorted by time
  FloatRange lifetime{1, 1};
  FloatRange speed{1, 1};
  float direction = 90;
  float spread = 0;
  Vec2 gravity;
  FloatRange size{0.1f, 0.1f};
  FloatRange rotation{0, 0};
  FloatRange spin{0, 0};
  float radius = 0;
  bool worldSpace = true;
  std::vector<Keyframe<float>> sizeOverLife;   // empty: 1
  std::vector<Keyframe<Color>> colorOverLife;  // empty: white
};

// Registers the "ParticleEffect" loader with the asset database (runs by itself before main).
void RegisterParticleLoader();

}  // namespace eng
