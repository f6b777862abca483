#pragma once
// Field codecs: how each field type of a registered component reads from and writes to JSON.
//
// A codec is a specialisation of FieldCodec<V> with three static members:
//   static std::string TypeName();                                  // "float", "template", ...
//   static void Read(const nlohmann::json& j, V& value, FieldReader& reader);
//   static nlohmann::json Write(const V& value);
// Read leaves `value` untouched and records an error through `reader` when `j` does not fit.
// Game code adds codecs for its own field structs in its own headers the same way; a struct
// codec usually reads each key with the member types' codecs:
//   template <> struct FieldCodec<AnimState> {
//     static std::string TypeName() { return "animation state"; }
//     static void Read(const nlohmann::json& j, AnimState& s, FieldReader& r) {
//       ReadMember(j, "clip", s.clip, r);
//       ReadMember(j, "speed", s.speed, r);
//     }
//     static nlohmann::json Write(const AnimState& s) { return {{"clip", s.clip}, {"speed", s.speed}}; }
//   };
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry.h"

namespace cr {

/// A short description of a JSON value's type for messages: "a number", "a string", ...
std::string DescribeJson(const nlohmann::json& j);
/// Records "expected <what>, got <DescribeJson(j)>".
void ExpectedError(FieldReader& reader, std::string_view what, const nlohmann::json& j);
/// A C++ type's readable name without its namespaces ("UIManager" for cr::UIManager).
std::string ReadableTypeName(const std::type_info& type);
/// The path of an object from its scene root ("Canvas/LevelBar"), as object fields are written.
std::string ObjectPath(const GameObject& object);

template <>
struct FieldCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static void Read(const nlohmann::json& j, bool& value, FieldReader& reader);
  static nlohmann::json Write(bool value) { return value; }
};

template <>
struct FieldCodec<int> {
  static std::string TypeName() { return "int"; }
  static void Read(const nlohmann::json& j, int& value, FieldReader& reader);
  static nlohmann::json Write(int value) { return value; }
};

template <>
struct FieldCodec<float> {
  static std::string TypeName() { return "float"; }
  static void Read(const nlohmann::json& j, float& value, FieldReader& reader);
  static nlohmann::json Write(float value) { return value; }
};

template <>
struct FieldCodec<double> {
  static std::string TypeName() { return "double"; }
  static void Read(const nlohmann::json& j, double& value, FieldReader& reader);
  static nlohmann::json Write(double value) { return value; }
};

template <>
struct FieldCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static void Read(const nlohmann::json& j, std::string& value, FieldReader& reader);
  static nlohmann::json Write(const std::string& value) { return value; }
};

template <>
struct FieldCodec<Vec2> {
  static std::string TypeName() { return "vector2"; }
  static void Read(const nlohmann::json& j, Vec2& value, FieldReader& reader);
  static nlohmann::json Write(Vec2 value);
};

template <>
struct FieldCodec<Vec3> {
  static std::string TypeName() { return "vector3"; }
  static void Read(const nlohmann::json& j, Vec3& value, FieldReader& reader);
  static nlohmann::json Write(Vec3 value);
};

/// Vec4 is also Color: files write it as [r, g, b, a] or as "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Vec4> {
  static std::string TypeName() { return "colour"; }
  static void Read(const nlohmann::json& j, Vec4& value, FieldReader& reader);
  static nlohmann::json Write(Vec4 value);
};

/// Rotations are Euler angles in degrees in files: [x, y, z].
template <>
struct FieldCodec<Quat> {
  static std::string TypeName() { return "rotation"; }
  static void Read(const nlohmann::json& j, Quat& value, FieldReader& reader);
  static nlohmann::json Write(Quat value);
};

/// A template by name; null clears it.
template <>
struct FieldCodec<PrefabRef> {
  static std::string TypeName() { return "template"; }
  static void Read(const nlohmann::json& j, PrefabRef& value, FieldReader& reader);
  static nlohmann::json Write(const PrefabRef& value);
};

template <>
struct FieldCodec<MaterialRef> {
  static std::string TypeName() { return "material"; }
  static void Read(const nlohmann::json& j, MaterialRef& value, FieldReader& reader);
  static nlohmann::json Write(const MaterialRef& value);
};

template <>
struct FieldCodec<SpriteRef> {
  static std::string TypeName() { return "sprite"; }
  static void Read(const nlohmann::json& j, SpriteRef& value, FieldReader& reader);
  static nlohmann::json Write(const SpriteRef& value);
};

/// A scene object by path: "A/B" from the scene root, "./B" from the component's own object.
/// Resolution waits until the whole scene or copy exists; null clears the field.
template <>
struct FieldCodec<ObjectRef> {
  static std::string TypeName() { return "object"; }
  static void Read(const nlohmann::json& j, ObjectRef& value, FieldReader& reader);
  static nlohmann::json Write(const ObjectRef& value);
};

/// The first C on the object at a path (see ObjectRef for paths).
template <class C>
struct FieldCodec<Ref<C>> {
  static std::string TypeName() { return ReadableTypeName(typeid(C)) + " reference"; }
  static void Read(const nlohmann::json& j, Ref<C>& value, FieldReader& reader) {
    if (j.is_null()) {
      value = Ref<C>();
      return;
    }
    if (!j.is_string()) return ExpectedError(reader, "an object path", j);
    reader.ResolveComponentLater(j.get<std::string>(), ReadableTypeName(typeid(C)), [&value](GameObject& o) {
      C* found = o.GetComponent<C>();
      value = found;
      return found != nullptr;
    });
  }
  static nlohmann::json Write(const Ref<C>& value) {
    if (!value) return nullptr;
    return ObjectPath(value->gameObject());
  }
};

/// Prefixes the messages of one list item ("item 2: expected a number"), forwarding the rest.
class ItemFieldReader final : public FieldReader {
 public:
  ItemFieldReader(FieldReader& outer, std::string prefix) : outer_(outer), prefix_(std::move(prefix)) {}
  void Error(std::string message) override { outer_.Error(prefix_ + message); }
  const Prefab* FindPrefab(std::string_view name) override { return outer_.FindPrefab(name); }
  const Material* FindMaterial(std::string_view name) override { return outer_.FindMaterial(name); }
  const Sprite* FindSprite(std::string_view name) override { return outer_.FindSprite(name); }
  void ResolveObjectLater(std::string path, std::function<void(GameObject&)> assign) override {
    outer_.ResolveObjectLater(std::move(path), std::move(assign));
  }
  void ResolveComponentLater(std::string path, std::string kind, std::function<bool(GameObject&)> assign) override {
    outer_.ResolveComponentLater(std::move(path), std::move(kind), std::move(assign));
  }

 private:
  FieldReader& outer_;
  std::string prefix_;
};

/// A list written as a JSON array; every item is read with the item type's codec.
template <class V>
struct FieldCodec<std::vector<V>> {
  static std::string TypeName() { return "list of " + FieldCodec<V>::TypeName(); }
  static void Read(const nlohmann::json& j, std::vector<V>& value, FieldReader& reader) {
    if (!j.is_array()) return ExpectedError(reader, "a list", j);
    // Sized before reading so items awaiting reference resolution keep their addresses.
    value.clear();
    value.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ItemFieldReader item(reader, "item " + std::to_string(i) + ": ");
      FieldCodec<V>::Read(j[i], value[i], item);
    }
  }
  static nlohmann::json Write(const std::vector<V>& value) {
    nlohmann::json out = nlohmann::json::array();
    for (const V& v : value) out.push_back(FieldCodec<V>::Write(v));
    return out;
  }
};

/// Reads key `key` of the JSON object `j` into `value` when present, for struct codecs;
/// messages about it start with the key.
template <class V>
void ReadMember(const nlohmann::json& j, std::string_view key, V& value, FieldReader& reader) {
  if (!j.is_object()) return ExpectedError(reader, "an object", j);
  auto it = j.find(key);
  if (it == j.end()) return;
  ItemFieldReader member(reader, std::string(key) + ": ");
  FieldCodec<V>::Read(*it, value, member);
}

/// The names of an enum in files, in declaration order.
template <class E>
using EnumNames = std::vector<std::pair<std::string, E>>;

/// Reads an enum written by name; an unknown name lists the accepted ones. A known name is read
/// without allocating, since template copies read their enums during play.
template <class E>
void ReadEnum(const nlohmann::json& j, E& value, const EnumNames<E>& names, FieldReader& reader) {
  auto accepted = [&] {
    std::string list;
    for (const auto& [name, e] : names) list += (list.empty() ? "" : ", ") + name;
    return list;
  };
  if (!j.is_string()) return ExpectedError(reader, "one of " + accepted(), j);
  const std::string& written = j.get_ref<const std::string&>();
  for (const auto& [name, e] : names)
    if (written == name) {
      value = e;
      return;
    }
  reader.Error("unknown value '" + written + "', expected one of " + accepted());
}

/// An enum's name for writing; its number when it has no name.
template <class E>
nlohmann::json WriteEnum(E value, const EnumNames<E>& names) {
  for (const auto& [name, e] : names)
    if (e == value) return name;
  return static_cast<long long>(value);
}

template <class T>
template <class E, class Owner>
  requires std::is_base_of_v<Owner, T>
KindBuilder<T>& KindBuilder<T>::Enum(std::string name, E Owner::*member, std::vector<std::pair<std::string, E>> names) {
  std::string typeName = "enum (";
  for (const auto& entry : names) typeName += (typeName.back() == '(' ? "" : ", ") + entry.first;
  auto shared = std::make_shared<const EnumNames<E>>(std::move(names));
  kind_.fields.push_back({std::move(name), typeName + ")",
                          [member, shared](Component& c, const nlohmann::json& j, FieldReader& r) {
                            ReadEnum(j, static_cast<T&>(c).*member, *shared, r);
                          },
                          [member, shared](const Component& c) {
                            return WriteEnum(static_cast<const T&>(c).*member, *shared);
                          }});
  return *this;
}

}  // namespace cr
