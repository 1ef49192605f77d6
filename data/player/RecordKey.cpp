/*
 * Joins a prefix and an item with one underscore, writing an integer id as decimal text first.
 */
#include "data/player/RecordKey.h"

namespace ropefall {

std::string RecordKey(std::string_view prefix, std::string_view item) {
  std::string key(prefix);
  key += '_';
  key += item;
  return key;
}

std::string RecordKey(std::string_view prefix, int id) {
  return RecordKey(prefix, std::string_view(std::to_string(id)));
}

}  // namespace ropefall
