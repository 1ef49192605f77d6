// The slot of an installed implementation: null until installed, and empty again for the next
// test.

#include <gtest/gtest.h>

#include "foundation/core/InstalledSlot.h"
#include "foundation/core/StaticRegistry.h"

namespace {

struct IFront {
  virtual ~IFront() = default;
};
struct Front : IFront {};

TEST(InstalledSlot, HoldsWhatIsInstalledUntilUninstalledOrReset) {
  ropefall::StaticRegistry::ResetAll();
  EXPECT_EQ(ropefall::InstalledSlot<IFront>::Get(), nullptr);
  Front front;
  ropefall::InstalledSlot<IFront>::Install(&front);
  EXPECT_EQ(ropefall::InstalledSlot<IFront>::Get(), &front);
  ropefall::InstalledSlot<IFront>::Install(nullptr);
  EXPECT_EQ(ropefall::InstalledSlot<IFront>::Get(), nullptr);
  ropefall::InstalledSlot<IFront>::Install(&front);
  ropefall::StaticRegistry::ResetAll();
  EXPECT_EQ(ropefall::InstalledSlot<IFront>::Get(), nullptr);
}

}  // namespace
