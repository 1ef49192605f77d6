#pragma once
// A set of the 32 object layers (GameObject::Layer()), for queries and the collision matrix.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace eng {

struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;

  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return {0}; }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m{0};
    for (int l : layers)
      if (l >= 0 && l < 32) m.bits |= 1u << l;
    return m;
  }
  // By the names Physics2D knows (settings); unknown names are left out.
  static LayerMask Named(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits >> layer) & 1u;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace eng
