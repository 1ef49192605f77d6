#pragma once
// The sagging line of a lock gate: nodes from `head` toward `tail`, sagging by `curve` (authored
// over [0, 1] along the line, negative downward) times the fill, at most a fifth of the line's
// length, and shading from the empty colour to `endColor` as it fills. The drawn fill follows
// `currentValue` at `syncSpeed` per second. Every frame and every physics step the line is
// redrawn and its two colliders rebuilt from the nodes: the solid edge balls rest on (0.25
// above the line) and the catch area above it, reaching up to the highest held ball.
//
// Map data: { "type": "LineCurveRenderer", "head": "Head", "tail": "Tail", "nodeRate": 10,
//   "curve": [[0, 0], [0.5, -1], [1, 0]], "lineRenderer": ":LineRenderer",
//   "collider2D": "Surface:EdgeCollider2D", "polygonCollider2D": ":PolygonCollider2D",
//   "startColor": "#...", "secretColor": "#...", "endColor": "#..." }

#include <memory>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/signals/TypedSignal.h"

namespace eng {
class EdgeCollider2D;
class LineMaterial;
class LineRenderer;
class PolygonCollider2D;
class Transform;
}  // namespace eng

namespace ropefall {

// A curve through points (t, value) sorted by t, straight between them; the first value before
// the first point and the last after the last; 0 without points.
float EvaluateCurve(const std::vector<eng::Vec2>& points, float t);

// The node count of a line of `length` at `nodeRate` nodes a unit: the nearest integer (halves
// to even) plus one; 0 for a length or rate that is not a finite number.
int LineNodeCount(float length, int nodeRate);

class LineCurveRenderer : public eng::Behaviour {
 public:
  static constexpr int kMaxNodes = 4096;

  int targetValue = 1;
  eng::Ref<eng::Transform> head;
  eng::Ref<eng::Transform> tail;
  bool isWorldSpace = false;  // sag along world y instead of across the line
  std::vector<eng::Vec2> curve{{0, 0}, {0.5f, -1}, {1, 0}};
  int nodeRate = 10;
  eng::Ref<eng::LineRenderer> lineRenderer;
  bool showGizmo = false;
  eng::Ref<eng::EdgeCollider2D> collider2D;
  eng::Ref<eng::PolygonCollider2D> polygonCollider2D;
  int currentValue = 0;
  float syncSpeed = 1;
  eng::Color startColor = eng::Color::White();
  eng::Color secretColor = eng::Color::White();
  eng::Color endColor = eng::Color::White();

  TypedSignal<> OnInitComplete;
  TypedSignal<> OnDrawLineComplete;

  LineCurveRenderer() = default;
  // A clone has the settings; its signals start without listeners.
  LineCurveRenderer(const LineCurveRenderer& other);

  void Init(int value);
  void SetCurrentValue(int value, eng::Transform* highest);
  void SetGateSecret(std::shared_ptr<const eng::LineMaterial> material, bool isSecret);
  // The node at index count / 2, relative to the line object's position.
  eng::Vec2 PosText() const;
  int GetTotalNode() const { return _totalNode; }
  float SmoothValue() const { return _smoothValue; }
  float MaxSag() const { return _maxY; }
  // The nodes as last drawn, in world space.
  const std::vector<eng::Vec2>& Nodes() const { return _nodes; }

  void Update() override;
  void FixedUpdate() override;

  static void Reflect(eng::TypeBuilder<LineCurveRenderer>& t);

 private:
  void Advance(float dt);
  void Redraw();

  float _smoothValue = 0;
  int _totalNode = 0;
  eng::Vec2 _dirOffset;
  eng::Vec2 _dir;
  float _maxY = 0;
  bool _isInit = false;
  eng::Ref<eng::Transform> _currentTrsHighest;
  bool _isSecret = false;
  std::vector<eng::Vec2> _nodes;  // world
  std::vector<eng::Vec2> _edge;
  std::vector<eng::Vec2> _area;
};

}  // namespace ropefall
