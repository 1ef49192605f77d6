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

struct Registry {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, EnumEntry> enums;
  std::set<std::string> reportedUnreflected;
  bool builtinsDone = false;
  int forcePermanent = 0;
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

void EnsureBuiltins() {
  Registry& r = Reg();
  if (r.builtinsDone) return;
  r.builtinsDone = true;
  ++r.forcePermanent;
  detail::RegisterEngineTypes();
  --r.forcePermanent;
}

bool RegisteringPermanently() { return Reg().forcePermanent > 0 || Engine::Current() == nullptr; }

std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return "text \"" + v.get<std::string>() + "\"";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + v.dump();
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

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

// --- read context
// ----------------------------------------------------------------------------------

void ReadContext::Error(std::string_view message) {
  ++_errorCount;
  if (!_problems) return;
  std::string path = Path();
  _problems->push_back(path.empty() ? std::string(message) : path + ": " + std::string(message));
}

void ReadContext::PushField(std::string_view name) { _path.emplace_back(name); }
void ReadContext::PushIndex(size_t index) { _path.push_back("[" + std::to_string(index) + "]"); }
void ReadContext::Pop() {
  if (!_path.empty()) _path.pop_back();
}

std::string ReadContext::Path() const {
  std::string out;
  for (const auto& segment : _path) {
    if (!out.empty() && segment.front() != '[') out += '.';
    out += segment;
  }
  return out;
}

// --- type info
// -------------------------------------------------------------------------------------

const TypeInfo* TypeInfo::Base() const {
  if (_baseType == typeid(void)) return nullptr;
  if (const TypeInfo* found = TypeRegistry::Find(_baseType)) return found;
  return _describeBase ? _describeBase() : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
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
  return _isComponent ? detail::FindComponentWhere(go, _isComponent) : nullptr;
}

// --- registry
// --------------------------------------------------------------------------------------

void TypeRegistry::Reset() { detail::ResetContentSession(); }

void TypeRegistry::ResetNow() {
  Registry& r = Reg();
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
  TypeInfo* info = FindMutable(type);
  if (!info) {
    auto made = std::unique_ptr<TypeInfo>(new TypeInfo(name, type));
    info = made.get();
    r.byType.emplace(type, std::move(made));
  } else {
    if (info->_named && info->_name != name) {
      auto old = r.byName.find(info->_name);
      if (old != r.byName.end() && old->second == info) r.byName.erase(old);
    }
    info->_fields.clear();
    info->_baseType = typeid(void);
    info->_toBase = nullptr;
    info->_describeBase = nullptr;
  }
  info->_name = std::move(name);
  info->_permanent = info->_permanent || permanent;
  if (!permanent) AssetDatabase::Get();  // binds the session, so the engine's end drops this type
  if (named) {
    info->_named = true;
    auto [it, inserted] = r.byName.emplace(info->_name, info);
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
  EnsureBuiltins();
  return TypeRegistry::Create(std::move(name), type, named);
}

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
  return it == enums.end() ? nullptr : &it->second.info;
}

}  // namespace detail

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
  auto written = std::to_chars(text, text + sizeof text, value);
  double asDouble = static_cast<double>(value);
  if (written.ec == std::errc()) {
    double parsed = 0;
    auto read = std::from_chars(text, written.ptr, parsed);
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
Json& AppendElement(Json& array) {
  array.push_back(nullptr);
  return array.back();
}

bool IsNull(const Json& in) { return in.is_null(); }

bool ReadInt(const Json& in, int64_t& out, int64_t min, int64_t max, ReadContext& ctx) {
  int64_t value = 0;
  if (in.is_number_unsigned()) {
    uint64_t u = in.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) {
      ctx.Error("the number " + in.dump() + " is too large");
      return false;
    }
    value = static_cast<int64_t>(u);
  } else if (in.is_number_integer()) {
    value = in.get<int64_t>();
  } else if (in.is_number_float()) {
    double d = in.get<double>();
    if (std::floor(d) != d || d < -9.2e18 || d > 9.2e18) {
      ctx.Error("expected a whole number, got " + Describe(in));
      return false;
    }
    value = static_cast<int64_t>(d);
  } else {
    ctx.Error("expected a whole number, got " + Describe(in));
    return false;
  }
  if (value < min || value > max) {
    ctx.Error("the number " + std::to_string(value) + " is out of range (" + std::to_string(min) +
              " to " + std::to_string(max) + ")");
    return false;
  }
  out = value;
  return true;
}

bool ReadUInt(const Json& in, uint64_t& out, uint64_t max, ReadContext& ctx) {
  if (in.is_number_unsigned() || (in.is_number_integer() && in.get<int64_t>() >= 0)) {
    uint64_t value = in.get<uint64_t>();
    if (value > max) {
      ctx.Error("the number " + in.dump() + " is out of range (0 to " + std::to_string(max) + ")");
      return false;
    }
    out = value;
    return true;
  }
  if (in.is_number_float()) {
    double d = in.get<double>();
    if (std::floor(d) == d && d >= 0 && d <= static_cast<double>(max)) {
      out = static_cast<uint64_t>(d);
      return true;
    }
  }
  ctx.Error("expected a whole number of 0 or more, got " + Describe(in));
  return false;
}

bool ReadDouble(const Json& in, double& out, ReadContext& ctx) {
  if (in.is_number()) {
    out = in.get<double>();
    return true;
  }
  if (in.is_null() && !ctx.Content()) return false;  // a non-finite value was saved
  ctx.Error("expected a number, got " + Describe(in));
  return false;
}

bool ReadBool(const Json& in, bool& out, ReadContext& ctx) {
  if (in.is_boolean()) {
    out = in.get<bool>();
    return true;
  }
  ctx.Error("expected true or false, got " + Describe(in));
  return false;
}

bool ReadText(const Json& in, std::string& out, ReadContext& ctx) {
  if (in.is_string()) {
    out = in.get<std::string>();
    return true;
  }
  ctx.Error("expected text, got " + Describe(in));
  return false;
}

namespace {

bool ReadComponents(const Json& in, float* values, const char* const* names, size_t count,
                    size_t minArray, ReadContext& ctx, const char* expected) {
  if (in.is_array()) {
    if (in.size() < minArray || in.size() > count) {
      ctx.Error(std::string("expected ") + expected + ", got a list of " +
                std::to_string(in.size()));
      return false;
    }
    for (size_t i = 0; i < in.size(); ++i)
      if (!in[i].is_number()) {
        ctx.Error(std::string("expected ") + expected + ", got " + Describe(in[i]) +
                  " in the list");
        return false;
      }
    for (size_t i = 0; i < in.size(); ++i) values[i] = in[i].get<float>();
    return true;
  }
  if (in.is_object()) {
    bool ok = true;
    for (auto it = in.begin(); it != in.end(); ++it) {
      size_t k = 0;
      while (k < count && it.key() != names[k]) ++k;
      if (k == count) {
        if (ctx.Content() && it.key() != "comment") {
          ctx.PushField(it.key());
          ctx.Error(std::string("unknown member (expected ") + expected + ")");
          ctx.Pop();
          ok = false;
        }
        continue;
      }
      if (!it.value().is_number()) {
        ctx.PushField(it.key());
        ctx.Error("expected a number, got " + Describe(it.value()));
        ctx.Pop();
        ok = false;
        continue;
      }
      values[k] = it.value().get<float>();
    }
    return ok;
  }
  ctx.Error(std::string("expected ") + expected + ", got " + Describe(in));
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() < 2 || text[0] != '#') return false;
  std::string hex = text.substr(1);
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    for (char c : hex) wide += {c, c};
    hex = wide;
  }
  if (hex.size() != 6 && hex.size() != 8) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

bool ReadVec2(const Json& in, Vec2& out, ReadContext& ctx) {
  static const char* const kNames[] = {"x", "y"};
  float v[2] = {out.x, out.y};
  if (!ReadComponents(in, v, kNames, 2, 2, ctx, "[x, y] or {\"x\", \"y\"}")) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadVec3(const Json& in, Vec3& out, ReadContext& ctx) {
  static const char* const kNames[] = {"x", "y", "z"};
  float v[3] = {out.x, out.y, out.z};
  if (!ReadComponents(in, v, kNames, 3, 2, ctx, "[x, y] or [x, y, z] or {\"x\", \"y\", \"z\"}"))
    return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor(const Json& in, Color& out, ReadContext& ctx) {
  if (in.is_string()) {
    if (ParseHexColor(in.get<std::string>(), out)) return true;
    ctx.Error("expected a colour \"#RGB\", \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(in));
    return false;
  }
  static const char* const kNames[] = {"r", "g", "b", "a"};
  float v[4] = {out.r, out.g, out.b, out.a};
  if (in.is_array() && in.size() == 3) v[3] = 1;
  if (!ReadComponents(in, v, kNames, 4, 3, ctx,
                      "a colour (\"#RRGGBB\", [r, g, b, a] or {\"r\", \"g\", \"b\", \"a\"})"))
    return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadEnum(const Json& in, std::type_index type, const std::string& typeLabel, int64_t& out,
              ReadContext& ctx) {
  const EnumInfo* info = FindEnum(type);
  auto expected = [&] {
    std::string names;
    if (info)
      for (auto& [name, v] : info->values) names += (names.empty() ? "" : ", ") + name;
    return names;
  };
  if (in.is_string()) {
    const std::string name = in.get<std::string>();
    if (const int64_t* value = info ? info->ValueOf(name) : nullptr) {
      out = *value;
      return true;
    }
    if (!info)
      ctx.Error("enum " + typeLabel + " has no registered names; write its number instead of \"" +
                name + "\"");
    else
      ctx.Error("unknown value \"" + name + "\" of " + typeLabel + " (expected " + expected() +
                ")");
    return false;
  }
  if (in.is_number_integer()) {
    int64_t value = in.get<int64_t>();
    if (ctx.Content() && info && !info->NameOf(value)) {
      ctx.Error(std::to_string(value) + " is not a value of " + typeLabel + " (expected " +
                expected() + ")");
      return false;
    }
    out = value;
    return true;
  }
  ctx.Error("expected a name or number of " + typeLabel + ", got " + Describe(in));
  return false;
}

size_t ArraySize(const Json& in, bool& isArray, ReadContext& ctx) {
  isArray = in.is_array();
  if (!isArray) {
    ctx.Error("expected a list, got " + Describe(in));
    return 0;
  }
  return in.size();
}

const Json& ArrayAt(const Json& in, size_t index) { return in[index]; }

// --- records
// ---------------------------------------------------------------------------------------

namespace {

struct Layer {
  const TypeInfo* info;
  void* object;
};

// From the base-most type to `info`, each with the pointer that type's fields expect.
std::vector<Layer> Layers(const TypeInfo& info, void* object) {
  std::vector<Layer> chain;
  const TypeInfo* t = &info;
  void* p = object;
  while (t && p) {
    chain.push_back({t, p});
    const TypeInfo* b = t->Base();
    if (!b) break;
    p = t->UpcastTo(p, b->Type());
    t = b;
  }
  return {chain.rbegin(), chain.rend()};
}

void CheckListConstraints(const FieldInfo& field, const Json& written, ReadContext& ctx) {
  if (!written.is_array()) return;
  if (field.minCount > 0 && static_cast<int>(written.size()) < field.minCount) {
    ctx.Error("needs at least " + std::to_string(field.minCount) +
              (field.minCount == 1 ? " entry" : " entries") + ", has " +
              std::to_string(written.size()));
  }
  if (!field.uniqueKey.empty() || field.unique) {
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < written.size(); ++i) {
      const Json& element = written[i];
      const Json* key = &element;
      if (!field.uniqueKey.empty()) {
        if (!element.is_object() || !element.contains(field.uniqueKey)) continue;
        key = &element[field.uniqueKey];
      }
      auto [it, inserted] = seen.emplace(key->dump(), i);
      if (!inserted) {
        ctx.PushIndex(i);
        if (!field.uniqueKey.empty()) ctx.PushField(field.uniqueKey);
        ctx.Error("duplicate " + std::string(field.uniqueKey.empty() ? "entry " : "key ") +
                  key->dump() + " (also in entry " + std::to_string(it->second) + ")");
        if (!field.uniqueKey.empty()) ctx.Pop();
        ctx.Pop();
      }
    }
  }
}

}  // namespace

void WriteRecord(const TypeInfo& info, const void* object, Json& out) {
  out = Json::object();
  for (const Layer& layer : Layers(info, const_cast<void*>(object)))
    for (const auto& field : layer.info->Fields())
      if (field.saved) field.access->Write(layer.object, out[field.name]);
}

void ReadRecord(const TypeInfo& info, void* object, const Json& in, ReadContext& ctx,
                std::string_view skipMember) {
  if (!in.is_object()) {
    ctx.Error("expected an object (" + info.Name() + "), got " + Describe(in));
    return;
  }
  for (const Layer& layer : Layers(info, object)) {
    for (const auto& field : layer.info->Fields()) {
      auto it = in.find(field.name);
      ctx.PushField(field.name);
      if (it != in.end()) {
        field.access->Read(layer.object, *it, ctx);
        if (ctx.Content() && field.kind == FieldKind::List && it->is_array() &&
            (field.minCount > 0 || field.unique || !field.uniqueKey.empty())) {
          Json written;
          field.access->Write(layer.object, written);
          CheckListConstraints(field, written, ctx);
        }
      } else if (ctx.Content() && !ctx.Partial()) {
        if (field.required) {
          ctx.Error("missing (required)");
        } else if (field.minCount > 0) {
          Json written;
          field.access->Write(layer.object, written);
          if (written.is_array() && static_cast<int>(written.size()) < field.minCount)
            ctx.Error("missing; needs at least " + std::to_string(field.minCount) +
                      (field.minCount == 1 ? " entry" : " entries"));
        }
      }
      ctx.Pop();
    }
  }
  if (!ctx.Content()) return;
  for (auto it = in.begin(); it != in.end(); ++it) {
    if (it.key() == skipMember || it.key() == "comment") continue;
    if (info.FindField(it.key())) continue;
    ctx.PushField(it.key());
    ctx.Error("unknown field of " + info.Name());
    ctx.Pop();
  }
}

void WritePolymorphic(const TypeInfo* baseInfo, const void* object, const void* mostDerived,
                      std::type_index dynamicType, Json& out) {
  if (!object || !baseInfo) {
    out = nullptr;
    return;
  }
  const TypeInfo* dynamicInfo = TypeRegistry::Find(dynamicType);
  if (dynamicInfo && dynamicInfo->IsA(*baseInfo)) {
    WriteRecord(*dynamicInfo, mostDerived, out);
  } else {
    dynamicInfo = baseInfo;
    WriteRecord(*baseInfo, object, out);
  }
  // The tag goes first so a reader sees the class before its fields.
  Json tagged = Json::object();
  tagged["type"] = dynamicInfo->Name();
  for (auto it = out.begin(); it != out.end(); ++it) tagged[it.key()] = std::move(it.value());
  out = std::move(tagged);
}

std::shared_ptr<void> ReadPolymorphic(const TypeInfo& baseInfo, const Json& in, ReadContext& ctx,
                                      void** asBase) {
  if (!in.is_object()) {
    ctx.Error("expected an object (" + baseInfo.Name() + "), got " + Describe(in));
    return nullptr;
  }
  const TypeInfo* info = &baseInfo;
  auto tag = in.find("type");
  if (tag != in.end()) {
    if (!tag->is_string()) {
      ctx.PushField("type");
      ctx.Error("expected a type name, got " + Describe(*tag));
      ctx.Pop();
      return nullptr;
    }
    const std::string name = tag->get<std::string>();
    info = TypeRegistry::FindByName(name);
    if (!info) {
      ctx.PushField("type");
      ctx.Error("unknown type \"" + name + "\"");
      ctx.Pop();
      return nullptr;
    }
    if (!info->IsA(baseInfo)) {
      ctx.PushField("type");
      ctx.Error("\"" + name + "\" is not a kind of " + baseInfo.Name());
      ctx.Pop();
      return nullptr;
    }
  }
  if (!info->CanCreate()) {
    ctx.Error(info->Name() + " cannot be made here (abstract or without a default constructor)" +
              (tag == in.end() ? std::string("; name a \"type\"") : std::string()));
    return nullptr;
  }
  std::shared_ptr<void> made = info->MakeShared();
  ReadRecord(*info, made.get(), in, ctx, "type");
  *asBase = info->UpcastTo(made.get(), baseInfo.Type());
  return made;
}

// --- references
// ------------------------------------------------------------------------------------

void ReadObjectRef(const Json& in, ReadContext& ctx, ObjectLinker::Assign assign) {
  if (!in.is_string()) {
    ctx.Error("expected a path to an object (\"Body/Gun\" or \"Body/Gun:SpriteRenderer\"), got " +
              Describe(in));
    return;
  }
  if (!ctx.Linker()) {
    if (ctx.Content()) ctx.Error("object references resolve only inside a prefab or scene");
    return;
  }
  ctx.Linker()->Defer(in.get<std::string>(), ctx.Path(), std::move(assign));
}

std::string AssignGameObjectRef(void* ref, GameObject* target) {
  *static_cast<Ref<GameObject>*>(ref) = Ref<GameObject>(target);
  return {};
}

Component* FindComponentWhere(const GameObject& go, bool (*accepts)(const Component*)) {
  for (int i = 0; i < go.ComponentCount(); ++i) {
    Component* c = go.ComponentAt(i);
    if (c && c->IsAlive() && accepts(c)) return c;
  }
  return nullptr;
}

std::string DescribeMissingComponent(const std::string& typeLabel, GameObject* go) {
  return "no " + typeLabel + " on \"" + (go ? go->Name() : std::string("?")) + "\"";
}

}  // namespace detail
}  // namespace eng
