#pragma once
// Small types the foundation content tests share and a fixture that starts every case from a
// clean engine and clean statics, with the content root at this folder's fixtures.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/DataAsset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "tests/support/Harness.h"

namespace ctest {

struct HolderTestData : eng::DataAsset {
  int value = 0;
  static void Reflect(eng::TypeBuilder<HolderTestData>& t) {
    t.Field("value", &HolderTestData::value);
  }
};

struct OtherTestData : eng::DataAsset {
  std::string label;
  static void Reflect(eng::TypeBuilder<OtherTestData>& t) {
    t.Field("label", &OtherTestData::label);
  }
};

// The component the test templates carry; counts its wake-ups.
class RefTestMarker : public eng::Behaviour {
 public:
  std::string label;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
  static void Reflect(eng::TypeBuilder<RefTestMarker>& t) {
    t.Field("label", &RefTestMarker::label);
  }
};

std::string Fixtures();

class ContentTest : public ::testing::Test {
 protected:
  ContentTest();
  // The text of every error line, one per line (for failure messages).
  std::string Errors() const;

  test::Harness h;
  test::LogCapture log;
};

}  // namespace ctest
