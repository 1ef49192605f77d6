#pragma once
// Cuts a hole shaped like another image's sprite into the images at and under its object: they
// are drawn, and take hits, only where the shape is clear. Scaling the shape's object opens or
// closes the hole (a curtain: a dark layer with the shape over it, scaled from large to 0 covers
// the screen). The shape's own colour does not matter, only its sprite's alpha; hide the shape
// image's drawing with a clear colour when it should not show itself.

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

class Image;

class CutoutMask : public Behaviour {
 public:
  CutoutMask() = default;
  CutoutMask(const CutoutMask& other) = default;

  Image* Shape() const { return _shape.Get(); }
  void SetShape(Image* shape);

  static void Reflect(TypeBuilder<CutoutMask>& t);

 private:
  Ref<Image> _shape;
};

}  // namespace eng
