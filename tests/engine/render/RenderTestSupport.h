/*
 * Lets a test check drawing through the arguments passed to the renderer, since nothing is
 * rasterised. Quads and geometry counts last until the next BeginFrame, while textures and the
 * frame count build up over the renderer's life. SolidSprite and PixelOf pack a colour the same
 * way, red in the top byte and alpha in the lowest, so a value given to one can be compared with
 * what the other reads.
 */
#pragma once
// Shared by the render tests: a back end that records what it was asked to draw, and a few
// helpers to build sprites and sheets in code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"

namespace rendertest {

class RecordingRenderer : public eng::IRenderer {
 public:
  struct Texture {
    int width = 0;
    int height = 0;
    bool live = false;
  };
  struct Geometry {
    int vertices = 0;
    int indices = 0;
  };

  RecordingRenderer(int width = 540, int height = 960) : _width(width), _height(height) {}

  int Width() const override { return _width; }
  int Height() const override { return _height; }
  bool IsHeadless() const override { return true; }
  eng::TextureId CreateTexture(int width, int height, const uint8_t*) override {
    textures.push_back({width, height, true});
    // The id is the entry's index plus one: the first texture gets 1, and 0 is never handed out.
    return static_cast<eng::TextureId>(textures.size());
  }
  void DestroyTexture(eng::TextureId id) override {
    // The entry stays in place, because erasing it would shift later textures away from their ids.
    // Id 0 and ids past the end are ignored.
    if (id > 0 && id <= textures.size()) textures[id - 1].live = false;
  }
  int TextureCount() const override {
    int n = 0;
    for (const Texture& t : textures) n += t.live ? 1 : 0;
    return n;
  }
  void BeginFrame(eng::Color clear) override {
    ++frames;
    clearColor = clear;
    // Cleared here rather than in Present, so a test can still read the quads once the frame is
    // over.
    quads.clear();
    geometry.clear();
  }
  void DrawQuad(const eng::QuadDraw& quad) override { quads.push_back(quad); }
  void FillRect(const eng::Rect&, eng::Color) override {}
  void DrawRect(const eng::Rect&, eng::Color) override {}
  void DrawLine(eng::Vec2, eng::Vec2, eng::Color) override {}
  void DrawGeometry(eng::TextureId, const eng::GeometryVertex*, int vertexCount, const int*,
                    int indexCount) override {
    geometry.push_back({vertexCount, indexCount});
  }
  bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
  void Present() override {}

  std::vector<Texture> textures;
  std::vector<eng::QuadDraw> quads;
  std::vector<Geometry> geometry;
  eng::Color clearColor;
  int frames = 0;

 private:
  int _width;
  int _height;
};

// A sprite of one colour, `width` x `height` pixels.
inline std::unique_ptr<eng::Sprite> SolidSprite(const std::string& id, int width, int height,
                                                uint32_t rgba, float pixelsPerUnit = 100,
                                                eng::Vec2 pivot = {0.5f, 0.5f}) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // 0x0000ff80 is stored as the bytes 00, 00, ff, 80: blue at about half alpha.
    pixels[i] = static_cast<uint8_t>(rgba >> 24);
    pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
    pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
    pixels[i + 3] = static_cast<uint8_t>(rgba);
  }
  return std::make_unique<eng::Sprite>(id, width, height, pixelsPerUnit, pivot, std::move(pixels));
}

// The RGBA bytes of pixel (x, y) in a top-row-first buffer.
inline uint32_t PixelOf(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  // Widened before shifting, since a byte promotes to signed int and 255 << 24 does not fit in 32
  // signed bits.
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace rendertest
