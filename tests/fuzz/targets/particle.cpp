// Particle effects: emission, ranges and curves over a particle's life.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/content/JsonReader.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(particle) {
  std::vector<std::string> errors;
  const std::optional<eng::Json> json = eng::JsonReader("fuzz.json", &errors).Parse(input);
  if (!json) return;
  auto fx = eng::ParticleEffect::Parse(*json, "fuzz.json", &errors);
  // A refused effect must come with an error; an effect that loads may still report some.
  FUZZ_CHECK(fx || !errors.empty());
  if (!fx) return;
  // Curves are optional, so only those with keys are sampled, at the middle of a particle's life.
  if (!fx->sizeOverLife.empty()) eng::Sample(fx->sizeOverLife, 0.5f);
  if (!fx->colorOverLife.empty()) eng::Sample(fx->colorOverLife, 0.5f);
}
