/*
 * Turns pointer, selection and interactability changes into one visible state on a target graphic.
 * The event handlers only record flags and call Show, which asks CurrentState for the state and,
 * when it differs from the one last shown, starts a tint fade or swaps the sprite. Update carries
 * a running fade forward and notices changes made by canvas groups above. OnDisable takes the
 * effects off the graphic and OnEnable puts the current one back.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
  t.Field("normalColor", &ColorBlock::normalColor);
  t.Field("highlightedColor", &ColorBlock::highlightedColor);
  t.Field("pressedColor", &ColorBlock::pressedColor);
  t.Field("selectedColor", &ColorBlock::selectedColor);
  t.Field("disabledColor", &ColorBlock::disabledColor);
  t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
  t.Field("fadeDuration", &ColorBlock::fadeDuration);
}

// Normal has no entry; Show gives the image an empty id for it.
void SpriteState::Reflect(TypeBuilder<SpriteState>& t) {
  t.Field("highlightedSprite", &SpriteState::highlightedSprite);
  t.Field("pressedSprite", &SpriteState::pressedSprite);
  t.Field("selectedSprite", &SpriteState::selectedSprite);
  t.Field("disabledSprite", &SpriteState::disabledSprite);
}

// A copy starts in the normal state.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      _interactable(other._interactable),
      _transition(other._transition),
      _colors(other._colors),
      _sprites(other._sprites),
      _targetGraphic(other._targetGraphic) {}

void Selectable::SetInteractable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  Show(false);
}

bool Selectable::IsInteractable() const {
  return _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

// The order of the tests is the priority: a hovered control that is also selected shows as
// highlighted. Pressed needs the pointer both down and inside, so sliding off a held control drops
// the pressed look and sliding back restores it.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (_pointerDown && _pointerInside) return State::Pressed;
  if (_pointerInside) return State::Highlighted;
  if (_selected) return State::Selected;
  return State::Normal;
}

void Selectable::SetTransition(SelectionTransition transition) {
  _transition = transition;
  // Takes off what the previous transition may have left, since a tint and an override sprite are
  // separate settings and the new transition writes at most one of them.
  if (Graphic* g = _targetGraphic.Get()) g->SetTransitionTint(Color::White());
  if (auto* image = dynamic_cast<Image*>(_targetGraphic.Get())) image->SetOverrideSprite({});
  Show(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  Show(true);
}

void Selectable::SetSprites(const SpriteState& sprites) {
  _sprites = sprites;
  Show(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* old = _targetGraphic.Get(); old && old != graphic)
    old->SetTransitionTint(Color::White());
  _targetGraphic = graphic;
  Show(true);
}

// The pointer flags are kept up even while the control is disabled, because CurrentState tests
// interactability first. A control enabled by SetInteractable under a held pointer therefore shows
// as pressed at once.
void Selectable::OnPointerDown(PointerEventData&) {
  _pointerDown = true;
  Show(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  _pointerDown = false;
  Show(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  Show(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  Show(false);
}

void Selectable::OnSelect() {
  _selected = true;
  Show(false);
}

void Selectable::OnDeselect() {
  _selected = false;
  Show(false);
}

void Selectable::Awake() {
  // A graphic that is already set is kept.
  if (!_targetGraphic.Get()) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // OnDisable removed the tint and sprite but left _shown as it was. Without this reset, Show
  // would see an unchanged state and leave the graphic bare.
  _shownOnce = false;
  Show(true);
}

void Selectable::OnDisable() {
  // Cleared so the control does not come back pressed, highlighted or selected when enabled again.
  _pointerDown = _pointerInside = _selected = false;
  if (Graphic* g = _targetGraphic.Get()) g->SetTransitionTint(Color::White());
  if (auto* image = dynamic_cast<Image*>(_targetGraphic.Get())) image->SetOverrideSprite({});
}

void Selectable::Update() {
  // A canvas group above may have changed whether it takes input: only a toolkit setter can.
  if (detail::UiVersion() != _seenVersion) {
    _seenVersion = detail::UiVersion();
    // The state is worked out again only when the version has moved, which spares asking the
    // canvas groups in every frame.
    if (CurrentState() != _shown) Show(false);
  }
  if (_tintTime < _colors.fadeDuration && _transition == SelectionTransition::ColorTint) {
    _tintTime += Time::UnscaledDeltaTime();
    // With a duration of 0.1 and frames of 16 ms, t is 0.16 after the first and is clamped to 1 on
    // the seventh, so the fade ends exactly on _tintTo and the test above then stops it.
    const float t = _colors.fadeDuration > 0 ? math::Clamp01(_tintTime / _colors.fadeDuration) : 1;
    if (Graphic* g = _targetGraphic.Get()) g->SetTransitionTint(Color::Lerp(_tintFrom, _tintTo, t));
  }
}

void Selectable::Show(bool instant) {
  const State state = CurrentState();
  const bool changed = !_shownOnce || state != _shown;
  _shown = state;
  _shownOnce = true;
  Graphic* graphic = _targetGraphic.Get();
  if (!graphic || !changed) return;
  switch (_transition) {
    case SelectionTransition::ColorTint: {
      // Indexed by State, so the order must match the enum; the sprite table below depends on it
      // too.
      const Color* colors[] = {&_colors.normalColor, &_colors.highlightedColor,
                               &_colors.pressedColor, &_colors.selectedColor,
                               &_colors.disabledColor};
      Color to = *colors[static_cast<int>(state)];
      const float k = _colors.colorMultiplier;
      // The multiplier scales alpha as well, and each channel is clamped: at 1.5 a 0.78 becomes 1
      // and a disabled alpha of 0.5 becomes 0.75.
      to = {math::Clamp01(to.r * k), math::Clamp01(to.g * k), math::Clamp01(to.b * k),
            math::Clamp01(to.a * k)};
      // Starting from the tint shown now lets a fade be interrupted halfway without a jump.
      _tintFrom = graphic->TransitionTint();
      _tintTo = to;
      _tintTime = 0;
      if (instant || _colors.fadeDuration <= 0 || !IsActiveAndEnabled()) {
        // Marks the fade as finished, so Update does not run it again over the colour set here.
        _tintTime = _colors.fadeDuration;
        graphic->SetTransitionTint(to);
      }
      break;
    }
    case SelectionTransition::SpriteSwap:
      // Only an Image can swap sprites; other graphics stay as they are.
      if (auto* image = dynamic_cast<Image*>(graphic)) {
        const std::string* sprites[] = {nullptr, &_sprites.highlightedSprite,
                                        &_sprites.pressedSprite, &_sprites.selectedSprite,
                                        &_sprites.disabledSprite};
        const std::string* id = sprites[static_cast<int>(state)];
        image->SetOverrideSprite(id ? *id : std::string());
      }
      break;
    case SelectionTransition::None:
      break;
  }
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable);
  t.Property("transition", &Selectable::Transition, &Selectable::SetTransition);
  t.Property("colors", &Selectable::Colors, &Selectable::SetColors);
  t.Property("spriteState", &Selectable::Sprites, &Selectable::SetSprites);
  // Bound as a plain field; Awake fills it in when it is still empty.
  t.Field("targetGraphic", &Selectable::_targetGraphic);
}

}  // namespace eng
