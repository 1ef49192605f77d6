/*
 * Keeps tabs and pager in step in both directions, with _following stopping a tab switched on from
 * the pager's side from paging again.
 */
#include "ui/home/PagerTabs.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void PagerTabs::Start() {
  eng::Ref<PagerTabs> self = this;
  for (size_t i = 0; i < toggles.size(); ++i)
    if (eng::Toggle* toggle = toggles[i].Get())
      toggle->OnValueChanged().AddListener([self, i](bool on) {
        if (PagerTabs* me = self.Get()) me->OnTab(static_cast<int>(i), on);
      });
  if (eng::PagedScroller* p = pager.Get())
    p->OnPageChangeStart().AddListener([self](int target, int) {
      if (PagerTabs* me = self.Get()) me->OnMove(target);
    });
}

void PagerTabs::OnTab(int index, bool on) {
  // A tab going off must not page; the one going on does.
  if (!on || _following) return;
  if (eng::PagedScroller* p = pager.Get()) p->GoToPage(index);
}

void PagerTabs::OnMove(int target) {
  if (target < 0 || target >= static_cast<int>(toggles.size())) return;
  eng::Toggle* toggle = toggles[static_cast<size_t>(target)].Get();
  if (!toggle || toggle->IsOn()) return;
  // Set around SetIsOn so that OnTab, when called from inside it, returns instead of asking for
  // the move already under way.
  _following = true;
  toggle->SetIsOn(true);
  _following = false;
}

void PagerTabs::Reflect(eng::TypeBuilder<PagerTabs>& t) {
  t.Field("pager", &PagerTabs::pager).Required();
  t.Field("toggles", &PagerTabs::toggles);
}

ENG_REGISTER_TYPE(PagerTabs);

}  // namespace ropefall
