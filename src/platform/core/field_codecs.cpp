/*
 * Converts between JSON values and typed component fields. Each Read checks the JSON's shape and
 * range before assigning, and reports a mismatch through the FieldReader, leaving the value
 * untouched; the Write functions produce JSON in a form that Read takes back. References to
 * templates, materials and sprites are looked up by name at once, while object paths are handed to
 * the reader for later. The end of the file adds range checks around a field's reader and the
 * "enabled" field of a component kind.
 */
#include "platform/field_codecs.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace cr {

std::string DescribeJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a bool";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    // Kept apart from whole numbers so that 2.5 in an int field reads "expected a whole number,
    // got a number".
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "a whole number";
    default:
      return "an unreadable value";
  }
}

void ExpectedError(FieldReader& reader, std::string_view what, const nlohmann::json& j) {
  reader.Error("expected " + std::string(what) + ", got " + DescribeJson(j));
}

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns memory from malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 ? demangled.get() : type.name();
  // Namespaces say nothing to a level designer; template arguments keep theirs.
  const std::size_t end = std::min(name.find('<'), name.size());
  // Searching backwards from the first '<' leaves the arguments alone: "std::vector<cr::Item>"
  // becomes "vector<cr::Item>".
  const std::size_t last = name.rfind("::", end);
  return last == std::string::npos ? name : name.substr(last + 2);
}

// Climbs the parents and puts each name in front, giving a path from the root such as
// "Canvas/LevelBar".
std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

std::string Range::ToString() const {
  // Ample room: a finite number printed with %.9g takes at most 16 characters.
  char text[64];
  if (std::isinf(max))
    std::snprintf(text, sizeof text, "at least %.9g", min);
  else if (std::isinf(min))
    std::snprintf(text, sizeof text, "at most %.9g", max);
  else
    std::snprintf(text, sizeof text, "%.9g to %.9g", min, max);
  return text;
}

namespace {

// A float field takes what a float can hold: 1e39 would turn into infinity.
bool FitsFloat(const nlohmann::json& j) {
  // Callers check for a number first, because get<double>() throws on a list or a string.
  return std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

void FieldCodec<bool>::Read(const nlohmann::json& j, bool& value, FieldReader& reader) {
  if (!j.is_boolean()) return ExpectedError(reader, "true or false", j);
  value = j.get<bool>();
}

void FieldCodec<int>::Read(const nlohmann::json& j, int& value, FieldReader& reader) {
  if (!j.is_number()) return ExpectedError(reader, "a whole number", j);
  const double d = j.get<double>();
  // Judged by value, not by how it is written: 3.0 is accepted as 3, and 3.5 is refused.
  if (d != std::floor(d)) return ExpectedError(reader, "a whole number", j);
  // Must come before the cast, since converting a double outside int's range is undefined
  // behaviour.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return reader.Error("number " + j.dump() + " is out of range");
  value = static_cast<int>(d);
}

void FieldCodec<float>::Read(const nlohmann::json& j, float& value, FieldReader& reader) {
  if (!j.is_number()) return ExpectedError(reader, "a number", j);
  if (!FitsFloat(j)) return reader.Error("number " + j.dump() + " is out of range");
  value = j.get<float>();
}

void FieldCodec<double>::Read(const nlohmann::json& j, double& value, FieldReader& reader) {
  if (!j.is_number()) return ExpectedError(reader, "a number", j);
  // No range check as for float: the JSON library already holds floating-point numbers as double.
  value = j.get<double>();
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& value, FieldReader& reader) {
  if (!j.is_string()) return ExpectedError(reader, "a string", j);
  value = j.get<std::string>();
}

namespace {

// Reads [n numbers] into `out`; false (with an error) when `j` is not such a list.
template <int N>
bool ReadNumbers(const nlohmann::json& j, glm::vec<N, float>& out, FieldReader& reader, std::string_view what) {
  // The length must match exactly, and every item is checked before `out` is written, so a bad
  // third number cannot leave the first two changed. Once `fits` is false the loop stops before
  // indexing, which also covers JSON that is no list.
  bool fits = j.is_array() && j.size() == N;
  for (std::size_t i = 0; fits && i < j.size(); ++i) fits = j[i].is_number() && FitsFloat(j[i]);
  if (!fits) {
    ExpectedError(reader, what, j);
    return false;
  }
  for (int i = 0; i < N; ++i) out[i] = j[static_cast<std::size_t>(i)].get<float>();
  return true;
}

template <int N>
nlohmann::json WriteNumbers(const glm::vec<N, float>& v) {
  nlohmann::json out = nlohmann::json::array();
  for (int i = 0; i < N; ++i) out.push_back(v[i]);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseHexColor(const std::string& text, Color& out) {
  // The two allowed lengths guarantee that every digit at i has a partner at i + 1.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Starts at all ones so that "#RRGGBB", which has no alpha digits, comes out opaque.
  Color c{1.0f};
  for (std::size_t i = 1; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // i runs 1, 3, 5, 7, so i / 2 gives channels 0 to 3. "80" is 8 * 16 + 0 = 128, stored as 128 /
    // 255, about 0.502.
    c[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = c;
  return true;
}

}  // namespace

void FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& value, FieldReader& reader) {
  ReadNumbers(j, value, reader, "[x, y]");
}
nlohmann::json FieldCodec<Vec2>::Write(Vec2 value) { return WriteNumbers(value); }

void FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& value, FieldReader& reader) {
  ReadNumbers(j, value, reader, "[x, y, z]");
}
nlohmann::json FieldCodec<Vec3>::Write(Vec3 value) { return WriteNumbers(value); }

void FieldCodec<Vec4>::Read(const nlohmann::json& j, Vec4& value, FieldReader& reader) {
  // A string is taken only as a hex colour, with its own error; everything else must be a list of
  // four numbers.
  if (j.is_string()) {
    if (!ParseHexColor(j.get_ref<const std::string&>(), value))
      reader.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '" + j.get<std::string>() + "'");
    return;
  }
  ReadNumbers(j, value, reader, "[r, g, b, a] or \"#RRGGBB\"");
}
// Always a list of numbers, also for a colour that was read from hex text.
nlohmann::json FieldCodec<Vec4>::Write(Vec4 value) { return WriteNumbers(value); }

void FieldCodec<Quat>::Read(const nlohmann::json& j, Quat& value, FieldReader& reader) {
  Vec3 degrees{0.0f};
  // Goes through a temporary, as the file holds three angles and the field a quaternion.
  if (ReadNumbers(j, degrees, reader, "Euler degrees [x, y, z]")) value = EulerToQuat(degrees);
}
// Writes angles rather than the four components, since Read accepts only a list of three.
nlohmann::json FieldCodec<Quat>::Write(Quat value) { return WriteNumbers(QuatToEuler(value)); }

void FieldCodec<PrefabRef>::Read(const nlohmann::json& j, PrefabRef& value, FieldReader& reader) {
  // null clears the reference on purpose, while an unknown name is an error and keeps the old one.
  // Materials and sprites below follow the same rule.
  if (j.is_null()) {
    value = PrefabRef();
    return;
  }
  if (!j.is_string()) return ExpectedError(reader, "a template name", j);
  const Prefab* prefab = reader.FindPrefab(j.get_ref<const std::string&>());
  if (!prefab) return reader.Error("no template '" + j.get<std::string>() + "'");
  value.prefab = prefab;
}
nlohmann::json FieldCodec<PrefabRef>::Write(const PrefabRef& value) {
  // An empty reference is written as null, which Read turns back into an empty one.
  if (!value) return nullptr;
  return value.prefab->name();
}

void FieldCodec<MaterialRef>::Read(const nlohmann::json& j, MaterialRef& value, FieldReader& reader) {
  if (j.is_null()) {
    value = MaterialRef();
    return;
  }
  if (!j.is_string()) return ExpectedError(reader, "a material name", j);
  const Material* material = reader.FindMaterial(j.get_ref<const std::string&>());
  if (!material) return reader.Error("no material '" + j.get<std::string>() + "'");
  value.material = material;
}
nlohmann::json FieldCodec<MaterialRef>::Write(const MaterialRef& value) {
  if (!value) return nullptr;
  return value.material->name;
}

void FieldCodec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& value, FieldReader& reader) {
  if (j.is_null()) {
    value = SpriteRef();
    return;
  }
  if (!j.is_string()) return ExpectedError(reader, "a sprite name", j);
  const Sprite* sprite = reader.FindSprite(j.get_ref<const std::string&>());
  if (!sprite) return reader.Error("no sprite '" + j.get<std::string>() + "'");
  value.sprite = sprite;
}
nlohmann::json FieldCodec<SpriteRef>::Write(const SpriteRef& value) {
  if (!value) return nullptr;
  return value.sprite->name;
}

void FieldCodec<ObjectRef>::Read(const nlohmann::json& j, ObjectRef& value, FieldReader& reader) {
  if (j.is_null()) {
    value = ObjectRef();
    return;
  }
  if (!j.is_string()) return ExpectedError(reader, "an object path", j);
  // Only the type is checked here; the path itself is left to the reader. The callback holds a
  // reference to `value`, so the field must still exist at the same address when it runs.
  reader.ResolveObjectLater(j.get<std::string>(), [&value](GameObject& o) { value = &o; });
}
nlohmann::json FieldCodec<ObjectRef>::Write(const ObjectRef& value) {
  if (!value) return nullptr;
  // Written from the root even if the file used a "./" path.
  return ObjectPath(*value);
}

}  // namespace cr

namespace cr {

namespace {

// Every number in `j`, however deep in lists, lies in `range`.
bool NumbersWithin(const nlohmann::json& j, const Range& range) {
  // Both bounds are inclusive. In a list one number outside is enough to fail: [0.5, 2] is refused
  // for 0 to 1.
  if (j.is_number()) return j.get<double>() >= range.min && j.get<double>() <= range.max;
  // Other kinds of value pass, so null or a hex colour string goes on to the codec, which judges
  // it.
  if (!j.is_array()) return true;
  return std::all_of(j.begin(), j.end(), [&](const nlohmann::json& item) { return NumbersWithin(item, range); });
}

}  // namespace

// Wraps the field's reader in a range check. Calling it twice on one field keeps both checks, but
// field.range then shows only the later range.
void RefuseOutside(FieldInfo& field, Range range, std::string why) {
  if (why.empty()) why = "expected " + range.ToString();
  field.range = range;
  // The old reader is moved into the new one before the assignment, so the wrapper calls the old
  // reader and not itself.
  field.read = [read = std::move(field.read), range, why = std::move(why)](Component& c, const nlohmann::json& j,
                                                                          FieldReader& r) {
    // Tests the JSON before any conversion, so a rotation is checked in degrees, and a refused
    // value never reaches the component.
    if (!NumbersWithin(j, range)) return r.Error(why);
    read(c, j, r);
  };
}

// Gives the kind an "enabled" field that works through the component's getter and setter.
void Registry::AddEnabledField(ComponentKind& kind) {
  kind.fields.push_back({"enabled", FieldCodec<bool>::TypeName(),
                         [](Component& c, const nlohmann::json& j, FieldReader& r) {
                           // Starts from the current state, so a value that is no bool reports an
                           // error and sets the same state again.
                           bool enabled = c.enabled();
                           FieldCodec<bool>::Read(j, enabled, r);
                           c.SetEnabled(enabled);
                         },
                         [](const Component& c) { return FieldCodec<bool>::Write(c.enabled()); }});
}

}  // namespace cr
