#pragma once
// Base of a data asset taken from the start-up list: `T::GetInstance()` asks
// DataAssetHolder::Instance()->GetData<T>() on its first call only and keeps that answer for the
// rest of the run, null included (so a call made before the list has loaded keeps null). No
// class derives from it yet. Main thread only.
//
// The holder is a template parameter so this header does not need DataAssetHolder's; callers
// include "foundation/content/DataAssetHolder.h" and write T::GetInstance(). An answer handed out
// as a shared_ptr is kept weakly and reads null once the asset is gone.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/DataAsset.h"
#include "engine/core/TypeName.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

class DataAssetHolder;

template <class T>
class AddressedDataSingleton : public eng::DataAsset {
 public:
  template <class Holder = DataAssetHolder>
  static T* GetInstance() {
    State& s = TheState();
    if (!s.initialized) {
      s.initialized = true;
      if (auto* holder = Holder::Instance()) {
        auto answer = holder->template GetData<T>();
        if constexpr (std::is_pointer_v<decltype(answer)>) {
          s.raw = answer;
        } else {
          s.weak = answer;
          s.shared = true;
        }
      }
    }
    return s.shared ? s.weak.lock().get() : s.raw;
  }

  static bool IsInitialized() { return TheState().initialized; }
  static void ResetInstance() { TheState() = State{}; }

 protected:
  AddressedDataSingleton() = default;

 private:
  struct State {
    bool initialized = false;  // _IsInitialized
    bool shared = false;
    T* raw = nullptr;
    std::weak_ptr<T> weak;
  };
  static State& TheState() {
    static State state = [] {
      StaticRegistry::Register("AddressedDataSingleton<" + eng::TypeName<T>() + ">",
                               [] { ResetInstance(); });
      return State{};
    }();
    return state;
  }
};

}  // namespace ropefall
