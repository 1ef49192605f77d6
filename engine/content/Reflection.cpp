/*
 * Keeps one process-wide registry of described types and enums, and uses it to turn objects into
 * JSON and back. Registration runs BeginType, the caller's field list, then EndType. Reads and
 * writes then walk a type from its base down and hand each field to its type-erased accessor,
 * which calls back into the codecs here for scalars, nested records and polymorphic objects.
 * Problems in the input are reported at the cursor instead of thrown. References to objects are
 * only queued, since their targets may not exist until the tree is built.
 */
#include "engine/content/Reflection.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/detail/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr const char* kTag = "Content";

struct EnumEntry {
  EnumInfo info;
  bool permanent = false;
};

// byType owns the TypeInfo objects and byName holds plain pointers to them. Because the owner is a
// unique_ptr, a TypeInfo keeps its address when the map rehashes.
struct Registry {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, EnumEntry> enums;
  // Labels already logged by RecordType, so a type used in many fields is reported once until the
  // next ResetNow.
  std::set<std::string> reportedUnreflected;
  bool builtinsDone = false;
  // Above zero while the engine's own types register. It makes them permanent even if the first
  // lookup happens with an engine running.
  int forcePermanent = 0;
};

// A function-local static is built on first use, so static initialisers in other .cpp files can
// register in whatever order they run.
Registry& Reg() {
  static Registry registry;
  return registry;
}

void EnsureBuiltins() {
  Registry& r = Reg();
  if (r.builtinsDone) return;
  // Set before registering, because BeginType and Find call back into EnsureBuiltins and would
  // otherwise recurse without end.
  r.builtinsDone = true;
  ++r.forcePermanent;
  detail::RegisterEngineTypes();
  --r.forcePermanent;
}

bool RegisteringPermanently() { return Reg().forcePermanent > 0 || Engine::Current() == nullptr; }

}  // namespace

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Int64:
      return "int64";
    case FieldKind::Float:
      return "float";
    case FieldKind::Double:
      return "double";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Text:
      return "text";
    case FieldKind::Enum:
      return "enum";
    case FieldKind::Vec2:
      return "Vec2";
    case FieldKind::Vec3:
      return "Vec3";
    case FieldKind::Color:
      return "colour";
    case FieldKind::List:
      return "list";
    case FieldKind::Record:
      return "record";
    case FieldKind::Polymorphic:
      return "typed record";
    case FieldKind::AssetRef:
      return "asset reference";
    case FieldKind::ObjectRef:
      return "object reference";
    case FieldKind::ComponentRef:
      return "component reference";
  }
  return "?";
}

// --- type info
// -------------------------------------------------------------------------------------

const TypeInfo* TypeInfo::Base() const {
  // typeid(void) is the mark for "no base".
  if (_baseType == typeid(void)) return nullptr;
  // Looked up on each call instead of cached, because ResetNow may have destroyed the base's
  // TypeInfo. The function kept in _describeBase can then describe it again.
  if (const TypeInfo* found = TypeRegistry::Find(_baseType)) return found;
  return _describeBase ? _describeBase() : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  // The type's own fields are searched before its base's, so a derived field hides a base field of
  // the same name.
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& field : t->_fields)
      if (field.name == name) return &field;
  return nullptr;
}

bool TypeInfo::IsA(std::type_index ancestor) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t->_type == ancestor) return true;
  return false;
}

// Climbs one base at a time and lets each _toBase adjust the address, which can change under
// multiple inheritance. The object pointer must match this type exactly on entry.
void* TypeInfo::UpcastTo(void* object, std::type_index ancestor) const {
  const TypeInfo* t = this;
  while (t && object) {
    if (t->_type == ancestor) return object;
    if (!t->_toBase) return nullptr;
    object = t->_toBase(object);
    t = t->Base();
  }
  return nullptr;
}

Component* TypeInfo::FindComponent(const GameObject& go) const {
  // _isComponent is set only for types derived from Component; the others get null here.
  return _isComponent ? detail::FindComponentWhere(go, _isComponent) : nullptr;
}

// --- registry
// --------------------------------------------------------------------------------------

void TypeRegistry::Reset() { detail::ResetContentSession(); }

void TypeRegistry::ResetNow() {
  Registry& r = Reg();
  // Names go first: this loop reads _permanent through pointers into byType, which would dangle if
  // the owners were erased before it. TypeInfo pointers to dropped types must not be kept across a
  // reset.
  for (auto it = r.byName.begin(); it != r.byName.end();) {
    if (!it->second->_permanent)
      it = r.byName.erase(it);
    else
      ++it;
  }
  std::erase_if(r.byType, [](const auto& kv) { return !kv.second->_permanent; });
  std::erase_if(r.enums, [](const auto& kv) { return !kv.second.permanent; });
  r.reportedUnreflected.clear();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  EnsureBuiltins();
  auto& byType = Reg().byType;
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second.get();
}

// Unlike Find, this does not trigger the built-in registrations. Create relies on BeginType having
// done so.
TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
  auto& byType = Reg().byType;
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
  EnsureBuiltins();
  auto& byName = Reg().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::Named() {
  EnsureBuiltins();
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : Reg().byName) out.push_back(info);
  return out;
}

TypeInfo& TypeRegistry::Create(std::string name, std::type_index type, bool named) {
  Registry& r = Reg();
  const bool permanent = RegisteringPermanently();
  // Registering a type again reuses its TypeInfo, so pointers to it stay valid. Its old field list
  // is discarded, which invalidates pointers to its FieldInfo entries.
  TypeInfo* info = FindMutable(type);
  if (!info) {
    auto made = std::unique_ptr<TypeInfo>(new TypeInfo(name, type));
    info = made.get();
    r.byType.emplace(type, std::move(made));
  } else {
    if (info->_named && info->_name != name) {
      // The old name is released only if it still leads here, since another type may have taken it
      // over in the meantime.
      auto old = r.byName.find(info->_name);
      if (old != r.byName.end() && old->second == info) r.byName.erase(old);
    }
    info->_fields.clear();
    info->_baseType = typeid(void);
    info->_toBase = nullptr;
    info->_describeBase = nullptr;
  }
  info->_name = std::move(name);
  // Permanence is sticky: describing a permanent type again while an engine runs does not make it
  // droppable.
  info->_permanent = info->_permanent || permanent;
  if (!permanent) AssetDatabase::Get();  // binds the session, so the engine's end drops this type
  if (named) {
    info->_named = true;
    auto [it, inserted] = r.byName.emplace(info->_name, info);
    // emplace leaves an existing entry alone. If that entry is this same type there is nothing to
    // do; otherwise the newcomer takes the name, and the previous holder can still be found by its
    // C++ type.
    if (!inserted && it->second != info) {
      Log::Warning(kTag, "type name \"" + info->_name + "\" now names another type");
      it->second->_named = false;
      it->second = info;
    }
  }
  return *info;
}

namespace detail {

TypeInfo& BeginType(std::string name, std::type_index type, bool named) {
  // Built-ins come first so that a program's registration of the same type or name arrives later
  // and replaces theirs.
  EnsureBuiltins();
  return TypeRegistry::Create(std::move(name), type, named);
}

// Checks the type's own fields only, not clashes with a base. A duplicate is logged but stays in
// the list, and FindField returns the first one.
void EndType(TypeInfo& info) {
  std::set<std::string_view> seen;
  for (const auto& field : info.Fields())
    if (!seen.insert(field.name).second)
      Log::Error(kTag, "type " + info.Name() + " lists the field \"" + field.name + "\" twice");
}

const TypeInfo* RecordType(std::type_index type, const std::string& label) {
  if (const TypeInfo* found = TypeRegistry::Find(type)) return found;
  // Another folder's registrations may not have run yet; TypeInfo::Base() looks again at use.
  if (RegisteringEngineTypes()) return nullptr;
  if (Reg().reportedUnreflected.insert(label).second)
    Log::Error(kTag,
               label + " is not reflected: give it a static Reflect(TypeBuilder&) or register it");
  return nullptr;
}

// --- enums
// -----------------------------------------------------------------------------------------

void RegisterEnum(std::type_index type, std::string name,
                  std::vector<std::pair<std::string, int64_t>> values) {
  // Reuses the entry when the enum is registered again, replacing its name and values as a whole.
  // As with types, permanence once given is kept.
  EnumEntry& entry = Reg().enums[type];
  entry.info.name = std::move(name);
  entry.info.values = std::move(values);
  const bool permanent = RegisteringPermanently();
  entry.permanent = entry.permanent || permanent;
  if (!permanent) AssetDatabase::Get();  // binds the session, so the engine's end drops this enum
}

const EnumInfo* FindEnum(std::type_index type) {
  EnsureBuiltins();
  auto& enums = Reg().enums;
  auto it = enums.find(type);
  // The pointer leads into a map node, so later registrations do not move it, but ResetNow may
  // erase it.
  return it == enums.end() ? nullptr : &it->second.info;
}

}  // namespace detail

// When several names share a value, the first registered one is returned.
const std::string* EnumInfo::NameOf(int64_t value) const {
  for (auto& [name, v] : values)
    if (v == value) return &name;
  return nullptr;
}

const int64_t* EnumInfo::ValueOf(std::string_view name) const {
  for (auto& [n, v] : values)
    if (n == name) return &v;
  return nullptr;
}

// --- scalar codecs
// ---------------------------------------------------------------------------------

namespace detail {

void WriteInt(Json& out, int64_t value) { out = value; }
void WriteUInt(Json& out, uint64_t value) { out = value; }
void WriteDouble(Json& out, double value) {
  // JSON has no NaN or infinity, so these become null, which ReadFloating takes as "keep the
  // current value" in saved records.
  if (std::isfinite(value))
    out = value;
  else
    out = nullptr;
}

void WriteFloat(Json& out, float value) {
  if (!std::isfinite(value)) {
    out = nullptr;
    return;
  }
  // The shortest decimal that reads back to this float, carried as the double nearest to it;
  // the JSON writer prints that double in its own shortest form, which is the same text.
  char text[48];
  // For 0.1f the text is "0.1". Widening the float directly would give 0.10000000149011612, while
  // parsing the text gives the double 0.1, which narrows back to the same float and is what gets
  // written.
  auto written = std::to_chars(text, text + sizeof text, value);
  double asDouble = static_cast<double>(value);
  if (written.ec == std::errc()) {
    double parsed = 0;
    auto read = std::from_chars(text, written.ptr, parsed);
    // The parsed double is used only if it narrows back to exactly this float; otherwise the plain
    // widened value stands.
    if (read.ec == std::errc() && static_cast<float>(parsed) == value) asDouble = parsed;
  }
  out = asDouble;
}

void WriteBool(Json& out, bool value) { out = value; }
void WriteText(Json& out, const std::string& value) { out = value; }
void WriteNull(Json& out) { out = nullptr; }

void WriteVec2(Json& out, Vec2 value) {
  out = Json::object();
  WriteFloat(out["x"], value.x);
  WriteFloat(out["y"], value.y);
}

void WriteVec3(Json& out, Vec3 value) {
  out = Json::object();
  WriteFloat(out["x"], value.x);
  WriteFloat(out["y"], value.y);
  WriteFloat(out["z"], value.z);
}

void WriteColor(Json& out, Color value) {
  out = Json::object();
  WriteFloat(out["r"], value.r);
  WriteFloat(out["g"], value.g);
  WriteFloat(out["b"], value.b);
  WriteFloat(out["a"], value.a);
}

void WriteEnum(Json& out, std::type_index, int64_t value) { out = value; }

void MakeArray(Json& out) { out = Json::array(); }
// The reference is good only until the next append, which may reallocate the array. WriteValue
// fills each element before adding another.
Json& AppendElement(Json& array) {
  array.push_back(nullptr);
  return array.back();
}

bool ReadFloating(const JsonCursor& in, float& out, const ReadContext& ctx) {
  // Returns false without reporting anything, so the field keeps its value.
  if (in.IsNull() && !ctx.Content()) return false;  // a non-finite value was saved
  return in.Read(out);
}

bool ReadFloating(const JsonCursor& in, double& out, const ReadContext& ctx) {
  if (in.IsNull() && !ctx.Content()) return false;
  return in.Read(out);
}

namespace {

// A list of `minList` to `count` numbers, or an object of the named members.
bool ReadComponents(const JsonCursor& in, float* values, const char* const* names, size_t count,
                    size_t minList, const ReadContext& ctx, const char* expected) {
  if (in.IsList()) {
    if (in.Size() < minList || in.Size() > count) return in.MustBe(expected);
    // Elements are read into a copy, so a bad one leaves the values untouched: [1, "a"] fails at
    // the second entry and the 1 is not kept. The array's size limits count to four.
    float read[4] = {values[0], values[1], count > 2 ? values[2] : 0, count > 3 ? values[3] : 0};
    for (size_t i = 0; i < in.Size(); ++i)
      if (!in.At(i).Require(read[i])) return false;
    for (size_t i = 0; i < in.Size(); ++i) values[i] = read[i];
    return true;
  }
  if (!in.IsObject()) return in.MustBe(expected);
  bool ok = true;
  for (const auto& [key, member] : in.Members()) {
    size_t k = 0;
    while (k < count && key != names[k]) ++k;
    if (k < count) {
      // The read comes before "&& ok" so that later members are still read, and their problems
      // reported, after one has failed. Members not given keep their value: {"y": 5} applied to
      // (1, 2) gives (1, 5).
      ok = member.Read(values[k]) && ok;
    } else if (ctx.Content() && key != "comment") {
      ok = member.Fail("unknown field");
    }
  }
  return ok;
}

}  // namespace

bool ReadVec2(const JsonCursor& in, Vec2& out, const ReadContext& ctx) {
  static const char* const kNames[] = {"x", "y"};
  // Starts from the current value so that omitted members survive; out changes only when the whole
  // read succeeds.
  float v[2] = {out.x, out.y};
  if (!ReadComponents(in, v, kNames, 2, 2, ctx, "[x, y] or {\"x\", \"y\"}")) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadVec3(const JsonCursor& in, Vec3& out, const ReadContext& ctx) {
  static const char* const kNames[] = {"x", "y", "z"};
  float v[3] = {out.x, out.y, out.z};
  // Two entries are enough: [4, 5] read over a z of 7 gives (4, 5, 7).
  if (!ReadComponents(in, v, kNames, 3, 2, ctx, "[x, y], [x, y, z] or {\"x\", \"y\", \"z\"}"))
    return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor(const JsonCursor& in, Color& out, const ReadContext& ctx) {
  if (in.IsString()) return in.Read(out);
  static const char* const kNames[] = {"r", "g", "b", "a"};
  float v[4] = {out.r, out.g, out.b, out.a};
  // A three-number list means opaque, whatever alpha was there before. An object without "a" keeps
  // the current alpha instead.
  if (in.IsList() && in.Size() == 3) v[3] = 1;
  if (!ReadComponents(in, v, kNames, 4, 3, ctx,
                      "a colour (\"#RRGGBB\", [r, g, b, a] or {\"r\", \"g\", \"b\", \"a\"})"))
    return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadEnum(const JsonCursor& in, std::type_index type, const std::string& typeLabel,
              int64_t& out, const ReadContext& ctx) {
  const EnumInfo* info = FindEnum(type);
  // Builds the list of valid names for error messages, so the work is done only when a read fails.
  auto expected = [&] {
    std::string names;
    if (info)
      for (auto& [name, v] : info->values) names += (names.empty() ? "" : ", ") + name;
    return names;
  };
  if (in.IsString()) {
    const std::string& name = in.Value().get_ref<const std::string&>();
    if (const int64_t* value = info ? info->ValueOf(name) : nullptr) {
      out = *value;
      return true;
    }
    if (!info)
      return in.Fail("enum " + typeLabel +
                     " has no registered names; write its number instead of \"" + name + "\"");
    return in.Fail("unknown value \"" + name + "\" of " + typeLabel + " (expected " + expected() +
                   ")");
  }
  if (in.IsInteger()) {
    int64_t value = 0;
    if (!in.Read(value)) return false;
    // Content must use a number that has a registered name, while saved records accept any
    // integer. An enum with no registration cannot be checked, so its numbers pass in both modes.
    if (ctx.Content() && info && !info->NameOf(value))
      return in.Fail(std::to_string(value) + " is not a value of " + typeLabel + " (expected " +
                     expected() + ")");
    out = value;
    return true;
  }
  return in.MustBe("a name or number of " + typeLabel);
}

// --- records
// ---------------------------------------------------------------------------------------

namespace {

struct Layer {
  const TypeInfo* info;
  void* object;
};

// From the base-most type to `info`, each with the pointer that type's fields expect.
std::vector<Layer> Layers(const TypeInfo& info, void* object) {
  // Collected from derived to base and reversed on return: for C derived from B derived from A,
  // the chain is built as C, B, A and handed back as A, B, C.
  std::vector<Layer> chain;
  const TypeInfo* t = &info;
  void* p = object;
  while (t && p) {
    chain.push_back({t, p});
    const TypeInfo* b = t->Base();
    if (!b) break;
    // Must run before t moves on, since the pointer still belongs to t's type.
    p = t->UpcastTo(p, b->Type());
    t = b;
  }
  return {chain.rbegin(), chain.rend()};
}

// `in` is the list as authored, `written` the list as read.
void CheckListConstraints(const FieldInfo& field, const Json& written, const JsonCursor& in) {
  if (!written.is_array()) return;
  if (field.minCount > 0) in.ExpectList(static_cast<size_t>(field.minCount));
  if (field.uniqueKey.empty() && !field.unique) return;
  std::map<std::string, size_t> seen;
  for (size_t i = 0; i < written.size(); ++i) {
    // Entries are compared in written form, so different spellings of one value collide: with Rare
    // registered as 1, the entries "Rare" and 1 are duplicates because both are written as 1.
    const Json& element = written[i];
    const Json* key = &element;
    if (!field.uniqueKey.empty()) {
      // An entry that was written without the key member takes no part in the comparison.
      if (!element.is_object() || !element.contains(field.uniqueKey)) continue;
      key = &element[field.uniqueKey];
    }
    // The first index is kept, so if entries 0, 2 and 4 match, both 2 and 4 are reported against
    // entry 0.
    auto [it, inserted] = seen.emplace(key->dump(), i);
    if (inserted) continue;
    const JsonCursor at = field.uniqueKey.empty() ? in.At(i) : in.At(i)[field.uniqueKey];
    at.Fail("duplicate " + std::string(field.uniqueKey.empty() ? "entry " : "key ") + key->dump() +
            " (also in entry " + std::to_string(it->second) + ")");
  }
}

}  // namespace

void WriteRecord(const TypeInfo& info, const void* object, Json& out) {
  out = Json::object();
  // The cast only lets Layers serve reading and writing alike; FieldAccess::Write takes the object
  // as const.
  for (const Layer& layer : Layers(info, const_cast<void*>(object)))
    for (const auto& field : layer.info->Fields())
      if (field.saved) field.access->Write(layer.object, out[field.name]);
}

void ReadRecord(const TypeInfo& info, void* object, const JsonCursor& in, const ReadContext& ctx,
                std::string_view skipMember) {
  if (!in.IsObject()) {
    in.MustBe("an object (" + info.Name() + ")");
    return;
  }
  for (const Layer& layer : Layers(info, object)) {
    for (const auto& field : layer.info->Fields()) {
      const JsonCursor member = in[field.name];
      // An absent member leaves the field as the object already had it, normally its default.
      if (member.Exists()) {
        field.access->Read(layer.object, member, ctx);
        if (ctx.Content() && field.kind == FieldKind::List && member.IsList() &&
            (field.minCount > 0 || field.unique || !field.uniqueKey.empty())) {
          // The field is written back out to get the normalised list that the duplicate check
          // compares.
          Json written;
          field.access->Write(layer.object, written);
          CheckListConstraints(field, written, member);
        }
      } else if (ctx.Content() && !ctx.Partial()) {
        if (field.required) {
          member.Fail("missing");
        } else if (field.minCount > 0) {
          // A default may already satisfy the minimum: a list that starts with two entries and
          // needs one can be left out of the content.
          Json written;
          field.access->Write(layer.object, written);
          if (written.is_array() && static_cast<int>(written.size()) < field.minCount)
            member.Fail("missing; needs at least " + std::to_string(field.minCount) +
                        (field.minCount == 1 ? " entry" : " entries"));
        }
      }
    }
  }
  // Saved records skip this check, so members they hold that the type no longer lists are ignored.
  if (!ctx.Content()) return;
  for (const auto& [key, member] : in.Members()) {
    if (key == skipMember || key == "comment" || info.FindField(key)) continue;
    member.Fail("unknown field");
  }
}

void WritePolymorphic(const TypeInfo* baseInfo, const void* object, const void* mostDerived,
                      std::type_index dynamicType, Json& out) {
  if (!object || !baseInfo) {
    out = nullptr;
    return;
  }
  const TypeInfo* dynamicInfo = TypeRegistry::Find(dynamicType);
  // The derived record needs the pointer to the whole object; the fallback uses the base pointer.
  // In the fallback, an unregistered or unrelated dynamic type is saved as its base and its extra
  // fields are not written.
  if (dynamicInfo && dynamicInfo->IsA(*baseInfo)) {
    WriteRecord(*dynamicInfo, mostDerived, out);
  } else {
    dynamicInfo = baseInfo;
    WriteRecord(*baseInfo, object, out);
  }
  // A base without a registered name could not be found by its tag; untagged, it reads back as
  // the base.
  if (dynamicInfo == baseInfo && TypeRegistry::FindByName(baseInfo->Name()) != baseInfo) return;
  // The tag goes first so a reader sees the class before its fields.
  Json tagged = Json::object();
  tagged["type"] = dynamicInfo->Name();
  for (auto it = out.begin(); it != out.end(); ++it) tagged[it.key()] = std::move(it.value());
  out = std::move(tagged);
}

std::shared_ptr<void> ReadPolymorphic(const TypeInfo& baseInfo, const JsonCursor& in,
                                      const ReadContext& ctx, void** asBase) {
  if (!in.IsObject()) {
    in.MustBe("an object (" + baseInfo.Name() + ")");
    return nullptr;
  }
  const TypeInfo* info = &baseInfo;
  const JsonCursor tag = in["type"];
  if (tag.Exists()) {
    if (!tag.IsString()) {
      tag.MustBe("a type name");
      return nullptr;
    }
    const std::string& name = tag.Value().get_ref<const std::string&>();
    info = TypeRegistry::FindByName(name);
    if (!info) {
      tag.Fail("unknown type \"" + name + "\"");
      return nullptr;
    }
    // This check ensures that the upcast to the base below can find its way; without it asBase
    // could come back null for an unrelated type.
    if (!info->IsA(baseInfo)) {
      tag.Fail("\"" + name + "\" is not a kind of " + baseInfo.Name());
      return nullptr;
    }
  }
  if (!info->CanCreate()) {
    in.Fail(info->Name() + " cannot be made here (abstract or without a default constructor)" +
            (tag.Exists() ? std::string() : std::string("; name a \"type\"")));
    return nullptr;
  }
  // The shared_ptr<void> remembers how to destroy the real type. ReadValue shares that ownership
  // when it makes the base pointer, so deletion does not go through the base.
  std::shared_ptr<void> made = info->MakeShared();
  // Problems in the fields are reported but do not discard the object, which is returned with
  // whatever was read.
  ReadRecord(*info, made.get(), in, ctx, "type");
  *asBase = info->UpcastTo(made.get(), baseInfo.Type());
  return made;
}

// --- references
// ------------------------------------------------------------------------------------

void ReadObjectRef(const JsonCursor& in, const ReadContext& ctx, ObjectLinker::Assign assign) {
  if (!in.IsString()) {
    in.MustBe("a path to an object (\"Body/Gun\" or \"Body/Gun:SpriteRenderer\")");
    return;
  }
  // Without a linker a saved record quietly keeps its current reference, while content reports an
  // error.
  if (!ctx.Linker()) {
    if (ctx.Content()) in.Fail("object references resolve only inside a prefab or scene");
    return;
  }
  // The assign callback holds the address of the field, so the owning object must not move before
  // the linker runs it.
  ctx.Linker()->Defer(in.Get(std::string()), in.Path(), std::move(assign));
}

std::string AssignGameObjectRef(void* ref, GameObject* target) {
  *static_cast<Ref<GameObject>*>(ref) = Ref<GameObject>(target);
  // An empty text tells the linker that the target was accepted.
  return {};
}

Component* FindComponentWhere(const GameObject& go, bool (*accepts)(const Component*)) {
  for (int i = 0; i < go.ComponentCount(); ++i) {
    Component* c = go.ComponentAt(i);
    // Empty slots and components that are no longer alive are passed over, so the first live match
    // in component order wins.
    if (c && c->IsAlive() && accepts(c)) return c;
  }
  return nullptr;
}

// The text is never empty, so returning it from an assign callback counts as a refusal. A null
// object is shown as "?".
std::string DescribeMissingComponent(const std::string& typeLabel, GameObject* go) {
  return "no " + typeLabel + " on \"" + (go ? go->Name() : std::string("?")) + "\"";
}

}  // namespace detail
}  // namespace eng
