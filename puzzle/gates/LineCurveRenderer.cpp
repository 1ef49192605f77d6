/*
 * Turns a fill count into a sagging polyline and two collider outlines. Init measures the line
 * from head to tail and fixes the node count, step and greatest sag; SetCurrentValue then sets the
 * count to approach. Update and FixedUpdate both go through Advance, which eases the drawn value
 * and calls Redraw. Redraw computes the nodes once in world space, and the renderer, the text
 * position and the colliders all work from that list. Until Init has run, nothing is drawn.
 */
#include "puzzle/gates/LineCurveRenderer.h"

#include <cmath>

#include "engine/anim/LineRenderer.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace ropefall {

// With the default curve, t = 0.25 falls between (0, 0) and (0.5, -1) and gives 0 + (-1) * 0.25 /
// 0.5 = -0.5.
float EvaluateCurve(const std::vector<eng::Vec2>& points, float t) {
  if (points.empty()) return 0;
  // Written as a negated comparison so that a NaN t also takes the first value instead of falling
  // through to the search.
  if (!(t > points.front().x)) return points.front().y;
  if (t >= points.back().x) return points.back().y;
  for (size_t i = 1; i < points.size(); ++i) {
    const eng::Vec2 a = points[i - 1], b = points[i];
    if (t <= b.x) {
      const float span = b.x - a.x;
      return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
  }
  return points.back().y;
}

int LineNodeCount(float length, int nodeRate) {
  const float nodes = length * static_cast<float>(nodeRate);
  // Must come before the cast below: converting a NaN or infinite float to int is undefined. A
  // negative product gives 0 nodes too.
  if (!std::isfinite(nodes) || nodes < 0) return 0;
  if (nodes >= LineCurveRenderer::kMaxNodes) return LineCurveRenderer::kMaxNodes;
  // Length 2.5 at rate 1 gives 2 + 1 = 3 nodes, and length 3.5 gives 4 + 1 = 5.
  return static_cast<int>(std::nearbyint(nodes)) + 1;  // the default rounding: halves to even
}

// Copies the settings and currentValue but leaves the measured line, the nodes and _isInit at
// their defaults, so a clone draws nothing until its own Init.
LineCurveRenderer::LineCurveRenderer(const LineCurveRenderer& other)
    : eng::Behaviour(other),
      targetValue(other.targetValue),
      head(other.head),
      tail(other.tail),
      isWorldSpace(other.isWorldSpace),
      curve(other.curve),
      nodeRate(other.nodeRate),
      lineRenderer(other.lineRenderer),
      showGizmo(other.showGizmo),
      collider2D(other.collider2D),
      polygonCollider2D(other.polygonCollider2D),
      currentValue(other.currentValue),
      syncSpeed(other.syncSpeed),
      startColor(other.startColor),
      secretColor(other.secretColor),
      endColor(other.endColor) {}

// Starts the line over as empty: the fill and the highest ball are cleared, so SetCurrentValue
// belongs after this call. The direction and length are measured only here; moving the tail later
// does not reshape the line, while moving the head shifts it whole.
void LineCurveRenderer::Init(int value) {
  targetValue = value;
  eng::Transform* h = head.Get();
  eng::Transform* t = tail.Get();
  const eng::Vec2 from = h ? h->Position().XY() : eng::Vec2{};
  const eng::Vec2 to = t ? t->Position().XY() : eng::Vec2{};
  _dir = to - from;
  const float length = _dir.Length();
  _maxY = std::isfinite(length) ? length / 5 : 0;
  _totalNode = LineNodeCount(length, nodeRate);
  // Divides by the node count, not by the gaps between nodes, so the last node lies one step
  // before the tail. A line of length 2 at rate 10 has 21 nodes about 0.095 apart, the last at
  // about 1.905.
  _dirOffset = _totalNode > 0 ? _dir / static_cast<float>(_totalNode) : eng::Vec2{};
  if (eng::LineRenderer* line = lineRenderer.Get()) {
    line->SetUseWorldSpace(true);
    line->SetPositionCount(_totalNode);
  }
  _currentTrsHighest.Reset();
  _isInit = true;
  currentValue = 0;
  _smoothValue = 0;
  OnInitComplete.Dispatch();
}

void LineCurveRenderer::SetCurrentValue(int value, eng::Transform* highest) {
  currentValue = value;
  _currentTrsHighest = eng::Ref<eng::Transform>(highest);
}

// The material changes at once; the flag shows at the next Redraw, which picks the base colour
// from it.
void LineCurveRenderer::SetGateSecret(std::shared_ptr<const eng::LineMaterial> material,
                                      bool isSecret) {
  _isSecret = isSecret;
  if (eng::LineRenderer* line = lineRenderer.Get()) line->SetMaterial(std::move(material));
}

// Gives zero before the first Redraw, as Init does not fill the nodes.
eng::Vec2 LineCurveRenderer::PosText() const {
  if (_nodes.empty()) return {};
  return _nodes[_nodes.size() / 2] - GetTransform()->Position().XY();
}

void LineCurveRenderer::Update() { Advance(eng::Time::DeltaTime()); }

void LineCurveRenderer::FixedUpdate() { Advance(eng::Time::FixedDeltaTime()); }

void LineCurveRenderer::Advance(float dt) {
  if (!_isInit) return;
  // Closes a share of the remaining gap, so the fill slows as it nears its goal: from 0 toward 10
  // with dt 0.02 and syncSpeed 1, this step adds 0.2.
  _smoothValue += (static_cast<float>(currentValue) - _smoothValue) * dt * syncSpeed;
  // A large dt * syncSpeed can overshoot further at each step until the value overflows; it then
  // restarts from the goal.
  if (!std::isfinite(_smoothValue)) _smoothValue = static_cast<float>(currentValue);
  Redraw();
}

void LineCurveRenderer::Redraw() {
  const int n = _totalNode;
  // A target of 0 or less counts as empty, which also avoids a division by zero.
  const float a = targetValue > 0 ? _smoothValue / static_cast<float>(targetValue) : 0;
  eng::Transform* h = head.Get();
  const eng::Vec2 from = h ? h->Position().XY() : eng::Vec2{};
  const float length = _dir.Length();
  // The line's direction turned a quarter turn counterclockwise. With the head on the left it
  // points up, so negative curve values sag downward. A line of almost no length gets no normal,
  // as dividing by its length would blow up.
  const eng::Vec2 normal = length < 0.00001f ? eng::Vec2{} : eng::Vec2{-_dir.y, _dir.x} / length;
  _nodes.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    // At fill 0.5 on a line of length 10, _maxY is 2, so a curve value of -1 moves the node by -1.
    const float sag = EvaluateCurve(curve, along) * a * _maxY;
    eng::Vec2 point = from + _dirOffset * static_cast<float>(i);
    if (isWorldSpace)
      point.y += sag;
    else
      point += normal * sag;
    _nodes[static_cast<size_t>(i)] = point;
  }
  const eng::Color base = _isSecret ? secretColor : startColor;
  const eng::Color colour = eng::Color::Lerp(base, endColor, a);
  if (eng::LineRenderer* line = lineRenderer.Get()) {
    for (int i = 0; i < n; ++i) line->SetPosition(i, eng::Vec3(_nodes[static_cast<size_t>(i)]));
    line->SetColor(colour);
  }
  OnDrawLineComplete.Dispatch();
  // The outlines need at least two nodes, and front() and back() below need a non-empty list. The
  // colliders then keep their earlier points, though the draw signal has already gone out.
  if (n < 2) return;

  const eng::Vec2 origin = GetTransform()->Position().XY();
  // Colliders take points in their own object's space, which may differ from the line's.
  auto toLocal = [](eng::Transform* t, eng::Vec2 world) {
    return t->LocalToWorld().Inverse().Apply(eng::Vec3(world)).XY();
  };
  if (eng::EdgeCollider2D* edge = collider2D.Get()) {
    eng::Transform* et = edge->GetTransform();
    _edge.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      _edge[static_cast<size_t>(i)] =
          toLocal(et, _nodes[static_cast<size_t>(i)] + eng::Vec2{0, 0.25f});
    edge->SetPoints(_edge);
  }
  if (eng::PolygonCollider2D* area = polygonCollider2D.Get()) {
    // Heights here are relative to the line object. A first node at 1 gives a top of 1.6; a
    // highest ball at 2 raises it to 2.1.
    float top = _nodes.front().y - origin.y + 0.6f;
    if (eng::Transform* highest = _currentTrsHighest.Get()) {
      const float ball = highest->Position().y - origin.y;
      if (ball >= top) top = ball + 0.1f;
    }
    eng::Transform* at = area->GetTransform();
    // The nodes run head to tail and the two top corners return tail to head, so the outline
    // closes without crossing itself.
    _area.assign(_nodes.begin(), _nodes.end());
    _area.push_back({_nodes.back().x, origin.y + top});
    _area.push_back({_nodes.front().x, origin.y + top});
    for (eng::Vec2& p : _area) p = toLocal(at, p);
    area->SetPoints(_area);
  }
}

void LineCurveRenderer::Reflect(eng::TypeBuilder<LineCurveRenderer>& t) {
  t.Field("targetValue", &LineCurveRenderer::targetValue);
  t.Field("head", &LineCurveRenderer::head);
  t.Field("tail", &LineCurveRenderer::tail);
  t.Field("isWorldSpace", &LineCurveRenderer::isWorldSpace);
  t.Field("curve", &LineCurveRenderer::curve);
  t.Field("nodeRate", &LineCurveRenderer::nodeRate);
  t.Field("lineRenderer", &LineCurveRenderer::lineRenderer);
  t.Field("showGizmo", &LineCurveRenderer::showGizmo);
  t.Field("collider2D", &LineCurveRenderer::collider2D);
  t.Field("polygonCollider2D", &LineCurveRenderer::polygonCollider2D);
  t.Field("currentValue", &LineCurveRenderer::currentValue);
  t.Field("syncSpeed", &LineCurveRenderer::syncSpeed);
  t.Field("startColor", &LineCurveRenderer::startColor);
  t.Field("secretColor", &LineCurveRenderer::secretColor);
  t.Field("endColor", &LineCurveRenderer::endColor);
}

ENG_REGISTER_TYPE(LineCurveRenderer);

}  // namespace ropefall
