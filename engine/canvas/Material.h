#pragma once
// What stands in for a shader material on canvas graphics: a main colour that tints whatever
// uses it and a built-in effect driven by one float property. Materials are shared assets
// (content/materials/*.json), so setting a property reaches every graphic that uses the asset.
//
//   { "type": "Material", "effect": "Circle", "color": "#000000" }
//
// Effects read "_Progress" (0 covers fully, 1 uncovers fully):
//   Fade        the graphic's alpha falls from whole to none
//   Wipe*       the covered part shrinks toward the named side (WipeLeft keeps the left part)
//   Circle      a round hole opens from the centre until nothing is covered

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Math.h"

namespace eng {

enum class MaterialEffect { None, Fade, WipeLeft, WipeRight, WipeUp, WipeDown, Circle };

class Material : public DataAsset {
 public:
  static constexpr const char* kProgress = "_Progress";

  MaterialEffect Effect() const { return _effect; }
  void SetEffect(MaterialEffect effect);
  Color GetColor() const { return _color; }
  void SetColor(Color color);

  // A float property by name; 0 for one never set.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // How far the effect has uncovered, clamped to [0, 1].
  float Progress() const { return math::Clamp01(GetFloat(kProgress)); }

  static void Reflect(TypeBuilder<Material>& t);

 private:
  MaterialEffect _effect = MaterialEffect::None;
  Color _color = Color::White();
  std::vector<std::pair<std::string, float>> _floats;
};

}  // namespace eng
