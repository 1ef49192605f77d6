/*
 * Stores a material's effect, colour and named floats, and marks the UI changed on each set.
 */
#include "engine/canvas/Material.h"

#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"

namespace eng {

void Material::SetEffect(MaterialEffect effect) {
  _effect = effect;
  detail::MarkUiChanged();
}

void Material::SetColor(Color color) {
  _color = color;
  detail::MarkUiChanged();
}

// A linear search by exact name.
float Material::GetFloat(std::string_view name) const {
  for (const auto& [key, value] : _floats)
    if (key == name) return value;
  return 0;
}

void Material::SetFloat(std::string_view name, float value) {
  detail::MarkUiChanged();
  for (auto& [key, stored] : _floats)
    if (key == name) {
      stored = value;
      return;
    }
  // Reached only for a new name, so each name is stored once.
  _floats.emplace_back(std::string(name), value);
}

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Property("effect", &Material::Effect, &Material::SetEffect);
  t.Property("color", &Material::GetColor, &Material::SetColor);
  // Reads back clamped but stores the value as given: after setting 1.5, Progress gives 1 and
  // GetFloat 1.5.
  t.Property("progress", &Material::Progress,
             [](Material& m, float value) { m.SetFloat(kProgress, value); });
}

}  // namespace eng
