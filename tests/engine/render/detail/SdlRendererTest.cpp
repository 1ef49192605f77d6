#include "engine/render/detail/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderer.h"
#include "tests/support/RowNames.h"

namespace {

struct UploadCase {
  std::string name;
  int width, height;
};

class TextureUploadTest : public ::testing::TestWithParam<UploadCase> {};

// Textures are packed for the back end in runs of pixels with the rest one by one: every size,
// whole runs or not, must come back as the pixels given.
TEST_P(TextureUploadTest, DrawsBackThePixelsGiven) {
  const UploadCase& c = GetParam();
  std::string error;
  std::unique_ptr<eng::HeadlessRenderer> renderer = eng::HeadlessRenderer::Create(64, 16, &error);
  ASSERT_NE(renderer, nullptr) << error;
  std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(i * 7);
    rgba[i + 1] = static_cast<uint8_t>(i * 13 + 5);
    rgba[i + 2] = static_cast<uint8_t>(i * 29 + 11);
    rgba[i + 3] = 255;  // opaque, so drawing over the clear colour keeps it exactly
  }
  const eng::TextureId texture = renderer->CreateTexture(c.width, c.height, rgba.data());
  ASSERT_NE(texture, eng::kNoTexture);
  renderer->BeginFrame(eng::Color::Clear());
  eng::QuadDraw quad;
  quad.texture = texture;
  quad.dest = {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
  renderer->DrawQuad(quad);
  std::vector<uint8_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadPixels(shot, w, h));
  size_t wrong = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      for (int k = 0; k < 4; ++k)
        wrong += shot[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4 + k] !=
                 rgba[(static_cast<size_t>(y) * static_cast<size_t>(c.width) + x) * 4 + k];
  EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TextureUploadTest,
    ::testing::Values(UploadCase{"OnePixel", 1, 1}, UploadCase{"LessThanARun", 5, 3},
                      UploadCase{"OneRun", 16, 1}, UploadCase{"ARunAndOne", 17, 1},
                      UploadCase{"RunsAcrossRows", 21, 9}, UploadCase{"Wide", 64, 16}),
    test::RowName());

}  // namespace
