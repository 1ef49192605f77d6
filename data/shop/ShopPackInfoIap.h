#pragma once
// The record of a pack bought in the store: its product id and the price shown when the store
// gives none.

#include <string>

#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct ShopPackInfoIap {
  std::string productId;
  std::string localPackCost;

  static void Reflect(eng::TypeBuilder<ShopPackInfoIap>& t);
};

}  // namespace ropefall
