/*
 * Checks that eng::Guarded turns a throw into false plus one error line naming the category and
 * the callback, and that code which returns runs once, gives true and logs nothing.
 */
#include "engine/core/Guard.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/Harness.h"

namespace {

TEST(Guard, AThrowBecomesOneErrorLineAndFalse) {
  test::LogCapture log;
  EXPECT_FALSE(
      eng::Guarded("Tween", "an onComplete callback", [] { throw std::runtime_error("boom"); }));
  // An int has no what() text, so the log line needs a fallback.
  EXPECT_FALSE(eng::Guarded("Tween", "a setter", [] { throw 7; }));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "[Tween] an onComplete callback threw: boom"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "a setter threw: an unknown exception"), 1);
}

TEST(Guard, CodeThatReturnsIsRunOnceAndLogsNothing) {
  test::LogCapture log;
  int runs = 0;
  EXPECT_TRUE(eng::Guarded("Tween", "a callback", [&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
