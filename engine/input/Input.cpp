/*
 * Turns fed and queued events into the state a frame reads: a list of pointers, sets of keys,
 * typed text and scroll. BeginFrame wipes the last frame's edges, then plays the injected queue
 * through the same Feed methods that are open to the platform layer, so both sources obey the same
 * rules. Held pointers and keys outlive the frame; edges, text and scroll do not.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

Input::Input() = default;
Input::~Input() = default;

Input& Input::Get() { return Engine::Get().GetInput(); }

void Input::BeginFrame() {
  // A lifted pointer stays listed with held false until here, so it can still be found during the
  // frame of its release.
  std::erase_if(_pointers, [](const PointerState& p) { return !p.held; });
  for (PointerState& p : _pointers) p.pressedThisFrame = p.releasedThisFrame = false;
  _anyPressed = _anyReleased = false;
  _keysPressed.clear();
  _keysReleased.clear();
  _text.clear();
  _scroll = {};

  // Swapped out first, so the loop walks a list of its own and the member is empty again for
  // events meant for the frame after.
  std::vector<Injected> injected;
  injected.swap(_injected);
  for (Injected& e : injected) {
    switch (e.kind) {
      case Injected::Kind::PointerDown:
        FeedPointerDown(e.id, e.position);
        break;
      case Injected::Kind::PointerMove:
        FeedPointerMove(e.id, e.position);
        break;
      case Injected::Kind::PointerUp:
        FeedPointerUp(e.id, e.position);
        break;
      case Injected::Kind::KeyDown:
        FeedKey(e.key, true);
        break;
      case Injected::Kind::KeyUp:
        FeedKey(e.key, false);
        break;
      case Injected::Kind::Text:
        // Passes the same gate as real typing: injected text is dropped unless text input is
        // active when the frame begins.
        FeedText(e.text);
        break;
      case Injected::Kind::Scroll:
        FeedScroll(e.position);
        break;
    }
  }
}

bool Input::PointerHeld() const {
  return std::any_of(_pointers.begin(), _pointers.end(),
                     [](const PointerState& p) { return p.held; });
}

const PointerState* Input::FindPointer(PointerId id) const {
  for (const PointerState& p : _pointers) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// Borrows the const search. The result points into a vector, so a FeedPointerDown that adds a new
// id may leave it dangling.
PointerState* Input::Find(PointerId id) {
  return const_cast<PointerState*>(static_cast<const Input*>(this)->FindPointer(id));
}

void Input::FeedPointerDown(PointerId id, Vec2 position) {
  PointerState* pointer = Find(id);
  // A pointer lifted earlier in the same frame is still listed, so a second tap reuses its entry
  // and keeps releasedThisFrame beside the new press.
  if (!pointer) {
    pointer = &_pointers.emplace_back();
    pointer->id = id;
  }
  // A second down without an up (a lost event) simply starts a new press.
  pointer->position = pointer->pressPosition = position;
  pointer->held = true;
  pointer->pressedThisFrame = true;
  _anyPressed = true;
  _lastPosition = position;
}

void Input::FeedPointerMove(PointerId id, Vec2 position) {
  // An id with no entry, such as a hovering mouse, moves only the last position; no pointer is
  // made for it.
  if (PointerState* pointer = Find(id)) pointer->position = position;
  _lastPosition = position;
}

void Input::FeedPointerUp(PointerId id, Vec2 position) {
  PointerState* pointer = Find(id);
  if (!pointer || !pointer->held) return;  // its down happened before we had focus
  pointer->position = position;
  pointer->held = false;
  pointer->releasedThisFrame = true;
  _anyReleased = true;
  _lastPosition = position;
}

// Edges come from changes to the held set: insert fails for a key already down and erase returns 0
// for one that was not, so doubled downs and stray ups leave no edge. Down and up within one frame
// put the key in both edge sets.
void Input::FeedKey(Key key, bool down, bool repeat) {
  const int32_t code = Code(key);
  if (down) {
    if (repeat || !_keysHeld.insert(code).second) return;
    _keysPressed.insert(code);
  } else if (_keysHeld.erase(code) != 0) {
    _keysReleased.insert(code);
  }
}

void Input::FeedText(std::string_view utf8) {
  if (_textActive) _text.append(utf8);
}

void Input::FeedScroll(Vec2 delta) { _scroll += delta; }

void Input::ReleaseAll() {
  for (PointerState& p : _pointers) {
    if (p.held) FeedPointerUp(p.id, p.position);
  }
  // Copied because FeedKey erases from _keysHeld, which would invalidate the iterator of a loop
  // over the set itself.
  std::vector<int32_t> held(_keysHeld.begin(), _keysHeld.end());
  for (int32_t code : held) FeedKey(static_cast<Key>(code), false);
}

void Input::StartTextInput() {
  _textActive = true;
  // The flag is set even when SDL's video is not running, so injected text is recorded without a
  // window.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void Input::StopTextInput() {
  _textActive = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

void Input::InjectPointerDown(Vec2 position, PointerId id) {
  _injected.push_back({Injected::Kind::PointerDown, id, position, Key::Unknown, {}});
}

void Input::InjectPointerMove(Vec2 position, PointerId id) {
  _injected.push_back({Injected::Kind::PointerMove, id, position, Key::Unknown, {}});
}

void Input::InjectPointerUp(Vec2 position, PointerId id) {
  _injected.push_back({Injected::Kind::PointerUp, id, position, Key::Unknown, {}});
}

void Input::InjectTap(Vec2 position, PointerId id) {
  InjectPointerDown(position, id);
  InjectPointerUp(position, id);
}

void Input::InjectKey(Key key, bool down) {
  _injected.push_back(
      {down ? Injected::Kind::KeyDown : Injected::Kind::KeyUp, kMousePointerId, {}, key, {}});
}

void Input::InjectText(std::string utf8) {
  _injected.push_back({Injected::Kind::Text, kMousePointerId, {}, Key::Unknown, std::move(utf8)});
}

void Input::InjectScroll(Vec2 delta) {
  // The delta travels in the position field, which BeginFrame hands to FeedScroll.
  _injected.push_back({Injected::Kind::Scroll, kMousePointerId, delta, Key::Unknown, {}});
}

}  // namespace eng
