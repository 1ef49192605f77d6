/*
 * Exercises the asset database against fixture folders: counted holds, loads answered on a later
 * frame, loaders registered by type name, and what a reset or a change of root drops. The database
 * is reached through one shared accessor, so each test starts a Harness and points the content
 * root at its fixtures before loading. Frames advance through the harness's Step, which lets a
 * test look at a load both before and after it is answered, while a LogCapture gathers the
 * reported errors.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/Harness.h"

namespace {

using ctest::FireSpell;
using ctest::HealSpell;
using ctest::SpellData;
using eng::AssetDatabase;
using eng::AssetHandle;
using eng::AssetLoadState;

// Assets that point at each other, to show a cycle is reported rather than followed.
struct Chain : eng::DataAsset {
  eng::AssetRef<Chain> next;
  static void Reflect(eng::TypeBuilder<Chain>& t) { t.Field("next", &Chain::next); }
};
ENG_REGISTER_TYPE(Chain, "Chain");  // named by hand: it lives in an anonymous namespace

// A loader-made asset, as the audio clips are.
struct Note : eng::Asset {
  std::string text;
};

// SetUp runs after the members are constructed, so the root is set once the harness is already up.
// That order matters because a new engine starts with the default content root.
class AssetDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { db().SetContentRoot(ctest::Fixtures("valid")); }
  static AssetDatabase& db() { return AssetDatabase::Get(); }
  test::Harness h;
  test::LogCapture log;
};

// Two loads return one object but count as two holds. The request names the base type, and the
// object that comes back is still the derived FireSpell.
TEST_F(AssetDatabaseTest, OneInstancePerIdAndEachLoadHoldsIt) {
  std::shared_ptr<SpellData> a = db().Load<SpellData>("data/spells/fire");
  std::shared_ptr<SpellData> b = db().Load<SpellData>("data/spells/fire");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Id(), "data/spells/fire");
  EXPECT_EQ(db().HoldCount("data/spells/fire"), 2);
  EXPECT_TRUE(db().IsLoaded("data/spells/fire"));
  EXPECT_NE(dynamic_cast<FireSpell*>(a.get()), nullptr);
}

TEST_F(AssetDatabaseTest, AsyncLoadCompletesOnTheNextFrameNeverInsideTheRequest) {
  // Already loaded or not, the answer comes a frame later.
  for (bool preloaded : {false, true}) {
    SCOPED_TRACE(preloaded);
    if (preloaded) db().Load<SpellData>("data/spells/heal");
    int calls = 0;
    AssetHandle<SpellData> handle = db().LoadAsync<SpellData>("data/spells/heal");
    // The callback refers to locals of this pass, so the load has to be answered by a Step before
    // the pass ends.
    handle.OnCompleted([&](const AssetHandle<SpellData>& done) {
      ++calls;
      EXPECT_TRUE(done.Succeeded());
      EXPECT_EQ(done.Get()->title, "Heal");
    });
    EXPECT_EQ(handle.State(), AssetLoadState::Pending);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(calls, 0);
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handle.IsDone());
    // One more frame shows that the callback runs once and is not repeated.
    h.Step();
    EXPECT_EQ(calls, 1);
  }
}

// Asks for a load from inside Update: it is not answered in the same frame.
class Requester : public eng::Behaviour {
 public:
  AssetHandle<SpellData> handle;
  int64_t askedAt = -1;
  int64_t answeredAt = -1;
  void Update() override {
    // -1 means "not yet", so only the first Update asks; a later one would otherwise overwrite
    // both the frame number and the handle.
    if (askedAt >= 0) return;
    askedAt = eng::Time::FrameCount();
    handle = AssetDatabase::Get().LoadAsync<SpellData>("data/spells/fire");
    // The callback keeps a bare pointer to this component, which must still be alive when the
    // answer arrives.
    handle.OnCompleted(
        [this](const AssetHandle<SpellData>&) { answeredAt = eng::Time::FrameCount(); });
  }
};

// The first Step runs Update, which makes the request, and must leave it pending. The second
// answers it, exactly one frame number later.
TEST_F(AssetDatabaseTest, AsyncLoadAskedDuringAFrameCompletesInTheNextOne) {
  auto* requester = eng::GameObject::Create("Requester")->AddComponent<Requester>();
  h.Step();
  EXPECT_GE(requester->askedAt, 1);
  EXPECT_EQ(requester->answeredAt, -1);
  EXPECT_EQ(requester->handle.State(), AssetLoadState::Pending);
  h.Step();
  EXPECT_EQ(requester->answeredAt, requester->askedAt + 1);
}

TEST_F(AssetDatabaseTest, FailedAsyncLoadsCompleteWithTheirReason) {
  struct Case {
    const char* id;
    // The asset type is a template argument, so this flag picks between two separately written
    // requests.
    bool asHeal;
    const char* error;
  };
  const Case cases[] = {
      {"data/spells/none", false, "data/spells/none.json: missing file"},
      {"data/spells/fire", true, "data/spells/fire.json: is a FireSpell, not a HealSpell"},
      {"../outside", false, "not a valid asset id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    int calls = 0;
    // Starts as true so that only the callback can turn it false.
    bool succeeded = true;
    // The untyped base handle lets both kinds of request share the checks below.
    eng::AssetHandleBase handle;
    if (c.asHeal) {
      auto typed = db().LoadAsync<HealSpell>(c.id);
      typed.OnCompleted(
          [&](const AssetHandle<HealSpell>& done) { ++calls, succeeded = done.Succeeded(); });
      handle = typed;
    } else {
      auto typed = db().LoadAsync<SpellData>(c.id);
      typed.OnCompleted(
          [&](const AssetHandle<SpellData>& done) { ++calls, succeeded = done.Succeeded(); });
      handle = typed;
    }
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(handle.State(), AssetLoadState::Failed);
    // Looks for the expected text anywhere in the message, so the message may say more than the
    // table does.
    EXPECT_NE(handle.Error().find(c.error), std::string::npos) << handle.Error();
    EXPECT_TRUE(log.Contains(c.error));
  }
  // The immediate load refuses a wrong type as well, by returning null.
  EXPECT_EQ(db().Load<HealSpell>("data/spells/fire"), nullptr);
}

// Even though the handle is already done, OnCompleted does not call back from inside itself; the
// call waits for the next Step.
TEST_F(AssetDatabaseTest, ACallbackAddedAfterCompletionRunsOnTheNextFrame) {
  auto handle = db().LoadAsync<SpellData>("data/spells/fire");
  h.Step();
  ASSERT_TRUE(handle.Succeeded());
  int calls = 0;
  handle.OnCompleted([&](const AssetHandle<SpellData>&) { ++calls; });
  EXPECT_EQ(calls, 0);
  h.Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(AssetDatabaseTest, ReleasingTheLastHoldForgetsTheAssetOnceNobodyHasIt) {
  const char* id = "data/spells/fire";
  std::weak_ptr<SpellData> weak;
  {
    auto first = db().Load<SpellData>(id);
    // The returned pointer is thrown away, yet the hold still counts, so two releases are needed
    // to reach zero.
    db().Load<SpellData>(id);
    // Watches the asset without keeping it alive.
    weak = first;
    db().Release(id);
    EXPECT_EQ(db().HoldCount(id), 1);
    db().Release(id);
    EXPECT_EQ(db().HoldCount(id), 0);
    // Still held here: the same instance comes back.
    EXPECT_TRUE(db().IsLoaded(id));
    // This load adds a hold of its own, which the release below gives back. Without that release
    // the asset would outlive the block.
    EXPECT_EQ(db().Load<SpellData>(id), first);
    db().Release(id);
  }
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(db().IsLoaded(id));
  // The old instance is gone, so this has to load the asset afresh.
  auto again = db().Load<SpellData>(id);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->title, "Fire");
  db().Release(id);
  db().Release(id);  // more releases than holds are ignored
  EXPECT_EQ(db().HoldCount(id), 0);
}

TEST_F(AssetDatabaseTest, HandlesHoldUntilReleasedAndAPendingReleaseNeverCallsBack) {
  auto handle = db().LoadAsync<SpellData>("data/spells/fire");
  h.Step();
  EXPECT_EQ(db().HoldCount("data/spells/fire"), 1);
  // Releasing the same handle twice is harmless, and the count stays at zero.
  db().Release(handle);
  db().Release(handle);
  EXPECT_EQ(db().HoldCount("data/spells/fire"), 0);

  int calls = 0;
  auto pending = db().LoadAsync<SpellData>("data/spells/heal");
  pending.OnCompleted([&](const AssetHandle<SpellData>&) { ++calls; });
  db().Release(pending);
  // Two frames, so that a callback arriving one frame late would be noticed too.
  h.Step(2);
  EXPECT_EQ(calls, 0);
  // A load released while pending ends as Failed rather than staying Pending.
  EXPECT_EQ(pending.State(), AssetLoadState::Failed);
  EXPECT_FALSE(db().HasPending());
}

TEST_F(AssetDatabaseTest, RegisteredLoadersTurnTheirTypeIntoAssets) {
  db().SetContentRoot(ctest::Fixtures("loaders"));
  db().RegisterLoader("Note", [](const eng::AssetSource& source) {
    auto note = std::make_shared<Note>();
    note->text = source.data.value("text", std::string("?"));
    eng::LoadResult result = eng::LoadResult::Ok(note);
    // A problem can accompany a usable asset: the load still returns the note, and ErrorsOf lists
    // the problem with the file name in front.
    if (!source.data.contains("text")) result.problems.push_back("text: missing");
    return result;
  });
  // An exception from a loader does not reach the caller of LoadAny, which gets null while the
  // message goes to the log.
  db().RegisterLoader("Broken", [](const eng::AssetSource&) -> eng::LoadResult {
    throw std::runtime_error("boom");
  });
  db().RegisterLoader("Refusing", [](const eng::AssetSource&) {
    return eng::LoadResult::Fail("volume: too loud");
  });

  auto note = db().Load<Note>("notes/hello");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "Hello");
  EXPECT_NE(db().Load<Note>("notes/untitled"), nullptr);
  EXPECT_EQ(db().ErrorsOf("notes/untitled"),
            std::vector<std::string>{"notes/untitled.json: text: missing"});
  EXPECT_EQ(db().LoadAny("notes/broken"), nullptr);
  EXPECT_TRUE(log.Contains("notes/broken.json: loader failed: boom"));
  EXPECT_EQ(db().LoadAny("notes/refusing"), nullptr);
  EXPECT_TRUE(log.Contains("notes/refusing.json: volume: too loud"));
}

// The inner block ends the first engine. The second must start without its loader, asset and
// content root, but with the Prefab and Scene loaders in place.
TEST(AssetDatabaseLife, LoadersRegisteredWhileAnEngineRunsGoWithIt) {
  {
    test::Harness h;
    AssetDatabase::Get().RegisterLoader("Note", [](const eng::AssetSource&) {
      return eng::LoadResult::Ok(std::make_shared<Note>());
    });
    AssetDatabase::Get().SetContentRoot(ctest::Fixtures("loaders"));
    EXPECT_TRUE(AssetDatabase::Get().HasLoader("Note"));
    EXPECT_NE(AssetDatabase::Get().LoadAny("notes/hello"), nullptr);
  }
  test::Harness h;
  EXPECT_FALSE(AssetDatabase::Get().HasLoader("Note"));
  EXPECT_TRUE(AssetDatabase::Get().HasLoader("Prefab"));
  EXPECT_TRUE(AssetDatabase::Get().HasLoader("Scene"));
  EXPECT_FALSE(AssetDatabase::Get().IsLoaded("notes/hello"));
  EXPECT_EQ(AssetDatabase::Get().ContentRoot(), std::filesystem::path(eng::build::kContentDir));
}

// Reset forgets the loaded asset, the pending request and the content root, so the fixtures must
// be set as the root again before the last load.
TEST(AssetDatabaseLife, ResetDropsAssetsAndPendingLoads) {
  test::Harness h;
  test::LogCapture log;
  auto& db = AssetDatabase::Get();
  db.SetContentRoot(ctest::Fixtures("valid"));
  auto kept = db.Load<SpellData>("data/spells/fire");
  int calls = 0;
  auto pending = db.LoadAsync<SpellData>("data/spells/heal");
  pending.OnCompleted([&](const AssetHandle<SpellData>&) { ++calls; });
  AssetDatabase::Reset();
  EXPECT_FALSE(AssetDatabase::Get().IsLoaded("data/spells/fire"));
  EXPECT_EQ(AssetDatabase::Get().ContentRoot(), std::filesystem::path(eng::build::kContentDir));
  h.Step(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(kept->title, "Fire");  // what callers hold stays valid
  // Still bound to this engine: loads asked now are answered.
  AssetDatabase::Get().SetContentRoot(ctest::Fixtures("valid"));
  auto later = AssetDatabase::Get().LoadAsync<SpellData>("data/spells/heal");
  h.Step();
  EXPECT_TRUE(later.Succeeded());
}

TEST_F(AssetDatabaseTest, BuiltInResourcesAreUnderResources) {
  EXPECT_EQ(AssetDatabase::ResourceId("Data/Singleton"), "resources/Data/Singleton");
  // A leading slash is dropped, so the id does not get a double one.
  EXPECT_EQ(AssetDatabase::ResourceId("/Data/PopupData"), "resources/Data/PopupData");
  EXPECT_EQ(db().PathOf("resources/Data/Singleton"),
            std::filesystem::path(ctest::Fixtures("valid")) / "resources/Data/Singleton.json");
  auto book = db().LoadResource<ctest::SpellBook>("Data/Singleton");
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->spells.size(), 1u);
  auto handle = db().LoadResourceAsync<ctest::SpellBook>("Data/Singleton");
  h.Step();
  // The asynchronous load hands out the same instance as the immediate one.
  EXPECT_EQ(handle.Get(), book.get());
}

// Loading a brings in b, whose reference back to a is left null. The error is therefore reported
// against b's file, not a's.
TEST_F(AssetDatabaseTest, AReferenceCycleIsReportedAndEveryAssetStillLoads) {
  db().SetContentRoot(ctest::Fixtures("loaders"));
  auto a = db().Load<Chain>("cycle/a");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->next.Get(), nullptr);
  EXPECT_EQ(a->next->Id(), "cycle/b");
  EXPECT_EQ(a->next->next.Get(), nullptr);
  EXPECT_TRUE(log.Contains("cycle/b.json: next: bad reference \"cycle/a\": refers back to itself"));
}

// The local pointer keeps the old spell alive throughout, so the null result shows that the
// database does not serve it under the new root.
TEST_F(AssetDatabaseTest, ChangingTheRootDropsWhatCameFromTheOldOne) {
  auto fire = db().Load<SpellData>("data/spells/fire");
  db().SetContentRoot(ctest::Fixtures("broken/unknown_type"));
  EXPECT_FALSE(db().IsLoaded("data/spells/fire"));
  EXPECT_EQ(db().Load<SpellData>("data/spells/fire"), nullptr);
}

}  // namespace
