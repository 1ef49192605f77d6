/*
 * Converts points between world, screen and viewport space. CameraView does the arithmetic on
 * plain values; Camera fills one from its transform and the render system's frame size on each
 * call, so nothing is cached and a moved camera takes effect at once. Enabling and disabling a
 * camera adds and removes it from the render system's list, which Main searches.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  // Skips the trigonometry for the unrotated camera and returns the input exactly, without
  // rounding.
  if (degrees == 0) return v;
  float r = degrees * math::kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Vec2 CameraView::WorldToScreen(Vec2 world) const {
  // Undoes the camera's turn before scaling. By default 960 pixels cover 10 units, so 96 per unit,
  // and a point (1, 2) from the camera lands at (366, 288).
  Vec2 local = Rotate(world - position, -rotation);
  float ppu = PixelsPerUnit();
  return {static_cast<float>(pixelWidth) / 2 + local.x * ppu,
          static_cast<float>(pixelHeight) / 2 - local.y * ppu};
}

Vec2 CameraView::ScreenToWorld(Vec2 screen) const {
  float ppu = PixelsPerUnit();
  Vec2 local{(screen.x - static_cast<float>(pixelWidth) / 2) / ppu,
             (static_cast<float>(pixelHeight) / 2 - screen.y) / ppu};
  return position + Rotate(local, rotation);
}

Vec2 CameraView::ViewportToWorld(Vec2 viewport) const {
  float height = 2 * orthographicSize;
  // Width follows from height through the aspect: with the defaults the corner (1, 1) is (2.8125,
  // 5) from the centre.
  Vec2 local{(viewport.x - 0.5f) * height * Aspect(), (viewport.y - 0.5f) * height};
  return position + Rotate(local, rotation);
}

Vec2 CameraView::WorldToViewport(Vec2 world) const {
  float height = 2 * orthographicSize;
  Vec2 local = Rotate(world - position, -rotation);
  return {local.x / (height * Aspect()) + 0.5f, local.y / height + 0.5f};
}

Rect CameraView::VisibleBounds() const {
  // All four corners are needed because a rotated view is not axis-aligned: turned by 90 degrees,
  // the default 5.625 x 10 view gives a 10 x 5.625 box.
  Vec2 corners[4] = {ViewportToWorld({0, 0}), ViewportToWorld({1, 0}), ViewportToWorld({0, 1}),
                     ViewportToWorld({1, 1})};
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (Vec2 c : corners) {
    x0 = std::fmin(x0, c.x);
    y0 = std::fmin(y0, c.y);
    x1 = std::fmax(x1, c.x);
    y1 = std::fmax(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Camera::~Camera() {
  // Keeps the render system from holding a dangling pointer if the camera dies while still listed.
  if (RenderSystem* rs = RenderSystem::Current()) rs->RemoveCamera(this);
}

Camera* Camera::Main() {
  RenderSystem* rs = RenderSystem::Current();
  if (!rs) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : rs->Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    // A tagged camera wins even when an untagged one comes earlier in the list.
    if (c->Tag() == kMainCameraTag) return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::PixelWidth() const {
  RenderSystem* rs = RenderSystem::Current();
  // Without a render system the CameraView default stands in, so conversions still work.
  return rs ? rs->Width() : CameraView{}.pixelWidth;
}

int Camera::PixelHeight() const {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? rs->Height() : CameraView{}.pixelHeight;
}

CameraView Camera::View() const {
  CameraView view;
  if (Transform* t = GetTransform()) {
    view.position = t->Position().XY();
    view.rotation = t->Rotation();
  }
  view.orthographicSize = _orthographicSize;
  view.pixelWidth = PixelWidth();
  view.pixelHeight = PixelHeight();
  return view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  // Depth is a plain difference in z, unaffected by rotation or zoom.
  float cz = GetTransform() ? GetTransform()->Position().z : 0;
  Vec2 s = View().WorldToScreen(world.XY());
  return {s.x, s.y, world.z - cz};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  float cz = GetTransform() ? GetTransform()->Position().z : 0;
  Vec2 w = View().ScreenToWorld(screen.XY());
  return {w.x, w.y, cz + screen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  float cz = GetTransform() ? GetTransform()->Position().z : 0;
  Vec2 w = View().ViewportToWorld(viewport.XY());
  return {w.x, w.y, cz + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  float cz = GetTransform() ? GetTransform()->Position().z : 0;
  Vec2 v = View().WorldToViewport(world.XY());
  return {v.x, v.y, world.z - cz};
}

void Camera::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->AddCamera(this);
}

void Camera::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->RemoveCamera(this);
}

}  // namespace eng
