/*
 * Draws a spell's level as a row of stars, choosing a sprite for each star image in use.
 */
#include "progression/spells/SpellStars.h"

#include "data/spells/SOBaseSpellItem.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

void ShowSpellStars(SOBaseSpellItem& spell, eng::GameObject* group,
                    const std::vector<eng::Ref<eng::Image>>& stars, const std::string& starCollect,
                    const std::string& starUnCollect) {
  if (spell.isBuffUnLimit) {
    GameExtension::Hide(group);
    return;
  }
  GameExtension::Show(group);
  // Cards are reused, so stars left from a spell with more levels must go first.
  for (const eng::Ref<eng::Image>& star : stars) GameExtension::Hide(star.Get());
  const int level = spell.CurrentLevel();
  // With maxLevel 5, level 2 and three images, two stars show as reached and one as not.
  for (int i = 0; i < spell.maxLevel && i < static_cast<int>(stars.size()); ++i) {
    eng::Image* star = stars[static_cast<size_t>(i)].Get();
    if (!star) continue;
    GameExtension::Show(star);
    star->SetSprite(i < level ? starCollect : starUnCollect);
  }
}

}  // namespace ropefall
