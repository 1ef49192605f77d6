/*
 * Connects a canvas to the frame: while enabled it holds a render overlay that draws it and a
 * before-render hook that lays it out. Register and Unregister take and give back both, along with
 * its place in the canvas registry. Only a root canvas, one with no canvas among its ancestors,
 * acts on these callbacks. Sizes come from the render system, scaled by a CanvasScaler if there is
 * one.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectLayout.h"
#include "engine/canvas/detail/CanvasBuild.h"
#include "engine/canvas/detail/CanvasRegistry.h"
#include "engine/canvas/detail/CanvasState.h"
#include "engine/canvas/detail/ComponentRoles.h"
#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

namespace eng {

Canvas::Canvas() : _state(std::make_unique<detail::CanvasState>()) {}

// A copy draws frames of its own.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      _sortOrder(other._sortOrder),
      _state(std::make_unique<detail::CanvasState>()) {}

Canvas::~Canvas() = default;

void Canvas::SetSortOrder(int order) {
  // An unchanged order returns early, so the canvas keeps its place among those of equal order.
  if (order == _sortOrder) return;
  _sortOrder = order;
  detail::MarkUiChanged();
  if (_overlay != 0) {
    // Back of its new order, in the render pass and for the event system alike.
    Unregister();
    Register();
  }
}

// Walks the ancestors on every call, so reparenting takes effect without registering again.
bool Canvas::IsRootCanvas() const {
  const GameObject* go = GetGameObject();
  for (const GameObject* p = go ? go->ParentObject() : nullptr; p; p = p->ParentObject())
    if (detail::FirstWithRole<Canvas>(*p, detail::kCanvasRole, true)) return false;
  return true;
}

// Falls back to 540 by 960 when no render system exists, so layout still has a size to work with.
Vec2 Canvas::ScreenSize() const {
  const RenderSystem* render = RenderSystem::Current();
  return render ? Vec2{static_cast<float>(render->Width()), static_cast<float>(render->Height())}
                : Vec2{540, 960};
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

Rect Canvas::SafeArea() {
  Engine* engine = Engine::Current();
  const RenderSystem* render = RenderSystem::Current();
  if (!engine || !render) return {};
  const Device& device = engine->GetPlatform().GetDevice();
  const Rect area = device.SafeArea();
  // Converts device pixels to render pixels: with a 1080 wide screen rendered at 540, kx is 0.5
  // and an inset of 40 becomes 20. A screen size of zero leaves the scale at 1.
  const float kx =
      device.ScreenWidth() > 0 ? static_cast<float>(render->Width()) / device.ScreenWidth() : 1;
  const float ky =
      device.ScreenHeight() > 0 ? static_cast<float>(render->Height()) / device.ScreenHeight() : 1;
  return {area.x * kx, area.y * ky, area.width * kx, area.height * ky};
}

Rect Canvas::RootRect() const { return ScreenRect(ScreenSize(), ScaleFactor()); }

void Canvas::ForceUpdate() {
  if (IsActiveAndEnabled()) detail::UpdateCanvas(*this);
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* canvas : detail::RootCanvases()) canvas->ForceUpdate();
}

int64_t Canvas::BuildCount() const { return _state->builds; }

// Both callbacks capture `this`, so Unregister must run before the canvas goes away.
void Canvas::Register() {
  detail::AddCanvas(this);
  if (RenderSystem* render = RenderSystem::Current())
    _overlay = render->AddOverlay(_sortOrder, [this](IRenderer&) { Draw(); });
  // Layout runs every frame, drawn or not, so rectangles and positions are right for the game.
  if (Engine* engine = Engine::Current())
    _hook = engine->AddHook(FramePhase::BeforeRender, [this] {
      if (IsRootCanvas()) detail::UpdateBeforeRender(*this);
    });
}

// An id of 0 means not registered. Ids are cleared even if the render system or engine has already
// gone, so a repeated call removes neither twice.
void Canvas::Unregister() {
  detail::RemoveCanvas(this);
  if (_overlay != 0)
    if (RenderSystem* render = RenderSystem::Current()) render->RemoveOverlay(_overlay);
  _overlay = 0;
  if (_hook != 0)
    if (Engine* engine = Engine::Current()) engine->RemoveHook(_hook);
  _hook = 0;
}

void Canvas::OnEnable() {
  Register();
  detail::MarkUiChanged();
}

void Canvas::OnDisable() { Unregister(); }

void Canvas::OnDestroy() { detail::ReleaseCanvas(*this); }

void Canvas::Draw() {
  if (!IsRootCanvas()) return;
  RenderSystem* render = RenderSystem::Current();
  // Drawing is skipped when there is no renderer, while layout still runs from its own hook.
  IRenderer* renderer = render ? render->GetRenderer() : nullptr;
  if (renderer) detail::DrawCanvas(*this, *renderer);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Property("sortOrder", &Canvas::SortOrder, &Canvas::SetSortOrder);
}

}  // namespace eng
