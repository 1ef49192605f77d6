#pragma once
// A sprite: a rectangle of RGBA pixels rasterised from a sprite sheet, with its size in world
// units (pixels / pixelsPerUnit) and a pivot. The pixels stay on the CPU for alpha hit tests;
// the render system uploads a texture the first time the sprite is drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/IRenderer.h"

namespace eng {

class RenderSystem;

class Sprite {
 public:
  // `rgba` is width*height*4 bytes, straight alpha, top row first; a wrong size is padded or
  // cut. `pivot` is normalised, (0,0) the bottom-left corner.
  Sprite(std::string id, int width, int height, float pixelsPerUnit, Vec2 pivot,
         std::vector<uint8_t> rgba);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& Id() const { return _id; }  // "sheet/name"
  std::string_view Name() const;                 // the part after the sheet
  int Width() const { return _width; }
  int Height() const { return _height; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  Vec2 Pivot() const { return _pivot; }
  // Size in world units.
  Vec2 WorldSize() const { return {_width / _pixelsPerUnit, _height / _pixelsPerUnit}; }
  // The sprite's rectangle in its own space (world units, the pivot at the origin, y up).
  Rect LocalBounds() const;

  const std::vector<uint8_t>& Pixels() const { return _rgba; }
  // Pixel (x, y) counted from the top-left corner; clear outside.
  Color PixelAt(int x, int y) const;
  // Alpha in [0, 1] at normalised (u, v), (0,0) the bottom-left corner; 0 outside [0, 1).
  float AlphaAt(float u, float v) const;
  // Alpha at a point of the sprite's own space (world units from the pivot, y up).
  float AlphaAtLocal(Vec2 local) const;

 private:
  friend class RenderSystem;

  std::string _id;
  int _width;
  int _height;
  float _pixelsPerUnit;
  Vec2 _pivot;
  std::vector<uint8_t> _rgba;
  // The texture made from these pixels by one renderer (named by its serial number).
  mutable TextureId _texture = kNoTexture;
  mutable uint64_t _textureSerial = 0;
};

}  // namespace eng
