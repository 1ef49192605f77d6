#pragma once
// The content fields every skeleton component reads the same way (SkeletonAnimation in the world,
// SkeletonGraphic in a canvas): the asset, the skin, the animation it starts with, whether it
// loops, and its speed. For .cpp files that include engine/content/Reflection.h.

#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/content/Reflection.h"

namespace eng::detail {

template <class T>
void DescribeRig(TypeBuilder<T>& t) {
  t.Property("skeleton", &T::SkeletonAsset, &T::SetSkeletonAsset);
  t.Property(
      "skin", [](const T& s) { return s.Skin(); },
      [](T& s, const std::string& skin) -> std::string {
        if (skin.empty() || s.SetSkin(skin)) return {};
        return "the skeleton has no skin \"" + skin + "\"";
      });
  t.Property(
      "animation", [](const T& s) { return s.StartAnimation(); },
      [](T& s, const std::string& name) -> std::string {
        const SkeletonData* data = s.GetSkeletonData();
        if (!name.empty() && data && !data->FindAnimation(name))
          return "the skeleton has no animation \"" + name + "\"";
        s.SetStartAnimation(name);
        return {};
      });
  t.Property("loop", &T::StartLoop, &T::SetStartLoop);
  t.Property("timeScale", &T::TimeScale, &T::SetTimeScale);
}

}  // namespace eng::detail
