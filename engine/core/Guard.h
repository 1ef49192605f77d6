#pragma once
// The one guard around code the engine calls but does not own (a game callback, a loader, a
// wait condition): an exception it throws ends there as one error line, "<what> threw: <why>",
// instead of unwinding through the engine.
//
//   if (!eng::Guarded("Tween", "an onComplete callback", [&] { onComplete(); })) ...

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

// What the exception being handled says ("an unknown exception" when it is not a
// std::exception). Call it only while one is handled, like LogCurrentException.
std::string DescribeCurrentException();

// Logs the exception being handled under `tag`. Call it only while one is (inside a catch block
// or a coroutine's unhandled_exception).
void LogCurrentException(std::string_view tag, std::string_view what) noexcept;

// Runs `fn`; false when it threw (the exception is logged and dropped).
template <class Fn>
bool Guarded(std::string_view tag, std::string_view what, Fn&& fn) noexcept {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    LogCurrentException(tag, what);
    return false;
  }
}

// Runs `fn`; what it threw, or nothing when it returned. For a caller that reports the problem
// itself instead of logging it (a loader that threw fails its asset).
template <class Fn>
std::optional<std::string> Caught(Fn&& fn) {
  try {
    std::forward<Fn>(fn)();
    return std::nullopt;
  } catch (...) {
    return DescribeCurrentException();
  }
}

}  // namespace eng
