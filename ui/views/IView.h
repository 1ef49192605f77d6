#pragma once
// The two faces of every view: what a caller asks of it (IView) and how it animates (IAnimate).

#include <functional>

namespace ropefall {

class IView {
 public:
  virtual ~IView() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

class IAnimate {
 public:
  virtual ~IAnimate() = default;
  virtual void OnOpen() = 0;
  virtual void OnStop() = 0;
  // `onComplete` may be empty; it is then skipped.
  virtual void OnClose(std::function<void()> onComplete) = 0;
};

}  // namespace ropefall
