/*
 * Checks the components that a game's main scene carries, first in isolation and then authored
 * together in one prefab. The model tests register model types, wake a container and read a shared
 * step list to see in which order models are created, registered and executed. The persistence
 * test loads another scene and looks at what is left. The content tests parse prefab JSON,
 * instantiate it and compare what the static lookups return with the components and transforms of
 * that very prefab.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/core/BaseModel.h"
#include "foundation/core/ExecuteOnMainThread.h"
#include "foundation/core/Executors.h"
#include "foundation/core/GameController.h"
#include "foundation/core/ModelContainer.h"
#include "foundation/core/ObjectFinder.h"
#include "foundation/core/PersistentSceneObject.h"
#include "foundation/core/StaticRegistry.h"
#include "tests/foundation/core/CoreTestTypes.h"
#include "tests/support/Harness.h"

namespace ftest {

// Shared by all recording models and cleared by the ModelContainerTest constructor; otherwise
// steps of an earlier test would still be listed.
std::vector<std::string> g_modelSteps;

// Records each step, so the order of construction, registration and Execute shows.
template <class Self>
class RecordingModel : public ropefall::BaseModel<Self> {
 public:
  // Self is the concrete model, so the line carries its own name although the code sits in the
  // shared base.
  RecordingModel() { g_modelSteps.push_back(eng::TypeName<Self>() + " created"); }
  // Records after the base call, so "registered" stands for a registration that has already been
  // made.
  void SetInstance(ropefall::ISingletonRegister* instance) override {
    ropefall::BaseModel<Self>::SetInstance(instance);
    g_modelSteps.push_back(eng::TypeName<Self>() + " registered");
  }
  // The suffix appears only if Instance() already returns this object, which shows that
  // registration came before Execute.
  void Execute() override {
    g_modelSteps.push_back(
        eng::TypeName<Self>() + " executed" +
        (ropefall::BaseModel<Self>::Instance() == this ? " as the instance" : ""));
  }
};

class ShopModel : public RecordingModel<ShopModel> {};
class QuestModel : public RecordingModel<QuestModel> {};
// Replaces only Execute, so it is created and registered like the others and fails at the last
// step.
class BrokenModel : public RecordingModel<BrokenModel> {
 public:
  void Execute() override { throw std::runtime_error("no data"); }
};
class LateModel : public RecordingModel<LateModel> {};

}  // namespace ftest

namespace {

using eng::GameObject;
using eng::LogLevel;
using ftest::g_modelSteps;
using ropefall::ModelContainer;

class ModelContainerTest : public ftest::CoreTest {
 protected:
  ModelContainerTest() { g_modelSteps.clear(); }
  // The container does its whole pass inside AddComponent, with no frame stepped, so models have
  // to be registered before this call.
  void Wake() { GameObject::Create("Models")->AddComponent<ModelContainer>(); }
};

TEST_F(ModelContainerTest, WithoutRegisteredModelsCreatesNothing) {
  ASSERT_TRUE(ModelContainer::RegisteredModels().empty()) << "the game defines no model yet";
  Wake();
  EXPECT_EQ(ModelContainer::CreatedModelCount(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ModelContainerTest, CreatesRegistersAndExecutesEachModelInRegistrationOrder) {
  ModelContainer::RegisterModel<ftest::ShopModel>("ShopModel");
  ModelContainer::RegisterModel<ftest::QuestModel>("QuestModel");
  Wake();
  EXPECT_EQ(g_modelSteps, (std::vector<std::string>{"ShopModel created", "ShopModel registered",
                                                    "ShopModel executed as the instance",
                                                    "QuestModel created", "QuestModel registered",
                                                    "QuestModel executed as the instance"}));
  EXPECT_NE(ftest::ShopModel::Instance(), nullptr);
  EXPECT_NE(ftest::QuestModel::Instance(), nullptr);
  // Each Execute asked for Instance(). Had one run before its model was registered, that call
  // would have logged this line.
  EXPECT_EQ(log.Count(LogLevel::Error, "Null instance"), 0);
}

TEST_F(ModelContainerTest, AFailingModelEndsThePassAndKeepsTheEarlierOnes) {
  ModelContainer::RegisterModel<ftest::ShopModel>("ShopModel");
  ModelContainer::RegisterModel<ftest::BrokenModel>("BrokenModel");
  ModelContainer::RegisterModel<ftest::LateModel>("LateModel");
  // The exception stays inside the pass and is logged with the model's name. LateModel stands
  // behind BrokenModel in the list, so it is never reached.
  EXPECT_NO_THROW(Wake());
  EXPECT_EQ(log.Count(LogLevel::Error, "creating BrokenModel threw: no data"), 1);
  EXPECT_NE(ftest::ShopModel::Instance(), nullptr);
  EXPECT_NE(ftest::BrokenModel::Instance(), nullptr) << "registered before its Execute threw";
  // This lookup itself writes the error that the next check counts, so the two lines have to keep
  // their order.
  EXPECT_EQ(ftest::LateModel::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Null instance of LateModel - InitDmg on start game"), 1);
}

TEST_F(ModelContainerTest, InstanceBeforeRegistrationIsNullAndLogged) {
  EXPECT_EQ(ftest::ShopModel::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Null instance of ShopModel - InitDmg on start game"), 1);

  ftest::ShopModel shop;
  ftest::QuestModel quest;
  // Registers by hand, without a container, so the registration can be checked apart from the
  // creation pass.
  shop.SetInstance(&shop);
  EXPECT_EQ(ftest::ShopModel::Instance(), &shop);
  shop.SetInstance(&quest);  // not a ShopModel: clears the registration
  EXPECT_EQ(ftest::ShopModel::Instance(), nullptr);
}

TEST_F(ModelContainerTest, ModelsRegisteredByATestAreDroppedByTheReset) {
  ModelContainer::RegisterModel<ftest::ShopModel>("ShopModel");
  Wake();
  ropefall::StaticRegistry::ResetAll();
  EXPECT_TRUE(ModelContainer::RegisteredModels().empty());
  EXPECT_EQ(ModelContainer::CreatedModelCount(), 0u);
  EXPECT_EQ(ftest::ShopModel::Instance(), nullptr);
}

// --- PersistentSceneObject ---------------------------------------------------------------------

class PersistentSceneObjectTest : public ftest::CoreTest {};

TEST_F(PersistentSceneObjectTest, ItsObjectSurvivesASingleModeLoad) {
  // The new scene makes one named root, so finding it later proves that the load really took
  // place.
  h.GetEngine().Scenes().Register("Next", [](eng::Scene&) { GameObject::Create("NextRoot"); });
  GameObject* parent = GameObject::Create("Services");
  // Starts as a child on purpose: its parent belongs to the scene being replaced, so the component
  // has to detach it first.
  GameObject* keep = GameObject::Create("Keep", parent->GetTransform());
  keep->AddComponent<ropefall::PersistentSceneObject>();
  GameObject* lose = GameObject::Create("Lose");
  // A Ref turns false once its object is destroyed, so it can be asked after the load, when the
  // raw pointer may dangle.
  eng::Ref<GameObject> keepRef(keep), loseRef(lose);

  EXPECT_EQ(keep->GetTransform()->Parent(), nullptr) << "moved to the root to survive";
  h.GetEngine().Scenes().LoadScene("Next");
  h.Step();
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(loseRef);
  EXPECT_NE(h.Find("NextRoot"), nullptr);
}

// --- content -----------------------------------------------------------------------------------

class SceneContentTest : public ftest::CoreTest {
 protected:
  // The data paths in the JSON below, such as data/Table, are looked up under this root.
  void SetUp() override { eng::AssetDatabase::Get().SetContentRoot(ftest::Fixtures("file")); }
};

TEST_F(SceneContentTest, TheMainSceneManagersAreAuthoredInContent) {
  // One holder gives its id by name and the other as the number 0, which the checks below expect
  // to read as PopupHolder. Transform paths start at the prefab's root.
  const eng::Json data = eng::Json::parse(R"({
    "type": "Prefab", "name": "Managers",
    "components": [
      { "type": "ObjectFinder",
        "objects": [ { "type": "ScreenHolder", "transform": "Canvas/Screens" },
                     { "type": 0, "transform": "Canvas/Popups" } ],
        "dataHolders": [ "data/Holder", "data/BigTable", "data/Table" ] },
      { "type": "Executors" }, { "type": "ExecuteOnMainThread" }, { "type": "GameController" },
      { "type": "ModelContainer" }, { "type": "PersistentSceneObject" }
    ],
    "children": [ { "name": "Canvas", "children": [ { "name": "Screens" }, { "name": "Popups" } ] } ]
  })");
  std::vector<std::string> problems;
  auto prefab = eng::Prefab::FromJson(data, "Managers", &problems);
  ASSERT_NE(prefab, nullptr);
  GameObject* root = prefab->Instantiate();
  ASSERT_NE(root, nullptr);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().second;

  auto* finder = root->GetComponent<ropefall::ObjectFinder>();
  ASSERT_NE(finder, nullptr);
  ASSERT_EQ(finder->objects.size(), 2u);
  EXPECT_EQ(ropefall::ObjectFinder::GetObject(ropefall::ObjectID::ScreenHolder),
            root->GetTransform()->Find("Canvas/Screens"));
  EXPECT_EQ(ropefall::ObjectFinder::GetObject(ropefall::ObjectID::PopupHolder),
            root->GetTransform()->Find("Canvas/Popups"));
  ASSERT_EQ(finder->dataHolders.size(), 3u);
  ASSERT_NE(ftest::Table::Instance(), nullptr);
  // BigTable derives from Table and is listed before data/Table, so a request for Table stops at
  // it and reads its 9 rows.
  EXPECT_EQ(ftest::Table::Instance()->rows, 9) << "the derived table stands first";

  // Equal pointers show that the lookup found the authored component and did not create another on
  // an object of its own.
  EXPECT_EQ(ropefall::Executors::Instance(), root->GetComponent<ropefall::Executors>());
  EXPECT_EQ(ropefall::GameController::Instance(), root->GetComponent<ropefall::GameController>());
  EXPECT_NE(root->GetComponent<ropefall::ExecuteOnMainThread>(), nullptr);
  EXPECT_NE(root->GetComponent<ropefall::ModelContainer>(), nullptr);
  EXPECT_NE(root->GetComponent<ropefall::PersistentSceneObject>(), nullptr);
}

TEST_F(SceneContentTest, ABadHolderIdIsReportedWithItsField) {
  const eng::Json data = eng::Json::parse(R"({
    "type": "Prefab", "name": "Managers",
    "components": [ { "type": "ObjectFinder", "objects": [ { "type": "NoSuchHolder" } ] } ]
  })");
  std::vector<std::string> problems;
  auto prefab = eng::Prefab::FromJson(data, "Managers", &problems);
  // An unknown id does not stop the parse: a prefab still comes back and the fault is only
  // reported.
  ASSERT_NE(prefab, nullptr);
  std::vector<std::string> found = prefab->Check();
  // Joins the problems from parsing with those from Check(), so it does not matter which of the
  // two reports the id. The text must name both the field path and the bad value.
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  for (const auto& p : found) all += p + "\n";
  EXPECT_NE(all.find("objects[0].type"), std::string::npos) << all;
  EXPECT_NE(all.find("NoSuchHolder"), std::string::npos) << all;
}

}  // namespace
