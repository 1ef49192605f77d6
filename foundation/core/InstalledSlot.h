#pragma once
// The one implementation of an interface that a running part installs while it lives (the
// battle for game data and for the puzzle), or null. Every test starts with nothing installed
// (StaticRegistry::ResetAll).
//
//   IPuzzleBattle* PuzzleBattle::Current() { return InstalledSlot<IPuzzleBattle>::Get(); }
//
// The slot borrows what is installed: its owner installs null before it goes away. Main thread
// only.

#include <string>

#include "engine/core/TypeName.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

template <class Interface>
class InstalledSlot {
 public:
  static Interface* Get() { return Slot(); }
  static void Install(Interface* installed) { Slot() = installed; }

 private:
  static Interface*& Slot() {
    static Interface* installed = [] {
      StaticRegistry::Register("InstalledSlot<" + eng::TypeName<Interface>() + ">",
                               [] { Slot() = nullptr; });
      return static_cast<Interface*>(nullptr);
    }();
    return installed;
  }
};

}  // namespace ropefall
