/*
 * Hands out a battle's puzzle maps so that none repeats until the deck runs out. Take picks the
 * map and removes it from the shared list that Refill rebuilds; Refill skips catalogue entries
 * with no asset, so the list holds no null.
 */
#include "puzzle/controller/PuzzleMapDeck.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "puzzle/maps/SOMapPuzzleData.h"

namespace ropefall {

void PuzzleMapDeck::Refill(const SOMapPuzzleData* catalogue) {
  _left.clear();
  if (!catalogue) return;
  for (const auto& map : catalogue->mapPuzzleInfos)
    if (std::shared_ptr<eng::Prefab> prefab = map.Shared()) _left.push_back(std::move(prefab));
}

std::shared_ptr<eng::Prefab> PuzzleMapDeck::Take(const SOMapPuzzleData* catalogue,
                                                 bool tutorialDone, eng::Random& random) {
  if (!catalogue || catalogue->mapPuzzleInfos.empty()) return nullptr;
  std::shared_ptr<eng::Prefab> chosen;
  if (tutorialDone) {
    if (_left.empty()) Refill(catalogue);
    if (_left.empty()) return nullptr;
    chosen = _left[static_cast<size_t>(random.Range(0, static_cast<int>(_left.size())))];
  } else {
    chosen = catalogue->mapPuzzleInfos.front().Shared();
  }
  // The tutorial map is removed too, so later draws cannot repeat it until a refill.
  if (auto it = std::find(_left.begin(), _left.end(), chosen); it != _left.end()) _left.erase(it);
  return chosen;
}

}  // namespace ropefall
