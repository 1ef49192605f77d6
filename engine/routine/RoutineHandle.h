#pragma once
#include <cstdint>
#include <functional>

namespace eng {

// Names one started routine. Handles are unique for the whole run and never reused;
// a default handle names nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace eng

template <>
struct std::hash<eng::RoutineHandle> {
  size_t operator()(const eng::RoutineHandle& h) const noexcept {
    return std::hash<uint64_t>{}(h.id);
  }
};
