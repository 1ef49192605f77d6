#pragma once
// The collider tags of the puzzle: contacts are told apart by the other collider's tag.

namespace ropefall {

class ConstantValue {
 public:
  static constexpr const char* TAG_WALL = "Wall";
  static constexpr const char* TAG_BALL = "Ball";  // the sensor child of every ball
  static constexpr const char* TAG_MULTIPLICATION_BALL = "MultiplicationBall";
  static constexpr const char* TAG_SUBTRACTION_GATE = "SubtractionGate";
  static constexpr const char* TAG_BOUNCE_GATE = "BounceGate";
  static constexpr const char* TAG_TELE_GATE = "TeleGate";
  static constexpr const char* TAG_BALLS_RECEIVER = "BallsReceiver";
};

}  // namespace ropefall
