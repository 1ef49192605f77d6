#pragma once
// What a graphic draws into while its canvas builds a frame: the graphic's rectangle and its map
// to screen pixels (y down), the canvas groups' alpha, the shared textures, and draw calls that
// take the graphic's own space. Material effects and cut-out masks are applied here, so graphics
// only say what they would draw.

#include <cstdint>
#include <string>

#include "engine/canvas/detail/CanvasFrame.h"
#include "engine/canvas/detail/TextureStore.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {
class Material;
class Sprite;
}  // namespace eng

namespace eng::detail {

class FontCache;

class GraphicBuilder {
 public:
  // `screen` is the screen in pixels: nothing outside it is drawn.
  GraphicBuilder(CanvasFrame& frame, TextureStore& store, IRenderer* renderer, FontCache* fonts,
                 IntRect screen, int64_t frameNumber = -1)
      : _frame(frame),
        _store(store),
        _renderer(renderer),
        _fonts(fonts),
        _screen(screen),
        _frameNumber(frameNumber) {}

  // Engine side: the graphic about to draw.
  void Begin(const Affine2D& localToScreen, const Rect& rect, float alpha, int clip, int cutout,
             const Material* material, Color tint);

  const Rect& LocalRect() const { return _rect; }
  const Affine2D& LocalToScreen() const { return _toScreen; }
  Vec2 ToScreen(Vec2 local) const;
  // Screen pixels per unit of the graphic's space, along its x and y.
  Vec2 PixelScale() const { return _scale; }
  bool Rotated() const { return _rotated; }
  // The canvas groups' alpha above the graphic.
  float Alpha() const { return _alpha; }
  // The box of `local` on screen, its edges rounded to whole pixels (unrotated), or the rounded
  // size about its centre when rotated.
  IntRect PixelRect(const Rect& local) const;

  // True when `color` draws nothing here once the groups' alpha, the tint and the material are
  // applied: a graphic can then skip making its textures.
  bool ShowsNothing(Color color) const { return Tint(color).a <= 0; }
  // False when `px` (a PixelRect of this graphic's) lies wholly off the screen or outside its
  // clip: nothing of it would be drawn, so the graphic need not make its textures yet (pages
  // and lists scrolled away). A rotated graphic is taken as shown.
  bool Shows(const IntRect& px) const;
  // A texture shared by the canvas, made by `make` the first time `key` is asked for.
  TextureStore::Entry* Texture(const std::string& key, const TextureStore::Maker& make);
  FontCache* Fonts() const { return _fonts; }
  // The engine frame being built (-1 without an engine).
  int64_t Frame() const { return _frameNumber; }
  // Builds the canvas again next frame though nothing else changes.
  void BuildAgainNextFrame() { _frame.unsettled = true; }

  // The texture (its `source` part; empty for all of it) over `local`.
  void Quad(const Rect& local, const TextureStore::Entry* texture, IntRect source, Color color);
  // True when a quad lands on the screen as its pixel rectangle, unturned and unmirrored, with
  // no material wiping or cutting it and no cut-out over it: a graphic may then draw itself in
  // pieces at whole pixels and look the same.
  bool DrawsPlainQuads() const;
  // The texture 1:1 over `px`, screen pixels; only where DrawsPlainQuads.
  void PixelQuad(const IntRect& px, const TextureStore::Entry* texture, Color color);
  // The texture 1:1 with its top-left corner at `localTopLeft` (snapped to a whole pixel).
  void QuadAt(Vec2 localTopLeft, const TextureStore::Entry* texture, Color color);
  // A plain colour over `local`.
  void Fill(const Rect& local, Color color);
  // Triangles in the graphic's space; `uvs` may be null for an untextured mesh.
  void Mesh(const TextureStore::Entry* texture, const Vec2* local, const Vec2* uvs, int count,
            const int* indices, int indexCount, Color color);

 private:
  Color Tint(Color color) const;
  void EmitQuad(const Rect& local, const TextureStore::Entry* texture, IntRect source, Color color,
                int clip);
  void CircleHole(const Rect& local, const TextureStore::Entry* texture, IntRect source,
                  Color color);
  bool CutOut(const Rect& local, const TextureStore::Entry* texture, IntRect source, Color color);
  int PushClip(const IntRect& rect);
  // `color` is final: tinted already.
  void AppendMesh(const TextureStore::Entry* texture, const Vec2* local, const Vec2* uvs, int count,
                  const int* indices, int indexCount, Color color, int clip);

  CanvasFrame& _frame;
  TextureStore& _store;
  IRenderer* _renderer;
  FontCache* _fonts;
  IntRect _screen;
  int64_t _frameNumber;
  Affine2D _toScreen;
  Rect _rect;
  Vec2 _scale{1, 1};
  bool _rotated = false;
  float _alpha = 1;
  Color _tint = Color::White();
  int _clip = -1;
  int _cutout = -1;
  const Material* _material = nullptr;
};

}  // namespace eng::detail
