/*
 * Builds the rope board from its assets, pours balls onto it and cuts the ropes directly through
 * the rope geometry, with no pointer input and no frames run. Load comes first, since the other
 * steps use the prefab, holder, ropes and camera it finds. The counts come from components that
 * Load adds to the receiver and the gates, which tally contacts while the caller steps the
 * physics.
 */
#include "tests/support/RopeDemo.h"

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCut.h"

namespace test {

void DemoReceiver::OnCollisionEnter2D(const eng::Contact2D& contact) {
  // The ActiveSelf check keeps a ball that an earlier contact has already switched off from being
  // counted twice.
  if (contact.otherTag != "Ball" || !contact.otherObject || !contact.otherObject->ActiveSelf())
    return;
  contact.otherObject->SetActive(false);  // out of the world at once
  ++collected;
  if (label) label->SetText(std::to_string(collected));
}

void DemoGate::OnTriggerEnter2D(const eng::Contact2D& contact) {
  if (contact.otherTag == "Ball") ++passed;
}

bool RopeDemo::Load(std::string& error) {
  auto& db = eng::AssetDatabase::Get();
  auto settings = db.Load<eng::PhysicsSettings2D>("physics/Settings");
  auto scene = db.Load<eng::SceneAsset>("scenes/RopeDemo");
  _ball = db.Load<eng::Prefab>("prefabs/PuzzleBall");
  if (!settings || !scene || !_ball) {
    error = "the rope demo's content does not load";
    return false;
  }
  eng::Physics2D::Apply(*settings);
  auto& scenes = eng::Engine::Get().Scenes();
  std::vector<std::string> problems;
  scene->BuildInto(*scenes.GetActiveScene(), &problems);
  if (!problems.empty()) {
    error = problems.front();
    return false;
  }
  _holder = eng::FindGameObject("Balls");
  eng::GameObject* left = eng::FindGameObject("Ropes/RopeLeft");
  eng::GameObject* right = eng::FindGameObject("Ropes/RopeRight");
  eng::GameObject* receiver = eng::FindGameObject("Receiver");
  _camera = eng::Camera::Main();
  if (!_holder || !left || !right || !receiver || !_camera) {
    error =
        "the rope demo scene lacks Balls, Ropes/RopeLeft, Ropes/RopeRight, Receiver or a camera";
    return false;
  }
  _left = left->GetComponent<eng::Rope>();
  _right = right->GetComponent<eng::Rope>();
  _receiver = receiver->AddComponent<DemoReceiver>();
  // The count label and the gates are optional: without them Load can still succeed, and
  // GatePasses stays 0.
  if (eng::GameObject* count = eng::FindGameObject("Receiver/Count"))
    _receiver->label = count->GetComponent<eng::TextRenderer>();
  if (eng::GameObject* gates = eng::FindGameObject("Gates"))
    for (int i = 0; i < gates->ChildCount(); ++i)
      _gates.push_back(gates->ChildAt(i)->AddComponent<DemoGate>());
  return _left && _right;
}

void RopeDemo::Pour(int count, float bottom) {
  for (int i = 0; i < count; ++i) {
    // A small fixed generator: the same board every run.
    _seed = _seed * 1664525u + 1013904223u;
    // The top 24 bits of the seed divided by 2^24 give a fraction from 0 up to 1, so x runs from
    // -2.3 to about 2.3. The seed carries over between calls, so a second Pour continues the
    // sequence instead of repeating the first positions.
    float x = -2.3f + 4.6f * static_cast<float>(_seed >> 8) / 16777216.f;
    _seed = _seed * 1664525u + 1013904223u;
    float y = bottom + 1.8f * static_cast<float>(_seed >> 8) / 16777216.f;
    _balls.push_back(_ball->Instantiate(eng::Vec3{x, y, 0}, 0, _holder->GetTransform()));
  }
}

// Stretches each wall upwards while its foot stays put. A wall at y 1 with a y scale of 20 has its
// bottom at 1 - 2 = -1; raised to 9 it is 10 high, so its scale becomes 50 and its centre moves to
// 4.
void RopeDemo::RaiseWalls(float top) {
  for (const char* name : {"Container/Left", "Container/Right"}) {
    eng::GameObject* wall = eng::FindGameObject(name);
    if (!wall) continue;
    eng::Transform* t = wall->GetTransform();
    const float bottom = t->Position().y - 0.1f * t->LocalScale().y;  // the wall sprite is 0.2 high
    const float height = top - bottom;
    t->SetLocalScale({t->LocalScale().x, height / 0.2f, 1});
    t->SetPosition({t->Position().x, bottom + height / 2, 0});
  }
}

// Counts torn elements, not ropes, so one rope can add more than one.
int RopeDemo::CutRopes() {
  int torn = 0;
  const eng::CameraView view = _camera->View();
  for (eng::Rope* rope : {_left, _right}) {
    // Straight down through the middle of the rope, from well above it to well below.
    eng::Vec2 middle = rope->ParticlePosition(rope->ParticleCount() / 2);
    eng::Vec2 top = view.WorldToScreen(middle + eng::Vec2{0.03f, 1.5f});
    eng::Vec2 bottom = view.WorldToScreen(middle + eng::Vec2{0.03f, -1.5f});
    for (int i : eng::ElementsCrossingChord(*rope, view, top, bottom))
      torn += rope->Tear(i) ? 1 : 0;
    // Done once per rope, after all of its tears.
    rope->RebuildConstraints();
  }
  return torn;
}

int RopeDemo::Collected() const { return _receiver ? _receiver->collected : 0; }

// Sums over the gates, so a ball that goes through two of them counts twice.
int RopeDemo::GatePasses() const {
  int n = 0;
  for (const DemoGate* g : _gates) n += g->passed;
  return n;
}

}  // namespace test
