#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <atomic>

#include "engine/BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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

// Depth first through active objects, children after their parent, collecting enabled world
// renderers in visiting order.
template <class Out>
void CollectRenderers(GameObject* go, Out& out) {
  if (!go->IsAlive() || !go->ActiveSelf()) return;
  for (int i = 0; i < go->ComponentCount(); ++i) {
    Component* c = go->ComponentAt(i);
    if (!c->IsRenderer() || !c->IsAlive()) continue;
    auto* r = static_cast<Renderer*>(c);
    if (r->Enabled()) out.push_back({r, SortKey(*r)});
  }
  for (int i = 0; i < go->ChildCount(); ++i) CollectRenderers(go->ChildAt(i), out);
}

}  // namespace

RenderSystem::RenderSystem(const EngineConfig& config)
    : _width(config.windowWidth > 0 ? config.windowWidth : 540),
      _height(config.windowHeight > 0 ? config.windowHeight : 960),
      _fonts(std::make_unique<detail::FontCache>(build::kFontDir)),
      _sprites(std::make_unique<SpriteLibrary>(build::kContentDir, _fonts.get())) {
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

const std::vector<Renderer*>& RenderSystem::CollectDrawList() {
  _entries.clear();
  detail::VisitLoadedRoots(
      [](GameObject* root, void* p) {
        CollectRenderers(root, *static_cast<std::vector<Entry>*>(p));
        return true;
      },
      &_entries);
  // Entries are already in hierarchy order, so a stable sort keeps it among equals.
  std::stable_sort(_entries.begin(), _entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  _drawList.clear();
  for (const Entry& e : _entries) _drawList.push_back(e.renderer);
  return _drawList;
}

bool RenderSystem::DrawFrame() {
  if (!_renderer) return false;
  Camera* camera = Camera::Main();
  _renderer->BeginFrame(camera ? camera->BackgroundColor() : Color::Black());
  _lastDrawCalls = 0;
  if (camera) {
    RenderContext context(*this, *_renderer, camera->View());
    for (Renderer* r : CollectDrawList())
      if (r->IsActiveAndEnabled()) r->Draw(context);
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
