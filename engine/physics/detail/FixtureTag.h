#pragma once
// What a Box2D fixture's user data points at: the collider or rope element it belongs to and
// the layer the collision matrix reads. Owned by that collider or rope.

#include <cstdint>

namespace eng {
class Collider2D;
class Rope;
}  // namespace eng

namespace eng::detail {

struct FixtureTag {
  enum Kind : uint8_t { kCollider, kRope };
  Kind kind = kCollider;
  int layer = 0;
  Collider2D* collider = nullptr;  // kCollider
  Rope* rope = nullptr;            // kRope
  int element = -1;                // kRope: the element's index
};

}  // namespace eng::detail
