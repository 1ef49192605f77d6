/*
 * Builds paths into the fixture folder and registers the shared test assets with the engine under
 * fixed type names.
 */
#include "tests/foundation/core/CoreTestTypes.h"

namespace ftest {

std::string Fixtures(const char* sub) {
  return std::string(ROPEFALL_TEST_DIR) + "/foundation/core/fixtures/" + sub;
}

}  // namespace ftest

ENG_REGISTER_TYPE(ftest::Table, "FoundationTestTable");
ENG_REGISTER_TYPE(ftest::BigTable, "FoundationTestBigTable");
ENG_REGISTER_TYPE(ftest::Holder, "FoundationTestHolder");
