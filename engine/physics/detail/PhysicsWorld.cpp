/*
 * Runs an engine's Box2D world and turns its contacts into callbacks on game objects. A step runs
 * the registered stages, copies transforms into the bodies, lets Box2D simulate, writes poses back
 * and then delivers contact events. Box2D reports touches per pair of fixtures, and these are
 * counted into one episode per pair of colliders, which opens with the first touch and closes with
 * the last. The contact listener only queues events, because the Box2D world is locked during its
 * step and callbacks may want to change it. Dispatch delivers them once the step is over.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/FixtureTag.h"

namespace eng::detail {
namespace {

// Ties a world to its engine without owning it; a shared pointer here would keep the world alive
// after the engine dropped its hook.
struct Registered {
  Engine* engine;
  std::weak_ptr<PhysicsWorld> world;
};
std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}
std::shared_ptr<PhysicsWorld> Lookup(Engine* engine) {
  auto& reg = Registry();
  // Dead entries go first, so a new engine that happens to get the address of an old one cannot
  // match the old one's world.
  std::erase_if(reg, [](const Registered& r) { return r.world.expired(); });
  for (auto& r : reg)
    if (r.engine == engine) return r.world.lock();
  return nullptr;
}

// Puts the smaller serial in the high half, so serials (7, 3) and (3, 7) give the same key and it
// doesn't matter which fixture Box2D names first.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

class Listener final : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : _w(w) {}
  void BeginContact(b2Contact* c) override { _w.BeginContact(c); }
  void EndContact(b2Contact* c) override { _w.EndContact(c); }

 private:
  PhysicsWorld& _w;
};

class Filter final : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& w) : _w(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return _w.ShouldCollide(a, b); }

 private:
  PhysicsWorld& _w;
};

bool Live(const Collider2D* c) {
  return c && c->IsAlive() && c->Enabled() && c->InWorld() &&
         c->GetGameObject()->ActiveInHierarchy();
}

// Tells every receiver on `go`; enters only reach active and enabled behaviours.
void Tell(GameObject* go, const Contact2D& contact, bool enter) {
  if (!go || !go->IsAlive()) return;
  // The count is taken once, so components added by a callback are not told of this contact. The
  // second test in the loop covers callbacks that remove components.
  const int count = go->ComponentCount();
  for (int i = 0; i < count && i < go->ComponentCount(); ++i) {
    Component* c = go->ComponentAt(i);
    if (!c->IsAlive() || !c->IsBehaviour()) continue;
    auto* receiver = dynamic_cast<ContactReceiver2D*>(c);
    if (!receiver) continue;
    // Exits skip this test, so a behaviour disabled during the touch still hears that it ended.
    if (enter && !static_cast<Behaviour*>(c)->IsActiveAndEnabled()) continue;
    // A throwing callback costs its own call, not the rest of the dispatch.
    Guarded("Physics", go->Name() + ": a contact callback", [&] {
      if (contact.isTrigger) {
        enter ? receiver->OnTriggerEnter2D(contact) : receiver->OnTriggerExit2D(contact);
      } else {
        enter ? receiver->OnCollisionEnter2D(contact) : receiver->OnCollisionExit2D(contact);
      }
    });
  }
}

}  // namespace

uint32_t PhysicsWorld::Serial(const Collider2D& c) { return c._serial; }

FixtureTag* TagOf(const b2Fixture* fixture) {
  return fixture
             ? reinterpret_cast<FixtureTag*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
             : nullptr;
}

// --- memo -------------------------------------------------------------------------------------

const SyncMemo::Entry& SyncMemo::Get(const Transform* t) {
  // Bodies that follow each other often share a parent, so the last entry is tried before the map.
  // A null transform gets a default entry. Entries go stale once a transform moves, hence the
  // Clear calls around syncing, and a returned reference should not be kept past the next Get or
  // Clear.
  if (_last < _entries.size() && _entries[_last].transform == t) return _entries[_last];
  if (auto it = _index.find(t); it != _index.end()) {
    _last = it->second;
    return _entries[_last];
  }
  Entry e;
  e.transform = t;
  if (t) {
    e.world = t->LocalToWorld();
    e.inverse = e.world.Inverse();
    e.rotation = t->Rotation();
    e.lossyScale = t->LossyScale();
  }
  _last = _entries.size();
  _index.emplace(t, _last);
  _entries.push_back(e);
  return _entries[_last];
}

void SyncMemo::Clear() {
  _entries.clear();
  _index.clear();
  _last = SIZE_MAX;
}

// --- the world --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine* engine)
    : _engine(engine), _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  _listener = std::make_unique<Listener>(*this);
  _filter = std::make_unique<Filter>(*this);
  _world->SetContactListener(_listener.get());
  _world->SetContactFilter(_filter.get());
  // Balls run without time of impact: it makes a falling heap's cost grow far faster than
  // its size. Static shapes are thick and ball speeds capped instead.
  _world->SetContinuousPhysics(false);
  for (auto& row : _collides) row = 0xFFFFFFFFu;
  layerNames[0] = "Default";
}

// The listener goes first, because destroying fixtures ends their contacts and would otherwise
// call back into a world that is being torn down.
PhysicsWorld::~PhysicsWorld() {
  // Anything still in the world lets go of its Box2D objects before the world goes.
  _world->SetContactListener(nullptr);
  for (Collider2D* c : std::vector<Collider2D*>(_colliders)) c->Detach();
  for (Rigidbody2D* b : std::vector<Rigidbody2D*>(_bodies)) b->ReleaseBody();
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Shared() {
  Engine& engine = Engine::Get();
  if (auto existing = Lookup(&engine)) return existing;
  std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(&engine));
  Registry().push_back({&engine, world});
  // The hook holds the only owning pointer: the world goes when the engine drops its hooks.
  engine.AddHook(FramePhase::PhysicsStep, [world] { world->Step(Time::kFixedDeltaTime); });
  return world;
}

// The reference outlives the temporary pointer because the engine's hook still owns the world; it
// is good until the engine drops that hook.
PhysicsWorld& PhysicsWorld::Get() { return *Shared(); }

PhysicsWorld* PhysicsWorld::Find() {
  Engine* engine = Engine::Current();
  return engine ? Lookup(engine).get() : nullptr;
}

bool PhysicsWorld::Collides(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (_collides[a] >> b) & 1u;
}

// Sets both halves of the matrix so the order of the layers doesn't matter: for 2 and 5 it changes
// bit 5 of row 2 and bit 2 of row 5. Layers outside 0..31 are ignored here and collide with
// everything in Collides.
void PhysicsWorld::SetCollides(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (collide) {
    _collides[a] |= 1u << b;
    _collides[b] |= 1u << a;
  } else {
    _collides[a] &= ~(1u << b);
    _collides[b] &= ~(1u << a);
  }
  // Pairs already found are filtered again.
  for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
  const FixtureTag* ta = TagOf(a);
  const FixtureTag* tb = TagOf(b);
  if (!ta || !tb) return true;
  return Collides(ta->layer, tb->layer);
}

// Members keep their index in the list, so leaving it costs no search.
template <class T>
void PhysicsWorld::AddMember(std::vector<T*>& list, T* item) {
  if (item->_worldIndex != SIZE_MAX) return;
  item->_worldIndex = list.size();
  list.push_back(item);
}

template <class T>
void PhysicsWorld::RemoveMember(std::vector<T*>& list, T* item) {
  // The last member fills the gap: removing A from [A, B, C] leaves [C, B] with C at index 0, so
  // the list's order is not stable. The item's own index is reset last, because when it is the
  // last member the line before has just written it. An item not in this list is left alone.
  size_t i = item->_worldIndex;
  if (i >= list.size() || list[i] != item) return;
  list[i] = list.back();
  list[i]->_worldIndex = i;
  list.pop_back();
  item->_worldIndex = SIZE_MAX;
}

void PhysicsWorld::Add(Rigidbody2D* body) { AddMember(_bodies, body); }
void PhysicsWorld::Remove(Rigidbody2D* body) { RemoveMember(_bodies, body); }
void PhysicsWorld::Add(Collider2D* c) { AddMember(_colliders, c); }
void PhysicsWorld::Remove(Collider2D* c) { RemoveMember(_colliders, c); }

PhysicsWorld::StageId PhysicsWorld::AddPreStep(std::function<void(float)> stage) {
  StageId id = _nextStage++;
  if (stage)
    _stages.push_back({id, std::make_shared<std::function<void(float)>>(std::move(stage))});
  return id;
}

// Only empties the entry, since a stage may call this while Step is walking the list; Step erases
// emptied entries after its loop.
void PhysicsWorld::RemovePreStep(StageId id) {
  for (auto& s : _stages)
    if (s.id == id) s.fn = nullptr;
}

void PhysicsWorld::WakeTouching(b2Fixture* fixture) {
  b2Body* body = fixture->GetBody();
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    if (!c->IsTouching() || (c->GetFixtureA() != fixture && c->GetFixtureB() != fixture)) continue;
    ce->other->SetAwake(true);
  }
}

// --- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // Fixed before the loop, so a stage added by another stage first runs in the next step.
  const size_t stageCount = _stages.size();
  for (size_t i = 0; i < stageCount; ++i) {
    if (!_stages[i].fn) continue;
    // The copied pointer keeps the function alive while it runs, even if it removes itself or the
    // list grows and moves.
    auto fn = _stages[i].fn;  // a stage may remove itself
    (*fn)(dt);
  }
  std::erase_if(_stages, [](const Stage& s) { return !s.fn; });

  PreSync(dt, true);
  const auto before = Clock::now();
  _world->Step(dt, velocityIterations, positionIterations);
  _lastBox2D = std::chrono::duration<double>(Clock::now() - before).count();
  ++_steps;
  // Poses are written back before Dispatch, so callbacks see where this step left things.
  // Lingering pairs are settled in between, so the exits that queues go out in the same step.
  PostSync();
  SettleLingering();
  Dispatch();
  _lastStep = std::chrono::duration<double>(Clock::now() - start).count();
}

void PhysicsWorld::SyncTransforms() { PreSync(Time::kFixedDeltaTime, false); }

void PhysicsWorld::PreSync(float dt, bool drive) {
  _memo.Clear();
  for (size_t i = 0; i < _bodies.size(); ++i) {
    Rigidbody2D* b = _bodies[i];
    // Outside a step kinematic bodies are left out: no PostStep would follow to put back the
    // velocities DriveTo replaces, and a move target would be used up before its step.
    if (drive || b->_type != BodyType2D::Kinematic) b->PreStep(_memo, dt);
  }
  for (size_t i = 0; i < _colliders.size(); ++i) _colliders[i]->PreStep(_memo);
}

void PhysicsWorld::PostSync() {
  _memo.Clear();
  for (size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->PostStep(_memo);
}

// --- contact pairs ----------------------------------------------------------------------------

uint32_t PhysicsWorld::NewEpisode() {
  if (!_freeEpisodes.empty()) {
    uint32_t i = _freeEpisodes.back();
    _freeEpisodes.pop_back();
    return i;
  }
  _episodes.emplace_back();
  return static_cast<uint32_t>(_episodes.size() - 1);
}

// The slot may be handed out again by the next BeginContact, so no queued event may still refer to
// it. Silent episodes queue none, and Dispatch frees the others after delivering their Exit.
void PhysicsWorld::FreeEpisode(uint32_t index) {
  Episode& e = _episodes[index];
  e.a.Reset();
  e.b.Reset();
  e.bodyObjectA.Reset();
  e.bodyObjectB.Reset();
  e.open = false;
  e.lingering = false;
  _freeEpisodes.push_back(index);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  const FixtureTag* ta = TagOf(contact->GetFixtureA());
  const FixtureTag* tb = TagOf(contact->GetFixtureB());
  if (!ta || !tb || ta->kind != FixtureTag::kCollider || tb->kind != FixtureTag::kCollider) return;
  Collider2D* a = ta->collider;
  Collider2D* b = tb->collider;
  const uint64_t key = PairKey(a->_serial, b->_serial);
  auto [it, inserted] = _pairs.try_emplace(key, 0u);
  // Another pair of fixtures of the same two colliders: it is counted but sends no second Enter.
  // It also takes back a held exit, so a collider whose shapes are replaced in mid-touch reports
  // nothing.
  if (!inserted) {
    Episode& e = _episodes[it->second];
    ++e.count;
    e.lingering = false;
    return;
  }
  const uint32_t index = NewEpisode();
  it->second = index;
  Episode& e = _episodes[index];
  e.a = a;
  e.b = b;
  // Null when the body sits on the collider's own object, which would otherwise be told twice.
  auto bodyObject = [](Collider2D* c) -> GameObject* {
    Rigidbody2D* rb = c->AttachedRigidbody();
    return rb && rb->GetGameObject() != c->GetGameObject() ? rb->GetGameObject() : nullptr;
  };
  e.bodyObjectA = bodyObject(a);
  e.bodyObjectB = bodyObject(b);
  // Tags are copied now so that an Exit can still name an object destroyed in the meantime.
  e.tagA = a->GetGameObject()->Tag();
  e.tagB = b->GetGameObject()->Tag();
  e.key = key;
  e.count = 1;
  e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  // Decided once, when the touch begins: a pair without receivers is tracked for Touching but
  // queues no events.
  e.silent = !(a->HasReceivers() || b->HasReceivers());
  e.reportedA = e.reportedB = false;
  e.lingering = false;
  e.open = true;
  if (e.silent) return;
  Event ev;
  ev.episode = index;
  ev.type = EventType::Enter;
  if (!e.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int n = contact->GetManifold()->pointCount;
    ev.pointCount = n;
    if (n > 0) {
      // Two contact points are reported as their midpoint: (0, 0) and (1, 0) give (0.5, 0).
      b2Vec2 p = n == 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
      ev.point = {p.x, p.y};
      ev.normal = {wm.normal.x, wm.normal.y};
      // Box2D reports a new touch before solving it, so these are the speeds before the impact.
      // The difference is B's velocity as seen from A: A moving at (2, 0) into a resting B gives
      // (-2, 0).
      b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
      b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
      ev.relativeVelocity = {vb.x - va.x, vb.y - va.y};
    }
  }
  _queue.push_back(ev);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  const FixtureTag* ta = TagOf(contact->GetFixtureA());
  const FixtureTag* tb = TagOf(contact->GetFixtureB());
  if (!ta || !tb || ta->kind != FixtureTag::kCollider || tb->kind != FixtureTag::kCollider) return;
  auto it = _pairs.find(PairKey(ta->collider->_serial, tb->collider->_serial));
  if (it == _pairs.end()) return;
  Episode& e = _episodes[it->second];
  if (--e.count > 0) return;
  // While a collider is marked in _rebuilding, losing its last contact may be temporary. The exit
  // is held back until SettleLingering, and a new contact before then continues the same episode.
  if (_rebuilding && (_rebuilding == ta->collider || _rebuilding == tb->collider)) {
    if (!e.lingering) {
      e.lingering = true;
      _lingering.push_back(it->second);
    }
    return;
  }
  EndEpisode(it->second);
}

void PhysicsWorld::EndEpisode(uint32_t index) {
  Episode& e = _episodes[index];
  if (!e.open) return;
  // Leaving _pairs at once lets the same colliders start a new episode while this one's Exit still
  // waits in the queue.
  _pairs.erase(e.key);
  e.open = false;
  e.lingering = false;
  if (e.silent) {
    FreeEpisode(index);
    return;
  }
  Event ev;
  ev.episode = index;
  ev.type = EventType::Exit;
  _queue.push_back(ev);
}

void PhysicsWorld::SettleLingering() {
  // An index may be listed twice, or its slot may have been reused since, so the episode's present
  // state decides whether it ends.
  for (uint32_t index : _lingering) {
    Episode& e = _episodes[index];
    if (e.open && e.lingering && e.count <= 0)
      EndEpisode(index);
    else
      e.lingering = false;
  }
  _lingering.clear();
}

// A pair whose exit is held back has a count of 0 and does not count as touching.
bool PhysicsWorld::Touching(const Collider2D& a, const Collider2D& b) const {
  auto it = _pairs.find(PairKey(a._serial, b._serial));
  return it != _pairs.end() && _episodes[it->second].count > 0;
}

// --- dispatch ---------------------------------------------------------------------------------

void PhysicsWorld::Dispatch() {
  // A call made from inside a callback returns here; the outer loop reads the queue's size on each
  // pass and picks up what was added.
  if (_dispatching) return;
  _dispatching = true;
  // Callbacks may queue more (exits of what they despawn); those are dispatched here too.
  for (size_t i = 0; i < _queue.size(); ++i) {
    // Copied, because a callback may add to the queue and move its storage.
    const Event ev = _queue[i];
    if (ev.type == EventType::Enter) {
      DeliverEnter(ev);
    } else {
      DeliverExit(ev);
      FreeEpisode(ev.episode);
    }
  }
  _queue.clear();
  _dispatching = false;
}

void PhysicsWorld::DeliverEnter(const Event& ev) {
  for (int side = 0; side < 2; ++side) {
    // Looked up again for each side: a callback may have grown the episode list.
    Episode& e = _episodes[ev.episode];
    Collider2D* self = side == 0 ? e.a.Get() : e.b.Get();
    Collider2D* other = side == 0 ? e.b.Get() : e.a.Get();
    // Checked for each side, since the first side's callback may have destroyed or disabled either
    // collider. A side not reached here keeps its reported flag false and gets no Exit.
    if (!Live(self) || !Live(other)) return;
    Contact2D c;
    c.collider = self;
    c.otherCollider = other;
    c.otherObject = other->GetGameObject();
    c.otherRigidbody = other->AttachedRigidbody();
    c.otherTag = side == 0 ? e.tagB : e.tagA;
    c.isTrigger = e.trigger;
    c.pointCount = ev.pointCount;
    c.point = ev.point;
    // Box2D's normal points from A to B; flipping it for side B means each receiver sees it point
    // from its own collider to the other.
    c.normal = side == 0 ? ev.normal : -ev.normal;
    c.relativeVelocity = side == 0 ? ev.relativeVelocity : -ev.relativeVelocity;
    GameObject* bodyObject = side == 0 ? e.bodyObjectA.Get() : e.bodyObjectB.Get();
    (side == 0 ? e.reportedA : e.reportedB) = true;
    Tell(self->GetGameObject(), c, true);
    if (bodyObject && Live(self) && Live(other)) Tell(bodyObject, c, true);
  }
}

void PhysicsWorld::DeliverExit(const Event& ev) {
  for (int side = 0; side < 2; ++side) {
    Episode& e = _episodes[ev.episode];
    // Exits go only to a side that had its Enter. Liveness is not required here, so a collider
    // that was disabled still hears the end, and the other one may be null.
    if (!(side == 0 ? e.reportedA : e.reportedB)) continue;
    Collider2D* self = side == 0 ? e.a.Get() : e.b.Get();
    if (!self) continue;  // destroyed: nobody left to tell
    Collider2D* other = side == 0 ? e.b.Get() : e.a.Get();
    Contact2D c;
    c.collider = self;
    c.otherCollider = other;
    c.otherObject = other ? other->GetGameObject() : nullptr;
    c.otherRigidbody = other ? other->AttachedRigidbody() : nullptr;
    c.otherTag = side == 0 ? e.tagB : e.tagA;
    c.isTrigger = e.trigger;
    // Read before the first Tell, because a callback may grow the episode list and leave e
    // dangling.
    GameObject* bodyObject = side == 0 ? e.bodyObjectA.Get() : e.bodyObjectB.Get();
    Tell(self->GetGameObject(), c, false);
    if (bodyObject) Tell(bodyObject, c, false);
  }
}

}  // namespace eng::detail
