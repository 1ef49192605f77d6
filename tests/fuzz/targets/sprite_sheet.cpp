// Sprite sheets: vector shapes in JSON, rasterised when their pixels are first read.

#include <string>
#include <vector>

#include "engine/BuildPaths.h"
#include "engine/render/Sprite.h"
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
  if (!sheet) return;
  // Shown at another scale, a sprite is rasterised again from its shapes.
  for (int i = 0; i < sheet->SpriteCount(); ++i) {
    const eng::Sprite& sprite = sheet->SpriteAt(i);
    FUZZ_CHECK(sprite.Pixels().size() == size_t{4} * sprite.Width() * sprite.Height());
    if (const auto size = sprite.RasterSize(0.75f))
      FUZZ_CHECK(sprite.Rasterise(*size).size() == size_t{4} * size->width * size->height);
  }
}
