#include "engine/anim/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace eng {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      detail::AnimationClient(),
      _time(other._time),
      _minVertexDistance(other._minVertexDistance),
      _startWidth(other._startWidth),
      _endWidth(other._endWidth),
      _startColor(other._startColor),
      _endColor(other._endColor),
      _emitting(other._emitting) {}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::OnEnable() { _link.Join(this, detail::AnimationSystem::Phase::BeforeRender); }

void TrailRenderer::OnDisable() { _link.Leave(); }

void TrailRenderer::AdvanceAnimation(float, float) {
  _now = eng::Time::TimeSinceStart();
  while (!_points.empty() && _now - _points.front().time > _time) _points.pop_front();
  if (!_emitting || !GetTransform()) return;
  const Vec3 p = GetTransform()->Position();
  const Vec2 here{p.x, p.y};
  if (_points.empty() || (here - _points.back().position).Length() >= _minVertexDistance)
    _points.push_back({here, _now});
}

void TrailRenderer::Draw(RenderContext& context) {
  if (_points.empty() || _time <= 0) return;
  _drawPoints.clear();
  _drawWidths.clear();
  _drawColors.clear();
  auto add = [&](Vec2 position, double time) {
    const float age = math::Clamp01(static_cast<float>((_now - time) / _time));
    _drawPoints.push_back(position);
    _drawWidths.push_back(math::Lerp(_startWidth, _endWidth, age));
    _drawColors.push_back(Color::Lerp(_startColor, _endColor, age));
  };
  // Newest first, so the strip runs from the object to the tail; the head follows the object
  // between samples.
  if (_emitting && GetTransform()) {
    const Vec3 head = GetTransform()->Position();
    if (Vec2{head.x, head.y} != _points.back().position) add({head.x, head.y}, _now);
  }
  for (auto p = _points.rbegin(); p != _points.rend(); ++p) add(p->position, p->time);
  if (_drawPoints.size() < 2) return;
  // A trail shorter than half a pixel (an object at rest, stirring on a heap) shows nothing.
  // Summed from the tail, in the order the points were laid.
  float length = 0;
  for (size_t i = _drawPoints.size() - 1; i > 0; --i)
    length += (_drawPoints[i - 1] - _drawPoints[i]).Length();
  if (length * context.View().PixelsPerUnit() < 0.5f) return;
  context.DrawStrip(_drawPoints.data(), _drawWidths.data(), _drawColors.data(),
                    static_cast<int>(_drawPoints.size()));
}

}  // namespace eng
