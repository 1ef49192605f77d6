/*
 * Runs a pass per frame over the input's pointers, keeping one PointerEventData per pointer id
 * from its first sight to its release. For each pointer the order is press, hover, drag, release,
 * and later steps rely on what Press stored: the press and drag objects and the list of click
 * targets. Hit tests walk the built canvas frames from the top down, and events go out through
 * detail::Execute. Handlers may change objects or the event data, so stored objects are read again
 * between steps.
 */
#include "engine/canvas/EventSystem.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/detail/CanvasBuild.h"
#include "engine/canvas/detail/CanvasRegistry.h"
#include "engine/canvas/detail/CanvasState.h"
#include "engine/canvas/detail/Dispatch.h"
#include "engine/canvas/detail/EngineList.h"
#include "engine/canvas/detail/SpriteSampling.h"
#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace eng {
namespace {

// Whether target is from itself or one of its parents; a null from gives false.
bool InChain(const GameObject* target, const GameObject* from) {
  for (const GameObject* go = from; go; go = go->ParentObject())
    if (go == target) return true;
  return false;
}

bool HitsTarget(const detail::CanvasFrame& frame, const detail::HitTarget& t, Vec2 screen) {
  if (!detail::ClipContains(frame, t.clip, screen)) return false;
  const Vec2 local = t.screenToLocal.Apply(Vec3{screen.x, screen.y, 0}).XY();
  // The right and top edges are excluded, so a point on the border shared by two adjoining
  // rectangles hits one of them, not both.
  if (!(local.x >= t.rect.x && local.x < t.rect.XMax() && local.y >= t.rect.y &&
        local.y < t.rect.YMax()))
    return false;
  // A negative index means no cutout. A cutout without a sprite makes no hole, so the hit stands.
  if (t.cutout >= 0) {
    const detail::CutoutShape& cut = frame.cutouts[static_cast<size_t>(t.cutout)];
    const Vec2 uv = cut.screenToUv.Apply(Vec3{screen.x, screen.y, 0}).XY();
    if (cut.sprite && detail::SampleAlpha(*cut.sprite, uv.x, uv.y) >= 0.5f)
      return false;  // in the hole
  }
  return t.graphic->HitsLocalPoint(local, t.rect);
}

}  // namespace

namespace detail {
// Call it from inside a catch block: the bare throw raises the current exception again to sort it
// by type, and with none in flight it would end the program.
void ReportHandlerException(const GameObject* object) noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Canvas", "an event handler on " + (object ? object->Name() : std::string("?")) +
                             " threw: " + e.what());
  } catch (...) {
    Log::Error("Canvas",
               "an event handler on " + (object ? object->Name() : std::string("?")) + " threw");
  }
}
}  // namespace detail

// Selection, followed pointers and hook start empty; the copy gets a hook of its own when it is
// enabled.
EventSystem::EventSystem(const EventSystem& other)
    : Behaviour(other), _dragThreshold(other._dragThreshold) {}

EventSystem* EventSystem::Current() {
  const std::vector<EventSystem*> systems = detail::EngineList<EventSystem>::OfCurrentEngine();
  return systems.empty() ? nullptr : systems.front();
}

void EventSystem::OnEnable() {
  detail::EngineList<EventSystem>::Add(this);
  if (Engine* engine = Engine::Current())
    _hook = engine->AddHook(FramePhase::Input, [this] { Process(); });
}

void EventSystem::OnDisable() {
  detail::EngineList<EventSystem>::Remove(this);
  if (_hook != 0)
    if (Engine* engine = Engine::Current()) engine->RemoveHook(_hook);
  // Zero means no hook, so a second disable does not remove one again.
  _hook = 0;
  // Pointers it was following end here: exits reach what they were over.
  for (auto& entry : _pointers) {
    PointerEventData& data = entry.second;
    for (GameObject* go = data.pointerEnter.Get(); go; go = go->ParentObject())
      detail::Execute<IPointerExitHandler>(go,
                                           [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  _pointers.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = _selected.Get();
  if (old == object) return;
  // Stored before either handler runs. If OnDeselect selects something else, the test below fails
  // and the outdated OnSelect is skipped.
  _selected = object;
  if (old) detail::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (object && _selected.Get() == object)
    detail::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SetPixelDragThreshold(int pixels) { _dragThreshold = std::max(pixels, 0); }

namespace {
// The hits at `screen`, the top first; only the top one when `first`.
std::vector<RaycastResult> Hits(Vec2 screen, bool first) {
  std::vector<RaycastResult> out;
  std::vector<Canvas*> canvases = detail::RootCanvases();
  // Canvases and their targets are both in drawing order, so both loops run backward. The update
  // has to come before the targets are read, as it may rebuild them.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    detail::UpdateCanvas(canvas);
    const detail::CanvasFrame& frame = canvas.State().frame;
    for (auto t = frame.targets.rbegin(); t != frame.targets.rend(); ++t) {
      if (!HitsTarget(frame, *t, screen)) continue;
      out.push_back({t->graphic->GetGameObject(), t->graphic});
      if (first) return out;
    }
  }
  return out;
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) { return Hits(screen, false); }

RaycastResult EventSystem::Raycast(Vec2 screen) {
  const std::vector<RaycastResult> hits = Hits(screen, true);
  return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(PointerId pointer) const {
  const PointerState* state = Input::Get().FindPointer(pointer);
  // With no mouse present the default argument stands for the first pointer, so the same call
  // works on a touch screen.
  if (!state && pointer == kMousePointerId && !Input::Get().Pointers().empty())
    state = &Input::Get().Pointers().front();
  return state && Raycast(state->position).object != nullptr;
}

bool EventSystem::PointerPressedThisFrame() { return Input::Get().PointerPressed(); }
bool EventSystem::PointerReleasedThisFrame() { return Input::Get().PointerReleased(); }

bool EventSystem::PrimaryReleasedThisFrame() {
  const Input& input = Input::Get();
  if (const PointerState* mouse = input.FindPointer(kMousePointerId);
      mouse && mouse->releasedThisFrame)
    return true;
  for (const PointerState& p : input.Pointers())
    if (p.id != kMousePointerId) return p.releasedThisFrame;  // the first touch
  return false;
}

void EventSystem::Process() {
  // Each enabled system may have a hook, but only the current one goes on, so input is not handled
  // twice.
  if (Current() != this || !IsActiveAndEnabled()) return;
  // A copy, so the loop does not depend on the input's own list while handlers run.
  const std::vector<PointerState> pointers = Input::Get().Pointers();
  for (const PointerState& p : pointers) ProcessPointer(p);
  Scroll();
}

void EventSystem::ProcessPointer(const PointerState& pointer) {
  auto [it, fresh] = _pointers.try_emplace(pointer.id);
  PointerEventData& data = it->second;
  data.pointerId = pointer.id;
  if (pointer.pressedThisFrame) {
    data.position = pointer.pressPosition;
    data.delta = {};
    Press(data, Raycast(pointer.pressPosition).object);
  }
  // A press at (100, 50) that is already at (104, 50) gives a delta of (4, 0); later frames
  // measure from the previous position.
  data.delta = fresh || pointer.pressedThisFrame ? pointer.position - pointer.pressPosition
                                                 : pointer.position - data.position;
  data.position = pointer.position;
  // Tested again after the press, since the pointer may have moved on and press handlers may have
  // changed what lies under it.
  GameObject* hit = Raycast(pointer.position).object;
  Hover(data, hit);
  // Runs in the release frame too, so the last movement arrives before OnEndDrag.
  if (pointer.held || pointer.releasedThisFrame) Drag(data);
  if (pointer.releasedThisFrame) {
    Release(data, hit);
    Hover(data, nullptr);  // a lifted finger is over nothing
    _pointers.erase(pointer.id);
  }
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
  data.pressPosition = data.position;
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.rawPointerPress = hit;

  GameObject* selectable = detail::FindReceiver<ISelectHandler>(hit);
  if (selectable != _selected.Get()) SetSelectedGameObject(selectable);

  GameObject* down = detail::FindReceiver<IPointerDownHandler>(hit);
  if (down)
    detail::Execute<IPointerDownHandler>(down,
                                         [&](IPointerDownHandler& h) { h.OnPointerDown(data); });

  // The first object that takes clicks, and every watcher on the way up.
  data.clickTargets.clear();
  // For a button inside a panel with a watcher, inside another click consumer, the list is the
  // button with takes true and the panel with takes false; the outer consumer is left out.
  GameObject* consumer = nullptr;
  for (GameObject* go = hit; go; go = go->ParentObject()) {
    bool consumes = false, watches = false;
    for (auto& [b, h] : detail::HandlersOn<IPointerClickHandler>(go))
      (h->ConsumesClick() ? consumes : watches) = true;
    const bool takes = consumes && !consumer;
    if (takes || watches) data.clickTargets.push_back({go, takes});
    if (takes) consumer = go;
  }
  // This object gets the pointer up. Falling back to the click consumer lets a drag cancel its
  // click even without a down handler.
  data.pointerPress = down ? down : consumer;

  GameObject* drag = detail::FindReceiver<IDragHandler>(hit);
  data.pointerDrag = drag;
  if (drag)
    detail::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;
  if (!data.dragging) {
    const Vec2 moved = data.position - data.pressPosition;
    // Measured from the press point, not per frame: at threshold 10 a move of (6, 8) has length 10
    // and starts the drag.
    if (data.useDragThreshold && moved.Length() < static_cast<float>(_dragThreshold)) return;
    data.dragging = true;
    detail::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // A drag taken by something else than the press ends the press: no click.
    GameObject* press = data.pointerPress.Get();
    // An object that takes both press and drag keeps its press, and can still be clicked after the
    // drag.
    if (press && press != data.pointerDrag.Get()) {
      detail::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.pointerPress = nullptr;
      data.eligibleForClick = false;
      data.clickTargets.clear();
    }
  }
  // Read again because OnBeginDrag may have changed it. A pointer held still sends no OnDrag.
  if (GameObject* now = data.pointerDrag.Get(); now && (data.delta.x != 0 || data.delta.y != 0))
    detail::Execute<IDragHandler>(now, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, GameObject* hit) {
  if (GameObject* press = data.pointerPress.Get())
    detail::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (data.eligibleForClick) {
    // Iterates a copy, so a handler that changes the event's list does not disturb the loop.
    const auto targets = data.clickTargets;
    for (const auto& target : targets)
      if (GameObject* go = target.object.Get(); go && InChain(go, hit))
        detail::Execute<IPointerClickHandler>(go, [&](IPointerClickHandler& h) {
          // On the object that takes the click all its handlers run; elsewhere just the watchers,
          // even if a consumer sits beside them.
          if (target.takes || !h.ConsumesClick()) h.OnPointerClick(data);
        });
  }
  if (data.dragging)
    if (GameObject* drag = data.pointerDrag.Get())
      detail::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // Cleared last, so the up, click and end-drag handlers can still read the press state.
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.rawPointerPress = nullptr;
  data.dragging = false;
  data.eligibleForClick = false;
  data.clickTargets.clear();
}

void EventSystem::Hover(PointerEventData& data, GameObject* hit) {
  GameObject* old = data.pointerEnter.Get();
  if (old == hit) return;
  // Exits for what it left, from the inside out; enters for what it reached, from the outside in.
  std::vector<GameObject*> now;
  for (GameObject* go = hit; go; go = go->ParentObject()) now.push_back(go);
  for (GameObject* go = old; go; go = go->ParentObject())
    if (std::find(now.begin(), now.end(), go) == now.end())
      detail::Execute<IPointerExitHandler>(go,
                                           [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  // Set between the two passes: exit handlers still see the old object, enter handlers the new
  // one. Moving between two children of one panel sends the panel neither event.
  data.pointerEnter = hit;
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!InChain(*it, old))
      detail::Execute<IPointerEnterHandler>(
          *it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Scroll() {
  const Input& input = Input::Get();
  const Vec2 wheel = input.ScrollDelta();
  if (wheel.x == 0 && wheel.y == 0) return;
  // Uses event data of its own, apart from the followed pointers, so scrolling does not disturb a
  // press or drag.
  PointerEventData data;
  data.position = input.PointerPosition();
  data.scrollDelta = wheel;
  GameObject* receiver = detail::FindReceiver<IScrollHandler>(Raycast(data.position).object);
  if (receiver)
    detail::Execute<IScrollHandler>(receiver, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
  // Goes through the setter, which raises a negative threshold to 0.
  t.Property("pixelDragThreshold", &EventSystem::PixelDragThreshold,
             &EventSystem::SetPixelDragThreshold);
}

}  // namespace eng
