// Animation clips: keyed properties of an object and its children, with events. Whatever loads
// must sample at its start, middle and end.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/content/JsonReader.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(clip) {
  std::vector<std::string> errors;
  const std::optional<eng::Json> json = eng::JsonReader("fuzz.json", &errors).Parse(input);
  if (!json) return;
  auto clip = eng::AnimationClip::Parse(*json, "fuzz", "fuzz.json", &errors);
  FUZZ_CHECK(clip || !errors.empty());
  if (!clip) return;
  for (const eng::ClipCurve& c : clip->Curves())
    for (float t : {0.f, clip->Duration() / 2, clip->Duration()}) {
      if (!c.vectors.empty()) eng::Sample(c.vectors, t);
      if (!c.numbers.empty()) eng::Sample(c.numbers, t);
    }
}
