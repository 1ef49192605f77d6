#pragma once
// Reading sprite pixels between their centres, for masks and hit tests.

namespace eng {
class Sprite;
}

namespace eng::detail {

// The sprite's alpha at (u, v) in 0..1 (v up), filtered between its pixels; 0 outside.
float SampleAlpha(const Sprite& sprite, float u, float v);

}  // namespace eng::detail
