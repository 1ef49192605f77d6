#pragma once
// A screen canvas at the game's settings for the interface tests: 540 x 960 pixels, reference
// 1080 x 1920 (half a pixel per canvas unit), with an event system so injected pointers reach
// it, and a helper that hangs a rectangle (with an image that takes hits) under it.

#include <string>

#include "engine/canvas/RectLayout.h"
#include "engine/core/Math.h"

namespace eng {
class Canvas;
class GameObject;
class Image;
}  // namespace eng

namespace test {

class UiCanvas {
 public:
  UiCanvas();

  eng::GameObject* Root() const { return _root; }
  eng::Canvas* GetCanvas() const { return _canvas; }

  // A rectangle of `size` canvas units at `position` from the parent's centre (the canvas's
  // when null), carrying an image so that it takes pointer hits.
  eng::GameObject* Box(const std::string& name, eng::Vec2 size, eng::Vec2 position = {},
                       eng::GameObject* parent = nullptr);

 private:
  eng::GameObject* _root = nullptr;
  eng::Canvas* _canvas = nullptr;
};

}  // namespace test
