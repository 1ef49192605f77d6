/*
 * Checks the helpers that work on plain values and lists: angle wrapping, nearest item, partial
 * sums, Base64, casts, cloning, and cutting or swapping list items. No engine or harness is
 * needed, since each helper is called directly and its result compared at once. Most helpers have
 * a table of rows run by one parameterised test, with separate tests for errors and special cases.
 * The helpers answer bad input in different ways (zero, an empty optional, an empty list or an
 * exception), and the rows pin down which one applies.
 */
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/extension/GameExtension.h"
#include "tests/support/RowNames.h"

namespace {

namespace GE = ropefall::GameExtension;
using Ints = std::vector<int>;

struct AngleCase {
  float angle;
  float expected;
};

class Clamp0360Test : public ::testing::TestWithParam<AngleCase> {};

// The range includes 0 and excludes 360. Whole turns are removed in both directions, so 720 gives
// 0 and -370 gives -370 + 720 = 350.
TEST_P(Clamp0360Test, MapsIntoZeroTo360) {
  const float result = GE::Clamp0360(GetParam().angle);
  EXPECT_FLOAT_EQ(result, GetParam().expected) << GetParam().angle;
  EXPECT_GE(result, 0.f);
  EXPECT_LT(result, 360.f);
}

INSTANTIATE_TEST_SUITE_P(Angles, Clamp0360Test,
                         ::testing::Values(AngleCase{360, 0}, AngleCase{-10, 350},
                                           AngleCase{370, 10}, AngleCase{0, 0}, AngleCase{10, 10},
                                           AngleCase{-360, 0}, AngleCase{720, 0},
                                           AngleCase{-370, 350}, AngleCase{359.5f, 359.5f}),
                         [](const auto& info) {
                           // Test names in gtest may hold only letters, digits and underscores, so
                           // angles such as -10 and 359.5 can't be used as they stand.
                           return "From" + test::NameFromNumber(info.param.angle);
                         });

// Adding 360 to a tiny negative float rounds to exactly 360, because neighbouring floats near 360
// are about 0.00003 apart. The helper has to catch that result to keep the upper bound exclusive.
// This plain test can share its suite name with the table above, since the table's suite is
// registered with the prefix Angles.
TEST(Clamp0360Test, TinyNegativeAngleStaysBelow360) {
  const float result = GE::Clamp0360(-1e-6f);
  EXPECT_GE(result, 0.f);
  EXPECT_LT(result, 360.f);
}

struct NearestCase {
  const char* name;
  std::vector<float> array;
  float value;
  // An index into the array, not the value found there.
  int expected;
};

class NearestTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestTest, PicksTheClosestLowerIndexOnATie) {
  EXPECT_EQ(GE::Nearest(GetParam().array, GetParam().value), GetParam().expected);
}

// For 4 in {1, 3, 5} the distances are 3, 1 and 1, and the tie goes to index 1. An empty array
// also gives 0, which is not a valid index there, so callers have to check for emptiness before
// using the result.
INSTANTIATE_TEST_SUITE_P(Arrays, NearestTest,
                         ::testing::Values(NearestCase{"TieGoesLower", {1, 3, 5}, 4, 1},
                                           NearestCase{"CloserToTheHigher", {1, 3, 5}, 4.5f, 2},
                                           NearestCase{"BelowAll", {1, 3, 5}, -9, 0},
                                           NearestCase{"EqualItemsFirstWins", {5, 1, 1}, 1, 1},
                                           NearestCase{"EmptyArray", {}, 4, 0},
                                           NearestCase{"OneItem", {7}, 100, 0}),
                         test::RowName());

struct SumCase {
  const char* name;
  Ints list;
  // Used as the number of leading items to add, not as the position of the last one: 2 on {1, 2,
  // 3} gives 1 + 2 = 3.
  int index;
  int expected;
};

class SumRangeTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(SumRangeTest, SumsTheFirstItems) {
  EXPECT_EQ(GE::SumRange(GetParam().list, GetParam().index), GetParam().expected);
}

// A count past the end gives 0 rather than the sum of what is there: 4 on {1, 2, 3} is 0, not 6. A
// negative count gives 0 too, so the result alone does not tell an error from an empty sum.
INSTANTIATE_TEST_SUITE_P(
    Lists, SumRangeTest,
    ::testing::Values(SumCase{"FirstTwo", {1, 2, 3}, 2, 3}, SumCase{"All", {1, 2, 3}, 3, 6},
                      SumCase{"None", {1, 2, 3}, 0, 0}, SumCase{"NegativeCount", {1, 2, 3}, -1, 0},
                      SumCase{"PastTheEnd", {1, 2, 3}, 4, 0}, SumCase{"EmptyList", {}, 0, 0}),
    test::RowName());

struct Base64Case {
  const char* name;
  std::string text;
  std::string base64;
};

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Test, EncodesAndDecodesPadded) {
  EXPECT_EQ(GE::Base64Encode(GetParam().text), GetParam().base64);
  // Decoding returns an optional, so the expected text is wrapped in one; a failed decode then
  // compares as unequal.
  EXPECT_EQ(GE::Base64Decode(GetParam().base64), std::optional<std::string>(GetParam().text));
}

// Three bytes become four characters, and a shorter last group is filled up with padding. The
// single byte f has the bits 01100110, split into 011001 = 25 (Z) and 10 followed by four zero
// bits = 32 (g), then two pads. The accented letter takes two bytes in UTF-8, so that text is six
// bytes long and needs no padding.
INSTANTIATE_TEST_SUITE_P(Texts, Base64Test,
                         ::testing::Values(Base64Case{"Empty", "", ""},
                                           Base64Case{"OneByteTwoPads", "f", "Zg=="},
                                           Base64Case{"TwoBytesOnePad", "fo", "Zm8="},
                                           Base64Case{"ThreeBytesNoPad", "foo", "Zm9v"},
                                           Base64Case{"Utf8", "h\xC3\xA9llo", "aMOpbGxv"}),
                         test::RowName());

struct RejectCase {
  const char* name;
  const char* text;
};

class Base64RejectTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(Base64RejectTest, TextThatIsNotBase64GivesNothing) {
  EXPECT_EQ(GE::Base64Decode(GetParam().text), std::nullopt);
}

// One fault rejects the whole text, with no partial result. Zg==Zg== has a valid length and two
// halves that would each decode alone, but padding may stand only at the very end.
INSTANTIATE_TEST_SUITE_P(Texts, Base64RejectTest,
                         ::testing::Values(RejectCase{"LengthNotAMultipleOfFour", "abc"},
                                           RejectCase{"PaddingInside", "ab=c"},
                                           RejectCase{"OutsideTheAlphabet", "@@@@"},
                                           RejectCase{"TextAfterThePadding", "Zg==Zg=="},
                                           RejectCase{"PaddingCutShort", "Zg="}),
                         test::RowName());

// The virtual destructor makes the type polymorphic, which a cast checked at run time needs. The
// two derived types are siblings, so an object of one must never come back as the other.
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

TEST(CastTest, GivesTheObjectAsTOrNull) {
  Derived derived;
  Base* base = &derived;
  EXPECT_EQ(GE::Cast<Derived>(base), &derived);
  EXPECT_EQ(GE::Cast<Other>(base), nullptr);
  EXPECT_EQ(GE::Cast<Derived>(static_cast<Base*>(nullptr)), nullptr);
  std::shared_ptr<Base> shared = std::make_shared<Derived>();
  EXPECT_NE(GE::Cast<Derived>(shared), nullptr);
  EXPECT_EQ(GE::Cast<Other>(shared), nullptr);
}

// Counts how many GetClone calls lie between an object and its original. An ordinary copy keeps
// the number unchanged, so the tests can tell the two ways of copying apart.
struct Card : ropefall::BaseClone<Card> {
  int id = 0;
  int copies = 0;
  explicit Card(int i = 0) : id(i) {}
  Card GetClone() const override {
    Card c(id);
    c.copies = copies + 1;
    return c;
  }
};

TEST(CloneTest, CopiesAreNewListsWithTheSameItems) {
  Ints list{1, 2, 3};
  // The copy must own its items: adding 4 to it leaves the source at three.
  Ints copy = GE::Clone(list);
  copy.push_back(4);
  EXPECT_EQ(list, (Ints{1, 2, 3}));

  std::array<int, 3> array{4, 5, 6};
  EXPECT_EQ(GE::Clone(array), array);
  // Unlike Clone, which keeps the array type, GetClone turns a fixed array into a vector.
  EXPECT_EQ(GE::GetClone(array), (Ints{4, 5, 6}));

  std::vector<Card> cards{Card(1), Card(2)};
  std::vector<Card> cloned = GE::CloneClass(cards);
  ASSERT_EQ(cloned.size(), 2u);
  EXPECT_EQ(cloned[1].id, 2);
  EXPECT_EQ(cloned[1].copies, 1);  // made by GetClone, not copied
}

// The count is the number of items to add, not the final size: one item plus 3 gives four. Zero
// and negative counts leave the list alone.
TEST(SetCountTest, AppendsCopiesOfTheDefault) {
  Ints list{1};
  GE::SetCount(list, 3, 7);
  EXPECT_EQ(list, (Ints{1, 7, 7, 7}));
  GE::SetCount(list, 0, 9);
  GE::SetCount(list, -2, 9);
  EXPECT_EQ(list.size(), 4u);
}

struct SpliceCase {
  const char* name;
  int offset;
  int count;
  Ints taken;
  Ints left;
};

class SpliceTest : public ::testing::TestWithParam<SpliceCase> {};

TEST_P(SpliceTest, TakesTheRangeOutOfTheList) {
  Ints list{0, 1, 2, 3, 4};
  EXPECT_EQ(GE::Splice(list, GetParam().offset, GetParam().count), GetParam().taken);
  EXPECT_EQ(list, GetParam().left);
}

// A negative offset counts back from the end, so -2 in a list of five starts at 5 - 2 = 3 and
// takes {3, 4}.
INSTANTIATE_TEST_SUITE_P(Ranges, SpliceTest,
                         ::testing::Values(SpliceCase{"Middle", 1, 2, {1, 2}, {0, 3, 4}},
                                           SpliceCase{"FromTheEnd", -2, 2, {3, 4}, {0, 1, 2}},
                                           SpliceCase{"Nothing", 0, 0, {}, {0, 1, 2, 3, 4}},
                                           SpliceCase{"All", 0, 5, {0, 1, 2, 3, 4}, {}}),
                         test::RowName());

TEST(SpliceTest, RangeOutsideTheListThrowsAndChangesNothing) {
  // The pairs are a range that runs past the end (3 + 3 = 6 > 5), a start before the first item
  // (-6 + 5 = -1), a negative count, and an offset beyond the end, which is refused even when
  // nothing is to be taken. The bounds must be checked before items are removed, or the list would
  // be left half changed.
  for (auto [offset, count] :
       {std::pair{3, 3}, std::pair{-6, 1}, std::pair{0, -1}, std::pair{6, 0}}) {
    Ints list{0, 1, 2, 3, 4};
    EXPECT_THROW(GE::Splice(list, offset, count), std::out_of_range) << offset << "," << count;
    EXPECT_EQ(list.size(), 5u);
  }
}

struct LastCase {
  const char* name;
  Ints list;
  int count;
  Ints expected;
};

class SpliceGetLastTest : public ::testing::TestWithParam<LastCase> {};

// Despite its name, this helper removes nothing, which the comparison with the earlier copy
// confirms. A count larger than the list is cut down to its size, where Splice would throw.
TEST_P(SpliceGetLastTest, GivesTheLastItemsInOrder) {
  const Ints before = GetParam().list;
  EXPECT_EQ(GE::SpliceGetLast(GetParam().list, GetParam().count), GetParam().expected);
  EXPECT_EQ(GetParam().list, before);
}

INSTANTIATE_TEST_SUITE_P(Lists, SpliceGetLastTest,
                         ::testing::Values(LastCase{"MoreThanThereAre", {1, 2}, 5, {1, 2}},
                                           LastCase{"LastTwo", {1, 2, 3}, 2, {2, 3}},
                                           LastCase{"None", {1, 2, 3}, 0, {}},
                                           LastCase{"EmptyList", {}, 3, {}}),
                         test::RowName());

struct SplitCase {
  const char* name;
  int start;
  int length;
  std::optional<Ints> expected;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheRangeOrNothing) {
  const Ints list{0, 1, 2, 3, 4};
  EXPECT_EQ(GE::Split(list, GetParam().start, GetParam().length), GetParam().expected);
}

// An empty optional means the range does not fit, while an empty list is a valid answer of no
// items. Start 3 with length 3 ends at 6, past the five items, and gives nothing. Start 5 with
// length 0 just fits. A negative length gives an empty list here, but makes Splice throw.
INSTANTIATE_TEST_SUITE_P(Ranges, SplitTest,
                         ::testing::Values(SplitCase{"PastTheEnd", 3, 3, std::nullopt},
                                           SplitCase{"Middle", 1, 2, Ints{1, 2}},
                                           SplitCase{"All", 0, 5, Ints{0, 1, 2, 3, 4}},
                                           SplitCase{"NoLength", 2, 0, Ints{}},
                                           SplitCase{"NoLengthAtTheEnd", 5, 0, Ints{}},
                                           SplitCase{"NegativeLength", 2, -1, Ints{}},
                                           SplitCase{"NegativeStart", -1, 2, std::nullopt}),
                         test::RowName());

struct SwapCase {
  const char* name;
  int index1;
  int index2;
};

class SwapErrorTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapErrorTest, IndexOutsideTheListFailsWithItsMessage) {
  Ints list{0, 1, 2};
  // Caught by hand because the message text is part of what is checked. FAIL covers the case where
  // Swap returns normally, and the list is compared afterwards to show that a bad second index
  // does not leave the first item overwritten.
  try {
    GE::Swap(list, GetParam().index1, GetParam().index2);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Index out of range");
  }
  EXPECT_EQ(list, (Ints{0, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Indices, SwapErrorTest,
                         ::testing::Values(SwapCase{"SecondPastTheEnd", 0, 3},
                                           SwapCase{"FirstPastTheEnd", 3, 0},
                                           SwapCase{"FirstNegative", -1, 0},
                                           SwapCase{"SecondNegative", 0, -1}),
                         test::RowName());

TEST(SwapTest, ExchangesTwoItems) {
  Ints list{0, 1, 2};
  GE::Swap(list, 0, 2);
  EXPECT_EQ(list, (Ints{2, 1, 0}));
  // Swapping an item with itself is allowed and changes nothing.
  GE::Swap(list, 1, 1);
  EXPECT_EQ(list, (Ints{2, 1, 0}));
}

}  // namespace
