#pragma once
// A physics scene for tests: the harness stepping one fixed step per frame, and builders for
// balls, boxes and a receiver that writes down every contact it hears.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/Harness.h"

namespace test {

// Writes "TriggerEnter:Other" and the like; `onEvent` runs after each line is written.
class ContactLog : public eng::Behaviour, public eng::ContactReceiver2D {
 public:
  std::vector<std::string> lines;
  std::vector<eng::Contact2D> contacts;
  std::function<void(const std::string&, const eng::Contact2D&)> onEvent;

  void OnCollisionEnter2D(const eng::Contact2D& c) override { Add("CollisionEnter", c); }
  void OnCollisionExit2D(const eng::Contact2D& c) override { Add("CollisionExit", c); }
  void OnTriggerEnter2D(const eng::Contact2D& c) override { Add("TriggerEnter", c); }
  void OnTriggerExit2D(const eng::Contact2D& c) override { Add("TriggerExit", c); }

 private:
  void Add(const char* what, const eng::Contact2D& c) {
    std::string line = std::string(what) + ":" +
                       (c.otherObject ? c.otherObject->Name() : "(gone:" + c.otherTag + ")");
    lines.push_back(line);
    contacts.push_back(c);
    if (onEvent) onEvent(line, c);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() : harness(Options()) {}

  static HarnessOptions Options() {
    HarnessOptions o;
    o.dt = 0.02f;  // one fixed step a frame
    return o;
  }

  eng::GameObject* Ball(const std::string& name, eng::Vec2 at, float radius = 0.15f,
                        eng::Transform* parent = nullptr) {
    auto* go = eng::GameObject::Create(name, parent);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<eng::Rigidbody2D>();
    go->AddComponent<eng::CircleCollider2D>(radius);
    return go;
  }

  eng::GameObject* Box(const std::string& name, eng::Vec2 at, eng::Vec2 size, bool trigger = false,
                       eng::Transform* parent = nullptr) {
    auto* go = eng::GameObject::Create(name, parent);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<eng::BoxCollider2D>(size)->SetIsTrigger(trigger);
    return go;
  }

  static ContactLog* Log(eng::GameObject* go) { return go->AddComponent<ContactLog>(); }

  Harness harness;
};

}  // namespace test
