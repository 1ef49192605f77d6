#pragma once
// Runs the board of content/scenes/RopeDemo: balls poured onto its two ropes, the ropes cut by
// a swipe through each, and a receiver that takes every ball it meets out of play. Shared by the
// rope demo test and the physics benchmark, so both measure the same board.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Contact2D.h"

namespace eng {
class Camera;
class Engine;
class GameObject;
class Prefab;
class Rope;
class TextRenderer;
}  // namespace eng

namespace test {

// Takes the balls that touch it out of play at once and counts them.
class DemoReceiver : public eng::Behaviour, public eng::ContactReceiver2D {
 public:
  int collected = 0;
  eng::TextRenderer* label = nullptr;
  void OnCollisionEnter2D(const eng::Contact2D& contact) override;
};

// Counts the balls that pass through a gate.
class DemoGate : public eng::Behaviour, public eng::ContactReceiver2D {
 public:
  int passed = 0;
  void OnTriggerEnter2D(const eng::Contact2D& contact) override;
};

class RopeDemo {
 public:
  // Builds the board into the current engine's active scene; false with `error` set when the
  // content does not load.
  bool Load(std::string& error);
  // Adds `count` balls spread over the top of the container, from `bottom` up 1.8 m.
  void Pour(int count, float bottom = 5.0f);
  // Raises the container's walls to `top` (a bigger heap than the board was made for).
  void RaiseWalls(float top);
  // Tears every element a vertical swipe through the middle of each rope crosses; how many.
  int CutRopes();

  int Collected() const;
  int GatePasses() const;
  const std::vector<eng::GameObject*>& Balls() const { return _balls; }
  eng::Rope* LeftRope() const { return _left; }
  eng::Rope* RightRope() const { return _right; }
  eng::Camera* MainCamera() const { return _camera; }

 private:
  std::shared_ptr<eng::Prefab> _ball;
  eng::GameObject* _holder = nullptr;
  eng::Rope* _left = nullptr;
  eng::Rope* _right = nullptr;
  eng::Camera* _camera = nullptr;
  DemoReceiver* _receiver = nullptr;
  std::vector<DemoGate*> _gates;
  std::vector<eng::GameObject*> _balls;
  uint32_t _seed = 12345;
};

}  // namespace test
