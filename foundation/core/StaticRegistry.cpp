/*
 * Keeps one process-wide list of named reset functions behind a mutex. Register appends to it,
 * ResetAll runs a copy of it from the newest entry back to the oldest, and Count and Names read it
 * under the same lock. A name registered twice stays in the list twice.
 */
#include "foundation/core/StaticRegistry.h"

#include <mutex>
#include <utility>

#include "engine/core/Guard.h"

namespace ropefall {
namespace {

struct Entry {
  std::string name;
  StaticRegistry::ResetFn reset;
};

struct Registry {
  std::mutex mutex;
  std::vector<Entry> entries;
};

// Never destroyed: statics may register or be reset from other statics' destructors at exit.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

bool StaticRegistry::Register(std::string name, ResetFn reset) {
  // An empty reset is not stored, since calling an empty std::function throws, yet the result is
  // still true.
  if (!reset) return true;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.entries.push_back({std::move(name), std::move(reset)});
  return true;
}

void StaticRegistry::ResetAll() {
  std::vector<Entry> entries;
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    entries = r.entries;  // resets may register new statics
  }
  // The lock is released by now: std::mutex is not recursive, so a reset that registers another
  // static would deadlock under it. Entries A, B, C run as C, B, A.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    eng::Guarded("StaticRegistry", "the reset of " + it->name, it->reset);
}

size_t StaticRegistry::Count() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.entries.size();
}

std::vector<std::string> StaticRegistry::Names() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  names.reserve(r.entries.size());
  for (const Entry& e : r.entries) names.push_back(e.name);
  return names;
}

}  // namespace ropefall
