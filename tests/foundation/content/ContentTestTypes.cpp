/*
 * Points the content database at the test fixtures and registers the small asset and component
 * types by name, so that fixture files can refer to them.
 */
#include "tests/foundation/content/ContentTestTypes.h"

#include "engine/content/AssetDatabase.h"
#include "foundation/core/StaticRegistry.h"

namespace ctest {

// ROPEFALL_TEST_DIR has to be a string literal, since the two parts are joined at compile time.
std::string Fixtures() { return ROPEFALL_TEST_DIR "/foundation/content/fixtures"; }

ContentTest::ContentTest() {
  ropefall::StaticRegistry::ResetAll();
  eng::RegisterType<HolderTestData>("HolderTestData");
  eng::RegisterType<OtherTestData>("OtherTestData");
  eng::RegisterType<RefTestMarker>("RefTestMarker");
  eng::AssetDatabase::Get().SetContentRoot(Fixtures());
}

std::string ContentTest::Errors() const {
  std::string out;
  for (const auto& [level, line] : log.Lines())
    if (level == eng::LogLevel::Error) out += line + "\n";
  return out;
}

}  // namespace ctest
