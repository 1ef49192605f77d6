/*
 * Puts engine types and input checks in front of the Box2D world that PhysicsWorld holds. A ray
 * goes through Cast and RayCallback; an overlap test builds a probe and its bounding box, then
 * goes through Query and AreaCallback. Both paths filter fixtures with Accept and report a
 * collider at most once, however many fixtures it has. Settings are kept in the object
 * PhysicsWorld::Get() returns, which queries read when they run, and Apply overwrites them from an
 * asset.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/detail/Bounds.h"
#include "engine/physics/detail/FixtureTag.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {
namespace {

using detail::FixtureTag;
using detail::PhysicsWorld;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The collider of a fixture a query may report, or null.
Collider2D* Accept(b2Fixture* f, LayerMask mask, bool hitTriggers) {
  const FixtureTag* tag = detail::TagOf(f);
  // The kind is checked before tag->collider is read; fixtures with no tag or another kind are
  // passed over.
  if (!tag || tag->kind != FixtureTag::kCollider) return nullptr;
  // The object's layer as it is now: the fixture learns of a change only at the next step.
  if (!mask.Contains(tag->collider->GetGameObject()->Layer()) || (f->IsSensor() && !hitTriggers))
    return nullptr;
  return tag->collider;
}

// Box2D steers the ray by what ReportFixture returns: -1 skips the fixture, a fraction shortens
// the ray to that point, and 1 goes on at full length.
class RayCallback final : public b2RayCastCallback {
 public:
  RayCallback(LayerMask mask, bool triggers, bool all)
      : _mask(mask), _triggers(triggers), _all(all) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider2D* c = Accept(f, _mask, _triggers);
    if (!c) return -1;  // ignore this one, go on
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    if (!_all) {
      // Fixtures arrive in no set order of distance, so the first one reported need not be the
      // nearest. Returning the fraction cuts off whatever lies farther away.
      if (!best || fraction < best.fraction) best = hit;
      return fraction;
    }
    // A collider with several fixtures keeps only its nearest hit: one at 0.6 followed by one at
    // 0.3 replaces the entry instead of adding a second.
    auto it = std::find_if(hits.begin(), hits.end(),
                           [c](const RaycastHit2D& h) { return h.collider == c; });
    if (it == hits.end())
      hits.push_back(hit);
    else if (fraction < it->fraction)
      *it = hit;
    return 1;
  }
  RaycastHit2D best;
  std::vector<RaycastHit2D> hits;

 private:
  LayerMask _mask;
  bool _triggers;
  bool _all;
};

std::vector<RaycastHit2D> Cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                               bool all) {
  float len = direction.Length();
  // Written as !(distance > 0) so that NaN is refused too. The length test protects the division
  // by len below. An infinite distance passes and is cut to kFar.
  if (!Finite(origin) || !Finite(direction) || len < 1e-9f || !(distance > 0)) return {};
  distance = std::min(distance, Physics2D::kFar);
  PhysicsWorld& w = PhysicsWorld::Get();
  // Dividing by len allows for a direction that is not unit length: (3, 4) with distance 10 has
  // len 5, so the end is origin + (6, 8).
  Vec2 end = origin + direction * (distance / len);
  const b2Vec2 from = detail::SafePoint(origin.x, origin.y), to = detail::SafePoint(end.x, end.y);
  // Box2D asserts that a ray has some length, and a short step added to a large coordinate can
  // round away to nothing.
  if ((to - from).LengthSquared() <= 0) return {};  // too short to tell from its start out there
  RayCallback cb(mask, w.queriesHitTriggers, all);
  w.World().RayCast(&cb, from, to);
  std::vector<RaycastHit2D> hits = all ? std::move(cb.hits) : std::vector<RaycastHit2D>{};
  if (!all && cb.best) hits.push_back(cb.best);
  // Uses the distance after the cap: for an infinite ray, fraction 0.01 gives 1000.
  for (auto& h : hits) h.distance = h.fraction * distance;
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  return hits;
}

// The exact test behind QueryAABB, which offers fixtures by bounding box alone. With _point set it
// tests the point; otherwise it tests _shape placed at _xf. Both pointers are borrowed and must
// stay valid until the query ends.
class AreaCallback final : public b2QueryCallback {
 public:
  AreaCallback(LayerMask mask, bool triggers, const b2Shape* shape, b2Transform xf,
               const b2Vec2* point)
      : _mask(mask), _triggers(triggers), _shape(shape), _xf(xf), _point(point) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = Accept(f, _mask, _triggers);
    // Only colliders already hit are skipped, so when one fixture misses, another of the same
    // collider still gets its test. Returning true keeps the query going.
    if (!c || std::find(found.begin(), found.end(), c) != found.end()) return true;
    bool hit = false;
    if (_point) {
      hit = f->TestPoint(*_point);
    } else {
      const b2Shape* s = f->GetShape();
      // A Box2D chain has one child per segment, so testing child 0 alone would miss the rest.
      for (int32 i = 0; i < s->GetChildCount() && !hit; ++i)
        hit = b2TestOverlap(_shape, 0, s, i, _xf, f->GetBody()->GetTransform());
    }
    if (hit) found.push_back(c);
    return true;
  }
  std::vector<Collider2D*> found;

 private:
  LayerMask _mask;
  bool _triggers;
  const b2Shape* _shape;
  b2Transform _xf;
  const b2Vec2* _point;
};

std::vector<Collider2D*> Query(const b2AABB& box, const b2Shape* shape, b2Transform xf,
                               const b2Vec2* point, LayerMask mask) {
  PhysicsWorld& w = PhysicsWorld::Get();
  AreaCallback cb(mask, w.queriesHitTriggers, shape, xf, point);
  w.World().QueryAABB(&cb, box);
  // Earliest enabled first, whatever order the broad phase keeps.
  std::sort(cb.found.begin(), cb.found.end(), [](const Collider2D* a, const Collider2D* b) {
    return PhysicsWorld::Serial(*a) < PhysicsWorld::Serial(*b);
  });
  return cb.found;
}

std::vector<Collider2D*> PointQuery(Vec2 p, LayerMask mask) {
  if (!Finite(p)) return {};
  b2Vec2 q(p.x, p.y);
  b2AABB box;
  // The margin only gives the broad phase a box with some area. TestPoint still uses q itself, so
  // a collider that is merely near the point is not reported.
  box.lowerBound = q - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = q + b2Vec2(1e-4f, 1e-4f);
  return Query(box, nullptr, b2Transform(), &q, mask);
}

std::vector<Collider2D*> CircleQuery(Vec2 c, float r, LayerMask mask) {
  if (!Finite(c) || !std::isfinite(r) || r <= 0) return {};
  b2CircleShape shape;
  shape.m_radius = r;
  b2Transform xf;
  // The transform is set before ComputeAABB because the box must be in world space, like the
  // fixtures it is compared with.
  xf.Set({c.x, c.y}, 0);
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  return Query(box, &shape, xf, nullptr, mask);
}

std::vector<Collider2D*> BoxQuery(Vec2 c, Vec2 size, float angle, LayerMask mask) {
  if (!Finite(c) || !Finite(size) || !std::isfinite(angle) || size.x <= 0 || size.y <= 0) return {};
  b2PolygonShape shape;
  // SetAsBox takes half sizes: a size of (2, 1) is passed as 1 and 0.5.
  shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  b2Transform xf;
  xf.Set({c.x, c.y}, angle * math::kDeg2Rad);
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  return Query(box, &shape, xf, nullptr, mask);
}

// Relies on the order Query leaves: the front element has the lowest serial.
Collider2D* First(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }

}  // namespace

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
  LayerMask m{0};
  // Names that resolve to layers 1 and 3 give bits 2 | 8 = 10. A name that is not found gives -1
  // and must not reach the shift.
  for (std::string_view n : names)
    if (int l = Physics2D::NameToLayer(n); l >= 0) m.bits |= 1u << l;
  return m;
}

Vec2 Physics2D::Gravity() {
  b2Vec2 g = PhysicsWorld::Get().World().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
  if (!Finite(gravity)) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.World().SetGravity({gravity.x, gravity.y});
  // Box2D does not move sleeping bodies, so without this a body at rest would ignore the new
  // gravity until something else woke it.
  for (b2Body* b = w.World().GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);
}

int Physics2D::VelocityIterations() { return PhysicsWorld::Get().velocityIterations; }
int Physics2D::PositionIterations() { return PhysicsWorld::Get().positionIterations; }

void Physics2D::SetIterations(int velocity, int position) {
  PhysicsWorld& w = PhysicsWorld::Get();
  // Out-of-range counts are pulled to the nearest limit: (0, 500) becomes 1 and 100.
  w.velocityIterations = std::clamp(velocity, 1, 100);
  w.positionIterations = std::clamp(position, 1, 100);
}

bool Physics2D::QueriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

void Physics2D::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) PhysicsWorld::Get().layerNames[layer] = std::move(name);
}

std::string_view Physics2D::LayerName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  // The view points into the stored name, so do not hold it across a SetLayerName for the same
  // layer.
  return PhysicsWorld::Get().layerNames[layer];
}

int Physics2D::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them.
  // When two layers share a name, the lower index wins.
  if (name.empty()) return -1;
  PhysicsWorld& w = PhysicsWorld::Get();
  for (int i = 0; i < 32; ++i)
    if (w.layerNames[i] == name) return i;
  return -1;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Get().SetCollides(a, b, !ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  return !PhysicsWorld::Get().Collides(a, b);
}

void Physics2D::Apply(const PhysicsSettings2D& s) {
  SetGravity(s.gravity);
  SetIterations(s.velocityIterations, s.positionIterations);
  SetQueriesHitTriggers(s.queriesHitTriggers);
  // Layers beyond the asset's list get an empty name, so names from earlier settings do not
  // linger.
  for (int i = 0; i < 32; ++i)
    SetLayerName(i, i < static_cast<int>(s.layers.size()) ? s.layers[static_cast<size_t>(i)]
                                                          : std::string());
  // Every pair is switched back on before the ignored ones are switched off; otherwise pairs
  // ignored by earlier settings would stay ignored. Starting b at a visits each pair once, a layer
  // with itself included.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) PhysicsWorld::Get().SetCollides(a, b, true);
  for (const auto& pair : s.ignore) {
    int a = s.LayerIndex(pair.a), b = s.LayerIndex(pair.b);
    // A pair with an unknown name is skipped, since LayerIndex returns -1 for it.
    if (a >= 0 && b >= 0) IgnoreLayerCollision(a, b);
  }
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  auto hits = Cast(origin, direction, distance, mask, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask) {
  return Cast(origin, direction, distance, mask, true);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  return First(PointQuery(point, mask));
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
  return PointQuery(point, mask);
}
Collider2D* Physics2D::OverlapCircle(Vec2 c, float r, LayerMask mask) {
  return First(CircleQuery(c, r, mask));
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 c, float r, LayerMask mask) {
  return CircleQuery(c, r, mask);
}
Collider2D* Physics2D::OverlapBox(Vec2 c, Vec2 size, float angle, LayerMask mask) {
  return First(BoxQuery(c, size, angle, mask));
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 c, Vec2 size, float angle, LayerMask mask) {
  return BoxQuery(c, size, angle, mask);
}

void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace eng
