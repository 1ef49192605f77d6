// The engine's own components as prefabs and scenes write them. The render classes stay free of
// reflection; their fields are described here through their accessors.

#include "engine/content/detail/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetList.h"
#include "engine/content/RectTransformData.h"
#include "engine/content/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextRenderer.h"

namespace eng::detail {

void RegisterEngineTypes() {
  eng::RegisterEnum<TextAlignment>({{"Left", 0}, {"Center", 1}, {"Right", 2}});

  eng::RegisterType<RectTransformData>("RectTransformData");
  eng::RegisterType<AssetList>("AssetList");

  // Sorting layers by name ("Default", "Foreground").
  eng::RegisterType<Renderer>("Renderer", [](TypeBuilder<Renderer>& t) {
    t.Property(
        "sortingLayer", [](const Renderer& r) { return std::string(r.sortingLayerName()); },
        [](Renderer& r, const std::string& name) -> std::string {
          const SortingLayers& layers = SortingLayers::Current();
          if (layers.IndexOf(name) < 0) {
            std::string known;
            for (int i = 0; i < layers.count(); ++i)
              known += (i ? ", " : "") + std::string(layers.NameOf(i));
            return "unknown sorting layer \"" + name + "\" (expected " + known + ")";
          }
          r.SetSortingLayerName(name);
          return {};
        });
    t.Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
  });

  eng::RegisterType<SpriteRenderer>("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>();
    t.Property(
        "sprite", [](const SpriteRenderer& r) { return r.spriteId(); },
        [](SpriteRenderer& r, std::string id) { r.SetSprite(std::move(id)); });
    t.Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    t.Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX);
    t.Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);
  });

  eng::RegisterType<TextRenderer>("TextRenderer", [](TypeBuilder<TextRenderer>& t) {
    t.Base<Renderer>();
    t.Property("text", &TextRenderer::text, &TextRenderer::SetText);
    t.Property("fontSize", &TextRenderer::fontSize, &TextRenderer::SetFontSize);
    t.Property("color", &TextRenderer::color, &TextRenderer::SetColor);
    t.Property("alignment", &TextRenderer::alignment, &TextRenderer::SetAlignment);
    t.Property("bold", &TextRenderer::bold, &TextRenderer::SetBold);
    t.Property("pixelsPerUnit", &TextRenderer::pixelsPerUnit, &TextRenderer::SetPixelsPerUnit);
  });

  eng::RegisterType<Camera>("Camera", [](TypeBuilder<Camera>& t) {
    t.Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize);
    t.Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
  });

  // Scenes carry sources (the music voice among them) with their settings; clips are given at
  // run time by whoever plays them.
  eng::RegisterType<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
    t.Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    t.Property("loop", &AudioSource::loop, &AudioSource::SetLoop);
    t.Property("mute", &AudioSource::mute, &AudioSource::SetMute);
    t.Property("music", &AudioSource::music, &AudioSource::SetMusic);
  });
}

}  // namespace eng::detail
