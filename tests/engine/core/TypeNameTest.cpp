/*
 * Checks that eng::TypeName drops namespaces, the unnamed one included, inside template arguments
 * too, so Box of Plain reads as Box<Plain>.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeName.h"

namespace outer::inner {
struct Plain {};
template <class T>
struct Box {};
}  // namespace outer::inner

namespace {
struct Hidden {};
}  // namespace

TEST(TypeNameTest, GivesTheSimpleName) {
  EXPECT_EQ(eng::TypeName<outer::inner::Plain>(), "Plain");
  EXPECT_EQ(eng::TypeName<outer::inner::Box<outer::inner::Plain>>(), "Box<Plain>");
  EXPECT_EQ(eng::TypeName<Hidden>(), "Hidden");
  EXPECT_EQ(eng::TypeName<int>(), "int");
}
