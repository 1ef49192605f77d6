#pragma once
// Base of the controls (Button, Toggle, Slider, InputField): whether it takes input, and how its
// target graphic shows its state (normal, highlighted while a pointer is over it, pressed,
// selected, disabled) by a colour tint over the graphic's own colour or by a sprite swap. A
// control under a canvas group that is not interactable is disabled too.

#include <cstdint>
#include <string>

#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/Graphic.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

enum class SelectionTransition { None, ColorTint, SpriteSwap };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds, unscaled
  static void Reflect(TypeBuilder<ColorBlock>& t);
};

// Sprite ids per state; empty keeps the image's own.
struct SpriteState {
  std::string highlightedSprite;
  std::string pressedSprite;
  std::string selectedSprite;
  std::string disabledSprite;
  static void Reflect(TypeBuilder<SpriteState>& t);
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  // Its own flag and every canvas group above it allow input.
  bool IsInteractable() const;
  State CurrentState() const;

  SelectionTransition Transition() const { return _transition; }
  void SetTransition(SelectionTransition transition);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);
  const SpriteState& Sprites() const { return _sprites; }
  void SetSprites(const SpriteState& sprites);
  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(TypeBuilder<Selectable>& t);

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);

 private:
  void Show(bool instant);

  bool _interactable = true;
  SelectionTransition _transition = SelectionTransition::ColorTint;
  ColorBlock _colors;
  SpriteState _sprites;
  Ref<Graphic> _targetGraphic;
  std::string _ownSprite;  // the image's sprite before any swap
  bool _pointerDown = false;
  bool _pointerInside = false;
  bool _selected = false;
  State _shown = State::Normal;
  bool _shownOnce = false;
  Color _tintFrom, _tintTo;
  float _tintTime = 0;
  uint64_t _seenVersion = 0;
};

}  // namespace eng
