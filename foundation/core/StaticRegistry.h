#pragma once
// Every static the game keeps (singleton caches, signal hubs, queues, registration lists)
// registers a reset here when it is first created, so a test can start from a clean process
// state with one call:
//
//   ropefall::StaticRegistry::ResetAll();   // between test cases
//
// Registration is permanent for the process; only the values are reset. Resets run in the
// reverse order of registration (the latest statics first), each once per ResetAll. A reset may
// create other statics; those register as usual and are reset by the next ResetAll.
//
// Thread-safe (a static may be first used on a worker thread); ResetAll itself is meant for the
// main thread between test cases, never while a frame runs.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ropefall {

class StaticRegistry {
 public:
  using ResetFn = std::function<void()>;

  // `reset` is kept for the rest of the process and must only touch statics. Returns true, so a
  // registration can initialise a static flag.
  static bool Register(std::string name, ResetFn reset);
  static void ResetAll();

  static size_t Count();
  // Names in registration order (diagnostics and tests).
  static std::vector<std::string> Names();
};

}  // namespace ropefall
