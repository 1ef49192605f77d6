#pragma once
// A trail behind a moving object: the positions it passed in the last `time` seconds (scaled
// time), sampled once per frame just before drawing, drawn as a strip that narrows from
// `startWidth` at the object to `endWidth` at the tail and shades from `startColor` to
// `endColor`. Clear() forgets the trail (an object taken from a pool).

#include <deque>

#include "engine/anim/detail/AnimationSystem.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer : public Renderer, private detail::AnimationClient {
 public:
  TrailRenderer() = default;
  // A clone has the same settings and no trail.
  TrailRenderer(const TrailRenderer& other);
  ~TrailRenderer() override;

  float Time() const { return _time; }
  void SetTime(float seconds) { _time = seconds > 0 ? seconds : 0; }
  float MinVertexDistance() const { return _minVertexDistance; }
  void SetMinVertexDistance(float d) { _minVertexDistance = d > 0 ? d : 0; }
  float StartWidth() const { return _startWidth; }
  void SetStartWidth(float w) { _startWidth = w > 0 ? w : 0; }
  float EndWidth() const { return _endWidth; }
  void SetEndWidth(float w) { _endWidth = w > 0 ? w : 0; }
  Color StartColor() const { return _startColor; }
  void SetStartColor(Color c) { _startColor = c; }
  Color EndColor() const { return _endColor; }
  void SetEndColor(Color c) { _endColor = c; }
  // While false no new points are added; the trail left still fades.
  bool Emitting() const { return _emitting; }
  void SetEmitting(bool on) { _emitting = on; }

  void Clear() { _points.clear(); }
  int PointCount() const { return static_cast<int>(_points.size()); }
  // The points laid, oldest first, and when (Time::TimeSinceStart()). A point's age is
  // (SampledAt() - its time) / Time(), SampledAt() being the time of the last sample.
  Vec2 PointPosition(int index) const { return _points[static_cast<size_t>(index)].position; }
  double PointTime(int index) const { return _points[static_cast<size_t>(index)].time; }
  double SampledAt() const { return _now; }

  void OnEnable() override;
  void OnDisable() override;
  void Draw(RenderContext& context) override;

 private:
  struct Point {
    Vec2 position;
    double time;
  };
  void AdvanceAnimation(float scaledDt, float unscaledDt) override;

  float _time = 0.5f;
  float _minVertexDistance = 0.05f;
  float _startWidth = 0.1f;
  float _endWidth = 0;
  Color _startColor = Color::White();
  Color _endColor{1, 1, 1, 0};
  bool _emitting = true;
  std::deque<Point> _points;  // oldest first
  Vec2 _newest;               // the last point's position, kept beside the rest: a resting
                              // trail is drawn or left without reaching into the deque
  double _now = 0;
  detail::AnimationLink _link;
  std::vector<Vec2> _drawPoints;
  std::vector<float> _drawWidths;
  std::vector<Color> _drawColors;
};

}  // namespace eng
