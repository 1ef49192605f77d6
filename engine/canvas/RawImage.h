#pragma once
// A texture (a sprite of a sheet) over the object's rectangle, through a texture rectangle in
// units of the texture's size (x to the right, y up): {0, 0, 1, 1} shows it once, a larger one
// repeats it, and moving the rectangle's position scrolls a tiling pattern. The texture is
// rasterised at the whole-pixel size one repeat is shown at, and each repeat is a 1:1 copy.

#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/render/SpriteReference.h"

namespace eng {

class Sprite;

class RawImage : public Graphic {
 public:
  // The most repeats drawn along each axis; a larger texture rectangle shows no more of them.
  static constexpr float kMaxRepeats = 64;

  RawImage() = default;
  RawImage(const RawImage& other) = default;

  const std::string& TextureId() const { return _texture.Id(); }
  void SetTexture(std::string spriteId);
  // A sprite made in code; it must outlive this image's use of it.
  void SetTexture(const Sprite* sprite);
  const Sprite* Texture() const { return _texture.Get(); }

  Rect UvRect() const { return _uv; }
  void SetUvRect(Rect uv);

  void Populate(detail::GraphicBuilder& out) override;

  static void Reflect(TypeBuilder<RawImage>& t);

 private:
  SpriteReference _texture;
  Rect _uv{0, 0, 1, 1};
};

}  // namespace eng
