// Sound recipes: layers of waveforms in JSON, rendered into a clip at load.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/content/JsonReader.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(sound_recipe) {
  std::vector<std::string> errors;
  std::optional<eng::Json> json = eng::JsonReader("audio/fuzz.json", &errors).Parse(input);
  if (!json) return;
  auto clip = eng::RenderRecipe(*json, "fuzz", "audio/fuzz.json", &errors);
  // Holds both ways: a clip with an error beside it fails, as does no clip without one. The parse
  // above shares the list, so its errors count too.
  FUZZ_CHECK((clip != nullptr) == errors.empty());
  if (!clip) return;
  // Both ends, -1 and 1, are allowed.
  for (float sample : clip->Samples()) FUZZ_CHECK(std::isfinite(sample) && std::fabs(sample) <= 1);
}
