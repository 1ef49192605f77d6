/*
 * Checks a lookup table built from a list of values and a function that gives each value's key,
 * including repeated keys, absent keys and an empty table.
 */
#include "foundation/utils/EnumDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ropefall {
namespace {

enum class Fruit { Apple = 0, Banana = 1, Cherry = 2 };

struct Record {
  int id;
  std::string label;
};

TEST(EnumDictionaryTest, FirstValueOfEachKeyWins) {
  const std::vector<Record> values = {{1, "first"}, {2, "two"}, {1, "second"}};
  // Three values share two keys, so "second" is dropped when the table is built.
  const EnumDictionary<int, Record> table(values, [](const Record& r) { return r.id; });
  EXPECT_EQ(table.dictionary.size(), 2u);
  EXPECT_EQ(table.GetItem(1).label, "first");
  EXPECT_EQ(table.GetItem(2).label, "two");
  EXPECT_EQ(table.GetItem(3).label, "");  // absent: the default value
}

TEST(EnumDictionaryTest, EnumKeysAndPointerValues) {
  const Record apple{0, "apple"};
  const Record cherry{2, "cherry"};
  const std::vector<const Record*> values = {&apple, &cherry};
  const EnumDictionary<Fruit, const Record*> table(
      values, [](const Record* r) { return static_cast<Fruit>(r->id); });
  // The table hands back the stored address, so the records must outlive its use.
  EXPECT_EQ(table.GetItem(Fruit::Apple), &apple);
  EXPECT_EQ(table.GetItem(Fruit::Cherry), &cherry);
  // For pointer values the default for an absent key is null.
  EXPECT_EQ(table.GetItem(Fruit::Banana), nullptr);

  const EnumDictionary<Fruit, int> empty;
  EXPECT_EQ(empty.GetItem(Fruit::Apple), 0);
}

}  // namespace
}  // namespace ropefall
