/*
 * Draws a charge bar as two rows of dots, of which Change shows one. Updates and resets write the
 * counters, then redraw from them. OnCreate and ResetDotSpecial set the maxima and must come
 * before the matching updates, because counts are clamped to maxima that start at 0.
 */
#include "battle/heroes/DotBarHolder.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace ropefall::Hero05 {

namespace {
void SetActive(eng::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
}  // namespace

void Dot::SetState(bool isOn) { SetActive(iconOn.Get(), isOn); }

void Dot::Reflect(eng::TypeBuilder<Dot>& t) { t.Field("iconOn", &Dot::iconOn); }

void DotBarHolder::OnCreate(int max) {
  currentNormal = 0;
  maxNormal = max;
  Change(true);
  RefreshViewNormal();
}

void DotBarHolder::Change(bool isNormal) {
  SetActive(parentDotNormals.Get(), isNormal);
  SetActive(parentDotSpecial.Get(), !isNormal);
}

void DotBarHolder::RefreshViewNormal() {
  // A count of 2 lights dots 0 and 1.
  for (size_t i = 0; i < dotNormals.size(); ++i)
    if (Dot* dot = dotNormals[i].Get()) dot->SetState(static_cast<int>(i) < currentNormal);
}

void DotBarHolder::UpdateDotNormal(int amount, bool) {
  // std::clamp needs an upper bound no lower than the lower one, so a negative maximum is treated
  // as 0.
  currentNormal = std::clamp(amount, 0, std::max(0, maxNormal));
  RefreshViewNormal();
}

void DotBarHolder::UpdateDotSpecial(int amount) {
  currentSpecial = std::clamp(amount, 0, std::max(0, maxSpecial));
  RefreshViewSpecials();
}

void DotBarHolder::RefreshViewSpecials() {
  for (size_t i = 0; i < dotSpecials.size(); ++i) {
    const int index = static_cast<int>(i);
    // The counter holds rockets fired, so the row shows the rest: with 5 in the volley and 2
    // fired, dots 0 to 2 stay visible.
    SetActive(dotSpecials[i].Get(), index < maxSpecial && index < maxSpecial - currentSpecial);
  }
}

void DotBarHolder::ResetDotNormal() {
  currentNormal = 0;
  for (size_t i = 0; i < dotNormals.size(); ++i) {
    Dot* dot = dotNormals[i].Get();
    if (!dot) continue;
    eng::Transform* t = dot->GetTransform();
    // An unfinished pop from an earlier reset would otherwise fight the new one over the scale.
    eng::Tweens::KillTarget(t);
    t->SetLocalScale({0, 0, 0});
    // Dot i waits i * 0.1 s, so the fourth starts at 0.3 s and is full size at 0.5 s.
    eng::Tweens::Scale(t, 1, kPopTime).SetDelay(static_cast<float>(i) * kPopStagger);
    dot->SetState(false);
  }
}

void DotBarHolder::ResetDotSpecial(int _maxSpecial) {
  maxSpecial = _maxSpecial;
  currentSpecial = 0;
  RefreshViewSpecials();
}

void DotBarHolder::Reflect(eng::TypeBuilder<DotBarHolder>& t) {
  t.Field("parentDotNormals", &DotBarHolder::parentDotNormals);
  t.Field("parentDotSpecial", &DotBarHolder::parentDotSpecial);
  t.Field("dotNormals", &DotBarHolder::dotNormals);
  t.Field("dotSpecials", &DotBarHolder::dotSpecials);
}

ENG_REGISTER_TYPE(Dot);
ENG_REGISTER_TYPE(DotBarHolder);

}  // namespace ropefall::Hero05
