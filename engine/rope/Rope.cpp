/*
 * Simulates a rope as particles along a path and gives it kinematic edge shapes in the Box2D
 * world. OnEnable builds the particles and shapes and registers Step with the physics world. A
 * step runs the listeners, drops torn elements, turns the last contacts into particle loads,
 * solves the positions and then sends the shapes after them, in that order, because each stage
 * reads what the one before it left. Particles live in the object's local space and shapes in
 * world space, so contacts are converted on the way in and positions on the way out.
 */
#include "engine/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/Bounds.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {
namespace {

constexpr int kMaxParticles = 2000;
constexpr float kStill =
    1e-3f;  // metres or radians a shape may lag its particles, so a settled heap can sleep
constexpr float kCreep = 2e-4f;         // metres a sub-step below which a particle is at rest
constexpr float kLoadSmoothing = 0.2f;  // share of a step's new load estimate taken at once

// Gives the shorter way round: from -3.1 to 3.1 the raw difference is 6.2, which becomes about
// -0.083, so a shape does not spin almost a full turn.
float WrapRadians(float a) {
  while (a > math::kPi) a -= 2 * math::kPi;
  while (a < -math::kPi) a += 2 * math::kPi;
  return a;
}

Vec2 Linear(const Affine2D& m, Vec2 v) { return m.ApplyVector(v); }

}  // namespace

Rope::Rope() = default;

// Copies the authored settings and the scale. Particles, shapes, listeners and the pre-step
// registration stay with the source, as bodies and tags point back at one particular rope; the
// copy makes its own when enabled.
Rope::Rope(const Rope& other)
    : Behaviour(other),
      path(other.path),
      resolution(other.resolution),
      thickness(other.thickness),
      particleMass(other.particleMass),
      friction(other.friction),
      damping(other.damping),
      substeps(other.substeps),
      iterations(other.iterations),
      pins(other.pins),
      _stretchingScale(other._stretchingScale) {}

// The registered pre-step captures this, so it must be gone before the rope is. If the world went
// first, the lock fails and there is nothing left to remove.
Rope::~Rope() {
  DestroyShapes();
  if (_hasStage)
    if (auto w = _world.lock()) w->RemovePreStep(_stage);
}

// NaN, infinity, zero and negatives are ignored and the old scale stays. Solve reads the value
// afresh, so a change needs no rebuild.
void Rope::SetStretchingScale(float scale) {
  if (std::isfinite(scale) && scale > 0) _stretchingScale = scale;
}

// With 41 particles, -1 gives 40 and -41 gives 0, while -42 and 41 are out of range and give -1.
int Rope::PinnedParticle(const RopePin& pin) const {
  const int n = ParticleCount();
  int i = pin.particle < 0 ? n + pin.particle : pin.particle;
  return i >= 0 && i < n ? i : -1;
}

// Lays the particles along the path and resets the per-particle and per-element state. Existing
// shapes must be destroyed beforehand: clearing _live forgets the body pointers, and fixtures
// point into _tags, which is reassigned here.
void Rope::Build() {
  _position.clear();
  _blueprint.clear();
  _built = true;
  // Path length up to each path point, starting with 0 for the first.
  std::vector<float> along{0};
  bool finite = path.size() >= 2;
  for (size_t i = 1; i < path.size(); ++i) {
    // The loop does not test path[0]. A bad first point makes the first distance non-finite and
    // with it the total length, which is tested below.
    finite = finite && std::isfinite(path[i].x) && std::isfinite(path[i].y);
    along.push_back(along.back() + Vec2::Distance(path[i - 1], path[i]));
  }
  const float length = along.back();
  if (!finite || !(length > 1e-3f) || !std::isfinite(length)) {
    Log::Warning("Rope", GetGameObject()->Name() +
                             ": a rope needs a path of at least two finite points apart");
    // Leaves the rope with no particles, and Step returns at once for such a rope.
    _restPosition = _position;
    _velocity = _predicted = _position;
    _invMass.clear();
    _pinOf.clear();
    _elements.clear();
    _live.clear();
    _tags.clear();
    return;
  }
  const float res = std::isfinite(resolution) && resolution > 0 ? resolution : 10;
  // The default path is 2 long at 10 particles per unit, giving 20 segments and 21 particles.
  // There is one particle more than segments, hence the limit of kMaxParticles - 1.
  const int segments =
      std::clamp(static_cast<int>(std::lround(length * res)), 1, kMaxParticles - 1);
  size_t seg = 0;
  // Spaces the particles evenly by path length. Since s grows, seg moves forward and never has to
  // search again. A bend that falls between two particles is cut straight.
  for (int i = 0; i <= segments; ++i) {
    float s = length * static_cast<float>(i) / static_cast<float>(segments);
    while (seg + 2 < along.size() && along[seg + 1] < s) ++seg;
    float span = along[seg + 1] - along[seg];
    float t = span > 0 ? math::Clamp01((s - along[seg]) / span) : 0;
    _position.push_back(Vec2::Lerp(path[seg], path[seg + 1], t));
  }
  const size_t n = _position.size();
  _restPosition = _position;
  _velocity.assign(n, {});
  _predicted = _position;
  const float mass = std::isfinite(particleMass) && particleMass > 0 ? particleMass : 0.2f;
  _invMass.assign(n, 1 / mass);
  _load.assign(n, 0);
  _pinOf.assign(n, -1);
  for (size_t p = 0; p < pins.size(); ++p) {
    int i = PinnedParticle(pins[p]);
    if (i < 0) {
      Log::Warning("Rope", GetGameObject()->Name() + ": pins[" + std::to_string(p) +
                               "] names particle " + std::to_string(pins[p].particle) + " of " +
                               std::to_string(n));
      continue;
    }
    // When two pins name the same particle, the later one in the list holds it.
    _pinOf[static_cast<size_t>(i)] = static_cast<int>(p);
    // An inverse mass of zero makes the particle immovable to the constraints; it then moves with
    // its pin alone.
    _invMass[static_cast<size_t>(i)] = 0;
  }
  for (size_t i = 0; i + 1 < n; ++i)
    _blueprint.push_back({static_cast<int>(i), static_cast<int>(i + 1)});
  _elements = _blueprint;
  _live.clear();
  for (size_t i = 0; i < _blueprint.size(); ++i) {
    Element e;
    e.e = _blueprint[i];
    // The straight distance between the particles, which is shorter than the path where an element
    // cuts a bend.
    e.rest = Vec2::Distance(_position[i], _position[i + 1]);
    e.blueprint = i;
    _live.push_back(e);
  }
  _tags.assign(_blueprint.size(), detail::FixtureTag{});
  _arc.assign(n, 0);
  for (size_t i = 1; i < n; ++i) _arc[i] = _arc[i - 1] + _live[i - 1].rest;
  _tornPending = false;
  FindAnchors();
}

// Reads the pieces from _elements, so it has to run after that list changes. A particle whose
// neighbouring elements are both torn is in no piece and keeps -1; it then falls free of the reach
// limit in Solve.
void Rope::FindAnchors() {
  _pieceOf.assign(_position.size(), -1);
  _anchorsOf.clear();
  int piece = -1;
  for (auto [first, last] : Pieces()) {
    _anchorsOf.emplace_back();
    ++piece;
    for (int i = first; i <= last; ++i) {
      _pieceOf[static_cast<size_t>(i)] = piece;
      if (_pinOf[static_cast<size_t>(i)] >= 0) _anchorsOf.back().push_back(i);
    }
  }
}

Vec2 Rope::ParticleLocalPosition(int i) const {
  return i >= 0 && i < ParticleCount() ? _position[static_cast<size_t>(i)] : Vec2{};
}

// An index out of range gives the object's own origin in world space, because the local position
// falls back to zero.
Vec2 Rope::ParticlePosition(int i) const {
  return GetTransform()->TransformPoint(ParticleLocalPosition(i)).XY();
}

void Rope::ParticlePositions(std::vector<Vec2>& out) const {
  const Affine2D m = GetTransform()->LocalToWorld();
  out.resize(_position.size());
  for (size_t i = 0; i < _position.size(); ++i) out[i] = m.Apply(_position[i]).XY();
}

Vec2 Rope::ParticleVelocity(int i) const {
  return i >= 0 && i < ParticleCount() ? _velocity[static_cast<size_t>(i)] : Vec2{};
}

// Sets flags and moves nothing, so several elements can be torn by index in a row. A torn element
// still holds until the constraints are rebuilt.
bool Rope::Tear(int index) {
  if (index < 0 || index >= static_cast<int>(_live.size()) ||
      _live[static_cast<size_t>(index)].torn)
    return false;
  _live[static_cast<size_t>(index)].torn = true;
  _tornPending = true;
  return true;
}

void Rope::RebuildConstraints() {
  if (!_tornPending) return;
  std::vector<Element> kept;
  for (size_t i = 0; i < _live.size(); ++i) {
    if (_live[i].torn) {
      // The element holds the pointer to its body, so the body must go before the element is
      // dropped.
      DestroyShape(i);
    } else {
      kept.push_back(_live[i]);
    }
  }
  _live = std::move(kept);
  _elements.clear();
  for (size_t i = 0; i < _live.size(); ++i) {
    _elements.push_back(_live[i].e);
    // Elements after a tear move down while their tags stay put: with element 2 of a whole rope
    // torn, blueprint 3 becomes element 2. The fixture sees the new index through the tag it
    // points to.
    _tags[_live[i].blueprint].element = static_cast<int>(i);
  }
  _tornPending = false;
  FindAnchors();
}

// Shapes go first because Build forgets the bodies. A disabled rope gets no new shapes here;
// OnEnable makes them.
void Rope::ResetToWhole() {
  DestroyShapes();
  Build();
  if (_active) UpdateShapes(0, true);
}

// Joins elements that share an end: (0,1), (1,2), (3,4) give {0,2} and {3,4}. This relies on
// _elements being in rope order.
std::vector<std::pair<int, int>> Rope::Pieces() const {
  std::vector<std::pair<int, int>> out;
  for (const RopeElement& e : _elements) {
    if (!out.empty() && out.back().second == e.particle1)
      out.back().second = e.particle2;
    else
      out.push_back({e.particle1, e.particle2});
  }
  return out;
}

uint64_t Rope::AddStepStartListener(StepListener listener) {
  uint64_t id = _nextListener++;
  // An empty listener still gets an id but is not stored.
  if (listener) _listeners.push_back({id, std::make_shared<StepListener>(std::move(listener))});
  return id;
}

// Empties the entry without erasing it, since Step may be walking the list by index; Step erases
// the empty ones after its loop.
void Rope::RemoveStepStartListener(uint64_t id) {
  for (auto& l : _listeners)
    if (l.id == id) l.fn = nullptr;
}

void Rope::OnEnable() {
  Build();
  _active = true;
  UpdateShapes(0, true);
  auto world = detail::PhysicsWorld::Shared();
  _world = world;
  _stage = world->AddPreStep([this](float dt) { Step(dt); });
  _hasStage = true;
}

void Rope::OnDisable() {
  _active = false;
  DestroyShapes();
  if (_hasStage)
    if (auto w = _world.lock()) w->RemovePreStep(_stage);
  _hasStage = false;
}

// --- one step ---------------------------------------------------------------------------------

void Rope::Step(float dt) {
  // The negated test also turns away a NaN duration.
  if (!_active || _position.empty() || !(dt > 0)) return;
  // Must match the clamp in Solve, so that listeners are told the sub-step the solver uses.
  const int sub = std::clamp(substeps, 1, 32);
  // The count is taken beforehand: a listener added during the loop waits for the next step.
  // Indexing stays valid when such an addition reallocates the vector.
  const size_t count = _listeners.size();
  for (size_t i = 0; i < count; ++i) {
    if (!_listeners[i].fn) continue;
    auto fn = _listeners[i].fn;  // a listener may remove itself
    (*fn)(dt, dt / static_cast<float>(sub));
    // A listener may disable the rope, which destroys its shapes and ends the step here.
    if (!_active) return;
  }
  std::erase_if(_listeners, [](const Listener& l) { return !l.fn; });
  RebuildConstraints();
  ApplyLoads();
  Solve(dt);
  UpdateShapes(dt, false);
}

void Rope::ApplyLoads() {
  // What pressed on the shapes in the last step presses on the particles now, and weighs them
  // down: a particle carrying a load moves (and is pulled by its neighbours) as the rope and the
  // load together, which keeps a heavy heap from shaking the rope. Contacts of sleeping heaps
  // keep their last impulses, so a settled load keeps its sag.
  const Affine2D toLocal = GetTransform()->WorldToLocal();
  const size_t n = _position.size();
  std::vector<Vec2>& impulse = _predicted;  // scratch before the solve overwrites it
  std::fill(impulse.begin(), impulse.end(), Vec2{});
  for (const Element& el : _live) {
    if (!el.body) continue;
    for (b2ContactEdge* ce = el.body->GetContactList(); ce; ce = ce->next) {
      b2Contact* c = ce->contact;
      if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
        continue;
      const b2Manifold* m = c->GetManifold();
      if (m->pointCount == 0) continue;
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      // Box2D's normal points from fixture A to fixture B and the impulses act on B along it, so
      // they count negative when the rope's body is A.
      const float sign = c->GetFixtureA()->GetBody() == el.body ? -1.f : 1.f;
      // The same tangent Box2D's solver uses; the opposite one would reverse the friction impulse.
      b2Vec2 tangent = b2Cross(wm.normal, 1.0f);
      Vec2 p1 = _position[static_cast<size_t>(el.e.particle1)],
           p2 = _position[static_cast<size_t>(el.e.particle2)];
      Vec2 axis = p2 - p1;
      float axis2 = axis.SqrMagnitude();
      for (int k = 0; k < m->pointCount; ++k) {
        b2Vec2 j = m->points[k].normalImpulse * wm.normal + m->points[k].tangentImpulse * tangent;
        Vec2 local = Linear(toLocal, Vec2{j.x, j.y} * sign);
        Vec2 at = toLocal.Apply(Vec3(wm.points[k].x, wm.points[k].y, 0)).XY();
        // Splits the impulse by where the contact lies along the element: a quarter of the way
        // from particle1, s is 0.25 and particle1 takes three quarters. An element of no length
        // shares it equally.
        float s = axis2 > 0 ? math::Clamp01(Vec2::Dot(at - p1, axis) / axis2) : 0.5f;
        impulse[static_cast<size_t>(el.e.particle1)] += local * (1 - s);
        impulse[static_cast<size_t>(el.e.particle2)] += local * s;
      }
    }
  }
  const float mass = std::isfinite(particleMass) && particleMass > 0 ? particleMass : 0.2f;
  auto* world = detail::PhysicsWorld::Find();
  b2Vec2 gw = world ? world->World().GetGravity() : b2Vec2(0, -9.81f);
  // The impulse that holds up one unit of mass for a fixed step; dividing by it turns an impulse
  // into a mass. With gravity 10 and a step of 0.02 it is 0.2, so an impulse of 0.4 reads as mass
  // 2. The lower bound avoids dividing by zero without gravity.
  const float weightPerMass = std::max(gw.Length(), 0.1f) * Time::kFixedDeltaTime;
  for (size_t i = 0; i < n; ++i) {
    // Pinned particles keep their zero inverse mass whatever rests on them.
    if (_pinOf[i] >= 0) continue;
    float estimate = impulse[i].Length() / weightPerMass;
    // Closes a fifth of the gap a step: a steady estimate of 2 brings the load from 0 to 0.4, then
    // 0.72. It fades the same way once the load has left.
    _load[i] += (estimate - _load[i]) * kLoadSmoothing;
    const float total = mass + _load[i];
    _invMass[i] = 1 / total;
    // Gravity pulls the load's weight down with the particle; only a push beyond that weight
    // (a ball landing, a heap shoved sideways) moves it on top.
    const float weight = _load[i] * weightPerMass;
    const float push = impulse[i].Length();
    // With mass 0.2, load 0.4 and weightPerMass 0.2, a push of 0.4 exceeds the weight of 0.08 by
    // 0.32, and the particle gains 0.32 / 0.6, about 0.53, along the push.
    if (push > weight && push > 0) _velocity[i] += impulse[i] * ((push - weight) / (push * total));
  }
}

// Moves the particles freely under gravity, corrects the predicted positions until the elements
// fit, and takes the velocities from the distance actually moved. This repeats for each sub-step.
void Rope::Solve(float dt) {
  const int sub = std::clamp(substeps, 1, 32);
  const int iters = std::clamp(iterations, 1, 64);
  const float h = dt / static_cast<float>(sub);
  Transform* t = GetTransform();
  const Affine2D toLocal = t->WorldToLocal();
  auto* world = detail::PhysicsWorld::Find();
  b2Vec2 gw = world ? world->World().GetGravity() : b2Vec2(0, -9.81f);
  const Vec2 g = Linear(toLocal, {gw.x, gw.y});
  // Damping 0.5 with a sub-step of 0.005 keeps 0.9975 of the velocity. The outer bound makes very
  // strong damping stop a particle instead of reversing it.
  const float keep = std::max(0.f, 1 - std::max(0.f, damping) * h);

  // Where each pin wants its particle at the end of the step.
  std::vector<Vec2> pinTarget(pins.size());
  for (size_t p = 0; p < pins.size(); ++p) {
    int i = PinnedParticle(pins[p]);
    if (i < 0) continue;
    if (GameObject* target = pins[p].target.Get()) {
      Vec3 w = target->GetTransform()->TransformPoint(pins[p].offset);
      pinTarget[p] = toLocal.Apply(w).XY();
    } else {
      pinTarget[p] = _restPosition[static_cast<size_t>(i)];
    }
  }

  const size_t n = _position.size();
  // The pins move evenly from here to their targets: four sub-steps put them at 1/4, 1/2, 3/4 and
  // the full way. A jump in the first sub-step would jerk the rope.
  std::vector<Vec2> start(_position);
  for (int s = 0; s < sub; ++s) {
    const float share = static_cast<float>(s + 1) / static_cast<float>(sub);
    for (size_t i = 0; i < n; ++i) {
      if (_invMass[i] > 0) {
        _velocity[i] = (_velocity[i] + g * h) * keep;
        _predicted[i] = _position[i] + _velocity[i] * h;
      } else if (_pinOf[i] >= 0) {
        _predicted[i] = Vec2::Lerp(start[i], pinTarget[static_cast<size_t>(_pinOf[i])], share);
      } else {
        _predicted[i] = _position[i];
      }
    }
    for (int it = 0; it < iters; ++it) {
      for (const Element& el : _live) {
        const size_t a = static_cast<size_t>(el.e.particle1),
                     b = static_cast<size_t>(el.e.particle2);
        const float wa = _invMass[a], wb = _invMass[b], w = wa + wb;
        // Two immovable ends cannot be corrected, and w is a divisor below.
        if (w <= 0) continue;
        Vec2 d = _predicted[b] - _predicted[a];
        float len = d.Length();
        if (len < 1e-9f) continue;
        // Shares the length error by inverse mass: at length 0.12 and rest 0.1, two equal
        // particles move 0.01 each, while next to a pinned one the free particle moves the full
        // 0.02. Too short an element is pushed apart in the same way. Later elements in the pass
        // already see the result.
        Vec2 corr = d * ((len - el.rest * _stretchingScale) / (w * len));
        _predicted[a] += corr * wa;
        _predicted[b] -= corr * wb;
      }
    }
    for (size_t i = 0; i < n; ++i) {
      if (_invMass[i] <= 0 || _pieceOf[i] < 0) continue;
      for (int anchor : _anchorsOf[static_cast<size_t>(_pieceOf[i])]) {
        const size_t a = static_cast<size_t>(anchor);
        float reach = std::fabs(_arc[i] - _arc[a]) * _stretchingScale;
        Vec2 d = _predicted[i] - _predicted[a];
        float len = d.Length();
        // Five elements of 0.1 from its pin, a particle 0.6 away is drawn straight back to 0.5. A
        // nearer one is left alone, so the rope can hang slack.
        if (len > reach && len > 1e-9f) _predicted[i] = _predicted[a] + d * (reach / len);
      }
    }
    for (size_t i = 0; i < n; ++i) {
      // A particle thrown out of the world (a pin sent to infinity) starts again at rest.
      if (!detail::InWorld(_predicted[i].x, _predicted[i].y)) {
        _predicted[i] = _restPosition[i];
        _position[i] = _restPosition[i];
        _velocity[i] = {};
        continue;
      }
      // A particle that barely moves stays where it was: a settled rope stops creeping, so its
      // shapes and the heap on them can sleep.
      if ((_predicted[i] - _position[i]).SqrMagnitude() < kCreep * kCreep) {
        _velocity[i] = {};
        continue;
      }
      // Taken from the corrected move, so the constraints' pull carries into the next sub-step. It
      // has to come before _position is overwritten.
      _velocity[i] = (_predicted[i] - _position[i]) / h;
      _position[i] = _predicted[i];
    }
  }
}

// --- the shapes balls rest on -------------------------------------------------------------------

void Rope::CreateShape(size_t i) {
  auto world = detail::PhysicsWorld::Shared();
  _world = world;
  Element& el = _live[i];
  detail::FixtureTag& tag = _tags[el.blueprint];
  tag.kind = detail::FixtureTag::kRope;
  tag.rope = this;
  tag.element = static_cast<int>(i);
  tag.layer = GetGameObject()->Layer();
  b2BodyDef def;
  // A kinematic body follows the velocity it is given and is not pushed by contacts; the weight on
  // it reaches the rope through ApplyLoads instead.
  def.type = b2_kinematicBody;
  el.body = world->World().CreateBody(&def);
  b2EdgeShape edge;
  // A unit edge to begin with, matching the halfLength set below; UpdateShapes then fits it to its
  // particles.
  edge.SetTwoSided({-0.5f, 0}, {0.5f, 0});
  edge.m_radius = std::max(b2_polygonRadius, 0.5f * (std::isfinite(thickness) ? thickness : 0.1f));
  b2FixtureDef fd;
  fd.shape = &edge;
  fd.friction = std::isfinite(friction) ? std::max(0.f, friction) : 0.4f;
  fd.density = 0;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&tag);
  el.body->CreateFixture(&fd);
  el.halfLength = 0.5f;
}

void Rope::DestroyShape(size_t i) {
  Element& el = _live[i];
  if (!el.body) return;
  // Gone with its world already when the engine went first.
  if (auto world = _world.lock()) {
    // Has to happen while the body exists, as its contacts go with it and sleeping bodies would
    // otherwise stay hanging where the rope was.
    for (b2Fixture* f = el.body->GetFixtureList(); f; f = f->GetNext())
      detail::PhysicsWorld::WakeTouching(f);
    world->World().DestroyBody(el.body);
  }
  el.body = nullptr;
}

void Rope::DestroyShapes() {
  for (size_t i = 0; i < _live.size(); ++i) DestroyShape(i);
}

// Places the shapes outright when teleporting or when dt is zero; otherwise gives them the
// velocities that bring them to their particles during the coming world step.
void Rope::UpdateShapes(float dt, bool teleport) {
  const Affine2D toWorld = GetTransform()->LocalToWorld();
  for (size_t i = 0; i < _live.size(); ++i) {
    Element& el = _live[i];
    if (!el.body) {
      CreateShape(i);
      teleport = true;
    }
    const Vec2 ra = toWorld.Apply(_position[static_cast<size_t>(el.e.particle1)]).XY();
    const Vec2 rb = toWorld.Apply(_position[static_cast<size_t>(el.e.particle2)]).XY();
    const b2Vec2 sa = detail::SafePoint(ra.x, ra.y), sb = detail::SafePoint(rb.x, rb.y);
    const Vec2 a{sa.x, sa.y}, b{sb.x, sb.y};
    Vec2 centre = (a + b) * 0.5f;
    Vec2 d = b - a;
    float angle = std::atan2(d.y, d.x);
    // The lower bound keeps the edge from shrinking to a point when both particles coincide.
    float half = std::max(0.5f * d.Length(), 0.001f);
    if (std::fabs(half - el.halfLength) > kStill) {
      // CreateFixture cloned the edge, so the fixture's own copy is the one to change. Writing its
      // vertices directly does not wake the body, which is why that is done by hand.
      auto* edge = static_cast<b2EdgeShape*>(el.body->GetFixtureList()->GetShape());
      edge->m_vertex1.Set(-half, 0);
      edge->m_vertex2.Set(half, 0);
      el.halfLength = half;
      el.body->SetAwake(true);
    }
    if (teleport || dt <= 0) {
      el.body->SetTransform({centre.x, centre.y}, angle);
      el.body->SetLinearVelocity({0, 0});
      el.body->SetAngularVelocity(0);
      continue;
    }
    // Reached over the coming step, so whatever rests on it moves with it.
    b2Vec2 here = el.body->GetPosition();
    b2Vec2 move(centre.x - here.x, centre.y - here.y);
    float turn = WrapRadians(angle - el.body->GetAngle());
    if (move.LengthSquared() < kStill * kStill && std::fabs(turn) < kStill) {
      // The velocity from the last step would carry the shape past its particles, so it is cleared
      // once the shape is near enough.
      if (el.body->GetLinearVelocity().LengthSquared() > 0 || el.body->GetAngularVelocity() != 0) {
        el.body->SetLinearVelocity({0, 0});
        el.body->SetAngularVelocity(0);
      }
      continue;
    }
    // A shape 0.01 behind with a step of 0.02 gets a speed of 0.5 and closes the gap in that one
    // step.
    el.body->SetLinearVelocity(detail::SafeVelocity(move.x / dt, move.y / dt));
    el.body->SetAngularVelocity(detail::SafeSpin(turn / dt));
  }
}

}  // namespace eng
