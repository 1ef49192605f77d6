#pragma once
// The maps of one battle: the catalogue's maps not yet used in it, in catalogue order. Every
// pre-spawn takes one out: the tutorial map (the catalogue's first) until the tutorial's rope
// step is done, afterwards a map drawn uniformly from those left. A deck that has run out after
// the tutorial is refilled from the catalogue, since a chapter can need more maps than the
// catalogue holds.

#include <memory>
#include <vector>

namespace eng {
class Prefab;
class Random;
}  // namespace eng

namespace ropefall {

class SOMapPuzzleData;

class PuzzleMapDeck {
 public:
  // Every map of the catalogue, in order (none for a null catalogue).
  void Refill(const SOMapPuzzleData* catalogue);
  // The next map, taken out of the deck; null for an empty or missing catalogue.
  std::shared_ptr<eng::Prefab> Take(const SOMapPuzzleData* catalogue, bool tutorialDone,
                                    eng::Random& random);
  const std::vector<std::shared_ptr<eng::Prefab>>& Left() const { return _left; }

 private:
  std::vector<std::shared_ptr<eng::Prefab>> _left;
};

}  // namespace ropefall
