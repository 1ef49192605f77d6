/*
 * Keeps a collider's Box2D fixtures in step with its object. Attach picks the body, either the
 * nearest enabled Rigidbody2D or a static one made here, and Rebuild asks the subclass for shapes
 * and turns them into fixtures; Detach undoes both. PreStep compares the object's ancestry, layer,
 * scale and pose with what was last applied and updates what differs. Setters work out of the
 * world too: the values are stored, and the next Attach builds from them.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Bounds.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ShapeList.h"

namespace eng {
namespace {

// Exact comparison: an unmoved transform gives the same numbers and costs no rebuild, while the
// smallest change brings one.
bool Same(const Affine2D& x, const Affine2D& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// One list serves all colliders, so its contents last only until the next Rebuild clears it.
detail::ShapeList& Scratch() {
  static detail::ShapeList list;  // main thread only; reused so rebuilding allocates nothing
  return list;
}

// Puts each parent's name in front on the way to the root: Foot under Leg under Robot gives
// Robot/Leg/Foot.
std::string PathOf(const GameObject* go) {
  std::string path = go->Name();
  for (const GameObject* p = go->ParentObject(); p; p = p->ParentObject())
    path = p->Name() + "/" + path;
  return path;
}

}  // namespace

// Copies settings only. Body, fixtures and serial start at their defaults, so the copy is out of
// the world until it attaches; shared fixture pointers would be destroyed twice.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other),
      _isTrigger(other._isTrigger),
      _offset(other._offset),
      _friction(other._friction),
      _bounciness(other._bounciness),
      _density(other._density),
      _materialId(other._materialId) {}

// Does nothing if the collider has already left the world. Otherwise its fixtures would go on
// pointing to _tag, a member of this object.
Collider2D::~Collider2D() { Detach(); }

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }

void Collider2D::WarnOnce(const std::string& what) const {
  if (_warned) return;
  _warned = true;
  Log::Warning("Physics", PathOf(GetGameObject()) + ": " + what + "; the shape is left out");
}

void Collider2D::Attach() {
  if (_inWorld || !IsAlive()) return;
  _world = &detail::PhysicsWorld::Get();
  // Taken once and kept through later Detach and Attach calls; 0 means none yet.
  if (_serial == 0) _serial = _world->NextSerial();
  _rigidbody = nullptr;
  // A disabled Rigidbody2D is passed over and the search goes on upwards.
  for (GameObject* go = GetGameObject(); go && !_rigidbody; go = go->ParentObject())
    if (auto* rb = go->GetComponent<Rigidbody2D>(); rb && rb->Enabled()) _rigidbody = rb;
  Transform* t = GetTransform();
  if (_rigidbody) {
    _body = _rigidbody->EnsureBody();
    _rigidbody->_colliders.push_back(this);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = t->Position();
    _ownPosition = p.XY();
    _ownRotation = t->Rotation();
    def.position = detail::SafePoint(p.x, p.y);
    def.angle = detail::SafeAngle(_ownRotation * math::kDeg2Rad);
    _ownBody = _world->World().CreateBody(&def);
    _body = _ownBody;
  }
  _tag = detail::FixtureTag{};
  _tag.kind = detail::FixtureTag::kCollider;
  _tag.collider = this;
  _tag.layer = GetGameObject()->Layer();
  // No component count is -1, so the first HasReceivers call after this scans afresh.
  _receiverScanCounts[0] = _receiverScanCounts[1] = -1;
  // Must be set before Rebuild, which returns at once for a collider outside the world.
  _inWorld = true;
  _world->Add(this);
  Rebuild(false);
  if (_rigidbody) _rigidbody->UpdateMass();
}

void Collider2D::Detach() {
  if (!_inWorld) return;
  for (b2Fixture* f : _fixtures) {
    detail::PhysicsWorld::WakeTouching(f);
    _body->DestroyFixture(f);  // its touching contacts end here and queue their exits
  }
  _fixtures.clear();
  if (_rigidbody) {
    // The list holds raw pointers, so an entry left here would dangle once this collider is
    // destroyed.
    std::erase(_rigidbody->_colliders, this);
    _rigidbody->UpdateMass();
  }
  if (_ownBody) _world->World().DestroyBody(_ownBody);
  _world->Remove(this);
  // _world itself is kept; _inWorld is what tells whether the collider has a body.
  _inWorld = false;
  _rigidbody = nullptr;
  _body = nullptr;
  _ownBody = nullptr;
}

// Multiplies the local transforms from this object up to, but not including, the body's object,
// then applies the body's scale. Position and rotation of the body are left out because the b2Body
// carries them. A child at (2, 0) under a body scaled by 3 lands at (6, 0). With no Rigidbody2D
// the loop does not run and only the object's scale remains.
Affine2D Collider2D::ToBody(const Affine2D* bodyScale) const {
  const Transform* t = GetTransform();
  const Transform* top = _rigidbody ? _rigidbody->GetTransform() : t;
  Affine2D chain;
  for (const Transform* x = t; x && x != top; x = x->Parent()) chain = x->LocalToParent() * chain;
  Affine2D s;
  if (bodyScale) {
    s = *bodyScale;
  } else {
    Vec3 ls = top->LossyScale();
    s.a = ls.x;
    s.d = ls.y;
  }
  return s * chain;
}

// Builds the new shapes first, since they decide the path: if contacts are to be kept and each
// shape matches its fixture in kind, the shapes are overwritten in place; otherwise all fixtures
// are destroyed and made again.
void Collider2D::Rebuild(bool keepContacts, const Affine2D* toBody) {
  if (!_inWorld) return;
  detail::ShapeList& shapes = Scratch();
  shapes.Clear();
  _builtToBody = toBody ? *toBody : ToBody(nullptr);
  BuildShapes(_builtToBody, shapes);
  // Shapes of an object scaled to nothing (hidden, or about to grow) are left out quietly.
  if (!shapes.Problem().empty() && detail::MaxScale(_builtToBody) > 1e-3f)
    WarnOnce(shapes.Problem());

  bool inPlace = keepContacts && static_cast<size_t>(shapes.Count()) == _fixtures.size();
  for (int i = 0; inPlace && i < shapes.Count(); ++i) {
    const auto& s = shapes.At(i);
    b2Shape* have = _fixtures[static_cast<size_t>(i)]->GetShape();
    using T = detail::ShapeList::Type;
    switch (s.type) {
      case T::Circle:
        inPlace = have->GetType() == b2Shape::e_circle;
        break;
      case T::Polygon:
        inPlace = have->GetType() == b2Shape::e_polygon;
        break;
      case T::Edge:
        inPlace = have->GetType() == b2Shape::e_edge;
        break;
      case T::Chain:
        // A loop stores its first point again at the end, so 4 points make a count of 5. The
        // vertex array keeps its size, so the counts must agree.
        inPlace = have->GetType() == b2Shape::e_chain &&
                  static_cast<b2ChainShape*>(have)->m_count ==
                      static_cast<int32>(s.chain.size() + (s.loop ? 1 : 0));
        break;
    }
  }
  if (inPlace) {
    // Same kinds of shape: overwrite them, so contacts carry on (and nothing wakes).
    for (int i = 0; i < shapes.Count(); ++i) {
      const auto& s = shapes.At(i);
      b2Shape* have = _fixtures[static_cast<size_t>(i)]->GetShape();
      using T = detail::ShapeList::Type;
      switch (s.type) {
        case T::Circle:
          *static_cast<b2CircleShape*>(have) = s.circle;
          break;
        case T::Polygon:
          *static_cast<b2PolygonShape*>(have) = s.polygon;
          break;
        case T::Edge:
          *static_cast<b2EdgeShape*>(have) = s.edge;
          break;
        case T::Chain: {
          auto* chain = static_cast<b2ChainShape*>(have);
          std::memcpy(chain->m_vertices, s.chain.data(), s.chain.size() * sizeof(b2Vec2));
          if (s.loop) chain->m_vertices[s.chain.size()] = s.chain.front();
          chain->m_radius = s.chainRadius;
          break;
        }
      }
    }
    // Moves the broad-phase boxes to the new shapes; what rests on them must notice.
    _body->SetTransform(_body->GetPosition(), _body->GetAngle());
    if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
    for (b2Fixture* f : _fixtures) detail::PhysicsWorld::WakeTouching(f);
    if (_rigidbody) _rigidbody->UpdateMass();
    return;
  }

  // The mark is set only when contacts are to be kept, and covers just the destruction: it is
  // cleared before new fixtures are made.
  if (keepContacts) _world->SetRebuilding(this);
  for (b2Fixture* f : _fixtures) {
    detail::PhysicsWorld::WakeTouching(f);
    _body->DestroyFixture(f);
  }
  _fixtures.clear();
  _world->SetRebuilding(nullptr);

  b2FixtureDef def;
  def.friction = _friction;
  def.restitution = _bounciness;
  def.density = _density;
  def.isSensor = _isTrigger;
  // All fixtures share this one tag, so a layer written to it in PreStep reaches each of them
  // without a rebuild.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&_tag);
  for (int i = 0; i < shapes.Count(); ++i) {
    const auto& s = shapes.At(i);
    using T = detail::ShapeList::Type;
    // Declared outside the switch because def.shape may point to it until CreateFixture has cloned
    // the shape.
    b2ChainShape chain;
    switch (s.type) {
      case T::Circle:
        def.shape = &s.circle;
        break;
      case T::Polygon:
        def.shape = &s.polygon;
        break;
      case T::Edge:
        def.shape = &s.edge;
        break;
      case T::Chain: {
        const int32 n = static_cast<int32>(s.chain.size());
        if (s.loop) {
          chain.CreateLoop(s.chain.data(), n);
        } else {
          // Ghost vertices straight on from the ends: nothing snags there.
          b2Vec2 prev = s.chain[0] + (s.chain[0] - s.chain[1]);
          // With last points (1, 0) and (2, 0), next is (3, 0). Both ghost vertices read a
          // neighbouring point, so an open chain needs at least two.
          b2Vec2 next = s.chain[n - 1] + (s.chain[n - 1] - s.chain[n - 2]);
          chain.CreateChain(s.chain.data(), n, prev, next);
        }
        chain.m_radius = s.chainRadius;
        def.shape = &chain;
        break;
      }
    }
    // Pushed in shape order; the in-place path pairs fixture i with shape i.
    _fixtures.push_back(_body->CreateFixture(&def));
  }
  if (_body->GetType() != b2_staticBody && _body->IsEnabled()) _body->SetAwake(true);
  if (_rigidbody) _rigidbody->UpdateMass();
}

bool Collider2D::BodyStillNearest() const {
  GameObject* go = GetGameObject();
  if (_rigidbody) {
    // Reparented away from its body: the nearest body above may be another now.
    for (GameObject* g = go; g; g = g->ParentObject())
      if (g == _rigidbody->GetGameObject()) return true;
    return false;
  }
  // On a static body of its own, an enabled Rigidbody2D found at or above the object makes the
  // answer false, and PreStep then attaches to it.
  for (GameObject* g = go; g; g = g->ParentObject())
    if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->Enabled()) return false;
  return true;
}

void Collider2D::PreStep(detail::SyncMemo& memo) {
  (void)memo;
  if (!_inWorld) return;
  if (!BodyStillNearest()) {
    // Attach reads layer, scale and pose anew, so the checks below have nothing left to do.
    Detach();
    Attach();
    return;
  }
  GameObject* go = GetGameObject();
  if (go->Layer() != _tag.layer) {
    // Written before Refilter, which has Box2D judge the existing contacts again.
    _tag.layer = go->Layer();
    for (b2Fixture* f : _fixtures) f->Refilter();
  }
  Affine2D scale;
  const Affine2D* bodyScale = nullptr;
  if (_rigidbody) {
    scale.a = _rigidbody->_worldScale.x;
    scale.d = _rigidbody->_worldScale.y;
    bodyScale = &scale;
  }
  const Affine2D toBody = ToBody(bodyScale);
  // The matrix just compared is handed on and stored as _builtToBody. Working it out again through
  // LossyScale could differ in the last digits and bring a rebuild at each step.
  if (!Same(toBody, _builtToBody)) Rebuild(true, &toBody);
  if (_ownBody) {
    Transform* t = GetTransform();
    Vec2 p = t->Position().XY();
    float r = t->Rotation();
    // Compared with the pose last read from the Transform, not with the body's, whose angle has
    // been converted to radians and may not convert back exactly.
    if (!(p == _ownPosition) || r != _ownRotation) {
      _ownPosition = p;
      _ownRotation = r;
      _ownBody->SetTransform(detail::SafePoint(p.x, p.y), detail::SafeAngle(r * math::kDeg2Rad));
      for (b2Fixture* f : _fixtures) detail::PhysicsWorld::WakeTouching(f);
    }
  }
}

void Collider2D::ShapeChanged() {
  if (_inWorld) Rebuild(true);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  // Made anew: Box2D would keep the old contacts and report no fresh enter.
  if (_inWorld) Rebuild(false);
}

void Collider2D::SetOffset(Vec2 offset) {
  // A NaN or infinite offset is ignored and the old one stays.
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  _offset = offset;
  ShapeChanged();
}

void Collider2D::ApplyMaterial() {
  for (b2Fixture* f : _fixtures) {
    f->SetFriction(_friction);
    f->SetRestitution(_bounciness);
  }
  if (!_body) return;
  // Box2D stores the mixed friction and restitution in each contact when it begins, so new fixture
  // values alone would not reach contacts that already exist. The list covers the whole body; for
  // its other colliders the reset gives the same values again.
  for (b2ContactEdge* ce = _body->GetContactList(); ce; ce = ce->next) {
    ce->contact->ResetFriction();
    ce->contact->ResetRestitution();
  }
}

void Collider2D::SetFriction(float friction) {
  if (!std::isfinite(friction)) return;
  _friction = std::max(0.f, friction);
  ApplyMaterial();
}

void Collider2D::SetBounciness(float bounciness) {
  if (!std::isfinite(bounciness)) return;
  // Kept within 0 to 1, so 1.7 becomes 1.
  _bounciness = std::clamp(bounciness, 0.f, 1.f);
  ApplyMaterial();
}

void Collider2D::SetDensity(float density) {
  if (!std::isfinite(density)) return;
  _density = std::max(0.f, density);
  // Changing a fixture's density does not change its body's mass, hence the UpdateMass that
  // follows.
  for (b2Fixture* f : _fixtures) f->SetDensity(_density);
  if (_rigidbody) _rigidbody->UpdateMass();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
  _friction = std::max(0.f, material.friction);
  _bounciness = std::clamp(material.bounciness, 0.f, 1.f);
  _materialId = material.Id();
  ApplyMaterial();
}

Rect Collider2D::Bounds() const {
  if (!_inWorld || _fixtures.empty()) return {};
  b2AABB box;
  box.lowerBound = box.upperBound = b2Vec2(0, 0);
  // Lets the first box replace the zero one, which would otherwise pull the world origin in: a
  // shape spanning x 5 to 6 would report 0 to 6.
  bool first = true;
  const b2Transform& xf = _body->GetTransform();
  for (b2Fixture* f : _fixtures) {
    const b2Shape* s = f->GetShape();
    // A chain has one child per segment, so its box takes as many steps.
    for (int32 i = 0; i < s->GetChildCount(); ++i) {
      b2AABB b;
      s->ComputeAABB(&b, xf, i);
      if (first)
        box = b;
      else
        box.Combine(b);
      first = false;
    }
  }
  // Corners become origin and size: x from 2 to 5 gives x 2 and width 3.
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

// Box2D's edges and chains have no inside, so a collider made only of them contains no point.
bool Collider2D::OverlapPoint(Vec2 p) const {
  for (b2Fixture* f : _fixtures)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return _world && _inWorld && other._inWorld && _world->Touching(*this, other);
}

bool Collider2D::HasReceivers() {
  GameObject* go = GetGameObject();
  GameObject* bodyObject =
      _rigidbody && _rigidbody->GetGameObject() != go ? _rigidbody->GetGameObject() : nullptr;
  // The counts are the cache key, with -2 standing for no separate body object. Three components
  // and no such object give {3, -2}: this differs from {-1, -1} and scans, and the next call
  // matches and returns the stored answer.
  const int counts[2] = {go->ComponentCount(), bodyObject ? bodyObject->ComponentCount() : -2};
  if (counts[0] == _receiverScanCounts[0] && counts[1] == _receiverScanCounts[1])
    return _hasReceivers;
  _receiverScanCounts[0] = counts[0];
  _receiverScanCounts[1] = counts[1];
  _hasReceivers = false;
  for (GameObject* o : {go, bodyObject}) {
    if (!o) continue;
    for (int i = 0; i < o->ComponentCount() && !_hasReceivers; ++i)
      _hasReceivers = dynamic_cast<ContactReceiver2D*>(o->ComponentAt(i)) != nullptr;
  }
  return _hasReceivers;
}

}  // namespace eng
