#pragma once
// Something that is set up once, in the background, and says when it is ready.

namespace ropefall {

class IInitial {
 public:
  virtual ~IInitial() = default;
  virtual bool Initialized() const = 0;
  virtual void SetInitialized(bool value) = 0;
  virtual void Initialize() = 0;
};

}  // namespace ropefall
