#pragma once
// The routine host: routines started here run on one scene manager instead of the object that
// asked, so they keep running when that object is disabled. They end when they finish, when
// they are stopped, or when the Executors object goes away with its scene.
//
//   eng::RoutineHandle h = Executors::StartRoutine(Countdown(Ref<Label>(label)));
//   Executors::StopRoutine(h);
//   Executors::StartRoutineDetached(FadeOut(...));   // not kept: runs until it ends
//
// A routine must not hold raw pointers to objects that may be destroyed while it waits: hold a
// Ref. Main thread only.

#include <cstddef>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class Executors : public SceneObjectSingleton<Executors> {
 public:
  Executors() = default;
  // A clone hosts nothing yet.
  Executors(const Executors& other) : SceneObjectSingleton(other) {}

  // On Instance(). A null handle when the host cannot run routines (its object is inactive).
  static eng::RoutineHandle StartRoutine(eng::Routine routine);
  static void StartRoutineDetached(eng::Routine routine);
  // Stops the routine when its handle was kept by StartRoutine; any other handle is ignored.
  static void StopRoutine(eng::RoutineHandle handle);

  eng::RoutineHandle _StartRoutine(eng::Routine routine);
  void _StartRoutineDetached(eng::Routine routine);
  void _StopRoutine(eng::RoutineHandle handle);
  // Stops every routine on this host, kept or not; the kept handles stay listed.
  void _StopAll();

  const std::vector<eng::RoutineHandle>& SavedRoutines() const { return _savedRoutines; }

  static void Reflect(eng::TypeBuilder<Executors>& t);

 private:
  std::vector<eng::RoutineHandle> _savedRoutines;
  size_t _pruneAt = 64;
};

}  // namespace ropefall
