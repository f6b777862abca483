// The bot's look at the scene answers what the world's own lookups answer, frame after frame,
// while objects are activated, destroyed, made, retagged and moved about, deep in one subtree
// while the others stay as they were.
#include <gtest/gtest.h>

#include <vector>

#include "bot_sight.h"
#include "hub/hub_exit.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace cr {
namespace {

using app::BotSight;

// Builds the expected list in the order the world visits its objects. The caller compares whole
// vectors, so the order must match as well as the contents.
std::vector<GameObject*> WorldTagged(const World& world) {
  std::vector<GameObject*> out;
  world.Visit([&](GameObject& o) {
    if (o.CompareTag("Obstacle") || o.CompareTag("Went") || o.CompareTag("Platform")) out.push_back(&o);
    return true;
  });
  return out;
}

// Refreshes the sight once, then holds every answer against a fresh lookup in the world. The
// expected values are never written out by hand, so a step in the test only has to change the
// scene and call this again.
void ExpectSameAsWorld(BotSight& sight, const World& world, const char* after) {
  sight.Refresh();
  EXPECT_EQ(sight.Find(BotSight::Name::Player), world.Find("Player")) << after;
  EXPECT_EQ(sight.Find(BotSight::Name::ArrowParent), world.Find("ArrowParent")) << after;
  EXPECT_EQ(sight.First<HubExit>(), world.FindFirst<HubExit>()) << after;
  std::vector<HubExit*> exits;
  world.FindAll(exits);
  std::vector<HubExit*> seenExits;
  sight.ForEach<HubExit>([&](HubExit& e) { seenExits.push_back(&e); });
  EXPECT_EQ(seenExits, exits) << after;
  std::vector<GameObject*> tagged;
  sight.ForEachTagged([&](const BotSight::Tagged& t) {
    tagged.push_back(t.object);
    // Checked for each tagged object, with or without a box collider: Live must give the same
    // pointer as a direct GetComponent.
    EXPECT_EQ(BotSight::Live(t.box, *t.object), t.object->GetComponent<BoxCollider>()) << after;
  });
  EXPECT_EQ(tagged, WorldTagged(world)) << after;
}

TEST(BotSight, AnswersAsTheWorldsLookupsThroughChanges) {
  World world;
  BotSight sight(world);
  // Two objects share the name Player and the first is inactive, so the name lookup has to deal
  // with both duplicates and activity.
  GameObject& hiddenPlayer = world.CreateObject("Player");
  hiddenPlayer.SetActive(false);
  GameObject& player = world.CreateObject("Player");
  GameObject& lane = world.CreateObject("Lane");
  GameObject& rock = world.CreateObject("Rock", &lane);
  rock.SetTag("Obstacle");
  BoxCollider& firstBox = rock.AddComponent<BoxCollider>();
  // A second box on the same object, so that destroying firstBox later leaves another one for the
  // lookup to consider.
  rock.AddComponent<BoxCollider>();
  GameObject& gate = world.CreateObject("Gate");
  HubExit& gateExit = gate.AddComponent<HubExit>();
  GameObject& door = world.CreateObject("Door");
  door.AddComponent<HubExit>();
  world.Step(0.01f);
  ExpectSameAsWorld(sight, world, "the first look");

  hiddenPlayer.SetActive(true);
  gate.SetActive(false);
  ExpectSameAsWorld(sight, world, "activation changes");

  world.Destroy(firstBox);
  world.Destroy(player);
  // Compared before the step as well as after it, because the sight must agree with the world
  // while destruction is still pending.
  ExpectSameAsWorld(sight, world, "destruction queued");
  world.Step(0.01f);
  ExpectSameAsWorld(sight, world, "destruction done");

  gate.SetActive(true);
  // Moves Rock along with its parent: the tagged object changes its place in the hierarchy without
  // being touched itself.
  lane.SetParent(&door);
  world.CreateObject("ArrowParent", &gate).AddComponent<HubExit>();
  gate.SetTag("Platform");
  ExpectSameAsWorld(sight, world, "objects made, moved and retagged");

  // Frees only the component; Gate itself lives on and keeps its Platform tag.
  world.Destroy(gateExit);
  world.Step(0.01f);
  ExpectSameAsWorld(sight, world, "a component freed");

  // Pebble now sits under Door, Lane and Rock. It is compared once while it has neither a tag nor
  // an exit, then again with both, so the second change happens on an object the sight has already
  // passed over.
  GameObject& pebble = world.CreateObject("Pebble", &rock);
  ExpectSameAsWorld(sight, world, "an object made deep in a subtree");
  pebble.SetTag("Went");
  pebble.AddComponent<HubExit>();
  ExpectSameAsWorld(sight, world, "an object deep in a subtree retagged and given a component");
  world.Destroy(pebble);
  // The new root changes the scene elsewhere while Pebble's own subtree gains and loses no object
  // yet.
  world.CreateObject("ArrowParent");
  ExpectSameAsWorld(sight, world, "an object in an unchanged subtree queued for destruction");
  world.Step(0.01f);
  ExpectSameAsWorld(sight, world, "it freed");

  world.Destroy(door);
  world.Step(0.01f);
  // Created after the step that frees Door, so it may reuse that memory; telling objects apart by
  // address alone could mistake it for Door.
  GameObject& after = world.CreateObject("After");
  after.SetTag("Obstacle");
  after.AddComponent<HubExit>();
  ExpectSameAsWorld(sight, world, "a root freed and another made, perhaps in its place");
}

}  // namespace
}  // namespace cr
