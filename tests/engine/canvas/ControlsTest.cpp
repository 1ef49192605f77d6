/*
 * Drives toggles, sliders and buttons with injected pointers and with setter calls, then reads the
 * state and graphics that result. Pointer tests step the engine before the first press, and again
 * after each separate press, move or release so that it has been handled when the result is read.
 * Values set in code are read back without a step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/render/Sprite.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/RowNames.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;
using canvastest::Fill;
using eng::Vec2;

class ControlsFixture : public CanvasFixture {
 public:
  // The event system has to exist before a test injects pointers.
  ControlsFixture() { Events(); }

  // Makes a toggle that starts off, with a separate image as its check mark. A null group leaves
  // it on its own.
  eng::Toggle* AddToggle(const std::string& name, Vec2 at, eng::ToggleGroup* group) {
    eng::GameObject* go = Rect(name, At({0.5f, 0.5f}, at, {200, 100}))->GetGameObject();
    go->AddComponent<eng::Image>();
    auto* check = Rect(name + "Check", Fill(10), go)->GetGameObject()->AddComponent<eng::Image>();
    auto* toggle = go->AddComponent<eng::Toggle>();
    toggle->SetGraphic(check);
    toggle->SetGroup(group);
    return toggle;
  }
};

// One row: the taps to make on three grouped toggles and the outcome to expect.
struct GroupCase {
  const char* name;
  bool allowSwitchOff;
  std::vector<int> clicks;  // which toggle is tapped, in turn
  const char* states;       // each toggle, '1' on
  // A tap that moves the choice counts twice, for the toggle going on and the one going off: taps
  // on 0, 1, 2 give 1 + 2 + 2 = 5.
  int changes;              // value-changed calls in all
};

class ToggleGroupTest : public ControlsFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(ToggleGroupTest, KeepsAtMostOneOn) {
  const GroupCase& c = GetParam();
  auto* group = root->AddComponent<eng::ToggleGroup>();
  group->SetAllowSwitchOff(c.allowSwitchOff);
  std::vector<eng::Toggle*> toggles;
  int changes = 0;
  for (int i = 0; i < 3; ++i) {
    // The centres are 300 units apart and the toggles 200 wide, so a tap on one centre cannot land
    // on a neighbour.
    toggles.push_back(AddToggle("T" + std::to_string(i), {-300.0f + 300 * i, 0}, group));
    toggles.back()->OnValueChanged().AddListener([&changes](bool) { ++changes; });
  }
  h.Step();
  for (int i : c.clicks)
    h.Tap(ScreenOf(toggles[static_cast<size_t>(i)]->GetComponent<eng::RectTransform>()));
  std::string states;
  for (eng::Toggle* t : toggles) {
    states += t->IsOn() ? '1' : '0';
    EXPECT_EQ(t->GetGraphic()->Enabled(), t->IsOn()) << "the check mark shows the state";
  }
  EXPECT_EQ(states, c.states);
  EXPECT_EQ(changes, c.changes);
  EXPECT_EQ(group->AnyTogglesOn(), std::string(c.states).find('1') != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ToggleGroupTest,
    ::testing::Values(GroupCase{"NoneAtFirst", false, {}, "000", 0},
                      GroupCase{"ClickOne", false, {1}, "010", 1},
                      GroupCase{"ClickTheOneOnAgainKeepsIt", false, {1, 1}, "010", 1},
                      GroupCase{"ClickAnotherMovesIt", false, {0, 2}, "001", 3},
                      GroupCase{"SwitchOffWhenAllowed", true, {1, 1}, "000", 2},
                      GroupCase{"AllowedStillOneAtATime", true, {0, 1, 2}, "001", 5}),
    test::RowName());

TEST_F(ControlsFixture, AToggleTurnedOnInCodeTurnsTheOthersOff) {
  auto* group = root->AddComponent<eng::ToggleGroup>();
  eng::Toggle* a = AddToggle("A", {-300, 0}, group);
  eng::Toggle* b = AddToggle("B", {300, 0}, group);
  a->SetIsOn(true);
  // The group must switch a off here, without any tap.
  b->SetIsOn(true);
  EXPECT_FALSE(a->IsOn());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<eng::Toggle*>{b}));
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
  // Without a group a toggle simply flips.
  eng::Toggle* alone = AddToggle("Alone", {0, 400}, nullptr);
  h.Step();
  // From off, three taps go on, off, on.
  h.Tap(ScreenOf(alone->GetComponent<eng::RectTransform>()));
  h.Tap(ScreenOf(alone->GetComponent<eng::RectTransform>()));
  h.Tap(ScreenOf(alone->GetComponent<eng::RectTransform>()));
  EXPECT_TRUE(alone->IsOn());
}

// A centred slider from 0 to 10, 800 units wide. On screen it spans 400 pixels, from x = 70 to
// 470, and Along maps onto that span: 0.75 gives x = 370.
class SliderTest : public ControlsFixture {
 public:
  SliderTest() {
    eng::GameObject* go = Rect("Slider", At({0.5f, 0.5f}, {0, 0}, {800, 80}))->GetGameObject();
    go->AddComponent<eng::Image>();
    fill = Rect("Fill", Fill(), go);
    fill->GetGameObject()->AddComponent<eng::Image>();
    handle = Rect("Handle", At({0, 0.5f}, {0, 0}, {40, 80}), go);
    slider = go->AddComponent<eng::Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    // Added after the range is set, so `seen` records what the test itself does.
    slider->OnValueChanged().AddListener([this](float v) { seen.push_back(v); });
  }
  // The screen point `t` of the way along the slider.
  Vec2 Along(float t) { return {270 - 200 + 400 * t, 480}; }

  eng::RectTransform* fill = nullptr;
  eng::RectTransform* handle = nullptr;
  eng::Slider* slider = nullptr;
  std::vector<float> seen;
};

TEST_F(SliderTest, ValuesAreClampedAndShownByTheFillAndTheHandle) {
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
  // The value is shown by moving anchors: 2.5 of 10 puts the fill's right edge and the handle a
  // quarter of the way along.
  EXPECT_EQ(fill->AnchorMax(), (Vec2{0.25f, 1}));
  EXPECT_EQ(handle->AnchorMin(), (Vec2{0.25f, 0}));
  slider->SetValue(40);
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  slider->SetWholeNumbers(true);
  slider->SetValue(6.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 7);
  // Listeners get the value after clamping and rounding: 40 arrives as 10, -3 as 0, 6.6 as 7.
  // Turning on whole numbers while the value is 0 adds no call.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 0, 7}));
  slider->SetValueWithoutNotify(3);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(SliderTest, AFilledImageShowsTheValueAsItsFillAmount) {
  auto* image = fill->GetComponent<eng::Image>();
  // For a filled image the slider sets the fill amount: 4 / 10 = 0.4.
  image->SetType(eng::ImageType::Filled);
  image->SetFillMethod(eng::FillMethod::Horizontal);
  slider->SetValue(4);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
  h.Step();
  h.PointerDown(Along(0.75f));
  h.Step();
  EXPECT_NEAR(slider->Value(), 7.5f, 0.05f);
  h.PointerMove(Along(0.2f));
  h.Step();
  EXPECT_NEAR(slider->Value(), 2, 0.05f);
  // This is x = 670, past the slider's end at 470 and off the 540-pixel screen. The drag still
  // counts, and the value stops at 10.
  h.PointerMove(Along(1.5f));
  h.Step();
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  h.PointerUp(Along(1.5f));
  h.Step();
}

TEST_F(SliderTest, ANonInteractiveSliderOnlyShows) {
  slider->SetInteractable(false);
  // Non-interactive blocks the pointer, not the code: SetValue still works, and the tap at 0.9
  // leaves the value at 1.
  slider->SetValue(1);
  h.Step();
  h.Tap(Along(0.9f));
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_EQ(slider->CurrentState(), eng::Selectable::State::Disabled);
}

TEST_F(ControlsFixture, ButtonsTintTheirGraphicByState) {
  eng::GameObject* go = Rect("Button", At({0.5f, 0.5f}, {0, 0}, {300, 100}))->GetGameObject();
  auto* image = go->AddComponent<eng::Image>();
  image->SetColor({1, 0, 0, 1});
  auto* button = go->AddComponent<eng::Button>();
  eng::ColorBlock colors;
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  // Without a fade the tint is complete after a single step.
  colors.fadeDuration = 0;
  button->SetColors(colors);
  h.Step();
  const Vec2 at = ScreenOf(go->GetComponent<eng::RectTransform>());
  h.PointerDown(at);
  h.Step();
  EXPECT_EQ(image->TransitionTint(), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(image->GetColor(), (eng::Color{1, 0, 0, 1})) << "the tint leaves the colour alone";
  h.PointerUp(at);
  h.Step();
  // Released: the pointer is gone, so the button shows selected.
  EXPECT_EQ(image->TransitionTint(), colors.selectedColor);
  // A group on the button's own object disables it too, though the button's own setting is not
  // touched.
  go->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
  h.Step();
  EXPECT_EQ(image->TransitionTint(), colors.disabledColor);
}

TEST_F(ControlsFixture, ButtonsCanSwapSpritesByState) {
  eng::GameObject* go = Rect("Button", At({0.5f, 0.5f}, {0, 0}, {300, 100}))->GetGameObject();
  auto* image = go->AddComponent<eng::Image>();
  image->SetSprite("placeholder/peg");
  auto* button = go->AddComponent<eng::Button>();
  button->SetTransition(eng::SelectionTransition::SpriteSwap);
  eng::SpriteState sprites;
  sprites.pressedSprite = "placeholder/star";
  sprites.disabledSprite = "placeholder/anchor";
  button->SetSprites(sprites);
  h.Step();
  const Vec2 at = ScreenOf(go->GetComponent<eng::RectTransform>());
  h.PointerDown(at);
  h.Step();
  // The swap shows in the active sprite and leaves the assigned id alone. After release that id
  // shows again, as no sprite is set here for the selected state.
  EXPECT_EQ(image->ActiveSprite()->Id(), "placeholder/star");
  EXPECT_EQ(image->SpriteId(), "placeholder/peg");
  h.PointerUp(at);
  h.Step();
  EXPECT_EQ(image->ActiveSprite()->Id(), "placeholder/peg");
  // The setter swaps the sprite at once, with no step in between.
  button->SetInteractable(false);
  EXPECT_EQ(image->ActiveSprite()->Id(), "placeholder/anchor");
}

}  // namespace
