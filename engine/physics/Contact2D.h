#pragma once
// What a contact callback is told, and the interface a behaviour implements to be told it.
//
//   class Ball : public eng::Behaviour, public eng::ContactReceiver2D {
//     void OnTriggerEnter2D(const eng::Contact2D& c) override { if (c.otherTag == "Wall") ... }
//   };
//
// Contacts are queued during the physics step and dispatched after it, in the order the step
// found them. Each side of a contact is told on its collider's object and, when its body sits on
// another object above, on the body's object too. An enter reaches only active and enabled
// behaviours, and is dropped when either collider was despawned (deactivated, disabled or
// destroyed) before it was dispatched, also earlier in the same dispatch. An exit reaches every
// behaviour that was told the enter, active or not (a gate hidden in its own callback still
// hears its contacts end); it also comes when either side is deactivated, disabled or destroyed.
// Several fixtures of one collider pair make one enter and one exit.
//
// Callbacks may change the world freely (move, despawn, switch a collider to a trigger): the
// step is over when they run, and what they start takes effect at once or at the next step.

#include <string>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Contact2D {
  Collider2D* collider = nullptr;         // the receiver's own collider; null once destroyed
  Collider2D* otherCollider = nullptr;    // null in an exit when the other side was destroyed
  GameObject* otherObject = nullptr;      // the other collider's object; null likewise
  Rigidbody2D* otherRigidbody = nullptr;  // the body the other collider belongs to, if any
  std::string otherTag;                   // the other object's tag when the contact began
  // Solid contacts' enters only: where they touched, the normal from this side to the other,
  // and the other's velocity relative to this one at the moment of impact.
  Vec2 point;
  Vec2 normal;
  Vec2 relativeVelocity;
  int pointCount = 0;
  bool isTrigger = false;
};

class ContactReceiver2D {
 public:
  virtual ~ContactReceiver2D() = default;
  virtual void OnCollisionEnter2D(const Contact2D& /*contact*/) {}
  virtual void OnCollisionExit2D(const Contact2D& /*contact*/) {}
  virtual void OnTriggerEnter2D(const Contact2D& /*contact*/) {}
  virtual void OnTriggerExit2D(const Contact2D& /*contact*/) {}
};

}  // namespace eng
