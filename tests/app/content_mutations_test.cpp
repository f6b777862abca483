// The shipped content, damaged the ways a slip of a level designer's hand (or a hostile file)
// damages it: each mutation is applied to every shipped scene and template at once, in a copy of
// the content folder, and `chainrun check` must name each damaged file, object and field, and
// never crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "run_command.h"

namespace cr {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// What `check` must say about a damaged file: the object path, the field and part of the message.
struct Expected {
  std::string objectPath;
  std::string field;
  std::string message;
};

// A mutation changes one place of a file's JSON, or nothing when the file has no such place.
using Mutate = std::function<std::optional<Expected>(Json& file)>;

// Written in place of a value, then replaced by text that JSON values cannot hold.
constexpr const char* kRawMark = "@raw@";

struct Mutation {
  const char* name;
  Mutate mutate;
  std::string raw;  // what kRawMark becomes in the file's text
};

void PrintTo(const Mutation& m, std::ostream* out) { *out << m.name; }

// Calls `visit(object, path)` on every object of a scene or template file, parents first, until
// it returns true.
bool VisitObjects(Json& object, const std::string& parent, const std::function<bool(Json&, const std::string&)>& visit) {
  if (!object.is_object()) return false;
  const std::string own = object.value("name", object.value("template", std::string()));
  const std::string path = parent.empty() ? own : parent + "/" + own;
  if (visit(object, path)) return true;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (Json& child : *children)
      if (VisitObjects(child, path, visit)) return true;
  return false;
}

bool VisitFile(Json& file, const std::function<bool(Json&, const std::string&)>& visit) {
  if (auto objects = file.find("objects"); objects != file.end()) {
    for (Json& root : *objects)
      if (VisitObjects(root, "", visit)) return true;
    return false;
  }
  return VisitObjects(file, "", visit);
}

// The fields of a component entry, in either form, and its kind.
Json* ComponentFields(Json& entry, std::string& kind) {
  if (entry.contains("type") && entry["type"].is_string()) {
    kind = entry["type"].get<std::string>();
    return &entry;
  }
  if (entry.size() == 1 && entry.begin().value().is_object()) {
    kind = entry.begin().key();
    return &entry.begin().value();
  }
  return nullptr;
}

// Sets the first component field that `pick` accepts to `value`.
Mutate SetField(std::function<bool(const std::string& field, const Json& value)> pick, Json value,
                std::string message = "expected") {
  return [=](Json& file) -> std::optional<Expected> {
    std::optional<Expected> found;
    VisitFile(file, [&](Json& object, const std::string& path) {
      if (!object.contains("components") || !object["components"].is_array()) return false;
      for (Json& entry : object["components"]) {
        std::string kind;
        Json* fields = ComponentFields(entry, kind);
        if (fields == nullptr) continue;
        for (auto& [field, old] : fields->items()) {
          if (field == "type" || !pick(field, old)) continue;
          old = value;
          found = Expected{path, kind + "." + field, message};
          return true;
        }
      }
      return false;
    });
    return found;
  };
}

Mutate SetNamed(const std::string& name, Json value) {
  return SetField([name](const std::string& field, const Json&) { return field == name; }, std::move(value));
}

bool IsNumber(const std::string&, const Json& value) { return value.is_number(); }

// The first object of the file gets `key` set to `value`.
Mutate SetOnFirstObject(const std::string& key, Json value) {
  return [=](Json& file) -> std::optional<Expected> {
    std::optional<Expected> found;
    VisitFile(file, [&](Json& object, const std::string& path) {
      object[key] = value;
      found = Expected{path, key, ""};
      return true;
    });
    return found;
  };
}

Mutate RemoveFirstComponentType() {
  return [](Json& file) -> std::optional<Expected> {
    std::optional<Expected> found;
    VisitFile(file, [&](Json& object, const std::string& path) {
      if (!object.contains("components") || !object["components"].is_array()) return false;
      for (Json& entry : object["components"]) {
        if (!entry.contains("type")) continue;
        entry.erase("type");
        found = Expected{path, "components", "expected {\"type\": \"Kind\""};
        return true;
      }
      return false;
    });
    return found;
  };
}

// A mutation whose error belongs to the whole file: a file JSON cannot read has no objects.
Mutate WholeFile(Mutate mutate, std::string message) {
  return [=](Json& file) -> std::optional<Expected> {
    if (!mutate(file)) return std::nullopt;
    return Expected{"", "", message};
  };
}

std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"([{"name": "N", "children": )";
  text += "[]";
  for (int i = 0; i < depth; ++i) text += "}]";
  return text;
}

const Mutation kMutations[] = {
    {"NumberPastADouble", WholeFile(SetField(IsNumber, kRawMark), "number overflow"), "1e309"},
    {"ObjectsNestedThousandsDeep", WholeFile(SetOnFirstObject("children", kRawMark), "nested"),
     NestedObjects(6300)},
    {"WrongType", SetField(IsNumber, "a word"), ""},
    {"TypeMissing", RemoveFirstComponentType(), ""},
    {"PriceAtIntMax", SetNamed("Price", 2147483647), ""},
    {"PriceNegative", SetNamed("Price", -5), ""},
    {"PoolCountHuge", SetNamed("moneyPoolCount", 2000000000), ""},
    {"PoolCountNegative", SetNamed("moneyPoolCount", -1), ""},
    {"SizeNegative", SetNamed("size", Json::array({-1, -1, -1})), ""},
    {"MassNegative", SetNamed("mass", -2), ""},
    {"BlendTimeNegative", SetNamed("blendTime", -1), ""},
    {"CountNegative",
     SetField([](const std::string& field, const Json& v) { return v.is_number() && field.ends_with("Count"); }, -1),
     ""},
};

// The scenes of the build and every template.
std::vector<fs::path> ContentFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  const Json build = test::ReadJson((dir / "build.json").string());
  for (const Json& scene : build["scenes"]) files.push_back(dir / scene.get<std::string>());
  for (const auto& entry : fs::recursive_directory_iterator(dir / "templates"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  return files;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class ContentMutation : public test::CommandTest, public ::testing::WithParamInterface<Mutation> {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    fs::copy(CHAINRUN_CONTENT_DIR, dir_, fs::copy_options::recursive);
  }
};

TEST_P(ContentMutation, CheckNamesEveryDamagedFileObjectAndFieldAndNeverCrashes) {
  const Mutation& mutation = GetParam();
  std::vector<std::pair<std::string, std::string>> expected;  // "file: object: field: " and part of the message
  for (const fs::path& path : ContentFiles(dir_)) {
    Json file = test::ReadJson(path.string());
    const std::optional<Expected> e = mutation.mutate(file);
    if (!e) continue;
    const std::string quotedMark = std::string("\"") + kRawMark + "\"";
    test::WriteFile(path.string(), Replace(file.dump(1), quotedMark, mutation.raw));
    std::string prefix = path.string() + ": ";
    if (!e->objectPath.empty()) prefix += e->objectPath + ": ";
    if (!e->field.empty()) prefix += e->field + ": ";
    expected.emplace_back(prefix, e->message);
  }
  ASSERT_FALSE(expected.empty()) << "no shipped file has a place for this mutation";

  const test::CommandResult check = test::RunChainrun("check --content " + dir_.string());
  ASSERT_EQ(check.status, 1) << check.output;
  for (const auto& [prefix, message] : expected) {
    bool found = false;
    std::istringstream lines(check.output);
    for (std::string line; std::getline(lines, line) && !found;)
      found = line.rfind(prefix, 0) == 0 && line.find(message, prefix.size()) != std::string::npos;
    EXPECT_TRUE(found) << "no error \"" << prefix << "..." << message << "\" in:\n" << check.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentMutation, ::testing::ValuesIn(kMutations),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace cr
