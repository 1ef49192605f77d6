#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

TEST(ClipboardTest, HeadlessKeepsTextInMemory) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  Clipboard clipboard;
  EXPECT_EQ(clipboard.GetText(), "");
  clipboard.SetText("invite code 🎁 X7Q");
  EXPECT_EQ(clipboard.GetText(), "invite code 🎁 X7Q");
  clipboard.SetText("");
  EXPECT_EQ(clipboard.GetText(), "");
}

TEST(ClipboardTest, RoundTripsWithSdlVideoUp) {
  // Whether or not the dummy driver has a clipboard, text set is text read back.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  {
    Clipboard clipboard;
    clipboard.SetText("copied");
    EXPECT_EQ(clipboard.GetText(), "copied");
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace eng
