/*
 * Names the two text fields of a store pack for the reflection layer.
 */
#include "data/shop/ShopPackInfoIap.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void ShopPackInfoIap::Reflect(eng::TypeBuilder<ShopPackInfoIap>& t) {
  t.Field("productId", &ShopPackInfoIap::productId);
  t.Field("localPackCost", &ShopPackInfoIap::localPackCost);
}

}  // namespace ropefall
