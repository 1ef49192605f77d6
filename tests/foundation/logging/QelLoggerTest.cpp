/*
 * Checks the logger component's two gates, an on/off switch and a level filter, and the static
 * calls that write through it to the engine log. The fixture adds one logger to a fresh game
 * object; tests set the gates on it, then capture the log and count matching lines. The static
 * calls take no logger, so they depend on shared static state, which the fixture resets before and
 * after each test.
 */
#include "foundation/logging/QelLogger.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "foundation/core/StaticRegistry.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::QelLogger;
using Type = QelLogger::LogType;

class QelLoggerTest : public ::testing::Test {
 protected:
  QelLoggerTest() {
    // Comes before the logger is added, so that Instance() gives this fixture's logger and not one
    // left by an earlier test.
    ropefall::StaticRegistry::ResetAll();
    logger = eng::GameObject::Create("Logger")->AddComponent<QelLogger>();
  }
  ~QelLoggerTest() override { ropefall::StaticRegistry::ResetAll(); }

  test::Harness h;
  QelLogger* logger = nullptr;
};

TEST_F(QelLoggerTest, FilterLetsThroughTheMoreImportantLevels) {
  struct Case {
    Type filter;
    Type type;
    bool shown;
  };
  // With the filter at Warning just Log is held back, while Exception passes under all three
  // filters listed.
  const Case cases[] = {
      {Type::Warning, Type::Error, true},     {Type::Warning, Type::Assert, true},
      {Type::Warning, Type::Warning, true},   {Type::Warning, Type::Log, false},
      {Type::Warning, Type::Exception, true}, {Type::Error, Type::Warning, false},
      {Type::Error, Type::Error, true},       {Type::Error, Type::Exception, true},
      {Type::Log, Type::Log, true},           {Type::Log, Type::Exception, true},
  };
  logger->SetEnableLog(true);
  for (const Case& c : cases) {
    // Packs both enum values into one number to identify a failing row: filter 2 with type 0
    // prints 20.
    SCOPED_TRACE(static_cast<int>(c.filter) * 10 + static_cast<int>(c.type));
    logger->SetLogFilter(c.filter);
    EXPECT_EQ(logger->IsCanShowLog(c.type), c.shown);
  }
}

TEST_F(QelLoggerTest, NothingIsWrittenWhileDisabled) {
  EXPECT_FALSE(logger->EnableLog());  // off when created
  test::LogCapture log;
  for (Type type : {Type::Error, Type::Assert, Type::Warning, Type::Log, Type::Exception}) {
    EXPECT_FALSE(logger->IsCanShowLog(type));
    logger->Log(type, "hidden");
  }
  EXPECT_EQ(log.Count("hidden"), 0);
}

TEST_F(QelLoggerTest, StaticFrontWritesAtTheMatchingEngineLevel) {
  logger->SetEnableLog(true);
  logger->SetLogFilter(Type::Log);
  test::LogCapture log;
  QelLogger::Log("plain line");
  QelLogger::LogWarning("warning line");
  QelLogger::LogError("error line");
  QelLogger::LogException("exception line");
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "plain line"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "warning line"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "error line"), 1);
  // Exceptions come out at the engine's Error level, the same as LogError.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "exception line"), 1);
  EXPECT_EQ(QelLogger::Instance(), logger);
}

TEST_F(QelLoggerTest, ErrorFilterHoldsBackWarningsButNotExceptions) {
  logger->SetEnableLog(true);
  logger->SetLogFilter(Type::Error);
  test::LogCapture log;
  QelLogger::LogWarning("held back");
  QelLogger::LogException("passes");
  EXPECT_EQ(log.Count("held back"), 0);
  EXPECT_EQ(log.Count("passes"), 1);
}

}  // namespace
