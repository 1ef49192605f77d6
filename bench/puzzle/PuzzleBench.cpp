// The ball-drop puzzle at the game's settings (camera size 4.8 at 540x960, fixed step 0.02 s):
// a map of three ropes, gates and a bar holding 1,000 live balls, poured onto the ropes while
// the puzzle is in play.
//
// FixedStep: one engine frame of one fixed step (the puzzle's ropes, gates, lock lines and balls,
// the transform sync, contacts and their callbacks, and the frame around them) against a plain
// Box2D world holding twins of the same bodies, filtered by the same layers, stepped in the same
// run turn about. Budget: ratio <= 1.2.
//
// Frame: a whole frame of the game at 60 frames a second, drawn by the render system into its
// off-screen back end (balls with their trails, ropes, gates with their texts, walls, the bar),
// against two raw SDL sides on the same kind of software renderer, drawn in the same run turn
// about (only their SDL calls are timed; what they draw is gathered beforehand):
// - RawPicture draws the picture the game draws, written plainly from the components' public
//   state: the same sprite copies (walls stretched from their small rasters, the bar turned, the
//   covered gate tinted), the texts, and every visible trail and rope as the same triangles
//   with the same colours. Its frame is the game's, pixel for pixel. draw_ratio reads against
//   it (raw_ms). `unmatched` counts renderers it has no plain form for (the gates' idle
//   particle systems, which draw nothing here).
// - RawSprites copies only the sprites, each at its box size, unturned and untinted: no trails,
//   ropes or texts. sprite_ratio reads against it (raw_sprites_ms).
// Budgets: frame_ms under 16.7, draw_ratio <= 1.3. With PUZZLE_BENCH_FRAMES set to a folder,
// one frame of the game and of each raw side is saved there as PNG.
//
// Two moments: the heap landing on the ropes just after the pour, and the heap settled on them.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <box2d/box2d.h>

#include "bench/support/Median.h"
#include "bench/support/RawTwin.h"
#include "bench/support/StepTimes.h"
#include "engine/anim/LineRenderer.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/detail/FontCache.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeRenderer.h"
#include "foundation/pool/QelPool.h"
#include "puzzle/balls/BallPuzzle.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"

namespace {

using bench::Median;
using bench::RawTwin;
using Clock = std::chrono::steady_clock;

constexpr int kBalls = 1000;
constexpr int kPourPerStep = 25;
constexpr const char* kMap = "maps/Map10";

enum class Moment { Landing, Settled };

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The puzzle in play on the bench map, the cup empty, balls then poured in by hand.
struct Board {
  test::Harness harness{{RawTwin::kStep}};
  test::PuzzleRig rig{harness};
  ropefall::GamePuzzleController* puzzle = nullptr;
  uint32_t seed = 12345;

  bool Open() {
    auto map = eng::AssetDatabase::Get().Load<eng::Prefab>(kMap);
    if (!map || !rig.Puzzle()) return false;
    puzzle = rig.Puzzle();
    rig.UseMaps({map});
    rig.BeginBattle();
    puzzle->amountBallPuzzle = 0;
    puzzle->InitAmountBall();
    return rig.StartPuzzle(0) && rig.Map();
  }
  // `count` balls spread over the top of the board, above the ropes.
  void Pour(int count) {
    for (int i = 0; i < count; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const float x = -2.3f + 4.6f * static_cast<float>(seed >> 8) / 16777216.f;
      seed = seed * 1664525u + 1013904223u;
      const float y = 4.2f + 2.6f * static_cast<float>(seed >> 8) / 16777216.f;
      if (auto* ball = ropefall::QelPool::Spawn(puzzle->ballPuzzle.Get(), eng::Vec3{x, y, 0}, 0,
                                                puzzle->ballPuzzleHolder.Get()))
        ball->Init();
    }
  }
};

void BM_FixedStep(benchmark::State& state, Moment moment) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("the puzzle or its map does not load");
    return;
  }
  eng::detail::PhysicsWorld& pw = eng::detail::PhysicsWorld::Get();
  RawTwin twin(pw.World());
  const int velocity = eng::Physics2D::VelocityIterations(),
            position = eng::Physics2D::PositionIterations();
  auto stepBoth = [&] {
    board.harness.Step();
    twin.Step(velocity, position);
  };
  for (int poured = 0; poured < kBalls; poured += kPourPerStep) {
    board.Pour(kPourPerStep);
    board.harness.Step();  // the new bodies enter the world
    twin.Catch();
    twin.Step(velocity, position);
  }
  for (int i = 0; i < (moment == Moment::Settled ? 400 : 1); ++i) stepBoth();

  bench::StepTimes times;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    board.harness.Step();
    const auto t1 = Clock::now();
    twin.Step(velocity, position);
    const auto t2 = Clock::now();
    times.Add(Seconds(t0, t1), Seconds(t1, t2), pw);
    state.SetIterationTime(Seconds(t0, t1));
  }
  times.Report(state, pw.World(), twin.World());
  state.counters["balls"] = static_cast<double>(board.puzzle->Balls().size());
}

// A software renderer drawing into an ARGB surface of the view's size, as the off-screen back
// end does; the raw sides draw on one each.
class RawTarget {
 public:
  explicit RawTarget(const eng::CameraView& view)
      : _view(view),
        _surface(SDL_CreateRGBSurfaceWithFormat(0, view.pixelWidth, view.pixelHeight, 32,
                                                SDL_PIXELFORMAT_ARGB8888)),
        _renderer(_surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr) {}
  ~RawTarget() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
  }
  RawTarget(const RawTarget&) = delete;
  RawTarget& operator=(const RawTarget&) = delete;
  bool Ok() const { return _renderer != nullptr; }
  // The frame as RGBA, top row first.
  std::vector<uint8_t> Pixels() const {
    std::vector<uint8_t> rgba(static_cast<size_t>(_view.pixelWidth) * _view.pixelHeight * 4);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                         _view.pixelWidth * 4);
    return rgba;
  }

 protected:
  eng::CameraView _view;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

// Straight-alpha RGBA pixels as a blended ARGB texture, the format SDL's blitters are fast with.
SDL_Texture* Upload(SDL_Renderer* renderer, const std::vector<uint8_t>& rgba, int w, int h) {
  std::vector<uint8_t> argb(rgba.size());
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                    argb.data(), w * 4);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (texture) {
    SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return texture;
}

// Raw SDL drawing what the render system draws as sprites: each sprite rasterised once at the
// size it is shown at, copied to its rectangle on a software renderer's ARGB surface.
class RawSprites : public RawTarget {
 public:
  explicit RawSprites(const eng::CameraView& view) : RawTarget(view) {}
  ~RawSprites() {
    for (auto& [key, texture] : _textures) SDL_DestroyTexture(texture);
  }

  // The rectangles of every sprite shown now, in the render system's order of objects.
  void Collect(eng::RenderSystem& render) {
    _quads.clear();
    for (eng::SpriteRenderer* sprite : eng::FindObjectsOfType<eng::SpriteRenderer>()) {
      const eng::Sprite* image = sprite->GetSprite();
      if (!image) continue;
      const eng::Rect bounds = sprite->WorldBounds();
      const eng::Vec2 a = _view.WorldToScreen({bounds.x, bounds.y});
      const eng::Vec2 b = _view.WorldToScreen({bounds.x + bounds.width, bounds.y + bounds.height});
      // Whole pixels, as the render system shows them: 13.9999 pixels is a 14-pixel ball.
      const int w = static_cast<int>(std::lround(std::abs(b.x - a.x)));
      const int h = static_cast<int>(std::lround(std::abs(b.y - a.y)));
      if (w <= 0 || h <= 0) continue;
      SDL_Texture* texture = TextureOf(*image, w, h);
      if (!texture) continue;
      _quads.push_back({texture,
                        {static_cast<int>(std::lround(std::min(a.x, b.x))),
                         static_cast<int>(std::lround(std::min(a.y, b.y))), w, h}});
    }
    (void)render;
  }
  void Draw() {
    SDL_SetRenderDrawColor(_renderer, 11, 15, 36, 255);
    SDL_RenderClear(_renderer);
    for (const auto& [texture, rect] : _quads) SDL_RenderCopy(_renderer, texture, nullptr, &rect);
    SDL_RenderFlush(_renderer);
  }
  size_t Count() const { return _quads.size(); }

 private:
  SDL_Texture* TextureOf(const eng::Sprite& sprite, int w, int h) {
    const auto key = std::make_tuple(&sprite, w, h);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    const eng::Sprite::Size size{w, h};
    SDL_Texture* texture = Upload(_renderer, sprite.Rasterise(size), w, h);
    _textures[key] = texture;
    return texture;
  }

  std::map<std::tuple<const eng::Sprite*, int, int>, SDL_Texture*> _textures;
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> _quads;
};

// Raw SDL drawing the picture the game draws, written plainly from the components' public state
// on the same kind of renderer: in the render system's order of renderers, each sprite copied at
// the size it is shown (rasterised at the view's scale, stretched by its transform, turned,
// mirrored, tinted), each text copied from its own raster, and each trail, rope and line as the
// same triangles with the same colours. What lies wholly off screen is left out, as the game
// leaves it out.
class RawPicture : public RawTarget {
 public:
  explicit RawPicture(const eng::CameraView& view) : RawTarget(view) {
    if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  }
  ~RawPicture() {
    for (auto& [key, texture] : _textures) SDL_DestroyTexture(texture);
    for (auto& [key, texture] : _texts) SDL_DestroyTexture(texture.texture);
  }

  void Collect(eng::RenderSystem& render, eng::Color background) {
    _background = background;
    _copies.clear();
    _strips.clear();
    _vertices.clear();
    _indices.clear();
    _steps.clear();
    _unmatched = 0;
    for (eng::Renderer* r : render.CollectDrawList()) {
      if (auto* sprite = dynamic_cast<eng::SpriteRenderer*>(r)) {
        AddSprite(*sprite);
      } else if (auto* trail = dynamic_cast<eng::TrailRenderer*>(r)) {
        AddTrail(*trail);
      } else if (auto* rope = dynamic_cast<eng::RopeRenderer*>(r)) {
        AddRope(*rope);
      } else if (auto* line = dynamic_cast<eng::LineRenderer*>(r)) {
        AddLine(*line);
      } else if (auto* text = dynamic_cast<eng::TextRenderer*>(r)) {
        AddText(render, *text);
      } else {
        ++_unmatched;
      }
    }
  }
  void Draw() {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(_background.r), Byte(_background.g), Byte(_background.b),
                           Byte(_background.a));
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    size_t copy = 0, strip = 0;
    for (const bool isCopy : _steps) {
      if (isCopy) {
        const Copy& c = _copies[copy++];
        const bool tinted = (c.mod.r & c.mod.g & c.mod.b & c.mod.a) != 255;
        if (tinted) {
          SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
          SDL_SetTextureAlphaMod(c.texture, c.mod.a);
        }
        if (c.angle == 0 && c.flip == SDL_FLIP_NONE) {
          const SDL_Rect whole{static_cast<int>(c.dest.x), static_cast<int>(c.dest.y),
                               static_cast<int>(c.dest.w), static_cast<int>(c.dest.h)};
          if (whole.x == c.dest.x && whole.y == c.dest.y && whole.w == c.dest.w &&
              whole.h == c.dest.h)
            SDL_RenderCopy(_renderer, c.texture, nullptr, &whole);
          else
            SDL_RenderCopyF(_renderer, c.texture, nullptr, &c.dest);
        } else {
          SDL_RenderCopyExF(_renderer, c.texture, nullptr, &c.dest, c.angle, &c.center, c.flip);
        }
        if (tinted) {
          SDL_SetTextureColorMod(c.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(c.texture, 255);
        }
      } else {
        const Strip& s = _strips[strip++];
        SDL_RenderGeometry(_renderer, nullptr, _vertices.data() + s.vertex, s.vertexCount,
                           _indices.data() + s.index, s.indexCount);
      }
    }
    SDL_RenderFlush(_renderer);
  }
  size_t Copies() const { return _copies.size(); }
  size_t Strips() const { return _strips.size(); }
  int Unmatched() const { return _unmatched; }

 private:
  struct Copy {
    SDL_Texture* texture;
    SDL_FRect dest;
    double angle;
    SDL_FPoint center;
    SDL_RendererFlip flip;
    SDL_Color mod;
  };
  struct Strip {
    int vertex, vertexCount, index, indexCount;
  };

  static Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  static SDL_Color ToSdl(eng::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

  // A texture of w x h pixels whose pivot sits at the origin of `m`, at `ppu` pixels per world
  // unit, as the view shows it.
  void AddQuad(SDL_Texture* texture, int width, int height, float ppu, eng::Vec2 pivot,
               const eng::Affine2D& m, eng::Color color, bool flipX, bool flipY) {
    const SDL_Color mod = ToSdl(color);
    if (!texture || mod.a == 0) return;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = (m.a * m.d - m.b * m.c) / sx;
    if (sy < 0) {
      flipY = !flipY;
      sy = -sy;
    }
    const float toScreen = _view.PixelsPerUnit() / ppu;
    float w = static_cast<float>(width) * sx * toScreen;
    float h = static_cast<float>(height) * sy * toScreen;
    // Within a 64th of a pixel of the texture's size it is the texture's size (float noise).
    const bool oneToOne = std::fabs(w - static_cast<float>(width)) <= 1.0f / 64 &&
                          std::fabs(h - static_cast<float>(height)) <= 1.0f / 64;
    if (oneToOne) {
      w = static_cast<float>(width);
      h = static_cast<float>(height);
    }
    const float px = flipX ? 1 - pivot.x : pivot.x;
    const float py = flipY ? 1 - pivot.y : pivot.y;
    const eng::Vec2 anchor = _view.WorldToScreen({m.tx, m.ty});
    const SDL_FPoint center{px * w, (1 - py) * h};
    const float reach = std::sqrt(w * w + h * h);
    if (anchor.x + reach < 0 || anchor.y + reach < 0 ||
        anchor.x - reach > static_cast<float>(_view.pixelWidth) ||
        anchor.y - reach > static_cast<float>(_view.pixelHeight))
      return;
    SDL_FRect dest{anchor.x - center.x, anchor.y - center.y, w, h};
    double angle = -(std::atan2(m.b, m.a) * eng::math::kRad2Deg - _view.rotation);
    if (std::fabs(angle) < 1e-3) {
      angle = 0;
      const float x0 = std::round(dest.x), y0 = std::round(dest.y);
      dest = oneToOne ? SDL_FRect{x0, y0, w, h}
                      : SDL_FRect{x0, y0, std::round(dest.x + w) - x0, std::round(dest.y + h) - y0};
    }
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    _copies.push_back({texture, dest, angle, center, static_cast<SDL_RendererFlip>(flip), mod});
    _steps.push_back(true);
  }

  void AddSprite(const eng::SpriteRenderer& r) {
    const eng::Sprite* sprite = r.GetSprite();
    if (!sprite || !r.GetTransform()) return;
    // Rasterised at the size the view shows it, unless it is made from pixels.
    const std::optional<eng::Sprite::Size> size =
        sprite->RasterSize(_view.PixelsPerUnit() / sprite->PixelsPerUnit());
    const eng::Sprite::Size s = size.value_or(eng::Sprite::Size{sprite->Width(), sprite->Height()});
    AddQuad(TextureOf(*sprite, s), s.width, s.height,
            size ? _view.PixelsPerUnit() : sprite->PixelsPerUnit(), sprite->Pivot(),
            r.GetTransform()->LocalToWorld(), r.GetColor(), r.FlipX(), r.FlipY());
  }

  void AddText(eng::RenderSystem& render, const eng::TextRenderer& r) {
    if (r.Text().empty() || !r.GetTransform() || !r.Sprites().empty()) {
      if (!r.Sprites().empty()) ++_unmatched;
      return;
    }
    const char* font = r.Bold() ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    eng::Color opaque = r.GetColor();
    opaque.a = 1;
    const auto key = std::make_tuple(r.Text(), r.FontSize(),
                                     Byte(opaque.r) << 16 | Byte(opaque.g) << 8 | Byte(opaque.b),
                                     font, static_cast<int>(r.Alignment()));
    auto it = _texts.find(key);
    if (it == _texts.end()) {
      Text text;
      std::vector<uint8_t> rgba;
      if (render.Fonts().Rasterise(r.Text(), font, r.FontSize(), opaque, r.Alignment(), rgba,
                                   text.width, text.height))
        text.texture = Upload(_renderer, rgba, text.width, text.height);
      it = _texts.emplace(key, text).first;
    }
    const float pivotX = r.Alignment() == eng::TextAlignment::Left    ? 0.0f
                         : r.Alignment() == eng::TextAlignment::Right ? 1.0f
                                                                      : 0.5f;
    AddQuad(it->second.texture, it->second.width, it->second.height, r.PixelsPerUnit(),
            {pivotX, 0.5f}, r.GetTransform()->LocalToWorld(), {1, 1, 1, r.GetColor().a}, false,
            false);
  }

  void AddTrail(const eng::TrailRenderer& r) {
    const int n = r.PointCount();
    if (n == 0 || r.Time() <= 0) return;
    _points.clear();
    _widths.clear();
    _colors.clear();
    auto add = [&](eng::Vec2 position, double time) {
      const float age =
          std::clamp(static_cast<float>((r.SampledAt() - time) / r.Time()), 0.0f, 1.0f);
      _points.push_back(position);
      _widths.push_back(r.StartWidth() + (r.EndWidth() - r.StartWidth()) * age);
      _colors.push_back(eng::Color::Lerp(r.StartColor(), r.EndColor(), age));
    };
    // From the object, where the trail's head follows it, back to the oldest point.
    if (r.Emitting() && r.GetTransform()) {
      const eng::Vec3 head = r.GetTransform()->Position();
      if (eng::Vec2{head.x, head.y} != r.PointPosition(n - 1)) add({head.x, head.y}, r.SampledAt());
    }
    for (int i = n - 1; i >= 0; --i) add(r.PointPosition(i), r.PointTime(i));
    if (_points.size() < 2) return;
    // Under half a pixel long (a ball at rest) it shows nothing.
    float length = 0;
    for (size_t i = _points.size() - 1; i > 0; --i)
      length += (_points[i - 1] - _points[i]).Length();
    if (length * _view.PixelsPerUnit() < 0.5f) return;
    AddStrip(_points.data(), _widths.data(), _colors.data(), static_cast<int>(_points.size()),
             false);
  }

  void AddRope(const eng::RopeRenderer& r) {
    const eng::Rope* rope = r.GetComponent<eng::Rope>();
    if (!rope || rope->ParticleCount() < 2) return;
    rope->ParticlePositions(_points);
    for (auto [first, last] : rope->Pieces()) {
      const int count = last - first + 1;
      _widths.assign(static_cast<size_t>(count), r.width);
      _colors.assign(static_cast<size_t>(count), r.color);
      AddStrip(_points.data() + first, _widths.data(), _colors.data(), count, false);
    }
  }

  void AddLine(const eng::LineRenderer& r) {
    const int n = r.PositionCount();
    if (n < 2 || !r.GetTransform()) return;
    const eng::Affine2D m = r.UseWorldSpace() ? eng::Affine2D{} : r.GetTransform()->LocalToWorld();
    const eng::LineMaterial* material = r.Material();
    const eng::Color tint = material ? material->tint : eng::Color::White();
    _points.clear();
    _widths.clear();
    _colors.clear();
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const eng::Vec3 p = m.Apply(r.GetPosition(i));
      const eng::Color c = eng::Color::Lerp(r.StartColor(), r.EndColor(), t);
      _points.push_back({p.x, p.y});
      _widths.push_back((r.StartWidth() + (r.EndWidth() - r.StartWidth()) * t) *
                        (material ? material->widthScale : 1));
      _colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    AddStrip(_points.data(), _widths.data(), _colors.data(), n, r.Loop());
  }

  // Two vertices per point, pushed out along the mitre of its two segments (at least half a
  // pixel each side, the mitre capped at twice that), two triangles per segment.
  void AddStrip(const eng::Vec2* world, const float* widths, const eng::Color* colors, int count,
                bool closed) {
    if (count < 2) return;
    const int n = closed ? count + 1 : count;
    auto wrap = [&](int i) { return closed ? (i % count + count) % count : i; };
    auto screen = [&](int i) { return _view.WorldToScreen(world[wrap(i)]); };
    const int first = static_cast<int>(_vertices.size()),
              firstIndex = static_cast<int>(_indices.size());
    for (int i = 0; i < n; ++i) {
      const eng::Vec2 p = screen(i);
      eng::Vec2 in = (i > 0 || closed) ? (p - screen(i - 1)).Normalized() : eng::Vec2{};
      eng::Vec2 out = (i < n - 1 || closed) ? (screen(i + 1) - p).Normalized() : eng::Vec2{};
      if (in == eng::Vec2{}) in = out;
      if (out == eng::Vec2{}) out = in;
      eng::Vec2 along = (in + out).Normalized();
      if (along == eng::Vec2{}) along = out;
      const eng::Vec2 normal{-along.y, along.x};
      const float half = std::fmax(widths[wrap(i)] * _view.PixelsPerUnit(), 1.0f) / 2;
      const float mitre =
          half / std::fmax(std::fabs(eng::Vec2::Dot(normal, eng::Vec2{-in.y, in.x})), 0.5f);
      const SDL_Color c = ToSdl(colors[wrap(i)]);
      const eng::Vec2 a = p + normal * mitre, b = p - normal * mitre;
      _vertices.push_back({{a.x, a.y}, c, {0, 0}});
      _vertices.push_back({{b.x, b.y}, c, {0, 0}});
      if (i > 0) {
        const int v = 2 * (i - 1);
        _indices.insert(_indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
      }
    }
    _strips.push_back({first, static_cast<int>(_vertices.size()) - first, firstIndex,
                       static_cast<int>(_indices.size()) - firstIndex});
    _steps.push_back(false);
  }

  SDL_Texture* TextureOf(const eng::Sprite& sprite, eng::Sprite::Size size) {
    const auto key = std::make_tuple(&sprite, size.width, size.height);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    const std::vector<uint8_t> rgba = sprite.Rasterise(size);
    SDL_Texture* texture =
        rgba.empty() ? nullptr : Upload(_renderer, rgba, size.width, size.height);
    _textures[key] = texture;
    return texture;
  }

  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  eng::Color _background;
  std::map<std::tuple<const eng::Sprite*, int, int>, SDL_Texture*> _textures;
  std::map<std::tuple<std::string, int, int, std::string, int>, Text> _texts;
  std::vector<Copy> _copies;
  std::vector<Strip> _strips;
  std::vector<bool> _steps;  // copy or strip, in draw order
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<eng::Vec2> _points;
  std::vector<float> _widths;
  std::vector<eng::Color> _colors;
  int _unmatched = 0;
};

// Where to save one frame of the game and of each raw side as PNG, to look at them side by
// side: the folder in PUZZLE_BENCH_FRAMES, when it is set.
void SaveFrames(const char* moment, eng::RenderSystem& render, const RawSprites& sprites,
                const RawPicture& picture) {
  const char* dir = std::getenv("PUZZLE_BENCH_FRAMES");
  if (!dir || !*dir) return;
  const std::filesystem::path folder(dir);
  std::vector<uint8_t> game;
  int w = 0, h = 0;
  if (render.GetRenderer()->ReadPixels(game, w, h))
    eng::WritePng(folder / (std::string(moment) + "-game.png"), game.data(), w, h, nullptr);
  const eng::CameraView view = eng::Camera::Main()->View();
  std::vector<uint8_t> raw = picture.Pixels();
  eng::WritePng(folder / (std::string(moment) + "-raw-picture.png"), raw.data(), view.pixelWidth,
                view.pixelHeight, nullptr);
  raw = sprites.Pixels();
  eng::WritePng(folder / (std::string(moment) + "-raw-sprites.png"), raw.data(), view.pixelWidth,
                view.pixelHeight, nullptr);
}

void BM_Frame(benchmark::State& state, Moment moment) {
  Board board;
  if (!board.Open()) {
    state.SkipWithError("the puzzle or its map does not load");
    return;
  }
  for (int poured = 0; poured < kBalls; poured += kPourPerStep) {
    board.Pour(kPourPerStep);
    board.harness.Step();
  }
  board.harness.StepSeconds(moment == Moment::Settled ? 8 : 0.02);
  board.harness.SetDt(1 / 60.f);
  eng::RenderSystem& render = board.harness.GetEngine().Render();
  eng::Camera* camera = board.rig.MainCamera();
  RawSprites sprites(camera->View());
  RawPicture picture(camera->View());
  if (!sprites.Ok() || !picture.Ok() || !render.DrawFrame()) {
    state.SkipWithError("no renderer");
    return;
  }
  std::vector<double> frames, draws, spriteDraws, pictureDraws;
  bool saved = false;
  double strips = 0, copies = 0;  // summed over the run
  for (auto _ : state) {
    const auto t0 = Clock::now();
    board.harness.Step();
    const auto t1 = Clock::now();
    render.DrawFrame();
    const auto t2 = Clock::now();
    sprites.Collect(render);
    picture.Collect(render, camera->BackgroundColor());
    const auto t3 = Clock::now();
    sprites.Draw();
    const auto t4 = Clock::now();
    picture.Draw();
    const auto t5 = Clock::now();
    if (!saved) {
      SaveFrames(moment == Moment::Settled ? "settled" : "landing", render, sprites, picture);
      saved = true;
    }
    strips += static_cast<double>(picture.Strips());
    copies += static_cast<double>(picture.Copies());
    frames.push_back(Seconds(t0, t2));
    draws.push_back(Seconds(t1, t2));
    spriteDraws.push_back(Seconds(t3, t4));
    pictureDraws.push_back(Seconds(t4, t5));
    state.SetIterationTime(frames.back());
  }
  const double draw = Median(draws), rawSprites = Median(spriteDraws),
               rawPicture = Median(pictureDraws);
  state.counters["frame_ms"] = Median(frames) * 1e3;
  state.counters["draw_ms"] = draw * 1e3;
  state.counters["raw_ms"] = rawPicture * 1e3;
  state.counters["raw_sprites_ms"] = rawSprites * 1e3;
  state.counters["draw_ratio"] = rawPicture > 0 ? draw / rawPicture : 0;
  state.counters["sprite_ratio"] = rawSprites > 0 ? draw / rawSprites : 0;
  state.counters["sprites"] = static_cast<double>(sprites.Count());
  // Per frame, on average over the run.
  state.counters["copies"] = copies / static_cast<double>(frames.size());
  state.counters["strips"] = strips / static_cast<double>(frames.size());
  state.counters["unmatched"] = picture.Unmatched();
  state.counters["drawn"] = render.LastDrawCalls();
  state.counters["balls"] = static_cast<double>(board.puzzle->Balls().size());
}

void Settings(benchmark::internal::Benchmark* b) {
  b->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_FixedStep, Landing, Moment::Landing)->Apply(Settings);
BENCHMARK_CAPTURE(BM_FixedStep, Settled, Moment::Settled)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Frame, Landing, Moment::Landing)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Frame, Settled, Moment::Settled)->Apply(Settings);

}  // namespace
