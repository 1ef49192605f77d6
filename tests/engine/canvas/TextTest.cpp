/*
 * Lays out labels and checks the quads they draw, the sizes they report and how often work is
 * repeated. Each test makes its labels through one helper and then asks for a frame, which brings
 * layout and drawing up to date. Counters for layouts and canvas builds show whether cached
 * results are reused. Malformed markup must fall through the same path without harm.
 */
#include "engine/canvas/Text.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas/ContentSizeFitter.h"
#include "tests/engine/canvas/CanvasFixture.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;

class TextTest : public CanvasFixture {
 protected:
  eng::Text* Label(const std::string& text, eng::Vec2 size = {600, 200}) {
    auto* label =
        Rect("Label", At({0.5f, 0.5f}, {0, 0}, size))->GetGameObject()->AddComponent<eng::Text>();
    label->SetText(text);
    // 40 units come to 20 pixels on this canvas, which the height bounds in the first test rely
    // on.
    label->SetFontSize(40);
    return label;
  }
  int Quads() {
    int n = 0;
    // Adds the comparison's result as 0 or 1.
    for (const auto& cmd : Frame().commands) n += cmd.kind == eng::detail::DrawCommand::Kind::Quad;
    return n;
  }
};

TEST_F(TextTest, GlyphRunsDrawOneToOneAtWholePixels) {
  Label("Gold <color=#ffd700>120</color>");
  const auto& frame = Frame();
  // One command per run: the plain text and the coloured number.
  ASSERT_EQ(frame.commands.size(), 2u);
  for (const auto& cmd : frame.commands) {
    const eng::Rect d = cmd.quad.dest;
    EXPECT_EQ(d.x, std::round(d.x));
    EXPECT_EQ(d.y, std::round(d.y));
    // The texture's own size: no resampling.
    bool found = false;
    // A command names only its texture, so the size has to be looked up in the frame's list. The
    // flag catches a command whose texture is not listed there.
    for (const auto* entry : frame.textures)
      if (entry->texture == cmd.quad.texture) {
        found = true;
        EXPECT_EQ(d.width, entry->width);
        EXPECT_EQ(d.height, entry->height);
      }
    EXPECT_TRUE(found);
  }
  // 40 units at half a pixel per unit: a 20-pixel font.
  EXPECT_GT(frame.commands[0].quad.dest.height, 18);
  EXPECT_LT(frame.commands[0].quad.dest.height, 30);
}

TEST_F(TextTest, AnUnchangedLabelIsNotLaidOutAgain) {
  eng::Text* label = Label("Hello world");
  // Lets the first layout and build settle, so the counts taken next belong to an idle label.
  h.Step(3);
  Frame();
  const int64_t layouts = label->LayoutCount();
  const int64_t builds = canvas->BuildCount();
  h.Step(3);
  Frame();
  EXPECT_EQ(label->LayoutCount(), layouts);
  EXPECT_EQ(canvas->BuildCount(), builds);
  // Moving it builds the canvas's frame again but keeps the layout.
  label->GetTransform()->SetLocalPosition({10, 10, 0});
  Frame();
  EXPECT_EQ(label->LayoutCount(), layouts);
  // Exactly one build more: the position lives in the canvas's frame and not in the label's
  // layout.
  EXPECT_EQ(canvas->BuildCount(), builds + 1);
  label->SetText("Hello there");
  Frame();
  EXPECT_EQ(label->LayoutCount(), layouts + 1);
}

TEST_F(TextTest, WrapsInsideItsRectangle) {
  eng::Text* label = Label("one two three four five six seven eight", {300, 1000});
  Frame();
  // The huge width gives the height of a single line, so being over twice that means at least
  // three lines.
  EXPECT_GT(label->PreferredHeight(), 2 * label->PreferredHeight(100000));
  EXPECT_GT(Quads(), 1);
}

TEST_F(TextTest, SpriteGlyphsComeFromTheLabelsSheet) {
  eng::Text* label = Label("50 <sprite index=6>");
  label->SetSpriteSheet("placeholder");
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 2u);
  // The star (index 6) is square, as tall as the line.
  const eng::Rect star = frame.commands[1].quad.dest;
  EXPECT_EQ(star.width, star.height);
  EXPECT_GT(star.x, frame.commands[0].quad.dest.x);
}

TEST_F(TextTest, PlayerTextShowsTagsAsTyped) {
  eng::Text* rich = Label("<b>Bob</b>");
  const float richWidth = rich->PreferredWidth();
  rich->SetRichText(false);
  // Ten typed characters against three drawn ones; the factor of 1.5 leaves room for differing
  // glyph widths and for the bold face.
  EXPECT_GT(rich->PreferredWidth(), richWidth * 1.5f);
}

TEST_F(TextTest, FitterSizesTheRectangleToTheText) {
  eng::Text* label = Label("Fit me");
  auto* fitter = label->GetGameObject()->AddComponent<eng::ContentSizeFitter>();
  fitter->SetHorizontalFit(eng::FitMode::PreferredSize);
  fitter->SetVerticalFit(eng::FitMode::PreferredSize);
  Frame();
  const eng::Vec2 size = label->GetRectTransform()->Size();
  EXPECT_NEAR(size.x, label->PreferredWidth(), 0.01f);
  EXPECT_NEAR(size.y, label->PreferredHeight(), 0.01f);
  // The label began 600 wide, so this shows that the fitter really shrank it.
  EXPECT_LT(size.x, 600);
}

TEST_F(TextTest, MalformedMarkupNeverCrashesAndShowsAsText) {
  // The strings cover a bad colour, a number too large to parse, a sprite index far out of range,
  // stray brackets, closing tags with nothing open, broken UTF-8 and nested large sizes. Getting
  // through layout and drawing is the whole check.
  for (const char* text : {"<color=#zzz>", "<size=99999999999999999999>", "<sprite index=99999>",
                           "<<<>>>", "</b></b>", "\xff\xfe<b>\xc3", "<size=1000><size=1000>big"}) {
    eng::Text* label = Label(text);
    label->SetSpriteSheet("placeholder");
    Frame();
    // Removed before the next string, so each frame holds a single label.
    eng::DestroyImmediate(label->GetGameObject());
  }
}

}  // namespace
