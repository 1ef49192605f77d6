/*
 * Pins down which listeners the static EventManager runs for an event ID: listeners without a
 * parameter win over those taking a std::any, even when their entry has been emptied. Each
 * dispatch case registers its listeners through a function pointer, then one shared test body
 * sends kFirst with 7 and compares what the sink recorded. The registrations are static state that
 * outlives a test, so the fixture resets the registry on both sides of it.
 */
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/core/StaticRegistry.h"
#include "foundation/signals/EventManager.h"
#include "tests/support/RowNames.h"

namespace stest {

struct EventSink {
  std::vector<std::string> heard;
  void OnPlain() { heard.push_back("plain"); }
  void OnOther() { heard.push_back("other"); }
  // Only int can be read out of the std::any: another held type makes any_cast throw. An empty
  // value is told apart first, so sending 7 records "param 7".
  void OnParam(const std::any& value) {
    heard.push_back(value.has_value() ? "param " + std::to_string(std::any_cast<int>(value))
                                      : "param none");
  }
};

}  // namespace stest

namespace {

using ropefall::EventID;
using ropefall::EventManager;
using stest::EventSink;

// The tests need two IDs that differ and nothing else from them.
constexpr EventID kFirst = static_cast<EventID>(1);
constexpr EventID kSecond = static_cast<EventID>(2);

class EventManagerTest : public ::testing::Test {
 protected:
  EventManagerTest() { ropefall::StaticRegistry::ResetAll(); }
  // Listeners are registered by the address of sink. The destructor body runs before members are
  // destroyed, so the reset happens while that address is still valid.
  ~EventManagerTest() override { ropefall::StaticRegistry::ResetAll(); }
  EventSink sink;
};

struct DispatchCase {
  const char* name;
  // Lambdas without captures convert to this pointer; the sink of the running test comes in as the
  // argument.
  void (*setUp)(EventSink& sink);
  std::vector<std::string> expected;
};

class EventManagerDispatchTest : public EventManagerTest,
                                 public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(EventManagerDispatchTest, RunsTheEntryTheRulesPick) {
  GetParam().setUp(sink);
  EventManager::Dispatch(kFirst, 7);
  EXPECT_EQ(sink.heard, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EventManagerDispatchTest,
    ::testing::Values(DispatchCase{"Nothing", [](EventSink&) {}, {}},
                      DispatchCase{"PlainInOrder",
                                   [](EventSink& s) {
                                     // OnOther is added first and so heard first. The kSecond
                                     // registration must not add another "plain".
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnOther);
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnPlain);
                                     EventManager::AddListener(kSecond, &s, &EventSink::OnPlain);
                                   },
                                   {"other", "plain"}},
                      DispatchCase{"PlainWinsOverParam",
                                   [](EventSink& s) {
                                     // Adding the parameter listener first does not help it: the
                                     // kind decides, not the order.
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnParam);
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnPlain);
                                   },
                                   {"plain"}},
                      DispatchCase{"ParamOnlyWhenNoPlainEntry",
                                   [](EventSink& s) {
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnParam);
                                   },
                                   {"param 7"}},
                      DispatchCase{"AnEmptiedPlainEntryStillBlocksParam",
                                   [](EventSink& s) {
                                     // Adding and removing leaves an empty entry behind. Its
                                     // presence alone decides the choice, so OnParam stays silent.
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnPlain);
                                     EventManager::RemoveListener(kFirst, &s, &EventSink::OnPlain);
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnParam);
                                   },
                                   {}},
                      DispatchCase{"RemoveTakesTheLastEqualOne",
                                   [](EventSink& s) {
                                     // From plain, other, plain the last plain goes. Taking the
                                     // first instead would leave other, plain.
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnPlain);
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnOther);
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnPlain);
                                     EventManager::RemoveListener(kFirst, &s, &EventSink::OnPlain);
                                   },
                                   {"plain", "other"}},
                      DispatchCase{"RemovingFromAnUnknownIdChangesNothing",
                                   [](EventSink& s) {
                                     // Had a removal created an empty plain entry here, it would
                                     // block OnParam as in the emptied case above.
                                     EventManager::RemoveListener(kFirst, &s, &EventSink::OnPlain);
                                     EventManager::RemoveListener(kFirst, &s, &EventSink::OnParam);
                                     EventManager::AddListener(kFirst, &s, &EventSink::OnParam);
                                   },
                                   {"param 7"}}),
    test::RowName());

TEST_F(EventManagerTest, RemovingCreatesNoEntry) {
  // An absent ID must stay absent, count 0, because an empty entry changes what a dispatch picks.
  EventManager::RemoveListener(kSecond, &sink, &EventSink::OnPlain);
  EXPECT_EQ(EventManager::Events().count(kSecond), 0u);
  EventManager::AddListener(kSecond, &sink, &EventSink::OnPlain);
  EventManager::RemoveListener(kSecond, &sink, &EventSink::OnPlain);
  EXPECT_EQ(EventManager::Events().count(kSecond), 1u) << "the entry stays, empty";
}

}  // namespace
