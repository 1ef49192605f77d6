/*
 * Checks catalogue ids against the content files, so that Assign replaces an id only after CheckId
 * has returned an empty text, its sign of success.
 */
#include "foundation/content/AssetReference.h"

#include "engine/content/AssetDatabase.h"

namespace ropefall {

std::string AssetReference::CheckId(const std::string& id) {
  if (id.empty()) return "empty reference";
  if (!eng::AssetDatabase::Get().Exists(id)) return "no content file for \"" + id + "\"";
  return {};
}

std::string AssetReference::Assign(std::string id) {
  std::string why = CheckId(id);
  if (why.empty()) _id = std::move(id);
  return why;
}

}  // namespace ropefall
