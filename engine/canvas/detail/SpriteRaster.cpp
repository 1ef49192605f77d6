/*
 * Produces a sprite's RGBA bytes at a wanted pixel size, whole or as a nine-slice, and offers
 * whole rasters to the canvas as keyed textures. Scaling of existing pixels goes through Resample
 * in both routes. A SliceLayout fixes its source and output bands when constructed, and
 * SliceSprite then asks it cell by cell and pastes the results into one buffer. For textures,
 * SettlingRaster picks a size first, and the key and the fill then use that same size. The picker
 * compares each call with its last one, so one instance has to follow one shown graphic.
 */
#include "engine/canvas/detail/SpriteRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/canvas/detail/GraphicBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace eng::detail {
namespace {

// Premultiplied so clear pixels do not bleed their colour into the edges.
struct Px {
  float r = 0, g = 0, b = 0, a = 0;
};

Px Load(const uint8_t* p) {
  const float a = p[3] / 255.0f;
  return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

void Store(uint8_t* out, Px v) {
  auto byte = [](float f) {
    return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  // With almost no alpha the division below would blow up or divide by zero, so the pixel becomes
  // all zeros.
  if (v.a <= 1e-6f) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  out[0] = byte(v.r / v.a);
  out[1] = byte(v.g / v.a);
  out[2] = byte(v.b / v.a);
  out[3] = byte(v.a);
}

// One axis of a resample: for each output index, the source span [from, to) it covers.
void Span(int out, int outSize, int inSize, float& from, float& to) {
  // Going from 3 pixels to 2 the scale is 1.5, so index 1 covers 1.5 to 3.
  const float scale = static_cast<float>(inSize) / static_cast<float>(outSize);
  from = static_cast<float>(out) * scale;
  to = from + scale;
}

}  // namespace

SpriteBorder BorderOf(const Sprite& sprite) {
  const Sprite::Border& b = sprite.SliceBorder();
  return {b.left, b.bottom, b.right, b.top};
}

std::vector<uint8_t> Resample(const uint8_t* rgba, int w, int h, int tw, int th) {
  std::vector<uint8_t> out(
      static_cast<size_t>(std::max(tw, 0)) * static_cast<size_t>(std::max(th, 0)) * 4, 0);
  // An empty source still gives a buffer of the target's size, all clear, so callers can rely on
  // the length.
  if (w <= 0 || h <= 0 || tw <= 0 || th <= 0) return out;
  // Copying the bytes also keeps the colour of fully clear pixels, which Store would turn to
  // zeros.
  if (tw == w && th == h) {
    std::copy(rgba, rgba + out.size(), out.begin());
    return out;
  }
  // Each source pixel premultiplied once, and each column's and row's span worked out once:
  // the same sums as taking them per output pixel.
  std::vector<Px> src(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < src.size(); ++i) src[i] = Load(rgba + i * 4);
  // Clamping repeats the edge pixels: enlarging asks for index -1 or w at the borders, and
  // rounding in a span may reach one past the end.
  auto at = [&](int x, int y) -> const Px& {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return src[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  };
  struct Axis {
    float from, to;  // the source span the output index covers
    int near;        // enlarging: the sample below its centre, and the weight of the next one
    float frac;
  };
  auto axis = [](int outSize, int inSize) {
    std::vector<Axis> spans(static_cast<size_t>(outSize));
    for (int o = 0; o < outSize; ++o) {
      Axis& a = spans[static_cast<size_t>(o)];
      Span(o, outSize, inSize, a.from, a.to);
      // Pixel centres lie at half positions, hence the 0.5. Enlarging 2 to 4, index 1 covers 0.5
      // to 1, so c is 0.25: three quarters of pixel 0 and one quarter of pixel 1. Index 0 gives
      // -0.25, which needs floor, not a cast, to reach -1 with a weight of 0.75.
      const float c = (a.from + a.to) / 2 - 0.5f;
      a.near = static_cast<int>(std::floor(c));
      a.frac = c - static_cast<float>(a.near);
    }
    return spans;
  };
  const std::vector<Axis> cols = axis(tw, w), rows = axis(th, h);
  auto pixel = [&](int ox, int oy) {
    const Axis& ry = rows[static_cast<size_t>(oy)];
    const float y0 = ry.from, y1 = ry.to;
    const Axis& cx = cols[static_cast<size_t>(ox)];
    const float x0 = cx.from, x1 = cx.to;
    Px sum;
    // One shrinking axis is enough to choose the average for both; an axis that grows then has a
    // span under one pixel wide and takes just the pixels it touches.
    if (x1 - x0 > 1 || y1 - y0 > 1) {
      // Shrinking: average what the output pixel covers, weighted by overlap.
      float weight = 0;
      for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)); ++sy) {
        // For a span of 1.5 to 3, pixel 1 weighs 0.5 and pixel 2 weighs 1.
        const float wy = std::min(y1, sy + 1.0f) - std::max(y0, static_cast<float>(sy));
        for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)); ++sx) {
          const float wx = std::min(x1, sx + 1.0f) - std::max(x0, static_cast<float>(sx));
          const Px& p = at(sx, sy);
          const float k = wx * wy;
          sum.r += p.r * k, sum.g += p.g * k, sum.b += p.b * k, sum.a += p.a * k;
          weight += k;
        }
      }
      // Dividing by the weights actually summed keeps a flat area at its own value despite
      // rounding in the spans.
      if (weight > 0) sum.r /= weight, sum.g /= weight, sum.b /= weight, sum.a /= weight;
    } else {
      const int ix = cx.near, iy = ry.near;
      const float fx = cx.frac, fy = ry.frac;
      const Px &p00 = at(ix, iy), &p10 = at(ix + 1, iy), &p01 = at(ix, iy + 1),
               &p11 = at(ix + 1, iy + 1);
      auto mix = [&](float a, float b, float c, float d) {
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
      };
      sum = {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
             mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
    }
    return sum;
  };
  // A band that is the same all along one axis (a frame's edge, stretched along its length)
  // resamples to one line repeated: that line is worked out once and copied.
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // sameRows means every row equals the first; sameCols means that within each row every pixel
  // equals that row's first. When both hold, a single pixel is computed.
  bool sameRows = true, sameCols = true;
  for (int y = 1; y < h && sameRows; ++y)
    sameRows = std::equal(rgba, rgba + rowBytes, rgba + static_cast<size_t>(y) * rowBytes);
  for (int y = 0; y < h && sameCols; ++y) {
    const uint8_t* line = rgba + static_cast<size_t>(y) * rowBytes;
    for (int x = 1; x < w && sameCols; ++x) sameCols = std::equal(line, line + 4, line + x * 4);
  }
  const size_t outRow = static_cast<size_t>(tw) * 4;
  for (int oy = 0; oy < (sameRows ? 1 : th); ++oy) {
    uint8_t* line = &out[static_cast<size_t>(oy) * outRow];
    for (int ox = 0; ox < (sameCols ? 1 : tw); ++ox)
      Store(&line[static_cast<size_t>(ox) * 4], pixel(ox, oy));
    // This has to finish the line before the row copy below, which takes row 0 as its pattern.
    if (sameCols)
      for (int ox = 1; ox < tw; ++ox) std::copy_n(line, 4, &line[static_cast<size_t>(ox) * 4]);
  }
  if (sameRows)
    for (int oy = 1; oy < th; ++oy)
      std::copy_n(out.begin(), outRow, &out[static_cast<size_t>(oy) * outRow]);
  return out;
}

std::vector<uint8_t> RasteriseSprite(const Sprite& sprite, int width, int height) {
  // Shapes are drawn again at the size shown; pixels can only be resampled.
  if (sprite.HasShapes() && width <= Sprite::kMaxRasterSide && height <= Sprite::kMaxRasterSide)
    return sprite.Rasterise({width, height});
  // Shapes wanted larger than the raster limit on either side also end up here, scaled from the
  // sprite's own pixels.
  return Resample(sprite.Pixels().data(), sprite.Width(), sprite.Height(), width, height);
}

// Keeps a pointer to the sprite, which must outlive the layout. All band edges are settled here;
// the other methods only read them.
SliceLayout::SliceLayout(const Sprite& sprite, const SpriteBorder& border, float cornerScale,
                         int width, int height)
    : _sprite(&sprite), _width(std::max(width, 0)), _height(std::max(height, 0)) {
  _sw = sprite.Width(), _sh = sprite.Height();
  SpriteBorder b = border;
  if (sprite.HasShapes() && _sw > 0 && _sh > 0 && cornerScale > 0) {
    // Shapes are drawn at the corners' scale, so the corners are copied 1:1.
    const int sw =
        std::clamp(static_cast<int>(std::lround(_sw * cornerScale)), 1, Sprite::kMaxRasterSide);
    const int sh =
        std::clamp(static_cast<int>(std::lround(_sh * cornerScale)), 1, Sprite::kMaxRasterSide);
    // The drawn size is whole and clamped, so the borders follow the scale really reached, not the
    // one asked for. A sprite 10 wide at 1.25 is drawn 13 wide, kx is 1.3, and a border of 4
    // becomes 5.2.
    const float kx = static_cast<float>(sw) / _sw, ky = static_cast<float>(sh) / _sh;
    b = {border.left * kx, border.bottom * ky, border.right * kx, border.top * ky};
    _sw = sw, _sh = sh, _drawn = true;
    // The scale is now part of the source, so the bands below must not apply it a second time.
    cornerScale = 1;
  }
  if (_width <= 0 || _height <= 0 || _sw <= 0 || _sh <= 0) {
    // A zero source size marks the layout as empty: Cell then returns nothing and Clear returns
    // true.
    _sw = _sh = 0;
    return;
  }
  // Source columns and rows of the three bands on each axis, in source pixels.
  const float sw = static_cast<float>(_sw), sh = static_cast<float>(_sh);
  _srcX[0] = 0, _srcX[1] = std::clamp(b.left, 0.0f, sw),
  _srcX[2] = std::clamp(sw - b.right, 0.0f, sw), _srcX[3] = sw;
  // Rows count from the top, so the top border makes the first band and the bottom border the
  // last.
  _srcY[0] = 0, _srcY[1] = std::clamp(b.top, 0.0f, sh),
  _srcY[2] = std::clamp(sh - b.bottom, 0.0f, sh), _srcY[3] = sh;
  // Their sizes on screen: the borders at the corner scale, shrunk together when they overflow.
  auto bands = [&](const float src[4], int size, float out[4]) {
    float a = (src[1] - src[0]) * cornerScale, c = (src[3] - src[2]) * cornerScale;
    // Two corners of 20 in a size of 30 get k = 0.75 and become 15 each, which leaves the middle
    // band no width.
    if (a + c > size && a + c > 0) {
      const float k = size / (a + c);
      a *= k, c *= k;
    }
    // Edges are rounded, not widths, so neighbouring cells share an edge with no gap or overlap.
    out[0] = 0, out[1] = std::round(a), out[2] = std::round(size - c),
    out[3] = static_cast<float>(size);
    // Keeps the middle band from getting a negative width.
    if (out[2] < out[1]) out[2] = out[1];
  };
  bands(_srcX, _width, _dstX);
  bands(_srcY, _height, _dstY);
}

// Rounds outwards to whole pixels, so a fractional border puts its pixel in both neighbours: at
// 5.2 the first band reads columns 0 to 5 and the middle starts at 5.
IntRect SliceLayout::Source(int col, int row) const {
  const int x0 = static_cast<int>(_srcX[col]), x1 = static_cast<int>(std::ceil(_srcX[col + 1]));
  const int y0 = static_cast<int>(_srcY[row]), y1 = static_cast<int>(std::ceil(_srcY[row + 1]));
  return {x0, y0, x1 - x0, y1 - y0};
}

IntRect SliceLayout::Cell(int col, int row) const {
  // A cell needs source pixels as well as room in the output.
  if (_sw <= 0 || Source(col, row).Empty()) return {};
  const int x0 = static_cast<int>(_dstX[col]), x1 = static_cast<int>(_dstX[col + 1]);
  const int y0 = static_cast<int>(_dstY[row]), y1 = static_cast<int>(_dstY[row + 1]);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Shapes are drawn on the first call and kept in the mutable _raster, so this const method may
// write: two threads must not share a layout without a lock. The pointer stays good only while the
// layout and sprite live.
const uint8_t* SliceLayout::SourcePixels() const {
  if (!_drawn) return _sprite->Pixels().data();
  if (_raster.empty()) _raster = _sprite->Rasterise({_sw, _sh});
  return _raster.data();
}

// Looks at alpha alone and stops at the first pixel that shows. A column shared with a neighbour
// counts for both cells.
bool SliceLayout::Clear(int col, int row) const {
  const IntRect src = Source(col, row);
  if (_sw <= 0 || src.Empty()) return true;
  const uint8_t* px = SourcePixels();
  for (int y = src.y; y < src.y + src.h; ++y) {
    const uint8_t* line = &px[static_cast<size_t>(y) * static_cast<size_t>(_sw) * 4];
    for (int x = src.x; x < src.x + src.w; ++x)
      if (line[static_cast<size_t>(x) * 4 + 3] != 0) return false;
  }
  return true;
}

std::vector<uint8_t> SliceLayout::Pixels(int col, int row) const {
  const IntRect src = Source(col, row), dst = Cell(col, row);
  if (dst.Empty()) return {};
  const uint8_t* px = SourcePixels();
  // The cell is cut out first so that Resample clamps at the cell's own edges and no colour from
  // the next band blends in.
  std::vector<uint8_t> cell(static_cast<size_t>(src.w) * static_cast<size_t>(src.h) * 4);
  for (int y = 0; y < src.h; ++y)
    std::copy_n(&px[(static_cast<size_t>(src.y + y) * static_cast<size_t>(_sw) +
                     static_cast<size_t>(src.x)) *
                    4],
                static_cast<size_t>(src.w) * 4,
                &cell[static_cast<size_t>(y) * static_cast<size_t>(src.w) * 4]);
  return Resample(cell.data(), src.w, src.h, dst.w, dst.h);
}

std::vector<uint8_t> SliceSprite(const Sprite& sprite, const SpriteBorder& border,
                                 float cornerScale, bool fillCenter, int width, int height) {
  std::vector<uint8_t> out(
      static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
  const SliceLayout layout(sprite, border, cornerScale, width, height);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Without a filled centre, that area keeps the zeros the buffer started with.
      if (row == 1 && col == 1 && !fillCenter) continue;
      const IntRect cell = layout.Cell(col, row);
      // A clear cell would resample to the clear pixels the output already holds.
      if (cell.Empty() || layout.Clear(col, row)) continue;
      const std::vector<uint8_t> scaled = layout.Pixels(col, row);
      // Cells do not overlap in the output, so rows are copied in without blending.
      for (int y = 0; y < cell.h; ++y)
        std::copy_n(&scaled[static_cast<size_t>(y) * static_cast<size_t>(cell.w) * 4],
                    static_cast<size_t>(cell.w) * 4,
                    &out[(static_cast<size_t>(cell.y + y) * static_cast<size_t>(width) +
                          static_cast<size_t>(cell.x)) *
                         4]);
    }
  }
  return out;
}

uint64_t SpriteGeneration() {
  SpriteLibrary* library = SpriteLibrary::Current();
  return library ? library->Generation() : 0;
}

TextureStore::Entry* SpriteTexture(GraphicBuilder& out, const Sprite& sprite, int width,
                                   int height) {
  // The callback captures the size parameters by reference, so it must run before this function
  // returns. Key and pixels use the same width and height.
  return out.Texture(RasterKey(sprite, SpriteGeneration(), width, height),
                     [&](std::vector<uint8_t>& rgba, int& w, int& h) {
                       w = width;
                       h = height;
                       rgba = RasteriseSprite(sprite, width, height);
                       return true;
                     });
}

Sprite::Size SettlingRaster::Pick(GraphicBuilder& out, const Sprite& sprite, int width,
                                  int height) {
  const Sprite::Size shown{width, height};
  const uint64_t generation = SpriteGeneration();
  // Moving means the same sprite and generation, a size unlike the last one, and a previous call
  // in this frame or the one before. After a longer gap the sprite is rasterised afresh.
  const bool moving = _sprite == &sprite && _generation == generation && shown != _shown &&
                      out.Frame() >= 0 && (_frame == out.Frame() || _frame == out.Frame() - 1);
  // A raster 100 wide is kept at 109 but replaced at 111. Shrinking never exceeds the limit, so it
  // keeps the raster throughout.
  const bool keeps = moving && static_cast<float>(width) <= _raster.width * kMaxStretch &&
                     static_cast<float>(height) <= _raster.height * kMaxStretch;
  if (keeps) {
    // The end of a movement shows only when a later call brings an unchanged size, so another
    // build is requested; none is needed if the raster already fits.
    if (shown != _raster) out.BuildAgainNextFrame();
  } else {
    _sprite = &sprite;
    _generation = generation;
    _raster = shown;
  }
  // Updated in both cases, and only after the comparison above has used the old values.
  _shown = shown;
  _frame = out.Frame();
  return _raster;
}

TextureStore::Entry* SettlingSpriteTexture(GraphicBuilder& out, SettlingRaster& settling,
                                           const Sprite& sprite, int width, int height) {
  const Sprite::Size size = settling.Pick(out, sprite, width, height);
  // Keyed by the picked size, so frames that keep the raster ask for the same texture.
  return SpriteTexture(out, sprite, size.width, size.height);
}

std::string RasterKey(const Sprite& sprite, uint64_t generation, int width, int height,
                      const std::string& variant) {
  std::string key = "img:";
  key += sprite.Id();
  key += '@';
  // The address keeps apart two live sprites that share an id.
  key += std::to_string(reinterpret_cast<uintptr_t>(&sprite));
  key += '#';
  key += std::to_string(generation);
  key += ':';
  key += std::to_string(width);
  key += 'x';
  key += std::to_string(height);
  if (!variant.empty()) {
    key += ':';
    key += variant;
  }
  return key;
}

}  // namespace eng::detail
