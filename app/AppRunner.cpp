/*
 * Carries one invocation from its arguments to an exit code. RunFromCommandLine answers help and
 * bad options itself; RunApp then takes one of three paths, the content check, a single render or
 * the game run, each with a local engine that lives until the path returns. In the game run the
 * content and data folders are set before the first scene loads, the screenshot is requested
 * before the first step, and its outcome is read after the engine has quit.
 */
#include "app/AppRunner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <ostream>

#include "app/PlaceholderScene.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentPreview.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/storage/BinaryStorageUtils.h"
#include "sdk/core/SandboxFolders.h"

namespace app {
namespace {

constexpr const char* kFirstSceneName = "LoadingScene";

int ScreenshotOutcome(const eng::RenderSystem& render, const AppOptions& o, std::ostream& out,
                      std::ostream& err) {
  // No screenshot asked for counts as success. After that, a shot that was not taken and a shot
  // that was taken but failed are told apart, and both give exit code 1.
  if (o.screenshot.empty()) return 0;
  const auto& shot = render.LastScreenshot();
  if (!shot) {
    err << "ropefall: no screenshot was taken (the run ended before frame " << o.atFrame.value_or(0)
        << ")\n";
    return 1;
  }
  if (!shot->ok) {
    err << "ropefall: screenshot " << shot->file.string() << " failed: " << shot->error << "\n";
    return 1;
  }
  out << "screenshot: " << shot->file.string() << " (frame " << shot->frame << ", " << shot->width
      << "x" << shot->height << ")\n";
  return 0;
}

// --validate-content: the content check, in an engine of its own.
int ValidateContent(const AppOptions& o, std::ostream& out) {
  eng::RegisterAudioLoaders();
  eng::Engine engine(eng::EngineConfig{});
  // A folder named by --validate-content wins over --content. The dereference relies on RunApp
  // having checked that the option was given.
  const std::filesystem::path dir = o.validateContent->empty() ? o.contentDir : *o.validateContent;
  return eng::ContentValidator::RunCommand(dir, out);
}

// --render: one frame of a prefab or scene, headless (the first, or the one asked).
int RenderContent(const AppOptions& o, std::ostream& out, std::ostream& err) {
  eng::EngineConfig config;
  config.seeded = o.seed.has_value();
  config.seed = o.seed.value_or(0);
  eng::Engine engine(config);
  if (!o.contentDir.empty()) {
    // The asset database and the render system are told the folder separately, so a change of
    // folder has to reach both.
    eng::AssetDatabase::Get().SetContentRoot(o.contentDir);
    engine.Render().SetContentDir(o.contentDir);
  }
  std::string error;
  // Without --at-frame this asks for frame 1. The --frames and --dt options are not read on this
  // path.
  if (!eng::ContentPreview::RenderToPng(o.render, o.screenshot, error, o.atFrame.value_or(1))) {
    err << "ropefall: --render " << o.render << ": " << error << "\n";
    return 1;
  }
  return ScreenshotOutcome(engine.Render(), o, out, err);
}

}  // namespace

int RunApp(const AppOptions& o, std::ostream& out, std::ostream& err) {
  // Checked before an engine is built, and reported with the same exit code as a bad option. A
  // folder given to --validate-content does not pass through this test.
  if (!o.contentDir.empty() && !std::filesystem::is_directory(o.contentDir)) {
    err << "ropefall: content folder '" << o.contentDir.string() << "' does not exist\n";
    return kBadOptionsExit;
  }
  if (o.validateContent) return ValidateContent(o, out);
  if (!o.render.empty()) return RenderContent(o, out, err);

  eng::EngineConfig config;
  config.headless = o.headless;
  // `seeded` tells an explicit --seed 0 apart from no seed, which would both give the value 0.
  config.seeded = o.seed.has_value();
  config.seed = o.seed.value_or(0);
  eng::Engine engine(config);
  if (!o.contentDir.empty()) {
    eng::AssetDatabase::Get().SetContentRoot(o.contentDir);
    engine.Render().SetContentDir(o.contentDir);
  }

  std::string storeError;
  engine.SetStore(eng::OpenPreferenceStore(o.dataDir, &storeError));
  if (!storeError.empty())
    err << "ropefall: preferences will not be kept this run: " << storeError << "\n";
  ropefall::BinaryStorageUtils::SetDataFolder(o.dataDir);
  sdk::SandboxFolders::SetUserDataFolder(o.dataDir);

  // The game opens in its loading scene; a content folder without one shows the placeholder.
  eng::SceneManager& scenes = engine.Scenes();
  eng::AssetDatabase& content = eng::AssetDatabase::Get();  // registers the content's scenes
  if (std::filesystem::exists(content.PathOf(std::string("scenes/") + kFirstSceneName)) &&
      scenes.IsRegistered(kFirstSceneName)) {
    scenes.LoadScene(kFirstSceneName);
  } else {
    RegisterPlaceholderScene(scenes);
    scenes.LoadScene(kPlaceholderSceneName);
  }

  // Asks the render system, not the option, since the run can be headless without the flag. The
  // code below goes by this answer.
  const bool headless = engine.Render().IsHeadless();
  if (headless && !o.headless) err << "ropefall: no display, running headless\n";
  // The parser refuses frame counts below 1, which leaves 0 free to mean no limit.
  const int64_t frames =
      o.frames.value_or(headless ? kDefaultHeadlessFrames : 0);  // 0: until closed
  // With --frames 60 and no --at-frame this asks for frame 60. A window without a frame limit has
  // no known last frame, so frame 1 is taken.
  if (!o.screenshot.empty())
    engine.Render().RequestScreenshot(o.screenshot, o.atFrame.value_or(frames > 0 ? frames : 1));

  int64_t ran = 0;
  double simulated = 0;
  if (headless) {
    while (ran < frames && !engine.QuitRequested()) {
      engine.Step(o.dt);
      simulated += o.dt;
      ++ran;
    }
  } else {
    eng::Platform& platform = engine.GetPlatform();
    // Rounding matters: the float nearest to 1/60 is slightly above it, so the division gives just
    // under 60 and a plain cast would cut it to 59. The parser's upper limit of 1 second keeps the
    // rate at 1 or more.
    platform.SetTargetFrameRate(static_cast<int>(std::lround(1.0 / o.dt)));
    while (!engine.QuitRequested() && (frames == 0 || ran < frames)) {
      // The step uses the time the pacer returns, while o.dt sets just the target rate.
      double dt = platform.Pacer().WaitForNextFrame(platform.Clock());
      engine.Step(static_cast<float>(dt));
      simulated += dt;
      ++ran;
    }
  }
  engine.Quit();

  // std::fixed is set after dt is written, so the default prints as 0.0166667, while 120 such
  // frames print as 2.000.
  if (headless)
    out << "ropefall: ran " << ran << (ran == 1 ? " frame" : " frames") << " headless at dt "
        << std::setprecision(6) << o.dt << " s (" << std::fixed << std::setprecision(3) << simulated
        << " s simulated)\n";
  return ScreenshotOutcome(engine.Render(), o, out, err);
}

int RunFromCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedOptions parsed =
      ParseAppOptions(args, DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  // Errors are tested before help, since a failed parse may have set the help flag as well.
  if (!parsed.Ok()) {
    err << "ropefall: " << parsed.error << "\n";
    return kBadOptionsExit;
  }
  if (parsed.options.help) {
    out << HelpText();
    return 0;
  }
  return RunApp(parsed.options, out, err);
}

}  // namespace app
