#pragma once
// Holder of the run's session calendar. Main thread only.

#include "foundation/time/GameTime.h"

namespace ropefall {

class TimeUtils {
 public:
  // Made and loaded on first use (loginTime = the device's local time now); never recomputed in
  // the same run.
  static ropefall::GameTime& GameTime();
  // Forgets the calendar, so the next use loads it afresh (tests).
  static void Reset();
};

}  // namespace ropefall
