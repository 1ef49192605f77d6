#pragma once
// The part of the SDL back ends that only needs an SDL_Renderer: textures and draw calls.
// WindowRenderer and HeadlessRenderer own the renderer and what it draws into.

#include <cstdint>
#include <vector>

#include "engine/render/IRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng::detail {

class SdlRenderer : public IRenderer {
 public:
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int Width() const override { return _width; }
  int Height() const override { return _height; }

  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  void DestroyTexture(TextureId texture) override;
  int TextureCount() const override { return _liveTextures; }

  void BeginFrame(Color clear) override;
  void DrawQuad(const QuadDraw& quad) override;
  void FillRect(const Rect& rect, Color color) override;
  void DrawRect(const Rect& rect, Color color) override;
  void DrawLine(Vec2 a, Vec2 b, Color color) override;
  void DrawGeometry(TextureId texture, const GeometryVertex* vertices, int vertexCount,
                    const int* indices, int indexCount) override;
  void SetClipRect(const IntRect* clip) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  void Present() override;

  SDL_Renderer* Sdl() const { return _renderer; }

 protected:
  SdlRenderer() = default;
  // The renderer stays owned by the derived class, which must call ReleaseTextures before
  // destroying it.
  void Attach(SDL_Renderer* renderer, int width, int height);
  void ReleaseTextures();

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    uint32_t mod = 0xffffffff;  // the colour and alpha modulation it has now, RGBA
  };
  Slot* Lookup(TextureId texture);
  void SetDrawColor(Color color);

  SDL_Renderer* _renderer = nullptr;
  int _width = 0;
  int _height = 0;
  // Index + 1 is the id; freed slots are reused (ids are per renderer, not global).
  std::vector<Slot> _textures;
  std::vector<TextureId> _freeIds;
  int _liveTextures = 0;
  std::vector<SDL_Vertex> _vertices;  // reused by every DrawGeometry
};

}  // namespace eng::detail
