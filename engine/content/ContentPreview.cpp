/*
 * Draws one asset to a picture: the name is resolved to an id, the asset is loaded and built into
 * a new scene, and the engine is stepped until the screenshot is finished. A camera is added when
 * the built content brought no main camera. The steps depend on their order, because the
 * screenshot is requested first and then drawn by later engine steps. On failure the caller gets
 * false and a message in error.
 */
#include "engine/content/ContentPreview.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
constexpr int kMaxFrames = 10;
constexpr float kFrameDt = 1.0f / 60.0f;
}  // namespace

// Tries the name as a full id first, then under prefabs/, then under scenes/. "Ball.json" is cut
// to "Ball" and can match "prefabs/Ball"; a prefab wins over a scene of the same name.
std::string ContentPreview::ResolveTarget(const std::string& targetIn) {
  std::string target = targetIn;
  if (target.size() > 5 && target.compare(target.size() - 5, 5, ".json") == 0)
    target.resize(target.size() - 5);
  AssetDatabase& db = AssetDatabase::Get();
  for (const std::string& id : {target, "prefabs/" + target, "scenes/" + target})
    if (db.Exists(id)) return id;
  return {};
}

bool ContentPreview::RenderToPng(const std::string& target, const std::filesystem::path& png,
                                 std::string& error, int frame) {
  Engine* engine = Engine::Current();
  if (!engine) {
    error = "no engine is running";
    return false;
  }
  AssetDatabase& db = AssetDatabase::Get();
  const std::string id = ResolveTarget(target);
  if (id.empty()) {
    error = "\"" + target + "\" is neither a prefab nor a scene under " + db.ContentRoot().string();
    return false;
  }
  std::shared_ptr<Asset> asset = db.LoadAny(id);
  if (!asset) {
    auto errors = db.ErrorsOf(id);
    error = errors.empty() ? id + ": could not be loaded" : errors.back();
    return false;
  }

  SceneManager& scenes = engine->Scenes();
  if (auto* scene = dynamic_cast<SceneAsset*>(asset.get())) {
    Scene* into = scenes.CreateScene("Preview");
    scenes.SetActiveScene(into);
    scene->BuildInto(*into);
  } else if (auto* prefab = dynamic_cast<Prefab*>(asset.get())) {
    scenes.SetActiveScene(scenes.CreateScene("Preview"));
    if (!prefab->Instantiate()) {
      error = id + ": nothing could be built";
      return false;
    }
  } else {
    error = id + ": is a " + TypeNameOf(*asset) + ", neither a prefab nor a scene";
    return false;
  }
  // Gives back the hold LoadAny took; the local pointer keeps the asset alive until the return.
  db.Release(id);

  if (!Camera::Main()) {
    GameObject* go = GameObject::Create("Preview Camera");
    go->SetTag(Camera::kMainCameraTag);
    go->AddComponent<Camera>();
  }

  RenderSystem& render = engine->Render();
  // Runs frame - 1 steps, so for frame 3 the request is made after two steps.
  for (int i = 1; i < frame; ++i) engine->Step(kFrameDt);
  render.RequestScreenshot(png);
  // The limit keeps a screenshot that never finishes from looping forever.
  for (int i = 0; i < kMaxFrames && render.ScreenshotPending(); ++i) engine->Step(kFrameDt);
  const auto& shot = render.LastScreenshot();
  if (!shot || !shot->ok) {
    error = shot ? shot->error : std::string("no frame was drawn");
    return false;
  }
  return true;
}

}  // namespace eng
