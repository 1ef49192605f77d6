/*
 * Registers the content tests' enum and types for reflection, and builds paths to their fixtures,
 * where an empty sub-folder name gives the root folder itself.
 */
#include "tests/engine/content/ContentTestTypes.h"

namespace ctest {

ENG_REGISTER_ENUM(Gacha, {{"Gold", 0}, {"Gem", 1}, {"CardUpgrade", 2}});
ENG_REGISTER_TYPE(Burn);
ENG_REGISTER_TYPE(Freeze);
ENG_REGISTER_TYPE(SpellData);
ENG_REGISTER_TYPE(FireSpell);
ENG_REGISTER_TYPE(HealSpell);
ENG_REGISTER_TYPE(SpellBook);
ENG_REGISTER_TYPE(Cannon);

std::string Fixtures(const std::string& sub) {
  std::string root = std::string(ROPEFALL_TEST_DIR) + "/engine/content/fixtures";
  return sub.empty() ? root : root + "/" + sub;
}

}  // namespace ctest
