#pragma once
// The small fixture map (tests/puzzle/controller/fixtures/SmallMap.json): one rope over a x3
// gate, a -2 gate and a lock of 2 that span the board, above the receiver, so N balls cut
// loose collect 3N - 2. Header-only: it finds the file through the test program's
// ROPEFALL_TEST_DIR.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Prefab.h"
#include "tests/support/TempDir.h"

namespace test {

inline std::shared_ptr<eng::Prefab> SmallMap() {
  const std::string text =
      ReadBytes(std::string(ROPEFALL_TEST_DIR) + "/puzzle/controller/fixtures/SmallMap.json");
  std::vector<std::string> problems;
  auto map = eng::Prefab::FromJson(nlohmann::ordered_json::parse(text), "SmallMap", &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return map;
}

}  // namespace test
