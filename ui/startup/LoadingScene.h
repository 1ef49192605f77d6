#pragma once
// The loading scene's one component. It downloads the content packs the game needs (a bar of
// the real download fraction), starts loading the configuration data, runs a simulated bar to
// `percentFakeLoad` with the status "Loading assets...N%", loads the main scene in place of the
// loading scene while the bar follows the load to the end, then (its object having survived the
// change) hides the hero picture, fades out over the main scene and destroys itself, asks for
// the app-open ad and raises the launch counter.
//
// Start-up never waits forever: a download that fails or makes no progress for
// `downloadStallSeconds` of unscaled time is logged and start-up goes on with what is cached. The
// main scene is loaded only once the data assets are, so its objects find them when they wake.
// The bar never moves back while the scene loads: the simulated run may end a frame's step past
// `percentFakeLoad`, and the load's share starts there.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace eng {
class ContentPacks;
}

namespace ropefall {

class LoadingScene : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> txtLoadStatus;
  eng::Ref<eng::Image> imProgress;
  bool clearCache = false;
  std::string sceneGame = "MainScene";
  std::vector<std::string> preloadingKeys;
  std::string startUpScreen;
  float fakeLoadTime1 = 2;
  float percentFakeLoad = 0.7f;
  eng::Ref<eng::GameObject> heroViewObj;
  float downloadStallSeconds = 15;

  LoadingScene();
  // A clone runs nothing.
  LoadingScene(const LoadingScene& other);
  ~LoadingScene() override;

  // Where the start-up is: downloading, the short wait before the data loads, the simulated bar,
  // the scene load, the fade.
  enum class Phase { Waiting, Downloading, Preparing, Simulating, LoadingScene, Fading };
  Phase CurrentPhase() const { return _phase; }
  float Progress() const;
  // The packs it downloads through (tests point them at their own folders before Start).
  eng::ContentPacks& Packs();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<LoadingScene>& t);

 private:
  void DownloadBundles();
  void DownloadNext(size_t index);
  void Downloaded();
  void AbandonDownload(const std::string& why);
  void GotoMainScene();
  eng::Routine IEGotoMainScene();
  void LoadScene();
  eng::Routine IELoadScene();
  void SetProgressIm(float i);
  void SetProgressJoinScene(float progress);
  void Progressed() { _lastProgressAt = -1; }

  std::unique_ptr<eng::ContentPacks> _packs;
  Phase _phase = Phase::Waiting;
  uint64_t _downloadRun = 0;  // raised to drop the callbacks of an abandoned download
  int64_t _totalBytes = 0;
  float _downloadedKb = 0;
  double _lastProgressAt = -1;  // unscaled time of the last sign of progress; -1: take it now
  eng::RoutineHandle _coroutine;
  eng::Tween _barTween;
};

}  // namespace ropefall
