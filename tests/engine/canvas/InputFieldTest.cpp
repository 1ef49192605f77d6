/*
 * Checks a text field and the UTF-8 helpers beneath it. The helper tests call the length, append
 * and remove functions on plain strings. The field tests build a box with a text, a placeholder
 * and a second target elsewhere, then drive it with taps, typed text and keys, stepping the engine
 * after each injection so that the field sees it. Results are read from the field, its text
 * component and two vectors that listeners fill.
 */
#include "engine/canvas/InputField.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/detail/TextEditing.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/RowNames.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;
using canvastest::Fill;

struct LengthCase {
  const char* name;
  const char* text;
  int units;
};

class Utf16LengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Utf16LengthTest, CountsUtf16Units) {
  EXPECT_EQ(eng::detail::Utf16Length(GetParam().text), GetParam().units);
}

// A character above U+FFFF takes a surrogate pair, so the four-byte one counts 2. Bytes that form
// no valid character count one each: a three-byte character cut after two bytes gives 2.
INSTANTIATE_TEST_SUITE_P(Texts, Utf16LengthTest,
                         ::testing::Values(LengthCase{"Empty", "", 0},
                                           LengthCase{"Ascii", "Hero", 4},
                                           LengthCase{"TwoByte", "Đạt", 3},
                                           LengthCase{"ThreeByte", "€€", 2},
                                           LengthCase{"PastTheBasicPlane", "\xF0\x9F\x98\x80", 2},
                                           LengthCase{"InvalidBytesCountOneEach", "a\xff\xfe", 3},
                                           LengthCase{"CutShort", "\xE2\x82", 2}),
                         test::RowName());

TEST(TextEditingTest, AppendsWholeCharactersWithinTheLimit) {
  std::string text = "abc";
  // Appending stops at the first character that does not fit, so the f behind the emoji is dropped
  // although it would fit alone. The literal is split because a hex escape takes in every hex
  // digit after it, and f is one.
  EXPECT_EQ(eng::detail::AppendWithin(text,
                                      "de\xF0\x9F\x98\x80"
                                      "f",
                                      6),
            2u);
  EXPECT_EQ(text, "abcde");  // the emoji needs two units and one is left
  EXPECT_EQ(eng::detail::AppendWithin(text, "f", 6), 1u);
  EXPECT_EQ(eng::detail::AppendWithin(text, "g", 6), 0u);
  // A limit of 0 means no limit, so all three go in although the text already has 6 units.
  EXPECT_EQ(eng::detail::AppendWithin(text, "ghi", 0), 3u);
  EXPECT_EQ(text, "abcdefghi");
}

TEST(TextEditingTest, RemovesTheLastCharacterWhole) {
  // A character of one, two and four bytes, so the first call must take off four bytes and the
  // second two; leaving some behind would make invalid UTF-8.
  std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
  ASSERT_TRUE(eng::detail::RemoveLastCharacter(text));
  EXPECT_EQ(text, "a\xC3\xA9");
  ASSERT_TRUE(eng::detail::RemoveLastCharacter(text));
  EXPECT_EQ(text, "a");
  text = "a\x80\x80";  // stray continuation bytes go one at a time
  ASSERT_TRUE(eng::detail::RemoveLastCharacter(text));
  EXPECT_EQ(text, "a\x80");
  text.clear();
  EXPECT_FALSE(eng::detail::RemoveLastCharacter(text));
}

class InputFieldTest : public CanvasFixture {
 public:
  InputFieldTest() {
    Events();
    eng::GameObject* go = Rect("Name", At({0.5f, 0.5f}, {0, 0}, {800, 120}))->GetGameObject();
    go->AddComponent<eng::Image>();
    text = Rect("Text", Fill(10), go)->GetGameObject()->AddComponent<eng::Text>();
    placeholder = Rect("Placeholder", Fill(10), go)->GetGameObject()->AddComponent<eng::Text>();
    placeholder->SetText("Your name");
    field = go->AddComponent<eng::InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(15);
    // Both listeners capture this and write into members of the fixture, so they must be gone
    // before those members are.
    field->OnValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit().AddListener([this](const std::string& s) { ends.push_back(s); });
    Rect("Elsewhere", At({0.5f, 0.5f}, {0, -600}, {300, 100}))
        ->GetGameObject()
        ->AddComponent<eng::Image>();
    h.Step();
  }
  // The field ends its edit when the engine goes, after these members.
  ~InputFieldTest() override {
    field->OnValueChanged().RemoveAllListeners();
    field->OnEndEdit().RemoveAllListeners();
  }
  void Type(const std::string& utf8) {
    h.GetEngine().GetInput().InjectText(utf8);
    h.Step();
  }
  // Down and up get a frame each, so the key is released again before the next press.
  void Press(eng::Key key) {
    h.GetEngine().GetInput().InjectKey(key, true);
    h.Step();
    h.GetEngine().GetInput().InjectKey(key, false);
    h.Step();
  }
  void Focus() { h.Tap(ScreenOf(field->GetComponent<eng::RectTransform>())); }

  eng::Text* text = nullptr;
  eng::Text* placeholder = nullptr;
  eng::InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, AClickFocusesAndTypingGoesIn) {
  Type("ignored");
  EXPECT_EQ(field->GetText(), "");
  Focus();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(h.GetEngine().GetInput().TextInputActive());
  Type("Bo");
  Type("b");
  EXPECT_EQ(field->GetText(), "Bob");
  EXPECT_EQ(text->GetText(), "Bob");
  EXPECT_FALSE(placeholder->Enabled());
  // One entry for each Type call after the focus; the text typed before it left none.
  EXPECT_EQ(changes, (std::vector<std::string>{"Bo", "Bob"}));
}

TEST_F(InputFieldTest, TheLimitCountsUtf16Units) {
  Focus();
  // These are 19 bytes and 13 characters, so a limit counted in either would fail this test.
  Type(
      "Hero\xF0\x9F\x98\x80"
      "Hero\xF0\x9F\x98\x80"
      "abc");  // 4 + 2 + 4 + 2 + 3 = 15 units
  EXPECT_EQ(eng::detail::Utf16Length(field->GetText()), 15);
  Type("d");
  EXPECT_EQ(eng::detail::Utf16Length(field->GetText()), 15);
  // Text set from code is cut to the same limit: 15 of the 18 characters stay.
  field->SetText("0123456789abcdefgh");
  EXPECT_EQ(field->GetText(), "0123456789abcde");
}

TEST_F(InputFieldTest, BackspaceReturnAndEscape) {
  Focus();
  Type("Ann\xC3\xA9");
  Press(eng::Key::Backspace);
  EXPECT_EQ(field->GetText(), "Ann");
  Press(eng::Key::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(h.GetEngine().GetInput().TextInputActive());
  EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
  Focus();
  // Typing goes on after the kept text, giving Annie until Escape drops the addition.
  Type("ie");
  Press(eng::Key::Escape);
  EXPECT_EQ(field->GetText(), "Ann") << "Escape puts back the text it had when focused";
  // Escape reports an end of edit too, with the restored text and not the abandoned one.
  EXPECT_EQ(ends, (std::vector<std::string>{"Ann", "Ann"}));
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
  Focus();
  Type("Zed");
  h.Tap(ScreenOf(eng::FindGameObject("Elsewhere")->GetComponent<eng::RectTransform>()));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Zed"}));
}

TEST_F(InputFieldTest, TypedMarkupShowsAsTyped) {
  Focus();
  Type("<b>x</b>");
  EXPECT_EQ(text->GetText(), "<b>x</b>");
  EXPECT_FALSE(text->RichText());
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
  field->SetInteractable(false);
  Focus();
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
