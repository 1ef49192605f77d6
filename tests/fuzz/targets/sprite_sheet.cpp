// Sprite sheets: vector shapes in JSON, rasterised at load.

#include <string>
#include <vector>

#include "engine/BuildPaths.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/detail/FontCache.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(sprite_sheet) {
  // Opened once, as the sprite library keeps its own for every sheet.
  static eng::detail::FontCache fonts(eng::build::kFontDir);
  std::vector<std::string> errors;
  auto sheet = eng::SpriteSheet::Parse(input, "fuzz", "sprites/fuzz.json", &errors, &fonts);
  FUZZ_CHECK(sheet || !errors.empty());
  for (const std::string& error : errors) FUZZ_CHECK(error.rfind("sprites/fuzz.json: ", 0) == 0);
}
