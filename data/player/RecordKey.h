#pragma once
// The keys of per-item saved values: a prefix and an item joined with "{0}_{1}", the item being
// an enum value's name ("s_c_key_Gold", "booster_item_key_Heath") or an id ("pl_hero_info_0").
// Every record keyed per item builds its key here.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/Reflection.h"

namespace ropefall {

std::string RecordKey(std::string_view prefix, std::string_view item);
std::string RecordKey(std::string_view prefix, int id);
template <class E>
requires std::is_enum_v<E> std::string RecordKey(std::string_view prefix, E value) {
  return RecordKey(prefix, std::string_view(eng::EnumName(value)));
}

}  // namespace ropefall
