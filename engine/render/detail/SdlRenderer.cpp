/*
 * Draws quads, shapes and triangle lists through a borrowed SDL_Renderer and keeps the textures
 * they use. Attach has to supply the renderer first; until then CreateTexture hands out no id and
 * the draw calls return without drawing. Texture ids index a slot table that CreateTexture fills
 * and DestroyTexture empties for reuse, and DrawQuad and DrawGeometry go through Lookup, so a
 * stale or unknown id never reaches SDL as a dangling pointer. Slots also remember the tint last
 * set on their texture.
 */
#include "engine/render/detail/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng::detail {
namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
// which truncates to 255.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// True when every side of `r` is a whole number of pixels (within int range).
bool ToWholePixels(const SDL_FRect& r, SDL_Rect& out) {
  // Written as a negated comparison so that NaN fails too. The limit of 1e9 lies below the largest
  // int, which keeps the casts below defined.
  for (float v : {r.x, r.y, r.w, r.h})
    if (!(std::fabs(v) < 1e9f) || std::trunc(v) != v) return false;
  out = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
         static_cast<int>(r.h)};
  return true;
}

}  // namespace

// Frees no SDL textures: a Slot holds a bare pointer, so the table going away does not release
// what it points to.
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Attach(SDL_Renderer* renderer, int width, int height) {
  _renderer = renderer;
  _width = width;
  _height = height;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Drops the free list along with the slots, since its ids index the table. Numbering starts again
// at 1 afterwards, so ids handed out earlier must not be used any more.
void SdlRenderer::ReleaseTextures() {
  for (const Slot& slot : _textures)
    if (slot.texture) SDL_DestroyTexture(slot.texture);
  _textures.clear();
  _freeIds.clear();
  _liveTextures = 0;
}

// Ids run from 1 to the table size. A slot emptied by DestroyTexture still lies in that range,
// hence the second test. The pointer is into a vector and does not survive a CreateTexture that
// grows it.
SdlRenderer::Slot* SdlRenderer::Lookup(TextureId texture) {
  if (texture == kNoTexture || texture > _textures.size()) return nullptr;
  Slot* slot = &_textures[texture - 1];
  return slot->texture ? slot : nullptr;
}

TextureId SdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
  if (!_renderer || width <= 0 || height <= 0 || !rgba) return kNoTexture;
  // ARGB8888 is the format SDL's blitters have fast paths for.
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Error("Render", std::string("cannot create a texture: ") + SDL_GetError());
    return kNoTexture;
  }
  // Packed by hand: SDL_ConvertPixels takes its general blitter for this pair, several times
  // slower, and a full-screen texture is made at start-up.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const std::unique_ptr<uint32_t[]> converted(new uint32_t[count]);  // every word written below
  auto pack = [&](size_t i) {
    // Bytes R G B A read as one word: R and B trade places for A R G B.
    uint32_t v;
    // Copied rather than read through a cast pointer, as the caller's bytes need not be aligned
    // for a 32-bit word.
    std::memcpy(&v, rgba + i * 4, 4);
    // Makes the word the same on big-endian hosts: R in the lowest byte, A in the highest.
    v = SDL_SwapLE32(v);
    // Bytes 11 22 33 44 (hex) arrive as 0x44332211. A and G stay as 0x44002200, B moves down to
    // 0x33 and R up to 0x110000, giving 0x44112233.
    converted[i] = (v & 0xff00ff00u) | (v >> 16 & 0xffu) | (v & 0xffu) << 16;
  };
  // In runs of a fixed length, which the compiler turns into vector code; the rest one by one.
  constexpr size_t kRun = 16;
  size_t i = 0;
  // For 35 pixels this covers 0 to 31 in two runs and leaves three for the loop after it.
  for (; i + kRun <= count; i += kRun)
    for (size_t k = 0; k < kRun; ++k) pack(i + k);
  for (; i < count; ++i) pack(i);
  SDL_UpdateTexture(texture, nullptr, converted.get(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

  TextureId id;
  if (!_freeIds.empty()) {
    id = _freeIds.back();
    _freeIds.pop_back();
    // Assigning a whole Slot also puts mod back to opaque white, which is what a new SDL texture
    // starts with. Keeping the old value could make DrawQuad skip a tint it needs.
    _textures[id - 1] = {texture};
  } else {
    _textures.push_back({texture});
    id = static_cast<TextureId>(_textures.size());
  }
  ++_liveTextures;
  return id;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  Slot* slot = Lookup(texture);
  if (!slot) return;
  SDL_DestroyTexture(slot->texture);
  *slot = {};
  _freeIds.push_back(texture);
  --_liveTextures;
}

void SdlRenderer::SetDrawColor(Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
}

void SdlRenderer::BeginFrame(Color clear) {
  if (!_renderer) return;
  // The clear colour replaces what is there, alpha included. Blending goes back on afterwards
  // because the fills and lines rely on it.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SetDrawColor(clear);
  SDL_RenderClear(_renderer);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawQuad(const QuadDraw& quad) {
  Slot* slot = Lookup(quad.texture);
  if (!slot) return;
  SDL_Color c = ToSdl(quad.color);
  // Textures are alpha blended, so a quad with zero alpha would leave no trace.
  if (c.a == 0) return;
  SDL_Texture* texture = slot->texture;
  // Packs the rounded bytes, so colours that differ by less than a byte step count as the same
  // tint. Opaque red becomes 0xff0000ff.
  const uint32_t mod = static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
                       static_cast<uint32_t>(c.b) << 8 | c.a;
  if (mod != slot->mod) {  // most quads are drawn untinted, time after time
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    slot->mod = mod;
  }
  SDL_Rect src{quad.source.x, quad.source.y, quad.source.w, quad.source.h};
  // An empty source rectangle stands for the whole texture.
  const SDL_Rect* srcPtr = quad.source.Empty() ? nullptr : &src;
  SDL_FRect dst = ToSdl(quad.dest);
  if (quad.angle == 0 && !quad.flipX && !quad.flipY) {
    SDL_Rect whole;
    // Integer coordinates are used just when nothing is lost by it: x = 10 qualifies, while x =
    // 10.5 keeps its fraction through the float call.
    if (ToWholePixels(dst, whole))
      SDL_RenderCopy(_renderer, texture, srcPtr, &whole);
    else
      SDL_RenderCopyF(_renderer, texture, srcPtr, &dst);
    return;
  }
  SDL_FPoint center{quad.center.x, quad.center.y};
  int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL takes the angle in degrees, clockwise, and the centre relative to the top left of dst.
  SDL_RenderCopyExF(_renderer, texture, srcPtr, &dst, quad.angle, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
  if (!_renderer) return;
  SetDrawColor(color);
  SDL_FRect r = ToSdl(rect);
  SDL_RenderFillRectF(_renderer, &r);
}

void SdlRenderer::DrawRect(const Rect& rect, Color color) {
  if (!_renderer) return;
  SetDrawColor(color);
  SDL_FRect r = ToSdl(rect);
  SDL_RenderDrawRectF(_renderer, &r);
}

void SdlRenderer::DrawLine(Vec2 a, Vec2 b, Color color) {
  if (!_renderer) return;
  SetDrawColor(color);
  SDL_RenderDrawLineF(_renderer, a.x, a.y, b.x, b.y);
}

// Without indices the vertices are taken in order, three to a triangle. An id that Lookup does not
// find draws the triangles untextured, in their vertex colours.
void SdlRenderer::DrawGeometry(TextureId texture, const GeometryVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
  if (!_renderer || !vertices || vertexCount <= 0) return;
  _vertices.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const GeometryVertex& v = vertices[i];
    _vertices[static_cast<size_t>(i)] = {
        {v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  Slot* slot = Lookup(texture);
  SDL_RenderGeometry(_renderer, slot ? slot->texture : nullptr, _vertices.data(), vertexCount,
                     indices, indices ? indexCount : 0);
}

void SdlRenderer::SetClipRect(const IntRect* clip) {
  if (!_renderer) return;
  if (!clip) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  // An empty clip would lift clipping in SDL; a rectangle off screen clips everything instead.
  SDL_Rect r =
      clip->Empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{clip->x, clip->y, clip->w, clip->h};
  SDL_RenderSetClipRect(_renderer, &r);
}

// The result is tightly packed, top row first. When the read itself fails, width and height have
// already been overwritten but rgba is untouched.
bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!_renderer) return false;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(_renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
    return false;
  // With a logical size SDL reads the letterboxed viewport at the output's resolution.
  SDL_Rect viewport;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetViewport(_renderer, &viewport);
  SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
  // The viewport comes back in logical units, so the scale turns it into output pixels: 400 units
  // at scale 2 are 800 pixels. The clamp keeps the copy below inside the buffer.
  width =
      std::clamp(static_cast<int>(SDL_lroundf(static_cast<float>(viewport.w) * scaleX)), 1, outW);
  height =
      std::clamp(static_cast<int>(SDL_lroundf(static_cast<float>(viewport.h) * scaleY)), 1, outH);
  // Rows are as long as the whole output so that a rounding difference cannot overrun.
  std::vector<uint8_t> buffer(static_cast<size_t>(outW) * static_cast<size_t>(outH) * 4);
  // RGBA32 means bytes in the order R G B A on any host, the layout CreateTexture takes.
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, buffer.data(), outW * 4) !=
      0) {
    Log::Error("Render", std::string("cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Closes up the rows: with an output 1920 wide and a viewport of 1440, rows start 7680 bytes
  // apart in buffer and 5760 apart in rgba.
  for (int y = 0; y < height; ++y)
    std::copy_n(buffer.data() + static_cast<size_t>(y) * static_cast<size_t>(outW) * 4,
                static_cast<size_t>(width) * 4,
                rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
  return true;
}

void SdlRenderer::Present() {
  if (_renderer) SDL_RenderPresent(_renderer);
}

}  // namespace eng::detail
