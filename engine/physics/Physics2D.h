#pragma once
// The physics world of the current engine, as game code sees it: settings, the layer collision
// matrix, and queries. The world is made on first use; every engine starts with the defaults
// (gravity (0, -9.81), every layer meeting every other, queries hitting triggers).
//
// Queries see the world as the last step left it, plus colliders enabled since; call
// SyncTransforms() first to include transforms moved since the step. A ray that starts inside
// a shape does not hit that shape.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class Collider2D;
class PhysicsSettings2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static Vec2 Gravity();
  static void SetGravity(Vec2 gravity);
  static int VelocityIterations();
  static int PositionIterations();
  static void SetIterations(int velocity, int position);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Layers 0..31. Names are for masks authored by name; layer 0 is "Default".
  static void SetLayerName(int layer, std::string name);
  static std::string_view LayerName(int layer);
  static int NameToLayer(std::string_view name);  // -1 when no layer has the name
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Takes gravity, iterations, layer names and ignored pairs from a settings asset.
  static void Apply(const PhysicsSettings2D& settings);

  // The nearest shape along the ray (`direction` need not be unit length), or no hit.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kFar,
                              LayerMask mask = LayerMask::All());
  // Every shape along the ray, nearest first, one hit per collider.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kFar,
                                              LayerMask mask = LayerMask::All());
  // One collider that contains the point (the one enabled first when several do).
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::All());
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All());
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                   LayerMask mask = LayerMask::All());
  // A box of `size` turned by `angle` degrees about its centre.
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                LayerMask mask = LayerMask::All());
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                LayerMask mask = LayerMask::All());

  static void SyncTransforms();

  static constexpr float kFar = 1e5f;  // metres: "as far as the world goes"
};

}  // namespace eng
