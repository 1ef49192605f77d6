#pragma once
// A single-line text box. A click focuses it (and selects it); while focused it takes the text
// typed (UTF-8, through the platform's text input), up to a limit counted in UTF-16 units;
// Backspace takes the last character off, Return ends the edit, Escape ends it and puts back the
// text it had when focused; selecting anything else ends it too. Listeners hear every change of
// the text and the end of each edit. What is typed shows as typed: the text component's rich
// text is turned off. The placeholder shows while the text is empty.

#include <string>

#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/UiEvent.h"

namespace eng {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  InputField() = default;
  // A copy has no listeners and is not focused.
  InputField(const InputField& other);

  const std::string& GetText() const { return _text; }
  // Kept within the limit; listeners are told when it changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // UTF-16 units; 0 or less: none.
  int CharacterLimit() const { return _limit; }
  void SetCharacterLimit(int limit);

  Text* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
  UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(TypeBuilder<InputField>& t);

 private:
  void Set(std::string text, bool notify);
  void Show();
  void EndEdit(bool restore);

  std::string _text;
  int _limit = 0;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  bool _focused = false;
  std::string _textAtFocus;
  float _blink = 0;
  UiEvent<const std::string&> _onValueChanged;
  UiEvent<const std::string&> _onEndEdit;
};

}  // namespace eng
