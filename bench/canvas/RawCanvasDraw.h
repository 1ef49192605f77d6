#pragma once
// Raw SDL drawing what a canvas built: the software renderer the game uses
// (SDL_CreateSoftwareRenderer on an ARGB8888 surface) copying the very textures and rectangles
// of a built canvas frame, colour and alpha set per copy, with the frame's clip rectangles. The
// benchmarks hold the canvas against it in the same run.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "engine/canvas/detail/CanvasFrame.h"

namespace bench {

class RawCanvasDraw {
 public:
  RawCanvasDraw(const eng::detail::CanvasFrame& frame, int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (!_renderer) return;
    // The canvas's own textures, uploaded as the game's back end does.
    for (const auto* entry : frame.textures) {
      if (_textures.count(entry->texture)) continue;
      std::vector<uint8_t> argb(entry->rgba.size());
      SDL_ConvertPixels(entry->width, entry->height, SDL_PIXELFORMAT_RGBA32, entry->rgba.data(),
                        entry->width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), entry->width * 4);
      SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, entry->width, entry->height);
      SDL_UpdateTexture(t, nullptr, argb.data(), entry->width * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      _textures[entry->texture] = t;
    }
    auto byte = [](float v) { return static_cast<Uint8>(v * 255 + 0.5f); };
    for (const auto& cmd : frame.commands) {
      if (cmd.kind != eng::detail::DrawCommand::Kind::Quad) continue;
      const eng::QuadDraw& q = cmd.quad;
      _copies.push_back(
          {_textures[q.texture],
           {q.source.x, q.source.y, q.source.w, q.source.h},
           q.source.Empty(),
           {static_cast<int>(q.dest.x), static_cast<int>(q.dest.y), static_cast<int>(q.dest.width),
            static_cast<int>(q.dest.height)},
           {byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a)},
           cmd.clip >= 0 ? frame.clips[static_cast<size_t>(cmd.clip)] : eng::IntRect{},
           cmd.clip >= 0});
    }
  }
  ~RawCanvasDraw() {
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
  }
  RawCanvasDraw(const RawCanvasDraw&) = delete;
  RawCanvasDraw& operator=(const RawCanvasDraw&) = delete;

  bool Ok() const { return _renderer && !_copies.empty(); }

  // The benchmark loop of the raw copies, or an error when there is nothing to draw.
  void Run(benchmark::State& state) {
    if (!Ok()) {
      state.SkipWithError("no software renderer or nothing built");
      return;
    }
    for (auto _ : state) {
      Draw();
      benchmark::ClobberMemory();
    }
    state.counters["copies"] = static_cast<double>(Copies());
  }
  size_t Copies() const { return _copies.size(); }

  void Draw() {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    const Copy* clipped = nullptr;
    for (const Copy& c : _copies) {
      if (!clipped || c.hasClip != clipped->hasClip || !(c.clip == clipped->clip)) {
        SDL_Rect r{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
        SDL_RenderSetClipRect(_renderer, c.hasClip ? &r : nullptr);
        clipped = &c;
      }
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      SDL_RenderCopy(_renderer, c.texture, c.whole ? nullptr : &c.source, &c.dest);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderFlush(_renderer);
  }

 private:
  struct Copy {
    SDL_Texture* texture;
    SDL_Rect source;
    bool whole;
    SDL_Rect dest;
    SDL_Color color;
    eng::IntRect clip;
    bool hasClip;
  };
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::map<eng::TextureId, SDL_Texture*> _textures;
  std::vector<Copy> _copies;
};

}  // namespace bench
