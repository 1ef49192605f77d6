// Reflected records: the JSON of a record read back into it, and the list form the game
// stores ({"Items": [...]}). The content tests' record holds a field of every kind.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/JsonRecord.h"
#include "foundation/storage/JsonHelper.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/fuzz/FuzzTarget.h"

using ropefall::JsonHelper;

ROPEFALL_FUZZ_TARGET(json_record) {
  ctest::PlayerRecord record;
  std::vector<std::string> problems;
  eng::FromJsonText(input, record, &problems);
  // What was read is written and read again without loss.
  const std::string text = eng::ToJsonText(record);
  ctest::PlayerRecord again;
  FUZZ_CHECK(eng::FromJsonText(text, again));
  FUZZ_CHECK(eng::ToJsonText(again) == text);

  // Lists of records and of a family chosen by "type".
  const auto rewards = JsonHelper::FromJson<ctest::Reward>(input);
  FUZZ_CHECK(JsonHelper::FromJson<ctest::Reward>(JsonHelper::ToJson(rewards)).size() ==
             rewards.size());
  const auto effects = JsonHelper::FromJson<std::shared_ptr<ctest::Effect>>(input);
  const std::string written = JsonHelper::ToJson(effects);
  FUZZ_CHECK(JsonHelper::ToJson(JsonHelper::FromJson<std::shared_ptr<ctest::Effect>>(written)) ==
             written);
}
