/*
 * Feeds small JSON documents to a JsonReader and pins down what its cursors return, leave
 * untouched and report. A Doc ties one parsed document to one reader and one error list: Root()
 * hands out a cursor, indexing moves it, and a refused read adds a line of file, path and problem,
 * which the tests compare word for word. Two tables run one body over many rows, for numbers that
 * must fit their type and for ranges. The last tests hand raw text or a file path to the reader
 * itself.
 */
#include "engine/content/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "tests/support/RowNames.h"

namespace {

using eng::Json;
using eng::JsonCursor;
using eng::JsonReader;
using eng::NumberRange;

// One document and the problems its reads report.
struct Doc {
  // Declared ahead of the reader, which is handed its address: members are built in declaration
  // order, so the list exists before the reader does. The reader goes on writing to that address,
  // so a Doc has to stay where it was built.
  std::vector<std::string> errors;
  JsonReader reader{"f.json", &errors};
  Json json;
  // Json::parse throws on malformed text, so a Doc needs valid JSON. Tests of broken text go
  // through JsonReader::Parse instead.
  explicit Doc(const char* text) : json(Json::parse(text)) {}
  // Each call starts a new cursor at the top of the same document, yet the problems of all of them
  // gather in the one list, in the order of the reads.
  JsonCursor Root() { return reader.Root(json); }
  // Gives the sole problem, or the count in brackets, such as "(2 errors)". That text equals no
  // expected message, so a comparison fails and shows how many problems there were.
  std::string Only() const {
    return errors.size() == 1 ? errors[0] : "(" + std::to_string(errors.size()) + " errors)";
  }
};

TEST(JsonReader, PathsNameMembersElementsAndPrefabObjects) {
  Doc d(R"({"sprites": [{"shapes": [{"radius": "big"}]}]})");
  const JsonCursor radius = d.Root()["sprites"].At(0)["shapes"].At(0)["radius"];
  EXPECT_EQ(radius.Path(), "sprites[0].shapes[0].radius");
  // A value the document does not hold, so that a refused read which still wrote to its target
  // would show.
  float value = 1;
  EXPECT_FALSE(radius.Read(value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(d.Only(), "f.json: sprites[0].shapes[0].radius: must be a number, got \"big\"");

  // An object of a prefab: its members follow the colon, its own problems drop it.
  Doc p(R"({"tag": 3})");
  // The prefix stands before the path as it is: "Body/Gun:" and the member "tag" give
  // "Body/Gun:tag", with no dot between. A problem of the object itself has an empty path after
  // the prefix, and its line still has a single colon.
  const JsonCursor node = p.reader.Root(p.json, "Body/Gun:");
  EXPECT_EQ(node["tag"].Path(), "Body/Gun:tag");
  node.Fail("broken");
  EXPECT_EQ(p.errors.back(), "f.json: Body/Gun: broken");
}

// A path is spelled out when asked for, from steps the reader keeps: it must read the same
// after the cursors it came through and the name it was asked by are gone.
TEST(JsonReader, APathOutlivesTheCursorsAndNamesThatLedToIt) {
  Doc d(R"({"waves": [{"enemies": []}]})");
  // Both cursors start at the root just to have a value. The block below assigns them cursors that
  // came through temporaries and a local name.
  JsonCursor missing = d.Root();
  JsonCursor element = d.Root();
  {
    const JsonCursor waves = d.Root()["waves"];
    // This one leads to a member that exists, the other to one that does not, so both kinds of
    // step are covered.
    element = waves.At(0)["enemies"];
    std::string name = "boss_" + std::to_string(12);  // on the heap, gone after this block
    missing = waves.At(0)[name];
    // Overwrites the characters in place, at the same length. A path that had borrowed them
    // instead of copying them would end in a run of x, where freed memory might still happen to
    // read "boss_12".
    name.assign(name.size(), 'x');
  }
  EXPECT_EQ(element.Path(), "waves[0].enemies");
  EXPECT_EQ(missing.Path(), "waves[0].boss_12");
  missing.Fail("missing");
  EXPECT_EQ(d.Only(), "f.json: waves[0].boss_12: missing");
  // Members listed keep their own paths, and a copy reads as the original.
  const auto members = d.Root()["waves"].At(0).Members();
  // Stops the test here if the list is empty, since members[0] is read next.
  ASSERT_EQ(members.size(), 1u);
  const JsonCursor copy = members[0].second;
  EXPECT_EQ(copy.Path(), "waves[0].enemies");
  // An index follows the prefix directly, as a member name does. The document's top is an object,
  // not a list, so At(3) finds nothing there, and the path is still spelled out.
  EXPECT_EQ(d.reader.Root(d.json, "Body:").At(3).Path(), "Body:[3]");
}

TEST(JsonReader, MovingToWhatIsNotThereNeverFails) {
  Doc d(R"({"list": [1], "text": "a"})");
  const JsonCursor root = d.Root();
  EXPECT_FALSE(root["nope"].Exists());
  EXPECT_FALSE(root["list"].At(5).Exists());
  // Here a member is asked of a string, and then an element of that missing member: a cursor that
  // leads nowhere can be moved on again and again without a check at each step.
  EXPECT_FALSE(root["text"]["deeper"].At(0).Exists());
  // What is absent counts as null and as an empty list, so a loop over its elements runs zero
  // times.
  EXPECT_TRUE(root["nope"].IsNull());
  EXPECT_TRUE(root["nope"].Elements().empty());
  // Reading what is not there keeps the target and is no problem; requiring it is.
  int n = 7;
  // Read returns true here although nothing was read: its result tells that there was no problem,
  // not that the member was found.
  EXPECT_TRUE(root["nope"].Read(n));
  EXPECT_EQ(n, 7);
  EXPECT_EQ(root["nope"].Get(9), 9);
  // Looked at before Require runs, so the single problem expected below must come from Require.
  EXPECT_TRUE(d.errors.empty());
  EXPECT_FALSE(root["nope"].Require(n));
  EXPECT_EQ(d.Only(), "f.json: nope: missing");
}

TEST(JsonReader, ProblemLinesLeaveOutWhatIsEmpty) {
  std::vector<std::string> errors;
  // An empty file name: lines of this reader start with the path, or with the message when the
  // path is empty too.
  JsonReader noFile({}, &errors);
  noFile.Error("a.b", "wrong");
  noFile.Error({}, "all wrong");
  JsonReader withFile("x.json", &errors);
  withFile.Error({}, "all wrong");
  EXPECT_EQ(errors, (std::vector<std::string>{"a.b: wrong", "all wrong", "x.json: all wrong"}));
  // The count belongs to the reader, not to the list. The list holds three lines by now, and two
  // of them came from this reader.
  EXPECT_EQ(noFile.ErrorCount(), 2);
  JsonReader counting("x.json");  // no list: problems are only counted
  counting.Error("a", "b");
  EXPECT_FALSE(counting.Ok());
}

// A number read into an int or a float must fit it.
struct NumberCase {
  // Names the row in the test output through PrintTo below.
  const char* name;
  bool asFloat;         // else an int32_t
  const char* json;     // the value of "v"
  const char* problem;  // after "f.json: v: "; empty when it reads
};
// GoogleTest finds this overload by the argument's type and prints the row's name in a failure.
// Without it the struct would be shown as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberReads : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberReads, FitTheTypeRead) {
  const NumberCase& c = GetParam();
  // The row's text is pasted in as it stands, so a string value has to bring its own quotes: the
  // row "Text" makes {"v": "12"}.
  Doc d((std::string(R"({"v": )") + c.json + "}").c_str());
  // No row that reads holds -1, so finding -1 after a refusal shows that the target was not
  // written.
  int32_t whole = -1;
  float real = -1;
  const bool ok = c.asFloat ? d.Root()["v"].Read(real) : d.Root()["v"].Read(whole);
  // An empty problem text is how a row says that it must read, so the result has to agree with it
  // exactly.
  EXPECT_EQ(ok, *c.problem == '\0');
  if (ok) {
    EXPECT_TRUE(d.errors.empty());
  } else {
    EXPECT_EQ(c.asFloat ? real : whole, -1);  // left as it was
    EXPECT_EQ(d.Only(), std::string("f.json: v: ") + c.problem);
  }
}

// The refused integers climb through the ways a number can be held: 2147483648 is one above the
// int32_t maximum, 18446744073709551615 is 2^64 - 1 and too big even for int64_t, and 1e300 exists
// only as a double. All three must give the same range message. 12.0 reads as an integer because
// it has no fraction, while 2.5 is refused rather than rounded.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberReads,
    ::testing::Values(
        NumberCase{"Whole", false, "12", ""}, NumberCase{"WholeWrittenAsFloat", false, "12.0", ""},
        NumberCase{"Fraction", false, "2.5", "must be a whole number, got 2.5"},
        NumberCase{"Text", false, R"("12")", "must be a whole number, got \"12\""},
        NumberCase{"AboveInt", false, "2147483648",
                   "must be from -2147483648 to 2147483647, got 2147483648"},
        NumberCase{"BeyondInt64", false, "18446744073709551615",
                   "must be from -2147483648 to 2147483647, got 18446744073709551615"},
        NumberCase{"HugeFloatAsInt", false, "1e300",
                   "must be from -2147483648 to 2147483647, got 1e+300"},
        NumberCase{"Plain", true, "0.25", ""}, NumberCase{"Integer", true, "3", ""},
        // The shortest text of the largest float is a little above it, and still that float.
        NumberCase{"LargestFloat", true, "3.4028235e38", ""},
        NumberCase{"BeyondAFloat", true, "3.5e38",
                   "must be from -3.4028235e+38 to 3.4028235e+38 (the range of a float), got "
                   "3.5e+38"},
        NumberCase{"FarBeyond", true, "-1e300",
                   "must be from -3.4028235e+38 to 3.4028235e+38 (the range of a float), got "
                   "-1e+300"},
        NumberCase{"NotANumber", true, "true", "must be a number, got true"}),
    test::RowName());

TEST(JsonReader, IntegerLimitsAreTheCallersOrTheTypes) {
  Doc d(R"({"a": -1, "b": 9223372036854775808, "c": 9.3e18, "d": 5})");
  uint64_t u = 0;
  // A plain conversion would turn -1 into 2^64 - 1 without a word, so the sign has to be checked
  // before the value is converted.
  EXPECT_FALSE(d.Root()["a"].Read(u));
  int64_t big = 0;
  // The value is 2^63, one above the int64_t maximum. It is refused here and read into the
  // uint64_t below, so the limit is that of the target, not of the document.
  EXPECT_FALSE(d.Root()["b"].Read(big));
  EXPECT_FALSE(d.Root()["c"].Read(big));  // past 2^63 as a double
  EXPECT_TRUE(d.Root()["b"].Read(u));
  EXPECT_EQ(u, 9223372036854775808u);
  int small = 0;
  // Both bounds belong to the range: 5 is refused for 1 to 4, and 4 would be read.
  EXPECT_FALSE(d.Root()["d"].Read(small, 1, 4));
  EXPECT_EQ(d.errors.back(), "f.json: d: must be from 1 to 4, got 5");
  // With a lower bound alone the message says "at least 0" and leaves out the upper limit of the
  // type.
  EXPECT_FALSE(d.Root()["a"].Read(big, int64_t{0}));
  EXPECT_EQ(d.errors.back(), "f.json: a: must be at least 0, got -1");
}

struct RangeCase {
  const char* name;
  NumberRange range;
  const char* text;
  // Picked at the edge where a row has one to prove: 0 lies inside AtLeast(0) but outside
  // Above(0), and 30 lies inside AboveUpTo(0, 30), whose upper end is closed.
  double inside, outside;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class Ranges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, DescribeTheirBoundsAndHoldTheirNumbers) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(c.range.Describe(), c.text);
  EXPECT_TRUE(c.range.Contains(c.inside));
  EXPECT_FALSE(c.range.Contains(c.outside));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Ranges,
    ::testing::Values(RangeCase{"Between", NumberRange::Between(0, 1), "from 0 to 1", 1, 1.5},
                      RangeCase{"AtLeast", NumberRange::AtLeast(0), "at least 0", 0, -0.5},
                      RangeCase{"Above", NumberRange::Above(0), "greater than 0", 0.5, 0},
                      RangeCase{"AboveUpTo", NumberRange::AboveUpTo(0, 30),
                                "greater than 0 and at most 30", 30, 0},
                      RangeCase{"Inside", NumberRange::Inside(0, 1),
                                "between 0 and 1 (both excluded)", 0.5, 1}),
    test::RowName());

TEST(JsonReader, RangesAreReportedWithTheValue) {
  Doc d(R"({"volume": 2, "at": [1, 5], "p": [1, "a"], "q": [1, 2, 3]})");
  // A value out of range is reported and the fallback returned in its place, so the caller gets 1
  // and not the 2 of the document, nor a 2 cut down to the nearest bound.
  EXPECT_EQ(d.Root()["volume"].Get(1.0, NumberRange::Between(0, 1)), 1.0);
  float volume = 1;
  EXPECT_FALSE(d.Root()["volume"].Read(volume, 0, 1));  // closed bounds, as for integers
  eng::Vec2 at;
  // The range applies to each coordinate by itself: 1 fits 0 to 4 and 5 does not, so the path
  // names at[1]. A list of the wrong length, as in q, is a problem of the whole list and its path
  // has no index.
  EXPECT_FALSE(d.Root()["at"].Read(at, NumberRange::Between(0, 4)));
  EXPECT_FALSE(d.Root()["p"].Read(at));
  EXPECT_FALSE(d.Root()["q"].Read(at));
  EXPECT_EQ(d.errors, (std::vector<std::string>{
                          "f.json: volume: must be from 0 to 1, got 2",
                          "f.json: volume: must be from 0 to 1, got 2",
                          "f.json: at[1]: must be from 0 to 4, got 5",
                          "f.json: p[1]: must be a number, got \"a\"",
                          "f.json: q: must be [x, y], got a list of 3",
                      }));
}

TEST(JsonReader, KindsAndListsAreCheckedWithOneMessageEach) {
  Doc d(R"({"o": 1, "l": [1], "s": 2, "b": "yes", "c": "#ff000080", "d": "red"})");
  const JsonCursor root = d.Root();
  EXPECT_FALSE(root["o"].ExpectObject());
  // One argument is the least number of entries, and a second one is the most. With a single entry
  // the list is too short for 2 and too long for 0.
  EXPECT_FALSE(root["l"].ExpectList(2));
  EXPECT_FALSE(root["l"].ExpectList(0, 0));
  std::string s;
  EXPECT_FALSE(root["s"].Read(s));
  bool b = false;
  EXPECT_FALSE(root["b"].Read(b));
  eng::Color colour;
  EXPECT_TRUE(root["c"].Read(colour));
  // The last two digits are the alpha: 0x80 is 128, so 128 / 255.
  EXPECT_EQ(colour, (eng::Color{1, 0, 0, 128 / 255.f}));
  EXPECT_FALSE(root["d"].Read(colour));
  EXPECT_EQ(d.errors, (std::vector<std::string>{
                          "f.json: o: must be an object, got 1",
                          "f.json: l: needs at least 2 entries, has 1",
                          "f.json: l: takes at most 0 entries, has 1",
                          "f.json: s: must be a string, got 2",
                          "f.json: b: must be true or false, got \"yes\"",
                          "f.json: d: must be a colour \"#RGB\", \"#RRGGBB\" or \"#RRGGBBAA\", got "
                          "\"red\"",
                      }));
}

TEST(JsonReader, UnknownFieldsAreNamedAndCommentsAllowed) {
  Doc d(R"({"size": 1, "sise": 2, "comment": "fine", "colour": 3})");
  // The check goes on after the first stranger, so a file with two misspelt fields has both named
  // at once, in document order.
  EXPECT_FALSE(d.Root().OnlyFields({"size", "color"}));
  EXPECT_EQ(d.Root().Members().size(), 3u);  // the comment is no member
  EXPECT_EQ(d.errors, (std::vector<std::string>{"f.json: sise: unknown field",
                                                "f.json: colour: unknown field"}));
}

TEST(JsonReader, LongTextIsShortenedInMessagesAtACharacterBoundary) {
  // Each é takes two bytes in UTF-8. A cut at a fixed number of bytes could split one and leave
  // half a character in the message.
  Doc d(R"({"v": "ééééééééééééééééééééééééééééééé"})");
  const std::string shown = d.Root()["v"].Describe();
  EXPECT_EQ(shown, "\"" + std::string("éééééééééééééééééééé") + "...\"");
}

TEST(JsonReader, TextThatIsNotJsonIsAProblemNotAThrow) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The first text has seven characters, so the parser meets its end at column 8.
  const Case cases[] = {
      {"{ \"a\": ", "f.json: not valid JSON: parse error at line 1, column 8"},
      // Beyond the range of a double: the parser's range error is caught like a syntax error.
      {"[1e400]", "f.json: not valid JSON: number overflow parsing '1e400'"},
      {"", "f.json: not valid JSON: parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> errors;
    JsonReader reader("f.json", &errors);
    // Must return false without letting the parser's exception out, which would fail the test as
    // well.
    EXPECT_FALSE(reader.Parse(c.text));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match at the very start alone, so this asks whether the line
    // begins with the expected text. The parser's wording after it is left open.
    EXPECT_EQ(errors[0].rfind(c.problem, 0), 0u) << errors[0];
  }
}

TEST(JsonReader, AParseMessageQuotingBadBytesIsStillUtf8) {
  std::vector<std::string> errors;
  JsonReader reader("f.json", &errors);
  // The byte 0xFF occurs nowhere in valid UTF-8, and the parser quotes the text it stopped at in
  // its message.
  EXPECT_FALSE(reader.Parse("[\"\xff\"]"));
  ASSERT_EQ(errors.size(), 1u);
  // These three bytes are U+FFFD, the replacement character, which has to stand in the message
  // where the bad byte was.
  EXPECT_NE(errors[0].find("\xEF\xBF\xBD"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find('\xff'), std::string::npos);
}

TEST(JsonReader, AFileThatCannotBeReadIsNamed) {
  std::vector<std::string> errors;
  JsonReader reader("nope.json", &errors);
  // The message carries the name given to the reader, not the longer path that was tried.
  EXPECT_FALSE(reader.ParseFile("/no/such/folder/nope.json"));
  EXPECT_EQ(errors, std::vector<std::string>{"nope.json: cannot read the file"});
}

}  // namespace
