#pragma once
// Small types the foundation core tests share: data assets of each singleton kind, and a base
// fixture that starts every case from a clean engine and clean statics.

#include <string>

#include <gtest/gtest.h>

#include "engine/content/Reflection.h"
#include "foundation/core/DataAssetSingleton.h"
#include "foundation/core/ResourcesSingleton.h"
#include "foundation/core/StaticRegistry.h"
#include "tests/support/Harness.h"

namespace ftest {

struct Table : ropefall::DataAssetSingleton<Table> {
  int rows = 0;
  static void Reflect(eng::TypeBuilder<Table>& t) { t.Field("rows", &Table::rows); }
};

struct BigTable : Table {
  int extra = 0;
  static void Reflect(eng::TypeBuilder<BigTable>& t) {
    t.Base<Table>();
    t.Field("extra", &BigTable::extra);
  }
};

struct Holder : ropefall::ResourcesSingleton<Holder> {
  std::string label;
  static void Reflect(eng::TypeBuilder<Holder>& t) { t.Field("label", &Holder::label); }
};

// tests/foundation/core/fixtures/<sub>
std::string Fixtures(const char* sub);

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() { ropefall::StaticRegistry::ResetAll(); }
  test::Harness h;
  test::LogCapture log;
};

}  // namespace ftest
