#pragma once
// A sprite: a rectangle of RGBA pixels, with its size in world units (pixels / pixelsPerUnit)
// and a pivot. A sprite made from vector shapes (every sprite of a sheet) is rasterised again
// at the size it is shown at, so it draws as a 1:1 copy whatever the camera or window scale;
// one made from pixels is drawn scaled. The pixels stay on the CPU for alpha hit tests; the
// render system uploads textures the first time they are drawn.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/IRenderer.h"

namespace eng {

class RenderSystem;
namespace detail {
struct SpriteShapes;
}

class Sprite {
 public:
  struct Size {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Size&) const = default;
  };
  // Rasters for a scale stop growing at this side; past it the sprite's own pixels are scaled.
  static constexpr int kMaxRasterSide = 4096;

  // `rgba` is width*height*4 bytes, straight alpha, top row first; a wrong size is padded or
  // cut. `pivot` is normalised, (0,0) the bottom-left corner.
  Sprite(std::string id, int width, int height, float pixelsPerUnit, Vec2 pivot,
         std::vector<uint8_t> rgba);
  // From shapes in the sprite's pixel space (origin top left, y down), rasterised at
  // width x height when its own pixels are first read and at each size it is shown at.
  Sprite(std::string id, int width, int height, float pixelsPerUnit, Vec2 pivot,
         detail::SpriteShapes shapes);
  ~Sprite();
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

  // What a sliced canvas image keeps at its own size: left, bottom, right and top, in its pixels.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  const Border& SliceBorder() const { return _border; }
  void SetSliceBorder(const Border& border) { _border = border; }

  bool HasShapes() const { return _shapes != nullptr; }
  // The whole-pixel size it is rasterised at to be shown at `scale` screen pixels per pixel of
  // its own: its size times the scale, rounded. None for a sprite made from pixels, or when
  // that would pass kMaxRasterSide; it is then drawn scaled.
  std::optional<Size> RasterSize(float scale) const;
  // Its shapes rasterised to fill `size` (straight alpha, top row first). At its own size, its
  // own pixels; empty when a sprite made from pixels is asked for another size.
  std::vector<uint8_t> Rasterise(Size size) const;

  // Its own pixels, at Width() x Height().
  const std::vector<uint8_t>& Pixels() const { return _ownDrawn ? _own.rgba : Own().rgba; }
  // Pixel (x, y) of its own pixels counted from the top-left corner; clear outside.
  Color PixelAt(int x, int y) const;
  // Alpha in [0, 1] at normalised (u, v), (0,0) the bottom-left corner; 0 outside [0, 1). Read
  // from the pixels it was last drawn with, so a hit test agrees with what is on screen.
  float AlphaAt(float u, float v) const;
  // Alpha at a point of the sprite's own space (world units from the pivot, y up).
  float AlphaAtLocal(Vec2 local) const;
  // The size of the pixels AlphaAt reads: its own until it is drawn at another scale.
  Size ShownSize() const { return _shown->size; }

 private:
  friend class RenderSystem;

  // Pixels at one size and the texture one renderer (named by its serial number) made of them.
  struct Raster {
    Size size;
    std::vector<uint8_t> rgba;
    TextureId texture = kNoTexture;
    uint64_t textureSerial = 0;
    int64_t lastDrawn = 0;  // the render system's drawn-frame count
  };

  std::vector<uint8_t> RasteriseShapes(Size size) const;
  // Its own raster, drawn from its shapes the first time it is needed: most sprites of a sheet
  // are only ever shown at another scale, or not at all.
  Raster& Own() const;
  // The raster of that size, made now when there is none.
  Raster* RasterOf(Size size) const;

  std::string _id;
  int _width;
  int _height;
  float _pixelsPerUnit;
  Vec2 _pivot;
  Border _border;
  std::unique_ptr<const detail::SpriteShapes> _shapes;
  mutable Raster _own;
  mutable bool _ownDrawn = true;  // false until a sprite made from shapes draws its own pixels
  // The last pixels Rasterise made at another size: canvases ask for the same size one after
  // another (each keeps its own textures; sliced images share their corners' scale).
  mutable Size _lastSize;
  mutable std::vector<uint8_t> _lastRgba;
  // Rasters for the scales it was shown at other than its own; the render system drops the
  // ones no longer drawn.
  mutable std::vector<std::unique_ptr<Raster>> _scaled;
  // The raster last drawn, and the scale it was asked for (most sprites keep theirs).
  mutable Raster* _shown = &_own;
  mutable float _shownScale = -1;
  mutable bool _shownAtScale = false;
  mutable int64_t _sweptFrame = -1;  // the drawn frame its stale rasters were last looked for
};

}  // namespace eng
