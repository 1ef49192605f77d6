// The render components as prefabs and scenes write them. The classes stay free of reflection;
// their fields are described here through their accessors.

#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextRenderer.h"

namespace eng {
namespace {

// Each lambda passed to RegisterType lists one component's properties as a name with a getter and
// a setter. Values go in through the ordinary setters, so a loaded value passes the same checks as
// one set from code.
void RegisterRenderTypes() {
  // The numbers are written out here, not taken from the enum, so a change to the values of
  // TextAlignment has to be made here too.
  eng::RegisterEnum<TextAlignment>({{"Left", 0}, {"Center", 1}, {"Right", 2}});

  // Sorting layers by name ("Default", "Foreground").
  eng::RegisterType<Renderer>("Renderer", [](TypeBuilder<Renderer>& t) {
    // Stored by name because the index only has meaning within one list of layers. The setter
    // answers with an error text; an empty string means the value was taken.
    t.Property(
        "sortingLayer", [](const Renderer& r) { return std::string(r.SortingLayerName()); },
        [](Renderer& r, const std::string& name) -> std::string {
          const SortingLayers& layers = SortingLayers::Current();
          // Tested before the set because SetSortingLayerName would only log and return false,
          // while this message can list the valid names. With the default layers, "Fx" ends in
          // "(expected Background, Default, Foreground, UI)".
          if (layers.IndexOf(name) < 0) {
            std::string known;
            for (int i = 0; i < layers.Count(); ++i)
              known += (i ? ", " : "") + std::string(layers.NameOf(i));
            return "unknown sorting layer \"" + name + "\" (expected " + known + ")";
          }
          r.SetSortingLayerName(name);
          return {};
        });
    t.Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder);
  });

  eng::RegisterType<SpriteRenderer>("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>();
    t.Property(
        "sprite", [](const SpriteRenderer& r) { return r.SpriteId(); },
        [](SpriteRenderer& r, std::string id) { r.SetSprite(std::move(id)); });
    t.Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
    t.Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX);
    t.Property("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY);
  });

  eng::RegisterType<TextRenderer>("TextRenderer", [](TypeBuilder<TextRenderer>& t) {
    t.Base<Renderer>();
    t.Property("text", &TextRenderer::Text, &TextRenderer::SetText);
    t.Property("fontSize", &TextRenderer::FontSize, &TextRenderer::SetFontSize);
    t.Property("color", &TextRenderer::GetColor, &TextRenderer::SetColor);
    t.Property("alignment", &TextRenderer::Alignment, &TextRenderer::SetAlignment);
    t.Property("bold", &TextRenderer::Bold, &TextRenderer::SetBold);
    t.Property("pixelsPerUnit", &TextRenderer::PixelsPerUnit, &TextRenderer::SetPixelsPerUnit);
    t.Property("sprites", &TextRenderer::Sprites, &TextRenderer::SetSprites);
  });

  eng::RegisterType<Camera>("Camera", [](TypeBuilder<Camera>& t) {
    t.Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize);
    t.Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor);
  });
}

}  // namespace
}  // namespace eng

// The function has internal linkage, so this line must stay in the same source file.
ENG_ENGINE_TYPES(eng::RegisterRenderTypes);
