#pragma once
// Draws the world once per frame, after LateUpdate: the main camera's background, then every
// active and enabled world Renderer in sorting order, then overlays (canvas UI) by their order.
//
// Headless engines draw into an off-screen surface, and only in frames that take a screenshot;
// every other frame Render() returns at once. Windowed engines draw and present every frame;
// when no window can be opened the system falls back to headless (IsHeadless() tells).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/detail/SlotList.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace eng {

struct EngineConfig;
class Camera;
class Renderer;
class Scene;
class Sprite;
class SpriteLibrary;
struct StripBuffers;
class TextCache;
namespace detail {
class FontCache;
}

struct ScreenshotResult {
  std::filesystem::path file;
  bool ok = false;
  int width = 0;
  int height = 0;
  int64_t frame = 0;  // Time::FrameCount() of the frame it shows
  std::string error;
};

class RenderSystem {
 public:
  explicit RenderSystem(const EngineConfig& config);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The current engine's render system; null without an engine.
  static RenderSystem* Current();

  // Once per frame, after LateUpdate.
  void Render();
  // Draws the frame into the back end now (no present, no screenshot); false without one.
  bool DrawFrame();

  bool IsHeadless() const;
  // The frame's logical size in pixels (the screen cameras map to).
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Null when neither back end could be made (logged).
  IRenderer* GetRenderer() const { return _renderer.get(); }
  // Replaces the back end (tests plug in their own); textures of the old one are freed first.
  // The frame takes the new back end's size.
  void SetRenderer(std::unique_ptr<IRenderer> renderer);
  // Headless engines then draw every frame too (benchmarks, tools).
  void SetDrawEveryFrame(bool on) { _drawEveryFrame = on; }
  void SetVsync(bool on);

  SpriteLibrary& Sprites() { return *_sprites; }
  TextCache& Text() { return *_text; }
  // Open fonts, for the engine's own text layout (canvas labels).
  detail::FontCache& Fonts() { return *_fonts; }
  // Changes whenever the back end is replaced: textures made before belong to the old one.
  uint64_t BackendSerial() const { return _backendSerial; }
  SortingLayers& GetSortingLayers() { return _layers; }
  // Where sprite sheets are read from (<dir>/sprites/); forgets the sheets loaded so far.
  void SetContentDir(const std::filesystem::path& dir);
  const std::filesystem::path& ContentDir() const;

  // Draws the frame `atFrame` (Time::FrameCount(); -1: the next frame drawn) and writes it to
  // `file` as PNG. One request at a time: a new one replaces a pending one. The outcome is
  // logged and kept in LastScreenshot().
  void RequestScreenshot(std::filesystem::path file, int64_t atFrame = -1);
  bool ScreenshotPending() const { return _pending.has_value(); }
  const std::optional<ScreenshotResult>& LastScreenshot() const { return _lastScreenshot; }

  // Something drawn after the world, in screen pixels (the canvas UI). The callback is owned
  // by the render system until RemoveOverlay; it must not outlive what it captures.
  using OverlayId = uint64_t;
  OverlayId AddOverlay(int sortOrder, std::function<void(IRenderer&)> draw);
  void RemoveOverlay(OverlayId id);

  // The world renderers that would be drawn now, in draw order. Renderers register themselves
  // while active and enabled. Those that come, go or change their sorting layer or order are
  // taken out of the order and put in where they belong; the whole order is worked out again
  // only after an object moves in the hierarchy, scenes come or go, or a renderer comes after
  // others left a gap in their parent's children or their object's components.
  const std::vector<Renderer*>& CollectDrawList();
  // How many times the whole order was worked out again.
  int64_t FullSorts() const { return _fullSorts; }
  int64_t FramesDrawn() const { return _framesDrawn; }
  int LastDrawCalls() const { return _lastDrawCalls; }

  // A sprite's texture on the current back end for showing it at `scale` screen pixels per
  // pixel of its own, made on first use. A sprite made from shapes comes rasterised at the size
  // shown, to be drawn 1:1 (`atScale`); one made from pixels comes at its own size, to be drawn
  // scaled. Rasters of a sprite not drawn for kKeepRasterFrames drawn frames are dropped.
  struct SpriteTexture {
    TextureId texture = kNoTexture;
    int width = 0;
    int height = 0;
    bool atScale = false;
  };
  static constexpr int64_t kKeepRasterFrames = 60;
  SpriteTexture TextureFor(const Sprite& sprite, float scale);

  // Engine side: enabled cameras, in the order they were enabled.
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  const std::vector<Camera*>& Cameras() const { return _cameras; }

 private:
  friend class Renderer;
  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);
  void RendererOrderChanged(Renderer* renderer);
  void Requeue(Renderer* renderer);
  void CurrentScenes(std::vector<std::pair<const Scene*, bool>>& out) const;
  void SortDrawList();
  bool MergeChanges();
  // The place of the renderer's scene among those of the last whole sort; none when its scene
  // is not one of them or not loaded (it is not drawn).
  std::optional<uint32_t> SceneRank(const Renderer& renderer) const;
  void SortIfChanged();

  struct PendingShot {
    std::filesystem::path file;
    int64_t frame;
  };
  struct Overlay {
    OverlayId id;
    int order;
    std::function<void(IRenderer&)> draw;
  };
  bool ScreenshotDue() const;
  void TakeScreenshot();
  void FreeSpriteTextures();
  void DropStaleRasters(const Sprite& sprite);

  int _width;
  int _height;
  std::unique_ptr<detail::FontCache> _fonts;
  std::unique_ptr<SpriteLibrary> _sprites;
  std::unique_ptr<IRenderer> _renderer;
  std::unique_ptr<TextCache> _text;
  std::unique_ptr<StripBuffers> _strips;
  SortingLayers _layers;
  std::vector<Camera*> _cameras;
  std::vector<Overlay> _overlays;
  OverlayId _nextOverlay = 1;
  std::optional<PendingShot> _pending;
  std::optional<ScreenshotResult> _lastScreenshot;
  bool _drawEveryFrame = false;

  // Sprite textures are tagged with the serial of the back end (and sprite generation) that
  // made them; a new serial makes every sprite upload again.
  uint64_t _textureSerial = 0;
  uint64_t _backendSerial = 0;
  uint64_t _spriteGeneration = 0;
  std::vector<TextureId> _spriteTextures;

  // Every active and enabled renderer, in no order; removal leaves a null until compacted.
  detail::SlotList<Renderer, &Renderer::_drawSlot> _renderers;
  // Registered and unregistered since the order was last brought up to date. Removed ones are
  // only compared by address: they may be freed already.
  std::vector<Renderer*> _added;
  std::vector<Renderer*> _removed;
  struct Entry {
    Renderer* renderer;
    // Sorting layer and order, then (where it fits) its place in the hierarchy, packed.
    std::array<uint64_t, 4> order;
    uint32_t pathBegin;  // its place in the hierarchy, in _paths
    uint32_t pathLength;
  };
  std::vector<Entry> _entries;
  std::vector<uint32_t> _paths;  // of the last whole sort; renderers merged in since keep none
  std::vector<uint32_t> _path;   // scratch for one merged renderer
  std::vector<Renderer*> _drawList;
  bool _sortDue = false;  // changes were dropped: the next look sorts everything
  bool _packed = true;    // every entry's order is packed (paths only needed otherwise)
  uint64_t _hierarchyVersion = 0;
  uint64_t _shiftVersion = 0;
  // The scenes, and whether each was loaded, when the order was last worked out.
  std::vector<std::pair<const Scene*, bool>> _sortedScenes;
  std::vector<std::pair<const Scene*, bool>> _scenesNow;
  int64_t _fullSorts = 0;
  int64_t _framesDrawn = 0;
  int _lastDrawCalls = 0;
};

}  // namespace eng
