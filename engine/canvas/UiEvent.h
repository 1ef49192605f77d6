#pragma once
// An event of a control (a button's click, a toggle's or slider's value change): listeners are
// added by code and run in the order they were added. A listener may add or remove listeners,
// itself included; those changes apply from the next invocation. An empty function is never
// added.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  // The id removes it again; 0 for an empty function.
  Id AddListener(Listener listener) {
    if (!listener) return 0;
    _listeners.emplace_back(++_next, std::move(listener));
    return _next;
  }
  void RemoveListener(Id id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  int ListenerCount() const { return static_cast<int>(_listeners.size()); }

  void Invoke(Args... args) const {
    const auto listeners = _listeners;  // as they stood when it began
    for (const auto& [id, listener] : listeners) listener(args...);
  }

 private:
  std::vector<std::pair<Id, Listener>> _listeners;
  Id _next = 0;
};

}  // namespace eng
