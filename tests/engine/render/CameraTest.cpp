/*
 * Checks the mapping between world, screen and viewport coordinates, and which camera counts as
 * the main one. A table drives CameraView directly, each row run in both directions so the inverse
 * is covered too. The later tests go through the Camera component, which takes its position from a
 * transform and its pixel size from the harness's engine. World and viewport y point up while
 * screen y points down, hence the sign changes in the expected values.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::Camera;
using eng::CameraView;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

::testing::AssertionResult Near(Vec2 a, Vec2 b, float eps = 1e-3f) {
  // Strict comparisons on the absolute difference also make a NaN coordinate fail.
  if (std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

struct ViewCase {
  const char* name;
  CameraView view;
  Vec2 world;
  Vec2 screen;  // expected
};

class CameraViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraViewTest, WorldToScreenAndBack) {
  const ViewCase& c = GetParam();
  EXPECT_TRUE(Near(c.view.WorldToScreen(c.world), c.screen));
  EXPECT_TRUE(Near(c.view.ScreenToWorld(c.screen), c.world));
  // Viewport coordinates describe the same point.
  Vec2 viewport = c.view.WorldToViewport(c.world);
  // Viewport coordinates run from 0 to 1 with y up, so the top left pixel (0, 0) is viewport (0,
  // 1).
  EXPECT_TRUE(Near(viewport,
                   {c.screen.x / static_cast<float>(c.view.pixelWidth),
                    1 - c.screen.y / static_cast<float>(c.view.pixelHeight)},
                   1e-5f));
  EXPECT_TRUE(Near(c.view.ViewportToWorld(viewport), c.world));
}

CameraView View(Vec2 position, float rotation, float size, int w = 540, int h = 960) {
  CameraView v;
  v.position = position;
  v.rotation = rotation;
  v.orthographicSize = size;
  v.pixelWidth = w;
  v.pixelHeight = h;
  return v;
}

// Pixels per unit is the pixel height over twice the size. Size 2.4 on 960 pixels gives 200, so
// world (1, 1) lands at 270 + 200 and 480 - 200; size 5 on 1920 gives 192.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraViewTest,
    ::testing::Values(ViewCase{"CentreOfTheScreen", View({0, 0}, 0, 5), {0, 0}, {270, 480}},
                      // Size 4.8 on 960 pixels is 100 pixels per unit; world y up is screen y down.
                      ViewCase{"OneUnitRight", View({0, 0}, 0, 4.8f), {1, 0}, {370, 480}},
                      ViewCase{"OneUnitUp", View({0, 0}, 0, 4.8f), {0, 1}, {270, 380}},
                      ViewCase{"TopLeftCorner", View({0, 0}, 0, 4.8f), {-2.7f, 4.8f}, {0, 0}},
                      ViewCase{
                          "BottomRightCorner", View({0, 0}, 0, 4.8f), {2.7f, -4.8f}, {540, 960}},
                      ViewCase{"MovedCamera", View({2, 3}, 0, 4.8f), {2.5f, 3}, {320, 480}},
                      ViewCase{"SmallerSizeZoomsIn", View({0, 0}, 0, 2.4f), {1, 1}, {470, 280}},
                      // A camera turned a quarter left sees the world turned a quarter right.
                      ViewCase{"RotatedCamera", View({0, 0}, 90, 4.8f), {1, 0}, {270, 580}},
                      ViewCase{"RotatedAndMoved", View({1, 1}, 180, 4.8f), {2, 1}, {170, 480}},
                      ViewCase{"OtherFrameSize",
                               View({0, 0}, 0, 5, 1080, 1920),
                               {1, -1},
                               {1080.0f / 2 + 192, 960 + 192}}),
    test::RowName());

// The size is half the visible height: 4.8 gives 9.6 units, and the width is 9.6 * 540 / 960 =
// 5.4. The rectangle's x and y are its lowest corner, half of each extent away from the camera.
TEST(CameraViewTest, VisibleBoundsFollowSizeAndAspect) {
  CameraView v = View({1, 2}, 0, 4.8f);
  eng::Rect b = v.VisibleBounds();
  EXPECT_NEAR(b.x, 1 - 2.7f, 1e-4f);
  EXPECT_NEAR(b.y, 2 - 4.8f, 1e-4f);
  EXPECT_NEAR(b.width, 5.4f, 1e-4f);
  EXPECT_NEAR(b.height, 9.6f, 1e-4f);
  EXPECT_NEAR(v.PixelsPerUnit(), 100, 1e-4f);
}

TEST(CameraTest, ComponentMapsThroughItsTransformAndTheFrame) {
  test::Harness h;
  auto* go = GameObject::Create("Cam");
  go->GetTransform()->SetPosition({1, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(4.8f);
  EXPECT_EQ(cam->PixelWidth(), 540);
  EXPECT_EQ(cam->PixelHeight(), 960);
  // Relative to the camera the point is (1, 1), so at 100 pixels per unit it lands at 270 + 100
  // and 480 - 100. The z is the distance from the camera: 0 - (-10) = 10.
  Vec3 s = cam->WorldToScreenPoint({2, 1, 0});
  EXPECT_TRUE(Near(s.XY(), {370, 380}));
  EXPECT_FLOAT_EQ(s.z, 10);  // in front of the camera
  // The z passed in is again a distance from the camera, so 10 in front of z -10 comes back to
  // world z 0.
  Vec3 w = cam->ScreenToWorldPoint({370, 380, 10});
  EXPECT_TRUE(Near(w.XY(), {2, 1}));
  EXPECT_FLOAT_EQ(w.z, 0);
  EXPECT_TRUE(Near(cam->ViewportToWorldPoint({0.5f, 0.5f, 0}).XY(), {1, 0}));
  // Viewport (1, 1) is the top right corner: half the width, 2.7, right of the camera at x 1, and
  // 4.8 up.
  EXPECT_TRUE(Near(cam->ViewportToWorldPoint({1, 1, 0}).XY(), {3.7f, 4.8f}));
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({1, 0, 0}).XY(), {0.5f, 0.5f}));
}

TEST(CameraMainTest, PrefersTheTaggedCameraAndSkipsDisabledOnes) {
  test::Harness h;
  EXPECT_EQ(Camera::Main(), nullptr);

  // An untagged camera serves as the main one as long as no usable tagged camera exists.
  auto* first = GameObject::Create("First")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), first);

  auto* taggedObject = GameObject::Create("Tagged");
  taggedObject->SetTag(Camera::kMainCameraTag);
  auto* tagged = taggedObject->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), tagged);

  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first);
  tagged->SetEnabled(true);
  // The component is enabled again here, so this checks that an inactive object alone rules its
  // camera out.
  taggedObject->SetActive(false);
  EXPECT_EQ(Camera::Main(), first);

  first->GetGameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  taggedObject->SetActive(true);
  EXPECT_EQ(Camera::Main(), tagged);

  // The first camera is still inactive, so there is no fallback to hide a destroyed camera being
  // returned.
  eng::Destroy(taggedObject);
  EXPECT_EQ(Camera::Main(), nullptr);  // missing at once, before the frame ends
  h.Step();
  EXPECT_EQ(Camera::Main(), nullptr);
  first->GetGameObject()->SetActive(true);
  EXPECT_EQ(Camera::Main(), first);
}

}  // namespace
