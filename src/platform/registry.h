#pragma once
// The component registry: every component kind that content files may place declares itself
// once, with its level-editor fields. The scene loader creates components by kind name and sets
// their fields from the file; `chainrun sim --probe` and `chainrun bake` read fields back.
//
//   void RegisterSpin(Registry& r) {
//     r.Add<Spin>("Spin").Field("speed", &Spin::speed).Within({-3600, 3600}).Field("axis", &Spin::axis);
//   }
//
// A number field that only makes sense between two values (a size, a mass, a time, a pool count,
// a price) says so with Within right after it; the loader then refuses values outside it, and so
// does `chainrun check`. For vectors and lists the range holds for every number in them.
//
// Field types with a codec: bool, int, float, double, std::string, Vec2, Vec3, Vec4/Color ("#RRGGBB"
// or [r, g, b, a]), Quat (Euler degrees in files), PrefabRef (a template by name), ObjectRef (a
// scene object by path from the scene root, or "./child/path" from the component's own object),
// Ref<C> (the first C on such an object), MaterialRef, SpriteRef, and std::vector of any of these.
// Enums use Enum(), with names. Other field types bring their own FieldCodec (field_codecs.h).
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets.h"
#include "platform/scene.h"

namespace cr {

/// A reference to a template by name; `get()` is none when unset.
struct PrefabRef {
  const Prefab* prefab = nullptr;
  const Prefab* get() const { return prefab; }
  explicit operator bool() const { return prefab != nullptr; }
};

/// What a field codec needs while reading: where it is (for errors) and how to resolve names.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  /// Records an error about the current field ("expected a number", "no template 'Rock'").
  virtual void Error(std::string message) = 0;
  virtual const Prefab* FindPrefab(std::string_view name) = 0;
  virtual const Material* FindMaterial(std::string_view name) = 0;
  virtual const Sprite* FindSprite(std::string_view name) = 0;
  /// Object references are resolved once the whole scene or copy exists; `assign` is called
  /// then with the object found (an error is recorded when the path matches nothing).
  virtual void ResolveObjectLater(std::string path, std::function<void(GameObject&)> assign) = 0;
  /// Like ResolveObjectLater for a component reference: `assign` returns false when the object
  /// found has no fitting component, which records "object 'path' has no `kind`".
  virtual void ResolveComponentLater(std::string path, std::string kind, std::function<bool(GameObject&)> assign) = 0;
};

/// Reads and writes one C++ type from and to JSON. Specialised by the loader for each field type.
template <class V>
struct FieldCodec;

/// The values a number field accepts, both ends included; an end may be infinite.
struct Range {
  double min = 0.0;
  double max = 0.0;
  /// "0 to 10000", "at least 20", for messages and docs.
  std::string ToString() const;
};

struct FieldInfo {
  std::string name;
  std::string typeName;  ///< "float", "template", "object", "enum", ... for messages and docs
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
  std::function<nlohmann::json(const Component&)> write;
  std::optional<Range> range = std::nullopt;  ///< set when the field accepts only numbers in a range
  /// Set for a list field: one item as a fresh value writes it, so listings can show its keys.
  std::function<nlohmann::json()> itemDefault = nullptr;
};

template <class V>
inline constexpr bool kIsList = false;
template <class V>
inline constexpr bool kIsList<std::vector<V>> = true;

/// Wraps `field`'s reader so that a number outside `range` (any number of a vector or list) is
/// reported, with `why` when given, and not set.
void RefuseOutside(FieldInfo& field, Range range, std::string why);

struct ComponentKind {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view field) const {
    for (const auto& f : fields)
      if (f.name == field) return &f;
    return nullptr;
  }
};

template <class T>
class KindBuilder {
 public:
  explicit KindBuilder(ComponentKind& kind) : kind_(kind) {}

  /// `member` may belong to T or to one of its bases (fields shared by a family of kinds).
  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  KindBuilder& Field(std::string name, V Owner::*member) {
    FieldInfo field{std::move(name), FieldCodec<V>::TypeName(),
                    [member](Component& c, const nlohmann::json& j, FieldReader& r) {
                      FieldCodec<V>::Read(j, static_cast<T&>(c).*member, r);
                    },
                    [member](const Component& c) { return FieldCodec<V>::Write(static_cast<const T&>(c).*member); }};
    if constexpr (kIsList<V>) {
      using Item = typename V::value_type;
      field.itemDefault = [] { return FieldCodec<Item>::Write(Item{}); };
    }
    kind_.fields.push_back(std::move(field));
    return *this;
  }

  /// The field declared last accepts only numbers in `range` (every number of a vector or list):
  /// the loader records `why`, or "expected <range>" without one, as the field's error, and the
  /// field keeps the value it had.
  KindBuilder& Within(Range range, std::string why = {}) {
    RefuseOutside(kind_.fields.back(), range, std::move(why));
    return *this;
  }
  /// Within, open above.
  KindBuilder& AtLeast(double minimum, std::string why) {
    return Within({minimum, std::numeric_limits<double>::infinity()}, std::move(why));
  }

  /// An enum field written by name in files.
  template <class E, class Owner>
    requires std::is_base_of_v<Owner, T>
  KindBuilder& Enum(std::string name, E Owner::*member, std::vector<std::pair<std::string, E>> names);

 private:
  ComponentKind& kind_;
};

class Registry {
 public:
  template <class T>
  KindBuilder<T> Add(std::string name) {
    auto& kind = kinds_.emplace_back(std::make_unique<ComponentKind>());
    kind->name = std::move(name);
    kind->create = [] { return MakeComponent<T>(); };
    kind->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    AddEnabledField(*kind);
    return KindBuilder<T>(*kind);
  }
  const ComponentKind* Find(std::string_view name) const {
    for (const auto& k : kinds_)
      if (k->name == name) return k.get();
    return nullptr;
  }
  /// The most derived registered kind of a component (the last registered that matches).
  const ComponentKind* KindOf(const Component& c) const {
    for (auto it = kinds_.rbegin(); it != kinds_.rend(); ++it)
      if ((*it)->isInstance(c)) return it->get();
    return nullptr;
  }
  const std::vector<std::unique_ptr<ComponentKind>>& kinds() const { return kinds_; }

 private:
  /// Every kind can be placed disabled ("enabled": false); it is still set up, and starts once
  /// something enables it.
  static void AddEnabledField(ComponentKind& kind);

  std::vector<std::unique_ptr<ComponentKind>> kinds_;
};

}  // namespace cr

// The codecs come with the registry so that every registration sees them.
#include "platform/field_codecs.h"  // IWYU pragma: export
