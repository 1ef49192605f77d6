/*
 * Covers the list of start-up data assets: Initialize starts a load for each listed reference,
 * completions are counted, and GetData hands out assets by type once the holder reports that it is
 * ready. Most cases build a holder in memory, step the engine and compare what it counted with
 * what it gives out. Others take the holder from content, both from the fixtures and from the game
 * itself. The last group loads broken lists and checks that the reported error names the faulty
 * field.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "foundation/content/DataAssetHolder.h"
#include "tests/foundation/content/ContentTestTypes.h"
#include "tests/support/RowNames.h"

namespace ctest {
namespace {

using ropefall::DataAssetHolder;
using ropefall::DataReference;
using ropefall::DataReferenceInfo;

class DataAssetHolderTest : public ContentTest {
 protected:
  // Keeps the entries in the given order, which matters when a name is listed twice because the
  // first entry wins.
  std::shared_ptr<DataAssetHolder> Holder(
      std::vector<std::pair<std::string, std::string>> entries) {
    auto holder = std::make_shared<DataAssetHolder>();
    for (auto& [name, id] : entries)
      holder->dataReferenceInfos.emplace_back(name, DataReference(id));
    return holder;
  }
  // Gives up after 10 steps, so a holder that never becomes ready fails the test and does not hang
  // it.
  bool WaitInitialized(const DataAssetHolder& holder) {
    return h.StepUntil([&] { return holder.Initialized(); }, 10);
  }
};

// Readiness comes in two stages. The first step completes both loads and brings InitCount to 2,
// the second sets Initialized. GetData answers null until the second stage, so callers cannot see
// a partly filled list.
TEST_F(DataAssetHolderTest, GetDataIsNullWhileLoadsArePendingThenTheListedAsset) {
  // Loading Alpha beforehand shows that even an asset already in memory is held back until the
  // holder is ready. It also gives the pointer to compare with later.
  auto alpha = eng::AssetDatabase::Get().Load<HolderTestData>("data/Alpha");
  ASSERT_NE(alpha, nullptr);
  auto holder = Holder({{"HolderTestData", "data/Alpha"}, {"OtherTestData", "data/Other"}});
  holder->Initialize();
  EXPECT_FALSE(holder->Initialized());
  EXPECT_EQ(holder->GetData<HolderTestData>(), nullptr)
      << "null before the load completed, loaded or not";

  h.Step();  // the loads complete
  EXPECT_EQ(holder->InitCount(), 2);
  EXPECT_EQ(holder->GetData<HolderTestData>(), nullptr)
      << "still null until the holder says it is ready";

  h.Step();
  ASSERT_TRUE(holder->Initialized());
  EXPECT_EQ(holder->GetData<HolderTestData>(), alpha.get()) << "one instance per asset";
  ASSERT_NE(holder->GetData<OtherTestData>(), nullptr);
  EXPECT_EQ(holder->GetData<OtherTestData>()->label, "not a HolderTestData");
  EXPECT_TRUE(Errors().empty()) << Errors();
}

struct AnswerCase {
  const char* name;
  const char* id;
  bool found;
  const char* why;
};

class DataAssetHolderAnswers : public DataAssetHolderTest,
                               public ::testing::WithParamInterface<AnswerCase> {};

// InitCount counts completed loads and not successful ones. A missing file or an asset of another
// type still brings it to 1, so one bad entry cannot keep the holder from becoming ready; it only
// makes GetData return null.
TEST_P(DataAssetHolderAnswers, EveryCompletedLoadCountsAndOnlyAListedTIsHandedOut) {
  const AnswerCase c = GetParam();
  auto holder = Holder({{"HolderTestData", c.id}});
  holder->Initialize();
  ASSERT_TRUE(WaitInitialized(*holder)) << c.why;
  EXPECT_EQ(holder->InitCount(), 1);
  EXPECT_EQ(holder->GetData<HolderTestData>() != nullptr, c.found) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Loads, DataAssetHolderAnswers,
    ::testing::Values(AnswerCase{"ListedType", "data/Alpha", true, "loaded and a T"},
                      AnswerCase{"OtherType", "data/Other", false, "loaded but not a T"},
                      AnswerCase{"FailedLoad", "data/Missing", false, "failed load"}),
    test::RowName());

// With no loads to wait for, readiness still comes from a step and not from Initialize itself, so
// callers see the same order as with a filled list.
TEST_F(DataAssetHolderTest, AnEmptyListIsReadyOnTheNextFrame) {
  auto holder = Holder({});
  holder->Initialize();
  EXPECT_FALSE(holder->Initialized());
  h.Step();
  EXPECT_TRUE(holder->Initialized());
}

// Asking for an unlisted type is reported as an error.
TEST_F(DataAssetHolderTest, ANameThatWasNeverListedLogsAnErrorAndGivesNull) {
  auto holder = Holder({{"HolderTestData", "data/Alpha"}});
  holder->Initialize();
  ASSERT_TRUE(WaitInitialized(*holder));
  EXPECT_EQ(holder->GetData<OtherTestData>(), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "no data asset is listed for \"OtherTestData\""), 1);
}

// Alpha has the value 1 and Beta the value 2, so reading 1 proves that the second entry did not
// replace the first. Both loads are counted, otherwise the holder would wait forever for a total
// of 2.
TEST_F(DataAssetHolderTest, ADuplicateNameCountsButTheFirstEntryIsKept) {
  auto holder = Holder({{"HolderTestData", "data/Alpha"}, {"HolderTestData", "data/Beta"}});
  holder->Initialize();
  ASSERT_TRUE(WaitInitialized(*holder));
  EXPECT_EQ(holder->InitCount(), 2);
  ASSERT_NE(holder->GetData<HolderTestData>(), nullptr);
  EXPECT_EQ(holder->GetData<HolderTestData>()->value, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "\"HolderTestData\" is listed twice"), 1);
}

// Two calls with two entries start four loads. If the first call's completions still counted,
// InitCount would reach 4, or the holder would be ready before the second set was complete.
TEST_F(DataAssetHolderTest, ASecondInitializeStartsOverInsteadOfCountingOn) {
  auto holder = Holder({{"HolderTestData", "data/Alpha"}, {"OtherTestData", "data/Other"}});
  holder->Initialize();
  holder->Initialize();  // the first call's loads no longer count
  h.Step();
  EXPECT_EQ(holder->InitCount(), 2);
  ASSERT_TRUE(WaitInitialized(*holder));
  EXPECT_EQ(holder->InitCount(), 2);

  // Starting over on a ready holder takes its data away until the new loads finish, so earlier
  // results are not handed out in between.
  holder->Initialize();
  EXPECT_FALSE(holder->Initialized()) << "not ready before its new loads completed";
  EXPECT_EQ(holder->GetData<HolderTestData>(), nullptr);
  ASSERT_TRUE(WaitInitialized(*holder));
  EXPECT_EQ(holder->InitCount(), 2);
  EXPECT_NE(holder->GetData<HolderTestData>(), nullptr);
}

// Here the list is read from the fixtures' content root. Instance() returns the same object after
// initialisation, so the loaded data stays reachable through it.
TEST_F(DataAssetHolderTest, TheHolderComesFromTheBuiltInResources) {
  DataAssetHolder* holder = DataAssetHolder::Instance();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Id(), "resources/Data/Singleton");
  ASSERT_EQ(holder->dataReferenceInfos.size(), 2u);
  EXPECT_EQ(holder->dataReferenceInfos[0].typeName, "HolderTestData");
  EXPECT_EQ(holder->dataReferenceInfos[0].dataRef.RuntimeKey(), "data/Alpha");
  holder->Initialize();
  ASSERT_TRUE(WaitInitialized(*holder));
  ASSERT_NE(holder->GetData<HolderTestData>(), nullptr);
  EXPECT_EQ(holder->GetData<HolderTestData>()->value, 1);
  EXPECT_EQ(DataAssetHolder::Instance(), holder);
}

TEST_F(DataAssetHolderTest, TheGamesStartUpListLoads) {
  // The root is switched before Instance() is first asked, so the list comes from the game's
  // content and not from the fixtures.
  eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
  DataAssetHolder* holder = DataAssetHolder::Instance();
  ASSERT_NE(holder, nullptr) << Errors();
  holder->Initialize();
  EXPECT_TRUE(WaitInitialized(*holder));
  EXPECT_TRUE(Errors().empty()) << Errors();
}

// expected is a part of the error text, starting with the path of the faulty field.
struct BadListCase {
  const char* id;
  const char* expected;
};

class DataAssetHolderContent : public DataAssetHolderTest,
                               public ::testing::WithParamInterface<BadListCase> {};

TEST_P(DataAssetHolderContent, ABrokenListIsReportedWithItsField) {
  const BadListCase c = GetParam();
  eng::AssetDatabase& db = eng::AssetDatabase::Get();
  // The returned asset is not needed, because the problems are kept by the database under the
  // asset's id.
  db.Load<DataAssetHolder>(c.id);
  std::string all;
  for (const auto& p : db.ErrorsOf(c.id)) all += p + "\n";
  EXPECT_NE(all.find(c.expected), std::string::npos) << all;
}

// Test names come from the ids with the folder cut off: sizeof counts the terminating zero, so 7 -
// 1 = 6 characters go and "lists/NoName" becomes "NoName".
INSTANTIATE_TEST_SUITE_P(
    Lists, DataAssetHolderContent,
    ::testing::Values(
        BadListCase{"lists/MissingAsset",
                    "dataReferenceInfos[0].dataRef: no content file for \"data/Nope\""},
        BadListCase{"lists/EmptyReference", "dataReferenceInfos[0].dataRef: empty reference"},
        BadListCase{"lists/DuplicateName", "dataReferenceInfos[1].typeName: duplicate key"},
        BadListCase{"lists/NoName", "dataReferenceInfos[0].typeName"}),
    [](const auto& info) { return std::string(info.param.id).substr(sizeof("lists/") - 1); });

}  // namespace
}  // namespace ctest
