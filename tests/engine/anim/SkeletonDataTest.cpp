/*
 * Checks that skeleton JSON is read into bones, slots, skins and animations, and that broken JSON
 * is refused with a message naming the field. Parsing yields either complete data or null with a
 * list of errors, and the table of broken inputs goes through one shared test. The last tests
 * cover the checks that run on data already loaded: `RequireEvent` for one animation, and
 * registered checks for a whole skeleton. None of it needs a running engine.
 */
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::ParseSkeleton;
using animtest::TestSkeleton;

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimations) {
  auto data = TestSkeleton();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->Bones().size(), 2u);
  // The parent is an index into the same list, so 0 is the root and not "none". `FindSlot` returns
  // an index as well, where 0 is a hit.
  EXPECT_EQ(data->Bones()[1].parent, 0);
  EXPECT_EQ(data->Bones()[1].position, (eng::Vec2{1, 0}));
  EXPECT_EQ(data->FindSlot("arm"), 0);
  ASSERT_TRUE(data->FindSkin("gold"));
  EXPECT_TRUE(data->FindSkin("gold")->Find(0, "arm"));
  // `Find` looks in this skin alone. Gold has no "fist", and a lookup here does not fall back to
  // the default skin.
  EXPECT_FALSE(data->FindSkin("gold")->Find(0, "fist"));
  EXPECT_FLOAT_EQ(data->Duration("attack"), 0.9876f);
  EXPECT_FLOAT_EQ(data->Duration("die"), 0.6f);  // until its last key
  // An unknown animation has a duration of 0 and is no error.
  EXPECT_FLOAT_EQ(data->Duration("missing"), 0);
  EXPECT_TRUE(data->FindAnimation("attack")->HasEvent("Attack"));
}

// `error` is searched for within the messages, so it may leave out the file name or the end of a
// range.
struct BrokenCase {
  const char* name;
  const char* json;
  const char* error;
};

class SkeletonDataBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SkeletonDataBroken, NamesTheFieldAndRefusesTheSkeleton) {
  std::vector<std::string> errors;
  auto data = ParseSkeleton(GetParam().json, &errors);
  // One error is enough to get no skeleton at all, not one with parts left out.
  EXPECT_FALSE(data);
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find(GetParam().error), std::string::npos) << all;
}

// Messages give the path to the field, with list entries by index: the second rotate key of
// animation "a" is `animations.a.bones.root.rotate[1]`. The order of bones matters too. A parent
// must be named earlier in the list, which also rules out cycles, and only the first bone may have
// none.
const BrokenCase kBroken[] = {
    {"NotAnObject", R"([1, 2])", "test.json: must be an object"},
    {"NoBones", R"({"bones": []})", "test.json: bones: needs at least 1 entry, has 0"},
    {"UnknownField", R"({"bones": [{"name": "root"}], "bone": 1})",
     "test.json: bone: unknown field"},
    {"UnknownParent", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}]})",
     "bones[1].parent: no earlier bone is named \"b\""},
    {"SecondRoot", R"({"bones": [{"name": "root"}, {"name": "a"}]})",
     "bones[1].parent: missing (only the first bone is the root)"},
    {"DuplicateBone", R"({"bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})",
     "bones[1].name: another bone is named \"root\""},
    {"SlotOnMissingBone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})",
     "slots[0].bone: no bone is named \"x\""},
    {"SetupAttachmentNotInDefaultSkin",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "a"}]})",
     "slots: s: attachment \"a\" is not in the \"default\" skin"},
    {"SpriteWithoutSheet",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
         "skins": {"default": {"s": {"a": {"sprite": "body"}}}}})",
     "skins.default.s.a.sprite: must name \"sheet/sprite\", got \"body\""},
    {"KeysOutOfOrder",
     R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [
         {"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}}}}})",
     "animations.a.bones.root.rotate[1].time: keys must be in time order"},
    {"UnknownCurve",
     R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [
         {"time": 0, "value": 1, "curve": "wobbly"}]}}}}})",
     "animations.a.bones.root.rotate[0].curve: unknown curve \"wobbly\""},
    {"TranslateNotAPoint",
     R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"translate": [
         {"time": 0, "value": 3}]}}}}})",
     "animations.a.bones.root.translate[0].value: must be [x, y], got 3"},
    {"NegativeTime",
     R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [{"time": -1, "name": "x"}]}}})",
     "animations.a.events[0].time: must be from 0 to 3600"},
    {"DurationBeforeLastKey",
     R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": 0.1,
         "events": [{"time": 0.5, "name": "x"}]}}})",
     "animations.a.duration: is shorter than the last key or event"},
    {"AttachmentKeyUnknown",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
         "animations": {"a": {"slots": {"s": {"attachment": [{"time": 0, "name": "nope"}]}}}}})",
     "animations.a.slots.s.attachment[0].name: no skin has an attachment \"nope\" for slot \"s\""},
    {"BadColour",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
     "slots[0].color: must be a colour"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SkeletonDataBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonData, RequireEventNamesTheAnimation) {
  auto data = TestSkeleton();
  // The result is a list of complaints, so empty means the event is there.
  EXPECT_TRUE(data->RequireEvent("attack", "Attack").empty());
  EXPECT_EQ(data->RequireEvent("hit", "Attack"),
            std::vector<std::string>{"animations.hit: has no \"Attack\" event"});
  EXPECT_EQ(data->RequireEvent("spin", "Attack").size(), 1u);
}

TEST(SkeletonData, RegisteredChecksRunOnEverySkeleton) {
  auto data = TestSkeleton();
  // The first argument picks the animations that need the event. "attack" has it and "die"
  // doesn't, so there is one complaint. "hit" lacks it too, but isn't picked and so isn't
  // reported.
  auto id = eng::AddSkeletonCheck(eng::RequireEventCheck(
      [](std::string_view name) { return name.starts_with("attack") || name == "die"; }, "Attack"));
  EXPECT_EQ(eng::RunSkeletonChecks(*data),
            std::vector<std::string>{"animations.die: has no \"Attack\" event"});
  // The registered check outlives this test, so it must be taken out by its id or it would run on
  // the skeletons of later tests. The comparison above is an `EXPECT` and so can't return before
  // this line.
  eng::RemoveSkeletonCheck(id);
  EXPECT_TRUE(eng::RunSkeletonChecks(*data).empty());
}

}  // namespace
