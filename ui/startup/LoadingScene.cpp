/*
 * Drives start-up as a chain of phases from the content download to the fade over the main scene.
 * Start launches the download, whose callbacks go from pack to pack; success, failure and stall
 * all meet in GotoMainScene, which starts the first routine, and that one ends by starting the
 * routine that loads the scene. _phase and _downloadRun decide which callbacks still count. Awake
 * must first take the root out of the loading scene's lifetime, since the last routine runs on
 * this object while that scene is replaced.
 */
#include "ui/startup/LoadingScene.h"

#include <algorithm>
#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/content/packs/ContentPacks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/content/DataAssetHolder.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/format/FormatUtils.h"
#include "foundation/storage/BinaryStorageUtils.h"
#include "services/ads/AdsRules.h"
#include "ui/screens/ScreenData.h"
#include "ui/screens/UIView.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Loading";
}

// Defined here because the header only forward-declares ContentPacks, and the unique_ptr member
// needs the complete type to delete it.
LoadingScene::LoadingScene() = default;

// Copies the settings only; packs, phase, run number and tween start fresh. A new setting must be
// added to this list by hand, or clones lose it.
LoadingScene::LoadingScene(const LoadingScene& other)
    : eng::Behaviour(other),
      txtLoadStatus(other.txtLoadStatus),
      imProgress(other.imProgress),
      clearCache(other.clearCache),
      sceneGame(other.sceneGame),
      preloadingKeys(other.preloadingKeys),
      startUpScreen(other.startUpScreen),
      fakeLoadTime1(other.fakeLoadTime1),
      percentFakeLoad(other.percentFakeLoad),
      heroViewObj(other.heroViewObj),
      downloadStallSeconds(other.downloadStallSeconds) {}

LoadingScene::~LoadingScene() = default;

eng::ContentPacks& LoadingScene::Packs() {
  if (!_packs) {
    eng::ContentPacksConfig config;
    config.dataDir = BinaryStorageUtils::DataFolder();
    _packs = std::make_unique<eng::ContentPacks>(config);
  }
  return *_packs;
}

float LoadingScene::Progress() const {
  const eng::Image* bar = imProgress.Get();
  return bar ? bar->FillAmount() : 0;
}

void LoadingScene::Awake() {
  // The topmost object is the one kept, because this component may sit below the root.
  eng::GameObject* go = GetGameObject();
  while (go->ParentObject()) go = go->ParentObject();
  eng::DontDestroyOnLoad(go);
}

void LoadingScene::Start() { DownloadBundles(); }

void LoadingScene::OnDestroy() {
  // The packs belong to the engine that runs now; they go before it.
  ++_downloadRun;
  _packs.reset();
}

void LoadingScene::Update() {
  if (_phase != Phase::Downloading) return;
  const double now = eng::Time::UnscaledTime();
  // The clock starts at the first Update after a sign of progress, not at the sign itself: with a
  // limit of 15 s and a first reading at 4.0, the download is given up at 19.0.
  if (_lastProgressAt < 0) _lastProgressAt = now;
  if (now - _lastProgressAt >= downloadStallSeconds)
    AbandonDownload("no progress for " + FormatUtils::DefaultFloat(downloadStallSeconds) + " s");
}

void LoadingScene::AbandonDownload(const std::string& why) {
  eng::Log::Warning(kTag, "the content download is given up (" + why +
                              "); starting with what is installed or cached");
  GotoMainScene();
}

void LoadingScene::DownloadBundles() {
  _phase = Phase::Downloading;
  Progressed();
  eng::ContentPacks& packs = Packs();
  if (clearCache) packs.ClearCache();
  const uint64_t run = ++_downloadRun;
  eng::Ref<LoadingScene> self = this;
  packs.Initialize([self, run](bool ok) {
    LoadingScene* me = self.Get();
    // The same three checks guard the callbacks below: the component is gone, the run number has
    // moved on, or the download phase is over.
    if (!me || me->_downloadRun != run || me->_phase != Phase::Downloading) return;
    me->Progressed();
    if (!ok) {
      me->AbandonDownload("the pack manifest could not be read");
      return;
    }
    me->Packs().GetDownloadSize(me->preloadingKeys, [self, run](int64_t bytes) {
      LoadingScene* me = self.Get();
      if (!me || me->_downloadRun != run || me->_phase != Phase::Downloading) return;
      me->Progressed();
      me->_totalBytes = bytes;
      me->_downloadedKb = 0;
      // Leaving here also keeps a zero total out of the division in the progress callback.
      if (bytes <= 0) {
        me->Downloaded();
        return;
      }
      me->DownloadNext(0);
    });
  });
}

// Handles one pack and calls itself with the next index from the callbacks, so packs load one
// after another. A pack of size 0 is passed over, and the end of the list finishes the download.
void LoadingScene::DownloadNext(size_t index) {
  if (index >= preloadingKeys.size()) {
    Downloaded();
    return;
  }
  const uint64_t run = _downloadRun;
  eng::Ref<LoadingScene> self = this;
  const std::string key = preloadingKeys[index];
  Packs().GetDownloadSize({key}, [self, run, index, key](int64_t size) {
    LoadingScene* me = self.Get();
    if (!me || me->_downloadRun != run || me->_phase != Phase::Downloading) return;
    me->Progressed();
    if (size <= 0) {
      me->DownloadNext(index + 1);
      return;
    }
    me->Packs().DownloadDependencies(
        key,
        [self, run, size](float fraction) {
          LoadingScene* me = self.Get();
          if (!me || me->_downloadRun != run || me->_phase != Phase::Downloading) return;
          me->Progressed();
          // Bytes of the finished packs plus the loaded part of this one, over the total: 40 done
          // and half of 30, out of 100, gives 0.55.
          me->SetProgressIm((me->_downloadedKb + fraction * static_cast<float>(size)) /
                            static_cast<float>(me->_totalBytes));
        },
        [self, run, index, size, key](bool ok) {
          LoadingScene* me = self.Get();
          if (!me || me->_downloadRun != run || me->_phase != Phase::Downloading) return;
          me->Progressed();
          if (!ok) eng::Log::Warning(kTag, "the content pack \"" + key + "\" failed; skipped");
          // A failed pack counts in full too, so the bar still advances past it. The sum is in
          // bytes, like _totalBytes.
          me->_downloadedKb += static_cast<float>(size);
          me->DownloadNext(index + 1);
        });
  });
}

void LoadingScene::Downloaded() { GotoMainScene(); }

// The phase check lets only the first caller through, and the raised run number drops callbacks
// still on their way.
void LoadingScene::GotoMainScene() {
  if (_phase != Phase::Downloading) return;
  ++_downloadRun;
  _phase = Phase::Preparing;
  StartRoutine(IEGotoMainScene());
}

eng::Routine LoadingScene::IEGotoMainScene() {
  co_await eng::WaitSeconds(0.2f);
  if (DataAssetHolder* holder = DataAssetHolder::Instance()) holder->Initialize();
  if (!startUpScreen.empty()) {
    ScreenData* screens = UIView::GetScreenData();
    if (screens && screens->Find(startUpScreen)) UIView::PreloadAsyncView(startUpScreen);
  }
  float t = 0;
  _phase = Phase::Simulating;
  SetProgressJoinScene(0);
  // fakeLoadTime1 is the time for a full bar, so 2 s and a limit of 0.7 take about 1.4 s.
  while (t < percentFakeLoad) {
    co_await eng::NextFrame();
    t += eng::Time::DeltaTime() / fakeLoadTime1;
    SetProgressJoinScene(t);
  }
  LoadScene();
}

void LoadingScene::LoadScene() {
  if (_coroutine) StopRoutine(_coroutine);
  _coroutine = StartRoutine(IELoadScene());
}

eng::Routine LoadingScene::IELoadScene() {
  _phase = Phase::LoadingScene;
  const float percentRemaining = 1 - percentFakeLoad;
  // The main scene's objects read the data assets as they wake.
  auto dataLoaded = [] {
    DataAssetHolder* holder = DataAssetHolder::Instance();
    return !holder || holder->Initialized();
  };
  co_await eng::WaitUntil(dataLoaded);
  std::shared_ptr<eng::AsyncOperation> load =
      eng::Engine::Get().Scenes().LoadSceneAsync(sceneGame, eng::LoadSceneMode::Single);
  if (!load) {
    eng::Log::Error(kTag, "the scene \"" + sceneGame + "\" could not be loaded");
    co_return;
  }
  const float simulated = Progress();
  // The larger value wins: with 0.71 simulated and a limit of 0.7, a load progress of 0.02 gives
  // 0.706 and the bar stays at 0.71, while 0.5 gives 0.85. Capturing by reference works because
  // these locals live in the coroutine's frame across the awaits.
  auto joined = [&] {
    return std::max(simulated, percentFakeLoad + load->Progress() * percentRemaining);
  };
  while (!load->IsDone()) {
    SetProgressJoinScene(joined());
    co_await eng::NextFrame();
  }
  // The load can finish between two frames, so its last progress is written once more after the
  // loop.
  SetProgressJoinScene(joined());
  co_await eng::WaitSeconds(0.5f);
  _phase = Phase::Fading;
  GameExtension::Hide(heroViewObj.Get());
  eng::GameObject* root = GetGameObject();
  while (root->ParentObject()) root = root->ParentObject();
  eng::Ref<eng::GameObject> doomed = root;
  // The root is destroyed only when the fade ends; the ad, the counter and the log below don't
  // wait for it.
  ViewTweens::Fade(GetComponent<eng::CanvasGroup>(), 0, 0.75f).OnComplete([doomed] {
    if (eng::GameObject* go = doomed.Get()) eng::Destroy(go);
  });
  if (AdsRules* ads = AdsRules::Instance()) {
    ads->ShowAppOpenAds(nullptr, nullptr);
    ads->SetLoginCount(ads->loginCount() + 1);
  }
  eng::Log::Info(
      kTag, "the main scene is up after " +
                FormatUtils::Format(static_cast<float>(eng::Time::RealtimeSinceStartup()), "0.00") +
                " s");
}

void LoadingScene::SetProgressIm(float i) {
  _barTween.Kill(false);
  _barTween = ViewTweens::Fill(imProgress.Get(), i, 0.2f);
}

void LoadingScene::SetProgressJoinScene(float progress) {
  // A download tween still running would overwrite the value set here. A progress of 0.7 shows as
  // "70.0%".
  _barTween.Kill(false);
  if (eng::Image* bar = imProgress.Get()) bar->SetFillAmount(progress);
  if (eng::Text* text = txtLoadStatus.Get())
    text->SetText("Loading assets..." + FormatUtils::Format(progress * 100, "F1") + "%");
}

void LoadingScene::Reflect(eng::TypeBuilder<LoadingScene>& t) {
  t.Field("txtLoadStatus", &LoadingScene::txtLoadStatus);
  t.Field("imProgress", &LoadingScene::imProgress).Required();
  t.Field("clearCache", &LoadingScene::clearCache);
  t.Field("sceneGame", &LoadingScene::sceneGame);
  t.Field("preloadingKeys", &LoadingScene::preloadingKeys);
  t.Field("startUpScreen", &LoadingScene::startUpScreen);
  t.Field("fakeLoadTime1", &LoadingScene::fakeLoadTime1);
  t.Field("percentFakeLoad", &LoadingScene::percentFakeLoad);
  t.Field("heroViewObj", &LoadingScene::heroViewObj);
  t.Field("downloadStallSeconds", &LoadingScene::downloadStallSeconds);
}

ENG_REGISTER_TYPE(LoadingScene);

}  // namespace ropefall
