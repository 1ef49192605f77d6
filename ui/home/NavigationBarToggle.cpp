/*
 * Gives one tab of the navigation bar its selected or unselected look whenever its toggle changes.
 * OnEnable attaches a listener and OnDisable takes it off; both a tap and the opening selection
 * made in Start end in OnValueChanged, which switches the sprite, icons, size and notification dot
 * together.
 */
#include "ui/home/NavigationBarToggle.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

// Leaves out the listener id and the size tween, which belong to the other tab's running state;
// the copy gets its own listener in OnEnable.
NavigationBarToggle::NavigationBarToggle(const NavigationBarToggle& other)
    : eng::Behaviour(other),
      isTabBegin(other.isTabBegin),
      myImg(other.myImg),
      myToggle(other.myToggle),
      changeGoTrs(other.changeGoTrs),
      lockTrs(other.lockTrs),
      iconWhenDisSelect(other.iconWhenDisSelect),
      selectSprite(other.selectSprite),
      disSelectSprite(other.disSelectSprite),
      notifyObj(other.notifyObj) {}

void NavigationBarToggle::OnEnable() {
  eng::Ref<NavigationBarToggle> self = this;
  if (eng::Toggle* toggle = myToggle.Get())
    _listener = toggle->OnValueChanged().AddListener([self](bool on) {
      if (NavigationBarToggle* me = self.Get()) me->OnValueChanged(on);
    });
}

void NavigationBarToggle::OnDisable() {
  // Needs the id saved by OnEnable; without the removal, each new enabling would add another
  // listener and repeat the click sound.
  if (eng::Toggle* toggle = myToggle.Get()) toggle->OnValueChanged().RemoveListener(_listener);
  _listener = 0;
}

void NavigationBarToggle::Start() {
  if (!isTabBegin) return;
  // Setting the toggle on reaches OnValueChanged through the listener, so OnEnable must have run
  // before. A toggle already on would report no change, hence the direct call.
  eng::Toggle* toggle = myToggle.Get();
  // Switched on like a tap, sound and pulse included, even when authored on.
  if (toggle && !toggle->IsOn())
    toggle->SetIsOn(true);
  else
    OnValueChanged(true);
  GameExtension::Hide(lockTrs.Get());
}

void NavigationBarToggle::OnValueChanged(bool on) {
  if (on) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->PlayAudio(AudioType::SFX_Click);
      audio->PlayVibrate(0.5f, 0.5f);
    }
  }
  eng::Image* image = myImg.Get();
  // The sprite is changed before the size is read, because NativeSize below must be that of the
  // new sprite.
  if (image) image->SetSprite(on ? selectSprite : disSelectSprite);
  if (eng::GameObject* icon = iconWhenDisSelect.Get()) icon->SetActive(!on);
  if (eng::GameObject* selected = changeGoTrs.Get()) selected->SetActive(on);
  if (image) {
    const eng::Vec2 target = image->NativeSize();
    eng::RectTransform* rect = image->GetRectTransform();
    const eng::Vec2 size = rect ? rect->SizeDelta() : target;
    // Starts a tween only when the size really differs; the small tolerance absorbs float
    // rounding.
    if (rect && (std::fabs(size.x - target.x) > 1e-5f || std::fabs(size.y - target.y) > 1e-5f)) {
      // Stops the earlier tween where it stands, so that two quick changes don't drive the same
      // size at once.
      _sizeTween.Kill(false);
      _sizeTween = ViewTweens::SizeTo(rect, target.x, target.y, 0.25f);
    }
  }
  if (eng::RectTransform* dot = notifyObj.Get()) {
    // When selected, the dot grows to 1.5 and sits at y -20; otherwise it has scale 1 and y -40.
    // Its x is kept as authored.
    const float s = on ? 1.5f : 1.f;
    dot->GetTransform()->SetLocalScale({s, s, s});
    dot->SetAnchoredPosition({dot->AnchoredPosition().x, on ? -20.f : -40.f});
  }
}

void NavigationBarToggle::Reflect(eng::TypeBuilder<NavigationBarToggle>& t) {
  t.Field("isTabBegin", &NavigationBarToggle::isTabBegin);
  t.Field("myImg", &NavigationBarToggle::myImg);
  t.Field("myToggle", &NavigationBarToggle::myToggle).Required();
  t.Field("changeGoTrs", &NavigationBarToggle::changeGoTrs);
  t.Field("lockTrs", &NavigationBarToggle::lockTrs);
  t.Field("iconWhenDisSelect", &NavigationBarToggle::iconWhenDisSelect);
  t.Field("selectSprite", &NavigationBarToggle::selectSprite);
  t.Field("disSelectSprite", &NavigationBarToggle::disSelectSprite);
  t.Field("notifyObj", &NavigationBarToggle::notifyObj);
}

ENG_REGISTER_TYPE(NavigationBarToggle);

}  // namespace ropefall
