#pragma once
// A line through points, in the object's local space or in world space, from `startWidth` and
// `startColor` at the first point to `endWidth` and `endColor` at the last, optionally closed.
// A material (a shared LineMaterial asset) tints it and scales its width; swapping it changes
// the line's look at once (a gate's line while covered).

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace eng {

// content: { "type": "LineMaterial", "tint": "#ffffff", "widthScale": 1 }
class LineMaterial : public DataAsset {
 public:
  Color tint = Color::White();
  float widthScale = 1;
  static void Reflect(TypeBuilder<LineMaterial>& t);
};

class LineRenderer : public Renderer {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer& other) = default;

  int PositionCount() const { return static_cast<int>(_positions.size()); }
  // New points are at the origin.
  void SetPositionCount(int count);
  // Out of range: ignored (set) or the origin (get).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  const std::vector<Vec3>& Positions() const { return _positions; }
  void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }

  bool UseWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool on) { _useWorldSpace = on; }
  bool Loop() const { return _loop; }
  void SetLoop(bool on) { _loop = on; }
  float StartWidth() const { return _startWidth; }
  void SetStartWidth(float w) { _startWidth = w > 0 ? w : 0; }
  float EndWidth() const { return _endWidth; }
  void SetEndWidth(float w) { _endWidth = w > 0 ? w : 0; }
  Color StartColor() const { return _startColor; }
  void SetStartColor(Color c) { _startColor = c; }
  Color EndColor() const { return _endColor; }
  void SetEndColor(Color c) { _endColor = c; }
  // Both ends at once.
  void SetColor(Color c) { _startColor = _endColor = c; }

  const AssetRef<LineMaterial>& MaterialAsset() const { return _materialAsset; }
  void SetMaterialAsset(AssetRef<LineMaterial> asset);
  // Null: no tint, width as set.
  void SetMaterial(std::shared_ptr<const LineMaterial> material);
  const LineMaterial* Material() const { return _material.get(); }

  void Draw(RenderContext& context) override;

 private:
  std::vector<Vec3> _positions;
  bool _useWorldSpace = false;
  bool _loop = false;
  float _startWidth = 0.1f;
  float _endWidth = 0.1f;
  Color _startColor = Color::White();
  Color _endColor = Color::White();
  AssetRef<LineMaterial> _materialAsset;
  std::shared_ptr<const LineMaterial> _material;
  std::vector<Vec2> _drawPoints;
  std::vector<float> _drawWidths;
  std::vector<Color> _drawColors;
};

}  // namespace eng
