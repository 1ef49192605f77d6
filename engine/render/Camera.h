#pragma once
// An orthographic camera. World units have y up; screen pixels have the origin at the top left
// and y down; viewport coordinates run 0..1 from the bottom-left corner. The camera looks at its
// transform's position (and turns with its rotation); orthographicSize is half the visible
// height in world units. The screen is the render system's frame (540x960 by default).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

// The camera's mapping as plain data, so it can be computed and tested without a scene.
struct CameraView {
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  float orthographicSize = 5;
  int pixelWidth = 540;
  int pixelHeight = 960;

  float PixelsPerUnit() const { return static_cast<float>(pixelHeight) / (2 * orthographicSize); }
  float Aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 ViewportToWorld(Vec2 viewport) const;
  Vec2 WorldToViewport(Vec2 world) const;
  // The world-space box around what the camera sees.
  Rect VisibleBounds() const;
};

class Camera : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera() = default;
  Camera(const Camera& other) = default;
  ~Camera() override;

  // The first enabled camera on an active object, preferring those tagged "MainCamera"; null
  // when there is none.
  static Camera* Main();

  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size > 1e-4f ? size : 1e-4f; }
  Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(Color color) { _background = color; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
  }
  CameraView View() const;

  // z: a world point's depth in front of the camera (world z minus the camera's), and back.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float _orthographicSize = 5;
  Color _background{0.1f, 0.1f, 0.14f, 1};
};

}  // namespace eng
