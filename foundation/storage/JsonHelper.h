#pragma once
// Saved records and lists as JSON text, through the engine's field reflection: a record is one
// JSON object of its registered fields in declaration order; a list is stored as
// {"Items":[...]}.
//
// The saved-record pattern every record follows:
//   struct PlayerThing {
//     static constexpr const char* KEY = "p_thing";
//     int level = 1;
//     static void Reflect(eng::TypeBuilder<PlayerThing>& t) { t.Field("level",
//     &PlayerThing::level); } static PlayerThing Create() {
//       PlayerThing r;
//       if (JsonHelper::LoadRecord(KEY, r) == RecordLoad::Missing) r.Save();  // or wait for a
//       change return r;
//     }
//     void Save() const { JsonHelper::SaveRecord(KEY, *this); }
//     void LevelUp() { ++level; Save(); }
//   };
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonRecord.h"
#include "foundation/storage/LocalStorageUtils.h"

namespace ropefall {

enum class RecordLoad {
  Missing,  // no entry (or an empty one): the record is as constructed
  Loaded,   // read; fields the text lacks keep their constructor values
  Corrupt,  // the entry does not decrypt or is not a JSON object: logged, record as constructed
};

class JsonHelper {
 public:
  template <class T>
  struct Wrapper {
    std::vector<T> Items;
    static void Reflect(eng::TypeBuilder<Wrapper>& t) { t.Field("Items", &Wrapper::Items); }
  };

  template <class T>
  static std::string ToJson(const std::vector<T>& list, bool prettyPrint = false) {
    Wrapper<T> wrapper;
    wrapper.Items = list;
    return eng::ToJsonText(wrapper, prettyPrint ? 2 : -1);
  }

  // Items of the wrapper in `json`; empty (and logged) when the text is not a wrapper object.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    Wrapper<T> wrapper;
    std::vector<std::string> problems;
    if (!eng::FromJsonText(json, wrapper, &problems)) ReportProblems("a list", problems);
    return std::move(wrapper.Items);
  }

  // Fills `record` from the JSON stored under `key`. A corrupt entry is logged with its key and
  // left in the store as it is; a field of the wrong kind is logged and keeps its value.
  template <class T>
  static RecordLoad LoadRecord(const std::string& key, T& record) {
    std::string text;
    switch (LocalStorageUtils::ReadText(key, text)) {
      case LocalStorageUtils::TextRead::Missing:
        return RecordLoad::Missing;
      case LocalStorageUtils::TextRead::Corrupt:
        return RecordLoad::Corrupt;
      case LocalStorageUtils::TextRead::Read:
        break;
    }
    std::vector<std::string> problems;
    if (eng::FromJsonText(text, record, &problems)) return RecordLoad::Loaded;
    // The reader leaves the record untouched when the text is not an object at all.
    if (!IsObjectText(text)) {
      LocalStorageUtils::ReportCorrupt(key, "a saved record");
      return RecordLoad::Corrupt;
    }
    ReportProblems("\"" + key + "\"", problems);
    return RecordLoad::Loaded;
  }

  // Writes the whole record under `key` at once.
  template <class T>
  static void SaveRecord(const std::string& key, const T& record) {
    LocalStorageUtils::SetString(key, eng::ToJsonText(record));
  }

 private:
  static void ReportProblems(const std::string& what, const std::vector<std::string>& problems);
  static bool IsObjectText(std::string_view text);
};

}  // namespace ropefall
