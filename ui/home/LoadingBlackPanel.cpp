/*
 * Plays the curtain as one tween sequence: close the hole, hold, open again. ShowLoading raises
 * the shared flag, shows the panel, resets the cup and the hole and builds the sequence, whose
 * callbacks start the cup's animations, run the caller's step and finally lower the flag and hide
 * the panel. A new call replaces the sequence still running.
 */
#include "ui/home/LoadingBlackPanel.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/extension/GameExtensionCanvas.h"

namespace ropefall {

namespace {
// The flag is static, so it outlives any panel. The first call also registers a reset with
// StaticRegistry, and the static initialiser keeps that to one registration.
bool& ShowFlag() {
  static bool shown = false;
  static const bool registered =
      StaticRegistry::Register("LoadingBlackPanel.isShow", [] { ShowFlag() = false; });
  (void)registered;
  return shown;
}

eng::Transform* TransformOf(eng::Component* c) { return c ? c->GetTransform() : nullptr; }

// A missing component gives an empty tween, so the sequence can be built without a null check at
// each step.
eng::Tween ScaleOf(eng::Component* c, float to, float time) {
  eng::Transform* t = TransformOf(c);
  return t ? eng::Tweens::Scale(t, to, time) : eng::Tween();
}

eng::Tween AlphaOf(eng::Image* image, float to, float time) {
  return eng::Tweens::To(
      image, [](eng::Image& i) { return i.GetColor().a; },
      [](eng::Image& i, float a) { GameExtension::ChangeAlpha(&i, a); }, to, time);
}
}  // namespace

bool LoadingBlackPanel::isShow() { return ShowFlag(); }

void LoadingBlackPanel::Awake() {
  // The hole's image only lends its shape to the cut-out: drawn, it would be rasterised at
  // sixty times its size in every frame of the curtain.
  if (eng::Image* hole = iconCupImg.Get()) hole->SetEnabled(false);
}

// Plays animStart once and, when it completes, animEnd once. The callback outlives this call, so
// it holds its own copy of the name and a Ref to the graphic.
void LoadingBlackPanel::PlayCup() {
  eng::SkeletonGraphic* graphic = cup.Get();
  if (!graphic) return;
  auto entry = graphic->SetAnimation(0, animStart, false);
  eng::Ref<eng::SkeletonGraphic> model = graphic;
  const std::string end = animEnd;
  if (entry)
    entry->OnComplete([model, end](eng::TrackEntry&) {
      if (eng::SkeletonGraphic* g = model.Get()) g->SetAnimation(0, end, false);
    });
}

void LoadingBlackPanel::ShowLoading(std::function<void()> onComplete,
                                    bool callOnCompleteAfterShow) {
  ShowFlag() = true;
  GameExtension::Show(this);
  if (eng::SkeletonGraphic* graphic = cup.Get()) {
    graphic->GetTransform()->SetLocalScale({0, 0, 0});
    graphic->ClearTracks();
    GameExtension::Show(graphic);
  }
  _moveSeq.Kill(false);
  // Set after the old sequence is killed, so a run cut short with the hole half closed starts
  // again from fully open.
  if (eng::Transform* hole = TransformOf(iconCupImg.Get())) hole->SetLocalScale({60, 60, 60});
  eng::Ref<LoadingBlackPanel> self = this;
  // With the default hold of 0.5 s the screen is covered at 0.5 s, opening starts at 1 s and the
  // run ends at 2 s.
  _moveSeq = eng::Tweens::Sequence()
                 .Append(ScaleOf(iconCupImg.Get(), 0, 0.5f))
                 .Join(ScaleOf(cup.Get(), 0.7f, 0.5f))
                 .Join(AlphaOf(maskImg.Get(), 1, 0.1f))
                 .AppendCallback([self, onComplete, callOnCompleteAfterShow] {
                   // This test and its opposite after the hold make sure that onComplete, if
                   // given, is called at only one of the two points.
                   if (!callOnCompleteAfterShow && onComplete) onComplete();
                   if (LoadingBlackPanel* me = self.Get()) me->PlayCup();
                 })
                 .AppendInterval(_timeShow)
                 .AppendCallback([self, onComplete, callOnCompleteAfterShow] {
                   // The caller's step comes before the hole starts to open, so what it changes is
                   // still covered.
                   if (callOnCompleteAfterShow && onComplete) onComplete();
                   if (LoadingBlackPanel* me = self.Get()) GameExtension::Hide(me->cup.Get());
                 })
                 .Append(ScaleOf(iconCupImg.Get(), 60, 1).SetEase(eng::Ease::InQuart))
                 .SetTarget(this)
                 .OnComplete([self] {
                   ShowFlag() = false;
                   if (LoadingBlackPanel* me = self.Get()) GameExtension::Hide(me);
                 });
}

void LoadingBlackPanel::Reflect(eng::TypeBuilder<LoadingBlackPanel>& t) {
  t.Field("iconCupImg", &LoadingBlackPanel::iconCupImg).Required();
  t.Field("maskImg", &LoadingBlackPanel::maskImg).Required();
  t.Field("cup", &LoadingBlackPanel::cup);
  t.Field("animStart", &LoadingBlackPanel::animStart);
  t.Field("animEnd", &LoadingBlackPanel::animEnd);
  t.Field("_timeShow", &LoadingBlackPanel::_timeShow);
}

ENG_REGISTER_TYPE(LoadingBlackPanel);

}  // namespace ropefall
