/*
 * Checks how layout groups place their children. Each row of the table builds a group under the
 * canvas, the test forces a layout pass, and the resulting rectangles are turned into a string and
 * compared with the expected one. Builders create the children before they add the layout
 * components, and reach them by index. A separate test adds a fitter, which sizes the group from
 * its children.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LinearLayoutGroup.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/RowNames.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;
using eng::Vec2;

// Each child's box as "x,y wxh", from the group's upper-left corner, y down.
std::string Boxes(eng::GameObject* group) {
  const eng::Rect g = group->GetComponent<eng::RectTransform>()->GetRect();
  std::string out;
  for (int i = 0; i < group->ChildCount(); ++i) {
    eng::GameObject* child = group->ChildAt(i);
    // Inactive children leave no entry, but those that ignore layout still do.
    if (!child->ActiveSelf()) continue;
    const auto* rect = child->GetComponent<eng::RectTransform>();
    const eng::Rect r = rect->GetRect();
    const eng::Vec3 p = child->GetTransform()->LocalPosition();
    // A local position plus the child's own rectangle gives its edge in the group's space. There y
    // points up, so the distance down is taken from the group's top. For a group whose left edge
    // is at -200, a child with its pivot at -145 and its rectangle starting at -50 has its edge at
    // -195, giving x 5.
    const int x = static_cast<int>(std::lround(p.x + r.x - g.x));
    const int y = static_cast<int>(std::lround(g.YMax() - (p.y + r.YMax())));
    if (!out.empty()) out += ' ';
    out += std::to_string(x) + "," + std::to_string(y) + " " +
           std::to_string(static_cast<int>(std::lround(r.width))) + "x" +
           std::to_string(static_cast<int>(std::lround(r.height)));
  }
  return out;
}

// The group comes from a function because the table is made before there is a fixture to build it
// in.
struct GroupCase {
  const char* name;
  std::function<eng::GameObject*(CanvasFixture&)> build;
  const char* boxes;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base.
class LayoutGroupTest : public CanvasFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(LayoutGroupTest, PlacesTheChildren) {
  eng::GameObject* group = GetParam().build(*this);
  canvas->ForceUpdate();
  EXPECT_EQ(Boxes(group), GetParam().boxes);
}

// A group of `size` at the centre with children of the given sizes.
eng::GameObject* Group(CanvasFixture& f, Vec2 size, const std::vector<Vec2>& children) {
  eng::GameObject* group = f.Rect("Group", At({0.5f, 0.5f}, {0, 0}, size))->GetGameObject();
  for (size_t i = 0; i < children.size(); ++i)
    f.Rect("C" + std::to_string(i), At({0.5f, 0.5f}, {0, 0}, children[i]), group);
  return group;
}

template <class G>
G* With(eng::GameObject* group) {
  return group->AddComponent<G>();
}

// Minimums default to -1, which callers also pass for other values a case leaves unset.
void Element(eng::GameObject* group, int child, float prefW, float prefH, float flexW, float flexH,
             float minW = -1, float minH = -1) {
  auto* e = group->ChildAt(child)->AddComponent<eng::LayoutElement>();
  e->SetPreferredWidth(prefW);
  e->SetPreferredHeight(prefH);
  e->SetFlexibleWidth(flexW);
  e->SetFlexibleHeight(flexH);
  e->SetMinWidth(minW);
  e->SetMinHeight(minH);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, LayoutGroupTest,
    ::testing::Values(
        GroupCase{"VerticalKeepsSizesWithPaddingAndSpacing",
                  [](CanvasFixture& f) {
                    eng::GameObject* g = Group(f, {400, 400}, {{100, 50}, {200, 50}, {100, 30}});
                    auto* v = With<eng::VerticalLayoutGroup>(g);
                    v->SetSpacing(10);
                    // The first number pads the left and the third the top. Tops follow from
                    // height plus spacing: 20, 20 + 50 + 10 = 80, 80 + 50 + 10 = 140.
                    v->SetPadding({5, 0, 20, 0});
                    return g;
                  },
                  "5,20 100x50 5,80 200x50 5,140 100x30"},
        GroupCase{"VerticalCentred",
                  [](CanvasFixture& f) {
                    eng::GameObject* g = Group(f, {400, 400}, {{100, 50}, {100, 100}});
                    auto* v = With<eng::VerticalLayoutGroup>(g);
                    v->SetSpacing(20);
                    // The column takes 50 + 20 + 100 = 170, so it starts at (400 - 170) / 2 = 115.
                    v->SetChildAlignment(eng::TextAnchor::MiddleCenter);
                    return g;
                  },
                  "150,115 100x50 150,185 100x100"},
        GroupCase{"HorizontalSharesTheSurplusByFlexibleWidth",
                  [](CanvasFixture& f) {
                    eng::GameObject* g = Group(f, {600, 100}, {{10, 10}, {10, 10}});
                    auto* hg = With<eng::HorizontalLayoutGroup>(g);
                    hg->SetChildControlWidth(true);
                    hg->SetChildControlHeight(true);
                    // Preferred widths use 300 of the 600, and the spare 300 goes to the first
                    // child, which alone has flexible width. Only the second has flexible height,
                    // so it fills 100 while the first stays at 40.
                    Element(g, 0, 100, 40, 1, -1);
                    Element(g, 1, 200, 80, 0, 1);
                    return g;
                  },
                  "0,0 400x40 400,0 200x100"},
        GroupCase{"HorizontalShrinksTowardMinimum",
                  [](CanvasFixture& f) {
                    eng::GameObject* g = Group(f, {240, 100}, {{10, 10}, {10, 10}, {10, 10}});
                    auto* hg = With<eng::HorizontalLayoutGroup>(g);
                    hg->SetChildControlWidth(true);
                    // The row prefers 300 and can shrink to 150. The 240 it gets lies 60% of the
                    // way up, so each child is 50 + 0.6 * 50 = 80 wide.
                    for (int i = 0; i < 3; ++i) Element(g, i, 100, -1, -1, -1, 50);
                    return g;
                  },
                  "0,0 80x10 80,0 80x10 160,0 80x10"},
        GroupCase{"ForceExpandSpreadsKeptSizes",
                  [](CanvasFixture& f) {
                    eng::GameObject* g = Group(f, {600, 100}, {{100, 20}, {100, 20}, {100, 20}});
                    // Each child gets a slot of 600 / 3 = 200 but keeps its own width of 100,
                    // which the group does not control.
                    With<eng::HorizontalLayoutGroup>(g)->SetChildForceExpandWidth(true);
                    return g;
                  },
                  "0,0 100x20 200,0 100x20 400,0 100x20"},
        GroupCase{"IgnoredAndInactiveChildrenAreLeftOut",
                  [](CanvasFixture& f) {
                    eng::GameObject* g = Group(f, {400, 400}, {{100, 50}, {100, 50}, {100, 50}});
                    With<eng::VerticalLayoutGroup>(g);
                    // The ignored child stays centred at (400 - 100) / 2 = 150 and (400 - 50) / 2
                    // = 175 and takes no room, so the third child starts at 0,0.
                    g->ChildAt(0)->AddComponent<eng::LayoutElement>()->SetIgnoreLayout(true);
                    g->ChildAt(1)->SetActive(false);
                    return g;
                  },
                  "150,175 100x50 0,0 100x50"},
        GroupCase{
            "GridFillsRowsAsWideAsFit",
            [](CanvasFixture& f) {
              eng::GameObject* g = Group(f, {350, 400}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
              auto* grid = With<eng::GridLayoutGroup>(g);
              // Three cells of 100 and two gaps make 320; a fourth would need 430 of the 350, so
              // the fourth child wraps.
              grid->SetSpacing({10, 10});
              return g;
            },
            "0,0 100x100 110,0 100x100 220,0 100x100 0,110 100x100 110,110 100x100"},
        GroupCase{"GridWithTwoColumnsCentred",
                  [](CanvasFixture& f) {
                    eng::GameObject* g = Group(f, {400, 400}, {{1, 1}, {1, 1}, {1, 1}});
                    auto* grid = With<eng::GridLayoutGroup>(g);
                    grid->SetConstraint(eng::GridConstraint::FixedColumnCount);
                    // Without this, four columns would fit in 400 and the children would share one
                    // row. Two columns leave 100 on either side.
                    grid->SetConstraintCount(2);
                    grid->SetChildAlignment(eng::TextAnchor::UpperCenter);
                    return g;
                  },
                  "100,0 100x100 200,0 100x100 100,100 100x100"}),
    test::RowName());

TEST_F(CanvasFixture, AFitterSizesAGroupToItsChildren) {
  eng::GameObject* list = Group(*this, {500, 100}, {{100, 50}, {100, 70}, {100, 30}});
  auto* v = list->AddComponent<eng::VerticalLayoutGroup>();
  v->SetSpacing(10);
  v->SetPadding({0, 0, 5, 5});
  auto* fitter = list->AddComponent<eng::ContentSizeFitter>();
  fitter->SetVerticalFit(eng::FitMode::PreferredSize);
  canvas->ForceUpdate();
  EXPECT_EQ(list->GetComponent<eng::RectTransform>()->Size(),
            (Vec2{500, 5 + 50 + 10 + 70 + 10 + 30 + 5}));
  EXPECT_EQ(Boxes(list), "0,5 100x50 0,65 100x70 0,145 100x30");
  // A child that grows grows the list in the same frame.
  list->ChildAt(0)->GetComponent<eng::RectTransform>()->SetSizeDelta({100, 150});
  canvas->ForceUpdate();
  // The first child is 100 taller, so 180 becomes 280.
  EXPECT_FLOAT_EQ(list->GetComponent<eng::RectTransform>()->Size().y, 280);
}

}  // namespace
