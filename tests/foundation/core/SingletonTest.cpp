/*
 * Checks the different ways a type can offer one shared instance: a scene component, a plain
 * object, an asset listed in ObjectFinder, an asset loaded from the resources folder, and an asset
 * asked from a holder. The tests ask for the instance, change the scene, the list or the content
 * root, then ask again, to see whether the answer came from a cache or a new search. Log counts,
 * construction counts and a fake holder's question count make that difference visible. The
 * variants differ on a miss: some ask again, while the addressed one keeps its first null until a
 * reset.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/core/AddressedDataSingleton.h"
#include "foundation/core/DataAssetSingleton.h"
#include "foundation/core/GameController.h"
#include "foundation/core/ObjectFinder.h"
#include "foundation/core/ResourcesSingleton.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "foundation/core/Singleton.h"
#include "foundation/core/StaticRegistry.h"
#include "tests/foundation/core/CoreTestTypes.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace ftest {

// A scene manager that reads its own Instance while it wakes up.
class Manager : public ropefall::SceneObjectSingleton<Manager> {
 public:
  // When Instance() itself creates the object, this runs in the middle of that call. The nested
  // lookup must then get the cached pointer and not start a second creation.
  void Awake() override {
    ++awakeCount;
    instanceInAwake = Instance();
  }
  int awakeCount = 0;
  Manager* instanceInAwake = nullptr;
};

class Counter : public ropefall::Singleton<Counter> {
 public:
  Counter() { ++constructed; }
  // StaticRegistry::ResetAll() leaves this count alone, so the test that reads it sets it to zero
  // first.
  static inline int constructed = 0;
  int value = 0;
};

}  // namespace ftest

namespace {

using eng::GameObject;
using eng::LogLevel;
using ftest::Manager;
using ropefall::ObjectFinder;
using ropefall::ObjectID;

// Has to match the logged text exactly. Instance() writes it when it has to search, whether it
// then finds or creates a manager, so its count is the number of searches.
constexpr const char* kManagerLine = "Dont has InstanceOf Manager class";

class SceneObjectSingletonTest : public ftest::CoreTest {};

TEST_F(SceneObjectSingletonTest, CreatesANamedObjectWhenNoSceneCarriesOneAndLogsOnce) {
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject()->Name(), "Manager Singleton");
  EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
  EXPECT_EQ(first->awakeCount, 1);
  EXPECT_EQ(first->instanceInAwake, first) << "its own Awake already sees it cached";
  EXPECT_EQ(log.Count(LogLevel::Info, kManagerLine), 1);

  EXPECT_EQ(Manager::Instance(), first);
  h.Step();
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(log.Count(kManagerLine), 1) << "a cached instance is returned without a line";
  // The argument true includes inactive objects, so a hidden second manager would be counted as
  // well.
  EXPECT_EQ(eng::FindObjectsOfType<Manager>(true).size(), 1u);
}

// Each false flag hides the manager in a different way: through its own object, through its
// parent, or by disabling just the component.
struct SearchCase {
  const char* name;
  bool objectActive;
  bool parentActive;
  bool componentEnabled;
};

class SceneObjectSingletonSearchTest : public ftest::CoreTest,
                                       public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SceneObjectSingletonSearchTest, FindsTheSceneComponentWhereverItIs) {
  const SearchCase& c = GetParam();
  GameObject* parent = GameObject::Create("Managers");
  GameObject* go = GameObject::Create("Audio", parent->GetTransform());
  // The object is still active here, so Awake runs inside AddComponent and asks for Instance().
  // The single log line counted below comes from that call.
  auto* placed = go->AddComponent<Manager>();
  placed->SetEnabled(c.componentEnabled);
  go->SetActive(c.objectActive);
  parent->SetActive(c.parentActive);

  EXPECT_EQ(Manager::Instance(), placed);
  EXPECT_EQ(log.Count(LogLevel::Info, kManagerLine), 1);
  EXPECT_EQ(eng::FindObjectsOfType<Manager>(true).size(), 1u) << "nothing new was created";
  EXPECT_EQ(h.Find("Manager Singleton"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Placements, SceneObjectSingletonSearchTest,
                         ::testing::Values(SearchCase{"Active", true, true, true},
                                           SearchCase{"InactiveObject", false, true, true},
                                           SearchCase{"InactiveParent", true, false, true},
                                           SearchCase{"DisabledComponent", true, true, false}),
                         test::RowName());

TEST_F(SceneObjectSingletonTest, ADestroyedInstanceIsSearchedForAgain) {
  Manager* first = Manager::Instance();
  GameObject* other = GameObject::Create("Spare");
  auto* spare = other->AddComponent<Manager>();

  eng::Destroy(first->GetGameObject());  // missing at once, freed at the end of the frame
  EXPECT_EQ(Manager::Instance(), spare);
  // The first line came with the creation of the first manager, the second with this new search.
  // The spare's own Awake hit the cache and logged nothing.
  EXPECT_EQ(log.Count(kManagerLine), 2);

  // Ids, not addresses: the allocator may hand the freed spare's address to the fresh one.
  const uint64_t spareId = spare->InstanceId();
  eng::Destroy(other);
  h.Step();
  Manager* fresh = Manager::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->InstanceId(), spareId);
  // Both earlier managers are gone by now, so the lookup has to create an object again and writes
  // the third line.
  EXPECT_EQ(fresh->GetGameObject()->Name(), "Manager Singleton");
  EXPECT_EQ(log.Count(kManagerLine), 3);
}

TEST_F(SceneObjectSingletonTest, ExistingFindsInactiveOnesButNeverCreates) {
  EXPECT_EQ(Manager::Existing(), nullptr);
  // Asks the engine directly, which shows that the null above does not hide a manager created on
  // the side.
  EXPECT_EQ(eng::FindObjectOfType<Manager>(true), nullptr) << "nothing was made";
  EXPECT_EQ(log.Count(kManagerLine), 0);
  GameObject* go = GameObject::Create("Asleep");
  go->SetActive(false);
  auto* asleep = go->AddComponent<Manager>();
  EXPECT_EQ(Manager::Existing(), asleep);
  EXPECT_EQ(Manager::CachedInstance(), asleep) << "cached once found";
}

TEST_F(SceneObjectSingletonTest, InstalledAndResetCaches) {
  GameObject* go = GameObject::Create("Installed");
  auto* installed = go->AddComponent<Manager>();
  log.Clear();  // its Awake asked for the instance
  // Fills the cache directly, so the next Instance() needs no search and writes no line.
  Manager::InstallInstance(installed);
  EXPECT_EQ(Manager::Instance(), installed);
  EXPECT_EQ(log.Count(kManagerLine), 0);

  // A reset forgets the cache only; the next access searches and finds the same component.
  ropefall::StaticRegistry::ResetAll();
  EXPECT_EQ(Manager::CachedInstance(), nullptr);
  EXPECT_EQ(Manager::Instance(), installed);
  EXPECT_EQ(log.Count(kManagerLine), 1);
}

TEST_F(SceneObjectSingletonTest, GameControllerIsAnEmptyManager) {
  auto* controller = ropefall::GameController::Instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetGameObject()->Name(), "GameController Singleton");
  EXPECT_EQ(log.Count("Dont has InstanceOf GameController class"), 1);
}

// Uses plain TEST because the CoreTest fixture would start an engine through its Harness. The
// statics are therefore reset by hand, so that no cached manager from an earlier test answers.
TEST(SceneObjectSingletonWithoutEngine, IsNullAndSaysWhy) {
  ropefall::StaticRegistry::ResetAll();
  test::LogCapture log;
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "no engine runs"), 1);
  EXPECT_EQ(log.Count(kManagerLine), 0);
}

// --- Singleton<T> ------------------------------------------------------------------------------

TEST_F(SceneObjectSingletonTest, PlainSingletonIsCreatedOnceAndReplacedOnlyByTests) {
  ftest::Counter::constructed = 0;
  ftest::Counter* first = ftest::Counter::Instance();
  first->value = 5;
  EXPECT_EQ(ftest::Counter::Instance(), first);
  EXPECT_EQ(ftest::Counter::constructed, 1);

  ropefall::StaticRegistry::ResetAll();
  // HasInstance() only looks. Calling Instance() here would create the second Counter before the
  // reset could be checked.
  EXPECT_FALSE(ftest::Counter::HasInstance());
  EXPECT_EQ(ftest::Counter::Instance()->value, 0) << "a fresh instance after a reset";
  EXPECT_EQ(ftest::Counter::constructed, 2);

  auto fake = std::make_unique<ftest::Counter>();
  fake->value = 42;
  // Ownership moves into the singleton, so the value has to be set on the fake before this call.
  ftest::Counter::InstallInstance(std::move(fake));
  EXPECT_EQ(ftest::Counter::Instance()->value, 42);
}

// --- ObjectFinder ----------------------------------------------------------------------------

class ObjectFinderTest : public ftest::CoreTest {
 protected:
  // Initialised after the CoreTest base has reset the statics and built the engine, so each test
  // gets a new finder with empty lists.
  ObjectFinder* finder = ObjectFinder::Instance();
  eng::Transform* Holder(const char* name) { return GameObject::Create(name)->GetTransform(); }
};

TEST_F(ObjectFinderTest, GetObjectReturnsTheFirstEntryOfTheIdInListOrder) {
  eng::Transform* screens = Holder("Screens");
  eng::Transform* popupsA = Holder("PopupsA");
  eng::Transform* popupsB = Holder("PopupsB");
  finder->objects = {{ObjectID::ScreenHolder, screens},
                     {ObjectID::PopupHolder, popupsA},
                     {ObjectID::PopupHolder, popupsB}};

  struct Case {
    ObjectID id;
    eng::Transform* expected;
  };
  // The list holds two popup entries and none for the tutorial or flash panel, so this covers a
  // duplicate, a single entry and two misses.
  for (const Case& c :
       {Case{ObjectID::PopupHolder, popupsA}, Case{ObjectID::ScreenHolder, screens},
        Case{ObjectID::TutorialHolder, nullptr}, Case{ObjectID::FlashPanelHolder, nullptr}}) {
    SCOPED_TRACE(static_cast<int>(c.id));
    EXPECT_EQ(ObjectFinder::GetObject(c.id), c.expected);
  }

  // popupsB is still alive and listed under the same id, yet it does not step in for the destroyed
  // entry.
  eng::Destroy(popupsA->GetGameObject());
  EXPECT_EQ(ObjectFinder::GetObject(ObjectID::PopupHolder), nullptr)
      << "the first entry counts, even once gone";
}

TEST_F(ObjectFinderTest, GetDataTakesTheFirstAssetThatIsAT) {
  auto exact = std::make_shared<ftest::Table>();
  auto derived = std::make_shared<ftest::BigTable>();
  auto other = std::make_shared<ftest::Holder>();

  // Each list has two expected answers, because a BigTable also counts as a Table but a plain
  // Table does not count as a BigTable.
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<eng::DataAsset>> list;
    ftest::Table* table;
    ftest::BigTable* bigTable;
  };
  // In the second row, for example, a request for Table stops at exact, while one for BigTable
  // passes over exact and takes derived.
  const Case cases[] = {
      {"DerivedBeforeExact", {other, derived, exact}, derived.get(), derived.get()},
      {"ExactBeforeDerived", {exact, derived}, exact.get(), derived.get()},
      {"OnlyExact", {other, exact}, exact.get(), nullptr},
      {"NoneOfThem", {other}, nullptr, nullptr},
      {"Empty", {}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same finder, so assets left from the previous case would otherwise stand
    // first and answer.
    finder->dataHolders.clear();
    for (const auto& asset : c.list) finder->AddDataHolder(asset);
    EXPECT_EQ(finder->GetData<ftest::Table>(), c.table);
    EXPECT_EQ(finder->GetData<ftest::BigTable>(), c.bigTable);
  }
}

// --- DataAssetSingleton<T> ---------------------------------------------------------------------

TEST_F(ObjectFinderTest, DataAssetSingletonMissesUntilRegisteredThenCaches) {
  EXPECT_EQ(ftest::Table::Instance(), nullptr);
  EXPECT_EQ(ftest::Table::Instance(), nullptr) << "a miss is asked again, and misses again";

  auto table = std::make_shared<ftest::Table>();
  table->rows = 4;
  // The earlier misses were not cached, so adding the asset now is enough for the next call to
  // find it.
  finder->AddDataHolder(table);
  EXPECT_EQ(ftest::Table::Instance(), table.get());

  // Cached while it lives: the registry is not asked again.
  finder->dataHolders.clear();
  EXPECT_EQ(ftest::Table::Instance(), table.get());

  // The finder's list was cleared above, so this drops the last owner. The singleton's cache does
  // not keep the asset alive.
  table.reset();  // gone: asked again
  EXPECT_EQ(ftest::Table::Instance(), nullptr);
}

TEST_F(ObjectFinderTest, DataAssetSingletonFindsADerivedAsset) {
  auto big = std::make_shared<ftest::BigTable>();
  finder->AddDataHolder(big);
  EXPECT_EQ(ftest::Table::Instance(), big.get());
}

// This fixture makes no ObjectFinder, so the request for a Table is what creates one, and the new
// finder's empty list gives the null.
TEST_F(SceneObjectSingletonTest, DataAssetSingletonWithoutARegistryCreatesAnEmptyOne) {
  EXPECT_EQ(ftest::Table::Instance(), nullptr);
  EXPECT_EQ(log.Count("Dont has InstanceOf ObjectFinder class"), 1);
  ASSERT_NE(ObjectFinder::CachedInstance(), nullptr);
  EXPECT_TRUE(ObjectFinder::CachedInstance()->dataHolders.empty());
}

// --- ResourcesSingleton<T> ---------------------------------------------------------------------

struct ResourceCase {
  const char* name;
  const char* root;   // fixture folder, or null for one without resources
  const char* label;  // expected label, or null for a miss
};

class ResourcesSingletonTest : public ftest::CoreTest,
                               public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(ResourcesSingletonTest, LoadsTheFirstAssetOfTheTypeUnderDataSingleton) {
  const ResourceCase& c = GetParam();
  // A null root still selects a folder, "none", so the miss does not depend on whichever content
  // root is current.
  eng::AssetDatabase::Get().SetContentRoot(c.root ? ftest::Fixtures(c.root)
                                                  : ftest::Fixtures("none"));
  ftest::Holder* holder = ftest::Holder::Instance();
  if (!c.label) {
    EXPECT_EQ(holder, nullptr);
    // A miss ends here; the checks below need a loaded asset.
    return;
  }
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->label, c.label);
  // Asking twice must give the same object, and neither call may log anything.
  EXPECT_EQ(ftest::Holder::Instance(), holder);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().second;
}

INSTANTIATE_TEST_SUITE_P(Roots, ResourcesSingletonTest,
                         ::testing::Values(ResourceCase{"OneFile", "file", "file"},
                                           ResourceCase{"FolderSkipsOtherTypes", "folder",
                                                        "folder b"},
                                           ResourceCase{"NoResources", nullptr, nullptr}),
                         test::RowName());

// The null is not kept: once the content root changes, the next call loads the asset.
// AddressedDataSingleton below does the opposite and holds on to its first null.
TEST_F(SceneObjectSingletonTest, ResourcesSingletonMissIsAskedAgain) {
  eng::AssetDatabase::Get().SetContentRoot(ftest::Fixtures("none"));
  EXPECT_EQ(ftest::Holder::Instance(), nullptr);
  eng::AssetDatabase::Get().SetContentRoot(ftest::Fixtures("file"));
  ASSERT_NE(ftest::Holder::Instance(), nullptr);
  EXPECT_EQ(ftest::Holder::Instance()->label, "file");
}

TEST_F(SceneObjectSingletonTest, ResourcesSingletonReleasesWhatItRefuses) {
  eng::AssetDatabase::Get().SetContentRoot(ftest::Fixtures("folder"));
  ASSERT_NE(ftest::Holder::Instance(), nullptr);
  // The search takes hold of an asset before it can tell its type. The refused table has to be let
  // go again, so its count is 0, while the accepted holder keeps one hold.
  EXPECT_EQ(eng::AssetDatabase::Get().HoldCount("resources/Data/Singleton/a_table"), 0);
  EXPECT_EQ(eng::AssetDatabase::Get().HoldCount("resources/Data/Singleton/b_holder"), 1);
}

// --- AddressedDataSingleton<T> -----------------------------------------------------------------

struct Entry : ropefall::AddressedDataSingleton<Entry> {
  int id = 0;
};

// Stands in for the start-up list: answers once it has "loaded".
struct FakeHolder {
  static inline bool loaded = false;
  // Counts the questions, which is how the tests tell a cached answer from a new one.
  static inline int asked = 0;
  static inline std::shared_ptr<Entry> entry;
  // Together with GetData<T>() this is all that GetInstance<FakeHolder>() needs from a holder, so
  // no real list or content has to be loaded.
  static FakeHolder* Instance() {
    static FakeHolder holder;
    return &holder;
  }
  template <class T>
  std::shared_ptr<T> GetData() {
    ++asked;
    return loaded ? entry : nullptr;
  }
};

class AddressedDataSingletonTest : public ftest::CoreTest {
 protected:
  // These statics are outside the StaticRegistry, so the reset in CoreTest does not touch them and
  // they are set by hand for each test.
  AddressedDataSingletonTest() {
    FakeHolder::loaded = false;
    FakeHolder::asked = 0;
    FakeHolder::entry = std::make_shared<Entry>();
  }
  // Without this the static pointer would keep the last Entry alive after its test.
  ~AddressedDataSingletonTest() override { FakeHolder::entry.reset(); }
};

TEST_F(AddressedDataSingletonTest, AskedBeforeTheListLoadedKeepsNull) {
  EXPECT_EQ(Entry::GetInstance<FakeHolder>(), nullptr);
  FakeHolder::loaded = true;
  EXPECT_EQ(Entry::GetInstance<FakeHolder>(), nullptr) << "the first answer stays";
  // Still 1 after two calls: the first null was stored as the answer, so the loaded entry was
  // never asked for.
  EXPECT_EQ(FakeHolder::asked, 1);
  EXPECT_TRUE(Entry::IsInitialized());

  // The reset forgets the stored answer while loaded stays true, so the second question gets the
  // entry.
  ropefall::StaticRegistry::ResetAll();
  EXPECT_EQ(Entry::GetInstance<FakeHolder>(), FakeHolder::entry.get());
  EXPECT_EQ(FakeHolder::asked, 2);
}

TEST_F(AddressedDataSingletonTest, AFoundAnswerStaysUntilTheAssetIsGone) {
  FakeHolder::loaded = true;
  Entry* found = Entry::GetInstance<FakeHolder>();
  ASSERT_EQ(found, FakeHolder::entry.get());
  // A new question would now return null, so getting the same pointer again shows that it came
  // from the cache.
  FakeHolder::loaded = false;
  EXPECT_EQ(Entry::GetInstance<FakeHolder>(), found);
  // Drops the only owner. The cached answer then reads null without another question, so the count
  // stays at 1.
  FakeHolder::entry.reset();
  EXPECT_EQ(Entry::GetInstance<FakeHolder>(), nullptr) << "reads null once gone, never dangles";
  EXPECT_EQ(FakeHolder::asked, 1);
}

}  // namespace
