#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "engine/BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/detail/ObjectOps.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"
#include "engine/render/WindowRenderer.h"
#include "engine/render/detail/FontCache.h"

namespace eng {
namespace {

uint64_t NextSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

int64_t CurrentFrame() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetTime().frameCount : 0;
}

// Sorting layer, then sorting order, as one number that sorts the same way.
uint64_t SortKey(const Renderer& r) {
  const auto biased = [](int v) {
    return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u);
  };
  return biased(r.SortingLayer()) << 32 | biased(r.SortingOrder());
}

// Where an object stands in hierarchy order, as numbers that compare the same way: the scene's
// place, then each object's place among its siblings from the root down (plus one), then a 0
// that puts an object's renderers before its children's, then the renderer's component index.
void AppendPath(const Renderer& r, uint32_t scene, std::vector<uint32_t>& out) {
  const GameObject* go = r.GetGameObject();
  const size_t begin = out.size();
  int component = 0;
  while (component < go->ComponentCount() && go->ComponentAt(component) != &r) ++component;
  out.push_back(static_cast<uint32_t>(component));
  out.push_back(0);
  for (const GameObject* at = go; at; at = at->ParentObject())
    out.push_back(static_cast<uint32_t>(at->SiblingIndex()) + 1);
  out.push_back(scene);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

// The sort key and a path of up to 12 numbers below 65536 (every tree the game has), packed
// into words that compare in the same order: trailing zeros sort a path before longer ones.
bool PackOrder(uint64_t key, const uint32_t* path, size_t length, std::array<uint64_t, 4>& out) {
  constexpr size_t kPerWord = 4;
  out = {key, 0, 0, 0};
  if (length > (out.size() - 1) * kPerWord) return false;
  for (size_t i = 0; i < length; ++i) {
    if (path[i] > 0xffff) return false;
    out[1 + i / kPerWord] |= static_cast<uint64_t>(path[i]) << (48 - 16 * (i % kPerWord));
  }
  return true;
}

}  // namespace

RenderSystem::RenderSystem(const EngineConfig& config)
    : _width(config.windowWidth > 0 ? config.windowWidth : 540),
      _height(config.windowHeight > 0 ? config.windowHeight : 960),
      _fonts(std::make_unique<detail::FontCache>(build::kFontDir)),
      _sprites(std::make_unique<SpriteLibrary>(build::kContentDir, _fonts.get())),
      _strips(std::make_unique<StripBuffers>()) {
  std::string error;
  if (!config.headless) {
    WindowOptions options;
    options.width = _width;
    options.height = _height;
    _renderer = WindowRenderer::Create(options, &error);
    if (!_renderer) Log::Warning("Render", "no window: " + error + "; drawing off-screen instead");
  }
  if (!_renderer) {
    _renderer = HeadlessRenderer::Create(_width, _height, &error);
    if (!_renderer) Log::Error("Render", "no renderer at all: " + error);
  }
  _textureSerial = NextSerial();
  _backendSerial = NextSerial();
  _spriteGeneration = _sprites->Generation();
  _text = std::make_unique<TextCache>(_renderer.get(), _fonts.get());
}

RenderSystem::~RenderSystem() {
  for (Renderer* r : _renderers)
    if (r) r->_drawnBy = nullptr;
  // Textures go before their renderer; fonts after everything that draws with them.
  _text->Reset(nullptr);
  FreeSpriteTextures();
  _renderer.reset();
  _sprites.reset();
  _fonts.reset();
}

RenderSystem* RenderSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Render() : nullptr;
}

bool RenderSystem::IsHeadless() const { return !_renderer || _renderer->IsHeadless(); }

void RenderSystem::SetRenderer(std::unique_ptr<IRenderer> renderer) {
  _text->Reset(nullptr);
  FreeSpriteTextures();
  _renderer = std::move(renderer);
  if (_renderer && _renderer->Width() > 0 && _renderer->Height() > 0) {
    // Cameras map to the frame of the back end that draws it.
    _width = _renderer->Width();
    _height = _renderer->Height();
  }
  _text->Reset(_renderer.get());
  _textureSerial = NextSerial();
  _backendSerial = NextSerial();
}

void RenderSystem::SetVsync(bool on) {
  if (auto* window = dynamic_cast<WindowRenderer*>(_renderer.get())) window->SetVsync(on);
}

void RenderSystem::SetContentDir(const std::filesystem::path& dir) { _sprites->SetContentDir(dir); }

const std::filesystem::path& RenderSystem::ContentDir() const { return _sprites->ContentDir(); }

void RenderSystem::FreeSpriteTextures() {
  if (_renderer)
    for (TextureId id : _spriteTextures) _renderer->DestroyTexture(id);
  _spriteTextures.clear();
  _textureSerial = NextSerial();
}

RenderSystem::SpriteTexture RenderSystem::TextureFor(const Sprite& sprite, float scale) {
  if (!_renderer) return {};
  if (_spriteGeneration != _sprites->Generation()) {
    // Sheets were replaced: their sprites (and textures) may be gone.
    FreeSpriteTextures();
    _spriteGeneration = _sprites->Generation();
  }
  Sprite::Raster* raster = sprite._shown;
  if (scale != sprite._shownScale) {
    const std::optional<Sprite::Size> size = sprite.RasterSize(scale);
    raster = sprite.RasterOf(size.value_or(sprite._own.size));
    sprite._shownScale = scale;
    sprite._shownAtScale = size.has_value();
  }
  raster->lastDrawn = _framesDrawn;
  if (sprite._sweptFrame != _framesDrawn) {
    sprite._sweptFrame = _framesDrawn;
    DropStaleRasters(sprite);
  }
  sprite._shown = raster;
  if (raster->textureSerial != _textureSerial) {
    raster->texture =
        _renderer->CreateTexture(raster->size.width, raster->size.height, raster->rgba.data());
    raster->textureSerial = _textureSerial;
    if (raster->texture != kNoTexture) _spriteTextures.push_back(raster->texture);
  }
  return {raster->texture, raster->size.width, raster->size.height, sprite._shownAtScale};
}

void RenderSystem::DropStaleRasters(const Sprite& sprite) {
  std::erase_if(sprite._scaled, [&](const std::unique_ptr<Sprite::Raster>& r) {
    if (_framesDrawn - r->lastDrawn <= kKeepRasterFrames) return false;
    if (r->textureSerial == _textureSerial && r->texture != kNoTexture) {
      _renderer->DestroyTexture(r->texture);
      std::erase(_spriteTextures, r->texture);
    }
    if (sprite._shown == r.get()) {
      sprite._shown = &sprite._own;
      sprite._shownScale = -1;
    }
    return true;
  });
}

void RenderSystem::AddCamera(Camera* camera) {
  if (camera && std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end())
    _cameras.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) { std::erase(_cameras, camera); }

RenderSystem::OverlayId RenderSystem::AddOverlay(int sortOrder,
                                                 std::function<void(IRenderer&)> draw) {
  OverlayId id = _nextOverlay++;
  Overlay overlay{id, sortOrder, std::move(draw)};
  auto at = std::upper_bound(_overlays.begin(), _overlays.end(), sortOrder,
                             [](int order, const Overlay& o) { return order < o.order; });
  _overlays.insert(at, std::move(overlay));
  return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
  for (Overlay& o : _overlays)
    if (o.id == id) o.draw = nullptr;  // erased after the pass, so removal is safe while drawing
}

void RenderSystem::AddRenderer(Renderer* renderer) {
  renderer->_drawnBy = this;
  _renderers.Add(renderer);
  Requeue(renderer);
}

void RenderSystem::RemoveRenderer(Renderer* renderer) {
  _renderers.Remove(renderer);
  renderer->_drawnBy = nullptr;
  if (renderer->_queued) {  // it may be freed before the order is brought up to date
    std::erase(_added, renderer);
    renderer->_queued = false;
  }
  _removed.push_back(renderer);
  // Nothing brings the order up to date while a headless engine draws no frames: past a bound
  // the changes are dropped for a whole sort.
  if (_removed.size() > 2 * _renderers.Slots() + 1024) {
    for (Renderer* r : _added) r->_queued = false;
    _added.clear();
    _removed.clear();
    _sortDue = true;
  }
  if (_renderers.Holes() > _renderers.Slots() / 2 + 32) _renderers.Compact();
}

void RenderSystem::RendererOrderChanged(Renderer* renderer) {
  // Taken out and put in again at its new place.
  _removed.push_back(renderer);
  Requeue(renderer);
}

void RenderSystem::Requeue(Renderer* renderer) {
  if (renderer->_queued) return;
  renderer->_queued = true;
  _added.push_back(renderer);
}

void RenderSystem::CurrentScenes(std::vector<std::pair<const Scene*, bool>>& out) const {
  // The scenes in the order finds walk them; a renderer in any other scene is not drawn.
  out.clear();
  if (Engine* engine = Engine::Current()) {
    SceneManager& manager = engine->Scenes();
    for (int i = 0; i < manager.SceneCount(); ++i) {
      const Scene* scene = manager.GetSceneAt(i);
      out.emplace_back(scene, scene->IsLoaded());
    }
    const Scene* kept = manager.DontDestroyScene();
    out.emplace_back(kept, kept->IsLoaded());
  }
}

std::optional<uint32_t> RenderSystem::SceneRank(const Renderer& renderer) const {
  const Scene* scene = renderer.GetGameObject()->GetScene();
  const auto at = std::find_if(_sortedScenes.begin(), _sortedScenes.end(),
                               [scene](const auto& s) { return s.first == scene; });
  if (at == _sortedScenes.end() || !at->second) return std::nullopt;
  return static_cast<uint32_t>(at - _sortedScenes.begin());
}

void RenderSystem::SortDrawList() {
  CurrentScenes(_sortedScenes);
  _renderers.Compact();
  for (Renderer* r : _added) r->_queued = false;
  _added.clear();
  _removed.clear();
  _entries.clear();
  _paths.clear();
  bool packed = true;
  for (Renderer* r : _renderers) {
    if (!r->IsAlive()) continue;
    const std::optional<uint32_t> scene = SceneRank(*r);
    if (!scene) continue;
    const auto begin = static_cast<uint32_t>(_paths.size());
    AppendPath(*r, *scene, _paths);
    Entry e{r, {}, begin, static_cast<uint32_t>(_paths.size()) - begin};
    packed = PackOrder(SortKey(*r), _paths.data() + begin, e.pathLength, e.order) && packed;
    _entries.push_back(e);
  }
  if (packed) {
    std::sort(_entries.begin(), _entries.end(),
              [](const Entry& a, const Entry& b) { return a.order < b.order; });
  } else {
    const uint32_t* paths = _paths.data();
    std::sort(_entries.begin(), _entries.end(), [paths](const Entry& a, const Entry& b) {
      if (a.order[0] != b.order[0]) return a.order[0] < b.order[0];
      return std::lexicographical_compare(paths + a.pathBegin, paths + a.pathBegin + a.pathLength,
                                          paths + b.pathBegin, paths + b.pathBegin + b.pathLength);
    });
  }
  _packed = packed;
  _hierarchyVersion = ObjectOps::HierarchyVersion();
  _shiftVersion = ObjectOps::ShiftVersion();
  _sortDue = false;
  ++_fullSorts;
}

// Takes out the renderers that went and puts in those that came, each where it belongs; false
// when that cannot be done and the whole order must be worked out again.
bool RenderSystem::MergeChanges() {
  // Places numbered before a gap opened no longer compare with places numbered after it (the
  // entries keep their order among themselves, but a newcomer would not fit in between them).
  if (!_added.empty() && (!_packed || _shiftVersion != ObjectOps::ShiftVersion())) return false;
  if (!_removed.empty()) {
    std::sort(_removed.begin(), _removed.end());
    std::erase_if(_entries, [this](const Entry& e) {
      return std::binary_search(_removed.begin(), _removed.end(), e.renderer);
    });
    _removed.clear();
  }
  if (!_added.empty()) {
    const size_t old = _entries.size();
    for (Renderer* r : _added) {
      r->_queued = false;
      if (!r->IsAlive()) continue;
      const std::optional<uint32_t> scene = SceneRank(*r);
      if (!scene) continue;
      _path.clear();
      AppendPath(*r, *scene, _path);
      Entry e{r, {}, 0, 0};
      if (!PackOrder(SortKey(*r), _path.data(), _path.size(), e.order)) return false;
      _entries.push_back(e);
    }
    _added.clear();
    const auto less = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    const auto middle = _entries.begin() + static_cast<std::ptrdiff_t>(old);
    std::sort(middle, _entries.end(), less);
    std::inplace_merge(_entries.begin(), middle, _entries.end(), less);
  }
  return true;
}

void RenderSystem::SortIfChanged() {
  CurrentScenes(_scenesNow);
  if (_sortDue || ObjectOps::HierarchyVersion() != _hierarchyVersion ||
      _scenesNow != _sortedScenes) {
    SortDrawList();
  } else if ((!_added.empty() || !_removed.empty()) && !MergeChanges()) {
    SortDrawList();
  }
}

const std::vector<Renderer*>& RenderSystem::CollectDrawList() {
  SortIfChanged();
  // Destroy does not tell the renderer: it reads as missing at once and leaves at the frame's end.
  _drawList.clear();
  for (const Entry& e : _entries)
    if (e.renderer->IsAlive()) _drawList.push_back(e.renderer);
  return _drawList;
}

bool RenderSystem::DrawFrame() {
  if (!_renderer) return false;
  Camera* camera = Camera::Main();
  _renderer->BeginFrame(camera ? camera->BackgroundColor() : Color::Black());
  _lastDrawCalls = 0;
  if (camera) {
    RenderContext context(*this, *_renderer, camera->View(), *_strips);
    SortIfChanged();
    // A draw may switch others off (or on, to be drawn from the next frame); nothing is freed
    // before the frame ends, so the entries stay valid through the pass.
    // Renderers, their objects, liveness and transforms lie all over the heap, and one
    // renderer's draw waits on each in turn: they are asked for a few renderers ahead, each
    // from what the step before brought in.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      if (i + 8 < count) {
        const char* ahead = reinterpret_cast<const char*>(_entries[i + 8].renderer);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
      if (i + 4 < count) {
        const Renderer* ahead = _entries[i + 4].renderer;
        __builtin_prefetch(ahead->Control().get());
        __builtin_prefetch(ahead->GetGameObject());
      }
      if (i + 2 < count)
        __builtin_prefetch(_entries[i + 2].renderer->GetGameObject()->GetTransform());
      Renderer* r = _entries[i].renderer;
      if (r->_drawnBy == this && r->IsAlive()) r->Draw(context);
    }
    _lastDrawCalls = context.DrawCalls();
  }
  for (size_t i = 0; i < _overlays.size(); ++i)
    if (_overlays[i].draw) {
      auto draw = _overlays[i].draw;  // it may remove itself
      draw(*_renderer);
    }
  std::erase_if(_overlays, [](const Overlay& o) { return !o.draw; });
  _text->EndFrame();
  ++_framesDrawn;
  return true;
}

void RenderSystem::RequestScreenshot(std::filesystem::path file, int64_t atFrame) {
  _pending = PendingShot{std::move(file), atFrame};
}

bool RenderSystem::ScreenshotDue() const {
  return _pending && (_pending->frame < 0 || CurrentFrame() >= _pending->frame);
}

void RenderSystem::Render() {
  if (!_renderer) return;
  const bool shot = ScreenshotDue();
  // The cheap headless path: nothing is drawn unless a picture is wanted.
  if (_renderer->IsHeadless() && !shot && !_drawEveryFrame) return;
  DrawFrame();
  if (shot) TakeScreenshot();
  _renderer->Present();
}

void RenderSystem::TakeScreenshot() {
  ScreenshotResult result;
  result.file = _pending->file;
  result.frame = CurrentFrame();
  _pending.reset();
  std::vector<uint8_t> rgba;
  if (!_renderer->ReadPixels(rgba, result.width, result.height)) {
    result.error = "cannot read the frame back";
  } else if (WritePng(result.file, rgba.data(), result.width, result.height, &result.error)) {
    result.ok = true;
  }
  if (result.ok) {
    Log::Info("Render", "screenshot of frame " + std::to_string(result.frame) + " written to " +
                            result.file.string() + " (" + std::to_string(result.width) + "x" +
                            std::to_string(result.height) + ")");
  } else {
    Log::Error("Render", "screenshot " + result.file.string() + " failed: " + result.error);
  }
  _lastScreenshot = std::move(result);
}

}  // namespace eng
