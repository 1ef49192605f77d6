/*
 * Lets other code find scene positions by type: each enabled point adds its transform to one
 * shared map and takes it out again when disabled. Lists keep the order of registration, so an
 * index picks a point by age and the last entry is the newest. Entries are Refs that may stop
 * resolving, so the lookups check them before use. A type with no points left has no key in the
 * map, and the queries rely on that.
 */
#include "ui/effects/DestinationPoint.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
using PointMap = std::map<DestinationType, std::vector<eng::Ref<eng::Transform>>>;
PointMap& Points() {
  static PointMap points;
  // A static initialiser, so the clearing callback is registered once, on first use. The callback
  // calls Points() itself, so it must not run during this registration: re-entering the
  // initialisation of a static is undefined behaviour.
  static const bool registered =
      StaticRegistry::Register("DestinationPoint", [] { Points().clear(); });
  (void)registered;
  return points;
}
}  // namespace

const PointMap& DestinationPoint::DestinationPoints() { return Points(); }

void DestinationPoint::Add(DestinationType type, eng::Transform* t) {
  // The first point of a type creates its list here.
  Points()[type].emplace_back(t);
}

void DestinationPoint::Remove(DestinationType type, eng::Transform* t) {
  auto it = Points().find(type);
  if (it == Points().end()) return;
  auto& list = it->second;
  // Takes out one matching entry, so a transform added twice needs two removals.
  auto at = std::find_if(list.begin(), list.end(), [t](const auto& r) { return r.Get() == t; });
  if (at != list.end()) list.erase(at);
  // Entries whose transform is gone are dropped on the same occasion.
  std::erase_if(list, [](const auto& r) { return !r; });
  // Dropping the key with its last entry keeps two things true: HasDestination can test the key
  // alone, and IndexDestination gets at least 0 from size() - 1.
  if (list.empty()) Points().erase(it);
}

bool DestinationPoint::HasDestination(DestinationType type) { return Points().count(type) > 0; }

// Clamps to the list: with three points, 5 gives 2 and -1 gives 0. An unknown type also gives 0,
// so the result alone doesn't prove that a point exists.
int DestinationPoint::IndexDestination(DestinationType type, int indexTarget) {
  auto it = Points().find(type);
  if (it == Points().end() || indexTarget < 0) return 0;
  return std::min(indexTarget, static_cast<int>(it->second.size()) - 1);
}

eng::RectTransform* DestinationPoint::RectDestination(DestinationType type, int indexTarget) {
  auto it = Points().find(type);
  if (it == Points().end()) return nullptr;
  const int i = IndexDestination(type, indexTarget);
  // A dead entry gives null; no other point is tried in its place.
  eng::Transform* t = it->second[static_cast<size_t>(i)].Get();
  return t ? t->GetGameObject()->GetComponent<eng::RectTransform>() : nullptr;
}

eng::Transform* DestinationPoint::LastDestination(DestinationType type) {
  auto it = Points().find(type);
  if (it == Points().end()) return nullptr;
  // Goes from newest to oldest and skips dead entries, so an older point can still answer.
  for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
    if (eng::Transform* t = r->Get()) return t;
  return nullptr;
}

DestinationType DestinationPoint::SetDestinationPoint(DestinationType point) {
  // Has to run before pointType changes, as Remove searches under the old type; otherwise the
  // transform would stay listed there.
  Remove(pointType, GetTransform());
  pointType = point;
  Add(pointType, GetTransform());
  return point;
}

void DestinationPoint::OnEnable() { Add(pointType, GetTransform()); }

// Searches under the current pointType, so a type change while enabled has to go through
// SetDestinationPoint, which moves the entry.
void DestinationPoint::OnDisable() { Remove(pointType, GetTransform()); }

void DestinationPoint::Reflect(eng::TypeBuilder<DestinationPoint>& t) {
  t.Field("pointType", &DestinationPoint::pointType);
}

// Numbers run from 0 to 18 without a gap and None stands apart at 1000, so a new point can take 19
// without moving the others.
ENG_REGISTER_ENUM(DestinationType,
                  {{"CoinPoint", 0},       {"StarPoint", 1},       {"GoldPoint", 2},
                   {"GemPoint", 3},        {"TokenPoint", 4},      {"CardPoint", 5},
                   {"PlayBtn", 6},         {"SpellPoint", 7},      {"UpgradeTreeTab", 8},
                   {"FirstUpgradeTab", 9}, {"UpgradeTreeBtn", 10}, {"HeroTab", 11},
                   {"ExpPoint", 12},       {"UpgradeHeroBtn", 13}, {"ShopTab", 14},
                   {"EquipTab", 15},       {"SliverChestBtn", 16}, {"FirstEquipment", 17},
                   {"EquipBtn", 18},       {"None", 1000}});
ENG_REGISTER_ENUM(SpawnItemType, {{"Coin", 0},
                                  {"Star", 1},
                                  {"Gold", 2},
                                  {"Gem", 3},
                                  {"Token", 4},
                                  {"CardUpgrade", 5},
                                  {"Exp", 6}});
ENG_REGISTER_TYPE(DestinationPoint);

}  // namespace ropefall
