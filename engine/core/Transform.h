#pragma once
// Position (z is depth), rotation about z in degrees and scale, local to the parent.
// Children are kept in order; the order is the hierarchy order used by finds and drawing.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A 2D affine map (rotation/scale/shear plus translation) with depth carried separately.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
  float tx = 0, ty = 0;
  float tz = 0, sz = 1;
  Vec3 Apply(Vec3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z};
  }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
};

class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other) = default;

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) { _localPosition = p; }
  float LocalRotation() const { return _localRotation; }  // degrees about z
  void SetLocalRotation(float degrees) { _localRotation = degrees; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) { _localScale = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;  // world degrees about z
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;

  // Position, rotation and scale relative to the parent, as one map.
  Affine2D LocalToParent() const;
  Affine2D LocalToWorld() const;
  Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

  Transform* Parent() const;
  // Moves this object under `parent` (null: to the root of its scene). With
  // worldPositionStays the world position, rotation and scale are kept; otherwise the local ones.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root() const;
  bool IsChildOf(const Transform* ancestor) const;

  int ChildCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a path of names ("Nav/Fight"), inactive ones included.
  Transform* Find(std::string_view path) const;

 private:
  Vec3 _localPosition{};
  float _localRotation = 0;
  Vec3 _localScale{1, 1, 1};
};

}  // namespace eng
