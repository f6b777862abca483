// Content errors: each kind names the file, the object path and the field, and the rest of the
// content still loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "content_fixture.h"

namespace cr::test {
namespace {

// One row of the error table: the files that cause a mistake and the single error that must be
// among those reported.
struct ErrorCase {
  const char* name;
  // Keys are paths relative to the content folder. A file not listed keeps the version written by
  // SetUp.
  std::map<std::string, std::string> files;  // written over the defaults
  // The object path and field must match exactly, so an empty one demands an error tied to no
  // object or no field, as with a JSON syntax error.
  ContentError expected;                     // file is matched as a suffix, message as a part
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it, a failing case
// would be shown as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

// Takes the inside of the list, so a caller may pass several objects separated by commas.
std::string OneScene(const std::string& objects) { return "{\"objects\": [" + objects + "]}"; }

const std::string kRock = R"({"name": "Rock"})";
// Left open after a comma: a case appends its last key and the closing brace.
const std::string kBuild = R"({"scenes": ["scenes/level.json"], "templates": ["templates"], )";

// Writes all the openings, then as many closings, leaving the innermost child list empty. A depth
// of 2 gives {"name": "N", "children": [{"name": "N", "children": []}]}, so each level adds two
// levels of JSON brackets, one for the object and one for the list.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

std::string Nested(int depth) { return OneScene(NestedObjects(depth)); }

// Templates T0 .. T<count-1>, each holding `copies` copies of the next. Their files are read
// from T0 down, or, with `leafFirst`, from the last template up.
std::map<std::string, std::string> TemplateChain(int count, int copies, bool leafFirst = false) {
  std::map<std::string, std::string> files;
  for (int i = 0; i < count; ++i) {
    char file[32];
    // The zero padding makes name order equal number order, t0009 before t0010, for up to 10000
    // files. With leafFirst and a count of 3, T0 goes into t0002.json and T2 into t0000.json.
    std::snprintf(file, sizeof file, "templates/t%04d.json", leafFirst ? count - 1 - i : i);
    std::string children;
    // The test on i leaves the last template without children, which ends the chain. Copies are
    // named C0, C1 and so on, giving object paths such as T7/C0.
    for (int c = 0; i + 1 < count && c < copies; ++c)
      children += std::string(c ? ", " : "") + R"({"template": "T)" + std::to_string(i + 1) + R"(", "name": "C)" +
                  std::to_string(c) + "\"}";
    files[file] =
        R"({"name": "T)" + std::to_string(i) + R"(", "children": [)" + children + "]}";
  }
  // Replaces the default scene with a single copy of T0, so the whole chain is reached from the
  // scene too.
  files["scenes/level.json"] = OneScene(R"({"template": "T0"})");
  return files;
}

// Takes one or more fields as raw JSON text. The Probe always sits on object A, which is the path
// the cases expect.
std::string ProbeWith(const std::string& fields) {
  return OneScene(R"({"name": "A", "components": [{"type": "Probe", )" + fields + "}]}");
}

// Where an error is found decides what it can name. 1e309 is beyond a double (about 1.8e308), so
// parsing fails and only the file is known; 1e39 fits a double but not a float (about 3.4e38), so
// object and field are named. For the chain of 40, T8 to T39 are 32 templates, so T7 is the first
// to go too deep. With 10 copies per level, T2 stands for 11,111 objects, so the ten copies in T1
// make 111,110 and pass the limit of 50,000 there.
const std::vector<ErrorCase> kErrorCases = {
    {"JsonSyntaxWithLine",
     {{"scenes/level.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"}},
     {"scenes/level.json", "", "", "line 3"}},
    {"UnknownKind",
     {{"scenes/level.json", OneScene(R"({"name": "A", "components": [{"type": "Probr"}]})")}},
     {"scenes/level.json", "A", "", "unknown component kind 'Probr'; did you mean 'Probe'?"}},
    {"UnknownField",
     {{"scenes/level.json",
       OneScene(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "sped": 1}]}]})")}},
     {"scenes/level.json", "A/B", "Probe.sped", "Probe has no field 'sped'; did you mean 'speed'?"}},
    {"WrongType",
     {{"scenes/level.json", OneScene(R"({"name": "A", "components": [{"type": "Probe", "speed": "fast"}]})")}},
     {"scenes/level.json", "A", "Probe.speed", "expected a number, got a string"}},
    {"UnknownObjectKey",
     {{"scenes/level.json", OneScene(R"({"name": "A", "positon": [0, 0, 0]})")}},
     {"scenes/level.json", "A", "positon", "unknown key 'positon'; did you mean 'position'?"}},
    {"ObjectWithoutName",
     {{"scenes/level.json", OneScene(R"({"name": "A", "children": [{"tag": "Player"}]})")}},
     {"scenes/level.json", "A", "", "object without a \"name\""}},
    {"MissingTemplate",
     {{"templates/rock.json", kRock}, {"scenes/level.json", OneScene(R"({"template": "Rok"})")}},
     {"scenes/level.json", "Rok", "template", "no template 'Rok'; did you mean 'Rock'?"}},
    {"MissingTemplateInField",
     {{"scenes/level.json", OneScene(R"({"name": "A", "components": [{"type": "Probe", "spawn": "Rok"}]})")}},
     {"scenes/level.json", "A", "Probe.spawn", "no template 'Rok'"}},
    {"MissingMaterial",
     {{"scenes/level.json", OneScene(R"({"name": "A", "components": [{"type": "Probe", "material": "Blue"}]})")}},
     {"scenes/level.json", "A", "Probe.material", "no material 'Blue'"}},
    {"MissingSprite",
     {{"scenes/level.json", OneScene(R"({"name": "A", "components": [{"type": "Probe", "icon": "Star"}]})")}},
     {"scenes/level.json", "A", "Probe.icon", "no sprite 'Star'"}},
    {"BadObjectReference",
     {{"scenes/level.json",
       OneScene(
           R"({"name": "Canvas", "children": [{"name": "LevelBar", "components": [{"type": "Probe", "target": "Canvas/LevelBr"}]}]})")}},
     {"scenes/level.json", "Canvas/LevelBar", "Probe.target",
      "no object at path 'Canvas/LevelBr'; did you mean 'Canvas/LevelBar'?"}},
    {"BadPathSpelling",
     {{"scenes/level.json", OneScene(R"({"name": "A", "components": [{"type": "Probe", "target": "A//B"}]})")}},
     {"scenes/level.json", "A", "Probe.target", "empty step"}},
    {"BadComponentReference",
     {{"scenes/level.json",
       OneScene(R"({"name": "A", "components": [{"type": "Probe", "partner": "B"}]}, {"name": "B"})")}},
     {"scenes/level.json", "A", "Probe.partner", "object 'B' has no Probe"}},
    {"TemplateReferenceOnlyCodeCopies",
     {{"templates/coin.json", R"({"name": "Coin", "components": [{"type": "Probe", "target": "./Shine"}]})"}},
     {"templates/coin.json", "Coin", "Probe.target", "no object at path './Shine'"}},
    {"TemplateReferenceNamesTheCopy",
     {{"templates/seeker.json", R"({"name": "Seeker", "components": [{"type": "Probe", "target": "Goal"}]})"},
      {"scenes/level.json", OneScene(R"({"template": "Seeker", "name": "S1"})")}},
     {"templates/seeker.json", "Seeker", "Probe.target", "no object at path 'Goal' (in copy 'S1' of"}},
    {"MissingSceneFile",
     {{"build.json", kBuild + R"("scenes": ["scenes/gone.json"]})"}},
     {"scenes/gone.json", "", "", "file not found"}},
    {"TemplateIncludesItself",
     {{"templates/a.json", R"({"name": "A", "children": [{"template": "B"}]})"},
      {"templates/b.json", R"({"name": "B", "children": [{"template": "A"}]})"}},
     {"templates/b.json", "B/A", "template", "template 'A' includes itself (A -> B -> A)"}},
    {"DuplicateTemplate",
     {{"templates/rock.json", kRock}, {"templates/rock2.json", kRock}},
     {"templates/rock2.json", "Rock", "name", "defined already in"}},
    {"SurviveOnChild",
     {{"scenes/level.json", OneScene(R"({"name": "A", "children": [{"name": "B", "survive": true}]})")}},
     {"scenes/level.json", "A/B", "survive", "only root objects"}},
    {"PathOutsideContent",
     {{"build.json", kBuild + R"("materials": "../materials.json"})"}},
     {"build.json", "", "materials", "leaves the content folder"}},
    {"AbsolutePath",
     {{"build.json", R"({"scenes": ["/etc/hostname"]})"}},
     {"build.json", "", "scenes", "must be relative to the content folder"}},
    {"UnknownBuildKey",
     {{"build.json", R"({"scenes": [], "template": ["templates"]})"}},
     {"build.json", "", "template", "did you mean 'templates'?"}},
    {"UnknownMaterialKey",
     {{"materials.json", R"({"Red": {"colour": "#FF0000"}})"}},
     {"materials.json", "Red", "colour", "did you mean 'color'?"}},
    {"BadEnumName",
     {{"scenes/level.json", OneScene(R"({"name": "A", "components": [{"type": "Probe", "mode": "Medium"}]})")}},
     {"scenes/level.json", "A", "Probe.mode", "unknown value 'Medium', expected one of Slow, Fast"}},
    {"BadListItem",
     {{"scenes/level.json", OneScene(R"({"name": "A", "components": [{"type": "Probe", "steps": [1, "x"]}]})")}},
     {"scenes/level.json", "A", "Probe.steps", "item 1: expected a whole number, got a string"}},
    // Valid JSON that once crashed the loader, or passed unnoticed.
    {"NumberBeyondADouble",
     {{"scenes/level.json", ProbeWith(R"("speed": 1e309)")}},
     {"scenes/level.json", "", "", "number overflow"}},
    {"NumberBeyondAFloat",
     {{"scenes/level.json", ProbeWith(R"("speed": 1e39)")}},
     {"scenes/level.json", "A", "Probe.speed", "out of range"}},
    {"NumberBelowItsRange",
     {{"scenes/level.json", ProbeWith(R"("weight": -1)")}},
     {"scenes/level.json", "A", "Probe.weight", "expected 0 to 1000"}},
    {"NumberAboveItsRange",
     {{"scenes/level.json", ProbeWith(R"("weight": 2000000000)")}},
     {"scenes/level.json", "A", "Probe.weight", "expected 0 to 1000"}},
    {"VectorOutOfRange",
     {{"scenes/level.json", ProbeWith(R"("size": [-1, 2])")}},
     {"scenes/level.json", "A", "Probe.size", "expected 0 to 100"}},
    {"ListItemOutOfRange",
     {{"scenes/level.json", ProbeWith(R"("steps": [1, 11])")}},
     {"scenes/level.json", "A", "Probe.steps", "expected 0 to 10"}},
    {"ScaleBeyondAFloat",
     {{"scenes/level.json", OneScene(R"({"name": "A", "scale": 1e39})")}},
     {"scenes/level.json", "A", "scale", "out of range"}},
    {"LongText",
     {{"scenes/level.json", ProbeWith(R"("label": ")" + std::string(70000, 'x') + "\"")}},
     {"scenes/level.json", "", "", "text longer than"}},
    {"ObjectsNestedThousandsDeep", {{"scenes/level.json", Nested(6300)}}, {"scenes/level.json", "", "", "nested"}},
    {"NestedPastQuotesAndBracketsInTexts",
     {{"scenes/level.json", OneScene(R"({"name": "say \"[{\\", "children": [)" + NestedObjects(110) + "]}")}},
     {"scenes/level.json", "", "", "nested"}},
    {"LongTextPastEscapes",
     {{"scenes/level.json", ProbeWith(R"("label": "\"\\)" + std::string(70000, 'x') + "\"")}},
     {"scenes/level.json", "", "", "text longer than"}},
    {"TemplatesNestedTooDeep", TemplateChain(40, 1), {"templates/t0007.json", "T7/C0", "template", "nested more than 32"}},
    {"TemplateCopiesByTheMillion",
     TemplateChain(7, 10),
     {"templates/t0001.json", "T1", "children", "more than 50000 objects"}},
};

// Joins the content folder fixture with a table row. Each row runs as its own test with its own
// fixture, so files written for one case cannot reach another.
class ContentErrorTest : public ContentTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrorTest, NamesFileObjectAndField) {
  // Runs after SetUp, so a listed file overwrites its default and the defaults not listed stay
  // valid.
  for (const auto& [file, text] : GetParam().files) Write(file, text);
  const ContentError& e = GetParam().expected;
  // Asks only that the expected error is present. A case may report others as well, since one
  // mistake can show up in several places.
  EXPECT_TRUE(HasError(CheckContent(dir_.string(), registry_), e.file, e.objectPath, e.field, e.message));
}

// The name function receives GoogleTest's parameter info, whose own param member is the ErrorCase.
// Case names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Content, ContentErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContentTest, ReportsEveryErrorAtOnceAndLoadsTheRest) {
  Write("templates/rock.json", kRock);
  // Mixes good and bad on purpose: A has a bad speed beside a good count, B an unknown kind beside
  // a Probe with one bad reference and one good label, and C an unknown key on an otherwise valid
  // object.
  Write("scenes/level.json", Scene(R"({"name": "A", "components": [{"type": "Probe", "speed": "x", "count": 4}]},
      {"name": "B", "components": [{"type": "Nope"}, {"type": "Probe", "target": "Gone", "label": "kept"}]},
      {"template": "Missing"}, {"name": "C", "colour": 1})"));
  const auto errors = CheckContent(dir_.string(), registry_);
  // Two errors for B and one each for A, the missing template and C. An exact count also rules out
  // repeats and follow-on errors.
  EXPECT_EQ(errors.size(), 5u);
  EXPECT_TRUE(HasError(errors, "scenes/level.json", "A", "Probe.speed", "expected a number"));
  EXPECT_TRUE(HasError(errors, "scenes/level.json", "B", "", "unknown component kind 'Nope'"));
  EXPECT_TRUE(HasError(errors, "scenes/level.json", "B", "Probe.target", "no object at path 'Gone'"));
  // The entry has no name of its own, so its path falls back to the name of the template it asks
  // for.
  EXPECT_TRUE(HasError(errors, "scenes/level.json", "Missing", "template", "no template 'Missing'"));
  EXPECT_TRUE(HasError(errors, "scenes/level.json", "C", "colour", "unknown key"));

  // Reads the same files again, this time into content_ and world_. The result is false because of
  // the errors, yet the scene can still be built from what was valid.
  EXPECT_FALSE(Load());
  world_.LoadSceneNow(0);
  EXPECT_EQ(world_.Find("A")->GetComponent<Probe>()->count, 4);
  EXPECT_EQ(world_.Find("A")->GetComponent<Probe>()->speed, 0.0f) << "a bad value keeps the default";
  EXPECT_EQ(world_.Find("B")->GetComponent<Probe>()->label, "kept");
  EXPECT_NE(world_.Find("C"), nullptr);
}

TEST_F(ContentTest, TemplatesNestedTooDeepAreReportedOnceWhicheverEndIsReadFirst) {
  // Both rounds write t0000 to t3799 with the order of the templates reversed. Top first, T0 is
  // read before the templates it leads to; leaf first, each template is read after the one it
  // copies.
  for (const bool leafFirst : {false, true}) {
    std::filesystem::remove_all(dir_ / "templates");
    // 3,800 templates in a row lie far beyond the limit of 32, so thousands of them have a chain
    // that is too deep beneath them.
    for (const auto& [file, text] : TemplateChain(3800, 1, leafFirst)) Write(file, text);
    const auto errors = CheckContent(dir_.string(), registry_);
    // Counts only the depth message, so other errors the broken chain may cause do not affect the
    // result.
    const auto nested = std::count_if(errors.begin(), errors.end(), [](const ContentError& e) {
      return e.message.find("templates nested more than 32 deep") != std::string::npos;
    });
    // One mistake must give one report, not one for each template above the point where the limit
    // is passed.
    EXPECT_EQ(nested, 1) << (leafFirst ? "leaf first" : "top first");
  }
}

// A scene's copies may pass the object limit where copies are added, at any level, and only
// there: a child's overrides growing it past the limit add nothing to its parent.
TEST_F(ContentTest, SceneCopiesPastTheObjectLimitAreReportedWhereTheyAreAdded) {
  // Builds a comma separated list for a "children" array. T0 has 10 children at each of four
  // levels below it: 1 + 10 + 100 + 1,000 + 10,000 = 11,111 objects.
  auto copies = [](int count) {  // copies of T0, 11,111 objects each
    std::string list;
    for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + R"({"template": "T0"})";
    return list;
  };
  struct Case {
    std::string root;
    std::vector<ContentError> expected;  // file as a suffix, message as a part
  };
  const std::string scene = "scenes/level.json";
  const std::string limit = "more than 50000 objects";
  // Against the limit of 50,000: four copies under A make 44,444 and pass, five make 55,555 and
  // fail. Under a copy of T0, which brings 11,111 itself, four already reach 55,555. C0 is a copy
  // of T1 with 1,111 objects, so four more copies give 45,555 and pass although the whole root now
  // exceeds the limit; five give 56,666 and fail. That last error names the template file of T0,
  // because C0 is defined there.
  const std::vector<Case> cases = {
      {R"({"name": "A", "children": [)" + copies(4) + "]}", {}},
      {R"({"name": "A", "children": [)" + copies(5) + "]}", {{scene, "A", "children", limit}}},
      {R"({"template": "T0", "children": [)" + copies(4) + "]}", {{scene, "T0", "children", limit}}},
      {R"({"template": "T0", "children": [{"name": "C0", "children": [)" + copies(4) + "]}]}", {}},
      {R"({"template": "T0", "children": [{"name": "C0", "children": [)" + copies(5) + "]}]}",
       {{"templates/t0000.json", "T0/C0", "children", limit}}},
  };
  // Must come before the loop: the chain brings its own scenes/level.json, which each case then
  // replaces.
  for (const auto& [file, text] : TemplateChain(5, 10)) Write(file, text);
  for (const Case& c : cases) {
    Write(scene, Scene(c.root));
    World world;
    Content content;
    std::vector<ContentError> errors;
    // The return value is not used because some cases should load cleanly and others not; the
    // number of errors tells them apart.
    content.Load(dir_.string(), registry_, world.assets(), errors);
    // Checked first and as an assertion, so a case that expects no errors fails on any. The root
    // text is cut to 60 characters to keep the message short.
    ASSERT_EQ(errors.size(), c.expected.size()) << c.root.substr(0, 60) << (errors.empty() ? "" : errors[0].ToString());
    for (const ContentError& e : c.expected) EXPECT_TRUE(HasError(errors, e.file, e.objectPath, e.field, e.message));
  }
}

TEST_F(ContentTest, BrokenSceneEntriesKeepLaterBuildIndices) {
  // The first entry names a file that does not exist and the second is not a string. Both must
  // still take up a place, so the valid scene keeps index 2.
  Write("build.json", R"({"scenes": ["scenes/gone.json", 7, "scenes/level.json"]})");
  Write("scenes/level.json", Scene(R"({"name": "Third"})"));
  EXPECT_FALSE(Load());
  // Stops the test if places were dropped, since index 2 would then not exist.
  ASSERT_EQ(content_.sceneCount(), 3);
  world_.LoadSceneNow(2);
  EXPECT_NE(world_.Find("Third"), nullptr);
}

}  // namespace
}  // namespace cr::test
