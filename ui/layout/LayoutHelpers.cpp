/*
 * Fits the interface to the device and passes pointer and text changes on to the objects
 * concerned. SafeArea, ScaleResolution and MultiResolution read the device size once, in Awake or
 * Start, and set anchors, scale or canvas match from it. SelectionEvents keeps its listeners in
 * one table shared by all its instances, which its LateUpdate goes through when the pointer is
 * released.
 */
#include "ui/layout/LayoutHelpers.h"

#include <map>
#include <utility>

#include "engine/canvas/EventSystem.h"
#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

namespace {
eng::Device& DeviceNow() { return eng::Engine::Get().GetPlatform().GetDevice(); }

struct SelectionListeners {
  std::map<int, SelectionEvents::Listener> listeners;
  int next = 1;
};
SelectionListeners& Listeners() {
  static SelectionListeners l;
  // Registered once, on first use. The reset puts in a fresh table whose ids count from 1 again,
  // so an id from before it must not be used afterwards.
  static const bool registered =
      StaticRegistry::Register("SelectionEvents", [] { Listeners() = SelectionListeners(); });
  (void)registered;
  return l;
}
}  // namespace

void SafeArea::Awake() {
  eng::Device& device = DeviceNow();
  _safeArea = device.SafeArea();
  const float w = static_cast<float>(device.ScreenWidth());
  const float h = static_cast<float>(device.ScreenHeight());
  if (w <= 0 || h <= 0) return;
  // On a 1000 by 2000 screen with a safe area at y = 100 and height 1800, the anchors run from
  // 0.05 to 0.95 vertically; includeBottom makes the first 0, includeTop the second 1.
  _minAnchor = {_safeArea.x / w, includeBottom ? 0 : _safeArea.y / h};
  _maxAnchor = {(_safeArea.x + _safeArea.width) / w,
                includeTop ? 1 : (_safeArea.y + _safeArea.height) / h};
  if (auto* rect = GetComponent<eng::RectTransform>()) {
    // Read before the anchors move and written back after, so the margins keep their values
    // against the new anchors.
    const eng::Vec2 offsetMin = rect->OffsetMin(), offsetMax = rect->OffsetMax();
    rect->SetAnchorMin(_minAnchor);
    rect->SetAnchorMax(_maxAnchor);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
  }
}

float ScaleResolution::FactorFor(float width, float height, float baseW, float baseH) {
  if (height <= 0 || baseH <= 0 || baseW <= 0) return 1;
  // For a base of 1080 by 1920, a 1536 by 2048 screen gives 0.75 / 0.5625, about 1.33; a 1080 by
  // 2400 one gives 0.8, which is raised to 1.
  const float factor = (width / height) / (baseW / baseH);
  return factor < 1 ? 1 : factor;
}

void ScaleResolution::Start() {
  eng::Device& device = DeviceNow();
  const float f = FactorFor(static_cast<float>(device.ScreenWidth()),
                            static_cast<float>(device.ScreenHeight()), baseWidth, baseHeight);
  GetTransform()->SetLocalScale({f, f, f});
}

float MultiResolution::MatchFor(float width, float height, eng::Vec2 reference) {
  if (height <= 0 || reference.y <= 0) return 0;
  return width / height >= reference.x / reference.y ? 1.f : 0.f;
}

void MultiResolution::Awake() {
  if (!canvasScaler) canvasScaler = GetComponent<eng::CanvasScaler>();
  eng::CanvasScaler* scaler = canvasScaler.Get();
  if (!scaler) return;
  eng::Device& device = DeviceNow();
  scaler->SetMatchWidthOrHeight(MatchFor(static_cast<float>(device.ScreenWidth()),
                                         static_cast<float>(device.ScreenHeight()),
                                         scaler->ReferenceResolution()));
}

int SelectionEvents::AddListener(Listener listener) {
  // Ids start at 1, so 0 can tell the caller that nothing was added.
  if (!listener) return 0;
  SelectionListeners& l = Listeners();
  l.listeners.emplace(l.next, std::move(listener));
  return l.next++;
}

void SelectionEvents::RemoveListener(int id) { Listeners().listeners.erase(id); }

void SelectionEvents::LateUpdate() {
  if (!eng::EventSystem::PrimaryReleasedThisFrame()) return;
  eng::EventSystem* events = eng::EventSystem::Current();
  eng::GameObject* selected = events ? events->SelectedObject() : nullptr;
  // Copied so that a listener may add or remove others during the loop: one removed is still
  // called this time, one added waits for the next release. Listeners must accept null when
  // nothing is selected.
  const auto listeners = Listeners().listeners;
  for (const auto& [id, listener] : listeners) listener(selected);
}

void UIAutoClose::Update() {
  // There is no test of where the press landed, so one on the object itself hides it too.
  if (eng::EventSystem::PointerPressedThisFrame()) GameExtension::Hide(this);
}

void TextUiGroup::ShowText(const std::string& content) {
  for (auto& label : textList)
    if (eng::Text* text = label.Get()) text->SetText(content);
}

void SafeArea::Reflect(eng::TypeBuilder<SafeArea>& t) {
  t.Field("includeBottom", &SafeArea::includeBottom);
  t.Field("includeTop", &SafeArea::includeTop);
}

void ScaleResolution::Reflect(eng::TypeBuilder<ScaleResolution>& t) {
  t.Field("baseWidth", &ScaleResolution::baseWidth);
  t.Field("baseHeight", &ScaleResolution::baseHeight);
}

void MultiResolution::Reflect(eng::TypeBuilder<MultiResolution>& t) {
  t.Field("canvasScaler", &MultiResolution::canvasScaler);
}

void SelectionEvents::Reflect(eng::TypeBuilder<SelectionEvents>&) {}
void UIAutoClose::Reflect(eng::TypeBuilder<UIAutoClose>&) {}

void TextUiGroup::Reflect(eng::TypeBuilder<TextUiGroup>& t) {
  t.Field("textList", &TextUiGroup::textList);
}

ENG_REGISTER_TYPE(SafeArea);
ENG_REGISTER_TYPE(ScaleResolution);
ENG_REGISTER_TYPE(MultiResolution);
ENG_REGISTER_TYPE(SelectionEvents);
ENG_REGISTER_TYPE(UIAutoClose);

}  // namespace ropefall
