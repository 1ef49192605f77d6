#pragma once
// Saved records: a reflected record as one JSON object of its fields in declaration order.
// Enums are written as their numbers, floats as the shortest text that reads back the same
// float (0.1f is 0.1). Reading starts from the record as constructed and fills only the fields
// present; members it does not know are ignored, and a member of the wrong kind is reported and
// leaves its field as it was.
//
//   std::string text = eng::ToJsonText(campaign);
//   PlayerCampaignInfo back = eng::FromJsonText<PlayerCampaignInfo>(text);

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Reflection.h"

namespace eng {

namespace detail {
std::string RecordToText(const TypeInfo* info, const void* record, int indent);
// False (record untouched) when the text is not a JSON object.
bool RecordFromText(const TypeInfo* info, void* record, std::string_view text,
                    std::vector<std::string>* problems);
}  // namespace detail

template <class T>
void ToJson(const T& record, Json& out) {
  detail::WriteValue<T>(record, out);
}

// Fills `record` from `json`; false when anything was wrong (each problem names its field).
template <class T>
bool FromJson(const Json& json, T& record, std::vector<std::string>* problems = nullptr) {
  JsonReader reader({}, problems);
  detail::ReadValue<T>(record, reader.Root(json), ReadContext(ReadMode::Record));
  return reader.Ok();
}

// Compact by default; indent >= 0 pretty-prints.
template <class T>
std::string ToJsonText(const T& record, int indent = -1) {
  return detail::RecordToText(TypeOf<T>(), &record, indent);
}

template <class T>
bool FromJsonText(std::string_view text, T& record, std::vector<std::string>* problems = nullptr) {
  return detail::RecordFromText(TypeOf<T>(), &record, text, problems);
}

// A record built with its constructor, then filled from the text.
template <class T>
T FromJsonText(std::string_view text) {
  T record{};
  detail::RecordFromText(TypeOf<T>(), &record, text, nullptr);
  return record;
}

}  // namespace eng
