#pragma once
// A home feature locked behind an overlay until the player has finished enough chapters or
// reached a player level. Tapping the locked button explains the condition in a toast; once the
// feature is open the overlay is hidden and the component removes itself (its object stays).

#include <string>

#include "engine/canvas/Button.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace ropefall {

enum class FeatureUnlockByType : int {
  ByChapter = 0,
  ByPlayCount = 1,
  Coming = 2,
  ByPlayerLevel = 3
};

struct FeatureUnlockInfo {
  FeatureUnlockByType featureUnlockByType = FeatureUnlockByType::ByChapter;
  int amount = 0;

  // ByChapter: chapters finished >= amount; ByPlayerLevel: 1-based level >= amount; the others
  // never.
  bool IsUnlocked(int chaptersFinished, int level0) const;
  std::string LockDescription() const;

  static void Reflect(eng::TypeBuilder<FeatureUnlockInfo>& t);
};

class FeatureUnlockItem : public eng::Behaviour {
 public:
  FeatureUnlockInfo type;
  eng::Ref<eng::GameObject> lockGo;
  eng::Ref<eng::GameObject> disableWhenLockedGo;
  eng::Ref<eng::Button> lockFeatureBtn;

  bool IsUnlocked() const;
  std::string GetLockDescription() const { return type.LockDescription(); }
  // The lock text as a toast of 1.3 s at height 0.
  void ShowLockFeature() const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<FeatureUnlockItem>& t);

 private:
  void Apply();
  void OnCheckUnlockFeature() { Apply(); }
  bool _listening = false;
};

}  // namespace ropefall
