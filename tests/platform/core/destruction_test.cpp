// Deferred destruction, handles that outlive their targets, and scene loads with survivors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world.h"
#include "support/code_scenes.h"

namespace cr {
namespace {

// Builds worlds in code, changes them and advances them with Step, then reads handles, lookups and
// change stamps to see what took effect and when. Destroy and LoadScene only queue their work, and
// the end of a Step carries it out, so most tests check once before and once after stepping.
// Whatever may be freed by a step is held in an ObjectRef or Ref, which reads as none afterwards,
// while plain references are used only as long as their target lives.
struct Marker : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

// Destroys its target during Update, then keeps touching it through a handle.
struct Destroyer : Component {
  ObjectRef target;
  bool sawTargetAfterDestroy = false;
  void Update() override {
    // The target is fetched through the handle each frame. Once it is freed the handle gives null
    // and this does nothing, so further steps are harmless.
    if (GameObject* t = target.get()) {
      world().Destroy(*t);
      sawTargetAfterDestroy = target.get() != nullptr;
    }
  }
};

TEST(Destruction, TakesEffectAfterPerFrameWorkAndHandlesReadNone) {
  World world;
  GameObject& victim = world.CreateObject("victim");
  GameObject& child = world.CreateObject("child", &victim);
  // Marker sits on the child, not on the victim, so the handle shows that destroying an object
  // also takes the components further down its tree.
  Ref<Marker> marker = &child.AddComponent<Marker>();
  ObjectRef childRef = &child;
  auto& d = world.CreateObject("destroyer").AddComponent<Destroyer>();
  d.target = &victim;
  world.Step(0.01f);
  EXPECT_TRUE(d.sawTargetAfterDestroy) << "the object stays until the end of the frame";
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(marker);
  EXPECT_EQ(world.Find("victim"), nullptr);
}

TEST(Destruction, DelayedDestroyWaitsForGameTime) {
  World world;
  GameObject& o = world.CreateObject("o");
  ObjectRef ref = &o;
  world.Destroy(o, 0.5f);
  // 29 steps of 1/60 s come to about 0.483 s, just short of the 0.5 s delay. The thirtieth step
  // reaches it.
  for (int i = 0; i < 29; ++i) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(ref);
  world.Step(1.0f / 60.0f);  // game time 0.5
  EXPECT_FALSE(ref);
}

TEST(Destruction, SlotReuseDoesNotRevive) {
  World world;
  ObjectRef old = &world.CreateObject("first");
  world.Destroy(*old);
  // The step frees the first object, so the next one created may take over its slot. The old
  // handle must still read none and not find "second" there.
  world.Step(0.01f);
  GameObject& fresh = world.CreateObject("second");
  EXPECT_FALSE(old);
  EXPECT_TRUE(ObjectRef(&fresh));
}

TEST(Destruction, DestroyedComponentLeavesItsObject) {
  World world;
  GameObject& o = world.CreateObject("o");
  auto& m = o.AddComponent<Marker>();
  Ref<Marker> ref = &m;
  world.Destroy(m);
  // Checked before any step: a destroyed component is no longer found on its object at once,
  // though it leaves the component list only when the step ends.
  EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
  world.Step(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(o.components().empty());
}

TEST(SceneLoad, DestroysAllButSurvivorsAndIsDeferredToFrameEnd) {
  World world;
  std::vector<std::string> built;
  // The position in this list is the scene index. Only Keeper is marked to survive, and its child
  // stays with it.
  test::CodeScenes scenes({[&](World& w) {
                             GameObject& keeper = w.CreateObject("Keeper");
                             w.CreateObject("KeeperChild", &keeper);
                             w.DontDestroyOnLoad(keeper);
                             w.CreateObject("Scenery0");
                             built.push_back("0");
                           },
                           [&](World& w) {
                             w.CreateObject("Scenery1");
                             built.push_back("1");
                           }});
  world.SetSceneSource(&scenes);
  // Builds scene 0 at once, without a step, whereas LoadScene below only asks for scene 1.
  world.LoadSceneNow(0);
  ObjectRef scenery = world.Find("Scenery0");
  world.LoadScene(1);
  EXPECT_TRUE(scenery) << "a load waits for the end of the frame";
  world.Step(0.01f);
  EXPECT_FALSE(scenery);
  EXPECT_NE(world.Find("Keeper"), nullptr);
  EXPECT_NE(world.Find("KeeperChild"), nullptr);
  EXPECT_NE(world.Find("Scenery1"), nullptr);
  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_EQ(built, (std::vector<std::string>{"0", "1"}));
}

TEST(Finding, OnlyActiveObjectsAreFoundButChildLookupSeesAll) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& hidden = world.CreateObject("hidden", &parent);
  hidden.SetTag("Platform");
  hidden.SetActive(false);
  GameObject& shown = world.CreateObject("shown", &parent);
  shown.SetTag("Platform");
  EXPECT_EQ(world.Find("hidden"), nullptr);
  EXPECT_EQ(parent.FindChild("hidden"), &hidden);
  // The hidden object has the same tag and was created first, so getting the shown one proves that
  // inactive objects are passed over.
  EXPECT_EQ(world.FindWithTag("Platform"), &shown);
  std::vector<GameObject*> all;
  world.FindAllWithTag("Platform", all);
  EXPECT_EQ(all.size(), 1u);
}

TEST(Finding, HierarchyStampMovesWithEveryChangeALookupCouldSee) {
  // a and b are children of top; aside is another root with a child, which no change touches.
  struct Case {
    const char* change;
    // A plain function pointer, so the lambdas below cannot capture and get the world and both
    // objects as arguments.
    void (*apply)(World&, GameObject& a, GameObject& b);
    bool underTop;  // the change is inside top's subtree, so top's tree stamp moves
  };
  const Case cases[] = {
      {"object made at the root", [](World& w, GameObject&, GameObject&) { w.CreateObject("new"); }, false},
      {"object made under a", [](World& w, GameObject& a, GameObject&) { w.CreateObject("new", &a); }, true},
      {"renamed", [](World&, GameObject& a, GameObject&) { a.SetName("renamed"); }, true},
      {"retagged", [](World&, GameObject& a, GameObject&) { a.SetTag("Platform"); }, true},
      {"moved to another parent", [](World&, GameObject& a, GameObject& b) { b.SetParent(&a); }, true},
      {"moved out to the root", [](World&, GameObject&, GameObject& b) { b.SetParent(nullptr); }, true},
      {"component added", [](World&, GameObject& a, GameObject&) { a.AddComponent<Marker>(); }, true},
      {"component freed",
       [](World& w, GameObject&, GameObject& b) {
         // Destroying is deferred, so the step is part of the change: the stamp has to move by the
         // time the component is really freed.
         w.Destroy(*b.GetComponent<Marker>());
         w.Step(0.01f);
       },
       true},
      {"object freed",
       [](World& w, GameObject&, GameObject& b) {
         w.Destroy(b);
         w.Step(0.01f);
       },
       true},
  };
  for (const Case& c : cases) {
    World world;
    GameObject& top = world.CreateObject("top");
    GameObject& a = world.CreateObject("a", &top);
    GameObject& b = world.CreateObject("b", &top);
    // Gives the "component freed" case something to destroy.
    b.AddComponent<Marker>();
    GameObject& aside = world.CreateObject("aside");
    world.CreateObject("leaf", &aside);
    // Finishes the frame before the stamps are taken, so that what moves afterwards comes from the
    // change under test.
    world.Step(0.01f);
    const std::uint64_t before = world.hierarchyStamp();
    const std::uint64_t topBefore = top.treeStamp();
    const std::uint64_t asideBefore = aside.treeStamp();
    c.apply(world, a, b);
    EXPECT_NE(world.hierarchyStamp(), before) << c.change;
    // Tests both directions: top's stamp must grow for a change inside its tree and must not for
    // one outside. Moving b out to the root counts as inside, since top loses a child.
    EXPECT_EQ(top.treeStamp() > topBefore, c.underTop) << c.change;
    EXPECT_EQ(aside.treeStamp(), asideBefore) << c.change << ": a subtree the change is not in keeps its stamp";
  }
  World world;
  GameObject& a = world.CreateObject("a");
  world.Step(0.01f);
  const std::uint64_t before = world.hierarchyStamp();
  a.SetActive(false);
  a.SetPosition({1.0f, 2.0f, 3.0f});
  world.Step(0.01f);
  EXPECT_EQ(world.hierarchyStamp(), before) << "activation and placement are read live, not looked up";
  // With a single object, the world's last change was also the last one in its tree, so both
  // stamps hold the same value.
  EXPECT_EQ(a.treeStamp(), before);
}

TEST(Transform, SetParentKeepsWorldPlacementOrLocal) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  parent.SetPosition({10.0f, 0.0f, 0.0f});
  parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
  GameObject& a = world.CreateObject("a");
  a.SetPosition({0.0f, 0.0f, 5.0f});
  // With true the world position is kept: a stays at (0, 0, 5) and its local placement is worked
  // out anew under the moved and turned parent.
  a.SetParent(&parent, true);
  EXPECT_NEAR(glm::distance(a.position(), Vec3(0.0f, 0.0f, 5.0f)), 0.0f, 1e-4f);
  GameObject& b = world.CreateObject("b");
  b.SetLocalPosition({0.0f, 0.0f, 1.0f});
  // With false the local values are kept and the object moves: (0, 0, 1) turns to (1, 0, 0) and
  // the parent's (10, 0, 0) is added, giving (11, 0, 0).
  b.SetParent(&parent, false);
  // +z local under a 90-degree yaw points along world +x.
  EXPECT_NEAR(glm::distance(b.position(), Vec3(11.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST(Transform, EulerAnglesReadBackInRange) {
  World world;
  GameObject& o = world.CreateObject("o");
  // -120 about x reads back as the equivalent (300, 180, 180): x stays within [-90, 90] mod 360.
  o.SetEulerAngles({-120.0f, 0.0f, 0.0f});
  EXPECT_NEAR(glm::distance(o.eulerAngles(), Vec3(300.0f, 180.0f, 180.0f)), 0.0f, 1e-3f);
  // Here x is already within range, so the angles come back as they were set. The y of 200 stays
  // 200 and does not turn into -160.
  o.SetEulerAngles({10.0f, 200.0f, 30.0f});
  const Vec3 e = o.eulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.y, 200.0f, 1e-3f);
  EXPECT_NEAR(e.z, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace cr
