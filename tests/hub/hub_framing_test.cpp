// The shipped hubs' cameras as a player sees them: played by their input scripts through the real
// engine on a 9:16 and a 9:21 phone, every pad with its price and label, the ball shelf and the
// character stay wholly inside the screen from the start to the walk into the exit.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_setup.h"
#include "hub/ball_distributor_manager.h"
#include "hub/buy_new_area.h"
#include "hub/buy_new_thing.h"
#include "hub/idle_character.h"
#include "hub/upgrade_area.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/raise_log.h"

namespace cr {
namespace {

const std::string kContent = CHAINRUN_CONTENT_DIR;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLookEvery = 0.25;
constexpr double kLongestPlay = 60.0;

/// Half the size of each primitive at unit scale, per axis.
Vec3 HalfExtent(Mesh mesh) {
  switch (mesh) {
    case Mesh::Cylinder:
    case Mesh::Capsule:
      return {0.5f, 1.0f, 0.5f};
    case Mesh::Plane:
      return {5.0f, 0.0f, 5.0f};
    case Mesh::Quad:
      return {0.5f, 0.5f, 0.0f};
    default:
      return Vec3{0.5f};
  }
}

/// Whether `object` is something the player must see whole: a pad, a shelf or the character.
bool MustBeSeen(const GameObject& object) {
  return object.GetComponent<BuyNewArea>() || object.GetComponent<UpgradeArea>() ||
         object.GetComponent<BuyNewThing>() || object.GetComponent<BallDistributorManager>() ||
         object.GetComponent<IdleCharacter>();
}

/// The points of `object` that must be on screen: the corners of every drawn part, and the place
/// of every label (its world canvas or text) in it. A pad's "NewArea" is the area it opens, not
/// the pad, so it is left out.
void CollectPoints(const GameObject& object, std::vector<Vec3>& points) {
  if (const MeshRenderer* part = object.GetComponent<MeshRenderer>(); part && part->isActiveAndEnabled()) {
    const Vec3 half = HalfExtent(part->mesh);
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
      points.push_back(object.TransformPoint(local));
    }
  }
  if (object.GetComponent<UIRect>()) points.push_back(object.position());
  for (const GameObject* child : object.children())
    if (child->activeSelf() && child->name() != "NewArea") CollectPoints(*child, points);
}

/// Names what the camera shows only partly, or nothing when all of it is inside the screen: every
/// pad, shelf and the character, or with `reach` only those within that distance of the character.
std::string CutOff(const World& world, float reach) {
  const Camera* camera = Camera::Main(world);
  if (camera == nullptr) return "no main camera";
  const GameObject* character = world.Find("Player");
  if (character == nullptr) return "no character";
  const Vec2 screen = world.screenSize();
  std::ostringstream cut;
  world.Visit([&](GameObject& object) {
    if (!MustBeSeen(object) || glm::distance(object.position(), character->position()) > reach) return true;
    std::vector<Vec3> points;
    CollectPoints(object, points);
    for (const Vec3& point : points) {
      const Vec3 p = camera->WorldToScreenPoint(point);
      if (p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y) continue;
      cut << " '" << object.name() << "' (at " << p.x << ", " << p.y << " px)";
      break;
    }
    return true;
  });
  return cut.str();
}

/// The scene's build index, or -1.
int SceneIndex(const Content& content, const std::string& name) {
  for (int i = 0; i < content.sceneCount(); ++i)
    if (content.sceneFile(i) == "scenes/" + name + ".json") return i;
  return -1;
}

struct Framing {
  const char* scene;
  const char* shape;
  Vec2 screen;
  /// Until then every pad and shelf of the hub is on screen; after it, where the hub is wider
  /// than a phone and the camera scrolls with the character into an area it opened, those within
  /// kNearby of the character.
  double wholeHubUntil;
};

/// The pads and shelves a character near them is about to use.
constexpr float kNearby = 12.0f;
constexpr float kEverywhere = 1e6f;

void PrintTo(const Framing& c, std::ostream* os) { *os << c.scene << " at " << c.shape; }

class HubFraming : public ::testing::TestWithParam<Framing> {};

TEST_P(HubFraming, KeepsEveryPadTheShelfAndTheCharacterWhollyOnScreenAsTheCharacterWalks) {
  const Framing& framing = GetParam();
  Registry registry;
  RegisterGame(registry);
  std::unique_ptr<ScriptedInput> script;
  WorldConfig config;
  config.screenSize = framing.screen;
  World world(config);
  InstallEngine(world);
  Content content;
  std::vector<ContentError> errors;
  ASSERT_TRUE(content.Load(kContent, registry, world.assets(), errors));
  world.SetSceneSource(&content);
  std::string error;
  script = ScriptedInput::LoadFile(kContent + "/inputs/" + framing.scene + ".txt", error);
  ASSERT_TRUE(script) << error;
  world.input().SetSource(script.get());
  const int index = SceneIndex(content, framing.scene);
  ASSERT_GE(index, 1) << framing.scene << " is not in the build";
  test::RaiseLog log(world);
  world.LoadSceneNow(index);

  double lookAt = 0.0;
  int looks = 0;
  while (log.successes.empty() && world.time() < kLongestPlay) {
    world.Step(kFrame);
    if (world.time() < lookAt) continue;
    lookAt += kLookEvery;
    ++looks;
    const std::string cut = CutOff(world, world.time() < framing.wholeHubUntil ? kEverywhere : kNearby);
    ASSERT_EQ(cut, "") << "at " << world.time() << " s the camera cuts off" << cut;
  }
  EXPECT_FALSE(log.successes.empty()) << "the script walks into the exit";
  EXPECT_GT(looks, 40) << "the script plays the hub for more than 10 s";
}

INSTANTIATE_TEST_SUITE_P(Shipped, HubFraming,
                         // The garden's gate opens the east garden at 26.2 s, as the character stands on it.
                         ::testing::Values(Framing{"hub_plaza", "9x16", {540, 960}, kLongestPlay},
                                           Framing{"hub_plaza", "9x21", {540, 1260}, kLongestPlay},
                                           Framing{"hub_garden", "9x16", {540, 960}, 26.0},
                                           Framing{"hub_garden", "9x21", {540, 1260}, 26.0}),
                         [](const auto& row) { return std::string(row.param.scene) + "_" + row.param.shape; });

}  // namespace
}  // namespace cr
