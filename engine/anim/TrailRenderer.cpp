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
  if (_points.empty() || (here - _newest).Length() >= _minVertexDistance) {
    _points.push_back({here, _now});
    _newest = here;
  }
}

void TrailRenderer::Draw(RenderContext& context) {
  const size_t n = _points.size();
  if (n == 0 || _time <= 0) return;
  // The head follows the object between samples.
  Vec2 head;
  bool hasHead = false;
  if (_emitting && GetTransform()) {
    const Vec3 p = GetTransform()->Position();
    head = {p.x, p.y};
    hasHead = head != _newest;
  }
  if (n + (hasHead ? 1 : 0) < 2) return;
  // A trail shorter than half a pixel (an object at rest, stirring on a heap) shows nothing.
  // Measured before anything is laid out (most trails on a heap stop here), summed from the
  // tail in the order the points were laid.
  float length = 0;
  for (size_t i = 1; i < n; ++i) length += (_points[i].position - _points[i - 1].position).Length();
  if (hasHead) length += (head - _newest).Length();
  if (length * context.View().PixelsPerUnit() < 0.5f) return;

  _drawPoints.clear();
  _drawWidths.clear();
  _drawColors.clear();
  auto add = [&](Vec2 position, double time) {
    const float age = math::Clamp01(static_cast<float>((_now - time) / _time));
    _drawPoints.push_back(position);
    _drawWidths.push_back(math::Lerp(_startWidth, _endWidth, age));
    _drawColors.push_back(Color::Lerp(_startColor, _endColor, age));
  };
  // Newest first, so the strip runs from the object to the tail.
  if (hasHead) add(head, _now);
  for (auto p = _points.rbegin(); p != _points.rend(); ++p) add(p->position, p->time);
  context.DrawStrip(_drawPoints.data(), _drawWidths.data(), _drawColors.data(),
                    static_cast<int>(_drawPoints.size()));
}

}  // namespace eng
