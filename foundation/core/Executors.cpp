/*
 * The static calls look up the scene's host and pass the request to its underscore-named
 * counterpart, doing nothing when no host is found. Only routines started through _StartRoutine
 * have their handles listed, and that list decides what _StopRoutine may stop.
 */
#include "foundation/core/Executors.h"

#include <algorithm>
#include <utility>

#include "engine/content/Reflection.h"

namespace ropefall {

eng::RoutineHandle Executors::StartRoutine(eng::Routine routine) {
  Executors* host = Instance();
  return host ? host->_StartRoutine(std::move(routine)) : eng::RoutineHandle{};
}

void Executors::StartRoutineDetached(eng::Routine routine) {
  if (Executors* host = Instance()) host->Behaviour::StartRoutine(std::move(routine));
}

void Executors::StopRoutine(eng::RoutineHandle handle) {
  if (Executors* host = Instance()) host->_StopRoutine(handle);
}

eng::RoutineHandle Executors::_StartRoutine(eng::Routine routine) {
  // Handles of routines that ended by themselves stay listed until stopped; drop them now and
  // then so a long session does not grow the list without bound.
  if (_savedRoutines.size() >= _pruneAt) {
    std::erase_if(_savedRoutines,
                  [](eng::RoutineHandle h) { return !eng::Routines::IsRunning(h); });
    // The limit doubles with the survivors, so pruning stays rare: 50 still running give 100,
    // while 10 give the minimum of 64.
    _pruneAt = std::max<size_t>(64, _savedRoutines.size() * 2);
  }
  // The base must be named: plain StartRoutine would pick this class's static one and recurse.
  eng::RoutineHandle handle = Behaviour::StartRoutine(std::move(routine));
  if (handle) _savedRoutines.push_back(handle);
  return handle;
}

void Executors::_StartRoutineDetached(eng::Routine routine) {
  Behaviour::StartRoutine(std::move(routine));
}

void Executors::_StopRoutine(eng::RoutineHandle handle) {
  if (!handle) return;
  auto it = std::find(_savedRoutines.begin(), _savedRoutines.end(), handle);
  // Handles already stopped, pruned or never kept end here.
  if (it == _savedRoutines.end()) return;
  _savedRoutines.erase(it);
  Behaviour::StopRoutine(handle);
}

void Executors::_StopAll() { StopAllRoutines(); }

void Executors::Reflect(eng::TypeBuilder<Executors>&) {}

ENG_REGISTER_TYPE(Executors);

}  // namespace ropefall
