#pragma once
// A sprite (or a plain colour without one) over the object's rectangle.
//   Simple  the sprite stretched over the rectangle, or fitted inside it with preserveAspect
//   Sliced  the sprite's border kept at its own size (at the canvas scale), its middle stretched
//   Filled  part of the simple image: a horizontal or vertical share from an origin side, or a
//           radial sweep (90, 180 or 360 degrees) from an origin, clockwise or not
// Sprites are rasterised at the whole-pixel size they are shown at, so they draw as 1:1 copies;
// rasters are shared by every image of the canvas showing the same sprite at the same size.
// While an image's size animates, its simple and filled sprite is drawn scaled from a raster it
// has, and rasterised again at the size it comes to rest at.
//
// With an alpha hit threshold above 0, pointers pass through where the sprite is more clear
// than that.

#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/detail/SpriteRaster.h"
#include "engine/render/SpriteReference.h"

namespace eng {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins (an index) by method: Horizontal 0 Left, 1 Right; Vertical 0 Bottom, 1 Top;
// Radial90 0 BottomLeft, 1 TopLeft, 2 TopRight, 3 BottomRight; Radial180 0 Bottom, 1 Left, 2 Top,
// 3 Right; Radial360 0 Bottom, 1 Right, 2 Top, 3 Left.

class Image : public Graphic, public ILayoutSource {
 public:
  Image() = default;
  Image(const Image& other) = default;

  const std::string& SpriteId() const { return _sprite.Id(); }
  void SetSprite(std::string spriteId);
  // A sprite made in code; it must outlive this image's use of it.
  void SetSprite(const Sprite* sprite);
  const Sprite* GetSprite() const;
  // Drawn instead of the sprite while not empty (a control's state); the sprite stays as set.
  const std::string& OverrideSprite() const { return _override.Id(); }
  void SetOverrideSprite(std::string spriteId);
  // The sprite drawn now: the override's when there is one.
  const Sprite* ActiveSprite() const;

  ImageType Type() const { return _type; }
  void SetType(ImageType type);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool value);
  bool FillCenter() const { return _fillCenter; }
  void SetFillCenter(bool value);
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method);
  int FillOriginIndex() const { return _fillOrigin; }
  void SetFillOrigin(int origin);
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool value);
  float AlphaHitTestMinimumThreshold() const { return _alphaHitThreshold; }
  void SetAlphaHitTestMinimumThreshold(float threshold);

  // The sprite's size in canvas units (its pixels at 100 pixels per unit); zero without one.
  Vec2 NativeSize() const;
  // The rectangle's size becomes the sprite's.
  void SetNativeSize();

  void Populate(detail::GraphicBuilder& out) override;
  bool HitsLocalPoint(Vec2 local, const Rect& rect) const override;
  LayoutSizes GetLayoutSizes(int axis, float width) const override;

  static void Reflect(TypeBuilder<Image>& t);

 private:
  // Where the sprite is drawn inside `rect` (fitted when its aspect is kept).
  Rect DrawRect(const Rect& rect) const;

  SpriteReference _sprite;
  SpriteReference _override;
  ImageType _type = ImageType::Simple;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  FillMethod _fillMethod = FillMethod::Radial360;
  int _fillOrigin = 0;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  float _alphaHitThreshold = 0;
  detail::SettlingRaster _settling;
};

}  // namespace eng
