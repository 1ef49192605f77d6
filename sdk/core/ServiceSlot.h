#pragma once
// The one installed implementation of a service interface, with its sandbox as the fallback:
//
//   IAnalytics& Analytics::Get() { return ServiceSlot<IAnalytics, SandboxAnalytics>::Get(); }
//
// Get makes a fresh sandbox when nothing is installed; Install(null) puts a fresh one in place.

#include <memory>
#include <utility>

namespace sdk {

template <class Interface, class Sandbox>
class ServiceSlot {
 public:
  static Interface& Get() {
    std::unique_ptr<Interface>& slot = Slot();
    if (!slot) slot = std::make_unique<Sandbox>();
    return *slot;
  }
  static void Install(std::unique_ptr<Interface> service) {
    Slot() = service ? std::move(service) : std::make_unique<Sandbox>();
  }

 private:
  static std::unique_ptr<Interface>& Slot() {
    static std::unique_ptr<Interface> slot;
    return slot;
  }
};

}  // namespace sdk
