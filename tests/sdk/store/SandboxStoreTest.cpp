/*
 * Checks when and how the sandbox store answers a purchase: a set number of frames later, with a
 * queued or default outcome, through the single callback it keeps. The fixture installs the store
 * as the global sdk::Store and keeps a raw pointer for the calls only the sandbox has. Recorder
 * writes each answer with its name into heard, so a test sees which callback ran and in what
 * order. Purchases need Initialize first and a harness step to be answered.
 */
#include "sdk/store/SandboxStore.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/store/Store.h"
#include "tests/support/Harness.h"

namespace {

using sdk::SandboxStore;

class SandboxStoreTest : public ::testing::Test {
 protected:
  SandboxStoreTest() {
    auto made = std::make_unique<SandboxStore>();
    // Taken before the move, after which Store owns the object. The pointer is valid only until
    // the next Install.
    store = made.get();
    sdk::Store::Install(std::move(made));
  }
  // Runs before the members are destroyed, so a store with callbacks that point into this fixture
  // goes first, and the next test does not inherit it.
  ~SandboxStoreTest() override { sdk::Store::Install(nullptr); }

  // A callback that records what it was told, under a name.
  std::function<void(bool)> Recorder(const std::string& name) {
    // Copies the name, since the callback runs frames later, when the caller's temporary string is
    // gone.
    return [this, name](bool bought) { heard.push_back(name + (bought ? ":true" : ":false")); };
  }

  test::Harness h;
  test::LogCapture log;
  SandboxStore* store = nullptr;
  std::vector<std::string> heard;
};

TEST_F(SandboxStoreTest, APurchaseAnswersTrueOnALaterFrameNeverInsideTheCall) {
  store->Initialize({"pack"});
  sdk::Store::Get().BuyProductID("pack", Recorder("a"));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(store->PendingCount(), 1);
  h.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"a:true"}));
  EXPECT_EQ(store->PendingCount(), 0);
  EXPECT_EQ(store->Purchases(), (std::vector<std::string>{"pack"}));
}

TEST_F(SandboxStoreTest, AScriptedRefusalAnswersFalse) {
  store->Initialize({"pack"});
  store->QueueOutcome(SandboxStore::Outcome::Failed);
  store->BuyProductID("pack", Recorder("a"));
  // Set after the purchase and without effect on it: the answer still comes after one step. The
  // delay is fixed when BuyProductID is called.
  store->SetDelayFrames(3);
  h.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"a:false"}));
}

TEST_F(SandboxStoreTest, TheDelayIsCountedInFrames) {
  store->Initialize({"pack"});
  store->SetDelayFrames(3);
  store->BuyProductID("pack", Recorder("a"));
  // With a delay of 3, two steps bring nothing and the third brings the answer.
  h.Step(2);
  EXPECT_TRUE(heard.empty());
  h.Step();
  EXPECT_EQ(heard.size(), 1u);
}

// One refusal that is only logged. line may be just a part of the logged text.
struct SilentCase {
  const char* name;
  bool initialise;
  const char* product;
  const char* line;
};
class SilentPaths : public SandboxStoreTest, public ::testing::WithParamInterface<SilentCase> {};

// A scripted failure calls back with false, but these refusals never call back, so a caller
// waiting for an answer would wait forever. The log line is what tells them apart.
TEST_P(SilentPaths, LogTheirTextAndNeverCallBack) {
  const SilentCase& c = GetParam();
  if (c.initialise) store->Initialize({"pack"});
  store->SetAvailable("retired", false);
  store->BuyProductID(c.product, Recorder("a"));
  h.Step(5);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(store->Purchases().empty());
  EXPECT_EQ(log.Count(c.line), 1) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SilentPaths,
    ::testing::Values(
        SilentCase{"NotInitialised", false, "pack", "BuyProductID FAIL. Not initialized."},
        SilentCase{"UnknownProduct", true, "nope",
                   "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                   "available for purchase"},
        SilentCase{"OffSale", true, "retired", "either is not found or is not available"}),
    [](const auto& info) { return std::string(info.param.name); });

// The store has one callback slot, not one per purchase. The second call overwrites it before
// either answer is due, so "first" hears nothing and "second" hears both.
TEST_F(SandboxStoreTest, ALaterPurchaseReplacesTheKeptCallback) {
  store->Initialize({"pack", "gems"});
  store->BuyProductID("pack", Recorder("first"));
  store->BuyProductID("gems", Recorder("second"));
  h.Step();
  // Both answers reach the callback kept when they arrive.
  EXPECT_EQ(heard, (std::vector<std::string>{"second:true", "second:true"}));
}

TEST_F(SandboxStoreTest, AnUnansweredPurchaseNeverCallsBack) {
  store->Initialize({"pack"});
  // Covers one purchase only, as the second half of the test shows.
  store->QueueOutcome(SandboxStore::Outcome::Never);
  store->BuyProductID("pack", Recorder("a"));
  h.Step(10);
  EXPECT_TRUE(heard.empty());
  // The queue moves on: the next purchase follows the default outcome.
  store->BuyProductID("pack", Recorder("b"));
  h.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"b:true"}));
}

TEST_F(SandboxStoreTest, AReplacedStoreNeverAnswers) {
  store->Initialize({"pack"});
  store->BuyProductID("pack", Recorder("a"));
  // Destroys the store and leaves the raw pointer dangling, so the last check goes through
  // Store::Get(), which still returns a store, an uninitialised one.
  sdk::Store::Install(nullptr);
  h.Step(3);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(sdk::Store::Get().IsInitialized());
}

TEST_F(SandboxStoreTest, AnEmptyCallbackIsSkipped) {
  store->Initialize({"pack"});
  store->BuyProductID("pack", nullptr);
  h.Step();
  // The purchase itself is still processed and leaves the pending list.
  EXPECT_EQ(store->PendingCount(), 0);
}

}  // namespace
