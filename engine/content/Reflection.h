#pragma once
// Field reflection: each record, data asset and component lists its fields once, in declaration
// order, and one registry serves saved records (JsonRecord.h), data assets (DataAsset.h) and
// prefabs and scenes (Prefab.h).
//
//   enum class Rarity { Common, Rare, Epic };
//   struct Reward {
//     Rarity rarity = Rarity::Common;
//     int amount = 1;
//     std::vector<float> weights;
//     static void Reflect(eng::TypeBuilder<Reward>& t) {
//       t.Field("rarity", &Reward::rarity);
//       t.Field("amount", &Reward::amount);
//       t.Field("weights", &Reward::weights).MinCount(1);
//     }
//   };
//   // in a .cpp, at namespace scope:
//   ENG_REGISTER_ENUM(Rarity, {{"Common", 0}, {"Rare", 1}, {"Epic", 2}});
//   ENG_REGISTER_TYPE(Reward);   // only needed to find the type by name (assets, components,
//                                // polymorphic fields); nested records are found by their C++ type
//
// Components read from prefabs the same way; registering one makes it usable by its name there:
//   class Gate : public eng::Behaviour {
//    public:
//     int cost = 3;
//     eng::Ref<eng::GameObject> door;           // "door": "Frame/Door" inside the same prefab
//     eng::AssetRef<SpellData> reward;           // "reward": "data/spells/fire"
//     static void Reflect(eng::TypeBuilder<Gate>& t) {
//       t.Field("cost", &Gate::cost).Required();
//       t.Field("door", &Gate::door);
//       t.Field("reward", &Gate::reward);
//     }
//   };
//   ENG_REGISTER_TYPE(Gate);
//
// In a header that other files include, declare Reflect only (engine/content/ReflectionFwd.h is
// enough for that) and list the fields in the .cpp, which includes this header.
//
// A type without a static Reflect member is described by a function instead:
//   eng::RegisterType<SpriteRenderer>("SpriteRenderer", [](eng::TypeBuilder<SpriteRenderer>& t) {
//     t.Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
//   });
// A derived type lists its base first: t.Base<SpellData>(); the base's fields come first.
//
// Field kinds: numbers (any integer, float, double), bool, std::string, registered enums, Vec2,
// Vec3, Color, std::vector of any kind, nested records (a type with Reflect), AssetRef<T>
// (another asset by id), Ref<GameObject> and Ref<SomeComponent> (objects and components inside
// the same prefab or scene, by path), and std::shared_ptr<Base> (a record of a registered family,
// chosen by its "type").
//
// Registrations made while no engine exists (static initialisers) are permanent. Those made while
// an engine runs (a test's own types) are dropped when that engine goes away, or by
// TypeRegistry::Reset(), so every test starts clean. A type with a Reflect member is described
// again on first use after a reset.
//
// Main thread only. Registration is cheap; nothing here throws.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/JsonReader.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace eng {

using Json = nlohmann::ordered_json;

namespace detail {
struct TypeInfoAccess;
}

enum class FieldKind {
  Int,
  Int64,
  Float,
  Double,
  Bool,
  Text,
  Enum,
  Vec2,
  Vec3,
  Color,
  List,
  Record,
  Polymorphic,
  AssetRef,
  ObjectRef,
  ComponentRef,
};
const char* FieldKindName(FieldKind kind);

// How a read treats what it finds. Saved records ignore members they do not know; content
// reports them, along with bad enum names and broken references.
enum class ReadMode { Record, Content };

// Resolves references to objects and components by path once a prefab or scene tree is built.
class ObjectLinker {
 public:
  virtual ~ObjectLinker() = default;
  // `assign` is called with the object at `path` and, for "path:Type", the component of that
  // registered type on it (else null); it returns an error text, empty when it took the target.
  using Assign = std::function<std::string(GameObject*, Component*)>;
  virtual void Defer(std::string path, std::string field, Assign assign) = 0;
};

// How one read treats what it finds, and what it links references with. Its problems go to the
// reader of the cursor being read (JsonReader.h), at the cursor's field path.
class ReadContext {
 public:
  explicit ReadContext(ReadMode mode) : _mode(mode) {}

  ReadMode Mode() const { return _mode; }
  bool Content() const { return _mode == ReadMode::Content; }

  ObjectLinker* Linker() const { return _linker; }
  void SetLinker(ObjectLinker* linker) { _linker = linker; }
  // A partial read (an override of some fields) does not ask for required fields.
  bool Partial() const { return _partial; }
  void SetPartial(bool partial) { _partial = partial; }

 private:
  ReadMode _mode;
  ObjectLinker* _linker = nullptr;
  bool _partial = false;
};

// --- type-erased fields
// ---------------------------------------------------------------------------

class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual void Write(const void* owner, Json& out) const = 0;
  virtual void Read(void* owner, const JsonCursor& in, const ReadContext& ctx) const = 0;
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind elementKind = FieldKind::Int;  // for lists
  std::unique_ptr<FieldAccess> access;
  // Content constraints.
  int minCount = 0;       // lists: at least this many entries
  std::string uniqueKey;  // lists of records: this member differs between entries
  bool unique = false;    // lists: entries differ from each other
  bool required = false;  // must be present in content
  bool saved = true;      // written to saved records
};

// Chained options of one field: t.Field("stats", &X::stats).MinCount(2).UniqueKey("type").
class FieldOptions {
 public:
  explicit FieldOptions(FieldInfo& field) : _field(&field) {}
  FieldOptions& MinCount(int count) {
    _field->minCount = count;
    return *this;
  }
  FieldOptions& UniqueKey(std::string member) {
    _field->uniqueKey = std::move(member);
    return *this;
  }
  FieldOptions& Unique() {
    _field->unique = true;
    return *this;
  }
  FieldOptions& Required() {
    _field->required = true;
    return *this;
  }
  // Read from content but never written to saved records.
  FieldOptions& NotSaved() {
    _field->saved = false;
    return *this;
  }

 private:
  FieldInfo* _field;
};

class TypeInfo {
 public:
  const std::string& Name() const { return _name; }
  std::type_index Type() const { return _type; }
  const std::vector<FieldInfo>& Fields() const { return _fields; }  // own fields, base excluded
  const TypeInfo* Base() const;                                     // null without a base
  // A field by name, the base's included; null when there is none.
  const FieldInfo* FindField(std::string_view name) const;
  bool IsA(std::type_index ancestor) const;
  bool IsA(const TypeInfo& ancestor) const { return IsA(ancestor.Type()); }

  bool IsComponent() const { return _addComponent != nullptr; }
  bool IsAsset() const { return _makeAsset != nullptr; }
  bool CanCreate() const { return _makeShared != nullptr; }

  // Engine side (prefabs, assets, polymorphic fields).
  std::shared_ptr<void> MakeShared() const { return _makeShared ? _makeShared() : nullptr; }
  std::shared_ptr<Asset> MakeAsset(void** object) const {
    return _makeAsset ? _makeAsset(object) : nullptr;
  }
  Component* AddComponent(GameObject& go) const {
    return _addComponent ? _addComponent(go) : nullptr;
  }
  // The first live component of exactly this type or a type derived from it.
  Component* FindComponent(const GameObject& go) const;
  // From a pointer to this type to a pointer to `ancestor` (null when it is not one).
  void* UpcastTo(void* object, std::type_index ancestor) const;
  void* FromComponent(Component* c) const {
    return _fromComponent && c ? _fromComponent(c) : nullptr;
  }
  void* FromAsset(Asset* a) const { return _fromAsset && a ? _fromAsset(a) : nullptr; }

 private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeRegistry;
  TypeInfo(std::string name, std::type_index type) : _name(std::move(name)), _type(type) {}

  std::string _name;
  std::type_index _type;
  std::vector<FieldInfo> _fields;
  std::type_index _baseType = typeid(void);
  void* (*_toBase)(void*) = nullptr;
  const TypeInfo* (*_describeBase)() = nullptr;  // describes the base again after a reset
  std::shared_ptr<void> (*_makeShared)() = nullptr;
  std::shared_ptr<Asset> (*_makeAsset)(void** object) = nullptr;
  Component* (*_addComponent)(GameObject&) = nullptr;
  bool (*_isComponent)(const Component*) = nullptr;
  void* (*_fromComponent)(Component*) = nullptr;
  void* (*_fromAsset)(Asset*) = nullptr;
  bool _permanent = false;
  bool _named = false;  // registered under a name (not just described on first use)
  friend struct detail::TypeInfoAccess;
};

class TypeRegistry {
 public:
  // Drops every type and enum registered while an engine was running.
  static void Reset();

  static const TypeInfo* Find(std::type_index type);
  static const TypeInfo* FindByName(std::string_view name);
  // Every type registered under a name, in name order.
  static std::vector<const TypeInfo*> Named();

  // Engine side.
  static TypeInfo& Create(std::string name, std::type_index type, bool named);
  static TypeInfo* FindMutable(std::type_index type);
  static void ResetNow();
};

// --- enums --------------------------------------------------------------------------------------

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;  // in registration order
  const std::string* NameOf(int64_t value) const;
  const int64_t* ValueOf(std::string_view name) const;
};

namespace detail {
void RegisterEnum(std::type_index type, std::string name,
                  std::vector<std::pair<std::string, int64_t>> values);
const EnumInfo* FindEnum(std::type_index type);
}  // namespace detail

template <class E>
void RegisterEnum(std::initializer_list<std::pair<const char*, int64_t>> values) {
  static_assert(std::is_enum_v<E>, "RegisterEnum takes an enum type");
  std::vector<std::pair<std::string, int64_t>> list;
  for (auto& [name, value] : values) list.emplace_back(name, value);
  detail::RegisterEnum(typeid(E), TypeName<E>(), std::move(list));
}
// The registered name of an enum value ("Gold"); the number as text when it has none.
template <class E>
std::string EnumName(E value) {
  const EnumInfo* info = detail::FindEnum(typeid(E));
  const std::string* name = info ? info->NameOf(static_cast<int64_t>(value)) : nullptr;
  return name ? *name : std::to_string(static_cast<int64_t>(value));
}
// The value of a registered name; false when there is none.
template <class E>
bool EnumFromName(std::string_view name, E& out) {
  const EnumInfo* info = detail::FindEnum(typeid(E));
  const int64_t* value = info ? info->ValueOf(name) : nullptr;
  if (value) out = static_cast<E>(*value);
  return value != nullptr;
}

// --- value codecs -------------------------------------------------------------------------------
// Templates stay thin: everything that touches JSON is out of line.

namespace detail {

template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<TypeBuilder<T>&>()))>>
    : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};

void WriteInt(Json& out, int64_t value);
void WriteUInt(Json& out, uint64_t value);
void WriteFloat(Json& out, float value);  // the shortest text that reads back the same float
void WriteDouble(Json& out, double value);
void WriteBool(Json& out, bool value);
void WriteText(Json& out, const std::string& value);
void WriteNull(Json& out);
void WriteVec2(Json& out, Vec2 value);
void WriteVec3(Json& out, Vec3 value);
void WriteColor(Json& out, Color value);
void WriteEnum(Json& out, std::type_index type, int64_t value);
void MakeArray(Json& out);
Json& AppendElement(Json& array);

// Saved records hold null for a float that was not finite: it keeps the field's value.
bool ReadFloating(const JsonCursor& in, float& out, const ReadContext& ctx);
bool ReadFloating(const JsonCursor& in, double& out, const ReadContext& ctx);
bool ReadVec2(const JsonCursor& in, Vec2& out, const ReadContext& ctx);
bool ReadVec3(const JsonCursor& in, Vec3& out, const ReadContext& ctx);
bool ReadColor(const JsonCursor& in, Color& out, const ReadContext& ctx);
bool ReadEnum(const JsonCursor& in, std::type_index type, const std::string& typeLabel,
              int64_t& out, const ReadContext& ctx);

// Records by their TypeInfo. `skipMember` is not reported as unknown (the "type" tag).
void WriteRecord(const TypeInfo& info, const void* object, Json& out);
void ReadRecord(const TypeInfo& info, void* object, const JsonCursor& in, const ReadContext& ctx,
                std::string_view skipMember = {});
// The TypeInfo of T, described on first use when T has Reflect; null (logged) otherwise.
const TypeInfo* RecordType(std::type_index type, const std::string& label);
template <class T>
const TypeInfo* RecordTypeOf();

// `object` points to the base, `mostDerived` to the whole object of type `dynamicType`.
void WritePolymorphic(const TypeInfo* baseInfo, const void* object, const void* mostDerived,
                      std::type_index dynamicType, Json& out);
// Makes the object named by in["type"] (or the base itself when it has no tag); null on error.
std::shared_ptr<void> ReadPolymorphic(const TypeInfo& baseInfo, const JsonCursor& in,
                                      const ReadContext& ctx, void** asBase);

void ReadObjectRef(const JsonCursor& in, const ReadContext& ctx, ObjectLinker::Assign assign);
std::string AssignGameObjectRef(void* ref, GameObject* target);
Component* FindComponentWhere(const GameObject& go, bool (*accepts)(const Component*));
std::string DescribeMissingComponent(const std::string& typeLabel, GameObject* go);

template <class V>
constexpr FieldKind KindOf();

template <class V>
void WriteValue(const V& value, Json& out);
template <class V>
void ReadValue(V& value, const JsonCursor& in, const ReadContext& ctx);

template <class V>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<V, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_enum_v<V>)
    return FieldKind::Enum;
  else if constexpr (std::is_integral_v<V>)
    return sizeof(V) > 4 ? FieldKind::Int64 : FieldKind::Int;
  else if constexpr (std::is_same_v<V, float>)
    return FieldKind::Float;
  else if constexpr (std::is_floating_point_v<V>)
    return FieldKind::Double;
  else if constexpr (std::is_same_v<V, std::string>)
    return FieldKind::Text;
  else if constexpr (std::is_same_v<V, Vec2>)
    return FieldKind::Vec2;
  else if constexpr (std::is_same_v<V, Vec3>)
    return FieldKind::Vec3;
  else if constexpr (std::is_same_v<V, Color>)
    return FieldKind::Color;
  else if constexpr (IsVector<V>::value)
    return FieldKind::List;
  else if constexpr (IsAssetRef<V>::value)
    return FieldKind::AssetRef;
  else if constexpr (IsRef<V>::value) {
    return std::is_same_v<typename IsRef<V>::Target, GameObject> ? FieldKind::ObjectRef
                                                                 : FieldKind::ComponentRef;
  } else if constexpr (IsSharedPtr<V>::value)
    return FieldKind::Polymorphic;
  else
    return FieldKind::Record;
}

template <class T>
bool AcceptsComponent(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}
template <class T>
Component* AddComponentOf(GameObject& go) {
  return go.AddComponent<T>();
}

template <class V>
void WriteValue(const V& value, Json& out) {
  if constexpr (std::is_same_v<V, bool>) {
    WriteBool(out, value);
  } else if constexpr (std::is_enum_v<V>) {
    WriteEnum(out, typeid(V), static_cast<int64_t>(value));
  } else if constexpr (std::is_integral_v<V>) {
    if constexpr (std::is_unsigned_v<V>)
      WriteUInt(out, value);
    else
      WriteInt(out, value);
  } else if constexpr (std::is_same_v<V, float>) {
    WriteFloat(out, value);
  } else if constexpr (std::is_floating_point_v<V>) {
    WriteDouble(out, static_cast<double>(value));
  } else if constexpr (std::is_same_v<V, std::string>) {
    WriteText(out, value);
  } else if constexpr (std::is_same_v<V, Vec2>) {
    WriteVec2(out, value);
  } else if constexpr (std::is_same_v<V, Vec3>) {
    WriteVec3(out, value);
  } else if constexpr (std::is_same_v<V, Color>) {
    WriteColor(out, value);
  } else if constexpr (IsVector<V>::value) {
    MakeArray(out);
    for (const auto& element : value) {
      using E = typename IsVector<V>::Element;
      WriteValue<E>(static_cast<const E&>(element), AppendElement(out));
    }
  } else if constexpr (IsAssetRef<V>::value) {
    if (value.Id().empty())
      WriteNull(out);
    else
      WriteText(out, value.Id());
  } else if constexpr (IsRef<V>::value) {
    WriteNull(out);  // paths only mean something inside the tree they were read from
  } else if constexpr (IsSharedPtr<V>::value) {
    using T = typename IsSharedPtr<V>::Target;
    if constexpr (std::is_polymorphic_v<T>) {
      const void* whole = value ? dynamic_cast<const void*>(value.get()) : nullptr;
      WritePolymorphic(RecordTypeOf<T>(), value.get(), whole,
                       value ? std::type_index(typeid(*value)) : typeid(T), out);
    } else {
      WritePolymorphic(RecordTypeOf<T>(), value.get(), value.get(), typeid(T), out);
    }
  } else {
    const TypeInfo* info = RecordTypeOf<V>();
    if (info)
      WriteRecord(*info, &value, out);
    else
      WriteNull(out);
  }
}

template <class V>
void ReadValue(V& value, const JsonCursor& in, const ReadContext& ctx) {
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string>) {
    in.Read(value);
  } else if constexpr (std::is_enum_v<V>) {
    int64_t raw = static_cast<int64_t>(value);
    if (ReadEnum(in, typeid(V), TypeName<V>(), raw, ctx)) value = static_cast<V>(raw);
  } else if constexpr (std::is_integral_v<V>) {
    in.Read(value);
  } else if constexpr (std::is_same_v<V, float>) {
    ReadFloating(in, value, ctx);
  } else if constexpr (std::is_floating_point_v<V>) {
    double raw = static_cast<double>(value);
    if (ReadFloating(in, raw, ctx)) value = static_cast<V>(raw);
  } else if constexpr (std::is_same_v<V, Vec2>) {
    ReadVec2(in, value, ctx);
  } else if constexpr (std::is_same_v<V, Vec3>) {
    ReadVec3(in, value, ctx);
  } else if constexpr (std::is_same_v<V, Color>) {
    ReadColor(in, value, ctx);
  } else if constexpr (IsVector<V>::value) {
    using E = typename IsVector<V>::Element;
    if (!in.ExpectList()) return;
    const size_t n = in.Size();
    value.clear();
    value.resize(n);  // elements stay in place from here on: references are fixed up later
    for (size_t i = 0; i < n; ++i) {
      if constexpr (std::is_same_v<E, bool>) {
        bool element = false;
        in.At(i).Read(element);
        value[i] = element;
      } else {
        ReadValue<E>(value[i], in.At(i), ctx);
      }
    }
  } else if constexpr (IsAssetRef<V>::value) {
    using T = typename IsAssetRef<V>::Target;
    if (in.IsNull()) {
      value = V();
      return;
    }
    std::string id;
    if (!in.Read(id)) return;
    value = V(id);
    if (ctx.Content())
      value.SetResolved(
          std::static_pointer_cast<T>(ResolveAssetRef(id, &AcceptsAsset<T>, TypeName<T>(), &in)));
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    if (in.IsNull()) {
      value = V();
      return;
    }
    V* target = &value;
    if constexpr (std::is_same_v<T, GameObject>) {
      ReadObjectRef(in, ctx, [target](GameObject* go, Component*) {
        return AssignGameObjectRef(target, go);
      });
    } else {
      ReadObjectRef(in, ctx, [target](GameObject* go, Component* named) -> std::string {
        Component* c = named ? named : FindComponentWhere(*go, &AcceptsComponent<T>);
        T* typed = dynamic_cast<T*>(c);
        if (!typed) return DescribeMissingComponent(TypeName<T>(), go);
        *target = V(typed);
        return {};
      });
    }
  } else if constexpr (IsSharedPtr<V>::value) {
    using T = typename IsSharedPtr<V>::Target;
    if (in.IsNull()) {
      value.reset();
      return;
    }
    const TypeInfo* base = RecordTypeOf<T>();
    if (!base) return;
    void* asBase = nullptr;
    std::shared_ptr<void> made = ReadPolymorphic(*base, in, ctx, &asBase);
    if (made) value = std::shared_ptr<T>(made, static_cast<T*>(asBase));
  } else {
    const TypeInfo* info = RecordTypeOf<V>();
    if (info) ReadRecord(*info, &value, in, ctx);
  }
}

template <class T, class M>
class MemberAccess final : public FieldAccess {
 public:
  explicit MemberAccess(M T::*member) : _member(member) {}
  void Write(const void* owner, Json& out) const override {
    WriteValue<M>(static_cast<const T*>(owner)->*_member, out);
  }
  void Read(void* owner, const JsonCursor& in, const ReadContext& ctx) const override {
    ReadValue<M>(static_cast<T*>(owner)->*_member, in, ctx);
  }

 private:
  M T::*_member;
};

template <class T, class V, class Getter, class Setter>
class PropertyAccess final : public FieldAccess {
 public:
  PropertyAccess(Getter getter, Setter setter)
      : _getter(std::move(getter)), _setter(std::move(setter)) {}
  void Write(const void* owner, Json& out) const override {
    V value = std::invoke(_getter, *static_cast<const T*>(owner));
    WriteValue<V>(value, out);
  }
  void Read(void* owner, const JsonCursor& in, const ReadContext& ctx) const override {
    T& object = *static_cast<T*>(owner);
    V value = std::invoke(_getter, std::as_const(object));
    const int before = in.Reader().ErrorCount();
    ReadValue<V>(value, in, ctx);
    if (in.Reader().ErrorCount() != before) return;
    // A setter may refuse a value by returning why.
    if constexpr (std::is_convertible_v<std::invoke_result_t<Setter, T&, V>, std::string>) {
      std::string error = std::invoke(_setter, object, std::move(value));
      if (!error.empty()) in.Fail(error);
    } else {
      std::invoke(_setter, object, std::move(value));
    }
  }

 private:
  Getter _getter;
  Setter _setter;
};

struct TypeInfoAccess {
  template <class T>
  static void Fill(TypeInfo& info);
  static std::vector<FieldInfo>& Fields(TypeInfo& info) { return info._fields; }
  static void SetBase(TypeInfo& info, std::type_index base, void* (*toBase)(void*),
                      const TypeInfo* (*describe)()) {
    info._baseType = base;
    info._toBase = toBase;
    info._describeBase = describe;
  }
};

}  // namespace detail

// Describes the fields of T, in declaration order.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(&info) {}

  template <class M>
  FieldOptions Field(std::string name, M T::*member) {
    return Add(std::move(name), detail::KindOf<M>(), ElementKind<M>(),
               std::make_unique<detail::MemberAccess<T, M>>(member));
  }

  // A value read and written through accessors: `getter` returns it (by value or const
  // reference), `setter` takes it. Either may be a member function or a callable taking the
  // object first; a setter that returns text refuses the value when the text is not empty (the
  // text is reported at the field). Object and component references cannot be properties.
  template <class G, class S>
  FieldOptions Property(std::string name, G getter, S setter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    static_assert(!detail::IsRef<V>::value,
                  "a Ref field must be a member (it is linked after the tree is built)");
    return Add(std::move(name), detail::KindOf<V>(), ElementKind<V>(),
               std::make_unique<detail::PropertyAccess<T, V, G, S>>(getter, setter));
  }

  // The base's fields come before this type's; B must be reflected too.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                  "Base<B>: B must be a base of T");
    detail::TypeInfoAccess::SetBase(
        *_info, typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); },
        &detail::RecordTypeOf<B>);
    detail::RecordTypeOf<B>();  // describe it now so its name is known
    return *this;
  }

 private:
  template <class V>
  static constexpr FieldKind ElementKind() {
    if constexpr (detail::IsVector<V>::value)
      return detail::KindOf<typename detail::IsVector<V>::Element>();
    else
      return detail::KindOf<V>();
  }
  FieldOptions Add(std::string name, FieldKind kind, FieldKind elementKind,
                   std::unique_ptr<FieldAccess> access) {
    auto& fields = detail::TypeInfoAccess::Fields(*_info);
    FieldInfo field;
    field.name = std::move(name);
    field.kind = kind;
    field.elementKind = elementKind;
    field.access = std::move(access);
    fields.push_back(std::move(field));
    return FieldOptions(fields.back());
  }

  TypeInfo* _info;
};

namespace detail {
TypeInfo& BeginType(std::string name, std::type_index type, bool named);
void EndType(TypeInfo& info);

template <class T>
void TypeInfoAccess::Fill(TypeInfo& info) {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info._makeShared = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
  }
  if constexpr (std::is_base_of_v<Asset, T>) {
    info._fromAsset = [](Asset* a) -> void* { return dynamic_cast<T*>(a); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info._makeAsset = [](void** object) -> std::shared_ptr<Asset> {
        auto made = std::make_shared<T>();
        *object = made.get();
        return made;
      };
    }
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    info._isComponent = &AcceptsComponent<T>;
    info._fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info._addComponent = &AddComponentOf<T>;
    }
  }
}
}  // namespace detail

// Registers T under `name` with the fields its static Reflect lists. Returns the type's info.
template <class T>
const TypeInfo& RegisterType(std::string name = TypeName<T>()) {
  static_assert(detail::HasReflect<T>::value,
                "RegisterType<T>(name) needs a static T::Reflect(TypeBuilder<T>&); "
                "otherwise pass a describe function");
  TypeInfo& info = detail::BeginType(std::move(name), typeid(T), true);
  detail::TypeInfoAccess::Fill<T>(info);
  TypeBuilder<T> builder(info);
  T::Reflect(builder);
  detail::EndType(info);
  return info;
}

// Registers T under `name` with the fields `describe` lists (for types that cannot carry a
// Reflect member).
template <class T, class Describe>
const TypeInfo& RegisterType(std::string name, Describe&& describe) {
  TypeInfo& info = detail::BeginType(std::move(name), typeid(T), true);
  detail::TypeInfoAccess::Fill<T>(info);
  TypeBuilder<T> builder(info);
  describe(builder);
  detail::EndType(info);
  return info;
}

// The info of T (described on first use when T has Reflect); null when T is not reflected.
template <class T>
const TypeInfo* TypeOf() {
  return detail::RecordTypeOf<T>();
}

namespace detail {
template <class T>
const TypeInfo* RecordTypeOf() {
  if (const TypeInfo* found = TypeRegistry::Find(typeid(T))) return found;
  if constexpr (HasReflect<T>::value) {
    TypeInfo& info = BeginType(TypeName<T>(), typeid(T), false);
    TypeInfoAccess::Fill<T>(info);
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
    EndType(info);
    return &info;
  } else {
    return RecordType(typeid(T), TypeName<T>());
  }
}
}  // namespace detail

}  // namespace eng

#define ENG_CONTENT_CONCAT_INNER(a, b) a##b
#define ENG_CONTENT_CONCAT(a, b) ENG_CONTENT_CONCAT_INNER(a, b)
// One-line registrations for a .cpp at namespace scope. The .cpp must be linked into the
// program (put it beside code the program uses, or call something from it).
#define ENG_REGISTER_TYPE(T, ...)                                       \
  static const bool ENG_CONTENT_CONCAT(kEngTypeRegistered_, __LINE__) = \
      (::eng::RegisterType<T>(__VA_ARGS__), true)
#define ENG_REGISTER_ENUM(E, ...)                                       \
  static const bool ENG_CONTENT_CONCAT(kEngEnumRegistered_, __LINE__) = \
      (::eng::RegisterEnum<E>(__VA_ARGS__), true)
