#pragma once
// Which panel each tab of the navigation bar selects: tab i pages to panel i, and a move of the
// pager toward a panel (a swipe, a tab, a call) switches that panel's tab on.

#include <vector>

#include "engine/canvas/PagedScroller.h"
#include "engine/canvas/Toggle.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace ropefall {

class PagerTabs : public eng::Behaviour {
 public:
  eng::Ref<eng::PagedScroller> pager;
  std::vector<eng::Ref<eng::Toggle>> toggles;  // by panel

  PagerTabs() = default;
  PagerTabs(const PagerTabs& other)
      : eng::Behaviour(other), pager(other.pager), toggles(other.toggles) {}

  void Start() override;

  static void Reflect(eng::TypeBuilder<PagerTabs>& t);

 private:
  void OnTab(int index, bool on);
  void OnMove(int target);
  bool _following = false;  // a tab switched on to follow the pager
};

}  // namespace ropefall
