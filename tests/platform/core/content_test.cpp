// Building scenes and template copies from content files: placement, overrides, references,
// survivors, active flags and the order of the edit hook and set-up.
#include <gtest/gtest.h>

#include "content_fixture.h"

namespace cr::test {
namespace {

// Each test writes small JSON scenes and templates into the content folder, has LoadScene0 read
// the folder and build scene 0, then inspects the live tree in world_. Files must be written
// before that call, since nothing added later is part of the load. Further copies come from
// Instantiate on a template found by name, so copies placed by a scene and copies made at run time
// can be held against each other. Order of set-up is read from the shared lines that Recorder
// components write, and the tests that look at two phases clear those lines in between.
GameObject* Child(GameObject* parent, std::string_view name) { return parent ? parent->FindChild(name) : nullptr; }

// Walks the roots in order and returns the first with this name, or null. Unlike World::Find it
// also sees inactive objects, which is why tests that switch a root off look it up here.
GameObject* Root(const World& world, std::string_view name) {
  for (GameObject* root : world.roots())
    if (root->name() == name) return root;
  return nullptr;
}

TEST_F(ContentTest, BuildsObjectsWithPlacementTagsAndFields) {
  // One scene covers both forms of scale: the single number 2 spreads to (2, 2, 2), while the
  // child's list [1, 2, 3] is taken per axis.
  Write("scenes/level.json", Scene(R"({"name": "Runner", "tag": "Player", "position": [1, 2, 3],
      "rotation": [0, 90, 0], "scale": 2, "components": [{"type": "Probe", "speed": 4, "mode": "Fast"}],
      "children": [{"name": "Stages", "scale": [1, 2, 3]}]})"));
  LoadScene0();
  GameObject* runner = world_.Find("Runner");
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->tag(), "Player");
  EXPECT_EQ(runner->localPosition(), Vec3(1, 2, 3));
  // The angle is read back from a rotation, so it is compared within a tolerance, while position
  // and scale must come back exactly.
  EXPECT_NEAR(runner->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(runner->localScale(), Vec3(2.0f));
  EXPECT_EQ(Child(runner, "Stages")->localScale(), Vec3(1, 2, 3));
  EXPECT_EQ(runner->GetComponent<Probe>()->speed, 4.0f);
  EXPECT_EQ(runner->GetComponent<Probe>()->mode, Mode::Fast);
}

class TemplateTest : public ContentTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the Write calls below need the content folder to
    // be in place.
    ContentTest::SetUp();
    // Templates refer to each other by their "name", not by file name. Rock has three children in
    // a fixed order, Stages, Saw and Chips, and Chips is itself a copy of Chip, so overrides can
    // be tried one nesting level further down.
    Write("templates/rock.json", R"({"name": "Rock", "tag": "Platform",
        "components": [{"type": "Probe", "speed": 1, "count": 2}],
        "children": [{"name": "Stages", "components": [{"type": "Probe", "label": "stages"}]},
                     {"name": "Saw"},
                     {"template": "Chip", "name": "Chips"}]})");
    Write("templates/chip.json", R"({"name": "Chip", "children": [{"name": "Piece"}]})");
    // A variant: it has a template of its own and changes only some of it. Probe's count goes from
    // 2 to 9 while speed stays at Rock's 1.
    Write("templates/big_rock.json", R"({"template": "Rock", "name": "BigRock", "scale": 3,
        "components": [{"type": "Probe", "count": 9}]})");
  }
};

TEST_F(TemplateTest, CopyOverridesMergeIntoTheTemplate) {
  // A component or child is matched against the template's by kind or by name. A match is merged
  // field by field, and anything without a match is added: Probe keeps count 2 while its speed
  // goes from 1 to 5, but Recorder and Extra are new.
  Write("scenes/level.json", Scene(R"({"template": "Rock", "name": "first", "position": [0, 0, 5],
      "components": [{"type": "Probe", "speed": 5}, {"type": "Recorder", "value": 3}],
      "children": [{"name": "Saw", "active": false},
                   {"name": "Stages", "components": [{"type": "Probe", "label": "changed"}]},
                   {"name": "Extra"},
                   {"name": "Chips", "children": [{"name": "Piece", "tag": "Chip"}]}]})"));
  LoadScene0();
  GameObject* first = Root(world_, "first");
  ASSERT_NE(first, nullptr);
  // The scene entry gives no tag, so the template's stays.
  EXPECT_EQ(first->tag(), "Platform");
  EXPECT_EQ(first->localPosition(), Vec3(0, 0, 5));
  EXPECT_EQ(first->GetComponent<Probe>()->speed, 5.0f) << "overridden";
  EXPECT_EQ(first->GetComponent<Probe>()->count, 2) << "kept from the template";
  EXPECT_NE(first->GetComponent<Recorder>(), nullptr) << "a component of another kind is added";
  EXPECT_FALSE(Child(first, "Saw")->activeSelf()) << "a template child switched off";
  EXPECT_EQ(Child(first, "Stages")->GetComponent<Probe>()->label, "changed");
  EXPECT_EQ(Child(Child(first, "Chips"), "Piece")->tag(), "Chip") << "override inside a nested copy";
  // Three children from Rock plus Extra make four. The check is fatal because index 3 is read next
  // and must exist.
  ASSERT_EQ(first->childCount(), 4);
  EXPECT_EQ(first->GetChild(3)->name(), "Extra") << "added children come after the template's";
}

TEST_F(TemplateTest, OverridesLeaveTheTemplateItselfAlone) {
  Write("scenes/level.json", Scene(R"({"template": "Rock", "components": [{"type": "Probe", "speed": 5}],
      "children": [{"name": "Saw", "active": false}]})"));
  LoadScene0();
  // This copy is made after the scene's copy was built with its overrides. Had those been written
  // into the shared template, speed would read 5 here and Saw would be off.
  GameObject& copy = world_.Instantiate(*world_.FindPrefab("Rock"));
  EXPECT_EQ(copy.GetComponent<Probe>()->speed, 1.0f);
  EXPECT_TRUE(Child(&copy, "Saw")->activeSelf());
  // Instantiate adds "(Clone)" to the name of its copy, so the only root called exactly "Rock" is
  // the one the scene placed.
  EXPECT_EQ(Root(world_, "Rock")->GetComponent<Probe>()->speed, 5.0f) << "an unnamed copy takes the template's name";
}

TEST_F(TemplateTest, VariantTemplateBuildsOnItsBase) {
  LoadScene0();
  // The position passed in places the copy, while the scale of 3 still comes from the variant's
  // file.
  GameObject& big = world_.Instantiate(*world_.FindPrefab("BigRock"), Vec3(1, 0, 0), kIdentityRotation);
  EXPECT_EQ(big.name(), "BigRock(Clone)");
  EXPECT_EQ(big.position(), Vec3(1, 0, 0));
  EXPECT_EQ(big.localScale(), Vec3(3.0f));
  EXPECT_EQ(big.GetComponent<Probe>()->speed, 1.0f);
  EXPECT_EQ(big.GetComponent<Probe>()->count, 9);
  // Piece sits two templates down: BigRock is based on Rock, whose Chips child is a copy of Chip.
  // Finding it shows that nested copies are expanded through a variant too.
  EXPECT_NE(Child(Child(&big, "Chips"), "Piece"), nullptr);
}

// The tree below `object` as text: names, tags, flags, placement and every field of every
// component, so two builds can be compared whole.
std::string Text(Vec3 v) { return nlohmann::json{v.x, v.y, v.z}.dump(); }

// Writes one line for the object, one for each component of a registered kind, then recurses into
// the children. Indentation is two spaces per depth, with two more for component lines, so a child
// at depth 1 starts after 2 spaces and its components after 4. Components and children are written
// in their stored order, so two trees that differ only in order give different text.
std::string Dump(const GameObject& object, const Registry& registry, int depth = 0) {
  std::string text = std::string(static_cast<std::size_t>(depth) * 2, ' ') + object.name() + " " + object.tag() +
                     (object.activeSelf() ? " on " : " off ") + Text(object.localPosition()) + " " +
                     Text(object.localEulerAngles()) + " " + Text(object.localScale()) + "\n";
  for (const auto& component : object.components())
    for (const auto& kind : registry.kinds()) {
      // A component does not name its kind here, so every registered kind is asked in turn. A
      // component that no kind claims adds no line.
      if (!kind->isInstance(*component)) continue;
      text += std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') + kind->name;
      // Values go through the field's own JSON writer, so one loop handles every field type and a
      // newly registered field joins the comparison without a change here.
      for (const FieldInfo& field : kind->fields) text += " " + field.name + "=" + field.write(*component).dump();
      text += "\n";
    }
  for (const GameObject* child : object.children()) text += Dump(*child, registry, depth + 1);
  return text;
}

// A scene's copy is built from the template's expanded form and the copy's overrides, read in
// place; a variant template holding the same overrides is expanded into one description first.
// Both must make the same tree, whatever the overrides merge into.
class CopyOverridesTest : public TemplateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CopyOverridesTest, CopyInASceneBuildsAsTheSameOverridesExpandedIntoATemplate) {
  // The parameter is a run of JSON members without the outer braces. The same text is spliced into
  // a template and into a scene entry, so the two builds differ only in the path they take.
  const std::string fields = GetParam();
  Write("templates/made.json", R"({"template": "Rock", "name": "Made", )" + fields + "}");
  Write("scenes/level.json", Scene(R"({"template": "Rock", "name": "Made", )" + fields + "}"));
  LoadScene0();
  // Looked up before the second copy is renamed, since after that two roots are called "Made".
  const GameObject* inScene = Root(world_, "Made");
  ASSERT_NE(inScene, nullptr);
  GameObject& expanded = world_.Instantiate(*world_.FindPrefab("Made"));
  // Instantiate names its copy "Made(Clone)". The name is the first thing Dump writes, so it has
  // to be put back or the texts could never match.
  expanded.SetName("Made");
  EXPECT_EQ(Dump(*inScene, registry_), Dump(expanded, registry_));
}

// Each value follows `"name": "Made", ` in the test, so it must start with a member and have no
// leading comma or enclosing braces. A new case needs only another such string, as no expected
// tree is written out.
INSTANTIATE_TEST_SUITE_P(
    Overrides, CopyOverridesTest,
    ::testing::Values(
        // fields replaced and added, a kind added and then merged into by a second override
        R"("tag": "Big", "position": [1, 2, 3], "rotation": [0, 45, 0], "scale": 2,
           "components": [{"type": "Probe", "speed": 5, "label": "copy"}, {"type": "Recorder", "value": 3},
                          {"type": "Recorder", "value": 4}, {"type": "Probe", "count": 7}])",
        // children merged, merged inside a nested copy, added, and a copy added with overrides
        R"("children": [{"name": "Saw", "active": false, "components": [{"type": "Door", "price": 8}]},
                        {"name": "Chips", "children": [{"name": "Piece", "tag": "Chip"}, {"name": "More"}]},
                        {"name": "Extra", "children": [{"template": "Chip", "name": "Inner", "scale": 4}]},
                        {"template": "Chip", "name": "Saw", "children": [{"name": "Piece", "active": false}]}])",
        // two overrides of one child: the second merges into what the first made of it
        R"("children": [{"name": "Stages", "children": [{"name": "Left"}]},
                        {"name": "Stages", "components": [{"type": "Probe", "label": "again"}],
                         "children": [{"name": "Left", "tag": "Twice"}]}])"));

TEST_F(ContentTest, KindWithATypeFieldIsWrittenNested) {
  // In the flat form the key "type" names the kind, so it cannot also set a field called "type".
  // Nesting the fields under the kind's name leaves the key free for Door's own field.
  Write("templates/gate.json", R"({"name": "Gate", "components": [{"Door": {"type": "Fast"}}]})");
  Write("scenes/level.json", Scene(R"({"template": "Gate", "components": [{"type": "Door", "price": 4}]},
      {"name": "Plain", "components": [{"Door": {}}]})"));
  LoadScene0();
  // Type Fast comes from the template's nested form and price 4 from the scene's flat form, where
  // "type" only says which component to merge into.
  const Door& gate = *world_.Find("Gate")->GetComponent<Door>();
  EXPECT_EQ(gate.type, Mode::Fast);
  EXPECT_EQ(gate.price, 4) << "either form merges into the same component";
  EXPECT_EQ(world_.Find("Plain")->GetComponent<Door>()->price, 2);
}

TEST_F(ContentTest, ReferencesResolveFromTheRootAndFromTheComponentsObject) {
  // A path without a leading dot starts at the scene's roots, "./" starts at the object holding
  // the component, and "." is that object itself.
  Write("scenes/level.json", Scene(R"({"name": "World", "children": [{"name": "Target"}]},
      {"name": "Holder", "components": [{"type": "Probe", "target": "World/Target", "partner": "./Partner",
                                         "stops": [".", "Later"]}],
       "children": [{"name": "Partner", "components": [{"type": "Probe"}]}]},
      {"name": "Later"})"));
  LoadScene0();
  GameObject* holder = world_.Find("Holder");
  const Probe& probe = *holder->GetComponent<Probe>();
  EXPECT_EQ(probe.target.get(), Child(world_.Find("World"), "Target"));
  // A reference to a component kind names an object in the file too. It resolves to the Probe on
  // that object, not to the object.
  EXPECT_EQ(probe.partner.get(), Child(holder, "Partner")->GetComponent<Probe>());
  ASSERT_EQ(probe.stops.size(), 2u);
  EXPECT_EQ(probe.stops[0].get(), holder);
  EXPECT_EQ(probe.stops[1].get(), world_.Find("Later")) << "an object later in the file";
}

TEST_F(ContentTest, RelativeReferencesStayWithinEachCopy) {
  // The template mixes a relative reference, which must differ for each copy, with one from the
  // root, which must be the same for all of them.
  Write("templates/pair.json", R"({"name": "Pair", "components": [{"type": "Probe", "partner": "./Inner",
      "target": "World"}], "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]})");
  Write("scenes/level.json", Scene(R"({"name": "World"}, {"template": "Pair", "name": "P1"},
      {"template": "Pair", "name": "P2"})"));
  LoadScene0();
  std::vector<GameObject*> pairs = {world_.Find("P1"), world_.Find("P2")};
  // Two copies come from the scene and two from Instantiate, so both ways of building are covered.
  // A partner resolved once and then shared would fail for all pairs but one.
  pairs.push_back(&world_.Instantiate(*world_.FindPrefab("Pair")));
  pairs.push_back(&world_.Instantiate(*world_.FindPrefab("Pair")));
  for (GameObject* pair : pairs) {
    const Probe& probe = *pair->GetComponent<Probe>();
    EXPECT_EQ(probe.partner.get(), Child(pair, "Inner")->GetComponent<Probe>()) << pair->name();
    EXPECT_EQ(probe.target.get(), world_.Find("World")) << pair->name();
  }
  EXPECT_TRUE(content_.buildErrors().empty());
}

TEST_F(ContentTest, SurvivorsOutliveSceneLoads) {
  // The order of this list gives the scene indices: launch is 0 and level is 1, the number loaded
  // below.
  UseScenes({"scenes/launch.json", "scenes/level.json"});
  Write("scenes/launch.json", Scene(R"({"name": "Keeper", "survive": true, "children": [{"name": "KeeperChild"}]},
      {"name": "Temporary"})"));
  Write("scenes/level.json",
        Scene(R"({"name": "Level", "components": [{"type": "Probe", "target": "Keeper/KeeperChild"}]})"));
  LoadScene0();
  // Held as a handle because the object is destroyed by the next load. The handle then reads as
  // none, where a plain pointer would dangle.
  ObjectRef temporary = world_.Find("Temporary");
  world_.LoadSceneNow(1);
  EXPECT_NE(world_.Find("Keeper"), nullptr);
  EXPECT_FALSE(temporary);
  ASSERT_NE(world_.Find("Level"), nullptr);
  // The path is looked up while level is being built, so Keeper must still be among the roots by
  // then. KeeperChild carries no flag of its own and stays because its parent does.
  EXPECT_EQ(world_.Find("Level")->GetComponent<Probe>()->target.get(), world_.Find("KeeperChild"))
      << "a level may point at the survivors";
}

TEST_F(ContentTest, InactiveObjectsAreSetUpOnlyWhenActivated) {
  Write("scenes/level.json", Scene(R"({"name": "Off", "active": false, "components": [{"type": "Recorder", "value": 1}],
      "children": [{"name": "OffChild", "components": [{"type": "Recorder", "value": 2}]}]},
      {"name": "On", "components": [{"type": "Recorder", "value": 3}]})"));
  LoadScene0();
  // The edit hook runs for all three recorders, active or not, before the first set-up. Only the
  // active one is then set up: OffChild has no flag of its own but waits because its parent is
  // off.
  EXPECT_EQ(log(), (std::vector<std::string>{"validate 1 none", "validate 2 none", "validate 3 none", "awake 3"}));
  EXPECT_EQ(world_.Find("Off"), nullptr);
  log().clear();
  Root(world_, "Off")->SetActive(true);
  // Activation sets up the parent before the child and does not run the edit hook a second time.
  EXPECT_EQ(log(), (std::vector<std::string>{"awake 1", "awake 2"}));
}

TEST_F(ContentTest, ComponentPlacedDisabledIsSetUpButStartsOnlyWhenEnabled) {
  Write("scenes/level.json", Scene(R"({"name": "Mover", "components": [{"type": "Recorder", "value": 4, "enabled": false}]})"));
  LoadScene0();
  EXPECT_EQ(log(), (std::vector<std::string>{"validate 4 none", "awake 4"}));
  // Asking for the base type matches a component of any kind. The object holds only the Recorder,
  // so that is what comes back.
  auto* recorder = world_.Find("Mover")->GetComponent<Component>();
  ASSERT_NE(recorder, nullptr);
  EXPECT_FALSE(recorder->enabled());
  EXPECT_EQ(ProbeField(world_, registry_, "Recorder.enabled"), nlohmann::json(false));
}

TEST_F(ContentTest, EditHookRunsAfterFieldsAndReferencesAndBeforeSetUp) {
  Write("templates/gate.json",
        R"({"name": "Gate", "components": [{"type": "Recorder", "value": 5, "target": "./Model"}],
      "children": [{"name": "Model"}]})");
  // A points at B, which comes later in the file. "validate 7 B" can only be logged if every
  // object exists and references are resolved before the first hook runs.
  Write("scenes/level.json", Scene(R"({"name": "A", "components": [{"type": "Recorder", "value": 7, "target": "B"}]},
      {"name": "B", "components": [{"type": "Recorder", "value": 8}]})"));
  LoadScene0();
  EXPECT_EQ(log(), (std::vector<std::string>{"validate 7 B", "validate 8 none", "awake 7", "awake 8"}));
  log().clear();
  world_.Instantiate(*world_.FindPrefab("Gate"));
  // A copy made at run time keeps the same order: the target already reads Model when the hook
  // runs, and set-up follows.
  EXPECT_EQ(log(), (std::vector<std::string>{"validate 5 Model", "awake 5"}));
}

TEST_F(ContentTest, EditHookChoicesWinOverActiveFlagsInTheFile) {
  // The file switches Saw off, and Gate's hook switches it on through `show`. The hook wins
  // because it runs after the file's flags are applied and before set-up, so Saw's recorder is
  // still in time to be set up.
  Write("scenes/level.json",
        Scene(R"({"name": "Gate", "components": [{"type": "Recorder", "value": 1, "show": "./Saw"}],
      "children": [{"name": "Saw", "active": false, "components": [{"type": "Recorder", "value": 2}]}]})"));
  LoadScene0();
  EXPECT_TRUE(world_.Find("Gate")->FindChild("Saw")->activeInHierarchy());
  EXPECT_EQ(log().back(), "awake 2") << "the model the hook showed is set up with the scene";
}

TEST_F(ContentTest, MaterialsAndSpritesLoadByName) {
  Write("scenes/level.json",
        Scene(R"({"name": "A", "components": [{"type": "Probe", "material": "RedSpotted", "icon": "Coin"}]})"));
  LoadScene0();
  const Material* spotted = world_.assets().FindMaterial("RedSpotted");
  ASSERT_NE(spotted, nullptr);
  EXPECT_EQ(spotted->color, Color(1, 0, 0, 1));
  EXPECT_EQ(spotted->pattern, Pattern::Spotted);
  EXPECT_EQ(spotted->secondary, Color(1.0f));
  EXPECT_EQ(world_.assets().FindSprite("Coin")->shape, "circle");
  const Probe& probe = *world_.Find("A")->GetComponent<Probe>();
  // Compares addresses: the field refers to the very material that the assets hand out by name,
  // not to an equal copy.
  EXPECT_EQ(probe.material.get(), spotted);
  EXPECT_EQ(probe.icon.get(), world_.assets().FindSprite("Coin"));
}

TEST_F(ContentTest, ProbeReadsTheFirstComponentOnAnActiveObject) {
  // Hidden comes first in the file but is inactive, so the probe passes over it and reads Shown's
  // 2. Later's 3 is not reached.
  Write("scenes/level.json",
        Scene(R"({"name": "Hidden", "active": false, "components": [{"type": "Probe", "count": 1}]},
      {"name": "Shown", "components": [{"type": "Probe", "count": 2, "target": "Hidden"}]},
      {"name": "Later", "components": [{"type": "Probe", "count": 3}]})"));
  LoadScene0();
  EXPECT_EQ(ProbeField(world_, registry_, "Probe.count"), nlohmann::json(2));
  // An object reference is written as the name of its target, and an inactive target is written
  // like any other.
  EXPECT_EQ(ProbeField(world_, registry_, "Probe.target"), nlohmann::json("Hidden"));
  // An unknown field, an unknown kind and a path without a field all give no value, which keeps
  // them apart from a field that holds null.
  EXPECT_EQ(ProbeField(world_, registry_, "Probe.missing"), std::nullopt);
  EXPECT_EQ(ProbeField(world_, registry_, "Nothing.count"), std::nullopt);
  EXPECT_EQ(ProbeField(world_, registry_, "Probe"), std::nullopt);
}

TEST(ContentKinds, DescribeListsEveryFieldWithItsTypeAndTheDefaultOfAFreshComponent) {
  Registry registry;
  RegisterContentTestKinds(registry);
  const std::string text = DescribeKinds(registry);
  // Matched as one block, so this also fixes the order: `enabled` leads the table and the kind's
  // own fields follow, with a range shown beside the type where a field has one.
  EXPECT_NE(text.find("### Probe\n\n| field | type | default |\n|---|---|---|\n| `enabled` | bool | `true` |\n"
                      "| `flag` | bool | `false` |\n| `count` | int | `0` |\n| `speed` | float | `0` |\n"
                      "| `weight` | double, 0 to 1000 | `0` |\n"),
            std::string::npos)
      << text;
  // These rows are searched for one by one, so their order is free. The rotation's default shows
  // as three angles, the form scene files use, not as four quaternion parts.
  for (const char* row : {"| `tint` | colour | `[1, 1, 1, 1]` |", "| `turn` | rotation | `[0, 0, 0]` |",
                          "| `partner` | Probe reference | `null` |", "| `stops` | list of object | `[]` |",
                          "| `mode` | enum (Slow, Fast) | `\"Slow\"` |", "| `label` | string | `\"\"` |"})
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  // A missing Door heading gives npos, the largest position, so the comparison fails in that case
  // as well.
  EXPECT_LT(text.find("### Door"), text.find("### Probe")) << "kinds are listed by name";
}

}  // namespace
}  // namespace cr::test
