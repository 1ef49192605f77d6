/*
 * Keeps a list of points and, at each draw, turns them into parallel arrays of positions, widths
 * and colours that go to the render context as one strip. A material may come from an asset or be
 * handed over directly; drawing reads just the shared pointer that both setters fill.
 */
#include "engine/anim/LineRenderer.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace eng {

void LineMaterial::Reflect(TypeBuilder<LineMaterial>& t) {
  t.Field("tint", &LineMaterial::tint);
  t.Field("widthScale", &LineMaterial::widthScale);
}

void LineRenderer::SetPositionCount(int count) {
  _positions.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < PositionCount()) _positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? _positions[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::SetMaterialAsset(AssetRef<LineMaterial> asset) {
  _materialAsset = std::move(asset);
  _material = _materialAsset.Shared();
}

// Drops the asset reference so that it can't name a material other than the one drawn.
void LineRenderer::SetMaterial(std::shared_ptr<const LineMaterial> material) {
  _materialAsset = AssetRef<LineMaterial>();
  _material = std::move(material);
}

void LineRenderer::Draw(RenderContext& context) {
  const int n = PositionCount();
  // Below two points there is no line, and the division by n - 1 needs at least two.
  if (n < 2 || !GetTransform()) return;
  const Affine2D toWorld = _useWorldSpace ? Affine2D{} : GetTransform()->LocalToWorld();
  const float widthScale = _material ? _material->widthScale : 1;
  const Color tint = _material ? _material->tint : Color::White();
  _drawPoints.resize(static_cast<size_t>(n));
  _drawWidths.resize(static_cast<size_t>(n));
  _drawColors.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Goes by index, not distance: the second of five points gets 0.25 however far apart they lie.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const Vec3 p = toWorld.Apply(_positions[k]);
    const Color c = Color::Lerp(_startColor, _endColor, t);
    _drawPoints[k] = {p.x, p.y};
    _drawWidths[k] = math::Lerp(_startWidth, _endWidth, t) * widthScale;
    _drawColors[k] = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  context.DrawStrip(_drawPoints.data(), _drawWidths.data(), _drawColors.data(), n, _loop);
}

}  // namespace eng
