/*
 * Runs a single-line text box as a small state machine around _focused. ActivateInputField starts
 * an edit, Update applies the frame's keys and typed text to it, and EndEdit closes it, whether
 * through Return, Escape, deselection or disabling. Text changes made here go through Set, which
 * applies the limit, refreshes the display through Show and tells listeners if asked.
 */
#include "engine/canvas/InputField.h"

#include <cmath>

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/detail/TextEditing.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {
namespace {
constexpr float kBlinkPeriod = 1.0f;  // seconds: half shown, half hidden
}  // namespace

InputField::InputField(const InputField& other)
    : Selectable(other),
      _text(other._text),
      _limit(other._limit),
      _textComponent(other._textComponent),
      _placeholder(other._placeholder) {}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  std::string kept;
  detail::AppendWithin(kept, text, _limit);
  // The comparison uses the text after the limit is applied, so input that is cut back to the
  // present text causes no refresh and no event.
  if (kept == _text) return;
  _text = std::move(kept);
  Show();
  if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit) {
  _limit = limit > 0 ? limit : 0;
  // Runs the present text through the new limit; listeners hear of it only if that shortens it.
  Set(_text, true);
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  Show();
}

void InputField::Show() {
  if (Text* text = _textComponent.Get()) {
    text->SetRichText(false);
    text->SetText(_text);
    // The caret shows in the first half of each period: at 0.3 seconds it is visible, at 0.7 it is
    // not.
    text->SetCaretShown(_focused && std::fmod(_blink, kBlinkPeriod) < kBlinkPeriod / 2);
  }
  if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
  if (_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
  _focused = true;
  // Kept for Escape. The check above returns while focused, so a second click cannot replace it
  // with half-edited text.
  _textAtFocus = _text;
  _blink = 0;
  Input::Get().StartTextInput();
  if (EventSystem* events = EventSystem::Current();
      events && events->SelectedObject() != GetGameObject())
    events->SetSelectedGameObject(GetGameObject());
  Show();
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool restore) {
  if (!_focused) return;
  // Cleared before anything else runs, so a nested or later call returns at the check and
  // _onEndEdit fires once per edit.
  _focused = false;
  Input::Get().StopTextInput();
  if (restore) Set(_textAtFocus, true);
  Show();
  _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  EndEdit(false);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  EndEdit(false);
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (!_focused) return;
  const Input& input = Input::Get();
  if (input.KeyPressed(Key::Escape)) {
    EndEdit(true);
    return;
  }
  // Edits a copy, with Backspace applied before the frame's typed text, so that listeners hear one
  // change per frame at most from typing.
  std::string text = _text;
  if (input.KeyPressed(Key::Backspace)) detail::RemoveLastCharacter(text);
  const std::string& typed = input.TextThisFrame();
  // Line breaks have no place in a single line.
  std::string clean;
  for (char c : typed)
    if (c != '\n' && c != '\r') clean += c;
  detail::AppendWithin(text, clean, _limit);
  const bool wasShown = std::fmod(_blink, kBlinkPeriod) < kBlinkPeriod / 2;
  _blink += Time::UnscaledDeltaTime();
  const bool shown = std::fmod(_blink, kBlinkPeriod) < kBlinkPeriod / 2;
  if (text != _text) {
    // Reset before Set, whose Show then draws the caret visible; it stays solid while typing goes
    // on.
    _blink = 0;
    Set(std::move(text), true);
  } else if (shown != wasShown) {
    // Refreshes only in the frame where the caret flips.
    Show();
  }
  if (input.KeyPressed(Key::Return)) {
    if (EventSystem* events = EventSystem::Current();
        events && events->SelectedObject() == GetGameObject())
      events->SetSelectedGameObject(nullptr);  // deselecting ends the edit
    // Does nothing if deselecting has already ended the edit; it is needed when there is no event
    // system or another object is selected.
    EndEdit(false);
  }
}

void InputField::Reflect(TypeBuilder<InputField>& t) {
  t.Base<Selectable>();
  // Uses the quiet setter, so writing the property does not call listeners.
  t.Property("text", &InputField::GetText, &InputField::SetTextWithoutNotify);
  t.Property("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit);
  t.Field("textComponent", &InputField::_textComponent);
  t.Field("placeholder", &InputField::_placeholder);
}

}  // namespace eng
