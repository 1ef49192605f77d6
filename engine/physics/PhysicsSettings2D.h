#pragma once
// The physics settings of a game, authored as a data asset and applied with Physics2D::Apply:
//   { "type": "PhysicsSettings2D", "gravity": [0, -9.81],
//     "layers": ["Default", "Ball", "Gate"],            // layer i is named layers[i]
//     "ignore": [ { "a": "Gate", "b": "Gate" } ] }       // pairs of layers that never meet

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Math.h"

namespace eng {

struct LayerPair2D {
  std::string a;
  std::string b;
  static void Reflect(TypeBuilder<LayerPair2D>& t);
};

class PhysicsSettings2D : public DataAsset {
 public:
  Vec2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
  std::vector<std::string> layers{"Default"};
  std::vector<LayerPair2D> ignore;

  static void Reflect(TypeBuilder<PhysicsSettings2D>& t);
  void OnLoaded(std::vector<std::string>& problems) override;
  // The index of a layer name in `layers`, -1 when it is not there.
  int LayerIndex(const std::string& name) const;
};

}  // namespace eng
